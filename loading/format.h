// How a data file is written, and reading its records by it. The format is
// decided once a file is open, before its first record is listed, from its
// name, its first record (the header), the records after it up to a bound,
// and the user's settings: how records are laid out, which character
// separates a spreadsheet's cells, the order of its short dates, and the
// code page of what is not UTF-8.

#ifndef VELLUMSTONE_LOADING_FORMAT_H_
#define VELLUMSTONE_LOADING_FORMAT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"
#include "common/date_pattern.h"
#include "common/platform.h"
#include "loading/csv.h"
#include "loading/dates.h"
#include "loading/lines.h"
#include "loading/record.h"
#include "loading/record_text.h"
#include "loading/refusal.h"
#include "loading/text.h"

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
  DateOrder dates{DayMonth::MONTH_FIRST_BUT_DOTS, false};
  CodePage codePage{};
  Workbook workbook = Workbook::NONE;
};

// What decides a format besides the file itself.
struct FormatSettings {
  bool csvName = false;                   // the file's name ends in ".csv"
  DatePatternOrder shortDates{};          // the user's short dates
  int codePage = CODE_PAGE_WINDOWS_1252;  // the user's (userCodePage)
};

// What the first record of a file, its header, turned out to be.
struct Header {
  long long lines = 0;        // the lines it takes; 0 when the file is empty
  bool readsAsOrder = false;  // it reads as an order record
  bool strayQuote = false;    // a quote in it never closes: it is its first
  int strayCell = 0;          // line alone; the cell the quote opens
};

// How far past the header the records are looked at for the order of
// their dates: 256 KiB of text, about 4,000 orders, so that a file of a few
// thousand orders is looked at whole.
inline constexpr std::uint64_t LOOK_AHEAD_BYTES = 1 << 18;

// The buffers of one reading of a record's fields. A reading's order and
// refusal view the record's text or these buffers, which only that reading
// writes: they stay valid until the next reading made with the same
// buffers.
struct ReadingBuffers {
  std::vector<CsvCell> cells;
  std::string scratch;  // the text of quoted cells with "" pairs
};

// What reading one record needs besides the record, kept from one to the
// next so that it is made once. Each reading of a record has buffers of its
// own: a record read again in its code page never moves what the first
// reading's views point into, and starts from a fresh order.
struct RecordRoom {
  std::string joined;  // the lines of a record that takes several
  ReadingBuffers asWritten;  // the record read as it stands
  ReadingBuffers inCodePage;  // the record read again in its code page
  std::string utf8;  // that record's text, its words read in the code page
  std::string orderNumber;  // an order number or region read in a code page
  std::string region;
  // An unreadable record's cells, split again to tell an empty row.
  std::vector<CsvCell> rowCells;
};

// Reads the header from `reader`, at the start of the text of `file` (which
// tells whether it was decoded from UTF-16), decides the file's format from it,
// from what the records within LOOK_AHEAD_BYTES after it show of their dates,
// and from `settings`, and leaves the reader just after the header:
// - a name ending in ".csv" is a CSV, of semicolons when its header holds
//   more semicolons than commas outside quotes; any other file whose
//   first line holds a tab, or whose header record read with tabs holds
//   one outside quotes (a quoted title of several lines), is a
//   tab-separated save; the rest are fields between blanks;
// - its short dates are read in the order its records show (fileDateOrder),
//   in the user's otherwise;
// - text that is not UTF-8 is read in Mac Roman when the lines end in CR
//   alone, as the Macintosh save types write them, in the user's code page
//   otherwise.
// Returns DONE, or how the source ended before the header was whole.
IoStatus readFileFormat(LineReader& reader,
                        const TextReader& file,
                        const FormatSettings& settings,
                        RecordRoom& room,
                        FileFormat& format,
                        Header& header);

// What a record turned out to hold.
enum class Holds : unsigned char { ORDER, NOTHING, UNREADABLE };

// Reads the fields of `record` in `format` into `order`, its dates in the
// file's order. An order number or region that is not UTF-8 is read in the
// file's code page, a word at a time, so that an order number in UTF-8
// stays so beside a note in a code page. A record that cannot be read as it
// is and is not UTF-8 is read again, into a fresh order, with each of its
// words that is not UTF-8 in the code page, where a minus sign or the text
// of its refusal may stand. What `order` and `refusal` view lies in
// `record`'s text or in `room`, and stays valid until the next readOrder
// with the same room or the next read of the record's reader. An empty row (blanks only, or cells
// that are all empty) is NOTHING; a record that cannot be read is
// UNREADABLE, with why in `refusal`.
Holds readOrder(const RecordText& record,
                const FileFormat& format,
                RecordRoom& room,
                OrderRecord& order,
                Refusal& refusal);

#endif  // VELLUMSTONE_LOADING_FORMAT_H_
