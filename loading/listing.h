// The text a load prints: the listing header, one line per record read with
// its error messages, a note for each unreadable line, and the boxed error
// summary. Each function appends to `out`.

#ifndef VELLUMSTONE_LOADING_LISTING_H_
#define VELLUMSTONE_LOADING_LISTING_H_

#include <cstddef>
#include <string>

#include "loading/record.h"
#include "loading/validation.h"

// The most text the listing gives one line of a data file: a record line
// with every rule's message, or a note.
inline constexpr std::size_t LONGEST_LISTING_ENTRY = 4096;

// More than the error summary of any load takes.
inline constexpr std::size_t ERROR_SUMMARY_ROOM = 4096;

// Two header lines of 54 characters and a rule of 55 dashes.
void appendListingHeader(std::string& out);

// The record's dates (zero-filled, always with "/"), stone code, dimensions
// with two decimals and edge counts on one line; then, if rules failed, their
// messages in rule order, one per line, and an empty line.
void appendRecordLine(std::string& out,
                      const OrderRecord& record,
                      unsigned failures);

// The note and empty line that stand in the listing for line `lineNumber`
// (the header being line 1), which could not be read as a record.
void appendUnreadableLine(std::string& out, long long lineNumber);

// The summary of a finished load, starting with the empty line that closes
// the listing. The skipped-lines count appears only when it is not 0.
void appendErrorSummary(std::string& out, const LoadCounts& counts);

#endif  // VELLUMSTONE_LOADING_LISTING_H_
