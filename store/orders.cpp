/*
 * Grows, cuts and empties the eight order columns together. Appending names each column itself;
 * the other operations pass one per-column step through forEachColumn, so a new column must be
 * added in both places to stay in step.
 */
#include "store/orders.h"

#include <cstddef>
#include <new>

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

// Reserving only what is needed could copy the column on every small load. With size and capacity
// 100, one more order reserves 200, while 500 more reserve 600.
template <typename T>
void reserveColumn(std::vector<T>& column, std::size_t extra) {
  std::size_t needed = column.size() + extra;
  if (needed <= column.capacity()) return;
  std::size_t doubled = column.capacity() * 2;
  column.reserve(needed > doubled ? needed : doubled);
}

template <typename T>
void truncateColumn(std::vector<T>& column, std::size_t count) {
  // A count above the size would put the first iterator past the end, which is undefined; a count
  // equal to it erases nothing.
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
  // clear() would keep the capacity; the temporary takes the old block and frees it as the
  // statement ends.
  std::vector<T>().swap(column);
}

// Calls `f` on each column, in column order.
template <typename F>
void forEachColumn(OrderStore& store, F f) {
  f(store.stoneCodes);
  f(store.lengths);
  f(store.depths);
  f(store.heights);
  f(store.lengthEdges);
  f(store.depthEdges);
  f(store.orderNumbers);
  f(store.regions);
}

}  // namespace

void reserveOrders(OrderStore& store, std::size_t extra) {
  forEachColumn(store, [extra](auto& column) { reserveColumn(column, extra); });
}

void truncateOrders(OrderStore& store, std::size_t count) {
  forEachColumn(store,
                [count](auto& column) { truncateColumn(column, count); });
}

bool clearAllVectors(OrderStore& store) {
  forEachColumn(store, [](auto& column) { releaseColumn(column); });
  std::size_t sizes = 0;
  forEachColumn(store, [&sizes](auto& column) { sizes += column.size(); });
  return sizes == 0;
}
