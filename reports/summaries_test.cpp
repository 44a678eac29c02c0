#include "reports/summaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>

#include "reports/details.h"
#include "store/store_test_fixture.h"

namespace {

// An output that counts what is written to it and keeps the size of its
// largest single write.
struct LargestWrite : std::streambuf {
  std::streamsize xsputn(const char*, std::streamsize n) override {
    largest = std::max(largest, static_cast<std::size_t>(n));
    total += static_cast<std::size_t>(n);
    return n;
  }
  int overflow(int c) override {
    total += 1;
    return c;
  }
  std::size_t largest = 0;
  std::size_t total = 0;
};

class SummariesTest : public StoreTest {
 protected:
  void addOrder(char code,
                double l,
                double d,
                double h,
                int le,
                int de,
                const std::string& region) {
    StoreTest::addOrder(code, l, d, h, le, de, "A1", region);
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
    summaryByRegion(out, store);
    return out.str();
  }

  std::string byStone() {
    std::ostringstream out;
    summaryByStone(out, store);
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

// The region table with the worked marble example in row `filled` and
// nothing in the others.
std::string regionTableWithOneOrderIn(int filled) {
  const char* labels[] = {"     North", "     South", "      East",
                          "      West", "     Other"};
  std::string rows;
  for (int r = 0; r < 5; ++r) {
    rows += labels[r];
    rows += r == filled ? "       1             76.00             7196.98\n"
                        : "       0              0.00                0.00\n";
  }
  return "\n"
         "               TOTALS (all loaded files) \n"
         "   Region    Count       Square Feet              Cost\n"
         "----------------------------------------------------------------"
         "------\n" +
         rows +
         "----------------------------------------------------------------"
         "------\n"
         "\n";
}

TEST_F(SummariesTest, RegionChosenByFirstLetterInEitherCase) {
  struct {
    const char* region;
    int row;  // 0 North, 1 South, 2 East, 3 West, 4 Other
  } cases[] = {
      {"north", 0}, {"Northeast", 0}, {"N", 0},        {"s", 1},
      {"EAST", 2},  {"west", 3},      {"Overseas", 4},
  };
  for (const auto& c : cases) {
    clearAllVectors(store);
    addOrder('M', 10, 8, 6, 1, 2, c.region);
    EXPECT_EQ(byRegion(), regionTableWithOneOrderIn(c.row)) << c.region;
  }
}

TEST_F(SummariesTest, TotalsOfManyOrdersKeepTheirCents) {
  // A million orders of 7196.98 each: totals in double would drift.
  for (int i = 0; i < 1000000; ++i) addOrder('M', 10, 8, 6, 1, 2, "West");
  EXPECT_NE(byStone().find(
                "    Marble 1000000       76000000.00       7196980000.00\n"),
            std::string::npos);
}

// Orders with an unknown stone or region, alone and in runs: each gets its
// lines in load order, before the table.
TEST_F(SummariesTest, DiagnosticsInLoadOrder) {
  const std::string stoneLine =
      "Inside switch(stoneCode), did not find match, ???\n";
  const std::string regionLine =
      "Inside switch(reg.at(d)[0]), did not find match, ???\n";
  std::string regionLines, stoneLines;
  for (std::size_t i = 0; i < 700; ++i) {
    bool edge = i == 0 || i == 255 || i == 256 || i == 511 || i == 699;
    bool badStone = edge || (i >= 300 && i < 304) || i % 97 == 5;
    bool badRegion = (edge && i != 256) || (i >= 302 && i < 306) || i % 89 == 7;
    addOrder(badStone ? 'X' : "MGQ"[i % 3], 10 + static_cast<double>(i), 8, 6,
             1, 2, badRegion ? "Central" : (i % 2 ? "North" : "east"));
    if (badStone) {
      regionLines += stoneLine;
      stoneLines += stoneLine;
    }
    if (badRegion) regionLines += regionLine;
  }
  std::string region = byRegion(), stone = byStone();
  EXPECT_EQ(region.substr(0, region.find("\n               TOTALS")),
            regionLines);
  EXPECT_EQ(stone.substr(0, stone.find("\n               TOTALS")), stoneLines);
}

// An unknown stone is priced at 0 and still counts in its region; in the
// stone table it counts nowhere.
TEST_F(SummariesTest, UnknownStoneCountsInItsRegionOnly) {
  addOrder('X', 10, 8, 6, 1, 2, "North");
  addOrder('M', 10, 8, 6, 1, 2, "North");
  std::string region = byRegion();
  EXPECT_NE(region.find("     North       2            152.00             "
                        "7326.72\n"),
            std::string::npos)
      << region;
  std::string stone = byStone();
  EXPECT_NE(stone.find("    Marble       1             76.00             "
                       "7196.98\n   Granite       0"),
            std::string::npos)
      << stone;
}

// A report over any store writes its text in blocks of about 64 KiB, so
// that it needs no memory in proportion to the store.
TEST_F(SummariesTest, ReportsWriteInBlocks) {
  for (int i = 0; i < 100000; ++i) addOrder('X', 10, 8, 6, 1, 2, "Central");
  LargestWrite sink;
  std::ostream out(&sink);
  summaryByRegion(out, store);
  summaryByStone(out, store);
  allDetails(out, store);
  EXPECT_GT(sink.total, 100000u * 100);
  EXPECT_LE(sink.largest, 66000u);
}

}  // namespace
