// A test fixture that owns the eight columns of an order store, for the
// tests of everything that reads or fills them.

#ifndef VELLUMSTONE_STORE_COLUMNS_TEST_FIXTURE_H_
#define VELLUMSTONE_STORE_COLUMNS_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "store/orders.h"
#include "store/test_columns.h"

class ColumnsTest : public testing::Test, public TestColumns {
 protected:
  // Stores one order as the loader would.
  void addOrder(char code,
                double length,
                double depth,
                double height,
                int lengthEdgeCount,
                int depthEdgeCount,
                const std::string& orderNumber,
                const std::string& region) {
    appendOrder(stoneCodes, lengths, depths, heights, lengthEdges, depthEdges,
                orderNumbers, regions, code, length, depth, height,
                lengthEdgeCount, depthEdgeCount, orderNumber, region);
  }

  bool clear() {
    return clearAllVectors(stoneCodes, lengths, depths, heights, lengthEdges,
                           depthEdges, orderNumbers, regions);
  }
};

#endif  // VELLUMSTONE_STORE_COLUMNS_TEST_FIXTURE_H_
