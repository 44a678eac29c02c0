#include "loading/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "loading/testdata/stream_record.h"

namespace {

void expectSameAsStream(const std::string& line) {
  StreamRecord expected{};
  OrderRecord got{};
  bool streamOk = readWithStream(line, expected);
  ASSERT_EQ(parseOrderLine(line, got), streamOk) << '"' << line << '"';
  if (!streamOk) return;
  EXPECT_TRUE(sameAsStream(got, expected)) << '"' << line << '"';
}

TEST(RecordTest, ReadsFieldsAndSeparatorsOfEveryKind) {
  struct {
    const char* line;
  } cases[] = {
      {"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North"},
      {"2015-10-05 2015-11-20 M 10 8 6 1 2 AB12 North"},
      {"2015 / 10 / 05 2015 / 11 / 20 M 10 8 6 1 2 AB12 North"},
      {"\t2015/10/05\t2015/11/20\tg\t12.5\t10\t7.5\t2\t0\tAB12\tSouth\r"},
      {"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North extra words here"},
      {"2015/10/05 2015/11/20 M10 8 6 1 2AB12 North"},
      {"+2015/010/+5 2015/11/20 M +1e1 8. .6e1 +1 02 AB12 North"},
      {"2015 10 05 2015 11 20 M 10 8 6 1 2 AB12 North"},
  };
  for (const auto& c : cases) expectSameAsStream(c.line);

  OrderRecord r{};
  ASSERT_TRUE(
      parseOrderLine("2015 / 10 / 05 2016-1-2 q 10 8 6 1 2 AB12 N x", r));
  EXPECT_EQ(r.orderYear, 2015);
  EXPECT_EQ(r.orderMonth, 10);
  EXPECT_EQ(r.orderDay, 5);
  EXPECT_EQ(r.deliveryYear, 2016);
  EXPECT_EQ(r.deliveryMonth, 1);
  EXPECT_EQ(r.deliveryDay, 2);
  EXPECT_EQ(r.stoneCode, 'q');
  EXPECT_EQ(r.orderNumber, "AB12");
  EXPECT_EQ(r.region, "N");
}

TEST(RecordTest, FieldsNeverComeFromBeyondTheLine) {
  const char* unreadable[] = {
      "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12",  // no region
      "2015/10/05 2015/11/20 M 10 8 6 1 2",
      "2015/10/05 2015/11/20 M 10 8 6",
      "2015/10/05",
      "x",
      "2015/10/05 2015/11/20 M ten 8 6 1 2 AB12 North",
      "2015/10/05 2015/11/20 M 1e 8 6 1 2 AB12 North",
      "2015/10/05 2015/11/20 M inf 8 6 1 2 AB12 North",
      "2015/10/05 2015/11/20 M 1e400 8 6 1 2 AB12 North",
      "99999999999/10/05 2015/11/20 M 10 8 6 1 2 AB12 North",
      "2015/10/05 2015/11/20 M 10 8 6 1.5 2 AB12 North",
      "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\nNext",
  };
  for (const char* line : unreadable) {
    expectSameAsStream(line);
    OrderRecord r{};
    // The last case holds a line break only because a test can build one;
    // the reader never hands a line that holds one.
    if (std::strchr(line, '\n') == nullptr) {
      EXPECT_FALSE(parseOrderLine(line, r)) << line;
    }
  }
}

TEST(RecordTest, RandomLinesReadAsStreamExtraction) {
  const char* pieces[] = {"2015", "/", "-",  " ",  "10", "05",
                          "M",    "q", "x",  "1e", "5.", ".5",
                          "+",    "e", "\t", "AB", "0",  "25",
                          "-1",   "7", "\r", "\v", "\0", "99999999999"};
  std::mt19937 random(11);
  std::string base = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
  for (int i = 0; i < 50000; ++i) {
    std::string line = base;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < edits; ++k) {
      std::size_t at = random() % (line.size() + 1);
      std::string piece = pieces[random() % std::size(pieces)];
      if (piece.empty()) piece.assign(1, '\0');
      if (random() % 2 && at < line.size()) line.erase(at, 1 + random() % 3);
      line.insert(std::min(at, line.size()), piece);
    }
    expectSameAsStream(line);
  }
}

TEST(RecordTest, BlankLinesHoldOnlyStreamWhitespace) {
  EXPECT_TRUE(isBlankLine(""));
  EXPECT_TRUE(isBlankLine(" \t\r\v\f"));
  EXPECT_FALSE(isBlankLine(" x "));
  EXPECT_FALSE(isBlankLine(std::string_view("\0", 1)));
}

}  // namespace
