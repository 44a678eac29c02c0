/*
 * Runs rows of text through the CSV parser and the empty-row check, and compares each outcome with
 * a table. Each parsed row gets its own record and scratch string; the record's tokens may view
 * that string, so they are compared before the loop body ends. Both loops print the row with a
 * mismatch, which is how a failing table entry is found.
 */
#include "loading/csv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The readable rows share their dates, stone code, depth and edge counts, so the loop compares
// those with constants and takes only the order number and region from the table. A new readable
// row has to keep these shared values or it fails for the wrong reason.
TEST(CsvTest, CellsHoldOneFieldEach) {
  struct {
    const char* line;
    bool readable;
    const char* orderNumber;  // when readable
    const char* region;
  } cases[] = {
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North", true, "AB12", "North"},
      {"\"2015/10/05\",\"2015/11/20\",\"M\",\"10\",\"8\",\"6\",\"1\",\"2\","
       "\"AB12\",\"North\"\r",
       true, "AB12", "North"},
      {" 2015/10/05 , 2015 / 11 / 20 ,M, 10,8 ,6,1,2, AB12 , North ", true,
       "AB12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,\"AB,12\",North", true, "AB,12",
       "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,\"A\"\"B\",North", true, "A\"B",
       "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB\"12,North", true, "AB\"12",
       "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North,\"a note, quoted\",x",
       true, "AB12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North,", true, "AB12", "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB 12,North", false, "", ""},
      {"2015/10/05,2015/11/20,M,10 8,6,1,2,AB12,North", false, "", ""},
      {"2015/10/05,2015/11/20,Mx,10,8,6,1,2,AB12,North", false, "", ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12", false, "", ""},
      {"2015/10/05,2015/11/20,M,10,,6,1,2,AB12,North", false, "", ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North", false, "", ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,\"AB12\"x,North", false, "", ""},
      // A blank before an opening quote; text after a closing quote in the
      // tenth cell.
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12, \"North\"", true, "AB12",
       "North"},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North\"x", false, "", ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North\" x,note", false, "",
       ""},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,North,\"open", false, "", ""},
      {"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North", false, "", ""},
      {",,,,,,,,,", false, "", ""},
  };
  for (const auto& c : cases) {
    OrderRecord record{};
    std::string scratch;
    // ASSERT leaves the test at the first wrong verdict, because the fields of a row that was not
    // read mean nothing.
    ASSERT_EQ(parseCsvLine(c.line, record, scratch), c.readable) << c.line;
    if (!c.readable) continue;
    EXPECT_EQ(record.orderYear, 2015) << c.line;
    EXPECT_EQ(record.deliveryDay, 20) << c.line;
    EXPECT_EQ(record.stoneCode, 'M') << c.line;
    EXPECT_EQ(record.depth, 8.0) << c.line;
    EXPECT_EQ(record.depthEdges, 2) << c.line;
    // This compares characters, not pointers: the cell "A""B" has to come out as the three
    // characters A"B.
    EXPECT_EQ(record.orderNumber, c.orderNumber) << c.line;
    EXPECT_EQ(record.region, c.region) << c.line;
  }
}

TEST(CsvTest, RowsOfOnlyEmptyCellsAreEmpty) {
  struct {
    const char* line;
    // Each row names its separator because the same text can be empty under one and not under
    // another: ",,," is empty with a comma, but one cell of text with a semicolon.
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
      {",\" \",", ',', false},     // a blank is something
      {",\"\"\"\",", ',', false},  // a quote
      {",\"\"x,", ',', false},
      {",\",", ',', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEmptyCsvRow(c.line, c.separator), c.empty) << c.line;
  }
}

}  // namespace
