#include "loading/csv.h"

#include <array>
#include <cstddef>

#include "loading/scan.h"

namespace {

constexpr std::size_t RECORD_CELLS = 10;

std::size_t skipSpace(std::string_view line, std::size_t i) {
  while (i < line.size() && isStreamSpace(line[i])) ++i;
  return i;
}

// Reads the cell that starts at `i` into `cell` and moves `i` to the comma
// after it, or the end of the line. False for a quote left open, or for
// text after a cell's closing quote.
bool readCell(std::string_view line,
              std::size_t& i,
              std::string_view& cell,
              std::string& scratch) {
  std::size_t start = skipSpace(line, i);
  if (start == line.size() || line[start] != '"') {
    std::size_t comma = line.find(',', start);
    i = comma == std::string_view::npos ? line.size() : comma;
    cell = line.substr(start, i - start);
    return true;
  }
  std::size_t made = scratch.size();
  for (i = start + 1;; ++i) {
    if (i == line.size()) return false;
    if (line[i] == '"') {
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
  return i == line.size() || line[i] == ',';
}

// True when nothing but whitespace follows `p`.
bool nothingMore(const char* p, const char* end) {
  while (p < end && isStreamSpace(*p)) ++p;
  return p == end;
}

bool dateCell(std::string_view cell, int& year, int& month, int& day) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  char separator;
  return scanInt(p, end, year) && scanChar(p, end, separator) &&
         scanInt(p, end, month) && scanChar(p, end, separator) &&
         scanInt(p, end, day) && nothingMore(p, end);
}

bool charCell(std::string_view cell, char& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanChar(p, end, value) && nothingMore(p, end);
}

bool doubleCell(std::string_view cell, double& value) {
  const char* p = cell.data();
  const char* end = p + cell.size();
  return scanDouble(p, end, value) && nothingMore(p, end);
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

bool parseCsvLine(std::string_view line,
                  OrderRecord& record,
                  std::string& scratch) {
  // Room for every quoted cell taken first: the cells view it as it fills.
  scratch.clear();
  scratch.reserve(line.size());
  std::array<std::string_view, RECORD_CELLS> cells;
  std::size_t count = 0;
  for (std::size_t i = 0;; ++i) {
    std::string_view cell;
    if (!readCell(line, i, cell, scratch)) return false;
    if (count < RECORD_CELLS) cells[count] = cell;
    ++count;
    if (i >= line.size()) break;
  }
  return count >= RECORD_CELLS &&
         dateCell(cells[0], record.orderYear, record.orderMonth,
                  record.orderDay) &&
         dateCell(cells[1], record.deliveryYear, record.deliveryMonth,
                  record.deliveryDay) &&
         charCell(cells[2], record.stoneCode) &&
         doubleCell(cells[3], record.length) &&
         doubleCell(cells[4], record.depth) &&
         doubleCell(cells[5], record.height) &&
         intCell(cells[6], record.lengthEdges) &&
         intCell(cells[7], record.depthEdges) &&
         tokenCell(cells[8], record.orderNumber) &&
         tokenCell(cells[9], record.region);
}

bool isEmptyCsvRow(std::string_view line) {
  for (char c : line) {
    if (c != ',' && !isStreamSpace(c)) return false;
  }
  return true;
}
