// One record of a data file read as an order: its ten fields from a line
// of fields between blanks, or from the cells of a spreadsheet's record.

#ifndef VELLUMSTONE_LOADING_RECORD_H_
#define VELLUMSTONE_LOADING_RECORD_H_

#include <string>
#include <string_view>
#include <vector>

#include "loading/csv.h"
#include "loading/dates.h"
#include "loading/refusal.h"
#include "loading/scan.h"

// The fields of one record, each set before any is read: a reading that
// stops at a field leaves the rest as made. The views are valid only as
// long as the text they were read from.
struct OrderRecord {
  DateParts orderDate{};  // as written, until readDates reads them
  DateParts deliveryDate{};
  std::string_view orderDateText;  // as written, maybe with blanks before
  std::string_view deliveryDateText;
  int orderYear = 0;
  int orderMonth = 0;
  int orderDay = 0;
  int deliveryYear = 0;
  int deliveryMonth = 0;
  int deliveryDay = 0;
  char stoneCode = 0;
  double length = 0;
  double depth = 0;
  double height = 0;
  int lengthEdges = 0;
  int depthEdges = 0;
  std::string_view orderNumber;
  std::string_view region;
  // The order number or the region holds a byte beyond ASCII.
  bool beyondAscii = false;
};

// Reads the ten fields of a record from `line` alone: the order date and the
// delivery date (three numbers with any one separator character between
// them, and a time of day after it ignored), the stone code character,
// length, depth and height (a decimal comma allowed, as scanDimension
// says), the two counts of edges to finish, the order number and the region
// token. Whitespace may stand before any field; whatever follows the region
// is ignored. Returns why the first field that cannot be read could not be
// (NONE when all are), leaving `record` partly filled. A field that cannot
// be read right where the one before it ended, with no blank between ("MG",
// "12ft", "1.5"), is told as the one before holding the text of both.
Refusal parseOrderLine(std::string_view line, OrderRecord& record);

// Reads the ten fields from the first ten of `cells`, split from `text` by
// splitCsv, each holding exactly its field read as parseOrderLine reads it;
// a date cell may hold a time of day after its date. Cells after the tenth
// are ignored. A record of fewer than ten cells is refused as such before
// any of its cells. The tokens may view `scratch`, which holds the text of
// quoted cells with "" pairs, or `text`.
Refusal parseOrderCells(std::string_view text,
                        const std::vector<CsvCell>& cells,
                        std::string& scratch,
                        OrderRecord& record);

// Reads both dates of a record whose fields were read, in `order`, into
// its year, month and day fields; refuses a short date that cannot be a
// date in that order.
Refusal readDates(OrderRecord& record, const DateOrder& order);

// True when `line` holds nothing but whitespace, or nothing at all.
bool isBlankLine(std::string_view line);

#endif  // VELLUMSTONE_LOADING_RECORD_H_
