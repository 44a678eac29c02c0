// One line of a data file read as an order record.

#ifndef VELLUMSTONE_LOADING_RECORD_H_
#define VELLUMSTONE_LOADING_RECORD_H_

#include <string_view>

// The fields of one record line. The two tokens view the line they were
// read from and are valid only as long as it is.
struct OrderRecord {
  int orderYear;
  int orderMonth;
  int orderDay;
  int deliveryYear;
  int deliveryMonth;
  int deliveryDay;
  char stoneCode;
  double length;
  double depth;
  double height;
  int lengthEdges;
  int depthEdges;
  std::string_view orderNumber;
  std::string_view region;
};

// Reads the eighteen fields of a record from `line` alone: the order date
// and the delivery date (year, any one separator character, month, separator,
// day; or a spreadsheet's short date, read with `dayFirst` as scanDate says),
// the stone code character, length, depth and height (a decimal comma
// allowed, as scanDimension says), the two counts of edges to finish, the
// order number and the region token. Whitespace may stand before any field.
// Whatever follows the region is ignored. Returns false, leaving `record`
// partly filled, when a field is missing or is not of its type.
bool parseOrderLine(std::string_view line,
                    OrderRecord& record,
                    bool dayFirst = false);

// True when `line` holds nothing but whitespace, or nothing at all.
bool isBlankLine(std::string_view line);

#endif  // VELLUMSTONE_LOADING_RECORD_H_
