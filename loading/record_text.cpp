#include "loading/record_text.h"

#include "loading/csv.h"

namespace {

// Makes `record` its first line alone, refused for the quote that opens
// `cell` and never closes, and comes back to read the lines after it again.
void takeStrayQuote(LineReader& reader,
                    const LinePlace& afterFirst,
                    std::size_t firstLength,
                    int cell,
                    std::string& joined,
                    RecordText& record) {
  returnTo(reader, afterFirst);
  letGo(reader);
  joined.resize(firstLength);
  record.text = joined;
  record.lines = 1;
  record.refusal = {Problem::QUOTE_NEVER_CLOSES, Field::ORDER_DATE, cell, {}};
}

}  // namespace

IoStatus finishQuotedRecord(LineReader& reader,
                            char separator,
                            std::string& joined,
                            RecordText& record) {
  CsvScan scan;
  scanCsv(record.text, separator, scan);
  if (scan.place != CsvPlace::QUOTED) return IoStatus::DONE;
  // The first line is copied: the lines after it may move the buffer.
  joined.assign(record.text);
  std::size_t firstLength = joined.size();
  int cell = scan.cell;
  // Another hold on the reader leaves less room than any cell needs: that
  // one's holder must let go before the record can be told.
  bool heldElsewhere = reader.holds > 0;
  LinePlace afterFirst = holdPlace(reader);
  for (;;) {
    Line line{};
    IoStatus got = readLine(reader, line);
    if (got == IoStatus::FAILED || got == IoStatus::INTERRUPTED) {
      letGo(reader);
      return got;
    }
    if (got == IoStatus::DONE && line.kind == LineKind::NO_ROOM &&
        heldElsewhere) {
      returnTo(reader, afterFirst);
      letGo(reader);
      record.noRoom = true;
      return IoStatus::DONE;
    }
    scanCsvLineBreak(scan);
    if (got == IoStatus::ENDED || line.kind != LineKind::TEXT ||
        joined.size() + 1 + line.text.size() > reader.longestLine) {
      takeStrayQuote(reader, afterFirst, firstLength, cell, joined, record);
      return IoStatus::DONE;
    }
    scanCsv(line.text, separator, scan);
    if (isPastCellBounds(scan)) {
      takeStrayQuote(reader, afterFirst, firstLength, cell, joined, record);
      return IoStatus::DONE;
    }
    joined += '\n';
    joined.append(line.text);
    ++record.lines;
    if (scan.place != CsvPlace::QUOTED) {
      letGo(reader);
      record.text = joined;
      return IoStatus::DONE;
    }
  }
}
