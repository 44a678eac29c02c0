// Loading one regional sales data file into the order store.

#ifndef VELLUMSTONE_LOADING_UPLOAD_H_
#define VELLUMSTONE_LOADING_UPLOAD_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "loading/lines.h"
#include "loading/source.h"
#include "loading/validation.h"
#include "store/orders.h"

// How a load ended.
enum class LoadEnd {
  FINISHED,       // the whole file was read
  READ_FAILED,    // reading it failed part-way
  OUT_OF_MEMORY,  // memory ran out part-way
  INTERRUPTED,    // the operator pressed Ctrl-C
};

// How a file's records are read, beyond what the file itself shows.
struct ReadOptions {
  bool commaSeparated = false;  // a spreadsheet's CSV, by the file's name
  bool dayFirst = false;        // the user's short dates put the day first
  // The size of a regular file, from which room for its orders is taken
  // once its first records have been read; 0 when it is not known (a pipe).
  std::uintmax_t fileSize = 0;
};

// Reads a data file's bytes from `source`, `readBlock` bytes at a time (the
// tests make it small, so that a read fails at a chosen place). Its records
// are read as a spreadsheet's CSV with `options.commaSeparated`
// (loading/csv.h: semicolons between the cells when the header has more of
// them than commas, and a record goes on over the line breaks of a quoted
// cell), as fields between blanks otherwise; short dates as
// `options.dayFirst` says (scanDate). A file that starts with a UTF-16
// byte-order mark is decoded as it is read (loading/text.h), and a line
// that cannot be decoded cannot be read; in any other file a record that
// is not valid UTF-8 has its tokens read as Windows-1252. Skips the first
// record (a header of any content), prints the listing header, then reads
// one record after another. Each record read is checked against the
// business rules, appended to the store when it passes them all, and
// echoed with its error messages. A record that cannot be read, or a line
// longer than LONGEST_LINE, is reported in the listing by the number of its
// first line and skipped; a line of only whitespace (in a CSV, of only
// empty cells) is passed over. Adds what it saw to `counts`. Prints no
// summary.
//
// When reading fails part-way, memory runs out or the operator presses
// Ctrl-C (looked for before every line and once more at the end), the load
// is all or nothing: the listing shows every line up to the last one read
// whole and listed, then a note saying why and after which line (the header
// being line 1, 0 when not even the header was read); the columns are put
// back as they were and the memory this file's orders took is given back;
// `counts` covers exactly the lines listed. Returns how it ended.
LoadEnd loadRecords(const ByteSource& source,
                    std::ostream& out,
                    LoadCounts& counts,
                    OrderStore& store,
                    const ReadOptions& options = {},
                    std::size_t readBlock = READ_BLOCK);

// Loads the data file at `path`, printing to `out`: a line break, then either
// the three lines saying the file failed to open (a missing file, an
// unreadable one or a directory), with the path as typed, or the opening
// line, the listing and the error summary. A path pasted with blanks around
// it or wrapped in quotes opens too, and the opening line then shows the
// name that opened. A file whose name ends in ".csv", in any case, is read
// as a spreadsheet's CSV. Switches `out` to fixed notation with two decimals,
// which stays in force afterwards.
//
// All or nothing, whatever fails inside it: either every valid record of the
// file is added and `loadSucceeded` is set to true (only when at least one
// was added), or the store is left exactly as it was and `loadSucceeded` as
// it is. A load cut short by the machine ends as loadRecords says; Ctrl-C
// while a pipe is being opened prints MESSAGE_COMMAND_INTERRUPTED. Lack of
// memory before the file is open throws std::bad_alloc, with nothing
// changed; once the file is open nothing throws but a failure of `out`.
void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                OrderStore& store);

// The same, to standard output.
void uploadFile(std::string path, bool& loadSucceeded, OrderStore& store);

#endif  // VELLUMSTONE_LOADING_UPLOAD_H_
