// Runs the built program as an operator would, keystrokes from a file, and
// checks the exact bytes it prints and its exit status.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "loading/testdata/expected.h"
#include "loading/testdata/stream_record.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

using namespace std::string_literals;

// The whole output is compared, so one stray byte anywhere fails the test. Piped keystrokes are
// not echoed, which is why the record count follows the path prompt on the same line.
TEST_F(ProgramTest, LoadAndRegionSummaryFromPipedKeystrokes) {
  std::string small = TESTDATA + "/small.txt";
  ProgramRun result = runProgram("U\n" + small + "\nR\nQ\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            BANNER + MENU + "the user asked to do: U\n" +
                "please enter the full path and filename to load: 0 records "
                "currently loaded.\n"
                "\nData file opened successfully for reading\n" +
                small + "\n" + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
                "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
                "the user entered: R\n" + SMALL_BY_REGION + MENU + QUIT);
}

// The four example files, then both summaries: the totals were worked out
// apart from the program.
TEST_F(ProgramTest, ExamplesLoadAndTotal) {
  const std::string examples = std::string(SOURCE_DIR) + "/examples/";
  ProgramRun result = runProgram(
      "U\n" + examples + "north.txt\nU\n" + examples + "south.txt\nU\n" +
      examples + "east.txt\nU\n" + examples + "west.txt\nR\nS\nQ\n");
  EXPECT_EQ(result.status, 0);
  for (const char* added :
       {"\t4 added to vectors,  4 total records now loaded.\n",
        "\t4 added to vectors,  8 total records now loaded.\n",
        "\t4 added to vectors,  12 total records now loaded.\n",
        "\t3 added to vectors,  15 total records now loaded.\n"}) {
    EXPECT_NE(result.output.find(added), std::string::npos) << added;
  }
  const std::string rule =
      "----------------------------------------------------------------------"
      "\n";
  // The region rows count 4 + 3 + 3 + 3 + 1 = 14 orders, the stone rows 5 + 5 + 5 = 15. The order
  // between them is the one behind the "did not find match" line: a region that matches nothing is
  // reported and left out of the table, the Other row included. Its area is the difference of the
  // two tables, 2746.00 - 2165.00 = 581.00 square feet.
  std::string reports =
      "the user entered: R\n"
      "Inside switch(reg.at(d)[0]), did not find match, ???\n"
      "\n"
      "               TOTALS (all loaded files) \n"
      "   Region    Count       Square Feet              Cost\n" +
      rule +
      "     North       4           1077.00            67560.57\n"
      "     South       3            366.00            31082.49\n"
      "      East       3            319.00            26718.06\n"
      "      West       3            208.00            17288.63\n"
      "     Other       1            195.00            11222.83\n" +
      rule + "\n" + MENU +
      "the user entered: S\n"
      "\n"
      "               TOTALS (all loaded files) \n"
      "    Stone    Count       Square Feet              Cost\n" +
      rule +
      "    Marble       5           1075.00           100892.39\n"
      "   Granite       5            492.00            39372.06\n"
      "    Quartz       5           1179.00            67874.84\n" +
      rule + "\n" + MENU + QUIT;
  EXPECT_PRED2(endsWith, result.output, reports);
}

// The worked example, 10 by 8 by 6 with one length edge and two depth
// edges, in each stone and either case.
TEST_F(ProgramTest, WorkedFiguresInEveryStone) {
  // Sizes and edges are the same in the three orders, so the area stays 76.00 and the stone alone
  // moves the cost: 7196.98 - 6132.98 = 1064.00, or 14.00 for each of the 76 square feet, and
  // 6132.98 - 4460.98 = 1672.00, or 22.00 for each.
  std::string path =
      dataFile("orders.txt",
               "header\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 MARBLE North\n"
               "2015/10/05 2015/11/20 g 10 8 6 1 2 granite North\n"
               "2015/10/05 2015/11/20 Q 10 8 6 1 2 QUARTZ North\n");
  ProgramRun result = runProgram("U\n" + path + "\nA\nQ\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_PRED2(endsWith, result.output,
               "the user entered: A\n" + DETAIL_HEADER +
                   "      MARBLE       North   M   10.00    8.00    6.00  1  "
                   "2     76.00     7196.98\n"
                   "     granite       North   g   10.00    8.00    6.00  1  "
                   "2     76.00     6132.98\n"
                   "      QUARTZ       North   Q   10.00    8.00    6.00  1  "
                   "2     76.00     4460.98\n" +
                   MENU + QUIT);
}

// A Ctrl-Z is an ordinary byte: it does not end the file, here or on
// Windows, where a file read as text would end there. A shows it by its
// number.
TEST_F(ProgramTest, CtrlZInsideARecordIsAnOrdinaryByte) {
  std::string path =
      dataFile("orders.txt",
               "header\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 AB\x1a"
               "12 North\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 AB13 North\n");
  ProgramRun result = runProgram("U\n" + path + "\nA\nQ\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_PRED2(endsWith, result.output,
               "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
                   "the user entered: A\n" + DETAIL_HEADER +
                   "  AB<0x1A>12       North   M   10.00    8.00    6.00  1  "
                   "2     76.00     7196.98\n"
                   "        AB13       North   M   10.00    8.00    6.00  1  "
                   "2     76.00     7196.98\n" +
                   MENU + QUIT);
}

// With nothing to read, the menu gives up after eight showings and hands back '?', which runChoice
// treats as unrecognised and ends the run. The status is still 0, as runSession returns 0 however
// the session ends.
TEST_F(ProgramTest, EndOfInputAtTheMenuExitsCleanly) {
  ProgramRun result = runProgram("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            BANNER + MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END);
}

// Compares by length, so it can find text with NUL bytes inside. That needs the part to arrive as
// a std::string: a plain literal is cut at its first NUL when converted, hence the s suffix where
// such text is looked for.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A file that opens but holds no record is listed and summed up, yet still ends as a failed load,
// with NOT_LOADED after the empty summary. The header needs no line break, and lines of blanks
// alone give no error line.
TEST_F(ProgramTest, FilesWithNoRecordPrintTheEmptySummary) {
  struct {
    const char* what;
    std::string contents;
  } cases[] = {
      {"empty file", ""},
      {"header only", "OrderDate DeliveryDate Stone\n"},
      {"header without line break", "OrderDate DeliveryDate Stone"},
      {"header and blank lines", "header\r\n\r\n   \t\n\n"},
  };
  for (const auto& c : cases) {
    std::string path = dataFile("orders.txt", c.contents);
    ProgramRun result = runProgram("U\n" + path + "\nQ\n");
    EXPECT_EQ(result.status, 0) << c.what;
    EXPECT_EQ(
        result.output,
        loadSession(opened(path) + LISTING_HEADER + EMPTY_SUMMARY, NOT_LOADED))
        << c.what;
  }
}

// The line between the path and the advice says why, in the same words on
// both systems; a path in quotes or blanks tells the reason of the form
// inside them.
TEST_F(ProgramTest, PathsThatCannotBeLoaded) {
  const std::string notFound = "Reason: no such file or folder.";
  const std::string isFolder = "Reason: this is a folder, not a file.";
  std::string data = dataFile("orders.txt", "header\n" + VALID + "\n");
  std::string folder = (dir / "folder").string();
  std::filesystem::create_directory(folder);
  struct {
    const char* what;
    std::string typed;
    std::string reason;
    // The path as its line shows it, when not as typed.
    std::string shown{};
  } cases[] = {
      {"a missing file", (dir / "no such file.txt").string(), notFound},
      {"a missing folder on the way", (dir / "nowhere/orders.txt").string(),
       notFound},
      {"a file where a folder should be", data + "/more.txt", notFound},
      {"a folder", folder, isFolder},
      {"a folder in double quotes", "\"" + folder + "\"", isFolder},
      {"a folder in single quotes and blanks", " '" + folder + "'  ", isFolder},
      {"a missing file in quotes", "\"" + data + "x\"", notFound},
      {"a name holding a NUL", data + "\0x"s,
       "Reason: no file name can hold a NUL character.", data + "<0x00>x"},
  };
  for (const auto& c : cases) {
    ProgramRun result = runProgram("U\n" + c.typed + "\nQ\n");
    EXPECT_EQ(result.status, 0) << c.what;
    std::string shown = c.shown.empty() ? c.typed : c.shown;
    EXPECT_EQ(result.output,
              loadSession(failedToOpen(shown, c.reason), NOT_LOADED))
        << c.what;
  }
}

// Makes a Unix socket at `path`, which open() refuses with ENXIO.
bool makeSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address),
                    sizeof address) == 0;
  close(fd);
  return bound;
}

// Errors that the operator's words do not cover are told in the system's
// own, ending in one period: Windows' text ends in a period and a line
// break of its own. Wine has no text for a socket's error, and gives a name
// too long for Linux as a missing file.
TEST_F(ProgramTest, OtherErrorsInTheSystemsWords) {
  std::string socketPath = (dir / "socket").string();
  ASSERT_TRUE(makeSocket(socketPath)) << socketPath;
  std::filesystem::create_symlink("loop-b", dir / "loop-a");
  std::filesystem::create_symlink("loop-a", dir / "loop-b");
  struct {
    const char* what;
    std::string typed;
    const char* onLinux;
    const char* underWine;
  } cases[] = {
      {"a socket", socketPath, "Reason: No such device or address.",
       "Reason: Windows error 433."},
      {"a name too long", (dir / std::string(300, 'x')).string(),
       "Reason: File name too long.", "Reason: no such file or folder."},
      {"a loop of symbolic links", (dir / "loop-a").string(),
       "Reason: Too many levels of symbolic links.",
       "Reason: The filename cannot be resolved."},
  };
  for (const auto& c : cases) {
    ProgramRun result = runProgram("U\n" + c.typed + "\nQ\n");
    std::string reason = foreignProgram() ? c.underWine : c.onLinux;
    EXPECT_EQ(result.output,
              loadSession(failedToOpen(c.typed, reason), NOT_LOADED))
        << c.what;
  }
}

// A device opens on Linux as the file it is: /dev/null, an empty one. On
// Windows the handle of a device is refused, whatever its name.
TEST_F(ProgramTest, DevNullIsEmptyOnLinuxAndADeviceOnWindows) {
  ProgramRun result = runProgram("U\n/dev/null\nQ\n");
  EXPECT_EQ(
      result.output,
      foreignProgram()
          ? loadSession(failedToOpen("/dev/null",
                                     "Reason: this is a device, not a "
                                     "file."),
                        NOT_LOADED)
          : loadSession(opened("/dev/null") + LISTING_HEADER + EMPTY_SUMMARY,
                        NOT_LOADED));
}

// A file of mode 000. Root reads it all the same, so as root the program
// runs as nobody (through setpriv), as a clerk without read access would.
TEST_F(ProgramTest, FileTheUserMayNotRead) {
  std::string setup;
  if (geteuid() == 0) {
    if (foreignProgram()) {
      GTEST_SKIP() << "running as root, which reads a file of mode 000, and "
                      "wine runs only as the owner of its prefix";
    }
    if (std::system("command -v setpriv >/dev/null 2>&1 && "
                    "id -u nobody >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "running as root, which reads a file of mode 000, "
                      "without setpriv or the user nobody to run the "
                      "program as another user";
    }
    setup =
        "setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) "
        "--clear-groups";
  }
  std::string path = dataFile("orders.txt", "header\n" + VALID + "\n");
  std::filesystem::permissions(path, std::filesystem::perms::none);
  for (const std::string& typed : {path, "\"" + path + "\" "}) {
    ProgramRun result = runProgram("U\n" + typed + "\nQ\n", setup);
    EXPECT_EQ(result.status, 0) << typed;
    EXPECT_EQ(result.output,
              loadSession(failedToOpen(typed,
                                       "Reason: not allowed to read this "
                                       "file."),
                          NOT_LOADED))
        << typed;
  }
}

TEST_F(ProgramTest, PathWithSpacesLoads) {
  std::string path = dataFile("my orders.txt", "header\n" + VALID + "\n");
  ProgramRun result = runProgram("U\n" + path + "\nQ\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.output,
      loadSession(opened(path) + LISTING_HEADER + VALID_LISTED +
                      summaryOfValidRecords(1),
                  "\t1 added to vectors,  1 total records now loaded.\n"));
}

TEST_F(ProgramTest, LineEndingsAndByteOrderMarkChangeNothing) {
  // The four data lines leave 2 records and an error for x, so the runs compared below cover
  // refused and unreadable lines as well as stored ones, and their messages must agree too.
  std::string lines[] = {"header", VALID,
                         "2015/10/06 2015/11/21 g 12 9 6 0 1 AB13 South", "x",
                         "2015/10/07 2015/10/07 Q 25 25 20 2 2 AB14 West"};
  std::string lf, crlf;
  for (const std::string& line : lines) {
    lf += line + "\n";
    crlf += line + "\r\n";
  }
  std::string keys = "U\n" + (dir / "orders.txt").string() + "\nA\nR\nQ\n";
  dataFile("orders.txt", lf);
  ProgramRun plain = runProgram(keys);
  for (const std::string& contents :
       {crlf, lf.substr(0, lf.size() - 1), "\xef\xbb\xbf" + lf}) {
    dataFile("orders.txt", contents);
    ProgramRun other = runProgram(keys);
    EXPECT_EQ(other.status, 0);
    EXPECT_EQ(other.output, plain.output);
  }
  EXPECT_TRUE(contains(plain.output,
                       "\t2 added to vectors,  2 total records now loaded.\n"));
  EXPECT_TRUE(contains(plain.output, "\tERROR: line 4 could not be read"));
}

// Whether stream extraction reads the eighteen fields of `line`.
bool streamsReadRecord(const std::string& line) {
  StreamRecord record;
  return readWithStream(line, record);
}

TEST_F(ProgramTest, OddNumberSpellingsInEveryNumericField) {
  // The valid record's fields, and which of them are numbers.
  const std::vector<std::string> fields = {
      "2015", "/", "10", "/", "05", "2015", "/", "11",   "/",
      "20",   "M", "10", "8", "6",  "1",    "2", "AB12", "North"};
  const std::vector<int> numeric = {0, 2, 4, 5, 7, 9, 11, 12, 13, 14, 15};
  const char* spellings[] = {"99999999999", "1e400", "+",   "-",  "5abc",
                             "2.5e1",       "1e",    "007", "+5", ".5"};
  std::string contents = "header\n";
  std::vector<bool> readable;
  for (int field : numeric) {
    for (const char* spelling : spellings) {
      std::string line;
      for (std::size_t f = 0; f < fields.size(); ++f) {
        // The date parts are written without spaces, the rest with them.
        bool datePart = f < 10 && f != 4 && f != 9;
        line += static_cast<int>(f) == field ? spelling : fields[f];
        if (!datePart && f + 1 < fields.size()) line += ' ';
      }
      contents += line + "\n";
      readable.push_back(streamsReadRecord(line));
    }
  }
  std::string path = dataFile("orders.txt", contents);
  ProgramRun result = runProgram("U\n" + path + "\nA\nR\nS\nQ\n");
  EXPECT_EQ(result.status, 0);
  long long skipped = 0;
  for (std::size_t k = 0; k < readable.size(); ++k) {
    std::string note = "\tERROR: line " + std::to_string(k + 2) +
                       " could not be read as an order record and was "
                       "skipped.\n\t";
    EXPECT_EQ(contains(result.output, note), !readable[k]) << "line " << k + 2;
    skipped += readable[k] ? 0 : 1;
  }
  EXPECT_GT(skipped, 0);
  EXPECT_LT(skipped, static_cast<long long>(readable.size()));
  std::string skippedLine =
      " - lines skipped, not readable as order records.\n";
  EXPECT_TRUE(contains(result.output, std::to_string(skipped) + skippedLine));
  EXPECT_PRED2(endsWith, result.output, QUIT);
}

TEST_F(ProgramTest, OddNumberSpellingsReadAsStreamsReadThem) {
  struct {
    const char* line;
    bool stored;  // readable and valid; otherwise the line is skipped
  } cases[] = {
      {"2015/10/05 2015/11/20 M 2.5e1 8. .6e1 +1 002 A North", true},
      {"+2015/010/05 2015/11/20 M 10 8 6 1 2 A North and more", true},
      {"2015/10/05 2015/11/20 M 10 8 6 1 2AB12 North", true},
      {"2015/10/05 2015/11/20 M inf 8 6 1 2 A North", false},
      {"2015/10/05 2015/11/20 M nan 8 6 1 2 A North", false},
      {"2015/10/05 2015/11/20 M 0x10 8 6 1 2 A North", false},
  };
  for (const auto& c : cases) {
    std::string path =
        dataFile("orders.txt", std::string("header\n") + c.line + "\n");
    ProgramRun result = runProgram("U\n" + path + "\nQ\n");
    EXPECT_EQ(result.status, 0) << c.line;
    EXPECT_EQ(contains(result.output,
                       "\t1 added to vectors,  1 total records now loaded.\n"),
              c.stored)
        << c.line;
    EXPECT_EQ(contains(result.output,
                       "\tERROR: line 2 could not be read as an order record "
                       "and was skipped.\n\t"),
              !c.stored)
        << c.line;
  }
}

TEST_F(ProgramTest, NulBytesAndHugeTokens) {
  std::string longNumber(5000, 'A');
  std::string longRegion = "N" + std::string(4999, 'x');
  std::string contents =
      "header\n" + "2015/10/05 2015/11/20 M 10\0 8 6 1 2 A North\n"s +
      "2015/10/05 2015/11/20 M 10 8 6 1 2 A\0B North\n"s +
      "2015/10/05 2015/11/20 M 10 8 6 1 2 " + longNumber + " " + longRegion +
      "\n" + std::string(3000000, 'z') + "\n";
  std::string path = dataFile("orders.txt", contents);
  ProgramRun result =
      runProgram("U\n" + path + "\nA\nR\nO\n" + longNumber + "\nQ\n");
  ASSERT_EQ(result.status, 0) << result.output.substr(0, 2000);
  EXPECT_TRUE(contains(result.output, "\tERROR: line 2 could not be read"));
  EXPECT_TRUE(contains(result.output, "\tERROR: line 5 could not be read"));
  EXPECT_TRUE(contains(result.output,
                       "\t2 added to vectors,  2 total records now loaded.\n"));
  EXPECT_TRUE(contains(result.output, "    A<0x00>B       North   M"s));
  EXPECT_TRUE(
      contains(result.output, "\n" + longNumber + longRegion + "   M   10.00"));
  EXPECT_TRUE(
      contains(result.output,
               "     North       2            152.00            14393.96\n"));
}

// testdata/binary.dat: an ELF-like header, lines of control and high bytes
// (a Ctrl-Z among them), a CR alone (an empty line 3) and a blank line of
// odd whitespace, a NUL where a separator should be, one good record whose
// order number is three high bytes, and a last line of bytes without a line
// break. Each unreadable line says what its first field held, control
// characters shown by their numbers and high bytes read as Windows-1252.
TEST_F(ProgramTest, BinaryFileIsReadWithoutHarm) {
  std::string path = TESTDATA + "/binary.dat";
  ProgramRun result = runProgram("U\n" + path + "\nA\nQ\n");
  auto skipped = [](int line, const std::string& date) {
    return "\tERROR: line " + std::to_string(line) +
           " could not be read as an order record and was skipped.\n"
           "\tThe order date \"" +
           date + "\" is not a date.\n\n";
  };
  std::string listing =
      LISTING_HEADER +
      skipped(2,
              "<0x00><0x00><0x00><0x00><0x10><0x00><0x00><0x00>"
              "\xc3\xbf\xc3\xbe\xc3\xbd") +
      skipped(5, "\xe2\x80\xb0PNG") + skipped(6, "2015/10/05<0x00>2015/11/20") +
      skipped(7,
              "<0x01><0x02><0x03><0x04><0x05><0x06><0x07><0x08><0x0E><0x0F>"
              "<0x10><0x11><0x12><0x13><0x14><0x15><0x16><0x17><0x18><0x19>"
              "<0x1A><0x1B><0x1C><0x1D><0x1E><0x1F>") +
      "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n" +
      skipped(9, "<0x00><0x01><0x02>");
  std::string load =
      opened(path) + listing + summaryOfValidRecords(1, 5) +
      "\t1 added to vectors,  1 total records now loaded.\n" + MENU +
      "the user entered: A\n" + DETAIL_HEADER +
      // Not valid UTF-8: its order number is read as Windows-1252, and
      // padded by the three characters it shows.
      "         \xc3\x83\xc2\xa9\xc3\xbf       North   M   10.00    8.00    "
      "6.00  1  2     76.00     7196.98\n";
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, loadSession(load, ""));
}

TEST_F(ProgramTest, KeystrokesAtTheWrongMoment) {
  std::string path = dataFile("orders.txt", "header\n" + VALID + "\n");
  struct {
    const char* what;
    std::string typed;
    std::string ending;  // how the output must end
  } cases[] = {
      {"end of input at the path prompt", "U",
       failedToOpen("", "Reason: no such file or folder.") + NOT_LOADED +
           MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END},
      {"end of input at the order number prompt", "U\n" + path + "\nO",
       "Please enter order number to find: \n" + DETAIL_HEADER +
           "\tSorry, order number  not found...\n\n" + MENU_EIGHT_TIMES +
           "You entered: ?\n" + UNRECOGNISED_END},
      {"a choice line of 10,000 characters",
       "U" + std::string(10000, 'q') + "\n" + path + "\nA\nQ\n",
       "the user entered: A\n" + DETAIL_HEADER +
           "        AB12       North   M   10.00    8.00    6.00  1  2     "
           "76.00     7196.98\n" +
           MENU + QUIT},
      {"keystrokes saved with Windows line ends",
       "U\r\n" + path + "\r\nO\r\nAB12\r\nA\r\nQ\r\n",
       "the user entered: A\n" + DETAIL_HEADER +
           "        AB12       North   M   10.00    8.00    6.00  1  2     "
           "76.00     7196.98\n" +
           MENU + QUIT},
      {"a UTF-8 character, eight times", repeated("\xC3\xBC\n", 8),
       MENU_EIGHT_TIMES + "You entered: \xC3\xBC\n" + UNRECOGNISED_END},
      {"a path pasted at the menu",
       "U\n" + path + "\nC:\\Users\\x\\north.txt\nA\nQ\n",
       MENU + MENU_AGAIN + "the user entered: A\n" + DETAIL_HEADER +
           "        AB12       North   M   10.00    8.00    6.00  1  2     "
           "76.00     7196.98\n" +
           MENU + QUIT},
      {"commands after the order number",
       "U\n" + path + "\nO\nAB12 c q\nA\nQ\n",
       "the user entered: A\n" + DETAIL_HEADER +
           "        AB12       North   M   10.00    8.00    6.00  1  2     "
           "76.00     7196.98\n" +
           MENU + QUIT},
  };
  for (const auto& c : cases) {
    ProgramRun result = runProgram(c.typed);
    EXPECT_EQ(result.status, 0) << c.what;
    EXPECT_PRED2(endsWith, result.output, c.ending) << c.what;
  }
}

// A name that really holds quotes or blanks opens as typed.
TEST_F(ProgramTest, NamesWithQuotesAndBlanksOpenAsTyped) {
  // Quotes at the ends of a typed path may also come from a paste, so the name as typed has to win
  // when such a file exists. The opening line shows which name was opened.
  for (const std::string& name :
       {std::string("\"quoted\".txt"), std::string(" spaced .txt"),
        std::string("'single'")}) {
    // Windows allows no double quote in a name.
    if (foreignProgram() && name.find('"') != std::string::npos) continue;
    std::string path = dataFile(name, "header\n" + VALID + "\n");
    ProgramRun result = runProgram("U\n" + path + "\nQ\n");
    EXPECT_EQ(result.output,
              loadSession(opened(path) + LISTING_HEADER + VALID_LISTED +
                              summaryOfValidRecords(1),
                          "\t1 added to vectors,  1 total records now "
                          "loaded.\n"))
        << name;
  }
}

// The spreadsheet example: quoted cells, a note holding a comma, and empty
// rows at the end, read as the same records written with blanks.
// The spreadsheet examples: one saved as CSV UTF-8, with quoted cells and
// empty rows, and one as a German PC saves it, in Windows-1252 with
// semicolons, day-first dates, a decimal comma and a note of two lines.
TEST_F(ProgramTest, SpreadsheetExamplesLoad) {
  // Both files must give the same sizes, areas and costs; only order numbers and regions differ.
  // The region literal is split before its d, a hex digit that would otherwise join the escape.
  struct {
    const char* file;
    std::string detail;  // A's lines after its header
  } examples[] = {
      {"spreadsheet.csv",
       "      SP5001        West   M   12.00    8.00    6.00  1  1     91.00   "
       "  "
       "8561.89\n"
       "      SP5002       Other   g   14.50    9.00    6.00  2  0    110.00   "
       "  "
       "8833.61\n"
       "      SP5003        West   Q   20.00   12.00    8.00  0  2    202.00   "
       " "
       "11631.74\n"},
      {"germany.csv",
       "      DE6001         S\xc3\xbc"
       "d   M   12.00    8.00    6.00  1  1     "
       "91.00     8561.89\n"
       "      DE6002        Nord   g   14.50    9.00    6.00  2  0    110.00   "
       "  "
       "8833.61\n"
       "      DE6003        West   Q   20.00   12.00    8.00  0  2    202.00   "
       " "
       "11631.74\n"},
  };
  for (const auto& example : examples) {
    std::string path = std::string(SOURCE_DIR) + "/examples/" + example.file;
    ProgramRun result = runProgram("U\n" + path + "\nA\nQ\n");
    EXPECT_EQ(result.status, 0);
    // One listing serves both files, as dates come out year first and sizes with a point whatever
    // form they were read in. The fourth order, of 2016/03/04 for 2016/08/30, is listed and then
    // refused, so 3 are added.
    std::string listing =
        std::string(LISTING_HEADER) +
        "2016/03/01  2016/04/15  M  12.00   8.00   6.00   1   1\n"
        "2016/03/02  2016/04/20  g  14.50   9.00   6.00   2   0\n"
        "2016/03/03  2016/05/01  Q  20.00  12.00   8.00   0   2\n"
        "2016/03/04  2016/08/30  M  10.00   8.00   6.00   1   1\n"
        "\tERROR: delivery date is too far from order date.\n\n\n\n\n";
    EXPECT_NE(result.output.find(opened(path) + listing), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(
                  "\t3 added to vectors,  3 total records now loaded.\n"),
              std::string::npos)
        << example.file;
    std::string shown = "the user entered: A\n" + DETAIL_HEADER;
    shown += example.detail;
    shown += MENU;
    shown += QUIT;
    EXPECT_PRED2(endsWith, result.output, shown);
  }
}

// A spreadsheet's short dates are read in the order of the user's settings:
// the locale's date format on Linux, the Windows locale (which wine takes
// from LANG) under wine; dates with dots put the day first everywhere.
TEST_F(ProgramTest, ShortDatesInTheOrderOfTheUserSettings) {
  // The locales, made for this test, as glibc and wine find them by LOCPATH.
  const char* locales[] = {"en_US", "en_GB", "de_DE"};
  for (const char* locale : locales) {
    std::string made =
        "localedef -i " + std::string(locale) + " -f UTF-8 " +
        shellWord((dir / (std::string(locale) + ".UTF-8")).string()) +
        " >/dev/null 2>&1";
    if (std::system(made.c_str()) != 0) {
      GTEST_SKIP() << "localedef cannot make the " << locale
                   << " locale (Debian's locales package)";
    }
  }
  // Dates that show nothing of their order: no day above 12. The settings
  // read them, and the listing says so; dots, which only PCs that put the
  // day first write, put it first on the others too.
  std::string slashes =
      dataFile("slashes.txt",
               "header\n"
               "05/10/2015 06/11/2015 M 10 8 6 1 2 AB12 North\n"
               "05/10/2015 06/11/2015 M 10 8 6 1 2 AB13 North\n");
  std::string dots =
      dataFile("dots.txt",
               "header\n"
               "05.10.2015 06.11.2015 M 10 8 6 1 2 AB12 North\n");
  const std::string dayFirst =
      "2015/10/05  2015/11/06  M  10.00   8.00   6.00   1   2\n";
  const std::string monthFirst =
      "2015/05/10  2015/06/11  M  10.00   8.00   6.00   1   2\n";
  const std::string note =
      "\tNOTE: no date shows the order of its numbers; dates read ";
  const std::string bySettings = ", as this PC's settings say.\n";
  const std::string byDots =
      "day/month/year, as dates are written with dots where the day comes "
      "first.\n";
  struct {
    const char* lang;
    std::string slashes;  // what the listing of each shows first
    std::string dots;
  } cases[] = {
      {"en_GB.UTF-8",
       note + "day/month/year" + bySettings + dayFirst + dayFirst,
       note + "day/month/year" + bySettings + dayFirst},
      {"de_DE.UTF-8",
       note + "day/month/year" + bySettings + dayFirst + dayFirst,
       note + "day/month/year" + bySettings + dayFirst},
      {"en_US.UTF-8",
       note + "month/day/year" + bySettings + monthFirst + monthFirst,
       note + byDots + dayFirst},
      {"C", note + "month/day/year" + bySettings + monthFirst + monthFirst,
       note + byDots + dayFirst},
  };
  const std::string keys = "U\n" + slashes + "\nU\n" + dots + "\nQ\n";
  for (const auto& c : cases) {
    std::string setup = "LC_ALL= LC_TIME= LOCPATH=" + shellWord(dir.string());
    setup += " LANG=";
    setup += c.lang;
    ProgramRun result = runProgram(keys, setup);
    EXPECT_NE(result.output.find(LISTING_HEADER + c.slashes + "\n"),
              std::string::npos)
        << c.lang << "\n"
        << result.output;
    EXPECT_NE(result.output.find(LISTING_HEADER + c.dots + "\n"),
              std::string::npos)
        << c.lang << "\n"
        << result.output;
  }
  // A file whose own dates show their order is read in it, on a PC set
  // either way, with two-digit years too.
  std::string british =
      dataFile("british.csv",
               "Order,Delivery,Stone,L,D,H,LE,DE,Number,Region\r\n"
               "05/10/15,20/11/15,M,10,8,6,1,2,AB12,North\r\n"
               "05/10/2015,06/11/2015,M,10,8,6,1,2,AB12,North\r\n");
  std::string american =
      dataFile("american.csv",
               "Order,Delivery,Stone,L,D,H,LE,DE,Number,Region\r\n"
               "10/5/15,11/20/15,M,10,8,6,1,2,AB12,North\r\n"
               "10/5/2015,11/6/2015,M,10,8,6,1,2,AB12,North\r\n");
  const std::string bothRead =
      "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n" + dayFirst;
  for (const char* lang : {"en_US.UTF-8", "en_GB.UTF-8"}) {
    for (const std::string& file : {british, american}) {
      ProgramRun result =
          runProgram("U\n" + file + "\nQ\n",
                     "LC_ALL= LC_TIME= LOCPATH=" + shellWord(dir.string()) +
                         " LANG=" + lang);
      EXPECT_NE(result.output.find(LISTING_HEADER + bothRead + "\n"),
                std::string::npos)
          << lang << " " << file << "\n"
          << result.output;
    }
  }
}

// An order number saved in Windows-1252 is found by O typed in UTF-8, as
// the console and a UTF-8 editor give it.
TEST_F(ProgramTest, Windows1252OrderNumberIsFoundAsTyped) {
  std::string path =
      dataFile("orders.csv",
               "Order;Delivery;Stone;L;D;H;LE;DE;Number;Region\r\n"
               "05.10.2015;20.11.2015;M;10;8;6;1;2;M\xdc"
               "1001;S\xfc"
               "d\r\n");
  // The file holds the second letter as the single byte dc, while UTF-8 keystrokes give it as c3
  // 9c. The two numbers differ byte for byte and match only once they are brought to one encoding.
  ProgramRun result = runProgram("U\n" + path +
                                 "\nO\nM\xc3\x9c"
                                 "1001\nQ\n");
  EXPECT_EQ(result.status, 0);
  // The number is 7 bytes in UTF-8 but 6 characters, so 6 blanks go before it.
  EXPECT_PRED2(endsWith, result.output,
               "Please enter order number to find: \n" + DETAIL_HEADER +
                   "      M\xc3\x9c"
                   "1001         S\xc3\xbc"
                   "d   M   10.00    "
                   "8.00    6.00  1  2     76.00     7196.98\n\n" +
                   MENU + QUIT);
}

// What a session U small.txt, U `path` twice, R prints when each load of
// `path` lists one unreadable line 2 with `reason`.
std::string twiceRefusedAfterSmall(const std::string& path,
                                   const std::string& reason,
                                   const std::string& summary) {
  std::string refused =
      "the user asked to do: U\n"
      "please enter the full path and filename to load: 2 records "
      "currently loaded.\n" +
      opened(path) + LISTING_HEADER +
      "\tERROR: line 2 could not be read as an order record and was "
      "skipped.\n" +
      reason + "\n" + summary + NOT_LOADED + MENU;
  return BANNER + MENU + "the user asked to do: U\n" +
         "please enter the full path and filename to load: 0 records "
         "currently loaded.\n" +
         opened(SMALL) + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
         refused + refused + "the user entered: R\n" + SMALL_BY_REGION + MENU +
         QUIT;
}

// A record read again in its code page starts from nothing: what the first
// reading viewed, which the second reading's buffers may move, takes no part
// in it. Each file holds one record that the first reading refuses at a
// quoted cell with "" pairs and the second, in Windows-1252, at its
// delivery date, whose separator there is two bytes; the note after it
// makes the record large enough that a view of freed memory would crash an
// optimised build. Each is loaded twice after small.txt, whose orders stay.
TEST_F(ProgramTest, RecordReadAgainInItsCodePageStartsClean) {
  const std::string note(200000, 'x');
  const std::string dates =
      "2015/10/05,2015/11\xbc"
      "20,M,10,8,6,1,2,";
  const std::string tabs =
      "2015/10/05\t2015/11\xbc"
      "20\tM\t10\t8\t6\t1\t2\t";
  const std::string lateDate =
      "\tThe delivery date \"2015/11\xc2\xbc"
      "20\" is not a date.\n";
  // Each line, one, refused for its date: the summary says how to save
  // them.
  std::string dateSummary = summaryOfValidRecords(0, 1);
  dateSummary.resize(dateSummary.size() - 1);
  dateSummary +=
      "\tNo line's dates could be read: save the date columns as yyyy/mm/dd, "
      "or in this PC's short date, and load the file again.\n\n";
  struct {
    const char* name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"region.csv",
       "h\n" + dates + "A2,\"North \"\"x\"\" South\"," + note + "\n", lateDate},
      {"region.txt",
       "h\tx\n" + tabs + "A2\t\"North \"\"x\"\" South\"\t" + note + "\n",
       lateDate},
      {"number.csv", "h\n" + dates + "\"A \"\"2\"\" B\",North," + note + "\n",
       lateDate},
      {"short.csv", "h\na,b,c\n", "\tThe line has only 3 of the 10 fields.\n"},
  };
  for (const auto& c : cases) {
    std::string path = dataFile(c.name, c.bytes);
    std::string typed = "U\n" + SMALL;
    typed.append("\nU\n").append(path).append("\nU\n").append(path);
    typed.append("\nR\nQ\n");
    ProgramRun result = runProgram(typed, "LC_ALL=C");
    EXPECT_EQ(result.status, 0) << c.name;
    bool date = c.reason == lateDate;
    EXPECT_EQ(
        result.output,
        twiceRefusedAfterSmall(
            path, c.reason, date ? dateSummary : summaryOfValidRecords(0, 1)))
        << c.name;
  }
}

// A file whose order numbers and region would drive the terminal (set its
// title, write the clipboard through OSC 52, switch to the alternate
// screen), under a name that holds a right-to-left override, and a file in
// Windows-1252 whose byte 0x9D, a C1 control as that code page reads it,
// is a terminal's OSC too. Everything typed or loaded is shown, its
// controls by name or number, and A aligns by what it shows; O finds the
// order by the bytes the file holds, typed as they are.
TEST_F(ProgramTest, TerminalControlsInFilesAreShownNotObeyed) {
  std::string attack =
      dataFile("orders\xE2\x80\xAE.txt",
               "header\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 \x1B]0;PWNED\a North\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 \x1B]52;c;cm0gLXJmIH4=\a "
               "W\x1B[?1049h\n"
               "2015/10/05 2015/11/20 M 10 8 6 1 2 X1\xE2\x80\xAE South\n");
  std::string codePage = dataFile("cp1252.txt",
                                  "header\n"
                                  "2015/10/05 2015/11/20 M 10 8 6 1 2 AB\x9D"
                                  "12 S\xFC"
                                  "d\n");
  std::string missing = (dir / "gone\x1B[2J.txt").string();
  // A locale that names no language reads other code pages as 1252, on
  // Linux and under wine alike.
  ProgramRun result = runProgram("U\n" + attack + "\nU\n" + codePage +
                                     "\nA\nO\n\x1B]0;PWNED\a\nO\n" +
                                     "\x1B[2J\nU\n" + missing + "\nQ\n",
                                 "LC_ALL= LC_CTYPE= LANG=C.UTF-8");
  const std::string rest =
      "   M   10.00    8.00    6.00  1  2     76.00     7196.98\n";
  const std::string title = "<0x1B>]0;PWNED<0x07>       North" + rest;
  const std::string expected =
      BANNER + MENU + "the user asked to do: U\n" +
      "please enter the full path and filename to load: 0 records currently "
      "loaded.\n"
      "\nData file opened successfully for reading\n" +
      dir.string() + "/orders<U+202E>.txt\n" + LISTING_HEADER +
      repeated(VALID_LISTED, 3) + summaryOfValidRecords(3) +
      "\t3 added to vectors,  3 total records now loaded.\n" + MENU +
      "the user asked to do: U\n" +
      "please enter the full path and filename to load: 3 records currently "
      "loaded.\n" +
      opened(codePage) + LISTING_HEADER + VALID_LISTED +
      summaryOfValidRecords(1) +
      "\t1 added to vectors,  4 total records now loaded.\n" + MENU +
      "the user entered: A\n" + DETAIL_HEADER + title +
      "<0x1B>]52;c;cm0gLXJmIH4=<0x07>W<0x1B>[?1049h" + rest +
      "  X1<U+202E>       South" + rest +
      "  AB<0x9D>12         S\xC3\xBC"
      "d" +
      rest + MENU + "the user entered: O\n" +
      "Please enter order number to find: \n" + DETAIL_HEADER + title + "\n" +
      MENU + "the user entered: O\n" + "Please enter order number to find: \n" +
      DETAIL_HEADER + "\tSorry, order number <0x1B>[2J not found...\n\n" +
      MENU + "the user asked to do: U\n" +
      "please enter the full path and filename to load: 4 records currently "
      "loaded.\n" +
      failedToOpen(dir.string() + "/gone<0x1B>[2J.txt",
                   "Reason: no such file or folder.") +
      NOT_LOADED + MENU + QUIT;
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, expected);
}

}  // namespace
