/*
 * Checks how a header's cells are matched to the fields of an order. The first test gives single
 * cells to fieldNamed, which reports whether a cell names a field and which one. The second gives
 * whole headers to readHeaderColumns, changing a usual header one step at a time to show when the
 * names decide the columns and when the usual order stands.
 */
#include "loading/header_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HeaderNamesTest, EachFieldByItsNames) {
  struct {
    const char* cell;
    bool named;
    // In the rows with `named` false this is only a filler and is not compared.
    Field field;
  } cases[] = {
      {"OrderDate", true, Field::ORDER_DATE},
      {"Order date", true, Field::ORDER_DATE},
      {" ORDER-DATE ", true, Field::ORDER_DATE},
      {"Date", true, Field::ORDER_DATE},
      {"Delivery date", true, Field::DELIVERY_DATE},
      {"Stone code", true, Field::STONE_CODE},
      {"Len.", true, Field::LENGTH},
      {"Length edges", true, Field::LENGTH_EDGES},
      {"Order No.", true, Field::ORDER_NUMBER},
      {"Order\xC2\xA0number\xEF\xBB\xBF", true, Field::ORDER_NUMBER},
      {"Order\xE2\x80\x8Dnumber", true, Field::ORDER_NUMBER},  // U+200D
      {"L\xC3\x84NGE", true, Field::LENGTH},
      {"Tiefenkanten", true, Field::DEPTH_EDGES},
      {"\xCE\x9C\xCE\x89\xCE\x9A\xCE\x9F\xCE\xA3", true,
       Field::LENGTH},  // ΜΉΚΟΣ
      {"\xCE\xBC\xCE\xAE\xCE\xBA\xCE\xBF\xCF\x82", true,
       Field::LENGTH},  // μήκος, its final sigma
      {"\xD0\x9D\xD0\xBE\xD0\xBC\xD0\xB5\xD1\x80 \xD0\xB7\xD0\xB0\xD0\xBA"
       "\xD0\xB0\xD0\xB7\xD0\xB0",
       true, Field::ORDER_NUMBER},  // Номер заказа
      {"\xE5\x9C\xB0\xE5\x9F\x9F", true, Field::REGION},  // 地域
      {"Order", false, Field::ORDER_DATE},
      {"Number", false, Field::ORDER_DATE},
      {"Note", false, Field::ORDER_DATE},
      {"", false, Field::ORDER_DATE},
      {"L", false, Field::ORDER_DATE},
      {"Region\xC2\x80", false, Field::ORDER_DATE},  // a control, no blank
  };
  for (const auto& c : cases) {
    // Set afresh for each case, so that no result carries over from the case before.
    Field field = Field::ORDER_DATE;
    EXPECT_EQ(fieldNamed(c.cell, field), c.named) << c.cell;
    if (c.named) {
      EXPECT_EQ(field, c.field) << c.cell;
    }
  }
}

TEST(HeaderNamesTest, TheColumnsOfEveryFieldNamedOnce) {
  const std::vector<std::string> usual = {
      "OrderDate", "DeliveryDate", "Stone",      "Length",      "Depth",
      "Height",    "LengthEdges",  "DepthEdges", "OrderNumber", "Region"};
  std::vector<std::string> cells = usual;
  cells.push_back("Note");
  cells.push_back("");
  HeaderColumns header = readHeaderColumns(cells);
  EXPECT_TRUE(header.named);
  EXPECT_TRUE(header.columns.usual);
  // The count reaches to the last column a field is read from: Region is the tenth, and the note
  // after it is not needed.
  EXPECT_EQ(header.columns.needed, 10u);
  EXPECT_EQ(header.cells, 11u);  // the empty one after the last is padding

  // Out of order, with a column of no name and one of another.
  cells = {"Region", "", "Cost"};
  // Region already stands in the first cell, so the copy leaves out the last of the usual names;
  // with it the field would be named twice.
  cells.insert(cells.end(), usual.begin(), usual.end() - 1);
  header = readHeaderColumns(cells);
  EXPECT_TRUE(header.named);
  EXPECT_FALSE(header.columns.usual);
  // Indexed by field, `cell` holds columns counted from 0, while the `number` of a passed column
  // counts from 1.
  EXPECT_EQ(header.columns.cell[static_cast<std::size_t>(Field::REGION)], 0u);
  EXPECT_EQ(header.columns.cell[static_cast<std::size_t>(Field::ORDER_DATE)],
            3u);
  // Three cells in front and nine names after them put the order number in the twelfth column.
  EXPECT_EQ(header.columns.needed, 12u);
  // Stops the test here on a wrong size, since the lines below index both entries.
  ASSERT_EQ(header.passedOver.size(), 2u);
  EXPECT_EQ(header.passedOver[0].name, "");
  EXPECT_EQ(header.passedOver[0].number, 2u);
  EXPECT_EQ(header.passedOver[1].name, "Cost");
  EXPECT_EQ(header.passedOver[1].number, 3u);

  // A field named twice, even beside every other, or one not named: the
  // usual order.
  cells = usual;
  // Replaces the delivery date, so the order date is named twice and the delivery date not at all.
  cells[1] = "Date";
  EXPECT_FALSE(readHeaderColumns(cells).named);
  cells = usual;
  cells.push_back("Date");
  EXPECT_FALSE(readHeaderColumns(cells).named);
  cells = usual;
  cells.pop_back();
  header = readHeaderColumns(cells);
  EXPECT_FALSE(header.named);
  EXPECT_TRUE(header.columns.usual);
}

}  // namespace
