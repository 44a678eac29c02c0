// The built program on files whose conventions only the whole file shows:
// the pattern of its short dates, weighed over all of them; dates written
// with month names, marks or as day numbers; quotes that would swallow
// orders; the code page of a file whose notes hold line breaks. Each file
// is loaded from piped keystrokes, its listing written out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_text.h"
#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

const std::string NOTE_UNSHOWN =
    "\tNOTE: no date shows the order of its numbers; dates read ";

// Makes the locales a test names with localedef, in the test's folder;
// false when it cannot.
bool makeLocales(const std::filesystem::path& dir,
                 const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    std::string made = "localedef -i " + locale + " -f UTF-8 " +
                       shellWord((dir / (locale + ".UTF-8")).string()) +
                       " >/dev/null 2>&1";
    if (std::system(made.c_str()) != 0) return false;
  }
  return true;
}

// The cells as a line of `separator`, with its line end.
std::string joined(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += separator;
    line += cells[i];
  }
  return line + "\n";
}

std::string inLocale(const std::filesystem::path& dir,
                     const std::string& lang) {
  return "LC_ALL= LC_TIME= LC_CTYPE= LOCPATH=" + shellWord(dir.string()) +
         " LANG=" + lang;
}

// One typo among a thousand day-first dates is outweighed, refused with
// its reason, and the listing says how the dates were read and why.
TEST_F(ProgramTest, OneTypoAmongAThousandDates) {
  std::string file = "Order,Delivery,S,L,D,H,LE,DE,Number,Region\n";
  std::string listing;
  int showing = 0;
  for (int i = 0; i < 1000; ++i) {
    int day = 1 + i % 28;
    int month = 1 + i % 8;
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::string order = two(day) + "/" + two(month) + "/2015";
    std::string delivery = two(day) + "/" + two(month + 2) + "/2015";
    if (i == 500) order = "05/13/2015";
    file += order;
    file += "," + delivery;
    file += ",M,10,8,6,1,2,D" + std::to_string(i);
    file += ",North\n";
    showing += (i != 500 && day > 12) + (day > 12);
    listing += i == 500 ? unreadable(502,
                                     "The order date \"05/13/2015\" is not a "
                                     "date in the order day/month/year.")
                        : listed("2015/" + two(month) + "/" + two(day),
                                 "2015/" + two(month + 2) + "/" + two(day));
  }
  std::string path = dataFile("typo.csv", file);
  ProgramRun result = runProgram("U\n" + path + "\nQ\n", "LC_ALL=C");
  // 568 records' days are above 12: 1,136 dates, one of them the typo's,
  // whose delivery shows the day first still; and the typo shows it last.
  ASSERT_EQ(showing, 1135);
  EXPECT_EQ(result.output,
            sessionOf(path,
                      "\tNOTE: dates read day/month/year, as 1,135 of 1,136 "
                      "show.\n" +
                          listing,
                      999, 1));
}

// Two-digit years written year first, as LibreOffice writes Polish and
// South African short dates, read so on a PC set any way: their
// deliveries fit only so. A date of one digit is no year.
TEST_F(ProgramTest, YearFirstTwoDigitDates) {
  if (!makeLocales(dir, {"en_GB", "de_DE", "pl_PL"})) {
    GTEST_SKIP() << "localedef cannot make the locales (Debian's locales)";
  }
  std::string polish = dataFile("pl.csv",
                                "Data;Dostawa;K;L;G;W;KL;KG;Nr;Region\n"
                                "15-10-15;15-11-20;M;10;8;6;1;2;PL1;North\n"
                                "15-11-20;15-12-21;M;10;8;6;1;2;PL2;North\n");
  std::string african =
      dataFile("za.txt",
               "Order Delivery Stone L D H LE DE Number Region\n"
               "15-10-05 15-10-30 M 10 8 6 1 2 ZA1 North\n"
               "16-01-25 16-03-01 M 10 8 6 1 2 ZA2 North\n");
  std::string lone = dataFile("lone.txt",
                              "h\n"
                              "15-10-5 15-11-20 M 10 8 6 1 2 Y1 North\n"
                              "31/12/29 30/01/30 M 10 8 6 1 2 Y2 North\n");
  for (const char* lang : {"C", "en_GB.UTF-8", "de_DE.UTF-8", "pl_PL.UTF-8"}) {
    std::string setup = inLocale(dir, lang);
    EXPECT_EQ(runProgram("U\n" + polish + "\nQ\n", setup).output,
              sessionOf(polish,
                        listed("2015/10/15", "2015/11/20") +
                            listed("2015/11/20", "2015/12/21"),
                        2))
        << lang;
    EXPECT_EQ(runProgram("U\n" + african + "\nQ\n", setup).output,
              sessionOf(african,
                        listed("2015/10/05", "2015/10/30") +
                            listed("2016/01/25", "2016/03/01"),
                        2))
        << lang;
    // 15-10-5 shows the year first: so is 31/12/29 read, whose delivery
    // then comes before it.
    EXPECT_NE(
        runProgram("U\n" + lone + "\nQ\n", setup)
            .output.find(LISTING_HEADER + listed("2015/10/05", "2015/11/20") +
                         "1931/12/29  1930/01/30  M"),
        std::string::npos)
        << lang;
  }
}

// A stray quote closed lines below by an inch mark takes no order with
// it: in a CSV of commas or semicolons, a tab-separated save and a header,
// the lines between are orders of their own.
TEST_F(ProgramTest, AnInchMarkFarBelowClosesNoCell) {
  struct {
    const char* name;
    char separator;
  } files[] = {
      {"commas.csv", ','}, {"semicolons.csv", ';'}, {"tabs.txt", '\t'}};
  for (const auto& f : files) {
    auto order = [&](const std::string& number, const std::string& note) {
      return joined({"2015/10/05", "2015/11/20", "M", "10", "8", "6", "1", "2",
                     number, "North", note},
                    f.separator);
    };
    std::string header = joined({"Order", "Delivery", "S", "L", "D", "H", "LE",
                                 "DE", "Nr", "Region", "Note"},
                                f.separator);
    std::string file = header + order("S0", "\"Sink 30");
    std::string listing =
        unreadable(2, "The quote that opens cell 11 never closes.");
    for (int i = 1; i < 200; ++i) {
      file += order("S" + std::to_string(i), "");
      listing += VALID_LISTED;
    }
    file += order("S200", "Backsplash 4\"");
    listing += VALID_LISTED;
    // In a tab-separated save a quote left open is text: its line is read.
    if (f.separator == '\t') {
      listing.replace(0, listing.find(VALID_LISTED), VALID_LISTED);
    }
    int records = f.separator == '\t' ? 201 : 200;
    std::string path = dataFile(f.name, file);
    EXPECT_EQ(runProgram("U\n" + path + "\nQ\n").output,
              sessionOf(path, listing, records, 201 - records))
        << f.name;
  }
  // The header's cell "Note opened, closed by a 12" further down.
  std::string header = dataFile(
      "header.csv", "a,b,\"Note\n" +
                        std::string("2015/10/05,2015/11/20,M,10,8,"
                                    "6,1,2,H1,North,12\"\n") +
                        "2015/10/05,2015/11/20,M,10,8,6,1,2,H2,North\n");
  EXPECT_EQ(runProgram("U\n" + header + "\nQ\n").output,
            sessionOf(header,
                      "\tNOTE: the quote that opens cell 3 of line 1, the "
                      "header, never closes; line 1 alone was taken as the "
                      "header.\n" +
                          VALID_LISTED + VALID_LISTED,
                      2));
}

// A tab-separated line of nine cells that ends in an open quote is never
// joined with the lines after it.
TEST_F(ProgramTest, ANineCellTabLineTakesNoLineAfterIt) {
  std::string path =
      dataFile("nine.txt",
               "O\tD\tS\tL\tD\tH\tLE\tDE\tNr\tRegion\n"
               "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t\"K3\n"
               "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\tK4\tNorth\n"
               "a\"\tb\n");
  EXPECT_EQ(
      runProgram("U\n" + path + "\nQ\n").output,
      sessionOf(path,
                unreadable(2, "The line has only 9 of the 10 fields.") +
                    VALID_LISTED +
                    unreadable(4, "The order date \"a\"\" is not a date."),
                1, 2));
}

// Line breaks inside quoted cells are no line ends of the file: a CSV in
// Windows-1252 with CR LF line ends, whose notes hold CR alone, is read in
// Windows-1252, not Mac Roman.
TEST_F(ProgramTest, BreaksInsideQuotesDoNotMakeAMacintoshFile) {
  std::string file = "O,D,S,L,D,H,LE,DE,Nr,Region,Note\r\n";
  for (int i = 0; i < 3; ++i) {
    file += "2015/10/05,2015/11/20,M,10,8,6,1,2,M\xDC" + std::to_string(i) +
            ",North,\"one\rtwo\rthree\"\r\n";
  }
  std::string path = dataFile("cr.csv", file);
  ProgramRun result = runProgram("U\n" + path + "\nA\nQ\n", "LC_ALL=C");
  EXPECT_NE(result.output.find("         M\xC3\x9C"
                               "0       North   M"),
            std::string::npos)
      << result.output;
}

// Month names in English and in the user's language, with or without a
// weekday; the marks of Chinese, Japanese and Korean dates; Hungarian
// dots; a date cell in a spreadsheet's number format, in a CSV and in a
// tab-separated save.
TEST_F(ProgramTest, EverySpellingOfADate) {
  if (!makeLocales(dir, {"de_DE", "ru_RU"})) {
    GTEST_SKIP() << "localedef cannot make the locales (Debian's locales)";
  }
  struct {
    const char* lang;
    std::string order;  // the order date as a cell holds it
  } cases[] = {
      {"C", "05-Oct-15"},
      {"C", "Monday, October 5, 2015"},
      {"C", "2015-Oct-05"},
      {"de_DE.UTF-8", "5. Okt. 2015"},
      {"de_DE.UTF-8", "Montag, 5. Oktober 2015"},
      {"ru_RU.UTF-8", "5 \xD0\xBE\xD0\xBA\xD1\x82. 2015"},
      {"ru_RU.UTF-8",
       "5 \xD0\xBE\xD0\xBA\xD1\x82\xD1\x8F\xD0\xB1\xD1\x80\xD1"
       "\x8F 2015 \xD0\xB3."},
      {"C", "2015. 10. 05."},
      {"C", "15\xEB\x85\x84 10\xEC\x9B\x94 5\xEC\x9D\xBC"},
      {"C",
       "15\xE5\xB9\xB4"
       "10\xE6\x9C\x88"
       "5\xE6\x97\xA5"},
      {"C",
       "2015\xE5\xB9\xB4"
       "10\xE6\x9C\x88"
       "5\xE6\x97\xA5"},
      {"C", "42282"},
  };
  for (const auto& c : cases) {
    std::string path =
        dataFile("dates.csv", "O,D,S,L,D,H,LE,DE,Nr,Region\n\"" + c.order +
                                  "\",2015/11/20,M,10,8,6,1,2,AB12,North\n");
    EXPECT_EQ(runProgram("U\n" + path + "\nQ\n", inLocale(dir, c.lang)).output,
              sessionOf(path, listed("2015/10/05", "2015/11/20"), 1))
        << c.order;
  }
  // A tab-separated save's day numbers read by its cells; fields between
  // blanks read as streams read them, and a day number is none there.
  std::string tabs = dataFile("numbers.txt",
                              "O\tD\tS\tL\tD\tH\tLE\tDE\tNr\tRegion\n"
                              "42282\t42328\tM\t10\t8\t6\t1\t2\tAB12\tNorth\n"
                              "42282 42328 M 10 8 6 1 2 AB13 North\n");
  EXPECT_EQ(runProgram("U\n" + tabs + "\nQ\n").output,
            sessionOf(tabs,
                      listed("2015/10/05", "2015/11/20") +
                          unreadable(3,
                                     "The delivery date \"8 6 1 2\" is not "
                                     "a date."),
                      1, 1));
  // A day number before 1900-03-01, where the spreadsheets count apart, is
  // none; nor is a word that names no month.
  std::string path = dataFile("none.csv",
                              "O,D,S,L,D,H,LE,DE,Nr,Region\n"
                              "60,2015/11/20,M,10,8,6,1,2,AB12,North\n"
                              "5-Xyz-15,2015/11/20,M,10,8,6,1,2,AB12,North\n");
  std::string summary = summaryOfValidRecords(0, 2);
  summary.resize(summary.size() - 1);
  summary +=
      "\tNo line's dates could be read: save the date columns as yyyy/mm/dd, "
      "or in this PC's short date, and load the file again.\n\n";
  EXPECT_EQ(runProgram("U\n" + path + "\nQ\n").output,
            loadSession(opened(path) + LISTING_HEADER +
                            unreadable(2,
                                       "The order date \"60\" is not a "
                                       "date.") +
                            unreadable(3,
                                       "The order date \"5-Xyz-15\" is not "
                                       "a date.") +
                            summary,
                        NOT_LOADED));
}

// The header is judged as a record: read in its code page, its dates in
// the file's pattern; and a file whose header reads as an order is no
// file of no orders.
TEST_F(ProgramTest, TheHeaderJudgedAsTheRecordsAre) {
  // The en dash of Windows-1252 is a minus: 25/12/2015 on that line shows
  // the day first, and 10/5/2015 below is read so.
  std::string dash = dataFile("dash.txt",
                              "h\n"
                              "25/12/2015 05/01/2016 M 10 \x96"
                              "8 6 1 2 A1 North\n"
                              "10/5/2015 11/5/2015 M 10 8 6 1 2 A2 North\n");
  EXPECT_NE(runProgram("U\n" + dash + "\nQ\n", "LC_ALL=C")
                .output.find(listed("2015/05/10", "2015/05/11")),
            std::string::npos);
  // A header that, as a record, is refused, is not told as an order.
  std::string refused =
      dataFile("refused.txt",
               "13/13/2015 2015/11/20 M 10 8 6 1 2 A1 North\n" + VALID + "\n");
  EXPECT_EQ(runProgram("U\n" + refused + "\nQ\n").output,
            sessionOf(refused, VALID_LISTED, 1));
  // A header that is an order, and six unreadable lines.
  std::string six = dataFile("six.txt", VALID + "\nx\ny\nz\nu\nv\nw\n");
  ProgramRun result = runProgram("U\n" + six + "\nQ\n");
  EXPECT_NE(result.output.find("\tNOTE: line 1 reads as an order"),
            std::string::npos);
  EXPECT_EQ(result.output.find("No line of this file could be read"),
            std::string::npos);
}

}  // namespace
