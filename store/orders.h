// The order store: eight parallel columns, entry i of each belonging to order
// i, in load order. Only the functions here append to or empty the columns,
// so they always keep the same size.

#ifndef VELLUMSTONE_STORE_ORDERS_H_
#define VELLUMSTONE_STORE_ORDERS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Pushes one order onto the eight columns, in column order.
// REQUIRES: the eight columns have the same size.
void appendOrder(std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions,
                 char stoneCode,
                 double length,
                 double depth,
                 double height,
                 int lengthEdgeCount,
                 int depthEdgeCount,
                 std::string_view orderNumber,
                 std::string_view region);

// Makes room for `extra` more orders in every column, so that a large load
// grows each column once. Capacity at least doubles when it grows at all, so
// many small loads stay linear. Only a hint: if the memory cannot be had,
// whatever room it did get is given back, and the columns simply grow while
// loading.
// REQUIRES: the eight columns have the same size.
void reserveOrders(std::vector<char>& stoneCodes,
                   std::vector<double>& lengths,
                   std::vector<double>& depths,
                   std::vector<double>& heights,
                   std::vector<int>& lengthEdges,
                   std::vector<int>& depthEdges,
                   std::vector<std::string>& orderNumbers,
                   std::vector<std::string>& regions,
                   std::size_t extra);

// Drops every order after the first `count` from each column and gives back
// the memory the dropped orders took, as far as the library allows (a column
// that cannot be moved to a smaller block for lack of memory keeps its
// room). Puts the store back as it was before a load that failed part-way;
// the columns may then differ in size, when an append was cut short.
// REQUIRES: every column holds at least `count` entries.
void truncateOrders(std::vector<char>& stoneCodes,
                    std::vector<double>& lengths,
                    std::vector<double>& depths,
                    std::vector<double>& heights,
                    std::vector<int>& lengthEdges,
                    std::vector<int>& depthEdges,
                    std::vector<std::string>& orderNumbers,
                    std::vector<std::string>& regions,
                    std::size_t count);

// Empties the eight columns, in column order, and gives their memory back.
// Returns true when every column is empty afterwards.
bool clearAllVectors(std::vector<char>& stoneCodes,
                     std::vector<double>& lengths,
                     std::vector<double>& depths,
                     std::vector<double>& heights,
                     std::vector<int>& lengthEdges,
                     std::vector<int>& depthEdges,
                     std::vector<std::string>& orderNumbers,
                     std::vector<std::string>& regions);

#endif  // VELLUMSTONE_STORE_ORDERS_H_
