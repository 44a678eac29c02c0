// The text of one record after another: a line of a data file, or, in a
// spreadsheet's save, the lines that a quoted cell holding line breaks
// takes.

#ifndef VELLUMSTONE_LOADING_RECORD_TEXT_H_
#define VELLUMSTONE_LOADING_RECORD_TEXT_H_

#include <cstring>
#include <string>
#include <string_view>

#include "common/platform.h"
#include "loading/lines.h"
#include "loading/refusal.h"

struct RecordText {
  std::string_view text;  // valid until the next read
  long long firstLine;    // the number of its first line
  long long lines;        // the lines of the file it takes
  // TOO_LONG or QUOTE_NEVER_CLOSES when its text cannot be read as a
  // record; NONE otherwise.
  Refusal refusal;
  // Only while another place is held: the record does not fit beside what
  // that hold keeps, and nothing of it was taken.
  bool noRoom;
};

// Makes the rest of a record whose first line `first` holds a quote:
// finishRecord's slow path, for the few lines that need it.
IoStatus finishQuotedRecord(LineReader& reader,
                            char separator,
                            std::string& joined,
                            RecordText& record);

// Makes the record that starts with `first`, a line just read from
// `reader`. With a `separator` (',' or ';' in a CSV, '\t' in a
// tab-separated save; 0 for fields between blanks), a record whose first
// line ends inside a quoted cell goes on over the next lines, joined with
// LF in `joined`, until the quote closes. That cell must close within what
// a spreadsheet writes in one cell (CELL_CHARACTERS_MAX characters and
// CELL_LINE_BREAKS_MAX line breaks), with nothing but blanks between its
// closing quote and the next separator, and the record within the line
// limit; otherwise, or when the file ends first, the quote is a stray: the
// record is its first line alone, refused as QUOTE_NEVER_CLOSES (the cell it
// opens in `refusal.count`), and the lines after it are read again as
// records of their own. A line over the limit is a record refused as
// TOO_LONG. Returns DONE; or, when the source fails or is interrupted before
// the record is whole, that status, and then no record. Inline: nearly every
// record is its line alone, and a load reads millions.
inline IoStatus finishRecord(LineReader& reader,
                             const Line& first,
                             char separator,
                             std::string& joined,
                             RecordText& record) {
  record = {first.text, first.number, 1, {}, first.kind == LineKind::NO_ROOM};
  if (first.kind == LineKind::TOO_LONG) {
    record.refusal.problem = Problem::TOO_LONG;
    return IoStatus::DONE;
  }
  if (separator == 0 || first.kind != LineKind::TEXT ||
      std::memchr(first.text.data(), '"', first.text.size()) == nullptr) {
    return IoStatus::DONE;
  }
  return finishQuotedRecord(reader, separator, joined, record);
}

// Reads the next line and makes the record that starts with it; otherwise
// returns how the reader ended (readLine).
inline IoStatus readRecordText(LineReader& reader,
                               char separator,
                               std::string& joined,
                               RecordText& record) {
  Line line{};
  IoStatus got = readLine(reader, line);
  if (got != IoStatus::DONE) return got;
  return finishRecord(reader, line, separator, joined, record);
}

#endif  // VELLUMSTONE_LOADING_RECORD_TEXT_H_
