// The records of a data file, read from its lines: a line, or in a
// spreadsheet's save the lines that a quoted cell holding line breaks takes,
// with the cells it holds. The one place that knows a spreadsheet's
// quoting: cells separated by a separator character (a comma, a semicolon,
// or a tab in a tab-separated save), a cell optionally wrapped in double
// quotes with "" for a quote inside it, so that it may hold separators and
// line breaks, and blanks around a cell ignored. Where a record ends and
// what its cells hold come from one pass over its text, so the two can
// never disagree.

#ifndef VELLUMSTONE_LOADING_RECORDS_H_
#define VELLUMSTONE_LOADING_RECORDS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "loading/lines.h"
#include "loading/refusal.h"

// The most a spreadsheet writes into one cell (the most used one's limits):
// a quoted cell that goes on past the end of its line and past these never
// came from one, and its quote is a stray.
inline constexpr std::size_t CELL_CHARACTERS_MAX = 32767;
inline constexpr int CELL_LINE_BREAKS_MAX = 253;

// One cell of a record, by where it stands in the record's text.
struct Cell {
  // What it holds: an unquoted cell without the blanks around it, a quoted
  // one within its quotes (cellText makes each "" pair one quote).
  std::size_t begin = 0;
  std::size_t end = 0;
  // The cell as it stands, its quotes and what follows them included, the
  // blanks around it left out.
  std::size_t rawBegin = 0;
  std::size_t rawEnd = 0;
  bool quoted = false;
  bool escapes = false;  // holds "" pairs: begin and end are in `unescaped`
  bool textAfterQuotes = false;  // something other than blanks follows them
};

// What readRecord hands out. Its views lie in the line reader's buffer or
// in the record reader's own, and stay valid until the next readRecord with
// the same reader, or a returnTo of its line reader.
struct Record {
  std::string_view text;    // its lines, joined by LF
  long long firstLine = 0;  // the number of its first line
  long long lines = 0;      // the lines of the file it takes
  // TOO_LONG or QUOTE_NEVER_CLOSES when its text cannot be read as a
  // record; NONE otherwise.
  Refusal refusal;
  // Only while another place is held: the record does not fit beside what
  // that hold keeps, and nothing of it was taken.
  bool noRoom = false;
  // Its cells, when the reader splits it: in a CSV every record, in a
  // tab-separated save one that holds a quote; empty otherwise. Those of a
  // quote that never closes are its first line's, the open cell last.
  std::vector<Cell> cells;
  // The text of its cells with "" pairs, each pair made one quote.
  std::string_view unescaped;
};

// What `cell` of `record` holds.
inline std::string_view cellText(const Record& record, const Cell& cell) {
  std::string_view from = cell.escapes ? record.unescaped : record.text;
  return from.substr(cell.begin, cell.end - cell.begin);
}

// `cell` of `record` as it stands.
inline std::string_view cellRaw(const Record& record, const Cell& cell) {
  return record.text.substr(cell.rawBegin, cell.rawEnd - cell.rawBegin);
}

// Where the scan of a record stands in the syntax of its cells.
enum class CsvPlace : unsigned char {
  CELL_START,       // before a cell's first character, or between blanks
  UNQUOTED,         // in a cell that does not start with a quote, taken
                    // into the cells at its start
  QUOTED,           // inside the quotes of a cell
  QUOTE_IN_QUOTED,  // just after a quote inside a quoted cell
  AFTER_QUOTES,     // after a quoted cell's closing quote
};

// The scan of one record, carried from one line of it to the next.
struct CsvScan {
  CsvPlace place = CsvPlace::CELL_START;
  Cell cell;  // the cell being scanned
  // Of the quoted cell that is open, or was last: its characters (a ""
  // pair is one) and line breaks.
  std::size_t quotedCharacters = 0;
  int quotedLineBreaks = 0;
  bool spansLines = false;  // the open quoted cell holds a line break
  // A quoted cell that holds line breaks went past what a spreadsheet
  // writes in one cell, or has text after its closing quote.
  bool pastBounds = false;
  bool escapes = false;  // a cell holds "" pairs
};

// A reader of records over a line reader, made whole by makeRecordReader
// and moved only by readRecord. It owns the text of a record that takes
// several lines and the text of quoted cells with "" pairs.
struct RecordReader {
  LineReader* lines = nullptr;
  char separator = 0;
  bool splitEvery = false;  // split every record, not only a quoted one
  // A quoted cell opened before this many cells goes on over no line.
  std::size_t fewestCellsToGoOn = 0;
  // True of a line that, read alone, is an order: no quoted cell of a
  // spreadsheet's holds one. Empty: none is looked at.
  std::function<bool(std::string_view)> isOrderLine;
  std::string joined;     // the lines of a record that takes several
  std::string unescaped;  // the cells with "" pairs, each made one quote
  CsvScan scan;
};

// What a record reader looks at beyond the separator.
struct RecordRules {
  bool splitEvery = false;
  std::size_t fewestCellsToGoOn = 0;
  std::function<bool(std::string_view)> isOrderLine;
};

// The rules that split every record, and look at nothing more.
inline RecordRules splitEveryRecord() {
  RecordRules rules;
  rules.splitEvery = true;
  return rules;
}

// A reader of the records of `lines`. With a `separator` (',' or ';' in a
// CSV, '\t' in a tab-separated save; 0 for fields between blanks) a record
// whose first line ends inside a quoted cell goes on over the next lines,
// and its cells are split: every record's with `rules.splitEvery`,
// otherwise those of a record that holds a quote. A quoted cell opened
// before `rules.fewestCellsToGoOn` cells never goes on, and one that would
// take a line that `rules.isOrderLine` tells an order is a stray.
// REQUIRES: `lines` outlives the reader.
RecordReader makeRecordReader(LineReader& lines,
                              char separator,
                              RecordRules rules = {});

// Reads the next record into `record` and returns DONE. A quoted cell that
// goes on past the end of its line must close within what a spreadsheet
// writes in one cell (CELL_CHARACTERS_MAX characters and
// CELL_LINE_BREAKS_MAX line breaks), with nothing but blanks between its
// closing quote and the next separator, take no line that is an order of
// its own, and the record within the line limit; otherwise, or when the
// file ends first, the quote is a stray: the
// record is its first line alone, refused as QUOTE_NEVER_CLOSES, and the
// lines after it are read again as records of their own. A line over the
// limit is a record refused as TOO_LONG. Once every record is handed out,
// returns how the line reader ended: ENDED, FAILED or INTERRUPTED; a
// failure or an interruption before a record is whole gives no record.
IoStatus readRecord(RecordReader& reader, Record& record);

// Makes `record` the record of `line` alone, its cells split with
// `separator` (a quote that never closes on it refused so), "" pairs made
// one quote in `unescaped`, which the record then views.
void splitLine(std::string_view line,
               char separator,
               std::string& unescaped,
               Record& record);

// True when every cell of `record` holds blanks at most, quoted or not
// (nothing, blanks, "" or " "), as a spreadsheet's empty rows do.
bool isEmptyRow(const Record& record);

#endif  // VELLUMSTONE_LOADING_RECORDS_H_
