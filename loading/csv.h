// A spreadsheet's quoting, read by one state machine: cells separated by a
// separator character (a comma, a semicolon, or a tab in a tab-separated
// save), a cell optionally wrapped in double quotes with "" for a quote
// inside it, so that it may hold separators and line breaks, and blanks
// around a cell ignored. Where a record ends and what its cells hold come
// from the same steps, so the two can never disagree.

#ifndef VELLUMSTONE_LOADING_CSV_H_
#define VELLUMSTONE_LOADING_CSV_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most a spreadsheet writes into one cell (the most used one's limits):
// a quoted cell that goes on past the end of its line and past these never
// came from one, and its quote is a stray.
inline constexpr std::size_t CELL_CHARACTERS_MAX = 32767;
inline constexpr int CELL_LINE_BREAKS_MAX = 253;

// Where a scan stands in the syntax of a record.
enum class CsvPlace {
  CELL_START,       // before a cell's first character, or between blanks
  UNQUOTED,         // in a cell that does not start with a quote
  QUOTED,           // inside the quotes of a cell
  QUOTE_IN_QUOTED,  // just after a quote inside a quoted cell
  AFTER_QUOTES,     // after a quoted cell's closing quote
};

// A scan of a record's text, carried from one line of it to the next.
struct CsvScan {
  CsvPlace place = CsvPlace::CELL_START;
  int cell = 0;  // the cell it is in, counting from 0: separators passed
  // Of the quoted cell that is open, or was last: its characters (a "" pair
  // is one) and line breaks, and the cell it is.
  std::size_t quotedCharacters = 0;
  int quotedLineBreaks = 0;
  bool spansLines = false;  // the open quoted cell holds a line break
  // A quoted cell that holds line breaks went past what a spreadsheet
  // writes in one cell, or has text after its closing quote.
  bool pastBounds = false;
  // Positions in the text scanned, for splitting a whole record: the cell's
  // text (within its quotes, blanks around it left out), and the cell as it
  // stands, quotes and all.
  std::size_t cellBegin = 0;
  std::size_t cellEnd = 0;
  std::size_t rawBegin = 0;
  std::size_t rawEnd = 0;
  bool escapes = false;          // the quoted cell holds "" pairs
  bool textAfterQuotes = false;  // text other than blanks after its quotes
};

// Steps the scan over `text`, one line of a record or the first part of
// it. Text that ends inside a quoted cell (`scan.place` is QUOTED) goes on
// after a line break, which the caller then adds with scanCsvLineBreak.
void scanCsv(std::string_view text, char separator, CsvScan& scan);

// Counts the line break between two lines of a quoted cell.
// REQUIRES: scan.place is QUOTED.
void scanCsvLineBreak(CsvScan& scan);

// True when a quoted cell that holds line breaks has gone past what a
// spreadsheet writes in one cell, or is followed by text other than blanks
// before the next separator: a quoted cell on one line may be as long as
// its line, and have text after its quotes.
bool isPastCellBounds(const CsvScan& scan);

// One cell of a record.
struct CsvCell {
  std::size_t begin;  // where its text starts in the record: blanks around
  std::size_t end;    // an unquoted cell left out, a quoted cell's quotes too
  std::size_t rawBegin;  // the cell as it stands, quotes and what follows
  std::size_t rawEnd;    // them included, blanks around it left out
  bool quoted;
  bool escapes;          // holds "" pairs, each standing for one quote
  bool textAfterQuotes;  // something other than blanks follows its quotes
};

// The cells of a whole record's text, lines joined by LF, in order into
// `cells`. False, with the cells before it, when a quote is left open at
// the end.
bool splitCsv(std::string_view record,
              char separator,
              std::vector<CsvCell>& cells);

// What `cell` holds: its text as it stands, or, for a quoted cell with ""
// pairs, that text with each pair made one quote, appended to `scratch`.
// REQUIRES: scratch has the capacity for what is appended, so that views of
// it taken before stay valid (reserve the record's size).
std::string_view cellText(std::string_view record,
                          const CsvCell& cell,
                          std::string& scratch);

// True when every cell is empty (nothing, blanks, or "" quoted), as a
// spreadsheet's empty rows are.
bool isEmptyRow(const std::vector<CsvCell>& cells);

// The separators outside quotes in `record`, read with `separator`.
int separatorsOutsideQuotes(std::string_view record, char separator);

#endif  // VELLUMSTONE_LOADING_CSV_H_
