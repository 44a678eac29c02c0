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

// Makes the record that starts with `first`, a line just read from
// `reader`. In a CSV (`csvSeparator` is ',' or ';'; 0 for any other file),
// a record whose text ends inside a quoted cell goes on on the next line,
// joined with a line break in `joined`, until its quotes close. A record
// whose text grows past the reader's longest line, that meets a line over
// that limit, or whose quote is still open at the end of the file is
// unreadable, and takes the lines it read so far. Returns DONE; or, when
// the source fails or is interrupted before the record is whole, that
// status, and then no record.
IoStatus finishRecord(LineReader& reader,
                      const Line& first,
                      char csvSeparator,
                      std::string& joined,
                      RecordText& record);

// Reads the next line and makes the record that starts with it; otherwise
// returns how the reader ended (readLine). Inline: nearly every record is
// the line itself, and a load reads millions.
inline IoStatus readRecordText(LineReader& reader,
                               char csvSeparator,
                               std::string& joined,
                               RecordText& record) {
  Line line{};
  IoStatus got = readLine(reader, line);
  if (got != IoStatus::DONE) return got;
  if (csvSeparator == 0 || line.tooLong ||
      std::memchr(line.text.data(), '"', line.text.size()) == nullptr) {
    record = {line.text, line.tooLong, 1};
    return IoStatus::DONE;
  }
  return finishRecord(reader, line, csvSeparator, joined, record);
}

#endif  // VELLUMSTONE_LOADING_RECORD_TEXT_H_
