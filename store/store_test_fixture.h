// A test fixture that owns an order store, for the tests of everything that
// reads or fills one.

#ifndef VELLUMSTONE_STORE_STORE_TEST_FIXTURE_H_
#define VELLUMSTONE_STORE_STORE_TEST_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>

#include "store/orders.h"
#include "store/test_store.h"

class StoreTest : public testing::Test {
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
    appendOrder(store, {code, length, depth, height, lengthEdgeCount,
                        depthEdgeCount, orderNumber, region});
  }

  OrderStore store;
};

#endif  // VELLUMSTONE_STORE_STORE_TEST_FIXTURE_H_
