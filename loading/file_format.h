// How a data file is written: what every layer of the loader reads of it.
// loading/format decides it once a file is open, before its first record
// is listed; nothing else changes it.

#ifndef VELLUMSTONE_LOADING_FILE_FORMAT_H_
#define VELLUMSTONE_LOADING_FILE_FORMAT_H_

#include <array>
#include <cstddef>

#include "common/code_page.h"
#include "loading/date_words.h"
#include "loading/dates.h"
#include "loading/refusal.h"

enum class Layout : unsigned char {
  FIELDS,  // a line of fields between blanks
  CSV,     // a spreadsheet's CSV: one field a cell
  // A tab-separated save: fields between blanks, as in a line of fields,
  // but a line of ten cells or more with a cell that the spreadsheet quoted
  // (one that holds a comma, a quote, a line break or a blank) is read by
  // its cells; and where the header is a spreadsheet's row (`rowCells`), a
  // line of as many cells as it is too.
  TAB_CELLS,
};

// The cell each field is read from, in a record read by its cells.
struct Columns {
  std::array<std::size_t, RECORD_FIELDS> cell = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::size_t needed = RECORD_FIELDS;  // one past the last field's cell
  bool usual = true;                   // each field in its own place
};

// A file that is not text at all but the spreadsheet's own workbook.
enum class Workbook : unsigned char {
  NONE,
  ZIP,  // begins "PK": an .xlsx or an .ods
  OLE,  // begins with the mark of an .xls
};

struct FileFormat {
  Layout layout = Layout::FIELDS;
  char separator = 0;  // ',' or ';' in a CSV, '\t' in TAB_CELLS, else 0
  // In TAB_CELLS, the cells of the header when it is a spreadsheet's row,
  // its cells between single tabs; 0 otherwise.
  std::size_t rowCells = 0;
  // Where a record read by its cells holds each field: as the header names
  // them, or in the usual order.
  Columns columns;
  bool decoded = false;  // decoded from UTF-16 (loading/text.h)
  // The pattern of its short dates, why, and what its dates showed.
  DatePattern dates = DatePattern::MONTH_DAY_YEAR;
  PatternReason datesReason = PatternReason::NONE_TO_READ;
  DateTally tally;
  // The words its dates may be written with; none when null.
  const DateWords* words = nullptr;
  CodePage codePage{};
  Workbook workbook = Workbook::NONE;
};

#endif  // VELLUMSTONE_LOADING_FILE_FORMAT_H_
