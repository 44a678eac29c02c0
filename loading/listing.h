// Every line a load prints, in the listing's own words: the listing header,
// one line per record read with its error messages, a note for each
// unreadable line with why, the notes on the file and on a load cut short,
// and the boxed error summary. Each function appends to `out`.

#ifndef VELLUMSTONE_LOADING_LISTING_H_
#define VELLUMSTONE_LOADING_LISTING_H_

#include <cstddef>
#include <ostream>
#include <string>

#include "loading/fields.h"
#include "loading/file_format.h"
#include "loading/format.h"
#include "loading/refusal.h"
#include "loading/validation.h"

// The most text the listing gives one line of a data file: a record line
// with every rule's message, or a note.
inline constexpr std::size_t LONGEST_LISTING_ENTRY = 4096;

// More than the error summary of any load takes.
inline constexpr std::size_t ERROR_SUMMARY_ROOM = 4096;

// The most characters of a field's text that a reason shows.
inline constexpr std::size_t REASON_TEXT_MAX = 40;

// How a load ended.
enum class LoadEnd {
  FINISHED,       // the whole file was read
  NOT_OPENED,     // the file could not be opened
  READ_FAILED,    // reading it failed part-way
  OUT_OF_MEMORY,  // memory ran out part-way
  INTERRUPTED,    // the operator pressed Ctrl-C
};

// Two header lines of 54 characters and a rule of 55 dashes.
void appendListingHeader(std::string& out);

// The record's dates (zero-filled, always with "/"), stone code (as shown,
// common/shown_text.h), dimensions with two decimals and edge counts on one
// line; then, if rules failed, their
// messages in rule order, one per line, and an empty line.
void appendRecordLine(std::string& out,
                      const OrderRecord& record,
                      unsigned failures);

// What the listing says before its first record: that the file is a
// workbook and not text; that the header's quote never closes; that the
// header reads as an order and was not loaded; that the columns are read
// by the header's names, and which are passed over, or that a header of
// more cells than the fields and a note names not every field; how the
// dates were read, when they did not show it whole.
void appendListingNotes(std::string& out,
                        const FileFormat& format,
                        const Header& header);

// The note that stands in the listing for the record that starts at line
// `lineNumber` (the header being line 1), which could not be read; then a
// line saying why, with `refusal`'s text (UTF-8) shown as
// common/shown_text.h shows it (<TAB>, <0x1B>, <U+202E> and the like), and
// cut after REASON_TEXT_MAX characters; then an empty line.
void appendUnreadableLine(std::string& out,
                          long long lineNumber,
                          const Refusal& refusal);

// The line that says why, alone, as appendUnreadableLine writes it.
void appendReason(std::string& out, const Refusal& refusal);

// Writes the note that ends the listing of a load that `end` cut short
// after line `lastLine`, saying that none of the file's orders were kept,
// and an empty line, straight to `out`: it takes no memory, so that it can
// say that memory ran out.
// REQUIRES: end is READ_FAILED, OUT_OF_MEMORY or INTERRUPTED.
void writeCutShort(std::ostream& out, LoadEnd end, long long lastLine);

// The summary of a finished load, starting with the empty line that closes
// the listing. The skipped-lines count appears only when it is not 0; when
// no line was read as an order record and more than
// NOT_AN_ORDER_FILE_LINES were skipped, a line before the last says the
// file may not be an order file.
void appendErrorSummary(std::string& out, const LoadCounts& counts);

#endif  // VELLUMSTONE_LOADING_LISTING_H_
