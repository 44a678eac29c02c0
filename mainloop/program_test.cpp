// Runs the built program as an operator would, keystrokes from a file, and
// checks the exact bytes it prints and its exit status.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"

namespace {

namespace fs = std::filesystem;

const std::string PROGRAM = PROGRAM_PATH;
const std::string TESTDATA = std::string(SOURCE_DIR) + "/loading/testdata";

struct ProgramRun {
  int status;
  std::string output;
};

std::string readAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
}

// A folder of this test process's own, removed at the end of the test.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    dir =
        fs::temp_directory_path() / ("vellumstone-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the program with `typed` as its standard input.
  ProgramRun runProgram(const std::string& typed) {
    fs::path in = dir / "typed.txt";
    fs::path out = dir / "printed.txt";
    writeAll(in, typed);
    std::string command = "'" + PROGRAM + "' < '" + in.string() + "' > '" +
                          out.string() + "' 2>&1";
    int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(out)};
  }

  // Writes a data file into the test's folder and returns its path.
  std::string dataFile(const std::string& name, const std::string& bytes) {
    fs::path path = dir / name;
    writeAll(path, bytes);
    return path.string();
  }

  fs::path dir;
};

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

TEST_F(ProgramTest, EndOfInputAtTheMenuExitsCleanly) {
  ProgramRun result = runProgram("");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            BANNER + MENU_EIGHT_TIMES + "You entered: ?\n" + UNRECOGNISED_END);
}

}  // namespace
