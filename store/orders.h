// The order store: eight parallel columns, entry i of each belonging to order
// i, in load order. Only the functions here append to or empty the columns.
// They keep the same size except after lack of memory cut an append short;
// truncateOrders is the one repair for that.

#ifndef VELLUMSTONE_STORE_ORDERS_H_
#define VELLUMSTONE_STORE_ORDERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The columns, in the fixed order every operation receives them.
struct OrderStore {
  std::vector<char> stoneCodes;
  std::vector<double> lengths;
  std::vector<double> depths;
  std::vector<double> heights;
  std::vector<int> lengthEdges;
  std::vector<int> depthEdges;
  std::vector<std::string> orderNumbers;
  std::vector<std::string> regions;

  // The same orders in every column, in the same order.
  bool operator==(const OrderStore&) const = default;
};

// The fewest bytes of text an order is written in, such as
// "1/1/1+1/1/1M5+5+3+0+0a b" with its line end: no file holds more orders
// than its size over this.
inline constexpr std::uint64_t SHORTEST_ORDER_BYTES = 25;

// One order's stored fields.
struct StoredOrder {
  char stoneCode;
  double length;
  double depth;
  double height;
  int lengthEdges;
  int depthEdges;
  std::string_view orderNumber;
  std::string_view region;
};

// Pushes one order onto the eight columns, in column order. When memory runs
// out part-way (std::bad_alloc), the columns before the failing one have the
// order and the rest do not: truncateOrders puts them back in step.
// REQUIRES: the eight columns have the same size.
void appendOrder(OrderStore& store, const StoredOrder& order);

// Makes room for `extra` more orders in every column, so that a large load
// grows each column once instead of copying it as it doubles. Capacity at
// least doubles when it grows at all, so many small loads stay linear.
// Throws std::bad_alloc when the memory cannot be had, with the columns
// that got their room keeping it: a load then fails, and truncateOrders
// gives the room back.
// REQUIRES: the eight columns have the same size.
void reserveOrders(OrderStore& store, std::size_t extra);

// Takes room for the orders still to come of a load, guessed from those so
// far: `stored` orders came of its first `bytesRead` bytes of text, and the
// rest of its `bytesInAll` is taken to hold as many again at the same rate
// and a sixteenth more, but never more than one order to every
// SHORTEST_ORDER_BYTES of it. The columns then grow once, instead of copying
// themselves as they double. A guess, never a need: when the memory cannot
// be had, the columns give back what they took and the load goes on
// without it. Never throws.
// REQUIRES: the eight columns have the same size.
void reserveForTheRest(OrderStore& store,
                       std::size_t stored,
                       std::uint64_t bytesRead,
                       std::uint64_t bytesInAll) noexcept;

// Drops every order after the first `count` from each column and gives back
// the room beyond what the kept orders need, as far as memory allows (a column
// that cannot be moved to a smaller block keeps its room). Puts the store back
// as it was before a load that failed part-way, and in step after an append
// that was cut short. Never throws: shrink_to_fit in the standard library
// both builds use (libstdc++) keeps a column's room when the smaller copy
// cannot be had.
// REQUIRES: every column holds at least `count` entries.
void truncateOrders(OrderStore& store, std::size_t count) noexcept;

// Empties the eight columns, in column order, and gives their memory back.
// Returns true when every column is empty afterwards.
bool clearAllVectors(OrderStore& store);

#endif  // VELLUMSTONE_STORE_ORDERS_H_
