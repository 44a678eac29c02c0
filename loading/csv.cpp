#include "loading/csv.h"

#include "loading/scan.h"

namespace {

// A blank around a cell; the separator is never one, even a tab.
bool isBlank(char c, char separator) {
  return c != separator && isStreamSpace(c);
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
  s.textAfterQuotes = true;
  if (s.spansLines) s.pastBounds = true;
}

// The cell that ends at the separator or the end of the record.
CsvCell endedCell(const CsvScan& s) {
  bool quoted =
      s.place == CsvPlace::QUOTE_IN_QUOTED || s.place == CsvPlace::AFTER_QUOTES;
  if (s.place == CsvPlace::CELL_START) {
    return {s.cellEnd, s.cellEnd, s.cellEnd, s.cellEnd, false, false, false};
  }
  return {s.cellBegin,
          s.cellEnd,
          s.rawBegin,
          s.rawEnd,
          quoted,
          quoted && s.escapes,
          quoted && s.textAfterQuotes};
}

// Takes the rest of an unquoted cell from `i` at once, up to the next
// separator or the end of the text: moves the cell's end past its last
// character that is not a blank, and returns the position before the
// separator, where the machine goes on. Nearly every cell is unquoted, and
// a CSV's load takes about 7% fewer instructions than a step a character.
std::size_t restOfUnquoted(std::string_view text,
                           char separator,
                           std::size_t i,
                           CsvScan& s) {
  std::size_t stop = text.find(separator, i);
  if (stop == std::string_view::npos) stop = text.size();
  std::size_t last = stop;
  while (last > i && isBlank(text[last - 1], separator)) --last;
  if (last > i) s.cellEnd = s.rawEnd = last;
  return stop - 1;
}

// The one machine. Calls `onCell` with each cell that a separator ends; the
// last cell of a record is the caller's to end.
template <typename OnCell>
void step(std::string_view text, char separator, CsvScan& s, OnCell onCell) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (s.place != CsvPlace::QUOTED && c == separator) {
      if (s.place == CsvPlace::CELL_START) s.cellEnd = i;
      onCell(endedCell(s));
      ++s.cell;
      s.place = CsvPlace::CELL_START;
      continue;
    }
    switch (s.place) {
      case CsvPlace::CELL_START:
        if (c == '"') {
          s.place = CsvPlace::QUOTED;
          s.rawBegin = i;
          s.rawEnd = i + 1;
          s.cellBegin = i + 1;
          s.quotedCharacters = 0;
          s.quotedLineBreaks = 0;
          s.spansLines = false;
          s.escapes = false;
          s.textAfterQuotes = false;
        } else if (!isBlank(c, separator)) {
          s.place = CsvPlace::UNQUOTED;
          s.cellBegin = s.rawBegin = i;
          s.cellEnd = s.rawEnd = i + 1;
          i = restOfUnquoted(text, separator, i + 1, s);
        }
        break;
      case CsvPlace::UNQUOTED:
        i = restOfUnquoted(text, separator, i, s);
        break;
      case CsvPlace::QUOTED:
        s.rawEnd = i + 1;
        if (c == '"') {
          s.place = CsvPlace::QUOTE_IN_QUOTED;
          s.cellEnd = i;
        } else {
          countQuoted(s, c);
        }
        break;
      case CsvPlace::QUOTE_IN_QUOTED:
        if (!isBlank(c, separator)) s.rawEnd = i + 1;
        if (c == '"') {
          s.place = CsvPlace::QUOTED;
          s.escapes = true;
          countQuoted(s, c);
        } else {
          s.place = CsvPlace::AFTER_QUOTES;
          if (!isBlank(c, separator)) noteTextAfterQuotes(s);
        }
        break;
      case CsvPlace::AFTER_QUOTES:
        if (!isBlank(c, separator)) {
          noteTextAfterQuotes(s);
          s.rawEnd = i + 1;
        }
        break;
    }
  }
}

}  // namespace

void scanCsv(std::string_view text, char separator, CsvScan& scan) {
  step(text, separator, scan, [](const CsvCell&) {});
}

void scanCsvLineBreak(CsvScan& scan) { countQuoted(scan, '\n'); }

bool isPastCellBounds(const CsvScan& scan) { return scan.pastBounds; }

bool splitCsv(std::string_view record,
              char separator,
              std::vector<CsvCell>& cells) {
  cells.clear();
  CsvScan scan;
  step(record, separator, scan,
       [&cells](const CsvCell& cell) { cells.push_back(cell); });
  if (scan.place == CsvPlace::QUOTED) return false;
  if (scan.place == CsvPlace::CELL_START) scan.cellEnd = record.size();
  cells.push_back(endedCell(scan));
  return true;
}

std::string_view cellText(std::string_view record,
                          const CsvCell& cell,
                          std::string& scratch) {
  std::string_view text = record.substr(cell.begin, cell.end - cell.begin);
  if (!cell.escapes) return text;
  std::size_t made = scratch.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    scratch += text[i];
    if (text[i] == '"') ++i;  // the second quote of a pair
  }
  return std::string_view(scratch).substr(made);
}

bool isEmptyRow(const std::vector<CsvCell>& cells) {
  for (const CsvCell& cell : cells) {
    if (cell.begin != cell.end || cell.textAfterQuotes) return false;
  }
  return true;
}

int separatorsOutsideQuotes(std::string_view record, char separator) {
  CsvScan scan;
  scanCsv(record, separator, scan);
  return scan.cell;
}
