// How a data file is written: what every layer of the loader reads of it.
// loading/format decides it once a file is open, before its first record
// is listed; nothing else changes it.

#ifndef VELLUMSTONE_LOADING_FILE_FORMAT_H_
#define VELLUMSTONE_LOADING_FILE_FORMAT_H_

#include "common/code_page.h"
#include "loading/date_words.h"
#include "loading/dates.h"

enum class Layout : unsigned char {
  FIELDS,  // a line of fields between blanks
  CSV,     // a spreadsheet's CSV: one field a cell
  // A spreadsheet's tab-separated save: fields between blanks, as in a line
  // of fields, but a line of ten cells or more with a cell that the
  // spreadsheet quoted (one that holds a comma, a quote, a line break or a
  // blank) is read by its cells.
  TAB_CELLS,
};

// A file that is not text at all but the spreadsheet's own workbook.
enum class Workbook : unsigned char {
  NONE,
  ZIP,  // begins "PK": an .xlsx or an .ods
  OLE,  // begins with the mark of an .xls
};

struct FileFormat {
  Layout layout = Layout::FIELDS;
  char separator = 0;    // ',' or ';' in a CSV, '\t' in TAB_CELLS, else 0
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
