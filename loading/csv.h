// One record of a data file saved by a spreadsheet as CSV: cells separated
// by commas, or by semicolons where the comma is the decimal mark, a cell
// optionally wrapped in double quotes (with "" for a quote inside it, so
// that it may hold separators and line breaks), blanks around a cell
// ignored.

#ifndef VELLUMSTONE_LOADING_CSV_H_
#define VELLUMSTONE_LOADING_CSV_H_

#include <string>
#include <string_view>

#include "loading/record.h"

// Reads the record from the first ten cells of `text` (one line, or several
// when a quoted cell holds line breaks), each holding exactly one field read
// as in a line of fields between blanks (loading/record.h): the order date,
// the delivery date, the stone code, length, depth, height, the two counts
// of edges to finish, the order number and the region. Cells are separated
// by `separator`; cells after the tenth are ignored. Returns false when a
// cell holds more or less than its field, when there are fewer than ten
// cells, or when a quote is left open. The tokens may view `scratch`, which
// holds the text of quoted cells, or `text`.
bool parseCsvLine(std::string_view text,
                  OrderRecord& record,
                  std::string& scratch,
                  char separator = ',',
                  bool dayFirst = false);

// True when the line holds only empty cells, quoted ("") or not, and
// blanks, as a spreadsheet's empty rows do.
bool isEmptyCsvRow(std::string_view line, char separator = ',');

// The separator of a CSV whose first line is `header`: a semicolon when it
// holds more semicolons than commas, a comma otherwise.
char csvSeparator(std::string_view header);

// Where a record's text stands in the syntax of CSV at the end of some of
// its text: a record whose text ends inside a quoted cell goes on on the
// next line.
enum class CsvPlace {
  CELL_START,       // before a cell's first character, or between blanks
  UNQUOTED,         // in a cell that does not start with a quote
  QUOTED,           // inside the quotes of a cell
  QUOTE_IN_QUOTED,  // just after a quote inside a quoted cell
  AFTER_QUOTES,     // after a quoted cell's closing quote
};

// Where `text`, read on from `from`, ends. A line holding no quote ends
// where it started unless it started inside quotes, so a caller need not
// look at one.
CsvPlace csvPlaceAfter(std::string_view text, char separator, CsvPlace from);

#endif  // VELLUMSTONE_LOADING_CSV_H_
