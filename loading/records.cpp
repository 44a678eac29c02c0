#include "loading/records.h"

#include <cstring>
#include <utility>

#include "loading/scan.h"

namespace {

// A blank around a cell; the separator is never one, even a tab.
bool isBlank(char c, char separator) {
  return c != separator && (c == ' ' || (c >= '\t' && c <= '\r'));
}

// Counts a character of a quoted cell: a byte that does not continue a
// UTF-8 sequence starts a character.
void countQuoted(CsvScan& s, char c) {
  s.quotedCharacters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  s.quotedLineBreaks += c == '\n';
  if (c == '\n') s.spansLines = true;
  if (s.spansLines && (s.quotedCharacters > CELL_CHARACTERS_MAX ||
                       s.quotedLineBreaks > CELL_LINE_BREAKS_MAX)) {
    s.pastBounds = true;
  }
}

// Marks text other than blanks after a quoted cell's closing quote. After a
// cell that holds line breaks no spreadsheet writes it: that closing quote
// was another cell's, and the quote that opened the cell a stray.
void noteTextAfterQuotes(CsvScan& s) {
  s.cell.textAfterQuotes = true;
  if (s.spansLines) s.pastBounds = true;
}

// Ends the cell being scanned where a separator stands, or the record ends,
// at `at`, into `cells`. An unquoted cell is among them already.
inline void endCell(CsvScan& s, std::size_t at, std::vector<Cell>& cells) {
  if (s.place == CsvPlace::CELL_START) {
    cells.push_back({at, at, at, at, false, false, false});
  } else if (s.place != CsvPlace::UNQUOTED) {
    s.escapes = s.escapes || s.cell.escapes;
    cells.push_back(s.cell);
  }
  s.place = CsvPlace::CELL_START;
}

// Takes an unquoted cell, whose first character stands at `i`, whole into
// `cells`, up to the next separator or the end of the line, without the
// blanks before that; returns the position before the separator, where the
// scan goes on. Nearly every cell is unquoted, and short: taken at once, by
// a plain loop rather than a call of memchr for each, and made from
// registers rather than read back from the scan just after its parts were
// written there (a load that waits on those stores), a CSV loads in about 9%
// less time.
std::size_t takeUnquoted(std::string_view line,
                         std::size_t base,
                         std::size_t i,
                         char separator,
                         std::vector<Cell>& cells) {
  std::size_t stop = i + 1;
  while (stop < line.size() && line[stop] != separator) ++stop;
  std::size_t last = stop;
  while (last > i + 1 && isBlank(line[last - 1], separator)) --last;
  cells.push_back(
      {base + i, base + last, base + i, base + last, false, false, false});
  return stop - 1;
}

// Starts a cell at `i`, its first character that is not a blank, or passes
// over a blank; returns where the scan goes on.
std::size_t startCell(std::string_view line,
                      std::size_t base,
                      std::size_t i,
                      char separator,
                      CsvScan& s,
                      std::vector<Cell>& cells) {
  std::size_t at = base + i;
  if (line[i] == '"') {
    s.place = CsvPlace::QUOTED;
    s.cell = {at + 1, at + 1, at, at + 1, true, false, false};
    s.quotedCharacters = 0;
    s.quotedLineBreaks = 0;
    s.spansLines = false;
  } else if (!isBlank(line[i], separator)) {
    s.place = CsvPlace::UNQUOTED;
    return takeUnquoted(line, base, i, separator, cells);
  }
  return i;
}

// One character `c`, at `at`, of a quoted cell or just after one of its
// quotes.
void stepQuoted(CsvScan& s, char c, std::size_t at, char separator) {
  if (s.place == CsvPlace::QUOTED) {
    s.cell.rawEnd = at + 1;
    if (c == '"') {
      s.place = CsvPlace::QUOTE_IN_QUOTED;
      s.cell.end = at;
    } else {
      countQuoted(s, c);
    }
    return;
  }
  bool blank = isBlank(c, separator);
  if (!blank) s.cell.rawEnd = at + 1;
  if (s.place == CsvPlace::QUOTE_IN_QUOTED && c == '"') {
    s.place = CsvPlace::QUOTED;
    s.cell.escapes = true;
    countQuoted(s, c);
  } else if (!blank) {
    s.place = CsvPlace::AFTER_QUOTES;
    noteTextAfterQuotes(s);
  } else {
    s.place = CsvPlace::AFTER_QUOTES;
  }
}

// Steps the scan over `line`, whose first byte stands at `base` in the
// record's text. A line that ends inside a quoted cell goes on after a line
// break, which the caller counts.
void scanLine(CsvScan& s,
              std::string_view line,
              std::size_t base,
              char sep,
              std::vector<Cell>& cells) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (s.place != CsvPlace::QUOTED && c == sep) {
      endCell(s, base + i, cells);
    } else if (s.place == CsvPlace::CELL_START) {
      i = startCell(line, base, i, sep, s, cells);
    } else if (s.place != CsvPlace::UNQUOTED) {
      // (An unquoted cell was taken up to its separator at its start.)
      stepQuoted(s, c, base + i, sep);
    }
  }
}

void startScan(CsvScan& s) {
  s.place = CsvPlace::CELL_START;
  s.cell = {};
  s.quotedCharacters = 0;
  s.quotedLineBreaks = 0;
  s.spansLines = false;
  s.pastBounds = false;
  s.escapes = false;
}

// Makes the text of each cell with "" pairs in `unescaped`, each pair one
// quote, and moves the cell's bounds there.
void unescapeCells(std::string& unescaped, Record& record) {
  unescaped.clear();
  for (Cell& cell : record.cells) {
    if (!cell.escapes) continue;
    std::string_view held =
        record.text.substr(cell.begin, cell.end - cell.begin);
    cell.begin = unescaped.size();
    for (std::size_t i = 0; i < held.size(); ++i) {
      unescaped += held[i];
      if (held[i] == '"') ++i;  // the second quote of a pair
    }
    cell.end = unescaped.size();
  }
  record.unescaped = unescaped;
}

// Makes `record` its first line alone, with its `first` cells and the open
// one `open`, and comes back to read the lines after it again.
void takeFirstLineAlone(RecordReader& r,
                        const LinePlace& afterFirst,
                        std::size_t first,
                        const Cell& open,
                        Record& record) {
  returnTo(*r.lines, afterFirst);
  letGo(*r.lines);
  r.joined.resize(open.rawEnd);
  record.text = r.joined;
  record.lines = 1;
  record.cells.resize(first);
  record.cells.push_back(open);
}

// What to do with the line after a record's open quoted cell.
enum class NextLine { GO_ON, STRAY, NO_ROOM };

NextLine judgeNextLine(const RecordReader& r,
                       IoStatus got,
                       const Line& line,
                       bool heldElsewhere) {
  if (got == IoStatus::DONE && line.kind == LineKind::NO_ROOM &&
      heldElsewhere) {
    return NextLine::NO_ROOM;
  }
  if (got == IoStatus::ENDED || line.kind != LineKind::TEXT ||
      r.joined.size() + 1 + line.text.size() > longestLine(*r.lines)) {
    return NextLine::STRAY;
  }
  return NextLine::GO_ON;
}

// A record whose first line ends inside a quoted cell, being read on.
struct OpenRecord {
  LinePlace afterFirst;  // held, to come back to for a stray quote
  std::size_t first;     // the first line's cells before the open one
  Cell open;             // the open one, up to the first line's end
  // Another hold on the reader leaves less room than any cell needs: that
  // one's holder must let go before the record can be told.
  bool heldElsewhere;
};

// Takes the next line of an open record into it. Sets `made` once the
// record is whole, or turned out its first line alone: the quote a stray,
// or no room for the rest beside another hold.
IoStatus takeNextLine(RecordReader& r,
                      const OpenRecord& open,
                      Record& record,
                      bool& made) {
  Line line;
  IoStatus got = readLine(*r.lines, line);
  if (got == IoStatus::FAILED || got == IoStatus::INTERRUPTED) {
    letGo(*r.lines);
    return got;
  }
  NextLine next = judgeNextLine(r, got, line, open.heldElsewhere);
  // A line that is an order of its own belongs to no quoted cell.
  if (next == NextLine::GO_ON && r.isOrderLine && r.isOrderLine(line.text)) {
    next = NextLine::STRAY;
  }
  made = true;
  if (next == NextLine::NO_ROOM) {
    takeFirstLineAlone(r, open.afterFirst, open.first, open.open, record);
    record.noRoom = true;
    return IoStatus::DONE;
  }
  countQuoted(r.scan, '\n');
  if (next == NextLine::GO_ON) {
    scanLine(r.scan, line.text, r.joined.size() + 1, r.separator, record.cells);
  }
  if (next == NextLine::STRAY || r.scan.pastBounds) {
    takeFirstLineAlone(r, open.afterFirst, open.first, open.open, record);
    record.refusal.problem = Problem::QUOTE_NEVER_CLOSES;
    record.refusal.quoteCell = static_cast<int>(open.first);
    return IoStatus::DONE;
  }
  countEndInQuotes(*r.lines);
  r.joined += '\n';
  r.joined.append(line.text);
  ++record.lines;
  made = r.scan.place != CsvPlace::QUOTED;
  if (made) {
    letGo(*r.lines);
    record.text = r.joined;
    endCell(r.scan, r.joined.size(), record.cells);
  }
  return IoStatus::DONE;
}

// Reads on over the lines of a record whose first line ends inside a
// quoted cell, until the cell closes or its quote turns out a stray.
IoStatus readQuotedLines(RecordReader& r, Record& record) {
  // The first line is copied: the lines after it may move the buffer.
  r.joined.assign(record.text);
  OpenRecord open{{}, record.cells.size(), r.scan.cell, holdsPlace(*r.lines)};
  open.open.end = open.open.rawEnd = r.joined.size();
  open.afterFirst = holdPlace(*r.lines);
  bool made = false;
  IoStatus got = IoStatus::DONE;
  while (!made && got == IoStatus::DONE) {
    got = takeNextLine(r, open, record, made);
  }
  return got;
}

// Makes `record`, whose quote opened on its first line never closes there,
// that line alone, refused for the quote.
void leaveQuoteOpen(CsvScan& scan, Record& record) {
  Cell open = scan.cell;
  open.end = open.rawEnd = record.text.size();
  record.refusal.problem = Problem::QUOTE_NEVER_CLOSES;
  record.refusal.quoteCell = static_cast<int>(record.cells.size());
  record.cells.push_back(open);
}

// Splits `record`, its first line just read, into its cells, reading on
// over the lines a quoted cell takes.
IoStatus splitRecord(RecordReader& r, Record& record) {
  startScan(r.scan);
  scanLine(r.scan, record.text, 0, r.separator, record.cells);
  if (r.scan.place != CsvPlace::QUOTED) {
    endCell(r.scan, record.text.size(), record.cells);
  } else if (record.cells.size() + 1 < r.fewestCellsToGoOn) {
    leaveQuoteOpen(r.scan, record);
  } else {
    IoStatus got = readQuotedLines(r, record);
    if (got != IoStatus::DONE) return got;
  }
  if (r.scan.escapes || r.scan.cell.escapes) unescapeCells(r.unescaped, record);
  return IoStatus::DONE;
}

}  // namespace

RecordReader makeRecordReader(LineReader& lines,
                              char separator,
                              RecordRules rules) {
  RecordReader reader;
  reader.lines = &lines;
  reader.separator = separator;
  reader.splitEvery = rules.splitEvery;
  reader.fewestCellsToGoOn = rules.fewestCellsToGoOn;
  reader.isOrderLine = std::move(rules.isOrderLine);
  return reader;
}

void splitLine(std::string_view line,
               char separator,
               std::string& unescaped,
               Record& record) {
  record = Record{};
  record.text = line;
  record.lines = 1;
  CsvScan scan;
  scanLine(scan, line, 0, separator, record.cells);
  if (scan.place == CsvPlace::QUOTED) {
    leaveQuoteOpen(scan, record);
  } else {
    endCell(scan, line.size(), record.cells);
  }
  if (scan.escapes || scan.cell.escapes) unescapeCells(unescaped, record);
}

IoStatus readRecord(RecordReader& r, Record& record) {
  Line line;
  IoStatus got = readLine(*r.lines, line);
  if (got != IoStatus::DONE) return got;
  record.text = line.text;
  record.firstLine = line.number;
  record.lines = 1;
  record.refusal = {};
  record.noRoom = line.kind == LineKind::NO_ROOM;
  record.cells.clear();
  record.unescaped = {};
  if (line.kind == LineKind::TOO_LONG) {
    record.refusal.problem = Problem::TOO_LONG;
    return IoStatus::DONE;
  }
  if (r.separator == 0 || line.kind != LineKind::TEXT) return IoStatus::DONE;
  // Nearly every record is its line alone; only a quote can take more.
  bool quote = !line.text.empty() &&
               std::memchr(line.text.data(), '"', line.text.size()) != nullptr;
  if (!quote && !r.splitEvery) return IoStatus::DONE;
  return splitRecord(r, record);
}

bool isEmptyRow(const Record& record) {
  for (const Cell& cell : record.cells) {
    if (cell.textAfterQuotes) return false;
    for (char c : cellText(record, cell)) {
      if (!isStreamSpace(c)) return false;
    }
  }
  return true;
}
