#include "loading/record_text.h"

#include <cstring>

#include "loading/csv.h"

namespace {

bool holdsQuote(std::string_view text) {
  return std::memchr(text.data(), '"', text.size()) != nullptr;
}

}  // namespace

IoStatus finishRecord(LineReader& reader,
                      const Line& first,
                      char csvSeparator,
                      std::string& joined,
                      RecordText& record) {
  record = {first.text, first.tooLong, 1};
  // Nearly every line holds no quote: it is a record of its own.
  if (csvSeparator == 0 || first.tooLong || !holdsQuote(first.text)) {
    return IoStatus::DONE;
  }
  CsvPlace place =
      csvPlaceAfter(first.text, csvSeparator, CsvPlace::CELL_START);
  if (place != CsvPlace::QUOTED) return IoStatus::DONE;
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
