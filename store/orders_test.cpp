/*
 * Checks with three appended orders that the eight columns grow together, keep duplicates, and are
 * all empty after a clear.
 */
#include "store/orders.h"

#include <gtest/gtest.h>

#include "store/store_test_fixture.h"

namespace {

class OrdersTest : public StoreTest {
 protected:
  void add(const std::string& orderNumber) {
    addOrder('M', 10, 8, 6, 1, 2, orderNumber, "North");
  }
};

TEST_F(OrdersTest, AppendKeepsColumnsTogetherAndClearEmptiesThem) {
  EXPECT_TRUE(clearAllVectors(store));  // already empty
  add("A1");
  add("A1");  // duplicates are stored as often as they come
  // Long enough to need a heap block in common string implementations, so clearing also covers
  // strings that own memory.
  add("A much longer order number than fits inside a string");
  for (std::size_t size :
       {store.stoneCodes.size(), store.lengths.size(), store.depths.size(),
        store.heights.size(), store.lengthEdges.size(), store.depthEdges.size(),
        store.orderNumbers.size(), store.regions.size()}) {
    EXPECT_EQ(size, 3u);
  }
  EXPECT_EQ(store.orderNumbers[1], "A1");
  // add passes 1 length edge and 2 depth edges, so a 2 here shows the two int columns were not
  // swapped.
  EXPECT_EQ(store.depthEdges[2], 2);
  EXPECT_TRUE(clearAllVectors(store));
  EXPECT_TRUE(store.stoneCodes.empty() && store.lengths.empty() &&
              store.depths.empty() && store.heights.empty() &&
              store.lengthEdges.empty() && store.depthEdges.empty() &&
              store.orderNumbers.empty() && store.regions.empty());
}

}  // namespace
