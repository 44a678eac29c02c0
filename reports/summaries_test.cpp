#include "reports/summaries.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "store/columns_test_fixture.h"

namespace {

class SummariesTest : public ColumnsTest {
 protected:
  void addOrder(char code,
                double l,
                double d,
                double h,
                int le,
                int de,
                const std::string& region) {
    ColumnsTest::addOrder(code, l, d, h, le, de, "A1", region);
  }

  // The worked marble example in North, a granite order in a region that
  // is none of the five, and a small quartz order in lower-case south.
  void addThreeOrders() {
    addOrder('M', 10, 8, 6, 1, 2, "North");
    addOrder('G', 10, 8, 5, 0, 0, "Central");
    addOrder('q', 5, 5, 4, 0, 0, "south");
  }

  std::string byRegion() {
    std::ostringstream out;
    summaryByRegion(out, stoneCodes, lengths, depths, heights, lengthEdges,
                    depthEdges, orderNumbers, regions);
    return out.str();
  }

  std::string byStone() {
    std::ostringstream out;
    summaryByStone(out, stoneCodes, lengths, depths, heights, lengthEdges,
                   depthEdges, orderNumbers, regions);
    return out.str();
  }
};

TEST_F(SummariesTest, RegionTotalsWithUnmatchedRegion) {
  addThreeOrders();
  EXPECT_EQ(
      byRegion(),
      "Inside switch(reg.at(d)[0]), did not find match, ???\n"
      "\n"
      "               TOTALS (all loaded files) \n"
      "   Region    Count       Square Feet              Cost\n"
      "----------------------------------------------------------------------\n"
      "     North       1             76.00             7196.98\n"
      "     South       1             26.00             1481.74\n"
      "      East       0              0.00                0.00\n"
      "      West       0              0.00                0.00\n"
      "     Other       0              0.00                0.00\n"
      "----------------------------------------------------------------------\n"
      "\n");
}

TEST_F(SummariesTest, StoneTotals) {
  addThreeOrders();
  addOrder('g', 10, 8, 5, 0, 0, "East");
  EXPECT_EQ(
      byStone(),
      "\n"
      "               TOTALS (all loaded files) \n"
      "    Stone    Count       Square Feet              Cost\n"
      "----------------------------------------------------------------------\n"
      "    Marble       1             76.00             7196.98\n"
      "   Granite       2            126.00             9952.74\n"
      "    Quartz       1             26.00             1481.74\n"
      "----------------------------------------------------------------------\n"
      "\n");
}

TEST_F(SummariesTest, RegionChosenByFirstLetterInEitherCase) {
  struct {
    const char* region;
    const char* row;  // the row that must count it
  } cases[] = {
      {"north", "     North       1"},    {"Northeast", "     North       1"},
      {"N", "     North       1"},        {"s", "     South       1"},
      {"EAST", "      East       1"},     {"west", "      West       1"},
      {"Overseas", "     Other       1"},
  };
  for (const auto& c : cases) {
    clear();
    addOrder('M', 10, 8, 6, 1, 2, c.region);
    std::string printed = byRegion();
    EXPECT_NE(printed.find(c.row), std::string::npos) << c.region;
    EXPECT_EQ(printed.find("Inside switch"), std::string::npos) << c.region;
  }
}

TEST_F(SummariesTest, TotalsOfManyOrdersKeepTheirCents) {
  // A million orders of 7196.98 each: totals in double would drift.
  for (int i = 0; i < 1000000; ++i) addOrder('M', 10, 8, 6, 1, 2, "West");
  EXPECT_NE(byStone().find(
                "    Marble 1000000       76000000.00       7196980000.00\n"),
            std::string::npos);
}

}  // namespace
