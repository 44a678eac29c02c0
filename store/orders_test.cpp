#include "store/orders.h"

#include <gtest/gtest.h>

namespace {

struct Store {
  std::vector<char> stoneCodes;
  std::vector<double> lengths, depths, heights;
  std::vector<int> lengthEdges, depthEdges;
  std::vector<std::string> orderNumbers, regions;
};

void add(Store& s, std::string_view orderNumber) {
  appendOrder(s.stoneCodes, s.lengths, s.depths, s.heights, s.lengthEdges,
              s.depthEdges, s.orderNumbers, s.regions, 'M', 10, 8, 6, 1, 2,
              orderNumber, "North");
}

bool clear(Store& s) {
  return clearAllVectors(s.stoneCodes, s.lengths, s.depths, s.heights,
                         s.lengthEdges, s.depthEdges, s.orderNumbers,
                         s.regions);
}

TEST(OrdersTest, AppendKeepsColumnsTogetherAndClearEmptiesThem) {
  Store s;
  EXPECT_TRUE(clear(s));  // already empty
  add(s, "A1");
  reserveOrders(s.stoneCodes, s.lengths, s.depths, s.heights, s.lengthEdges,
                s.depthEdges, s.orderNumbers, s.regions, 1000);
  add(s, "A1");  // duplicates are stored as often as they come
  add(s, "A much longer order number than fits inside a string");
  for (std::size_t size :
       {s.stoneCodes.size(), s.lengths.size(), s.depths.size(),
        s.heights.size(), s.lengthEdges.size(), s.depthEdges.size(),
        s.orderNumbers.size(), s.regions.size()}) {
    EXPECT_EQ(size, 3u);
  }
  EXPECT_EQ(s.orderNumbers[1], "A1");
  EXPECT_EQ(s.depthEdges[2], 2);
  EXPECT_TRUE(clear(s));
  EXPECT_TRUE(s.stoneCodes.empty() && s.lengths.empty() && s.depths.empty() &&
              s.heights.empty() && s.lengthEdges.empty() &&
              s.depthEdges.empty() && s.orderNumbers.empty() &&
              s.regions.empty());
}

TEST(OrdersTest, ReservingForManySmallLoadsGrowsGeometrically) {
  Store s;
  std::size_t reallocations = 0;
  std::size_t capacity = s.regions.capacity();
  for (int load = 0; load < 1000; ++load) {
    reserveOrders(s.stoneCodes, s.lengths, s.depths, s.heights, s.lengthEdges,
                  s.depthEdges, s.orderNumbers, s.regions, 3);
    for (int i = 0; i < 3; ++i) add(s, "A1");
    if (s.regions.capacity() != capacity) ++reallocations;
    capacity = s.regions.capacity();
  }
  EXPECT_LT(reallocations, 20u);
}

}  // namespace
