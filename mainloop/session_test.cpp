#include "mainloop/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_interrupt.h"
#include "common/test_text.h"
#include "loading/testdata/expected.h"
#include "loading/upload.h"
#include "mainloop/keystrokes.h"
#include "mainloop/menu.h"
#include "mainloop/testdata/dialogue.h"
#include "reports/details.h"
#include "reports/summaries.h"

namespace {

const std::string SMALL = std::string(TESTDATA_DIR) + "/small.txt";

std::string session(const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  EXPECT_EQ(runSession(in, out), 0);
  return out.str();
}

// What U prints for loading small.txt into a store of `before` records.
std::string loadSmall(int before) {
  return "the user asked to do: U\n"
         "please enter the full path and filename to load: " +
         std::to_string(before) +
         " records currently loaded.\n"
         "\nData file opened successfully for reading\n" +
         SMALL + "\n" + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  " + std::to_string(before + 2) +
         " total records now loaded.\n";
}

TEST(SessionTest, LoadThenEveryReportThenClear) {
  // After C the count of loaded files is 0 again, so the second A is refused and the second c has
  // nothing to clear. Small letters are carried out like capitals but echoed as typed.
  std::string typed =
      "U\n" + SMALL + "\nA\nO\nAB14\no\nzz9\nR\ns\nC\nA\nc\nQ\n";
  std::string expected =
      BANNER + MENU + loadSmall(0) + MENU + "the user entered: A\n" +
      DETAIL_HEADER + SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14 + MENU +
      "the user entered: O\n" + "Please enter order number to find: \n" +
      DETAIL_HEADER + SMALL_DETAIL_AB14 + "\n" + MENU +
      "the user entered: o\n" + "Please enter order number to find: \n" +
      DETAIL_HEADER + "\tSorry, order number zz9 not found...\n\n" + MENU +
      "the user entered: R\n" + SMALL_BY_REGION + MENU +
      "the user entered: s\n" + SMALL_BY_STONE + MENU +
      "the user asked to do: C\n" + "All vectors have been emptied of data.\n" +
      MENU + "the user entered: A\n" + LOAD_FIRST + MENU +
      "the user asked to do: c\n" +
      "Nothing to do, vectors are already empty. \n" + MENU + QUIT;
  EXPECT_EQ(session(typed), expected);
}

TEST(SessionTest, RegionSummaryWithAnUnknownRegion) {
  std::string path = std::string(TESTDATA_DIR) + "/regions.txt";
  std::string printed = session("U\n" + path + "\nR\nQ\n");
  // Two orders are added but the rows count one: the region that matches nothing is reported once
  // above the table and goes into no row, Other included.
  std::string report =
      "the user entered: R\n"
      "Inside switch(reg.at(d)[0]), did not find match, ???\n"
      "\n"
      "               TOTALS (all loaded files) \n"
      "   Region    Count       Square Feet              Cost\n"
      "----------------------------------------------------------------------\n"
      "     North       1             76.00             7196.98\n"
      "     South       0              0.00                0.00\n"
      "      East       0              0.00                0.00\n"
      "      West       0              0.00                0.00\n"
      "     Other       0              0.00                0.00\n"
      "----------------------------------------------------------------------\n"
      "\n";
  std::string tail = "\t2 added to vectors,  2 total records now loaded.\n" +
                     MENU + report + MENU + QUIT;
  EXPECT_PRED2(endsWith, printed, tail);
}

TEST(SessionTest, ReportsAndClearRefusedBeforeAnyLoad) {
  // O is refused before its prompt, so no answer is read and the next line, R, is taken as a
  // choice.
  std::string expected =
      BANNER + MENU + "the user entered: A\n" + LOAD_FIRST + MENU +
      "the user entered: o\n" + LOAD_FIRST + MENU + "the user entered: R\n" +
      LOAD_FIRST + MENU + "the user entered: S\n" + LOAD_FIRST + MENU +
      "the user asked to do: C\n" +
      "Nothing to do, vectors are already empty. \n" + MENU +
      "the user entered: q\n" + "Thank you for using Vellumstone Calculator.\n";
  EXPECT_EQ(session("A\no\nR\nS\nC\nq\n"), expected);
}

TEST(SessionTest, FailedLoadsLeaveReportsRefused) {
  std::string missing = std::string(TESTDATA_DIR) + "/missing.txt";
  std::string invalid = std::string(TESTDATA_DIR) + "/all_invalid.txt";
  std::string printed =
      session("U\n" + missing + "\nU\n" + invalid + "\nC\nA\nQ\n");
  std::string failedOpen =
      "the user asked to do: U\n"
      "please enter the full path and filename to load: 0 records currently "
      "loaded.\n"
      "\nData file failed to open\n" +
      missing +
      "\nReason: no such file or folder.\n"
      "Please verify the file path/name and try again.\n"
      "File data did not successfully load.\n";
  EXPECT_EQ(printed.find(BANNER + MENU + failedOpen + MENU), 0u) << printed;
  std::string tail = "File data did not successfully load.\n" + MENU +
                     "the user asked to do: C\n"
                     "Nothing to do, vectors are already empty. \n" +
                     MENU + "the user entered: A\n" + LOAD_FIRST + MENU + QUIT;
  EXPECT_PRED2(endsWith, printed, tail);
}

TEST(SessionTest, LoadingTwiceAndAfterClearCountsFromTheStore) {
  std::string printed =
      session("U\n" + SMALL + "\nU\n" + SMALL + "\nC\nU\n" + SMALL + "\nQ\n");
  // Loading the same file again adds its records again: the second load starts at 2 and ends at 4.
  // After C the next load starts from 0.
  std::string expected = BANNER + MENU + loadSmall(0) + MENU + loadSmall(2) +
                         MENU + "the user asked to do: C\n" +
                         "All vectors have been emptied of data.\n" + MENU +
                         loadSmall(0) + MENU + QUIT;
  EXPECT_EQ(printed, expected);
}

TEST(SessionTest, EndOfInputAtTheMenuEndsTheRun) {
  EXPECT_EQ(session(""),
            BANNER + MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END);
}

TEST(SessionTest, EightUnrecognisedChoicesEndTheRun) {
  // The menu gives up at the eighth x and hands it back as the choice, so the Q on the ninth line
  // is never reached.
  EXPECT_EQ(session("x\nx\nx\nx\nx\nx\nx\nx\nQ\n"),
            BANNER + MENU_EIGHT_TIMES + "You entered: x\n" + UNRECOGNISED_END);
}

// The closing lines echo the last character typed whole, all the bytes of
// a UTF-8 character; a byte that is not part of one is echoed alone. A
// control character is shown by its number, a bidirectional one by its
// code point, and so is a stray byte that a terminal takes as a C1 control.
TEST(SessionTest, ClosingLinesEchoTheWholeCharacter) {
  const std::string menus = BANNER + MENU_EIGHT_TIMES;
  struct {
    const char* label;
    std::string typed;
    std::string ending;  // what follows the eight menus
  } cases[] = {
      {"u with diaeresis eight times", repeated("\xC3\xBC\n", 8) + "Q\n",
       "You entered: \xC3\xBC\n" + UNRECOGNISED_END},
      {"an emoji, then the end", "x\n\xF0\x9F\x98\x80 smile\n",
       "You entered: \xF0\x9F\x98\x80\n" + UNRECOGNISED_END},
      {"a euro sign and a continuation too many",
       repeated("\xE2\x82\xAC\xAC\n", 8),
       "You entered: \xE2\x82\xAC\n" + UNRECOGNISED_END},
      {"a lead byte before a letter", repeated("\xC3x\n", 8),
       "You entered: \xC3\n" + UNRECOGNISED_END},
      {"a stray continuation", repeated("\xBC\n", 8),
       "You entered: \xBC\n" + UNRECOGNISED_END},
      {"Windows-1252 u with diaeresis, then the end", "\xFC\n",
       "You entered: \xFC\n" + UNRECOGNISED_END},
      {"an escape, then the end", "\x1B]0;PWNED\a\n",
       "You entered: <0x1B>\n" + UNRECOGNISED_END},
      {"DEL eight times", repeated("\x7F\n", 8),
       "You entered: <0x7F>\n" + UNRECOGNISED_END},
      {"a right-to-left override, then the end", "\xE2\x80\xAE\n",
       "You entered: <U+202E>\n" + UNRECOGNISED_END},
      {"a C1 control U+009B, then the end", "\xC2\x9B\n",
       "You entered: <0x9B>\n" + UNRECOGNISED_END},
      {"a stray byte 0x9D, then the end", "\x9D\n",
       "You entered: <0x9D>\n" + UNRECOGNISED_END},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(session(c.typed), menus + c.ending) << c.label;
  }
}

TEST(SessionTest, EndOfInputAtThePathPromptLoadsNothing) {
  EXPECT_EQ(session("U"),
            BANNER + MENU + "the user asked to do: U\n" +
                "please enter the full path and filename to load: 0 records "
                "currently loaded.\n"
                "\nData file failed to open\n"
                "\nReason: no such file or folder.\n"
                "Please verify the file path/name and try again.\n"
                "File data did not successfully load.\n" +
                MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END);
}

TEST(SessionTest, WordsAfterAnAnswerAreNeverTakenAsCommands) {
  // "AB12 c" must not clear the store, nor "Upload q" quit.
  std::string printed = session("Upload q\n" + SMALL + "\nO\nAB12 c\nA\nQ\n");
  std::string expected =
      BANNER + MENU + loadSmall(0) + MENU + "the user entered: O\n" +
      "Please enter order number to find: \n" + DETAIL_HEADER +
      SMALL_DETAIL_AB12 + "\n" + MENU + "the user entered: A\n" +
      DETAIL_HEADER + SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14 + MENU + QUIT;
  EXPECT_EQ(printed, expected);
}

TEST(SessionTest, EndOfInputAtTheOrderNumberPrompt) {
  std::string printed = session("U\n" + SMALL + "\nO\n");
  std::string tail =
      "the user entered: O\n"
      "Please enter order number to find: \n" +
      DETAIL_HEADER + "\tSorry, order number  not found...\n\n" +
      MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END;
  EXPECT_PRED2(endsWith, printed, tail);
}

// A folder of the test's own for its data files, removed at its end.
class SessionFileTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("vellumstone-session-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Writes a data file into the folder and returns its path.
  std::string dataFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  std::filesystem::path dir;
};

// The parts of a detail line after the order number and region, of the
// order 2015/10/05 2015/11/20 M 10 8 6 1 2.
const std::string DETAIL_REST =
    "   M   10.00    8.00    6.00  1  2     76.00     7196.98\n";

// A CSV whose first order holds `character` in its order number and region
// (AB?12, N?orth), and whose second cannot be read, its stone code M?G.
std::string ordersHolding(const std::string& character) {
  return "Order,Delivery,Stone,L,D,H,LE,DE,Number,Region\n"
         "2015/10/05,2015/11/20,M,10,8,6,1,2,AB" +
         character + "12,N" + character +
         "orth\n"
         "2015/10/05,2015/11/20,\"M" +
         character + "G\",10,8,6,1,2,AB13,North\n";
}

// Loads `path`, lists all, finds AB?12 and ZZ?9, loads `missing`, then
// types `character` as the choice eight times.
std::string keysTyping(const std::string& character,
                       const std::string& path,
                       const std::string& missing) {
  return "U\n" + path + "\nA\nO\nAB" + character + "12\nO\nZZ" + character +
         "9\nU\n" + missing + "\n" + repeated(character + "\n", 8);
}

// What keysTyping's session prints, the character shown as `shown` and
// A's first two columns as `columns`, the files in the folder `dir`.
std::string sessionShowing(const std::string& shown,
                           const std::string& columns,
                           const std::string& dir) {
  std::string detail = columns + DETAIL_REST;
  return BANNER + MENU + "the user asked to do: U\n" +
         "please enter the full path and filename to load: 0 records "
         "currently loaded.\n"
         "\nData file opened successfully for reading\n" +
         dir + "/orders" + shown + ".csv\n" + LISTING_HEADER +
         "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n"
         "\tERROR: line 3 could not be read as an order record and was "
         "skipped.\n"
         "\tThe stone code \"M" +
         shown + "G\" is more than one letter.\n\n" +
         summaryOfValidRecords(1, 1) +
         "\t1 added to vectors,  1 total records now loaded.\n" + MENU +
         "the user entered: A\n" + DETAIL_HEADER + detail + MENU +
         "the user entered: O\n" + "Please enter order number to find: \n" +
         DETAIL_HEADER + detail + "\n" + MENU + "the user entered: O\n" +
         "Please enter order number to find: \n" + DETAIL_HEADER +
         "\tSorry, order number ZZ" + shown + "9 not found...\n\n" + MENU +
         "the user asked to do: U\n" +
         "please enter the full path and filename to load: 1 records "
         "currently loaded.\n"
         "\nData file failed to open\n" +
         dir + "/no" + shown + "such.csv\n" +
         "Reason: no such file or folder.\n"
         "Please verify the file path/name and try again.\n"
         "File data did not successfully load.\n" +
         MENU_EIGHT_TIMES + "You entered: " + shown + "\n" + UNRECOGNISED_END;
}

// A control or bidirectional character in an order number and a region, in
// the text of a reason, in an order number typed for O and not found, in
// typed paths that open and that do not, and as the last choice typed: shown by
// its name or number in each place, A's columns aligned by that; O finds the
// order by the number stored, typed as the file holds it.
TEST_F(SessionFileTest, ControlCharactersAreShownInEveryPlace) {
  struct {
    const char* label;
    std::string character;  // its bytes
    std::string shown;      // how each place shows it
    std::string columns;    // A's order number AB?12 and region N?orth
  } cases[] = {
      {"ESC", "\x1B", "<0x1B>", "  AB<0x1B>12 N<0x1B>orth"},
      {"BEL", "\a", "<0x07>", "  AB<0x07>12 N<0x07>orth"},
      {"DEL", "\x7F", "<0x7F>", "  AB<0x7F>12 N<0x7F>orth"},
      {"U+0085 next line", "\xC2\x85", "<0x85>", "  AB<0x85>12 N<0x85>orth"},
      {"U+009D operating system command", "\xC2\x9D", "<0x9D>",
       "  AB<0x9D>12 N<0x9D>orth"},
      {"U+200E left-to-right mark", "\xE2\x80\x8E", "<U+200E>",
       "AB<U+200E>12N<U+200E>orth"},
      {"U+202E right-to-left override", "\xE2\x80\xAE", "<U+202E>",
       "AB<U+202E>12N<U+202E>orth"},
      {"U+2066 left-to-right isolate", "\xE2\x81\xA6", "<U+2066>",
       "AB<U+2066>12N<U+2066>orth"},
      {"U+2069 pop directional isolate", "\xE2\x81\xA9", "<U+2069>",
       "AB<U+2069>12N<U+2069>orth"},
  };
  for (const auto& c : cases) {
    std::string path =
        dataFile("orders" + c.character + ".csv", ordersHolding(c.character));
    std::string missing = (dir / ("no" + c.character + "such.csv")).string();
    EXPECT_EQ(session(keysTyping(c.character, path, missing)),
              sessionShowing(c.shown, c.columns, dir.string()))
        << c.label;
  }
}

// The blanks that separate words, which no order number or region can
// hold: shown by name or number in the reason of an order number that
// holds one (in a quoted cell), and in a typed path.
TEST_F(SessionFileTest, BlanksAreShownInReasonsAndPaths) {
  struct {
    const char* label;
    std::string character;
    std::string shown;
  } cases[] = {
      {"TAB", "\t", "<TAB>"},
      {"vertical tab", "\v", "<0x0B>"},
      {"form feed", "\f", "<0x0C>"},
  };
  for (const auto& c : cases) {
    std::string path =
        dataFile("orders.csv",
                 "Order,Delivery,Stone,L,D,H,LE,DE,Number,Region\n"
                 "2015/10/05,2015/11/20,M,10,8,6,1,2,\"AB" +
                     c.character + "12\",North\n");
    std::string missing = (dir / ("no" + c.character + "such.csv")).string();
    std::string keys = "U\n" + path;
    keys += "\nU\n" + missing + "\nQ\n";
    std::string printed = session(keys);
    std::string listed = LISTING_HEADER;
    listed +=
        "\tERROR: line 2 could not be read as an order record and was "
        "skipped.\n"
        "\tThe order number \"AB";
    listed += c.shown;
    listed += "12\" holds more than one word.\n\n";
    EXPECT_NE(printed.find(listed), std::string::npos) << c.label;
    std::string failed = "\nData file failed to open\n" + dir.string();
    failed += "/no";
    failed += c.shown;
    failed += "such.csv\nReason: no such file or folder.\n";
    EXPECT_NE(printed.find(failed), std::string::npos) << c.label;
  }
}

// Ctrl-C while a report's output drains belongs to the report: when it
// comes after the report has made its last line, the whole report is shown
// and nothing more; when it comes while the rows still go out, the rows
// made so far are shown, whole, and then the ERROR line and an empty line.
TEST(SessionTest, CtrlCDuringAReportEndsOnlyIt) {
  const std::string unknownRegion =
      "Inside switch(reg.at(d)[0]), did not find match, ???\n";
  // S and O's search print nothing of their own before their end but this
  // note, for an order whose stone code has no price.
  const std::string unknownStone =
      "Inside switch(stoneCode), did not find match, ???\n";
  struct {
    const char* typed;
    int orders;
    char stone;
    const char* region;
    std::string whole;  // the report's output without Ctrl-C
    bool stopped;
  } cases[] = {
      {"A\n", 2, 'M', "North", DETAIL_HEADER + repeated(SMALL_DETAIL_AB12, 2),
       false},
      {"A\n", 2000, 'M', "North",
       DETAIL_HEADER + repeated(SMALL_DETAIL_AB12, 2000), true},
      {"O\nAB12\n", 2, 'M', "North",
       "Please enter order number to find: \n" + DETAIL_HEADER +
           SMALL_DETAIL_AB12 + "\n",
       false},
      {"O\nZZ9\n", 2000, 'X', "North",
       "Please enter order number to find: \n" + repeated(unknownStone, 2000) +
           DETAIL_HEADER + "\tSorry, order number ZZ9 not found...\n\n",
       true},
      {"R\n", 2000, 'M', "Central", repeated(unknownRegion, 2000), true},
      {"S\n", 2000, 'X', "North", repeated(unknownStone, 2000), true},
  };
  for (const auto& c : cases) {
    OrderStore store;
    for (int i = 0; i < c.orders; ++i) {
      appendOrder(store, {c.stone, 10, 8, 6, 1, 2, "AB12", c.region});
    }
    std::string before = MENU + "the user entered: " + c.typed[0] + "\n";
    std::string asked =
        c.typed[0] == 'O' ? "Please enter order number to find: \n" : "";
    // Pressed as the first byte of the command's own output arrives.
    CtrlCDuringOutput output(before.size() + asked.size() + 1);
    std::ostream out(&output);
    std::istringstream in(c.typed);
    char choice = '?';
    int filesLoaded = 1;
    EXPECT_TRUE(runMenuPass(choice, filesLoaded, in, out, store)) << c.typed;
    ASSERT_TRUE(output.text.starts_with(before)) << c.typed;
    std::string shown = output.text.substr(before.size());
    const std::string stop =
        "\tERROR: interrupted; the command was not finished.\n\n";
    if (!c.stopped) {
      EXPECT_EQ(shown, c.whole) << c.typed;
      continue;
    }
    ASSERT_PRED2(endsWith, shown, stop) << c.typed;
    std::string rows = shown.substr(0, shown.size() - stop.size());
    EXPECT_LT(rows.size(), c.whole.size()) << c.typed;
    EXPECT_TRUE(c.whole.starts_with(rows)) << c.typed;
    EXPECT_PRED2(endsWith, rows, "\n") << c.typed;
  }
}

}  // namespace

// The named operations work on standard input and output.
TEST(SessionTest, OperationsOnStandardInputAndOutput) {
  std::istringstream typed("r\nAB14 rest\n");
  std::ostringstream printed;
  // cin and cout belong to the whole process and would go on pointing at these local buffers after
  // the test, so the old buffers are kept here and put back before the checks.
  std::streambuf* oldIn = std::cin.rdbuf(typed.rdbuf());
  std::streambuf* oldOut = std::cout.rdbuf(printed.rdbuf());
  OrderStore store;
  bool loadSucceeded = false;
  // The calls share one input, so their order matters: the menu takes the line r, and orderDetails
  // the next one, of which AB14 counts and the second word is dropped.
  char choice = displayMenu();
  uploadFile(SMALL, loadSucceeded, store);
  allDetails(store);
  orderDetails(store);
  summaryByRegion(store);
  summaryByStone(store);
  std::cout.flush();
  std::cin.rdbuf(oldIn);
  std::cout.rdbuf(oldOut);
  EXPECT_EQ(choice, 'r');
  EXPECT_TRUE(loadSucceeded);
  // The record counts before and after a load are absent here, since loadFile in the session
  // prints them and uploadFile does not.
  EXPECT_EQ(printed.str(),
            MENU + "\nData file opened successfully for reading\n" + SMALL +
                "\n" + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
                DETAIL_HEADER + SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14 +
                "Please enter order number to find: \n" + DETAIL_HEADER +
                SMALL_DETAIL_AB14 + "\n" + SMALL_BY_REGION + SMALL_BY_STONE);
  EXPECT_TRUE(clearAllVectors(store));
}

// No file name holds a NUL: the name before it must not be opened. The
// path is shown with the NUL by its number.
TEST(SessionTest, PathWithANulNamesNoFile) {
  std::string typed = SMALL + std::string(1, '\0') + "x";
  EXPECT_EQ(session("U\n" + typed + "\nQ\n"),
            BANNER + MENU + "the user asked to do: U\n" +
                "please enter the full path and filename to load: 0 records "
                "currently loaded.\n" +
                "\nData file failed to open\n" + SMALL + "<0x00>x" +
                "\nReason: no file name can hold a NUL character.\n" +
                "Please verify the file path/name and try again.\n" +
                "File data did not successfully load.\n" + MENU + QUIT);
}

// A path as Explorer's "Copy as path" gives it, or as a terminal pastes a
// dragged file, or with the CR of keystrokes saved with Windows line ends,
// opens; the opening line shows the name that opened. A path
// that opens nowhere is echoed as typed.
TEST(SessionTest, PastedPathsOpen) {
  const std::string opened =
      "\nData file opened successfully for reading\n" + SMALL + "\n";
  for (const std::string& typed :
       {"\"" + SMALL + "\"", "'" + SMALL + "' ", "  " + SMALL + "\t",
        " \"" + SMALL + "\" ", "\t" + SMALL, SMALL + "\r",
        "\"" + SMALL + "\"\r"}) {
    std::string printed = session("U\n" + typed + "\nQ\n");
    EXPECT_NE(printed.find(opened + LISTING_HEADER), std::string::npos)
        << typed;
    EXPECT_NE(printed.find("\t2 added to vectors"), std::string::npos) << typed;
  }
  for (const std::string& typed :
       {"\"" + SMALL + "'", "\"\"" + SMALL + "\"\"", "\"" + SMALL}) {
    std::string printed = session("U\n" + typed + "\nQ\n");
    EXPECT_NE(printed.find("\nData file failed to open\n" + typed +
                           "\nReason: no such file or folder.\n"
                           "Please verify the file path/name and try "
                           "again.\n"),
              std::string::npos)
        << typed;
  }
}

namespace {

const std::string CTRL_C = TypedWithCtrlC::CTRL_C;

// Runs a session on keystrokes typed in `parts`; returns what it printed.
// Fails the test when Ctrl-C came at the menu, which the program leaves to
// end it.
std::string sessionWithCtrlC(const std::vector<std::string>& parts) {
  TypedWithCtrlC typed(parts);
  std::istream in(&typed);
  std::ostringstream out;
  EXPECT_NO_THROW(EXPECT_EQ(runSession(in, out), 0));
  return out.str();
}

const std::string INTERRUPTED =
    "\tERROR: interrupted; the command was not finished.\n\n";
const std::string PATH_PROMPT =
    "the user asked to do: U\n"
    "please enter the full path and filename to load: ";
const std::string ORDER_PROMPT =
    "the user entered: O\n"
    "Please enter order number to find: ";

}  // namespace

// Ctrl-C at the path prompt and at the order number prompt, before anything
// is typed or part-way through the line: that command stops with the line a
// stopped report prints, the menu comes again, and the store keeps every
// order loaded before; what was typed before the Ctrl-C is no answer.
TEST(SessionTest, CtrlCAtAPromptStopsOnlyItsCommand) {
  const std::string both =
      DETAIL_HEADER + SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14;
  struct {
    const char* label;
    std::vector<std::string> parts;  // after small.txt is loaded
    std::string shown;               // after its load
  } cases[] = {
      {"at the path prompt",
       {"U\n", CTRL_C, "A\nQ\n"},
       MENU + PATH_PROMPT + INTERRUPTED + MENU + "the user entered: A\n" +
           both + MENU + QUIT},
      {"part-way through a path",
       {"U\n", "examp", CTRL_C, "R\nQ\n"},
       MENU + PATH_PROMPT + INTERRUPTED + MENU + "the user entered: R\n" +
           SMALL_BY_REGION + MENU + QUIT},
      {"at the order number prompt",
       {"O\n", CTRL_C, "S\nQ\n"},
       MENU + ORDER_PROMPT + INTERRUPTED + MENU + "the user entered: S\n" +
           SMALL_BY_STONE + MENU + QUIT},
      {"after an order number, before its line ends",
       {"O\n", "AB12 ", CTRL_C, "A\nQ\n"},
       MENU + ORDER_PROMPT + INTERRUPTED + MENU + "the user entered: A\n" +
           both + MENU + QUIT},
      {"at both, one after the other",
       {"U\n", CTRL_C, "o\n", CTRL_C, "O\nAB14\nQ\n"},
       MENU + PATH_PROMPT + INTERRUPTED + MENU +
           "the user entered: o\nPlease enter order number to find: " +
           INTERRUPTED + MENU + ORDER_PROMPT + "\n" + DETAIL_HEADER +
           SMALL_DETAIL_AB14 + "\n" + MENU + QUIT},
  };
  const std::string loaded = BANNER + MENU + loadSmall(0);
  for (const auto& c : cases) {
    std::vector<std::string> parts = {"U\n" + SMALL + "\n"};
    parts.insert(parts.end(), c.parts.begin(), c.parts.end());
    EXPECT_EQ(sessionWithCtrlC(parts), loaded + c.shown) << c.label;
  }
}

// Every read at the menu leaves Ctrl-C to end the program, also once a
// command has caught it, and once one was stopped at its prompt.
TEST(SessionTest, CtrlCAtTheMenuIsLeftToEndTheProgram) {
  const std::vector<std::string> cases[] = {
      {CTRL_C},
      {"U\n" + SMALL + "\n", "R\n", CTRL_C},
      {"U\n", CTRL_C, CTRL_C},
      {"x\n", CTRL_C},
  };
  for (const auto& parts : cases) {
    TypedWithCtrlC typed(parts);
    std::istream in(&typed);
    std::ostringstream out;
    EXPECT_THROW(runSession(in, out), CtrlCAtTheMenu) << parts[0];
    EXPECT_PRED2(endsWith, out.str(), "Please enter your choice: ") << parts[0];
  }
}

// A path pasted at the menu, where U belongs, never runs the command of its
// first letter: "C:\..." does not clear the store; eight in a row end the
// run with the closing lines, which echo its first letter.
TEST(SessionTest, APathPastedAtTheMenuLeavesTheStoreAsItWas) {
  const std::string path = "C:\\Users\\x\\north.txt";
  EXPECT_EQ(session("U\n" + SMALL + "\n" + path + "\nA\nQ\n"),
            BANNER + MENU + loadSmall(0) + MENU + MENU_AGAIN +
                "the user entered: A\n" + DETAIL_HEADER + SMALL_DETAIL_AB12 +
                SMALL_DETAIL_AB14 + MENU + QUIT);
  EXPECT_EQ(session("U\n" + SMALL + "\n" + repeated(path + "\n", 8) + "A\n"),
            BANNER + MENU + loadSmall(0) + MENU_EIGHT_TIMES +
                "You entered: C\n" + UNRECOGNISED_END);
}
