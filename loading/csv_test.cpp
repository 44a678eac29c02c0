#include "loading/csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cells of `record` as text, quoted cells in [brackets], "<open>" when a
// quote is left open, "<after>" after a cell with text after its quotes.
std::vector<std::string> cellsOf(const std::string& record,
                                 char separator = ',') {
  std::vector<CsvCell> cells;
  std::vector<std::string> texts;
  bool closed = splitCsv(record, separator, cells);
  std::string scratch;
  scratch.reserve(record.size());
  for (const CsvCell& cell : cells) {
    std::string text(cellText(record, cell, scratch));
    if (cell.quoted) text.insert(0, "[").append("]");
    if (cell.textAfterQuotes) text += "<after>";
    texts.push_back(text);
  }
  if (!closed) texts.emplace_back("<open>");
  return texts;
}

using Cells = std::vector<std::string>;

TEST(CsvTest, SplitsCellsAsASpreadsheetQuotesThem) {
  struct {
    std::string record;
    char separator;
    Cells cells;
  } cases[] = {
      {"", ',', {""}},
      {"a,b", ',', {"a", "b"}},
      {"a,,b,", ',', {"a", "", "b", ""}},
      {" a ,\tb\t, c d ", ',', {"a", "b", "c d"}},
      {"\"a,b\",c", ',', {"[a,b]", "c"}},
      {"\"a\"\"b\",c", ',', {"[a\"b]", "c"}},
      {"\"\"\"\"", ',', {"[\"]"}},
      {"\"\",x", ',', {"[]", "x"}},
      {"a\"b,c", ',', {"a\"b", "c"}},  // a quote inside a cell is text
      {" \"a\" ,b", ',', {"[a]", "b"}},
      {"\"a\"x,b", ',', {"[a]<after>", "b"}},
      {"\"a\" x", ',', {"[a]<after>"}},
      {"\"a\nb\",c", ',', {"[a\nb]", "c"}},
      {"\"a, \"\"b\"\",\nc\",d", ',', {"[a, \"b\",\nc]", "d"}},
      {"a,\"b", ',', {"a", "<open>"}},
      {"\"a\"\"", ',', {"<open>"}},
      {"a;b,c;\"d;e\"", ';', {"a", "b,c", "[d;e]"}},
      {"a\t b \t\"c\td\"", '\t', {"a", "b", "[c\td]"}},
      {"a b\tc", '\t', {"a b", "c"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cellsOf(c.record, c.separator), c.cells) << c.record;
  }
}

// A record read a line at a time, as the record reader reads it, ends where
// the same record split whole says: inside quotes or not, in the same cell.
TEST(CsvTest, ScanningLineByLineStopsWhereSplittingDoes) {
  struct {
    std::vector<std::string> lines;
    CsvPlace place;  // after the last line
    int cell;
  } cases[] = {
      {{"a,b,c"}, CsvPlace::UNQUOTED, 2},
      {{"a,b,"}, CsvPlace::CELL_START, 2},
      {{"a,\"b"}, CsvPlace::QUOTED, 1},
      {{"a,\"b", "c\",d"}, CsvPlace::UNQUOTED, 2},
      {{"a,\"b", "c\"\"", "\""}, CsvPlace::QUOTE_IN_QUOTED, 1},
      {{"\"\"\"b"}, CsvPlace::QUOTED, 0},  // "" is a quote, not the end
      {{"\"a\"\"", "b\""}, CsvPlace::QUOTE_IN_QUOTED, 0},
      {{"\"a\" "}, CsvPlace::AFTER_QUOTES, 0},
      {{"\"a,b", "c,d", "e\",f"}, CsvPlace::UNQUOTED, 1},
  };
  for (const auto& c : cases) {
    CsvScan scan;
    std::string whole;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      if (i > 0) {
        scanCsvLineBreak(scan);
        whole += '\n';
      }
      scanCsv(c.lines[i], ',', scan);
      whole += c.lines[i];
    }
    EXPECT_EQ(scan.place, c.place) << whole;
    EXPECT_EQ(scan.cell, c.cell) << whole;
    std::vector<CsvCell> cells;
    EXPECT_EQ(splitCsv(whole, ',', cells), c.place != CsvPlace::QUOTED)
        << whole;
  }
}

// A quoted cell that holds line breaks must close within what a spreadsheet
// writes in one cell; one on a single line may be as long as its line.
TEST(CsvTest, CellBoundsCountCharactersAndLineBreaks) {
  auto pastBounds = [](const std::vector<std::string>& lines) {
    CsvScan scan;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) scanCsvLineBreak(scan);
      scanCsv(lines[i], ',', scan);
    }
    return isPastCellBounds(scan);
  };
  // 32,767 characters in all, the line break counted: at the bound.
  std::string half(16383, 'x');
  EXPECT_FALSE(pastBounds({"a,\"" + half, half + "\",b"}));
  EXPECT_TRUE(pastBounds({"a,\"" + half, half + "x\",b"}));
  // Characters, not bytes: 16,383 two-byte letters on each line.
  std::string umlauts;
  for (int i = 0; i < 16383; ++i) umlauts += "\xC3\xBC";
  EXPECT_FALSE(pastBounds({"\"" + umlauts, umlauts + "\""}));
  // A "" pair is one character.
  EXPECT_FALSE(pastBounds({"\"" + half, std::string(16382, 'x') + "\"\"\""}));
  std::vector<std::string> lines = {"a,\"b"};
  for (int i = 0; i < 252; ++i) lines.emplace_back("x");
  lines.emplace_back("c\"");
  EXPECT_FALSE(pastBounds(lines));  // 253 line breaks
  lines.insert(lines.begin() + 1, "x");
  EXPECT_TRUE(pastBounds(lines));
  EXPECT_FALSE(pastBounds({"\"" + std::string(100000, 'x') + "\""}));
  // Only the cell that holds line breaks is bounded.
  EXPECT_FALSE(pastBounds({"\"a", "b\",\"" + std::string(40000, 'x') + "\""}));
}

TEST(CsvTest, RowsOfOnlyEmptyCellsAreEmpty) {
  struct {
    const char* line;
    char separator;
    bool empty;
  } cases[] = {
      {",,,,,,,,,", ',', true},
      {" , ,\t,\r", ',', true},
      {"", ',', true},
      {",,\"\",,", ',', true},
      {"\"\",\"\",\"\"", ',', true},
      {" \"\" ;\"\";;", ';', true},
      {";;;", ';', true},
      {",,,", ';', false},  // commas are text in a CSV of semicolons
      {",x,", ',', false},
      {",\" \",", ',', false},     // a blank is something
      {",\"\"\"\",", ',', false},  // a quote
      {",\"\"x,", ',', false},
  };
  for (const auto& c : cases) {
    std::vector<CsvCell> cells;
    ASSERT_TRUE(splitCsv(c.line, c.separator, cells)) << c.line;
    EXPECT_EQ(isEmptyRow(cells), c.empty) << c.line;
  }
}

TEST(CsvTest, SeparatorsAreCountedOutsideQuotes) {
  struct {
    const char* record;
    int commas;
    int semicolons;
  } cases[] = {
      {"a,b;c", 1, 1},
      {"\"a,b,c,d\";x;y", 0, 2},
      {"\"Bestell\ndatum\";Liefer;Stein", 0, 2},
      {"a;\"b;c\",d", 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(separatorsOutsideQuotes(c.record, ','), c.commas) << c.record;
    EXPECT_EQ(separatorsOutsideQuotes(c.record, ';'), c.semicolons) << c.record;
  }
}

}  // namespace
