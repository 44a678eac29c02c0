// A check on an order store for the tests and the fuzz targets.

#ifndef VELLUMSTONE_STORE_TEST_STORE_H_
#define VELLUMSTONE_STORE_TEST_STORE_H_

#include <cstddef>

#include "store/orders.h"

// True when all eight columns hold the same number of orders.
inline bool haveOneSize(const OrderStore& s) {
  std::size_t n = s.regions.size();
  return s.stoneCodes.size() == n && s.lengths.size() == n &&
         s.depths.size() == n && s.heights.size() == n &&
         s.lengthEdges.size() == n && s.depthEdges.size() == n &&
         s.orderNumbers.size() == n;
}

#endif  // VELLUMSTONE_STORE_TEST_STORE_H_
