#include "store/orders.h"

#include <gtest/gtest.h>

#include "store/columns_test_fixture.h"

namespace {

class OrdersTest : public ColumnsTest {
 protected:
  void add(const std::string& orderNumber) {
    addOrder('M', 10, 8, 6, 1, 2, orderNumber, "North");
  }
};

TEST_F(OrdersTest, AppendKeepsColumnsTogetherAndClearEmptiesThem) {
  EXPECT_TRUE(clear());  // already empty
  add("A1");
  reserveOrders(stoneCodes, lengths, depths, heights, lengthEdges, depthEdges,
                orderNumbers, regions, 1000);
  add("A1");  // duplicates are stored as often as they come
  add("A much longer order number than fits inside a string");
  for (std::size_t size :
       {stoneCodes.size(), lengths.size(), depths.size(), heights.size(),
        lengthEdges.size(), depthEdges.size(), orderNumbers.size(),
        regions.size()}) {
    EXPECT_EQ(size, 3u);
  }
  EXPECT_EQ(orderNumbers[1], "A1");
  EXPECT_EQ(depthEdges[2], 2);
  EXPECT_TRUE(clear());
  EXPECT_TRUE(stoneCodes.empty() && lengths.empty() && depths.empty() &&
              heights.empty() && lengthEdges.empty() && depthEdges.empty() &&
              orderNumbers.empty() && regions.empty());
}

}  // namespace
