/*
 * Completes a CSV record whose first line holds a quote by reading on while the text ends inside a
 * quoted cell. The quote state passes from line to line, and `joined` backs the resulting text.
 */
#include "loading/record_text.h"

#include "loading/csv.h"

IoStatus finishQuotedRecord(LineReader& reader,
                            const Line& first,
                            char csvSeparator,
                            std::string& joined,
                            RecordText& record) {
  CsvPlace place =
      csvPlaceAfter(first.text, csvSeparator, CsvPlace::CELL_START);
  // Quotes that close on this line leave finishRecord's result standing.
  if (place != CsvPlace::QUOTED) return IoStatus::DONE;
  // Copied now because the next read may invalidate `first.text`.
  joined.assign(first.text);
  for (;;) {
    Line line{};
    IoStatus got = readLine(reader, line);
    if (got == IoStatus::ENDED) {
      record = {std::string_view(), true, record.lines};
      return IoStatus::DONE;
    }
    if (got != IoStatus::DONE) return got;
    ++record.lines;
    // The 1 counts the line break: with a limit of 10, 6 joined bytes and 4 more make 11.
    if (line.tooLong ||
        joined.size() + 1 + line.text.size() > reader.longestLine) {
      record = {std::string_view(), true, record.lines};
      return IoStatus::DONE;
    }
    joined += '\n';
    joined.append(line.text);
    place = csvPlaceAfter(line.text, csvSeparator, place);
    if (place != CsvPlace::QUOTED) {
      record.text = joined;
      return IoStatus::DONE;
    }
  }
}
