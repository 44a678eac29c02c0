/*
 * Checks the text that allDetails and showOrder print, against whole expected lines. Each test
 * starts from three orders that the fixture stores, then adds to them or clears them first. Prices
 * are worked out afresh from the stored fields, so the expected amounts also depend on the pricing
 * code.
 */
#include "reports/details.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mainloop/testdata/dialogue.h"
#include "store/store_test_fixture.h"

namespace {

class DetailsTest : public StoreTest {
 protected:
  void SetUp() override {
    addOrder('M', 10, 8, 6, 1, 2, "AB12", "North");  // the worked example
    // Differs from the first order's number only in case, so the listing must print numbers as
    // they were stored.
    addOrder('G', 10, 8, 5, 0, 0, "ab12", "Central");
    addOrder('q', 5, 5, 4, 0, 0, "AB12", "South");
  }

  std::string details() {
    std::ostringstream out;
    allDetails(out, store);
    return out.str();
  }
};

TEST_F(DetailsTest, AllDetailsListsEveryOrderPriced) {
  EXPECT_EQ(details(), DETAIL_HEADER +
                           "        AB12       North   M   10.00    8.00    "
                           "6.00  1  2     76.00     7196.98\n"
                           "        ab12     Central   G   10.00    8.00    "
                           "5.00  0  0     63.00     4976.37\n"
                           "        AB12       South   q    5.00    5.00    "
                           "4.00  0  0     26.00     1481.74\n");
}

TEST_F(DetailsTest, LongTextsPushTheLineRight) {
  addOrder('Q', 10, 8, 6, 0, 0, "ORDER-0000001", "Northwestern");
  std::string printed = details();
  // The number has 13 characters in a 12-wide column, so it is printed whole and moves the rest of
  // its line one place right; the leading "\n" proves that no padding comes before it.
  EXPECT_NE(printed.find("\nORDER-0000001Northwestern   Q   10.00    8.00    "
                         "6.00  0  0     76.00     4331.24\n"),
            std::string::npos)
      << printed;
}

// The search notes each unpriceable stone code it meets, and only up to
// the order it stops at; an unknown code is priced at 0.
TEST_F(DetailsTest, ShowOrderNotesUnknownStonesUpToItsMatch) {
  // Without this, the search for AB12 would stop at the fixture's first order and meet no unknown
  // stone.
  clearAllVectors(store);
  addOrder('X', 10, 8, 6, 1, 2, "X1", "North");
  addOrder('M', 10, 8, 6, 1, 2, "AB12", "North");
  addOrder('X', 10, 8, 6, 1, 2, "X2", "North");
  const std::string note =
      "Inside switch(stoneCode), did not find match, ???\n";
  struct {
    const char* wanted;
    std::string shown;
  } cases[] = {
      {"AB12", note + DETAIL_HEADER +
                   "        AB12       North   M   10.00    8.00    6.00  1  "
                   "2     76.00     7196.98\n\n"},
      {"X2", note + note + DETAIL_HEADER +
                 "          X2       North   X   10.00    8.00    6.00  1  2  "
                 "   76.00      129.74\n\n"},
      {"X3", note + note + DETAIL_HEADER +
                 "\tSorry, order number X3 not found...\n\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    // The result is true even for X3, which is not found; only the printed text tells the cases
    // apart.
    EXPECT_TRUE(showOrder(out, store, c.wanted)) << c.wanted;
    EXPECT_EQ(out.str(), c.shown) << c.wanted;
  }
}

}  // namespace
