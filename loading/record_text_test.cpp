#include "loading/record_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/csv.h"
#include "loading/testdata/byte_source.h"

namespace {

// Every record of `text` read with `separator`, as "first line+lines: text",
// "<stray N>" for a stray quote opening cell N and "<too long>", then
// "<failed>" when the source failed.
std::vector<std::string> recordsOf(const std::string& text,
                                   char separator,
                                   std::size_t block = 7,
                                   std::size_t longestLine = LONGEST_LINE) {
  FixedBytes bytes(text);
  LineReader reader = makeLineReader(sourceOf(bytes), block, longestLine);
  std::string joined;
  std::vector<std::string> records;
  for (;;) {
    RecordText record{};
    IoStatus got = readRecordText(reader, separator, joined, record);
    if (got == IoStatus::ENDED) break;
    if (got != IoStatus::DONE) {
      records.emplace_back("<failed>");
      break;
    }
    std::string shown = std::to_string(record.firstLine) + "+" +
                        std::to_string(record.lines) + ": ";
    switch (record.refusal.problem) {
      case Problem::QUOTE_NEVER_CLOSES:
        shown += "<stray " + std::to_string(record.refusal.count) + "> ";
        break;
      case Problem::TOO_LONG:
        shown += "<too long> ";
        break;
      default:
        break;
    }
    records.push_back(shown + std::string(record.text));
  }
  return records;
}

using Records = std::vector<std::string>;

TEST(RecordTextTest, RecordsAndTheLinesTheyTake) {
  struct {
    std::string text;
    char separator;
    Records records;
  } cases[] = {
      // Fields between blanks: a quote is text, every line a record.
      {"a \"b\nc\"\n", 0, {"1+1: a \"b", "2+1: c\""}},
      {"\"x\ny\n", 0, {"1+1: \"x", "2+1: y"}},
      // A quoted cell over line breaks, whatever they are, joined by LF.
      {"a,\"b\r\nc\",d\ne\n", ',', {"1+2: a,\"b\nc\",d", "3+1: e"}},
      {"a,\"b\rc\rd\"\re", ',', {"1+3: a,\"b\nc\nd\"", "4+1: e"}},
      {"a,\"\"\"b\nc\"\n", ',', {"1+2: a,\"\"\"b\nc\""}},
      {"a,\"b\"\"\nc\"\n", ',', {"1+2: a,\"b\"\"\nc\""}},
      // A quote inside a cell, or after a closing one, opens nothing.
      {"a,b\"c\nd\n", ',', {"1+1: a,b\"c", "2+1: d"}},
      {"a,\"b\"c\"\nd\n", ',', {"1+1: a,\"b\"c\"", "2+1: d"}},
      // Never closed: the first line alone, and the rest read again.
      {"a,b,\"c\nd\ne\n", ',', {"1+1: <stray 2> a,b,\"c", "2+1: d", "3+1: e"}},
      {"\"a;b\nc", ';', {"1+1: <stray 0> \"a;b", "2+1: c"}},
      // Closed by a quote with text after it, which no spreadsheet writes:
      // the first quote was a stray. Blanks after it are a close.
      {"a,\"b\nc,\"d\"\ne\n",
       ',',
       {"1+1: <stray 1> a,\"b", "2+1: c,\"d\"", "3+1: e"}},
      {"a,\"b\nc\" x,d\ne\n",
       ',',
       {"1+1: <stray 1> a,\"b", "2+1: c\" x,d", "3+1: e"}},
      {"a,\"b\nc\"  ,d\ne\n", ',', {"1+2: a,\"b\nc\"  ,d", "3+1: e"}},
      // A tab-separated save quotes as a CSV does.
      {"a\t\"b\nc\"\td\n", '\t', {"1+2: a\t\"b\nc\"\td"}},
  };
  for (std::size_t block : {1, 3, 64}) {
    for (const auto& c : cases) {
      EXPECT_EQ(recordsOf(c.text, c.separator, block), c.records)
          << "block " << block << ": " << c.text;
    }
  }
}

// The bounds of one cell, a spreadsheet's: 32,767 characters and 253 line
// breaks in a quoted cell that goes on past its line. Past them the quote is
// a stray and costs its own line alone.
TEST(RecordTextTest, ACellAtTheBoundsAndOnePast) {
  std::string atBounds = "a,\"" + std::string(16383, 'x') + "\n" +
                         std::string(16383, 'y') + "\",b\nnext\n";
  Records read = recordsOf(atBounds, ',', 4096);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].substr(0, 7), "1+2: a,");
  EXPECT_EQ(read[1], "3+1: next");
  std::string past = "a,\"" + std::string(16383, 'x') + "\n" +
                     std::string(16384, 'y') + "\",b\nnext\n";
  read = recordsOf(past, ',', 4096);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].substr(0, 16), "1+1: <stray 1> a");
  EXPECT_EQ(read[1].substr(0, 10), "2+1: yyyyy");
  EXPECT_EQ(read[2], "3+1: next");
  std::string lines = "a,\"";
  for (int i = 0; i < 253; ++i) lines += "\n";
  read = recordsOf(lines + "\",b\nnext\n", ',');
  EXPECT_EQ(read, (Records{"1+254: a,\"" + std::string(253, '\n') + "\",b",
                           "255+1: next"}));
  read = recordsOf(lines + "\n\",b\nnext\n", ',');
  ASSERT_EQ(read.size(), 256u);
  EXPECT_EQ(read[0], "1+1: <stray 1> a,\"");
  EXPECT_EQ(read[1], "2+1: ");
  // The closing quote, alone, opens a cell that never closes in its turn.
  EXPECT_EQ(read[254], "255+1: <stray 0> \",b");
  EXPECT_EQ(read[255], "256+1: next");
}

// A record over the line limit, or one that meets a line over it, is a
// stray when its quote is open; a line over the limit alone is too long.
TEST(RecordTextTest, TheLineLimitBoundsARecord) {
  EXPECT_EQ(recordsOf("abcdefghij\nx\n", ',', 3, 8),
            (Records{"1+1: <too long> ", "2+1: x"}));
  EXPECT_EQ(recordsOf("a,\"b\ncdefghijk\nk\"\n", ',', 3, 8),
            (Records{"1+1: <stray 1> a,\"b", "2+1: <too long> ", "3+1: k\""}));
  EXPECT_EQ(recordsOf("a,\"b\ncd\"\n", ',', 3, 8),
            (Records{"1+2: a,\"b\ncd\""}));
  // One byte past the limit, the LF between the lines counted.
  EXPECT_EQ(recordsOf("a,\"b\ncde\"\n", ',', 3, 8),
            (Records{"1+1: <stray 1> a,\"b", "2+1: cde\""}));
  EXPECT_EQ(recordsOf("a,\"bc\ndef\"\n", ',', 3, 8),
            (Records{"1+1: <stray 1> a,\"bc", "2+1: def\""}));
}

// A read that fails inside a record's quoted cell gives no record.
TEST(RecordTextTest, AFailureInsideARecordGivesNone) {
  FixedBytes bytes("h\na,\"b\nc\nd\"\n", 9, 1, IoStatus::FAILED);
  LineReader reader = makeLineReader(sourceOf(bytes), 1);
  std::string joined;
  RecordText record{};
  ASSERT_EQ(readRecordText(reader, ',', joined, record), IoStatus::DONE);
  EXPECT_EQ(record.text, "h");
  EXPECT_EQ(readRecordText(reader, ',', joined, record), IoStatus::FAILED);
  EXPECT_EQ(readRecordText(reader, ',', joined, record), IoStatus::FAILED);
}

}  // namespace
