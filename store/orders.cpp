/*
 * Fills, grows, cuts back and empties the eight parallel columns of the order store. Whole-store
 * operations go through forEachColumn, which applies one per-column helper to each column in turn.
 * Growth can fail part-way, and truncateOrders then brings the columns back to one size and gives
 * back spare room.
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
  // The order holds only views of its texts; these two lines copy the characters into strings that
  // the store owns.
  store.orderNumbers.emplace_back(order.orderNumber);
  store.regions.emplace_back(order.region);
}

namespace {

template <typename T>
void reserveColumn(std::vector<T>& column, std::size_t extra) {
  std::size_t needed = column.size() + extra;
  if (needed <= column.capacity()) return;
  std::size_t doubled = column.capacity() * 2;
  // With 100 entries in a capacity of 100, 10 more need 110, but 200 are reserved; reserving just
  // 110 each time would copy the column on every small load.
  column.reserve(needed > doubled ? needed : doubled);
}

template <typename T>
void truncateColumn(std::vector<T>& column, std::size_t count) {
  column.erase(column.begin() + static_cast<std::ptrdiff_t>(count),
               column.end());
  column.shrink_to_fit();
}

template <typename T>
void releaseColumn(std::vector<T>& column) {
  // The temporary takes the old buffer and frees it; clear() would keep the capacity.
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

void reserveForTheRest(OrderStore& store,
                       std::size_t stored,
                       std::uint64_t bytesRead,
                       std::uint64_t bytesInAll) noexcept {
  // Avoids a division by zero, and an unsigned wrap in the subtraction below.
  if (bytesRead == 0 || bytesInAll <= bytesRead) return;
  double rate = static_cast<double>(stored) / static_cast<double>(bytesRead);
  // For example, 1000 orders from 40000 of 200000 bytes give 160000 x 0.025 x 1.0625 = 4250 more,
  // below the cap of 200000 / 25 = 8000.
  double rest = static_cast<double>(bytesInAll - bytesRead) * rate * 1.0625;
  std::uint64_t mostOrders = bytesInAll / SHORTEST_ORDER_BYTES;
  auto most = static_cast<double>(mostOrders);
  std::size_t size = store.stoneCodes.size();
  try {
    reserveOrders(store, static_cast<std::size_t>(rest < most ? rest : most));
  } catch (const std::bad_alloc&) {
    // Reserving changes no size, so this drops no order and only returns the room already taken.
    truncateOrders(store, size);
  }
}

void truncateOrders(OrderStore& store, std::size_t count) noexcept {
  forEachColumn(store,
                [count](auto& column) { truncateColumn(column, count); });
}

bool clearAllVectors(OrderStore& store) {
  forEachColumn(store, [](auto& column) { releaseColumn(column); });
  std::size_t sizes = 0;
  forEachColumn(store, [&sizes](auto& column) { sizes += column.size(); });
  return sizes == 0;
}
