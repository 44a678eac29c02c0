// The text of one record after another: a line of a data file, or, in a
// spreadsheet's CSV, the lines that a quoted cell holding line breaks takes.

#ifndef VELLUMSTONE_LOADING_RECORD_TEXT_H_
#define VELLUMSTONE_LOADING_RECORD_TEXT_H_

#include <cstring>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "loading/lines.h"

struct RecordText {
  std::string_view text;  // valid until the next read
  bool unreadable;        // too long, or a quote left open: no record
  long long lines;        // the lines of the file it took
};

// Makes the rest of a CSV record whose first line `first` holds a quote:
// finishRecord's slow path, for the few lines that need it.
IoStatus finishQuotedRecord(LineReader& reader,
                            const Line& first,
                            char csvSeparator,
                            std::string& joined,
                            RecordText& record);

// Makes the record that starts with `first`, a line just read from
// `reader`. In a CSV (`csvSeparator` is ',' or ';'; 0 for any other file),
// a record whose text ends inside a quoted cell goes on on the next line,
// joined with a line break in `joined`, until its quotes close. A record
// whose text grows past the reader's longest line, that meets a line over
// that limit, or whose quote is still open at the end of the file is
// unreadable, and takes the lines it read so far. Returns DONE; or, when
// the source fails or is interrupted before the record is whole, that
// status, and then no record. Inline: nearly every record is its line
// alone, and a load reads millions.
inline IoStatus finishRecord(LineReader& reader,
                             const Line& first,
                             char csvSeparator,
                             std::string& joined,
                             RecordText& record) {
  record = {first.text, first.tooLong, 1};
  if (csvSeparator == 0 || first.tooLong ||
      std::memchr(first.text.data(), '"', first.text.size()) == nullptr) {
    return IoStatus::DONE;
  }
  return finishQuotedRecord(reader, first, csvSeparator, joined, record);
}

// Reads the next line and makes the record that starts with it; otherwise
// returns how the reader ended (readLine).
inline IoStatus readRecordText(LineReader& reader,
                               char csvSeparator,
                               std::string& joined,
                               RecordText& record) {
  Line line{};
  IoStatus got = readLine(reader, line);
  if (got != IoStatus::DONE) return got;
  return finishRecord(reader, line, csvSeparator, joined, record);
}

#endif  // VELLUMSTONE_LOADING_RECORD_TEXT_H_
