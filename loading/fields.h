// The records of a data file read as orders: their ten fields from a line
// of fields between blanks or from a spreadsheet's cells, in the file's
// format, or why they cannot be read.

#ifndef VELLUMSTONE_LOADING_FIELDS_H_
#define VELLUMSTONE_LOADING_FIELDS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "loading/dates.h"
#include "loading/file_format.h"
#include "loading/lines.h"
#include "loading/records.h"
#include "loading/refusal.h"
#include "loading/scan.h"
#include "store/orders.h"

// The fields of one record. A reading sets each field it reads, and one
// that stops at a field leaves the rest as they were: only an order read
// whole is one. The views are valid only as long as the text they were
// read from.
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
  StoredOrder stored{};  // what the store keeps of it
  // The order number or the region holds a byte beyond ASCII.
  bool beyondAscii = false;
};

// What a record turned out to hold.
enum class Holds : unsigned char { ORDER, NOTHING, UNREADABLE };

// What readOrder hands out: a record and what it holds. Its views lie in
// the buffers of the order reader and of the readers below it, and stay
// valid until the next readOrder, or a returnTo of the line reader.
struct OrderItem {
  Record record;
  Holds holds = Holds::NOTHING;
  // With ORDER; otherwise what the reading left of it, from this record or
  // those before: it is not reset for each record, which took about 5% of
  // a load's time.
  OrderRecord order;
  Refusal refusal;  // with UNREADABLE: why, its text in UTF-8
};

// A reader of orders over a line reader, made whole by makeOrderReader and
// moved only by readOrder. It owns the text of a record read again in its
// code page and of an order number or region read in it.
struct OrderReader {
  RecordReader records;
  FileFormat format;
  bool datesInPattern = true;  // the dates read in the file's pattern
  std::string textInCodePage;  // a record's text, or its cells', read so
  Record inCodePage;           // a record of cells read so, in textInCodePage
  std::string orderNumber;     // an order number or region read in a code page
  std::string region;
  std::string refusalText;  // the text of a refusal read in a code page
};

// A reader of the orders of `lines` in `format`; without `datesInPattern`
// it reads every field but the dates, which stay as written, while the
// file's pattern is not yet known.
// REQUIRES: `lines` outlives the reader.
OrderReader makeOrderReader(LineReader& lines,
                            const FileFormat& format,
                            bool datesInPattern = true);

// How the records of a file in `format` are read: a CSV's split every
// one; a quoted cell in a tab-separated line of fewer cells than the
// fields goes on over no line, but in the header, whose title may take
// several; and no quoted cell takes a line that, read alone in `format`,
// is an order.
RecordRules recordRulesOf(const FileFormat& format, bool header = false);

// Reads the next record and its fields into `item` and returns DONE; its
// dates are read in the file's order. An order number or region that is
// not UTF-8 is read in the file's code page, a word at a time, so that an
// order number in UTF-8 stays so beside a note in a code page. A record
// that cannot be read as it is and is not UTF-8 is read again, into a
// fresh order, with each of its words that is not UTF-8 in the code page,
// where a minus sign or the text of its refusal may stand; so is a record
// that holds U+FEFF (a zero-width no-break space, no part of any field)
// and is refused or holds a byte beyond ASCII in its order number or
// region, without it. An empty row
// (blanks only, or cells that are all empty) holds NOTHING; a record that
// cannot be read is UNREADABLE, with why. Once every record is handed out,
// returns how the reader below ended (readRecord).
IoStatus readOrder(OrderReader& reader, OrderItem& item);

// Reads the record that `item` holds already, one read by a reader of its
// own (a file's header), as readOrder reads a record, into `item`.
void readAsOrder(OrderReader& reader, OrderItem& item);

// The fields of `record` in `format`, as it stands: its dates as written,
// not yet read in an order, and nothing read in a code page.
Refusal readFields(const Record& record,
                   const FileFormat& format,
                   OrderRecord& order);

// Reads the ten fields of a record from `line` alone: the order date and the
// delivery date (as scanDateParts reads them, with `words`, and a time of
// day after it ignored; a time that is none makes the date unreadable), the
// stone code character, length, depth and height (a decimal comma allowed, as
// scanDimension says), the two counts of edges to finish, the order number and
// the region token. Whitespace may stand before any field; whatever follows the
// region is ignored. Returns why the first field that cannot be read could not
// be (NONE when all are). A field that cannot be read right where the one
// before it ended, with no blank between ("MG", "12ft", "1.5"), is told as
// the one before holding the text of both.
Refusal readLineFields(std::string_view line,
                       const DateWords* words,
                       OrderRecord& order);

// Reads the ten fields from the cells of `record` that `columns` names
// (the first ten, in the usual order), each holding exactly its field read
// as readLineFields reads it; a date cell may hold a time of day after its
// date, or a spreadsheet's day number alone. Other cells are ignored. A
// record of too few cells for them is refused as such before any of its
// cells, with the fields it holds.
Refusal readCellFields(const Record& record,
                       const DateWords* words,
                       OrderRecord& order,
                       const Columns& columns = Columns{});

// Reads both dates of a record whose fields were read, in `pattern`, into
// its year, month and day fields; refuses a short date that cannot be a
// date in that pattern, and a date with marks or a day number that is none.
Refusal readDates(OrderRecord& record, DatePattern pattern);

// True when `line` holds nothing but whitespace, or nothing at all.
bool isBlankLine(std::string_view line);

#endif  // VELLUMSTONE_LOADING_FIELDS_H_
