/*
 * Checks how the ten fields of an order are read, from a line of fields between blanks and from
 * the cells of a CSV record, and what is told when they cannot be. Lines go through readLineFields
 * and then readDates, and the result is held against a second reading of the same text made with
 * stream extraction, first over chosen lines and then over random edits of a readable one. Cells
 * go through a line reader and a record reader before readCellFields takes them, in buffers kept
 * between calls. Reading the fields leaves the dates as written, so a test that looks at a year,
 * month or day must have called readDates first.
 */
#include "loading/fields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "loading/testdata/byte_source.h"
#include "loading/testdata/stream_record.h"

namespace {

// The pattern matters for short dates alone: 05.10.2015 is 5 October in DAY_FIRST and 10 May in
// MONTH_FIRST, while 2015/10/05 gives the same day in either.
constexpr DatePattern MONTH_FIRST = DatePattern::MONTH_DAY_YEAR;
constexpr DatePattern DAY_FIRST = DatePattern::DAY_MONTH_YEAR;
constexpr DatePattern YEAR_FIRST = DatePattern::YEAR_MONTH_DAY;

// Reads `line` as a load does, its dates in `order`.
bool readRecord(std::string_view line,
                OrderRecord& r,
                DatePattern order = MONTH_FIRST) {
  // The dates are read last, and not at all when a field was refused, because readDates works on
  // the parts that readLineFields has set. After false, `r` may be partly filled. With null for
  // the words, a month written by name is refused.
  return !isRefused(readLineFields(line, nullptr, r)) &&
         !isRefused(readDates(r, order));
}

// Passes when both readings refuse the line as well as when both read it alike, so a caller that
// needs a line to be readable must check that itself. The ASSERT leaves this helper alone, not the
// test that called it, and a loop over lines goes on after a failure.
void expectSameAsStream(const std::string& line,
                        DatePattern order = MONTH_FIRST) {
  StreamRecord expected{};
  OrderRecord got{};
  bool streamOk = readWithStream(line, expected, order);
  ASSERT_EQ(readRecord(line, got, order), streamOk) << '"' << line << '"';
  // With both refusing there is nothing to compare: a reading that stops at a field leaves those
  // after it as they were.
  if (!streamOk) return;
  EXPECT_TRUE(sameAsStream(got, expected)) << '"' << line << '"';
}

// Among the lines are fields with no blank between them (M10 is the stone code and a length, 2AB12
// a count and an order number) and numbers in unusual spellings: +1e1 is 10, 8. is 8 and .6e1 is
// 6.
TEST(FieldsTest, ReadsFieldsAndSeparatorsOfEveryKind) {
  struct {
    const char* line;
  } cases[] = {
      {"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North"},
      {"2015-10-05 2015-11-20 M 10 8 6 1 2 AB12 North"},
      {"2015 / 10 / 05 2015 / 11 / 20 M 10 8 6 1 2 AB12 North"},
      {"\t2015/10/05\t2015/11/20\tg\t12.5\t10\t7.5\t2\t0\tAB12\tSouth\r"},
      {"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North extra words here"},
      // A spreadsheet's minus sign, U+2212.
      {"2015/10/05 2015/11/20 M \xE2\x88\x92"
       "10 8 6 \xE2\x88\x92"
       "1 2 AB12 N"},
      {"2015/10/05 2015/11/20 M 10 8 6 \xE2\x88\x92+1 2 AB12 N"},
      {"2015/10/05 2015/11/20 M10 8 6 1 2AB12 North"},
      {"+2015/010/+5 2015/11/20 M +1e1 8. .6e1 +1 02 AB12 North"},
      {"2015 10 05 2015 11 20 M 10 8 6 1 2 AB12 North"},
  };
  // Agreement alone would not show that a line was read at all, so the values of one line are
  // checked by themselves below.
  for (const auto& c : cases) expectSameAsStream(c.line);

  OrderRecord r{};
  ASSERT_TRUE(readRecord("2015 / 10 / 05 2016-1-2 q 10 8 6 1 2 AB12 N x", r));
  // The two dates differ in year, month and day, so a part stored under the wrong date would show.
  // The stray x after the region must change nothing.
  EXPECT_EQ(r.orderYear, 2015);
  EXPECT_EQ(r.orderMonth, 10);
  EXPECT_EQ(r.orderDay, 5);
  EXPECT_EQ(r.deliveryYear, 2016);
  EXPECT_EQ(r.deliveryMonth, 1);
  EXPECT_EQ(r.deliveryDay, 2);
  EXPECT_EQ(r.stored.stoneCode, 'q');
  EXPECT_EQ(r.stored.orderNumber, "AB12");
  EXPECT_EQ(r.stored.region, "N");
}

// Dates as a spreadsheet saves them, with a time of day or without, and
// decimal commas, as the settings of the PC that saved the file write them.
TEST(FieldsTest, SpreadsheetDatesAndDecimalCommas) {
  // Starts with a blank, which parts the stone code from the delivery date or its time of day. It
  // is the same in each row, so a failure comes from the dates before it.
  const std::string rest = " M 10 8 6 1 2 AB12 North";
  struct {
    std::string line;
    DatePattern order;
    // Two-digit years up to 29 fall in the 2000s and 30 falls in the 1900s: 29/12/31 is in 2029,
    // 12/31/30 in 1930. A number with a sign or an unusual count of digits keeps the date from
    // being a short one, and it is then read year first: 10/5/02015 gives year 10, month 5, day
    // 2015, with no check that such a day exists.
    int year, month, day;  // of the order date
  } dates[] = {
      {"10/5/2015 11/20/2015" + rest, MONTH_FIRST, 2015, 10, 5},  // US
      {"05/10/2015 20/11/2015" + rest, DAY_FIRST, 2015, 10, 5},   // UK
      {"05.10.2015 20.11.2015" + rest, DAY_FIRST, 2015, 10, 5},   // Germany
      {"5 - 10 - 2015 2015/11/20" + rest, DAY_FIRST, 2015, 10, 5},
      {"05.10/2015 2015/11/20" + rest, MONTH_FIRST, 2015, 5, 10},  // one dot
      {"2015/10/05 2015/11/20" + rest, DAY_FIRST, 2015, 10, 5},    // year first
      {"10/5/15 11/20/15" + rest, MONTH_FIRST, 2015, 10, 5},       // two digits
      {"05.10.15 20.11.15" + rest, DAY_FIRST, 2015, 10, 5},
      {"2015. 10. 05. 2015. 11. 20." + rest, DAY_FIRST, 2015, 10, 5},
      {"15-10-5 15-11-20" + rest, YEAR_FIRST, 2015, 10, 5},
      {"29/12/31 2015/11/20" + rest, YEAR_FIRST, 2029, 12, 31},
      {"12/31/30 2015/11/20" + rest, MONTH_FIRST, 1930, 12, 31},
      {"1/2/00 2015/11/20" + rest, MONTH_FIRST, 2000, 1, 2},
      {"10/5/02015 2015/11/20" + rest, MONTH_FIRST, 10, 5, 2015},  // 5 digits
      {"+10/5/2015 2015/11/20" + rest, MONTH_FIRST, 10, 5, 2015},  // a sign
      {"010/5/2015 2015/11/20" + rest, MONTH_FIRST, 10, 5, 2015},  // 3 digits
      {"10/5/+015 2015/11/20" + rest, MONTH_FIRST, 10, 5, 15},
      {"10/5/015 2015/11/20" + rest, MONTH_FIRST, 10, 5, 15},
      {"10/5/2015 0:00 11/20/2015 0:00" + rest, MONTH_FIRST, 2015, 10, 5},
      {"10/5/2015 12:00 AM 11/20/2015 1:30PM" + rest, MONTH_FIRST, 2015, 10, 5},
      {"2015-10-05 00:00:00 2015-11-20 00:00:00.000" + rest, MONTH_FIRST, 2015,
       10, 5},
      {"2015-10-05T00:00:00 2015-11-20T13:45" + rest, MONTH_FIRST, 2015, 10, 5},
  };
  for (const auto& c : dates) {
    OrderRecord r{};
    // Ends the test at the first row refused, since the numbers compared below would then be
    // leftovers and not a reading.
    ASSERT_TRUE(readRecord(c.line, r, c.order)) << c.line;
    EXPECT_EQ(r.orderYear, c.year) << c.line;
    EXPECT_EQ(r.orderMonth, c.month) << c.line;
    EXPECT_EQ(r.orderDay, c.day) << c.line;
    // Shows that the whole time of day was passed over: had the reading stopped within 1:30PM, the
    // P would have been taken for the stone code.
    EXPECT_EQ(r.stored.stoneCode, 'M') << c.line;
    // The delivery date has no expected numbers in the table; it is checked here, against the
    // stream's reading.
    expectSameAsStream(c.line, c.order);
  }
  // A short date read year last that cannot be one in its order, and
  // what is no time of day.
  const char* notDates[] = {
      "13/5/2015 2015/11/20",         "5/32/2015 2015/11/20",
      "0/5/2015 2015/11/20",          "10/5/15 11/20/15 0:0",
      "10/5/2015 0:00x 11/20/2015",   "10/5/2015 24 11/20/2015",
      "10/5/2015 24:00 11/20/2015",   "10/5/2015 0:60 11/20/2015",
      "10/5/2015 0:00:60 11/20/2015", "10/5/2015 13:00 PM 11/20/2015",
  };
  for (const char* dates2 : notDates) {
    std::string line = dates2 + rest;
    OrderRecord r{};
    // Read month first, so 13/5/2015 is refused for its month 13, though day first it would be 13
    // May. The bad times include minute 60, second 60, hour 24, and hour 13 with a PM after it.
    EXPECT_FALSE(readRecord(line, r)) << line;
    expectSameAsStream(line);
  }
  // Holds the stone code as well as the dates, so that the text of each case starts at the length.
  const std::string dates2 = "2015/10/05 2015/11/20 M ";
  struct {
    std::string fields;  // length, depth, height and what follows
    bool readable;
    // The depth is left out, being 10 in the readable rows. In the refused rows these are zeros
    // that are never compared.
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
      {"-1,5 10 7 2 0 AB12 South", false, 0, 0},  // a sign: no decimal comma
      {"12,5e1 10 7 2 0 AB12 South", false, 0, 0},
      {"12 10 7 2,5 0 AB12 South", false, 0, 0},  // a count is no dimension
  };
  // A comma is a decimal one in 12,5, read as 12.5, but the number is refused whole when a dot, a
  // second comma, an exponent or a sign comes with it: 1,234.50 becomes neither 1.234 nor 1234.5.
  for (const auto& c : dimensions) {
    OrderRecord r{};
    std::string line = dates2 + c.fields;
    ASSERT_EQ(readRecord(line, r), c.readable) << line;
    expectSameAsStream(line);
    if (!c.readable) continue;
    // Exact comparison holds because 12.5, 7.5 and 7 have exact binary values. A case such as 0.1
    // would depend on how it was rounded.
    EXPECT_EQ(r.stored.length, c.length) << line;
    EXPECT_EQ(r.stored.height, c.height) << line;
  }
}

// Lines that end too early, and fields that hold no usable number. 1e400 is beyond the range of a
// double and 99999999999 beyond that of a 32-bit int, and both must be refused instead of being
// cut to fit.
TEST(FieldsTest, FieldsNeverComeFromBeyondTheLine) {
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
      // For the line that holds a break, agreement with the stream is all that is asked.
      EXPECT_FALSE(readRecord(line, r)) << line;
    }
  }
}

// Starting from a readable line lets an edit land in any field, where wholly random text would
// tend to be refused at the order date and leave the later fields untried.
TEST(FieldsTest, RandomLinesReadAsStreamExtraction) {
  const char* pieces[] = {
      "2015", "/",  "-",       " ",   "10", "05",   "M",     "q",
      "x",    "1e", "5.",      ".5",  "+",  "e",    "\t",    "AB",
      "0",    "25", "-1",      "7",   "\r", "\v",   "\0",    "99999999999",
      ",",    ".",  "12",      "1,5", ":",  "T",    " 0:00", "AM",
      "13",   "5",  "0:00:00", "31",  "30", "1/2/3"};
  // The seed is fixed, and the standard sets the numbers this generator gives, so a failing line
  // comes back on each run. Keep the plain remainders below: the standard's distributions may
  // differ from one library to another.
  std::mt19937 random(11);
  std::string base = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
  for (int i = 0; i < 50000; ++i) {
    std::string line = base;
    int edits = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < edits; ++k) {
      // One past the last byte is allowed, so that a piece can also be added at the end of the
      // line.
      std::size_t at = random() % (line.size() + 1);
      std::string piece = pieces[random() % std::size(pieces)];
      // The "\0" among the pieces arrives here as an empty string, because a C string ends at its
      // first zero byte. It is turned into one real zero byte, which would otherwise never get
      // into a line.
      if (piece.empty()) piece.assign(1, '\0');
      // Half of the draws also ask for one to three bytes to be removed where the piece goes in,
      // so a piece can replace text as well as split it. erase stops at the end of the line when
      // fewer bytes are left.
      if (random() % 2 && at < line.size()) line.erase(at, 1 + random() % 3);
      line.insert(std::min(at, line.size()), piece);
    }
    const DatePattern orders[] = {MONTH_FIRST, DAY_FIRST, YEAR_FIRST};
    // The three patterns take turns, so each is tried on about a third of the 50000 lines.
    expectSameAsStream(line, orders[i % 3]);
  }
}

TEST(FieldsTest, BlankLinesHoldOnlyStreamWhitespace) {
  EXPECT_TRUE(isBlankLine(""));
  EXPECT_TRUE(isBlankLine(" \t\r\v\f"));
  EXPECT_FALSE(isBlankLine(" x "));
  // The length has to be given: made from "\0" alone the view would be empty, and so blank. A zero
  // byte is not whitespace.
  EXPECT_FALSE(isBlankLine(std::string_view("\0", 1)));
}

// Reads `line` as a CSV record of commas and its cells as an order's
// fields. What the fields view stays valid until the next call.
Refusal readCells(const std::string& line, OrderRecord& r) {
  // Static, because the fields set in `r` are views that must outlast the return. Each object
  // below is built from the one before it, so they are set up again in this order on each call.
  static std::string kept;
  static std::unique_ptr<FixedBytes> bytes;
  static LineReader lines;
  static RecordReader records;
  static Record record;
  kept = line;
  bytes = std::make_unique<FixedBytes>(kept);
  lines = makeLineReader(sourceOf(*bytes));
  records = makeRecordReader(lines, ',', splitEveryRecord());
  // This is the record reader's readRecord, told from the helper of the same name by its
  // arguments. EXPECT is used since a Google Test ASSERT cannot stand in a function that returns a
  // value.
  EXPECT_EQ(readRecord(records, record), IoStatus::DONE) << line;
  // Holds even for a cell such as "North"x: text after the closing quote is not refused with the
  // record but with its field, by readCellFields.
  EXPECT_FALSE(isRefused(record.refusal)) << line;
  return readCellFields(record, nullptr, r);
}

// The same order written in different ways: a doubled quote inside quotes stands for one ("A""B"
// is A"B), a quote within an unquoted cell is kept, blanks around a cell's field are dropped, and
// cells after the tenth are ignored, empty or not.
TEST(FieldsTest, CellsHoldOneFieldEach) {
  struct {
    const char* line;
    const char* orderNumber;
    const char* region;
  } cases[] = {
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North", "AB12", "North"},
      {"\"2015/10/05\",\"2015/11/20\",\"M\",\"10\",\"8\",\"6\",\"1\",\"2\","
       "\"AB12\",\"North\"\r",
       "AB12", "North"},
      {" 2015/10/05 , 2015 / 11 / 20 ,M, 10,8 ,6,1,2, AB12 , North ", "AB12",
       "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,\"AB,12\",North", "AB,12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,\"A\"\"B\",North", "A\"B", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB\"12,North", "AB\"12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North,\"a note, quoted\",x",
       "AB12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North,", "AB12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12, \"North\"", "AB12", "North"},
      {"2015/10/05 0:00,2015/11/20 12:00 AM,M,10,8,6,1,2,AB12,North", "AB12",
       "North"},
      {"2015-10-05T00:00:00,2015-11-20 00:00:00,M,10,8,6,1,2,AB12,North",
       "AB12", "North"},
  };
  for (const auto& c : cases) {
    OrderRecord r{};
    ASSERT_FALSE(isRefused(readCells(c.line, r))) << c.line;
    // The dates here have the year first, so the pattern passed does not change what they give.
    ASSERT_FALSE(isRefused(readDates(r, MONTH_FIRST))) << c.line;
    EXPECT_EQ(r.orderYear, 2015) << c.line;
    EXPECT_EQ(r.deliveryDay, 20) << c.line;
    EXPECT_EQ(r.stored.stoneCode, 'M') << c.line;
    // The fifth cell, and the check after it the eighth: values that differ from their
    // neighbours', so a reading shifted by one cell would fail.
    EXPECT_EQ(r.stored.depth, 8.0) << c.line;
    EXPECT_EQ(r.stored.depthEdges, 2) << c.line;
    // Must be compared before readCells runs again, which replaces the text this views.
    EXPECT_EQ(r.stored.orderNumber, c.orderNumber) << c.line;
    EXPECT_EQ(r.stored.region, c.region) << c.line;
  }
}

// The first field that cannot be read is named, with what it held: in a
// line of fields between blanks and in a spreadsheet's cells.
TEST(FieldsTest, RefusalNamesTheFirstFieldThatCannotBeRead) {
  const std::string dates = "2015/10/05 2015/11/20 ";
  struct {
    std::string line;
    // Chooses the reader: the record's cells when true, the line between blanks when false. A line
    // without commas given as cells is one cell, hence the row that finds 1 field.
    bool cells;
    Problem problem;
    // With too few fields, a line names the first one missing (REGION after nine), while cells
    // name ORDER_DATE, as their number is checked before any is read. A blank moves the blame in a
    // line: 12ft is refused as the length, but in 12 ft the length is 12 and ft is refused as the
    // depth. The cell 12 ft is one length holding too much.
    Field field;
    // How many fields were found, when there are too few; 0 for the other problems.
    int count;
    // The text as written, with a date's time of day if that was what failed. Quotes around a cell
    // are left out, as for "1,5", unless text follows them.
    const char* text;
  } cases[] = {
      {"5-Oct-15 2015/11/20 M 10 8 6 1 2 AB12 North", false,
       Problem::NOT_A_DATE, Field::ORDER_DATE, 0, "5-Oct-15"},
      // What is glued to a date is the date's: the dot that ends a date of
      // dots is, and a letter after it is not.
      {"2015. 10. 05.x 2015. 11. 20. M 10 8 6 1 2 AB12 North", false,
       Problem::NOT_A_DATE, Field::ORDER_DATE, 0, "2015. 10. 05.x"},
      // A time of day that is none is the date's too.
      {"10/5/2015 24:00 11/20/2015 M 10 8 6 1 2 AB12 North", false,
       Problem::NOT_A_DATE, Field::ORDER_DATE, 0, "10/5/2015 24:00"},
      {"2015/10/05 10/5/2015 7:60 M 10 8 6 1 2 AB12 North", false,
       Problem::NOT_A_DATE, Field::DELIVERY_DATE, 0, "10/5/2015 7:60"},
      {"2015/10/05x 2015/11/20 M 10 8 6 1 2 AB12 North", false,
       Problem::NOT_A_DATE, Field::ORDER_DATE, 0, "2015/10/05x"},
      {"2015/10 x", false, Problem::NOT_A_DATE, Field::ORDER_DATE, 0,
       "2015/10 x"},
      {dates + "MG 10 8 6 1 2 AB12 North", false, Problem::MORE_THAN_ONE_LETTER,
       Field::STONE_CODE, 0, "MG"},
      {dates + "M 12ft 8 6 1 2 AB12 North", false, Problem::NOT_A_NUMBER,
       Field::LENGTH, 0, "12ft"},
      {dates + "M 12 ft 8 6 1 2 AB12 North", false, Problem::NOT_A_NUMBER,
       Field::DEPTH, 0, "ft"},
      {dates + "M 10 8 six 1 2 AB12 North", false, Problem::NOT_A_NUMBER,
       Field::HEIGHT, 0, "six"},
      {dates + "M 10 8 6 1.5 2 AB12 North", false, Problem::NOT_A_WHOLE_NUMBER,
       Field::LENGTH_EDGES, 0, "1.5"},
      {dates + "M 10 8 6 1 two AB12 North", false, Problem::NOT_A_WHOLE_NUMBER,
       Field::DEPTH_EDGES, 0, "two"},
      {dates + "M 10 8 6 1 2 AB12", false, Problem::TOO_FEW_FIELDS,
       Field::REGION, 9, ""},
      {dates + "M 10 8 6", false, Problem::TOO_FEW_FIELDS, Field::LENGTH_EDGES,
       6, ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12", true, Problem::TOO_FEW_FIELDS,
       Field::ORDER_DATE, 9, ""},
      {dates + "M 10 8 6 1 2 AB12 North", true, Problem::TOO_FEW_FIELDS,
       Field::ORDER_DATE, 1, ""},
      {"2015/10/05,2015/11/20,M,,8,6,1,2,AB12,North", true, Problem::EMPTY,
       Field::LENGTH, 0, ""},
      {"2015/10/05,2015/11/20,M,10,\"\",6,1,2,AB12,North", true, Problem::EMPTY,
       Field::DEPTH, 0, ""},
      {"5-Oct-15,2015/11/20,M,10,8,6,1,2,AB12,North", true, Problem::NOT_A_DATE,
       Field::ORDER_DATE, 0, "5-Oct-15"},
      {"2015/10/05 x,2015/11/20,M,10,8,6,1,2,AB12,North", true,
       Problem::MORE_THAN_ITS_FIELD, Field::ORDER_DATE, 0, "2015/10/05 x"},
      {"2015/10/05,2015/11/20,Mx,10,8,6,1,2,AB12,North", true,
       Problem::MORE_THAN_ONE_LETTER, Field::STONE_CODE, 0, "Mx"},
      {"2015/10/05,2015/11/20,M,12 ft,8,6,1,2,AB12,North", true,
       Problem::MORE_THAN_ITS_FIELD, Field::LENGTH, 0, "12 ft"},
      {"2015/10/05,2015/11/20,M,10,8,6,1.5,2,AB12,North", true,
       Problem::NOT_A_WHOLE_NUMBER, Field::LENGTH_EDGES, 0, "1.5"},
      {"2015/10/05,2015/11/20,M,10,8,6,\"1,5\",2,AB12,North", true,
       Problem::NOT_A_WHOLE_NUMBER, Field::LENGTH_EDGES, 0, "1,5"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2 3,AB12,North", true,
       Problem::MORE_THAN_ITS_FIELD, Field::DEPTH_EDGES, 0, "2 3"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB 12,North", true,
       Problem::MORE_THAN_ITS_FIELD, Field::ORDER_NUMBER, 0, "AB 12"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North\"x", true,
       Problem::TEXT_AFTER_QUOTES, Field::REGION, 0, "\"North\"x"},
      {"2015/10/05,2015/11/20,M,ten,8,6,1,2,AB12,North", true,
       Problem::NOT_A_NUMBER, Field::LENGTH, 0, "ten"},
  };
  for (const auto& c : cases) {
    OrderRecord r{};
    // readDates is not called here, so the refusals are those of the fields as written, whatever
    // pattern the dates are in.
    Refusal got =
        c.cells ? readCells(c.line, r) : readLineFields(c.line, nullptr, r);
    EXPECT_EQ(got.problem, c.problem) << c.line;
    EXPECT_EQ(got.field, c.field) << c.line;
    EXPECT_EQ(got.fieldsFound, c.count) << c.line;
    EXPECT_EQ(got.text, c.text) << c.line;
  }
  // A short date that cannot be one in the pattern it is read in, and that
  // pattern.
  struct {
    const char* line;
    // In the first three rows the number standing for the month is 13. In the last, 15-10-5, day
    // 15 and month 10 would do, but the single digit 5 stands where the year should; year first,
    // the same text is 5 October 2015.
    DatePattern order;
    Field field;
    const char* text;
  } dateCases[] = {
      {"13/25/2015 2015/11/20 M 10 8 6 1 2 AB12 North", MONTH_FIRST,
       Field::ORDER_DATE, "13/25/2015"},
      {"2015/10/05 25/13/2015 M 10 8 6 1 2 AB12 North", DAY_FIRST,
       Field::DELIVERY_DATE, "25/13/2015"},
      {"05.13.15 2015/11/20 M 10 8 6 1 2 AB12 North", DAY_FIRST,
       Field::ORDER_DATE, "05.13.15"},
      {"15-10-5 2015/11/20 M 10 8 6 1 2 AB12 North", DAY_FIRST,
       Field::ORDER_DATE, "15-10-5"},
  };
  for (const auto& c : dateCases) {
    OrderRecord r{};
    // The reading of the fields knows no pattern and must accept these dates, so that the refusal
    // checked below can come from readDates alone.
    ASSERT_FALSE(isRefused(readLineFields(c.line, nullptr, r))) << c.line;
    Refusal got = readDates(r, c.order);
    EXPECT_EQ(got.problem, Problem::NOT_A_DATE_IN_ORDER) << c.line;
    EXPECT_EQ(got.field, c.field) << c.line;
    EXPECT_EQ(got.pattern, c.order) << c.line;
    EXPECT_EQ(got.text, c.text) << c.line;
  }
}

// A line of a tab-separated save whose first two cells are day numbers
// (its date columns left in the number format) is read by its cells, a
// cell for each field at least; one short of that, or with one day number
// alone, stays the line that cannot be read.
TEST(FieldsTest, TabRowsOfDayNumbersAreReadByTheirCells) {
  // rowCells stays 0, as for a file whose header is no spreadsheet's row, so it is the two day
  // numbers that get a line read by its cells.
  FileFormat format;
  format.layout = Layout::TAB_CELLS;
  format.separator = '\t';
  struct {
    std::string line;
    bool read;
  } cases[] = {
      {"42282\t42328\tM\t10\t8\t6\t1\t2\tAB12\tNorth", true},
      {"42282\t42328\tM\t10\t8\t6\t1\t2\tAB12\tNorth\ta note", true},
      {"42282\t42328\tM\t10\t8\t6\t1\t2\tAB12", false},
      {"42282\tsoon\tM\t10\t8\t6\t1\t2\tAB12\tNorth", false},
  };
  for (const auto& c : cases) {
    Record record;  // unsplit, as the reader hands out a line of no quote
    record.text = c.line;
    OrderRecord r{};
    // Picks between cells and line by itself, from the format and the text. The day numbers are
    // not turned into dates here.
    Refusal got = readFields(record, format, r);
    EXPECT_EQ(isRefused(got), !c.read) << c.line;
    if (c.read) {
      // The region is the tenth field, so a right value shows the reading reached the end, and
      // that the note in an eleventh cell was not joined to it.
      EXPECT_EQ(r.stored.region, "North") << c.line;
    } else {
      // A line that does not qualify must be told with the same field and text as readLineFields
      // gives, and not with a refusal about its cells.
      OrderRecord asLine{};
      Refusal line = readLineFields(c.line, nullptr, asLine);
      EXPECT_EQ(got.field, line.field) << c.line;
      EXPECT_EQ(got.text, line.text) << c.line;
    }
  }
}

}  // namespace
