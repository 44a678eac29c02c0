/*
 * Checks the record parser against a second reader built on stream extraction, which serves as the
 * reference. Each line goes to both: they must agree on whether it is readable and, if so, on its
 * fields. Agreement alone would miss a mistake both readers make, so chosen lines are also
 * compared with literal values. The last comparison makes thousands of random edits to a good
 * line, to reach combinations the tables do not list.
 */
#include "loading/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "loading/testdata/stream_record.h"

namespace {

// A failed ASSERT returns from this helper only, so the calling test goes on with its next line.
// The tokens in `got` view `line`, which outlives them here.
void expectSameAsStream(const std::string& line, bool dayFirst = false) {
  StreamRecord expected{};
  OrderRecord got{};
  bool streamOk = readWithStream(line, expected, dayFirst);
  ASSERT_EQ(parseOrderLine(line, got, dayFirst), streamOk)
      << '"' << line << '"';
  // When both refuse a line there is nothing more to compare: the parser may have filled part of
  // its record before it stopped.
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
  // These lines are checked only for agreement with the stream. Some have no blank between fields:
  // in "M10" the stone code takes one character and leaves 10 for the length, and in "2AB12" the
  // count ends at the first letter.
  for (const auto& c : cases) expectSameAsStream(c.line);

  OrderRecord r{};
  // Literal values pin down what agreement cannot. The line mixes spaced slashes with dashes and
  // ends in an extra word, which must not become part of the region.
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

// Dates as a spreadsheet saves them, and decimal commas, as the settings of
// the PC that saved the file write them.
TEST(RecordTest, SpreadsheetDatesAndDecimalCommas) {
  const std::string rest = " M 10 8 6 1 2 AB12 North";
  // A date is read with its year last only when it starts with one or two plain digits and ends in
  // a four-digit year; two dots then mean day first whatever `dayFirst` says. Anything else is
  // read as year, month, day, so 10/5/02015 gives year 10, month 5 and day 2015. Such a day is
  // still readable here, since the parser does not check ranges.
  struct {
    std::string line;
    bool dayFirst;
    int year, month, day;  // of the order date
  } dates[] = {
      {"10/5/2015 11/20/2015" + rest, false, 2015, 10, 5},   // United States
      {"05/10/2015 20/11/2015" + rest, true, 2015, 10, 5},   // United Kingdom
      {"05.10.2015 20.11.2015" + rest, false, 2015, 10, 5},  // Germany
      {"05.10.2015 20.11.2015" + rest, true, 2015, 10, 5},
      {"5 - 10 - 2015 2015/11/20" + rest, true, 2015, 10, 5},
      {"05.10/2015 2015/11/20" + rest, false, 2015, 5, 10},  // not two dots
      {"2015/10/05 2015/11/20" + rest, true, 2015, 10, 5},   // year first
      {"10/5/15 2015/11/20" + rest, false, 10, 5, 15},       // two digits
      {"10/5/02015 2015/11/20" + rest, false, 10, 5, 2015},  // five digits
      {"+10/5/2015 2015/11/20" + rest, false, 10, 5, 2015},  // a sign
      {"010/5/2015 2015/11/20" + rest, false, 10, 5, 2015},  // three digits
      {"10/5/+015 2015/11/20" + rest, false, 10, 5, 15},
  };
  for (const auto& c : dates) {
    OrderRecord r{};
    ASSERT_TRUE(parseOrderLine(c.line, r, c.dayFirst)) << c.line;
    EXPECT_EQ(r.orderYear, c.year) << c.line;
    EXPECT_EQ(r.orderMonth, c.month) << c.line;
    EXPECT_EQ(r.orderDay, c.day) << c.line;
    expectSameAsStream(c.line, c.dayFirst);
  }
  const std::string dates2 = "2015/10/05 2015/11/20 M ";
  // A decimal comma counts only between plain digits: 12,5 is read as 12.5, while a sign, an
  // exponent, a second comma or a missing first digit makes the line unreadable.
  struct {
    std::string fields;  // length, depth, height and what follows
    bool readable;
    double length, height;
  } dimensions[] = {
      {"12,5 10 7,5 2 0 AB12 South", true, 12.5, 7.5},
      {"12,5\t10\t7,50\t2 0 AB12 South", true, 12.5, 7.5},
      {"012,500 10 7 2 0 AB12 South", true, 12.5, 7},
      {"1,234.50 10 7 2 0 AB12 South", false, 0, 0},
      {"12,5,3 10 7 2 0 AB12 South", false, 0, 0},
      {"12, 5 10 7 2 0 AB12 South", false, 0, 0},
      {",5 10 7 2 0 AB12 South", false, 0, 0},
      {"+12,5 10 7 2 0 AB12 South", false, 0, 0},
      {"12,5e1 10 7 2 0 AB12 South", false, 0, 0},
      {"12 10 7 2,5 0 AB12 South", false, 0, 0},  // a count is no dimension
  };
  for (const auto& c : dimensions) {
    OrderRecord r{};
    std::string line = dates2 + c.fields;
    ASSERT_EQ(parseOrderLine(line, r), c.readable) << line;
    // This stands before the `continue` so that refused lines are compared with the stream as
    // well.
    expectSameAsStream(line);
    if (!c.readable) continue;
    // Exact comparison works because 12.5, 7.5 and 7 have exact binary values.
    EXPECT_EQ(r.length, c.length) << line;
    EXPECT_EQ(r.height, c.height) << line;
  }
}

TEST(RecordTest, FieldsNeverComeFromBeyondTheLine) {
  // Besides missing fields, the list holds numbers of the right form that do not fit their type:
  // 1e400 is too large for a double and 99999999999 for a 32-bit int.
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
      // The comparison above would also pass if both readers accepted the line, so the refusal is
      // checked separately.
      EXPECT_FALSE(parseOrderLine(line, r)) << line;
    }
  }
}

TEST(RecordTest, RandomLinesReadAsStreamExtraction) {
  const char* pieces[] = {"2015", "/",  "-",           " ",  "10", "05", "M",
                          "q",    "x",  "1e",          "5.", ".5", "+",  "e",
                          "\t",   "AB", "0",           "25", "-1", "7",  "\r",
                          "\v",   "\0", "99999999999", ",",  ".",  "12", "1,5"};
  // The fixed seed gives the same lines on every run, so a failure can be repeated.
  std::mt19937 random(11);
  std::string base = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
  for (int i = 0; i < 50000; ++i) {
    std::string line = base;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < edits; ++k) {
      // The position may equal the line's size, which lets a piece be added at the very end.
      std::size_t at = random() % (line.size() + 1);
      std::string piece = pieces[random() % std::size(pieces)];
      // The "\0" piece becomes an empty string when converted from a literal; this turns it back
      // into one NUL byte.
      if (piece.empty()) piece.assign(1, '\0');
      // About half the edits replace one to three characters and the rest only insert. An erase
      // that reaches past the end stops there.
      if (random() % 2 && at < line.size()) line.erase(at, 1 + random() % 3);
      line.insert(std::min(at, line.size()), piece);
    }
    // Even rounds read dates day first, so both settings get half of the lines.
    expectSameAsStream(line, i % 2 == 0);
  }
}

TEST(RecordTest, BlankLinesHoldOnlyStreamWhitespace) {
  EXPECT_TRUE(isBlankLine(""));
  EXPECT_TRUE(isBlankLine(" \t\r\v\f"));
  EXPECT_FALSE(isBlankLine(" x "));
  // The length is given because a plain "\0" would make an empty view, which is blank.
  EXPECT_FALSE(isBlankLine(std::string_view("\0", 1)));
}

}  // namespace
