#include "store/orders.h"

#include <cstddef>
#include <new>
#include <stdexcept>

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
                 std::string_view region) {
  stoneCodes.push_back(stoneCode);
  lengths.push_back(length);
  depths.push_back(depth);
  heights.push_back(height);
  lengthEdges.push_back(lengthEdgeCount);
  depthEdges.push_back(depthEdgeCount);
  orderNumbers.emplace_back(orderNumber);
  regions.emplace_back(region);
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

void reserveOrders(std::vector<char>& stoneCodes,
                   std::vector<double>& lengths,
                   std::vector<double>& depths,
                   std::vector<double>& heights,
                   std::vector<int>& lengthEdges,
                   std::vector<int>& depthEdges,
                   std::vector<std::string>& orderNumbers,
                   std::vector<std::string>& regions,
                   std::size_t extra) {
  try {
    reserveColumn(stoneCodes, extra);
    reserveColumn(lengths, extra);
    reserveColumn(depths, extra);
    reserveColumn(heights, extra);
    reserveColumn(lengthEdges, extra);
    reserveColumn(depthEdges, extra);
    reserveColumn(orderNumbers, extra);
    reserveColumn(regions, extra);
  } catch (const std::bad_alloc&) {
    // Reserving is only a speed-up, and room the columns would never fill
    // must not crowd out the orders: the columns give back any room this
    // took and grow one by one instead.
    truncateOrders(stoneCodes, lengths, depths, heights, lengthEdges,
                   depthEdges, orderNumbers, regions, stoneCodes.size());
  } catch (const std::length_error&) {
  }
}

void truncateOrders(std::vector<char>& stoneCodes,
                    std::vector<double>& lengths,
                    std::vector<double>& depths,
                    std::vector<double>& heights,
                    std::vector<int>& lengthEdges,
                    std::vector<int>& depthEdges,
                    std::vector<std::string>& orderNumbers,
                    std::vector<std::string>& regions,
                    std::size_t count) {
  truncateColumn(stoneCodes, count);
  truncateColumn(lengths, count);
  truncateColumn(depths, count);
  truncateColumn(heights, count);
  truncateColumn(lengthEdges, count);
  truncateColumn(depthEdges, count);
  truncateColumn(orderNumbers, count);
  truncateColumn(regions, count);
}

bool clearAllVectors(std::vector<char>& stoneCodes,
                     std::vector<double>& lengths,
                     std::vector<double>& depths,
                     std::vector<double>& heights,
                     std::vector<int>& lengthEdges,
                     std::vector<int>& depthEdges,
                     std::vector<std::string>& orderNumbers,
                     std::vector<std::string>& regions) {
  releaseColumn(stoneCodes);
  releaseColumn(lengths);
  releaseColumn(depths);
  releaseColumn(heights);
  releaseColumn(lengthEdges);
  releaseColumn(depthEdges);
  releaseColumn(orderNumbers);
  releaseColumn(regions);
  std::size_t sizes = stoneCodes.size() + lengths.size() + depths.size() +
                      heights.size() + lengthEdges.size() + depthEdges.size() +
                      orderNumbers.size() + regions.size();
  return sizes == 0;
}
