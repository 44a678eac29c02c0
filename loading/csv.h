// One line of a data file saved by a spreadsheet as CSV: cells separated by
// commas, a cell optionally wrapped in double quotes (with "" for a quote
// inside it, so that it may hold commas), blanks around a cell ignored.

#ifndef VELLUMSTONE_LOADING_CSV_H_
#define VELLUMSTONE_LOADING_CSV_H_

#include <string>
#include <string_view>

#include "loading/record.h"

// Reads the record from the line's first ten cells, each holding exactly
// one field read as in a line of fields between blanks (loading/record.h):
// the order date, the delivery date, the stone code, length, depth,
// height, the two counts of edges to finish, the order number and the
// region. Cells after the tenth are ignored. Returns false when a cell holds
// more or less than its field, when there are fewer than ten cells, or when
// a quote is left open. The tokens may view `scratch`, which holds the text
// of quoted cells, or the line.
bool parseCsvLine(std::string_view line,
                  OrderRecord& record,
                  std::string& scratch);

// True when the line holds only commas and whitespace, as a spreadsheet's
// empty rows do.
bool isEmptyCsvRow(std::string_view line);

#endif  // VELLUMSTONE_LOADING_CSV_H_
