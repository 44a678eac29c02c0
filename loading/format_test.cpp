#include "loading/format.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "loading/lines.h"
#include "loading/records.h"
#include "loading/testdata/byte_source.h"

namespace {

struct Decided {
  FileFormat format;
  Header header;
  std::string next;  // the record after the header, where the reader stands
};

Decided formatOf(const std::string& bytes, const FormatSettings& settings) {
  FixedBytes from(bytes);
  auto text = std::make_unique<TextReader>(sourceOf(from));
  LineReader reader = makeLineReader(
      [&text](char* buffer, std::size_t size) {
        return readText(*text, buffer, size);
      },
      5);
  Decided decided;
  EXPECT_EQ(
      readFileFormat(reader, *text, settings, decided.format, decided.header),
      IoStatus::DONE)
      << bytes;
  RecordReader records = makeRecordReader(reader, decided.format.separator);
  Record record;
  if (readRecord(records, record) == IoStatus::DONE) decided.next = record.text;
  return decided;
}

const FormatSettings US{false, {false, false}, 1252};
const FormatSettings US_CSV{true, {false, false}, 1252};
const FormatSettings UK{false, {true, false}, 1250};

TEST(FormatTest, LayoutAndSeparatorFromTheNameAndTheHeader) {
  struct {
    std::string bytes;
    FormatSettings settings;
    Layout layout;
    char separator;
    long long headerLines;
  } cases[] = {
      {"a b c\nx\n", US, Layout::FIELDS, 0, 1},
      {"a\tb\tc\nx\n", US, Layout::TAB_CELLS, '\t', 1},
      {"a,b;c\nx\n", US_CSV, Layout::CSV, ',', 1},
      {"a;b;c,d\nx\n", US_CSV, Layout::CSV, ';', 1},
      {"\"a,b,c,d\";x;y\nx\n", US_CSV, Layout::CSV, ';', 1},
      {"\"Bestell\ndatum\";Liefer;Stein\nx\n", US_CSV, Layout::CSV, ';', 2},
      {"a,\"b\r\nc\",d\nx\n", US_CSV, Layout::CSV, ',', 2},
  };
  for (const auto& c : cases) {
    Decided d = formatOf(c.bytes, c.settings);
    EXPECT_EQ(d.format.layout, c.layout) << c.bytes;
    EXPECT_EQ(d.format.separator, c.separator) << c.bytes;
    EXPECT_EQ(d.header.lines, c.headerLines) << c.bytes;
    EXPECT_EQ(d.next, "x") << c.bytes;
  }
}

// A tab-separated save's header that is a spreadsheet's row, ten cells or
// more between single tabs and perhaps empty ones after them, says how
// many cells its rows have; one aligned by hand says nothing. A .csv of
// more tabs than commas and semicolons is a tab-separated save.
TEST(FormatTest, AHeaderThatIsASpreadsheetsRow) {
  const std::string ten = "a\tb\tc\td\te\tf\tg\th\ti\tj";
  struct {
    std::string header;
    FormatSettings settings;
    Layout layout;
    std::size_t rowCells;
  } cases[] = {
      {ten, US, Layout::TAB_CELLS, 10},
      {ten + "\t\t", US, Layout::TAB_CELLS, 12},
      {"a b\tc\td\te\tf\tg\th\ti\tj\tk", US, Layout::TAB_CELLS, 10},
      {"a\tb\tc", US, Layout::TAB_CELLS, 0},
      {"a\t\tb\tc\td\te\tf\tg\th\ti\tj", US, Layout::TAB_CELLS, 0},
      {"a \tb\tc\td\te\tf\tg\th\ti\tj", US, Layout::TAB_CELLS, 0},
      {"\ta\tb\tc\td\te\tf\tg\th\ti\tj", US, Layout::TAB_CELLS, 0},
      {ten, US_CSV, Layout::TAB_CELLS, 10},
      {"a,b\tc\td", US_CSV, Layout::TAB_CELLS, 0},
      {"a,b,c\td", US_CSV, Layout::CSV, 0},
  };
  for (const auto& c : cases) {
    Decided d = formatOf(c.header + "\nx\n", c.settings);
    EXPECT_EQ(d.format.layout, c.layout) << c.header;
    EXPECT_EQ(d.format.rowCells, c.rowCells) << c.header;
  }
}

// A header whose titles name every field but leave a column untitled among
// them (two tabs in a row) is a spreadsheet's row only when the lines after
// it show it: each as wide, none of its cells with a blank at its edge, the
// named columns filled in every one. Lines aligned by hand show otherwise.
TEST(FormatTest, AHeaderWithAnUntitledColumn) {
  const std::string header =
      "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
      "DepthEdges\tOrderNumber\t\tRegion\n";
  const std::string row =
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO1\tAcme\tNorth\n";
  const std::string blankCell =
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO2\t\tNorth\n";
  const std::string noRegion =
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO3\t\t\n";
  struct {
    const char* what;
    std::string bytes;
    std::size_t rowCells;
    bool unshown;  // lines read between blanks, with the NOTE
  } cases[] = {
      {"rows as wide, the untitled column filled in each",
       header + row + "\t\t\t\t\t\t\t\t\t\t\n" + row, 11, false},
      {"rows as wide, the untitled column empty in each",
       header + blankCell + blankCell, 11, false},
      // A word in the untitled column of one full row and not of another:
      // a hand's line with a note after its region is one.
      {"rows as wide, the untitled column filled in some",
       header + row + blankCell, 0, true},
      {"no row after it", header, 0, false},
      {"a row of another width", header + row + "2015/10/05\t2015/11/20\tM\n",
       0, true},
      // A row with a named column empty is read by its cells, and refused
      // for it, where the others show the columns.
      {"a named column empty beside a row that fills them",
       header + row +
           "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t\tAcme\tNorth\n",
       11, false},
      {"a named column empty where the untitled one is empty in every row",
       header + blankCell + noRegion, 11, false},
      // A word where the rows that fill the named columns have a run of
      // tabs: words placed by hand.
      {"a word in a run of tabs where a named column is empty",
       header + blankCell +
           "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO3\tNorth\t\n",
       0, true},
      {"the untitled column filled in some full rows, a named one empty",
       header + row + blankCell + noRegion, 0, true},
      {"a named column empty in every row",
       header + "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t\tAcme\tNorth\n" +
           "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO3\tAcme\t\n",
       0, true},
      {"a cell with a blank at its edge",
       header + row +
           "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tNO1\tAcme \tNorth\n",
       0, true},
      {"aligned by hand",
       "OrderDate\t\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges"
       "\tDepthEdges\tOrderNumber\tRegion\n"
       "2015/10/05\t2015/11/20\t\tM\t10\t8\t6\t1\t2\tNO1\tNorth\n",
       0, true},
  };
  for (const auto& c : cases) {
    Decided d = formatOf(c.bytes, US);
    EXPECT_EQ(d.format.rowCells, c.rowCells) << c.what;
    EXPECT_EQ(d.header.columns.named, c.rowCells > 0) << c.what;
    EXPECT_EQ(d.header.untitledUnshown, c.unshown) << c.what;
  }
}

// The header's names, read in the file's code page, place the columns.
TEST(FormatTest, TheColumnsAsTheHeaderNamesThem) {
  Decided d = formatOf(
      "Region;Auftragsnummer;Bestelldatum;Lieferdatum;Stein;L\xE4nge;Tiefe;"
      "H\xF6he;L\xE4ngskanten;Tiefenkanten\nx\n",
      US_CSV);
  EXPECT_TRUE(d.header.columns.named);
  EXPECT_FALSE(d.format.columns.usual);
  EXPECT_EQ(d.format.columns.cell, (std::array<std::size_t, RECORD_FIELDS>{
                                       2, 3, 4, 5, 6, 7, 8, 9, 1, 0}));
  // Fields between blanks keep the usual order, whatever their header.
  d = formatOf(
      "Region OrderNumber OrderDate DeliveryDate Stone Length Depth Height "
      "LengthEdges DepthEdges\nx\n",
      US);
  EXPECT_FALSE(d.header.columns.named);
  EXPECT_TRUE(d.format.columns.usual);
}

TEST(FormatTest, TheHeaderAsItIs) {
  const std::string order = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
  Decided d = formatOf(order + "\nx\n", US);
  EXPECT_TRUE(d.header.readsAsOrder);
  // Read again in its code page (a Windows-1252 en dash for a minus, a
  // U+FEFF within), its dates then refused in the file's pattern: what it
  // was read into lives until then.
  for (const char* header : {"13/13/2015 2015/11/20 M 10 8 \x96"
                             "6 1 2 AB12 North",
                             "13/13/2015,2015/11/20,M,10,8,\x96"
                             "6,1,2,AB12,North",
                             "13/13/2015 2015/11/20 M 10 8 6 1 2 AB\xEF\xBB\xBF"
                             "12 North"}) {
    bool csv = std::string(header).find(',') != std::string::npos;
    d = formatOf(std::string(header) + "\n10/5/2015 11/20/2015\n",
                 csv ? US_CSV : US);
    EXPECT_FALSE(d.header.readsAsOrder) << header;
  }
  d = formatOf("a,b,\"c\nx\n", US_CSV);
  EXPECT_TRUE(d.header.strayQuote);
  EXPECT_EQ(d.header.strayCell, 2);
  EXPECT_EQ(d.next, "x");
  d = formatOf("a\tb\t\"c\nx\n", US);  // a quote is text in a Text save
  EXPECT_FALSE(d.header.strayQuote);
  EXPECT_EQ(d.next, "x");
  EXPECT_EQ(formatOf("PK\x03\x04rest\n", US).format.workbook, Workbook::ZIP);
  EXPECT_EQ(formatOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\n", US).format.workbook,
            Workbook::OLE);
}

TEST(FormatTest, CodePageFromTheLineEndsAndTheSettings) {
  EXPECT_EQ(formatOf("h\nx\n", UK).format.codePage.number, 1250);
  EXPECT_EQ(formatOf("h\rx\ry\r", UK).format.codePage.number,
            CODE_PAGE_MAC_ROMAN);
  // A Macintosh save whose note holds an LF: most lines end in CR.
  EXPECT_EQ(formatOf("h\ra,\"b\nc\"\rx\ry\r", US_CSV).format.codePage.number,
            CODE_PAGE_MAC_ROMAN);
  EXPECT_EQ(formatOf("h\r\nx\r\n", UK).format.codePage.number, 1250);
  // As many LF ends as CR ends, the LF of a header too long to read counted.
  EXPECT_EQ(formatOf("h\rx\n", UK).format.codePage.number, 1250);
  EXPECT_EQ(formatOf(std::string(LONGEST_LINE + 1, 'h') + "\na\rb\rc\n", UK)
                .format.codePage.number,
            1250);
  const std::string utf16("\xFF\xFEh\0\n\0x\0\n\0", 10);
  EXPECT_TRUE(formatOf(utf16, US).format.decoded);
}

// The dates of the records looked ahead at decide the order; only up to
// the bound: a date that shows it past 256 KiB of records is not seen.
TEST(FormatTest, DateOrderFromTheRecordsLookedAt) {
  const std::string rest = " M 10 8 6 1 2 AB12 North\n";
  auto orderOf = [&](const std::string& records, const FormatSettings& s) {
    return formatOf("header\n" + records, s).format.dates;
  };
  EXPECT_EQ(orderOf("25/12/2015 05/01/2016" + rest, US),
            DatePattern::DAY_MONTH_YEAR);
  EXPECT_EQ(orderOf("12/25/2015 01/05/2016" + rest, UK),
            DatePattern::MONTH_DAY_YEAR);
  EXPECT_EQ(orderOf("05/10/2015 06/11/2015" + rest, UK),
            DatePattern::DAY_MONTH_YEAR);
  // A line that is not an order shows nothing.
  EXPECT_EQ(orderOf("25/12/2015 x\n05/10/2015 06/11/2015" + rest, US),
            DatePattern::MONTH_DAY_YEAR);
  std::string many;
  while (many.size() < 262144) many += "05/10/2015 06/11/2015" + rest;
  EXPECT_EQ(orderOf(many + "25/12/2015 05/01/2016" + rest, US),
            DatePattern::MONTH_DAY_YEAR);
  EXPECT_EQ(orderOf("25/12/2015 05/01/2016" + rest + many, US),
            DatePattern::DAY_MONTH_YEAR);
  // Anywhere within the bound of 256 KiB, as late as its last records.
  for (std::size_t before : {5900, 250000}) {
    std::string within;
    while (within.size() < before) {
      within += "05/10/2015 06/11/2015";
      within += rest;
    }
    within += "25/12/2015 05/01/2016";
    within += rest;
    EXPECT_EQ(orderOf(within, US), DatePattern::DAY_MONTH_YEAR) << before;
  }
  EXPECT_EQ(formatOf("h\n15-10-5 15-11-20" + rest, US).format.dates,
            DatePattern::YEAR_MONTH_DAY);
}

// A spreadsheet's CSV by its name: ".csv" at its end, in any case.
TEST(CsvNameTest, EndsInDotCsvInAnyCase) {
  struct {
    const char* name;
    bool csv;
  } cases[] = {
      {"north.csv", true},  {"NORTH.CSV", true},  {"n.Csv", true},
      {".csv", true},       {"northcsv", false},  {"north.csv.txt", false},
      {"csv", false},       {"north.cs", false},  {"north_csv", false},
      {"north.tsv", false}, {"a/b.csv/c", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isCsvName(c.name), c.csv) << c.name;
}

}  // namespace
