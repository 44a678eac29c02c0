// The built program on spreadsheets' saves read as their header and cells
// say: a tab-separated save with empty cells, a blank in a cell and every
// text cell quoted; columns named in another order, or more columns than
// the fields; a tab-separated save named .csv; U+FEFF within the text; a
// row of blank cells. Each file is loaded from piped keystrokes, U then A,
// and its listing and details written out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_text.h"
#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

// The line A shows for an order "M 10 8 6 1 2" of `number` in `region`.
std::string detail(const std::string& number, const std::string& region) {
  auto right = [](const std::string& text, std::size_t width) {
    return std::string(width - text.size(), ' ') + text;
  };
  return right(number, 12) + right(region, 12) +
         "   M   10.00    8.00    6.00  1  2     76.00     7196.98\n";
}

// What U `path`, A, Q prints: the listing, its summary, and the details of
// the orders stored.
std::string listedThenShown(const std::string& path,
                            const std::string& listing,
                            int records,
                            int skipped,
                            const std::string& details) {
  return loadSession(opened(path) + LISTING_HEADER + listing +
                         summaryOfValidRecords(records, skipped),
                     added(records) + MENU + "the user entered: A\n" +
                         DETAIL_HEADER + details);
}

std::string uThenA(const std::string& path) {
  return "U\n" + path + "\nA\nQ\n";
}

const std::string US_DATES = listed("2015/10/05", "2015/11/20");

// A spreadsheet's "Text (Tab delimited)" save, as LibreOffice writes it:
// every row as wide as the sheet, an empty cell between two tabs, a cell
// with a blank unquoted, and with "quote all text cells" each text quoted.
const std::string TAB_SAVE =
    "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
    "DepthEdges\tOrderNumber\tRegion\tNote\n"
    "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\t\tNorth\tSmith\n"
    "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\tAB2\t\tSink 30\n"
    "10/5/15\t11/20/15\tM\t\t8\t6\t1\t2\tAB3\tNorth\tT7\n"
    "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\tNO 1001\tNorth\t\n"
    "10/5/15\t11/20/15\t\"M\"\t10\t8\t6\t1\t2\t\"AB6\"\t\"North\"\t\n"
    "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\tAB7\tSouth\t\"rush, call\"\n"
    "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\tAB8\t\t\n"
    "\t\t\t\t\t\t\t\t\t\t\n";

// The listing of TAB_SAVE: an empty order number, region (the one merged
// over) or length is refused for it, as a CSV's is; "NO 1001" is one
// order number of two words.
const std::string TAB_SAVE_LISTING =
    unreadable(2, "The order number is empty.") +
    unreadable(3, "The region is empty.") +
    unreadable(4, "The length is empty.") +
    unreadable(5, "The order number \"NO 1001\" holds more than one word.") +
    US_DATES + US_DATES + unreadable(8, "The region is empty.");
const std::string TAB_SAVE_DETAILS =
    detail("AB6", "North") + detail("AB7", "South");

// `utf8` as UTF-16LE with a byte-order mark, as "Unicode Text" saves it,
// and a U+FEFF after every `every` bytes of it, as Gnumeric writes one
// again about every 2,000 bytes, wherever that falls.
std::string unicodeText(const std::string& utf8, std::size_t every = 0) {
  std::string bytes = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (every > 0 && i > 0 && i % every == 0) bytes += "\xFF\xFE";
    bytes += utf8[i];
    bytes += '\0';
  }
  return bytes;
}

TEST_F(ProgramTest, ATabSaveIsReadByItsCells) {
  std::string path = dataFile("orders.txt", TAB_SAVE);
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path, TAB_SAVE_LISTING, 2, 5, TAB_SAVE_DETAILS));
  // The same save in UTF-16, and renamed .csv, as clerks do.
  std::string unicode = dataFile("unicode.txt", unicodeText(TAB_SAVE));
  EXPECT_EQ(runProgram(uThenA(unicode)).output,
            listedThenShown(unicode, TAB_SAVE_LISTING, 2, 5, TAB_SAVE_DETAILS));
  std::string renamed = dataFile("renamed.csv", unicodeText(TAB_SAVE));
  EXPECT_EQ(runProgram(uThenA(renamed)).output,
            listedThenShown(renamed, TAB_SAVE_LISTING, 2, 5, TAB_SAVE_DETAILS));
  // A tab-separated save in a code page, named .csv: "Süd" in
  // Windows-1252.
  std::string ansi =
      dataFile("ansi.csv",
               "Bestelldatum\tLieferdatum\tStein\tL\xE4nge\tTiefe\tH\xF6he\t"
               "L\xE4ngskanten\tTiefenkanten\tAuftragsnummer\tRegion\n"
               "05.10.15\t20.11.15\tM\t10\t8\t6\t1\t2\tAB1\tS\xFC"
               "d\n");
  EXPECT_EQ(runProgram(uThenA(ansi)).output,
            listedThenShown(ansi, US_DATES, 1, 0,
                            "         AB1         S\xC3\xBC"
                            "d   M   10.00    8.00    6.00  1  2     76.00 "
                            "    7196.98\n"));
}

// Lines aligned by hand in a file whose header is no spreadsheet's row
// load as ever: runs of tabs and blanks between the fields.
TEST_F(ProgramTest, AHandAlignedTabFileLoadsAsEver) {
  std::string path =
      dataFile("hand.txt",
               "Order\t\tDelivery\t\tStone\tL\tD\tH\tLE\tDE\tNumber\tRegion\n"
               "2015/10/05\t\t2015/11/20\t\tM\t10\t8\t6\t1\t2\tAB1\t\tNorth\n"
               "2015/10/05 \t2015/11/20\tM  10 8\t6\t1\t2\tAB2 North\n");
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path, US_DATES + US_DATES, 2, 0,
                            detail("AB1", "North") + detail("AB2", "North")));
}

// The header names the columns: each field is read from the column that
// names it, whatever the order, and the columns that name none are passed
// over; the listing says so when they are not the usual ten in the usual
// order.
TEST_F(ProgramTest, ColumnsAreReadByTheHeadersNames) {
  const std::string note = "\tNOTE: columns read by the header's names";
  struct {
    const char* name;
    std::string file;
    std::string notes;
  } cases[] = {
      // A hidden Cost column after Stone, a Customer column before Region.
      {"extra.csv",
       "Order date,Delivery date,Stone,Cost,Length,Depth,Height,Length "
       "edges,Depth edges,Order number,Customer,Region\n"
       "2015/10/05,2015/11/20,M,120,10,8,6,1,2,AB1,Smith,North\n",
       note + "; Cost (column 4) and Customer (column 11) passed over.\n"},
      // Another order, and a column without a name.
      {"order.csv",
       "Region,Order number,,OrderDate,DeliveryDate,Stone,Length,Depth,"
       "Height,LengthEdges,DepthEdges\n"
       "North,AB1,x,2015/10/05,2015/11/20,M,10,8,6,1,2\n",
       note + "; column 3 passed over.\n"},
      // A German header, in another order, with a note last.
      {"german.csv",
       "Auftragsnummer;Region;Bestelldatum;Lieferdatum;Stein;L\xC3\xA4nge;"
       "Tiefe;H\xC3\xB6he;L\xC3\xA4ngskanten;Tiefenkanten;Notiz\n"
       "AB1;North;05.10.2015;20.11.2015;M;10;8;6;1;2;eilig\n",
       note + "; Notiz (column 11) passed over.\n"},
      // A tab-separated save with a Customer column.
      {"customer.txt",
       "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
       "DepthEdges\tOrderNumber\tCustomer\tRegion\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB1\tSmith\tNorth\n",
       note + "; Customer (column 10) passed over.\n"},
      // A tab-separated save with a column left untitled among the fields.
      {"untitled.txt",
       "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
       "DepthEdges\tOrderNumber\t\tRegion\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB1\tSmith\tNorth\n",
       note + "; column 10 passed over.\n"},
      // The usual ten and a note: nothing to say.
      {"usual.csv",
       "ORDER-DATE,delivery date,Stone,Length,Depth,Height,LengthEdges,"
       "Depth Edges,Order No.,Region,Note\n"
       "2015/10/05,2015/11/20,M,10,8,6,1,2,AB1,North,rush\n",
       ""},
      // A header that names a field twice is read in the usual order.
      {"twice.csv",
       "Date,Date,Stone,Length,Depth,Height,LE,DE,Number,Region\n"
       "2015/10/05,2015/11/20,M,10,8,6,1,2,AB1,North\n",
       ""},
  };
  for (const auto& c : cases) {
    std::string path = dataFile(c.name, c.file);
    EXPECT_EQ(
        runProgram(uThenA(path)).output,
        listedThenShown(path, c.notes + US_DATES, 1, 0, detail("AB1", "North")))
        << c.name;
  }
  // A header that does not name every field, of more cells than the
  // fields and a note, keeps the usual order, and the listing says that.
  std::string path =
      dataFile("many.csv",
               "Datum,Liefer,S,L,T,H,LK,TK,Nr,Gebiet,Kunde,Kosten,Notiz\n"
               "2015/10/05,2015/11/20,M,10,8,6,1,2,AB1,North,Smith,120,x\n");
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path,
                            "\tNOTE: the header has 13 columns, more than the "
                            "ten fields and a note, but does not name each "
                            "field once; columns read in the usual order.\n" +
                                US_DATES,
                            1, 0, detail("AB1", "North")));
}

// U+FEFF is no part of the text: Gnumeric's "Unicode Text" writes it again
// about every 2,000 bytes, within fields, and a UTF-8 file may hold one.
// Other characters that show nothing are shown by their number.
// Under a header with an untitled column, a row with an empty cell in a
// named column is read by its cells, as the rows beside it are, and
// refused for it: read between blanks, the cell after it would be its
// region.
TEST_F(ProgramTest, AnEmptyCellBesideAnUntitledColumnIsRefusedForIt) {
  std::string path = dataFile(
      "untitled.txt",
      "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
      "DepthEdges\tOrderNumber\t\tRegion\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB1\tSmith\tNorth\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB2\tJones\t\n");
  EXPECT_EQ(
      runProgram(uThenA(path)).output,
      listedThenShown(path,
                      "\tNOTE: columns read by the header's names; column 10 "
                      "passed over.\n" +
                          US_DATES + unreadable(3, "The region is empty."),
                      1, 1, detail("AB1", "North")));
  // An untitled column left empty in every row, and a note after the
  // region: between blanks the note's first word would be the region.
  path = dataFile(
      "spacer.txt",
      "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
      "DepthEdges\tOrderNumber\t\tRegion\tNote\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB1\t\tNorth\trush\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB2\t\t\tcall first\n");
  EXPECT_EQ(
      runProgram(uThenA(path)).output,
      listedThenShown(path,
                      "\tNOTE: columns read by the header's names; "
                      "column 10 and Note (column 12) passed over.\n" +
                          US_DATES + unreadable(3, "The region is empty."),
                      1, 1, detail("AB1", "North")));
}

// Lines aligned by hand under a header that names the fields with a run of
// tabs among them: one with a note, one with its run of tabs elsewhere. They
// load as ever, and the listing says how they were read.
TEST_F(ProgramTest, AHandsLinesUnderAnUntitledColumnAreReadBetweenBlanks) {
  std::string path = dataFile(
      "hand.txt",
      "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
      "DepthEdges\tOrderNumber\t\tRegion\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB1\t\tNorth\n"
      "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB2\tSouth\trush\n"
      "2015/10/05\t\t2015/11/20\tM\t10\t8\t6\t1\t2\tAB3\tEast\n");
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path,
                            "\tNOTE: the header leaves a column untitled among "
                            "the fields' names, and the lines after it are not "
                            "all a spreadsheet's rows; fields read between "
                            "blanks, in the usual order.\n" +
                                US_DATES + US_DATES + US_DATES,
                            3, 0,
                            detail("AB1", "North") + detail("AB2", "South") +
                                detail("AB3", "East")));
}

TEST_F(ProgramTest, AZeroWidthNoBreakSpaceIsNoPartOfTheText) {
  std::string text =
      "OrderDate\tDeliveryDate\tStone\tLength\tDepth\tHeight\tLengthEdges\t"
      "DepthEdges\tOrderNumber\tRegion\n";
  std::string details;
  const int orders = 300;
  for (int i = 1; i <= orders; ++i) {
    std::string number = "NO" + std::to_string(1000 + i);
    text += "10/5/15\t11/20/15\tM\t10\t8\t6\t1\t2\t" + number + "\tNorth\n";
    details += detail(number, "North");
  }
  std::string listing;
  for (int i = 0; i < orders; ++i) listing += US_DATES;
  std::string path = dataFile("gnumeric.txt", unicodeText(text, 1999));
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path, listing, orders, 0, details));

  std::string utf8 =
      dataFile("utf8.txt",
               "header\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 AB1 Nort\xEF\xBB\xBFh\n"
               "2015/1\xEF\xBB\xBF"
               "0/05 2015/11/20 M 10 8 6 1 2 AB2 North\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 AB\xE2\x80\x8B"
               "3 North\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 AB\xE2\x80\x8B"
               "4 North 12ft\n"
               "2015/10/05 2015/11/20 M 1\xE2\x80\x8B"
               "0 8 6 1 2 AB5 North\n");
  EXPECT_EQ(
      runProgram(uThenA(utf8)).output,
      listedThenShown(
          utf8,
          US_DATES + US_DATES + US_DATES + US_DATES +
              unreadable(6, "The length \"1<U+200B>0\" is not a number."),
          4, 1,
          detail("AB1", "North") + detail("AB2", "North") +
              detail("AB<U+200B>3", "North") + detail("AB<U+200B>4", "North")));
}

// A row whose cells hold blanks at most, quoted or not, is an empty row.
TEST_F(ProgramTest, ARowOfBlankCellsIsEmpty) {
  std::string path = dataFile("blanks.csv",
                              "a,b,c,d,e,f,g,h,i,j\n"
                              "\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" "
                              "\",\" \",\" \"\n" +
                                  std::string(" , ,\t,,,,,,,\n") +
                                  "2015/10/05,2015/11/20,M,10,8,6,1,2,AB1,"
                                  "North\n");
  EXPECT_EQ(runProgram(uThenA(path)).output,
            listedThenShown(path, US_DATES, 1, 0, detail("AB1", "North")));
}

}  // namespace
