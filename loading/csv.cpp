/*
 * Reads order rows from CSV text: parseCsvLine first splits a row into cells with readCell, then
 * converts the first ten in a fixed order into the record. An unquoted cell is a view of the row
 * and a quoted one a view of `scratch`, so neither may change while the cells are in use. The
 * other functions pick the separator from a header, recognize blank rows and follow the quoting
 * through text that comes in pieces.
 */
#include "loading/csv.h"

#include <array>
#include <cstddef>

#include "loading/scan.h"

namespace {

// Further cells are still split, so a bad quote in them fails the row, but their content is
// ignored.
constexpr std::size_t RECORD_CELLS = 10;

std::size_t skipSpace(std::string_view line, std::size_t i) {
  while (i < line.size() && isStreamSpace(line[i])) ++i;
  return i;
}

// Reads the cell that starts at `i` into `cell` and moves `i` to the
// separator after it, or the end of the text. False for a quote left open,
// or for text after a cell's closing quote.
bool readCell(std::string_view line,
              char separator,
              std::size_t& i,
              std::string_view& cell,
              std::string& scratch) {
  std::size_t start = skipSpace(line, i);
  // Only a quote that comes first opens a quoted cell; later ones are plain text. Whitespace
  // before the separator stays in the cell.
  if (start == line.size() || line[start] != '"') {
    std::size_t next = line.find(separator, start);
    i = next == std::string_view::npos ? line.size() : next;
    cell = line.substr(start, i - start);
    return true;
  }
  // Earlier quoted cells of the row are already in `scratch`; this one begins here.
  std::size_t made = scratch.size();
  for (i = start + 1;; ++i) {
    if (i == line.size()) return false;
    if (line[i] == '"') {
      // A doubled quote stands for one: "a""b" gives a"b.
      if (i + 1 < line.size() && line[i + 1] == '"') {
        ++i;
      } else {
        break;
      }
    }
    scratch += line[i];
  }
  cell = std::string_view(scratch).substr(made);
  i = skipSpace(line, i + 1);
  return i == line.size() || line[i] == separator;
}

// True when nothing but whitespace follows `p`.
bool nothingMore(const char* p, const char* end) {
  while (p < end && isStreamSpace(*p)) ++p;
  return p == end;
}

// As in the cell functions below, the value must fill its cell: anything but whitespace after it
// fails the row.
bool dateCell(
    std::string_view cell, bool dayFirst, int& year, int& month, int& day) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanDate(p, end, dayFirst, year, month, day) && nothingMore(p, end);
}

bool charCell(std::string_view cell, char& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanChar(p, end, value) && nothingMore(p, end);
}

bool dimensionCell(std::string_view cell, double& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanDimension(p, end, value) && nothingMore(p, end);
}

bool intCell(std::string_view cell, int& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanInt(p, end, value) && nothingMore(p, end);
}

bool tokenCell(std::string_view cell, std::string_view& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanToken(p, end, value) && nothingMore(p, end);
}

}  // namespace

bool parseCsvLine(std::string_view text,
                  OrderRecord& record,
                  std::string& scratch,
                  char separator,
                  bool dayFirst) {
  // Room for every quoted cell taken first: the cells view it as it fills.
  scratch.clear();
  // Quoted cells lose at least their quotes, so together they fit and appending never reallocates,
  // which would leave earlier views dangling.
  scratch.reserve(text.size());
  std::array<std::string_view, RECORD_CELLS> cells;
  std::size_t count = 0;
  // readCell stops on the separator and ++i steps over it. A separator at the very end therefore
  // adds one more, empty cell.
  for (std::size_t i = 0;; ++i) {
    std::string_view cell;
    if (!readCell(text, separator, i, cell, scratch)) return false;
    if (count < RECORD_CELLS) cells[count] = cell;
    ++count;
    if (i >= text.size()) break;
  }
  // Stops at the first bad cell with the earlier fields already written, so the record is only
  // usable on true.
  return count >= RECORD_CELLS &&
         dateCell(cells[0], dayFirst, record.orderYear, record.orderMonth,
                  record.orderDay) &&
         dateCell(cells[1], dayFirst, record.deliveryYear, record.deliveryMonth,
                  record.deliveryDay) &&
         charCell(cells[2], record.stoneCode) &&
         dimensionCell(cells[3], record.length) &&
         dimensionCell(cells[4], record.depth) &&
         dimensionCell(cells[5], record.height) &&
         intCell(cells[6], record.lengthEdges) &&
         intCell(cells[7], record.depthEdges) &&
         tokenCell(cells[8], record.orderNumber) &&
         tokenCell(cells[9], record.region);
}

// Separators, whitespace and "" cells count as nothing, so ;"" ; is empty, while """" holds a
// quote and is not.
bool isEmptyCsvRow(std::string_view line, char separator) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == separator || isStreamSpace(c)) continue;
    // An empty quoted cell: two quotes with no third after them.
    if (c != '"' || i + 1 == line.size() || line[i + 1] != '"' ||
        (i + 2 < line.size() && line[i + 2] == '"')) {
      return false;
    }
    ++i;
  }
  return true;
}

char csvSeparator(std::string_view header) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  for (char c : header) {
    commas += c == ',';
    semicolons += c == ';';
  }
  // A tie, or a header with neither, gives the comma.
  return semicolons > commas ? ';' : ',';
}

// Passing the result back as `from` carries the state over a break in the text, even one between
// the two quotes of a doubled quote.
CsvPlace csvPlaceAfter(std::string_view text, char separator, CsvPlace from) {
  CsvPlace place = from;
  for (char c : text) {
    switch (place) {
      // Whitespace leaves the state as it is, so a quote after it still opens a quoted cell, as in
      // readCell.
      case CsvPlace::CELL_START:
        if (c == '"') {
          place = CsvPlace::QUOTED;
        } else if (c != separator && !isStreamSpace(c)) {
          place = CsvPlace::UNQUOTED;
        }
        break;
      case CsvPlace::UNQUOTED:
      case CsvPlace::AFTER_QUOTES:
        if (c == separator) place = CsvPlace::CELL_START;
        break;
      case CsvPlace::QUOTED:
        if (c == '"') place = CsvPlace::QUOTE_IN_QUOTED;
        break;
      case CsvPlace::QUOTE_IN_QUOTED:
        // Only the character after a quote tells whether it closed the cell or was the first of a
        // doubled one.
        place = c == '"'         ? CsvPlace::QUOTED
                : c == separator ? CsvPlace::CELL_START
                                 : CsvPlace::AFTER_QUOTES;
        break;
    }
  }
  return place;
}
