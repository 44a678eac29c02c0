// The eight columns of an order store held together, for the tests and the
// fuzz targets that fill or read them.

#ifndef VELLUMSTONE_STORE_TEST_COLUMNS_H_
#define VELLUMSTONE_STORE_TEST_COLUMNS_H_

#include <string>
#include <vector>

struct TestColumns {
  std::vector<char> stoneCodes;
  std::vector<double> lengths, depths, heights;
  std::vector<int> lengthEdges, depthEdges;
  std::vector<std::string> orderNumbers, regions;

  // The same orders in every column, in the same order.
  bool operator==(const TestColumns&) const = default;
};

// True when all eight columns hold the same number of orders.
inline bool haveOneSize(const TestColumns& c) {
  std::size_t n = c.regions.size();
  return c.stoneCodes.size() == n && c.lengths.size() == n &&
         c.depths.size() == n && c.heights.size() == n &&
         c.lengthEdges.size() == n && c.depthEdges.size() == n &&
         c.orderNumbers.size() == n;
}

#endif  // VELLUMSTONE_STORE_TEST_COLUMNS_H_
