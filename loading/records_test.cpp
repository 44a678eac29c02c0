#include "loading/records.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "loading/testdata/byte_source.h"

namespace {

// Every record of `text` read with `separator`, as "first line+lines: text",
// "<stray N>" for a stray quote opening cell N and "<too long>", then
// "<failed>" when the source failed; `rules` as the reader's.
std::vector<std::string> recordsOf(const std::string& text,
                                   char separator,
                                   std::size_t block = 7,
                                   std::size_t longestLine = LONGEST_LINE,
                                   RecordRules rules = {}) {
  FixedBytes bytes(text);
  LineReader lines = makeLineReader(sourceOf(bytes), block, longestLine);
  RecordReader reader = makeRecordReader(lines, separator, std::move(rules));
  std::vector<std::string> records;
  Record record;
  for (;;) {
    IoStatus got = readRecord(reader, record);
    if (got == IoStatus::ENDED) break;
    if (got != IoStatus::DONE) {
      records.emplace_back("<failed>");
      break;
    }
    std::string shown = std::to_string(record.firstLine) + "+" +
                        std::to_string(record.lines) + ": ";
    switch (record.refusal.problem) {
      case Problem::QUOTE_NEVER_CLOSES:
        shown += "<stray " + std::to_string(record.refusal.quoteCell) + "> ";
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

// The cells of the first record of `text`, read with `separator`, as text:
// quoted cells in [brackets], "<after>" after a cell with text after its
// quotes, and "<open>" for the cell whose quote never closes.
std::vector<std::string> cellsOf(const std::string& text,
                                 char separator = ',') {
  FixedBytes bytes(text + "\n");
  LineReader lines = makeLineReader(sourceOf(bytes));
  RecordReader reader = makeRecordReader(lines, separator, splitEveryRecord());
  Record record;
  std::vector<std::string> texts;
  if (readRecord(reader, record) != IoStatus::DONE) return texts;
  for (const Cell& cell : record.cells) {
    std::string shown(cellText(record, cell));
    if (cell.quoted) shown.insert(0, "[").append("]");
    if (cell.textAfterQuotes) shown += "<after>";
    texts.push_back(shown);
  }
  if (record.refusal.problem == Problem::QUOTE_NEVER_CLOSES) {
    texts.back() = "<open>";
  }
  return texts;
}

using Cells = std::vector<std::string>;
using Records = std::vector<std::string>;

TEST(RecordsTest, SplitsCellsAsASpreadsheetQuotesThem) {
  struct {
    std::string record;
    char separator;
    Cells cells;
  } cases[] = {
      {"", ',', {""}},
      {"a,b", ',', {"a", "b"}},
      {"a,,b,", ',', {"a", "", "b", ""}},
      {" a ,\tb\t, c d ", ',', {"a", "b", "c d"}},
      {"\"a,b\",c", ',', {"[a,b]", "c"}},
      {"\"a\"\"b\",c", ',', {"[a\"b]", "c"}},
      {"\"a\"\"b\", c d ,\"e\"", ',', {"[a\"b]", "c d", "[e]"}},
      {"\"\"\"\"", ',', {"[\"]"}},
      {"\"\",x", ',', {"[]", "x"}},
      {"a\"b,c", ',', {"a\"b", "c"}},  // a quote inside a cell is text
      {" \"a\" ,b", ',', {"[a]", "b"}},
      {"\"a\"x,b", ',', {"[a]<after>", "b"}},
      {"\"a\" x", ',', {"[a]<after>"}},
      {"\"a\nb\",c", ',', {"[a\nb]", "c"}},
      {"\"a, \"\"b\"\",\nc\",d", ',', {"[a, \"b\",\nc]", "d"}},
      {"a,\"b", ',', {"a", "<open>"}},
      {"\"a\"\"", ',', {"<open>"}},
      {"a;b,c;\"d;e\"", ';', {"a", "b,c", "[d;e]"}},
      {"a\t b \t\"c\td\"", '\t', {"a", "b", "[c\td]"}},
      {"a b\tc", '\t', {"a b", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellsOf(c.record, c.separator), c.cells) << c.record;
  }
}

// A record read a line at a time ends where its quotes say: inside them it
// goes on, after them it ends, and a "" pair is a quote, not an end.
TEST(RecordsTest, AQuoteOpenAtALinesEndTakesTheNext) {
  struct {
    std::string text;
    Records records;
  } cases[] = {
      {"a,b,c\n", {"1+1: a,b,c"}},
      {"a,\"b\nc\",d\n", {"1+2: a,\"b\nc\",d"}},
      {"a,\"b\nc\"\"\n\"\n", {"1+3: a,\"b\nc\"\"\n\""}},
      {"\"\"\"b\nc\"\n", {"1+2: \"\"\"b\nc\""}},
      {"\"a\"\"\nb\"\n", {"1+2: \"a\"\"\nb\""}},
      {"\"a\" \nb\n", {"1+1: \"a\" ", "2+1: b"}},
      {"\"a,b\nc,d\ne\",f\n", {"1+3: \"a,b\nc,d\ne\",f"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recordsOf(c.text, ','), c.records) << c.text;
  }
}

// A quoted cell that holds line breaks must close within what a spreadsheet
// writes in one cell, characters and "" pairs counted as characters; one on
// a single line may be as long as its line.
TEST(RecordsTest, CellBoundsCountCharactersAndLineBreaks) {
  auto stray = [](const std::string& text) {
    Records read = recordsOf(text + "\n", ',', 4096);
    return read.at(0).find("<stray") != std::string::npos;
  };
  std::string half(16383, 'x');
  EXPECT_FALSE(stray("a,\"" + half + "\n" + half + "\",b"));
  EXPECT_TRUE(stray("a,\"" + half + "\n" + half + "x\",b"));
  // Characters, not bytes: 16,383 two-byte letters on each line.
  std::string umlauts;
  for (int i = 0; i < 16383; ++i) umlauts += "\xC3\xBC";
  EXPECT_FALSE(stray("\"" + umlauts + "\n" + umlauts + "\""));
  // A "" pair is one character.
  EXPECT_FALSE(stray("\"" + half + "\n" + std::string(16382, 'x') + "\"\"\""));
  EXPECT_FALSE(stray("\"" + std::string(100000, 'x') + "\""));
  // Only the cell that holds line breaks is bounded.
  EXPECT_FALSE(stray("\"a\nb\",\"" + std::string(40000, 'x') + "\""));
}

TEST(RecordsTest, RecordsAndTheLinesTheyTake) {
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

// A quoted cell opened before the fewest cells to go on is a stray at its
// line's end; from that cell on it takes the next line.
TEST(RecordsTest, FewCellsBeforeAnOpenQuoteGoOnOverNoLine) {
  RecordRules rules;
  rules.fewestCellsToGoOn = 3;
  struct {
    std::string text;
    Records records;
  } cases[] = {
      {"a\t\"b\nc\"\n", {"1+1: <stray 1> a\t\"b", "2+1: c\""}},
      {"a\tb\t\"c\nd\"\n", {"1+2: a\tb\t\"c\nd\""}},
      {"a\tb\tc\t\"d\ne\"\n", {"1+2: a\tb\tc\t\"d\ne\""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recordsOf(c.text, '\t', 7, LONGEST_LINE, rules), c.records)
        << c.text;
  }
}

// The bounds of one cell, a spreadsheet's: 32,767 characters and 253 line
// breaks in a quoted cell that goes on past its line. Past them the quote is
// a stray and costs its own line alone.
TEST(RecordsTest, ACellAtTheBoundsAndOnePast) {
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
TEST(RecordsTest, TheLineLimitBoundsARecord) {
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
TEST(RecordsTest, AFailureInsideARecordGivesNone) {
  FixedBytes bytes("h\na,\"b\nc\nd\"\n", 9, 1, IoStatus::FAILED);
  LineReader lines = makeLineReader(sourceOf(bytes), 1);
  RecordReader reader = makeRecordReader(lines, ',');
  Record record;
  ASSERT_EQ(readRecord(reader, record), IoStatus::DONE);
  EXPECT_EQ(record.text, "h");
  EXPECT_EQ(readRecord(reader, record), IoStatus::FAILED);
  EXPECT_EQ(readRecord(reader, record), IoStatus::FAILED);
}

TEST(RecordsTest, RowsOfOnlyEmptyCellsAreEmpty) {
  struct {
    const char* line;
    char separator;
    bool empty;
  } cases[] = {
      {",,,,,,,,,", ',', true},
      {" , ,\t,\r", ',', true},
      {"", ',', true},
      {",,\"\",,", ',', true},
      {"\"\",\"\",\"\"", ',', true},
      {" \"\" ;\"\";;", ';', true},
      {";;;", ';', true},
      {",,,", ';', false},  // commas are text in a CSV of semicolons
      {",x,", ',', false},
      {",\" \",", ',', true},  // blanks, quoted or not, are nothing
      {"\" \",\" \",\"\t\"", ',', true},
      {",\"\"\"\",", ',', false},  // a quote
      {",\"\"x,", ',', false},
  };
  for (const auto& c : cases) {
    FixedBytes bytes(std::string(c.line) + "\n");
    LineReader lines = makeLineReader(sourceOf(bytes));
    RecordReader reader =
        makeRecordReader(lines, c.separator, splitEveryRecord());
    Record record;
    ASSERT_EQ(readRecord(reader, record), IoStatus::DONE) << c.line;
    EXPECT_EQ(isEmptyRow(record), c.empty) << c.line;
  }
}

TEST(RecordsTest, SeparatorsAreCountedOutsideQuotes) {
  struct {
    const char* record;
    int commas;
    int semicolons;
  } cases[] = {
      {"a,b;c", 1, 1},
      {"\"a,b,c,d\";x;y", 0, 2},
      {"\"Bestell\ndatum\";Liefer;Stein", 0, 2},
      {"a;\"b;c\",d", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellsOf(c.record, ',').size(), c.commas + 1u) << c.record;
    EXPECT_EQ(cellsOf(c.record, ';').size(), c.semicolons + 1u) << c.record;
  }
}

}  // namespace
