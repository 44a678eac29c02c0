// Running the built program as an operator would, for the tests that check
// its exact bytes and exit status: a fixture with a folder of its own, and
// the texts of a session around one load.

#ifndef VELLUMSTONE_MAINLOOP_TESTDATA_PROGRAM_RUN_H_
#define VELLUMSTONE_MAINLOOP_TESTDATA_PROGRAM_RUN_H_

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"

inline const std::string PROGRAM = PROGRAM_PATH;
inline const std::string TESTDATA =
    std::string(SOURCE_DIR) + "/loading/testdata";

struct ProgramRun {
  int status;          // the exit status, or -1 when a signal ended it
  std::string output;  // what it printed (standard error too, unless split)
  std::string errors;  // what it wrote to standard error, when split
};

inline std::string readAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void writeAll(const std::filesystem::path& path,
                     const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// A word the shell takes literally.
inline std::string shellWord(const std::string& word) {
  return "'" + word + "'";
}

// The shell words that run the program: the one built here, or
// VELLUMSTONE_PROGRAM when that is set (the Windows program under wine).
inline std::string programCommand() {
  const char* other = std::getenv("VELLUMSTONE_PROGRAM");
  return other != nullptr ? std::string(other) : shellWord(PROGRAM);
}

// True when the program is another build than the one made here, which
// may end its lines with CR LF and cannot take Linux's means of failure.
inline bool foreignProgram() {
  return std::getenv("VELLUMSTONE_PROGRAM") != nullptr;
}

// `text` with each CR before a LF removed: a Windows line end as a Linux one.
inline std::string withoutCarriageReturns(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  return plain;
}

// A folder of this test process's own, removed at the end of the test.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("vellumstone-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `command` through the shell in the test's folder; returns its
  // exit status and what it left in the folder's files "out" and "err".
  ProgramRun runShell(const std::string& command) {
    std::string line = "cd " + shellWord(dir.string()) + " && " + command;
    int status = std::system(line.c_str());
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                   readAll(dir / "out"), readAll(dir / "err")};
    if (foreignProgram()) {
      run.output = withoutCarriageReturns(run.output);
      run.errors = withoutCarriageReturns(run.errors);
    }
    return run;
  }

  // Runs the program with `typed` as its standard input, after `setup`
  // (shell words such as a limit or variables for the program).
  ProgramRun runProgram(const std::string& typed,
                        const std::string& setup = "") {
    writeAll(dir / "typed.txt", typed);
    return runShell(setup + " " + programCommand() + " < typed.txt > out 2>&1");
  }

  // Writes a data file into the test's folder and returns its path.
  std::string dataFile(const std::string& name, const std::string& bytes) {
    std::filesystem::path path = dir / name;
    writeAll(path, bytes);
    return path.string();
  }

  std::filesystem::path dir;
};

// What a session "U, path, Q" prints around the load itself.
inline std::string loadSession(const std::string& load,
                               const std::string& outcome) {
  return BANNER + MENU + "the user asked to do: U\n" +
         "please enter the full path and filename to load: 0 records "
         "currently loaded.\n" +
         load + outcome + MENU + QUIT;
}

inline std::string opened(const std::string& path) {
  return "\nData file opened successfully for reading\n" + path + "\n";
}

// The lines of a load whose path did not open: `reason` is the line that
// says why ("Reason: no such file or folder.").
inline std::string failedToOpen(const std::string& path,
                                const std::string& reason) {
  return "\nData file failed to open\n" + path + "\n" + reason +
         "\nPlease verify the file path/name and try again.\n";
}

inline const std::string NOT_LOADED = "File data did not successfully load.\n";

// The note and reason that stand for the record at `line`.
inline std::string unreadable(int line, const std::string& reason) {
  return "\tERROR: line " + std::to_string(line) +
         " could not be read as an order record and was skipped.\n\t" + reason +
         "\n\n";
}

// The last line of a load that added `orders` to an empty store.
inline std::string added(int orders) {
  return "\t" + std::to_string(orders) + " added to vectors,  " +
         std::to_string(orders) + " total records now loaded.\n";
}

// The listing line of a valid order "M 10 8 6 1 2" with these dates.
inline std::string listed(const std::string& order,
                          const std::string& delivery) {
  return order + "  " + delivery + "  M  10.00   8.00   6.00   1   2\n";
}

// What a session U `path`, Q prints for `listing` after the header, all
// of whose records are valid but `skipped` lines.
inline std::string sessionOf(const std::string& path,
                             const std::string& listing,
                             int records,
                             int skipped = 0) {
  return loadSession(opened(path) + LISTING_HEADER + listing +
                         summaryOfValidRecords(records, skipped),
                     records > 0 ? added(records) : NOT_LOADED);
}

// A valid record, and its line in the listing.
inline const std::string VALID =
    "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
inline const std::string VALID_LISTED =
    "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n";

inline const std::string SMALL = TESTDATA + "/small.txt";

// The keystrokes: load small.txt, then `path`, then R, S, A and Q.
inline std::string loadTwiceThenReport(const std::string& path) {
  return "U\n" + SMALL + "\nU\n" + path + "\nR\nS\nA\nQ\n";
}

// What a session that loads small.txt and then `path` prints up to the
// second file's opening line.
inline std::string untilSecondLoad(const std::string& path) {
  return BANNER + MENU + "the user asked to do: U\n" +
         "please enter the full path and filename to load: 0 records "
         "currently loaded.\n" +
         opened(SMALL) + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
         "the user asked to do: U\n" +
         "please enter the full path and filename to load: 2 records "
         "currently loaded.\n" +
         opened(path);
}

// What that session prints when the second load keeps nothing: `load` is
// its part from the listing to the summary; the reports show only
// small.txt's two orders.
inline std::string secondLoadKeptNothing(const std::string& path,
                                         const std::string& load) {
  return untilSecondLoad(path) + load + NOT_LOADED + MENU +
         "the user entered: R\n" + SMALL_BY_REGION + MENU +
         "the user entered: S\n" + SMALL_BY_STONE + MENU +
         "the user entered: A\n" + DETAIL_HEADER + SMALL_DETAIL_AB12 +
         SMALL_DETAIL_AB14 + MENU + QUIT;
}

#endif  // VELLUMSTONE_MAINLOOP_TESTDATA_PROGRAM_RUN_H_
