#include "reports/summaries.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "store/columns_test_fixture.h"
#include "store/pricing.h"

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

  // The rows the two tables must show, from adding every stored order to
  // its bucket one at a time in load order, as a plain loop would.
  struct Reference {
    std::array<long long, 5> count{};
    std::array<long double, 5> squareFeet{}, cost{};
  };

  template <typename BucketOf>
  Reference referenceTotals(BucketOf bucketOf) {
    Reference totals;
    for (std::size_t i = 0; i < stoneCodes.size(); ++i) {
      int b = bucketOf(i);
      if (b < 0) continue;
      RecordPrice price =
          priceRecord(stoneCodes[i], lengths[i], depths[i], heights[i],
                      lengthEdges[i], depthEdges[i]);
      ++totals.count[b];
      totals.squareFeet[b] += price.squareFeet;
      totals.cost[b] += price.totalCost;
    }
    return totals;
  }

  static std::string row(const char* label, const Reference& totals, int b) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << std::setw(10) << label
         << std::setw(8) << totals.count[b] << std::setw(18)
         << totals.squareFeet[b] << std::setw(20) << totals.cost[b] << '\n';
    return text.str();
  }

  void expectReferenceRows() {
    // Position of a letter, either case, in a list of upper-case letters.
    auto letterAt = [](std::string_view letters, char c) {
      std::size_t at = letters.find(
          static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
      return at == std::string_view::npos ? -1 : static_cast<int>(at);
    };
    Reference byRegionTotals = referenceTotals(
        [&](std::size_t i) { return letterAt("NSEWO", regions[i][0]); });
    Reference byStoneTotals = referenceTotals(
        [&](std::size_t i) { return letterAt("MGQ", stoneCodes[i]); });
    std::string regionTable = byRegion();
    const char* regionLabels[] = {"North", "South", "East", "West", "Other"};
    for (int b = 0; b < 5; ++b) {
      EXPECT_NE(regionTable.find(row(regionLabels[b], byRegionTotals, b)),
                std::string::npos)
          << row(regionLabels[b], byRegionTotals, b) << regionTable;
    }
    std::string stoneTable = byStone();
    const char* stoneLabels[] = {"Marble", "Granite", "Quartz"};
    for (int b = 0; b < 3; ++b) {
      EXPECT_NE(stoneTable.find(row(stoneLabels[b], byStoneTotals, b)),
                std::string::npos)
          << row(stoneLabels[b], byStoneTotals, b) << stoneTable;
    }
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

// Large amounts make the cents of the extended-precision totals depend on
// the order of the additions, so these catch any regrouping of them.
TEST_F(SummariesTest, TotalsAddEveryOrderInLoadOrder) {
  std::mt19937_64 random(20261221);
  const char codes[] = "MGQmgqX";
  const char* regionNames[] = {"North", "south",   "EAST", "w",
                               "Other", "Central", ""};
  auto amount = [&] {
    double magnitude = std::pow(10.0, static_cast<double>(random() % 9));
    return magnitude * (1.0 + static_cast<double>(random() % 100000) / 997.0);
  };
  // Around the block size, and enough orders for many blocks.
  for (std::size_t count : {1u, 255u, 256u, 257u, 513u, 20000u}) {
    clear();
    for (std::size_t i = 0; i < count; ++i) {
      addOrder(codes[random() % 7], amount(), amount(), amount(),
               static_cast<int>(random() % 3), static_cast<int>(random() % 3),
               regionNames[random() % 7]);
    }
    SCOPED_TRACE(count);
    expectReferenceRows();
  }
}

// A block whose orders all fall in one bucket, or nearly so, leaves the
// other buckets' rows short.
TEST_F(SummariesTest, TotalsWithUnevenBuckets) {
  std::mt19937_64 random(7);
  for (std::size_t i = 0; i < 3000; ++i) {
    double size = 1e6 + static_cast<double>(random() % 1000000) / 7.0;
    bool rare = i % 700 == 0;
    addOrder(rare ? 'q' : 'G', size, size / 3, size / 2, 1, 1,
             rare ? "east" : "West");
  }
  expectReferenceRows();
}

// Orders with an unknown stone or region anywhere in a block, at its edges
// and in runs: each gets its lines in load order, and the totals still take
// every other order (an unknown stone counts in its region, priced at 0).
TEST_F(SummariesTest, DiagnosticsInLoadOrderAcrossBlocks) {
  const std::string stoneLine = std::string(MESSAGE_STONE_NOT_FOUND) + "\n";
  const std::string regionLine = std::string(MESSAGE_REGION_NOT_FOUND) + "\n";
  std::string regionLines, stoneLines;
  for (std::size_t i = 0; i < 700; ++i) {
    bool edge = i == 0 || i == 255 || i == 256 || i == 511 || i == 699;
    bool badStone = edge || (i >= 300 && i < 304) || i % 97 == 5;
    bool badRegion = (edge && i != 256) || (i >= 302 && i < 306) || i % 89 == 7;
    addOrder(badStone ? 'X' : "MGQ"[i % 3], 10 + static_cast<double>(i), 8,
             6, 1, 2, badRegion ? "Central" : (i % 2 ? "North" : "east"));
    if (badStone) {
      regionLines += stoneLine;
      stoneLines += stoneLine;
    }
    if (badRegion) regionLines += regionLine;
  }
  std::string region = byRegion(), stone = byStone();
  EXPECT_EQ(region.substr(0, region.find("\n               TOTALS")),
            regionLines);
  EXPECT_EQ(stone.substr(0, stone.find("\n               TOTALS")),
            stoneLines);
  expectReferenceRows();
}

}  // namespace
