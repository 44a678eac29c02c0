#include "store/orders.h"

#include <cstddef>
#include <new>
#include <stdexcept>

void appendOrder(OrderStore& store, const StoredOrder& order) {
  store.stoneCodes.push_back(order.stoneCode);
  store.lengths.push_back(order.length);
  store.depths.push_back(order.depth);
  store.heights.push_back(order.height);
  store.lengthEdges.push_back(order.lengthEdges);
  store.depthEdges.push_back(order.depthEdges);
  store.orderNumbers.emplace_back(order.orderNumber);
  store.regions.emplace_back(order.region);
}

namespace {

template <typename T>
void reserveColumn(std::vector<T>& column, std::size_t extra) {
  std::size_t needed = column.size() + extra;
  if (needed <= column.capacity()) return;
  std::size_t doubled = column.capacity() * 2;
  column.reserve(needed > doubled ? needed : doubled);
}

template <typename T>
void truncateColumn(std::vector<T>& column, std::size_t count) {
  column.erase(column.begin() + static_cast<std::ptrdiff_t>(count),
               column.end());
  try {
    column.shrink_to_fit();
  } catch (const std::bad_alloc&) {
    // The smaller copy needs memory too; without it the column keeps its
    // room.
  }
}

template <typename T>
void releaseColumn(std::vector<T>& column) {
  std::vector<T>().swap(column);
}

}  // namespace

void reserveOrders(OrderStore& store, std::size_t extra) {
  try {
    reserveColumn(store.stoneCodes, extra);
    reserveColumn(store.lengths, extra);
    reserveColumn(store.depths, extra);
    reserveColumn(store.heights, extra);
    reserveColumn(store.lengthEdges, extra);
    reserveColumn(store.depthEdges, extra);
    reserveColumn(store.orderNumbers, extra);
    reserveColumn(store.regions, extra);
  } catch (const std::bad_alloc&) {
    // Room the columns would never fill must not crowd out the orders.
    truncateOrders(store, store.stoneCodes.size());
  } catch (const std::length_error&) {
  }
}

void truncateOrders(OrderStore& store, std::size_t count) {
  truncateColumn(store.stoneCodes, count);
  truncateColumn(store.lengths, count);
  truncateColumn(store.depths, count);
  truncateColumn(store.heights, count);
  truncateColumn(store.lengthEdges, count);
  truncateColumn(store.depthEdges, count);
  truncateColumn(store.orderNumbers, count);
  truncateColumn(store.regions, count);
}

bool clearAllVectors(OrderStore& store) {
  releaseColumn(store.stoneCodes);
  releaseColumn(store.lengths);
  releaseColumn(store.depths);
  releaseColumn(store.heights);
  releaseColumn(store.lengthEdges);
  releaseColumn(store.depthEdges);
  releaseColumn(store.orderNumbers);
  releaseColumn(store.regions);
  std::size_t sizes = store.stoneCodes.size() + store.lengths.size() +
                      store.depths.size() + store.heights.size() +
                      store.lengthEdges.size() + store.depthEdges.size() +
                      store.orderNumbers.size() + store.regions.size();
  return sizes == 0;
}
