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
// many small loads stay linear. Only a hint: if the memory cannot be had, the
// columns are left as they are and simply grow while loading.
void reserveOrders(std::vector<char>& stoneCodes,
                   std::vector<double>& lengths,
                   std::vector<double>& depths,
                   std::vector<double>& heights,
                   std::vector<int>& lengthEdges,
                   std::vector<int>& depthEdges,
                   std::vector<std::string>& orderNumbers,
                   std::vector<std::string>& regions,
                   std::size_t extra);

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
