#include "loading/listing.h"

#include <algorithm>
#include <ostream>
#include <string_view>
#include <vector>

#include "common/columns.h"
#include "common/constants.h"
#include "common/shown_text.h"
#include "common/utf8.h"

namespace {

// ---- The texts of the listing beyond the rules' own ----

constexpr std::string_view MESSAGE_UNREADABLE_LINE_BEGIN = "\tERROR: line ";
constexpr std::string_view MESSAGE_UNREADABLE_LINE_END =
    " could not be read as an order record and was skipped.";
// A load that the machine cut short keeps none of its file's orders.
constexpr std::string_view MESSAGE_READ_FAILED_BEGIN =
    "\tERROR: reading failed after line ";
constexpr std::string_view MESSAGE_LOAD_OUT_OF_MEMORY_BEGIN =
    "\tERROR: out of memory after line ";
constexpr std::string_view MESSAGE_LOAD_INTERRUPTED_BEGIN =
    "\tERROR: interrupted after line ";
constexpr std::string_view MESSAGE_NONE_KEPT_END =
    "; none of this file's orders were kept.";
// A file that is the spreadsheet's workbook, not text.
constexpr std::string_view MESSAGE_WORKBOOK_ZIP =
    "\tERROR: this file is a spreadsheet workbook (.xlsx or .ods), not text; "
    "save it as CSV first.";
constexpr std::string_view MESSAGE_WORKBOOK_OLE =
    "\tERROR: this file is a spreadsheet workbook (.xls), not text; save it "
    "as CSV first.";
// A first line that holds an order: a file saved without its header row.
constexpr std::string_view MESSAGE_HEADER_IS_AN_ORDER =
    "\tNOTE: line 1 reads as an order, but was taken as the file's header "
    "and not loaded.";
// A header whose quote never closes takes its first line alone.
constexpr std::string_view MESSAGE_HEADER_QUOTE_BEGIN =
    "\tNOTE: the quote that opens cell ";
constexpr std::string_view MESSAGE_HEADER_QUOTE_END =
    " of line 1, the header, never closes; line 1 alone was taken as the "
    "header.";
// More lines than this skipped, and none read as an order: the summary
// asks whether the file is an order file at all.
constexpr long long NOT_AN_ORDER_FILE_LINES = 5;
constexpr std::string_view MESSAGE_NOT_AN_ORDER_FILE =
    "\tNo line of this file could be read as an order: it may not be an "
    "order file.";
// Every unreadable line was refused for a date: how to save them.
constexpr std::string_view MESSAGE_NO_DATE_READ =
    "\tNo line's dates could be read: save the date columns as yyyy/mm/dd, "
    "or in this PC's short date, and load the file again.";
// The pattern of a file's short dates, when the file did not show it
// clearly.
constexpr std::string_view MESSAGE_DATES_READ = "\tNOTE: dates read ";
constexpr std::string_view MESSAGE_DATES_UNSHOWN =
    "\tNOTE: no date shows the order of its numbers; dates read ";

// A header that names the columns out of their usual order, and those
// that no field is read from; or one of more cells than the fields and a
// note that does not name them all.
constexpr std::string_view MESSAGE_COLUMNS_BY_NAMES =
    "\tNOTE: columns read by the header's names";
constexpr std::size_t PASSED_COLUMNS_SHOWN = 10;
// A header with a column left untitled among the fields' names, over lines
// that do not show a spreadsheet's rows.
constexpr std::string_view MESSAGE_UNTITLED_UNSHOWN =
    "\tNOTE: the header leaves a column untitled among the fields' names, "
    "and the lines after it are not all a spreadsheet's rows; fields read "
    "between blanks, in the usual order.";
constexpr std::string_view MESSAGE_COLUMNS_UNNAMED_BEGIN =
    "\tNOTE: the header has ";
constexpr std::string_view MESSAGE_COLUMNS_UNNAMED_END =
    " columns, more than the ten fields and a note, but does not name each "
    "field once; columns read in the usual order.";

constexpr HeaderCell HEADER_LINE1[] = {{"Order", 8}, {"Delivery", 12}, {"S", 5},
                                       {" ", 7},     {" ", 7},         {" ", 7},
                                       {"L", 4},     {"D", 4}};
constexpr HeaderCell HEADER_LINE2[] = {{"Date", 8}, {"Date", 12}, {"C", 5},
                                       {"Len.", 7}, {"Dep.", 7},  {"Hei.", 7},
                                       {"E", 4},    {"E", 4}};
constexpr std::size_t HEADER_RULE_WIDTH = 55;
constexpr std::size_t SUMMARY_RULE_WIDTH = 47;
constexpr std::size_t COUNT_WIDTH = 6;
constexpr std::size_t STONE_CODE_WIDTH = 3;

// The longest record line: two dates of three numbers, the stone code (as
// shown), three reals and two counts, with their separators and padding.
constexpr std::size_t RECORD_LINE_MAX =
    2 * (3 * (4 + INTEGER_MAX_CHARS) + 2) + 2 + SHOWN_CHARACTER_MAX +
    3 * (7 + FIXED2_MAX_CHARS) + 2 * (4 + INTEGER_MAX_CHARS) + 1;

// A record line with every rule's message and the empty line after them.
constexpr std::size_t longestEntry() {
  // The added 1 is the empty line after the messages; each message below brings 1 more for its own
  // line break.
  std::size_t size = RECORD_LINE_MAX + 1;
  for (std::string_view message : RULE_MESSAGE) size += message.size() + 1;
  return size;
}
// Adding or lengthening a rule message can stop the build here; LONGEST_LISTING_ENTRY then has to
// grow with it.
static_assert(longestEntry() <= LONGEST_LISTING_ENTRY);

// A date zero-filled as yyyy/mm/dd, whatever separators the file used.
// Two digits of `value`, 0 to 99.
char* putTwoDigits(char* p, int value) {
  p[0] = static_cast<char>('0' + value / 10);
  p[1] = static_cast<char>('0' + value % 10);
  return p + 2;
}

char* putDate(char* p, int year, int month, int day) {
  // Nearly every date has a year of four digits and a month and day of at
  // most two, written digit by digit: a load of a million orders takes
  // about 5% fewer instructions.
  if (year >= 1000 && year <= 9999 && month >= 0 && month <= 99 && day >= 0 &&
      day <= 99) {
    p = putTwoDigits(p, year / 100);
    p = putTwoDigits(p, year % 100);
    *p++ = '/';
    p = putTwoDigits(p, month);
    *p++ = '/';
    return putTwoDigits(p, day);
  }
  p = putInteger(p, year, 4, '0');
  *p++ = '/';
  p = putInteger(p, month, 2, '0');
  *p++ = '/';
  return putInteger(p, day, 2, '0');
}

void appendRule(std::string& out, char fill) {
  out += '\t';
  out.append(SUMMARY_RULE_WIDTH, fill);
  out += '\n';
}

void appendCountLine(std::string& out, long long count, std::string_view text) {
  out += '\t';
  appendInteger(out, count, COUNT_WIDTH);
  out.append(text);
  out += '\n';
}

// Only the left border is added here: `title` has to bring its own padding and closing asterisk.
void appendBoxTitle(std::string& out, std::string_view title) {
  appendRule(out, '*');
  out.append("\t*");
  out.append(title);
  out += '\n';
  appendRule(out, '*');
}

// The cell that a stray quote opens: the field's name for one of the ten,
// its number, counting from 1, for a cell after them.
void appendCellName(std::string& out, int cell) {
  if (cell < RECORD_FIELDS) {
    out.append("the ").append(fieldName(static_cast<Field>(cell)));
    return;
  }
  out.append("cell ");
  appendInteger(out, cell + 1, 0);
}

// What is wrong with a field that holds text, after its name and text.
std::string_view whatIsWrong(const Refusal& refusal) {
  bool date = refusal.field == Field::ORDER_DATE ||
              refusal.field == Field::DELIVERY_DATE;
  bool word =
      refusal.field == Field::ORDER_NUMBER || refusal.field == Field::REGION;
  switch (refusal.problem) {
    case Problem::NOT_A_DATE:
      return "is not a date";
    case Problem::NOT_A_DATE_IN_ORDER:
      return "is not a date in the order";
    case Problem::NOT_A_NUMBER:
      return "is not a number";
    case Problem::NOT_A_WHOLE_NUMBER:
      return "is not a whole number";
    case Problem::MORE_THAN_ONE_LETTER:
      return "is more than one letter";
    case Problem::NOT_A_LETTER:
      return "is not a letter from A to Z";
    case Problem::TEXT_AFTER_QUOTES:
      return "has text after its closing quote";
    default:
      return date   ? "holds more than a date"
             : word ? "holds more than one word"
                    : "holds more than a number";
  }
}

// `text`, UTF-8, as a reason shows it (common/shown_text.h), at most
// REASON_TEXT_MAX characters and "..." after them.
void appendShown(std::string& out, std::string_view text) {
  if (appendShownText(out, text, REASON_TEXT_MAX) < text.size()) {
    out.append("...");
  }
}

// The stone code of a record that is not printable ASCII, as shown,
// right-aligned in its field. Out of line: appendRecordLine, flattened,
// would otherwise carry it for every record.
[[gnu::noinline]] char* putShownStoneCode(char* p, char code) {
  std::string shown;  // at most SHOWN_CHARACTER_MAX bytes: no allocation
  appendShownText(shown, std::string_view(&code, 1));
  return putRightAligned(p, shown, STONE_CODE_WIDTH);
}

// The stone code right-aligned in its field, a control character by its
// name or number.
char* putStoneCode(char* p, char code) {
  std::string_view text(&code, 1);
  if (isPlainText(text)) return putRightAligned(p, text, STONE_CODE_WIDTH);
  return putShownStoneCode(p, code);
}

// The note that ends the listing of a load cut short, before its line.
std::string_view cutShortBegin(LoadEnd end) {
  switch (end) {
    case LoadEnd::READ_FAILED:
      return MESSAGE_READ_FAILED_BEGIN;
    case LoadEnd::OUT_OF_MEMORY:
      return MESSAGE_LOAD_OUT_OF_MEMORY_BEGIN;
    default:
      return MESSAGE_LOAD_INTERRUPTED_BEGIN;
  }
}

// A count with a comma between each three digits: 1,226.
void appendCount(std::string& out, long long count) {
  std::string digits = std::to_string(count);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
}

// Why the dates are read in their pattern, when the file did not show it
// whole: `count` of them showed it, or what else decided.
void appendDatesReason(std::string& out, const FileFormat& format) {
  const DateTally& t = format.tally;
  int p = static_cast<int>(format.dates);
  switch (format.datesReason) {
    case PatternReason::MOST_SHOWN:
      out.append(", as ");
      appendCount(out, t.showingRead[p]);
      out.append(" of ");
      appendCount(out, t.showing);
      out.append(" show.");
      return;
    case PatternReason::DELIVERIES:
      out.append(", as then ");
      appendCount(out, t.fitting[p]);
      out.append(" of ");
      appendCount(out, t.records[p]);
      out.append(" orders are delivered within ");
      appendInteger(out, MAX_DELIVERY_MONTHS, 0);
      out.append(" months after them.");
      return;
    case PatternReason::YEARS:
      out.append(", as then their years stay within ");
      appendInteger(out, t.yearLow[p], 0);
      out.append(" to ");
      appendInteger(out, t.yearHigh[p], 0);
      out.append(".");
      return;
    case PatternReason::DOTS:
      out.append(", as dates are written with dots where the day comes first.");
      return;
    default:
      out.append(", as this PC's settings say.");
      return;
  }
}

// One column passed over, by its name and number: "Cost (column 4)", or
// "column 4" when it has no name.
void appendPassedColumn(std::string& out, const PassedColumn& column) {
  if (!column.name.empty()) {
    appendShownText(out, column.name, REASON_TEXT_MAX);
    out.append(" (");
  }
  out.append("column ");
  appendInteger(out, static_cast<long long>(column.number), 0);
  if (!column.name.empty()) out += ')';
}

// The note on the columns, when they are read by the header's names out of
// their usual order, or not by names from a header of too many cells.
void appendColumnsNote(std::string& out, const HeaderColumns& header) {
  if (!header.named) {
    if (header.cells <= RECORD_FIELDS + 1) return;
    out.append(MESSAGE_COLUMNS_UNNAMED_BEGIN);
    appendInteger(out, static_cast<long long>(header.cells), 0);
    out.append(MESSAGE_COLUMNS_UNNAMED_END);
    out += '\n';
    return;
  }
  if (header.columns.usual) return;
  out.append(MESSAGE_COLUMNS_BY_NAMES);
  const std::vector<PassedColumn>& passed = header.passedOver;
  std::size_t shown = std::min(passed.size(), PASSED_COLUMNS_SHOWN);
  for (std::size_t i = 0; i < shown; ++i) {
    bool last = i + 1 == passed.size();
    out.append(i == 0 ? "; " : last ? " and " : ", ");
    appendPassedColumn(out, passed[i]);
  }
  if (passed.size() > shown) {
    out.append(" and ");
    appendInteger(out, static_cast<long long>(passed.size() - shown), 0);
    out.append(" more");
  }
  if (!passed.empty()) out.append(" passed over");
  out.append(".\n");
}

// The note on the pattern of a file's short dates, when its dates did not
// show it whole: some show another, or none shows any.
void appendDatesNote(std::string& out, const FileFormat& format) {
  switch (format.datesReason) {
    case PatternReason::NONE_TO_READ:
    case PatternReason::SHOWN:
      return;
    case PatternReason::MOST_SHOWN:
      out.append(MESSAGE_DATES_READ);
      break;
    default:
      out.append(MESSAGE_DATES_UNSHOWN);
      break;
  }
  out.append(patternName(format.dates));
  appendDatesReason(out, format);
  out += '\n';
}

// What the summary says last of a load that read no order: that every
// line was refused for its dates, and how to save them, or that the file
// may not be an order file.
void appendClosingAdvice(std::string& out, const LoadCounts& counts) {
  if (counts.recordsRead > 0 || counts.headerIsAnOrder) return;
  if (counts.linesSkipped > 0 &&
      counts.linesSkippedForDates == counts.linesSkipped) {
    out.append(MESSAGE_NO_DATE_READ);
    out += '\n';
  } else if (counts.linesSkipped > NOT_AN_ORDER_FILE_LINES) {
    out.append(MESSAGE_NOT_AN_ORDER_FILE);
    out += '\n';
  }
}

}  // namespace

void appendListingHeader(std::string& out) {
  appendCells(out, HEADER_LINE1);
  appendCells(out, HEADER_LINE2);
  out.append(HEADER_RULE_WIDTH, '-');
  out += '\n';
}

// Flattened, as parseOrderLine is: the number formatters inlined into the
// one call a line of every load makes; left to the optimiser, a load takes
// about 4% more instructions.
[[gnu::flatten]] void appendRecordLine(std::string& out,
                                       const OrderRecord& record,
                                       unsigned failures) {
  char line[RECORD_LINE_MAX];
  char* p = putDate(line, record.orderYear, record.orderMonth, record.orderDay);
  *p++ = ' ';
  *p++ = ' ';
  p = putDate(p, record.deliveryYear, record.deliveryMonth, record.deliveryDay);
  const StoredOrder& s = record.stored;
  p = putStoneCode(p, s.stoneCode);
  p = putFixed2(p, s.length, 7);
  p = putFixed2(p, s.depth, 7);
  p = putFixed2(p, s.height, 7);
  p = putInteger(p, s.lengthEdges, 4);
  p = putInteger(p, s.depthEdges, 4);
  *p++ = '\n';
  out.append(line, p - line);
  if (failures == 0) return;
  for (int rule = 0; rule < RULE_COUNT; ++rule) {
    if (failures & (1u << rule)) {
      out.append(RULE_MESSAGE[rule]);
      out += '\n';
    }
  }
  out += '\n';
}

void appendListingNotes(std::string& out,
                        const FileFormat& format,
                        const Header& header) {
  if (format.workbook != Workbook::NONE) {
    out.append(format.workbook == Workbook::ZIP ? MESSAGE_WORKBOOK_ZIP
                                                : MESSAGE_WORKBOOK_OLE);
    out += '\n';
    return;
  }
  if (header.strayQuote) {
    out.append(MESSAGE_HEADER_QUOTE_BEGIN);
    appendInteger(out, header.strayCell + 1, 0);
    out.append(MESSAGE_HEADER_QUOTE_END);
    out += '\n';
  }
  if (header.readsAsOrder) {
    out.append(MESSAGE_HEADER_IS_AN_ORDER);
    out += '\n';
  }
  appendColumnsNote(out, header.columns);
  if (header.untitledUnshown) {
    out.append(MESSAGE_UNTITLED_UNSHOWN);
    out += '\n';
  }
  appendDatesNote(out, format);
}

void appendUnreadableLine(std::string& out,
                          long long lineNumber,
                          const Refusal& refusal) {
  out.append(MESSAGE_UNREADABLE_LINE_BEGIN);
  appendInteger(out, lineNumber, 0);
  out.append(MESSAGE_UNREADABLE_LINE_END);
  out += '\n';
  appendReason(out, refusal);
  out += '\n';
}

void appendReason(std::string& out, const Refusal& refusal) {
  out += '\t';
  std::string_view name = fieldName(refusal.field);
  switch (refusal.problem) {
    case Problem::NONE:
    case Problem::TOO_LONG:
      out.append("The line is longer than 1 MiB, the most a line may hold.");
      break;
    case Problem::QUOTE_NEVER_CLOSES:
      out.append("The quote that opens ");
      appendCellName(out, refusal.quoteCell);
      out.append(" never closes.");
      break;
    case Problem::NOT_UTF16:
      out.append("The line holds a sequence that is not valid UTF-16.");
      break;
    case Problem::TOO_FEW_FIELDS:
      out.append("The line has only ");
      appendInteger(out, refusal.fieldsFound, 0);
      out.append(" of the 10 fields.");
      break;
    case Problem::EMPTY:
      out.append("The ").append(name).append(" is empty.");
      break;
    default:
      out.append("The ").append(name).append(" \"");
      appendShown(out, refusal.text);
      out.append("\" ").append(whatIsWrong(refusal));
      if (refusal.problem == Problem::NOT_A_DATE_IN_ORDER) {
        out.append(" ").append(patternName(refusal.pattern));
      }
      out.append(".");
      break;
  }
  out += '\n';
}

void appendErrorSummary(std::string& out, const LoadCounts& counts) {
  out.append("\n\n\n");
  appendBoxTitle(out, "\t\tCount of overall errors:             *");
  appendCountLine(out, counts.recordsWithErrors, " - records with errors.");
  appendCountLine(out, counts.recordsWithoutErrors,
                  " - records without errors.");
  appendRule(out, '-');
  appendCountLine(out, counts.recordsRead, " - total records.");
  if (counts.linesSkipped > 0) {
    appendCountLine(out, counts.linesSkipped,
                    " - lines skipped, not readable as order records.");
  }
  out += '\n';
  appendBoxTitle(out, "\t\tCount of individual errors:          *");
  out += '\n';
  for (int rule = 0; rule < RULE_COUNT; ++rule) {
    appendCountLine(out, counts.ruleFailures[rule], RULE_SUMMARY[rule]);
  }
  appendRule(out, '-');
  appendCountLine(out, totalErrors(counts),
                  " - total count of all errors in all records.");
  appendCountLine(out, counts.recordsWithMultipleErrors,
                  " - count of records with multiple errors.");
  appendClosingAdvice(out, counts);
  out += '\n';
}

void writeCutShort(std::ostream& out, LoadEnd end, long long lastLine) {
  out << cutShortBegin(end) << lastLine << MESSAGE_NONE_KEPT_END << "\n\n";
}
