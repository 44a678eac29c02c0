/*
 * Turns the results of a load into text, appended to a string the caller owns. A record line is
 * first put together in a stack array sized at compile time for its widest fields, then appended
 * in one piece; the other parts are appended directly. The rule number links the tables: it is the
 * bit in `failures` and the index into the messages, the summary texts and the failure counts, so
 * these must all keep the same order. Nothing is remembered between calls.
 */
#include "loading/listing.h"

#include <string_view>

#include "common/format.h"

namespace {

// The widths add up to 54, as does a record line whose values fit their columns: 10 + 2 + 10 for
// the dates, 3 for the stone code, 3 * 7 for the dimensions and 2 * 4 for the edges. Change a
// width here together with the second header line and appendRecordLine.
constexpr Cell HEADER_LINE1[] = {{"Order", 8}, {"Delivery", 12}, {"S", 5},
                                 {" ", 7},     {" ", 7},         {" ", 7},
                                 {"L", 4},     {"D", 4}};
constexpr Cell HEADER_LINE2[] = {{"Date", 8}, {"Date", 12}, {"C", 5},
                                 {"Len.", 7}, {"Dep.", 7},  {"Hei.", 7},
                                 {"E", 4},    {"E", 4}};
constexpr std::size_t HEADER_RULE_WIDTH = 55;
constexpr std::size_t SUMMARY_RULE_WIDTH = 47;
// The texts after the counts start in one column as long as a count takes no more than six
// characters.
constexpr std::size_t COUNT_WIDTH = 6;

// The longest record line: two dates of three numbers, the stone code, three
// reals and two counts, with their separators and padding.
constexpr std::size_t RECORD_LINE_MAX = 2 * (3 * (4 + INTEGER_MAX_CHARS) + 2) +
                                        2 + 3 + 3 * (7 + FIXED2_MAX_CHARS) +
                                        2 * (4 + INTEGER_MAX_CHARS) + 1;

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
char* putDate(char* p, int year, int month, int day) {
  // Each call returns the position after what it wrote, and the next one goes on from there.
  // Nothing checks for room, so the caller's array must allow for the widest numbers. The date
  // 2016, 1, 2 becomes 2016/01/02.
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

}  // namespace

void appendListingHeader(std::string& out) {
  appendCells(out, HEADER_LINE1);
  appendCells(out, HEADER_LINE2);
  out.append(HEADER_RULE_WIDTH, '-');
  out += '\n';
}

// Flattened, as parseOrderLine is: the number formatters inlined into the
// one call a line of every load makes.
[[gnu::flatten]] void appendRecordLine(std::string& out,
                                       const OrderRecord& record,
                                       unsigned failures) {
  // The array is left uninitialised, and only the bytes up to `p` are appended. A field added or
  // widened below must be counted in RECORD_LINE_MAX too, or the line can run past the array.
  char line[RECORD_LINE_MAX];
  char* p = putDate(line, record.orderYear, record.orderMonth, record.orderDay);
  *p++ = ' ';
  *p++ = ' ';
  p = putDate(p, record.deliveryYear, record.deliveryMonth, record.deliveryDay);
  // The stone code is a single character with no terminator, so it is passed as a view of length
  // 1.
  p = putRightAligned(p, std::string_view(&record.stoneCode, 1), 3);
  p = putFixed2(p, record.length, 7);
  p = putFixed2(p, record.depth, 7);
  p = putFixed2(p, record.height, 7);
  p = putInteger(p, record.lengthEdges, 4);
  p = putInteger(p, record.depthEdges, 4);
  *p++ = '\n';
  out.append(line, p - line);
  // Records without errors get no empty line, so they stand directly under one another.
  if (failures == 0) return;
  for (int rule = 0; rule < RULE_COUNT; ++rule) {
    // With `failures` equal to 5, bits 0 and 2 are set and the messages of rules 0 and 2 are
    // printed. The shift holds only while RULE_COUNT is no more than the number of bits in an
    // unsigned.
    if (failures & (1u << rule)) {
      out.append(RULE_MESSAGE[rule]);
      out += '\n';
    }
  }
  out += '\n';
}

void appendUnreadableLine(std::string& out, long long lineNumber) {
  out.append(MESSAGE_UNREADABLE_LINE_BEGIN);
  appendInteger(out, lineNumber, 0);
  out.append(MESSAGE_UNREADABLE_LINE_END);
  out.append("\n\n");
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
    // Every rule gets its line, even with a count of 0, so the summary has the same rows for every
    // load.
    appendCountLine(out, counts.ruleFailures[rule], RULE_SUMMARY[rule]);
  }
  appendRule(out, '-');
  appendCountLine(out, totalErrors(counts),
                  " - total count of all errors in all records.");
  appendCountLine(out, counts.recordsWithMultipleErrors,
                  " - count of records with multiple errors.");
  out += '\n';
}
