/*
 * Checks the pricing functions directly, without an order store: the billed area, the edge cost,
 * the total, and what an unknown code gives. Amounts are compared as text with two decimals, and
 * areas as exact doubles.
 */
#include "store/pricing.h"

#include <gtest/gtest.h>

#include <string>

#include "common/columns.h"

namespace {

std::string cents(double value) {
  char text[FIXED2_MAX_CHARS];
  return std::string(text, putFixed2(text, value, 0));
}

TEST(PricingTest, WorkedExampleInEachStone) {
  struct {
    char code;
    const char* name;
    const char* total;
  } cases[] = {
      {'M', "Marble", "7196.98"},  {'m', "Marble", "7196.98"},
      {'G', "Granite", "6132.98"}, {'g', "Granite", "6132.98"},
      {'Q', "Quartz", "4460.98"},  {'q', "Quartz", "4460.98"},
  };
  for (const auto& c : cases) {
    // 10 x 6 x 1.26 = 75.6 is billed as 76; the edges come to 1 x 10 + 2 x 8 = 26 feet, the same
    // for every stone, so only the material cost differs.
    RecordPrice price = priceRecord(c.code, 10, 8, 6, 1, 2);
    EXPECT_EQ(price.stoneName, c.name) << c.code;
    EXPECT_EQ(price.squareFeet, 76.0) << c.code;
    EXPECT_EQ(cents(price.finishingCost), "129.74") << c.code;
    EXPECT_EQ(cents(price.totalCost), c.total) << c.code;
  }
}

TEST(PricingTest, BilledAreaRoundsUpOnlyRealFractions) {
  // 10 x 5 x 1.26 is exactly 63 in double arithmetic; 5 x 4 x 1.26 is 25.2.
  EXPECT_EQ(priceRecord('M', 10, 8, 5, 0, 0).squareFeet, 63.0);
  EXPECT_EQ(priceRecord('M', 5, 5, 4, 0, 0).squareFeet, 26.0);
  // With no edges to finish, the total is the material cost of 26 square feet alone.
  RecordPrice noEdges = priceRecord('Q', 5, 5, 4, 0, 0);
  EXPECT_EQ(noEdges.finishingCost, 0.0);
  EXPECT_EQ(cents(noEdges.totalCost), "1481.74");
}

TEST(PricingTest, UnknownCodeHasNoStone) {
  EXPECT_EQ(stoneIndex('x'), NO_LETTER);
  Stone stone = resolveStone('x');
  EXPECT_EQ(stone.stoneName, "");
  EXPECT_EQ(stone.stonePrice, 0.0);
}

}  // namespace
