// The built program on data files as other programs and other PCs write
// them, a stray byte and all: each file loaded from piped keystrokes, its
// listing written out by hand.

#include <gtest/gtest.h>

#include <string>

#include "common/test_text.h"
#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

const std::string CSV_HEADER = "d1,d2,s,l,d,h,le,de,n,r\n";

// A valid order as a CSV of commas writes it, with its order number.
std::string csvOrder(const std::string& number) {
  return "2015/10/05,2015/11/20,M,10,8,6,1,2," + number + ",North\n";
}

// A line of exactly `size` bytes that holds a valid order.
std::string paddedOrder(std::size_t size) {
  return VALID + std::string(size - VALID.size(), ' ');
}

// One stray byte costs one line: a quote that never closes, in a record or
// in the header, a cell at a spreadsheet's bounds and one past them, a CR
// alone between orders, a header whose cell holds a line break or commas,
// a line of exactly 1 MiB with each line end.
TEST_F(ProgramTest, OneStrayByteCostsOneLine) {
  std::string orders40000;
  for (int i = 0; i < 40000; ++i)
    orders40000 += csvOrder("A" + std::to_string(i));
  const std::string half(16383, 'x');
  struct {
    const char* name;
    std::string contents;
    std::string listing;  // after the listing header
    int records;
    int skipped;
  } cases[] = {
      {"record_quote.csv",
       CSV_HEADER + csvOrder("A1") +
           "2015/10/05,2015/11/20,M,10,8,6,1,2,A2,\"North\n" + csvOrder("A3") +
           csvOrder("A4"),
       VALID_LISTED +
           unreadable(3, "The quote that opens the region never closes.") +
           VALID_LISTED + VALID_LISTED,
       3, 1},
      {"header_quote.csv", "d1,d2,s,l,d,h,le,de,n,r,\"Notiz\n" + orders40000,
       "\tNOTE: the quote that opens cell 11 of line 1, the header, never "
       "closes; line 1 alone was taken as the header.\n" +
           repeated(VALID_LISTED, 40000),
       40000, 0},
      {"at_the_bounds.csv",
       CSV_HEADER + "2015/10/05,2015/11/20,M,10,8,6,1,2,A1,North,\"" + half +
           "\n" + half + "\"\n" + csvOrder("A2"),
       VALID_LISTED + VALID_LISTED, 2, 0},
      {"past_the_bounds.csv",
       CSV_HEADER + "2015/10/05,2015/11/20,M,10,8,6,1,2,A1,North,\"" + half +
           "\n" + half + "y\"\n" + csvOrder("A2"),
       unreadable(2, "The quote that opens cell 11 never closes.") +
           unreadable(3, "The line has only 1 of the 10 fields.") +
           VALID_LISTED,
       1, 2},
      // A quote that some lines below is followed by text closed no cell.
      {"region_quote_closed_by_text.csv",
       CSV_HEADER + "2015/10/05,2015/11/20,M,10,8,6,1,2,A1,\"North\n" +
           csvOrder("A2") + csvOrder("A3") +
           "2015/10/05,2015/11/20,M,10,8,6,1,2,A4,North,\"ok\"\n" +
           csvOrder("A5"),
       unreadable(2, "The quote that opens the region never closes.") +
           VALID_LISTED + VALID_LISTED + VALID_LISTED + VALID_LISTED,
       4, 1},
      {"note_quote_closed_by_text.csv",
       CSV_HEADER + "2015/10/05,2015/11/20,M,10,8,6,1,2,A1,North,\" 6 in\n" +
           csvOrder("A2") +
           "2015/10/05,2015/11/20,M,10,8,6,1,2,A3,North,\"ok\"\n" +
           csvOrder("A4"),
       unreadable(2, "The quote that opens cell 11 never closes.") +
           VALID_LISTED + VALID_LISTED + VALID_LISTED,
       3, 1},
      {"header_quote_closed_by_text.csv",
       "d1,d2,s,l,d,h,le,de,n,r,\"Notiz\n" + csvOrder("A1") +
           "2015/10/05,2015/11/20,M,10,8,6,1,2,A2,North,\"ok\"\n",
       "\tNOTE: the quote that opens cell 11 of line 1, the header, never "
       "closes; line 1 alone was taken as the header.\n" +
           VALID_LISTED + VALID_LISTED,
       2, 0},
      // A tab-separated save whose header's first cell holds a line break,
      // and a record whose note does.
      {"tab_header_of_two_lines.txt",
       "\"Order\ndate\"\tDelivery\tStone\tL\tD\tH\tLE\tDE\tNr\tRegion\tNote\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tT1\tNorth\t\"a note\n"
       "second\"\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tT2\tNorth\t\n",
       VALID_LISTED + VALID_LISTED, 2, 0},
      // A line of a tab-separated save with a quoted cell is read by its
      // cells: a quoted order number with a blank is one, an empty cell empty.
      {"tab_quoted_blank.txt",
       "a\tb\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t\"T 4\"\tNorth\t\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t\tNorth\t\"a, b\"\n"
       "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tT5\tNorth\t\"a, b\"\n",
       unreadable(2, "The order number \"T 4\" holds more than one word.") +
           unreadable(3, "The order number is empty.") + VALID_LISTED,
       1, 2},
      // A line of fewer cells than fields is no spreadsheet's row: fields
      // between blanks, its quotes text, as in a file made by hand.
      {"tab_header_hand_made.txt",
       "Order date\tDelivery\n"
       "2015/10/05 2015/11/20 M 10 8 6 1 2 N5 North\t\"a note\"\n"
       "2015/10/05 2015/11/20 M 10 8 6 1 2 N6\tNorth\t\"6\"\" sink\"\n",
       VALID_LISTED + VALID_LISTED, 2, 0},
      {"lone_cr.txt", "header\n" + VALID + "\r" + VALID + "\n",
       VALID_LISTED + VALID_LISTED, 2, 0},
      {"cr_first.txt", "header\r" + VALID + "\n" + VALID + "\r\n" + VALID,
       VALID_LISTED + VALID_LISTED + VALID_LISTED, 3, 0},
      {"semicolon_header.csv",
       "\"Bestell\ndatum\";Liefer;Stein;L;T;H;LK;TK;Nummer;Region\n"
       "05.10.2015;20.11.2015;M;10;8;6;1;2;A1;Nord\n",
       VALID_LISTED, 1, 0},
      {"quoted_commas.csv",
       "\"a,b,c,d\";x;y\n2015/10/05;2015/11/20;M;10;8;6;1;2;A1;North\n",
       VALID_LISTED, 1, 0},
      {"one_mebibyte_lf.txt",
       "header\n" + paddedOrder(1 << 20) + "\n" + paddedOrder((1 << 20) + 1) +
           "\n" + VALID + "\n",
       VALID_LISTED +
           unreadable(3,
                      "The line is longer than 1 MiB, the most a line may "
                      "hold.") +
           VALID_LISTED,
       2, 1},
      {"one_mebibyte_crlf.txt",
       "header\r\n" + paddedOrder(1 << 20) + "\r\n" + VALID + "\r\n",
       VALID_LISTED + VALID_LISTED, 2, 0},
      {"one_mebibyte_cr.txt",
       "header\r" + paddedOrder(1 << 20) + "\r" + VALID + "\r",
       VALID_LISTED + VALID_LISTED, 2, 0},
  };
  for (const auto& c : cases) {
    std::string path = dataFile(c.name, c.contents);
    ProgramRun result = runProgram("U\n" + path + "\nQ\n");
    EXPECT_EQ(result.status, 0) << c.name;
    EXPECT_TRUE(result.output ==
                loadSession(opened(path) + LISTING_HEADER + c.listing +
                                summaryOfValidRecords(c.records, c.skipped),
                            added(c.records)))
        << c.name << "\n"
        << result.output.substr(0, 3000);
  }
}

// A record in UTF-8 whose note, on a line of its own, holds a byte of
// Windows-1252: the order number and region stay as they are written, and
// O finds the order by its number typed in UTF-8.
TEST_F(ProgramTest, AUtf8RecordWithANoteInACodePage) {
  std::string path =
      dataFile("mixed.csv", CSV_HEADER +
                                "2015/10/05,2015/11/20,M,10,8,6,1,2,M\xC3\x9C"
                                "1,S\xC3\xBC"
                                "d,\"a note\nd\xE9j\xE0 vu\"\n");
  ProgramRun result = runProgram("U\n" + path +
                                 "\nO\nM\xC3\x9C"
                                 "1\nQ\n");
  EXPECT_EQ(result.status, 0);
  std::string found =
      "the user entered: O\n"
      "Please enter order number to find: \n" +
      DETAIL_HEADER +
      "         M\xC3\x9C"
      "1         S\xC3\xBC"
      "d   M   10.00    8.00    6.00  1  2     76.00     "
      "7196.98\n\n";
  EXPECT_NE(result.output.find(found), std::string::npos) << result.output;
}

// A workbook saved as it is, not as text, is told as one and not read; a
// file none of whose lines reads as an order, README.md say, ends its
// summary with a line that says so; a few bad lines do not.
TEST_F(ProgramTest, NotAnOrderFileIsToldApart) {
  struct {
    const char* name;
    std::string contents;
    const char* note;
  } workbooks[] = {
      {"orders.xlsx",
       std::string("PK\x03\x04\x14\0\x06\0\x08\0\0\0!\0", 14) +
           "[Content_Types].xml\n\x8c\x91\xcb\n\x02",
       "\tERROR: this file is a spreadsheet workbook (.xlsx or .ods), not "
       "text; save it as CSV first.\n"},
      {"orders.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x3E\x03\xFE\xFF\n",
       "\tERROR: this file is a spreadsheet workbook (.xls), not text; save "
       "it as CSV first.\n"},
  };
  for (const auto& c : workbooks) {
    std::string path = dataFile(c.name, c.contents);
    ProgramRun result = runProgram("U\n" + path + "\nQ\n");
    EXPECT_EQ(result.output,
              loadSession(opened(path) + c.note + EMPTY_SUMMARY, NOT_LOADED))
        << c.name;
  }
  const std::string notAnOrderFile =
      "\t     0 - count of records with multiple errors.\n"
      "\tNo line of this file could be read as an order: it may not be an "
      "order file.\n\n";
  ProgramRun readme =
      runProgram("U\n" + std::string(SOURCE_DIR) + "/README.md\nQ\n");
  EXPECT_NE(readme.output.find(notAnOrderFile + NOT_LOADED), std::string::npos);
  std::string few = dataFile("few.txt", "header\nx\ny\nz\n1\n2\n");
  ProgramRun fewBad = runProgram("U\n" + few + "\nQ\n");
  EXPECT_EQ(fewBad.output.find("No line of this file"), std::string::npos);
  std::string six = dataFile("six.txt", "header\nx\ny\nz\n1\n2\n3\n");
  ProgramRun sixBad = runProgram("U\n" + six + "\nQ\n");
  EXPECT_NE(sixBad.output.find(notAnOrderFile), std::string::npos);
}

// A file saved without its header row: its first order is taken as the
// header, and the listing says so.
TEST_F(ProgramTest, AHeaderlessFileIsNoticed) {
  std::string path = dataFile("headerless.txt", VALID + "\n" + VALID + "\n");
  ProgramRun result = runProgram("U\n" + path + "\nQ\n");
  EXPECT_EQ(result.output,
            loadSession(opened(path) + LISTING_HEADER +
                            "\tNOTE: line 1 reads as an order, but was taken "
                            "as the file's header and not loaded.\n" +
                            VALID_LISTED + summaryOfValidRecords(1),
                        added(1)));
}

}  // namespace
