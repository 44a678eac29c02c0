// Loading one regional sales data file into the order store.

#ifndef VELLUMSTONE_LOADING_UPLOAD_H_
#define VELLUMSTONE_LOADING_UPLOAD_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "loading/format.h"
#include "loading/lines.h"
#include "loading/listing.h"
#include "loading/source.h"
#include "loading/validation.h"
#include "store/orders.h"

// What a load did.
struct LoadResult {
  LoadEnd end;
  std::size_t added;   // orders stored; 0 unless it FINISHED
  long long lastLine;  // the last line read whole and listed; the header is
                       // line 1, and 0 means not even the header was read
};

// What a load needs to know beyond what the file itself shows.
struct ReadOptions {
  FormatSettings format;
  // The size of a regular file, from which room for its orders is taken
  // once its first records have been read; 0 when it is not known (a pipe).
  std::uintmax_t fileSize = 0;
};

// Reads a data file's bytes from `source`, `readBlock` bytes at a time (the
// tests make it small, so that a read fails at a chosen place), decoded
// from UTF-16 when they begin with its byte-order mark (loading/text.h),
// in the format that readFileFormat decides from the file and `options`.
// Prints the listing header, or, for a spreadsheet's workbook, only a line
// saying so; then what the header was (appendListingNotes); then reads one
// record after another. Each record is checked against the business rules,
// appended to the store when it passes them all, and echoed with its error
// messages. A record that cannot be read is reported in the listing by the
// number of its first line, with why, and skipped; an empty one is passed
// over. Adds what it saw to `counts`. Prints no summary.
//
// When reading fails part-way, memory runs out (whatever allocation fails)
// or the operator presses Ctrl-C (looked for before every record and once
// more at the end), the load is all or nothing: the listing shows every
// line up to the last one read whole and listed, then a note saying why and
// after which line; the columns are put back as they were and the memory
// this file's orders took is given back; `counts` covers exactly the lines
// listed.
LoadResult loadRecords(const ByteSource& source,
                       std::ostream& out,
                       LoadCounts& counts,
                       OrderStore& store,
                       const ReadOptions& options = {},
                       std::size_t readBlock = READ_BLOCK);

// Loads the data file at `path`, printing to `out`: a line break, then either
// the lines saying the file failed to open, with the path as typed, or the
// opening line, the listing and the error summary. A path pasted with blanks
// around it or wrapped in quotes opens too (loading/open.h), and the opening
// line then shows the name that opened. Either path is shown as
// common/shown_text.h shows text. A file whose name ends in ".csv", in
// any case, is read as a spreadsheet's CSV; short dates and code pages as
// the user's settings say where the file does not show them. What is
// printed before the file is read is flushed first. Switches `out` to fixed
// notation with two decimals, which stays in force afterwards.
//
// All or nothing, whatever fails inside it: either every valid record of the
// file is added, or the store is left exactly as it was. Ctrl-C while a
// pipe is being opened prints MESSAGE_COMMAND_INTERRUPTED. Nothing throws
// but a failure of `out`.
LoadResult loadDataFile(std::ostream& out,
                        const std::string& path,
                        OrderStore& store);

// U: loadDataFile, and sets `loadSucceeded` to true when the load finished
// and added at least one order; leaves it as it is otherwise.
void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                OrderStore& store);

// The same, to standard output.
void uploadFile(std::string path, bool& loadSucceeded, OrderStore& store);

#endif  // VELLUMSTONE_LOADING_UPLOAD_H_
