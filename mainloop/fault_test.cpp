// The built program when the machine fails under it: a read error in a data
// file, lack of memory during a load, standard output on a full disk, and a
// line far too long to be an order. Each must be told, exactly, and lose
// nothing loaded before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "common/test_text.h"
#include "loading/lines.h"
#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

std::string readFailedAfter(long long line) {
  return "\tERROR: reading failed after line " + std::to_string(line) +
         "; none of this file's orders were kept.\n\n";
}

// The first read of a data file takes READ_BLOCK bytes; here they end just
// after line 3 (a header padded to fill them, then two records), and two
// more records follow. read() fails with EIO from byte `failAt` on.
TEST_F(ProgramTest, ReadErrorKeepsNoneOfTheFile) {
  std::string record = VALID + "\n";
  std::string header(READ_BLOCK - 2 * record.size() - 1, 'h');
  std::string path =
      dataFile("orders.txt", header + "\n" + repeated(record, 4));
  struct {
    std::size_t failAt;
    std::string load;
  } cases[] = {
      {0, readFailedAfter(0) + EMPTY_SUMMARY},
      {READ_BLOCK + 10, LISTING_HEADER + VALID_LISTED + VALID_LISTED +
                            readFailedAfter(3) + summaryOfValidRecords(2)},
      // The lines that arrived before the failing read are all listed.
      {READ_BLOCK + record.size() + 10,
       LISTING_HEADER + repeated(VALID_LISTED, 3) + readFailedAfter(4) +
           summaryOfValidRecords(3)},
  };
  for (const auto& c : cases) {
    ProgramRun result =
        runProgram(loadTwiceThenReport(path),
                   "FAIL_READ_PATH=" + shellWord(path) +
                       " FAIL_READ_AT=" + std::to_string(c.failAt) +
                       " LD_PRELOAD=" + shellWord(FAIL_READ_LIBRARY));
    EXPECT_EQ(result.status, 0) << c.failAt;
    EXPECT_EQ(result.output, secondLoadKeptNothing(path, c.load)) << c.failAt;
  }
}

// A million orders do not fit in 60 MB of address space; small.txt does.
TEST_F(ProgramTest, LackOfMemoryKeepsNoneOfTheFile) {
#ifdef SANITIZED_PROGRAM
  GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer, "
                  "whose shadow memory alone exceeds it; the plain build "
                  "runs this test";
#endif
  if (foreignProgram()) {
    GTEST_SKIP() << "the limit would bind the emulator as well as the program";
  }
  std::string path = dataFile("orders.txt", "header\n");
  {
    std::ofstream file(path, std::ios::app);
    std::string thousand = repeated(VALID + "\n", 1000);
    for (int i = 0; i < 1000; ++i) file << thousand;
  }
  ProgramRun result =
      runProgram(loadTwiceThenReport(path), "ulimit -v 60000 &&");
  EXPECT_EQ(result.status, 0);
  std::smatch found;
  ASSERT_TRUE(std::regex_search(
      result.output, found,
      std::regex("\tERROR: out of memory after line ([0-9]+); none of this "
                 "file's orders were kept.\n\n")))
      << result.output.substr(0, 2000);
  long long line = std::stoll(found[1]);
  ASSERT_GE(line, 2);  // part-way through the file
  EXPECT_EQ(result.output,
            secondLoadKeptNothing(
                path, LISTING_HEADER + repeated(VALID_LISTED, line - 1) +
                          found.str() + summaryOfValidRecords(line - 1)));
}

TEST_F(ProgramTest, FullDiskEndsTheRunLoudly) {
  ASSERT_TRUE(std::filesystem::exists("/dev/full"));
  writeAll(dir / "typed.txt", "U\n" + SMALL + "\nR\nQ\n");
  const std::string program = programCommand();
  const char* sessions[] = {
      "< typed.txt > /dev/full 2> err",
      // Endless keystrokes: the run must still end, at the first prompt.
      "< /dev/zero > /dev/full 2> err",
  };
  for (const char* session : sessions) {
    ProgramRun result = runShell("timeout 60 " + program + " " + session);
    EXPECT_EQ(result.status, 1) << session;
    EXPECT_EQ(result.errors,
              "vellumstone: write error: No space left on device\n")
        << session;
  }
  ProgramRun endless =
      runShell("yes A | timeout 60 " + program + " > /dev/full 2> err");
  EXPECT_EQ(endless.status, 1);
  EXPECT_EQ(endless.errors,
            "vellumstone: write error: No space left on device\n");
}

// Keystrokes that cannot be read (standard input is a folder) are not the
// end of the input: the run ends at once, saying why, with status 1.
TEST_F(ProgramTest, ReadErrorOnTheKeystrokesEndsTheRunLoudly) {
  if (foreignProgram()) {
    GTEST_SKIP() << "a folder as standard input is a Linux shell's doing";
  }
  ProgramRun result = runShell(programCommand() + " < " +
                               shellWord(dir.string()) + " > out 2> err");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, BANNER + MENU);
  EXPECT_EQ(result.errors, "vellumstone: read error: Is a directory\n");
}

// 200 MB without a line break between two good records.
TEST_F(ProgramTest, EndlessLineIsNeverHeldWhole) {
  std::string path = dataFile("orders.txt", "header\n" + VALID + "\n");
  {
    std::ofstream file(path, std::ios::app);
    std::string block(1 << 20, 'z');
    for (int i = 0; i < 200; ++i) file << block;
    file << "\n" << VALID << "\n";
  }
  bool measure = std::filesystem::exists("/usr/bin/time");
#ifdef SANITIZED_PROGRAM
  measure = false;  // the sanitizers' own memory would be measured too
#endif
  ProgramRun result = runProgram("U\n" + path + "\nQ\n",
                                 measure ? "/usr/bin/time -f %M -o peak" : "");
  std::string skipped =
      "\tERROR: line 3 could not be read as an order record and was "
      "skipped.\n"
      "\tThe line is longer than 1 MiB, the most a line may hold.\n\n";
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(
      result.output,
      loadSession(opened(path) + LISTING_HEADER + VALID_LISTED + skipped +
                      VALID_LISTED + summaryOfValidRecords(2, 1),
                  "\t2 added to vectors,  2 total records now loaded.\n"));
  if (!measure) {
    std::printf("peak memory not measured (no /usr/bin/time, or sanitizers)\n");
    return;
  }
  long long peakKib = std::stoll(readAll(dir / "peak"));
  EXPECT_LT(peakKib, 64 * 1024);
}

TEST_F(ProgramTest, FileSizeLimitIsAWriteError) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux limit for a Linux program";
  writeAll(dir / "typed.txt", "U\n" + SMALL + "\nA\nQ\n");
  ProgramRun result = runShell("ulimit -f 2 && " + programCommand() +
                               " < typed.txt > out 2> err");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errors, "vellumstone: write error: File too large\n");
}

// A line of 100 MB at each prompt, where memory cannot hold it: that
// command ends with its message, and the next line is read as usual.
TEST_F(ProgramTest, HugeLineAtEachPromptEndsOnlyItsCommand) {
#ifdef SANITIZED_PROGRAM
  GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer";
#endif
  if (foreignProgram()) GTEST_SKIP() << "a Linux limit for a Linux program";
  std::string huge(100 << 20, 'x');
  ProgramRun result = runProgram(
      "U" + huge + "\n" + huge + "\nU\n" + SMALL + "\nO\n" + huge + "\nA\nQ\n",
      "ulimit -v 150000 &&");
  const std::string outOfMemory =
      "\tERROR: out of memory; the command was not finished.\n\n";
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(
      result.output ==
      BANNER + MENU + "the user asked to do: U\n" +
          "please enter the full path and filename to load: " + outOfMemory +
          MENU + "the user asked to do: U\n" +
          "please enter the full path and filename to load: 0 records "
          "currently loaded.\n" +
          opened(SMALL) + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
          "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
          "the user entered: O\n" + "Please enter order number to find: " +
          outOfMemory + MENU + "the user entered: A\n" + DETAIL_HEADER +
          SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14 + MENU + QUIT)
      << result.output.substr(0, 4000);
}

// Once a memory limit lets a file load, every larger one does too: with
// order numbers and regions too long to fit inside a string, as text, as a
// spreadsheet's CSV with long notes, and as UTF-16.
TEST_F(ProgramTest, MoreMemoryNeverRefusesALoad) {
#ifdef SANITIZED_PROGRAM
  GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer";
#endif
  if (foreignProgram()) GTEST_SKIP() << "a Linux limit for a Linux program";
  constexpr int ORDERS = 100000;
  std::string text = "header\n";
  std::string csv = "order,delivery,stone,l,d,h,le,de,number,region,note\n";
  for (int i = 0; i < ORDERS; ++i) {
    std::string number = "ORDER-NUMBER-LONG-" + std::to_string(1000000 + i);
    text += "2015/10/05 2015/11/20 M 10 8 6 1 2 " + number +
            " REGION-NORTH-LONG-NAME\n";
    csv += "2015/10/05,2015/11/20,M,10,8,6,1,2,";
    csv += number;
    csv +=
        ",REGION-NORTH-LONG-NAME,\"a note long enough to need memory of its "
        "own, with a comma, ";
    csv += number;
    csv += "\"\n";
  }
  std::string utf16 = "\xFF\xFE";
  for (char c : text) utf16 += std::string(1, c) + '\0';
  const std::string loaded =
      "\t100000 added to vectors,  100000 total records now loaded.\n";
  for (const auto& [name, bytes] :
       {std::pair<std::string, std::string>{"long.txt", text},
        {"long.csv", csv},
        {"long-utf16.txt", utf16}}) {
    std::string path = dataFile(name, bytes);
    writeAll(dir / "typed.txt", "U\n" + path + "\nQ\n");
    long long firstLoaded = 0;
    for (long long kib = 20000; kib <= 70000; kib += 2000) {
      ProgramRun result =
          runShell("ulimit -v " + std::to_string(kib) + " && " +
                   programCommand() + " < typed.txt > out 2>&1");
      bool didLoad = result.output.find(loaded) != std::string::npos;
      if (didLoad && firstLoaded == 0) firstLoaded = kib;
      EXPECT_TRUE(didLoad || firstLoaded == 0)
          << name << " refused at " << kib << " KiB, loaded at " << firstLoaded;
    }
    EXPECT_GT(firstLoaded, 0) << name << " never loaded";
  }
}

// Room for the rest of a file's orders is a guess, and never refuses a
// load: a line of 200 MB before the first 1,024 records does not count as
// orders to come, and one after them, whose room cannot be had under the
// limit, leaves the load to go on without it.
TEST_F(ProgramTest, AHugeLineNeverRefusesALoad) {
#ifdef SANITIZED_PROGRAM
  GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer";
#endif
  if (foreignProgram()) GTEST_SKIP() << "a Linux limit for a Linux program";
  for (int hugeAt : {3, 1040}) {
    std::string path = (dir / "huge.txt").string();
    {
      std::ofstream file(path, std::ios::binary);
      file << "header\n";
      std::string block(1 << 20, 'z');
      for (int i = 0; i < 1051; ++i) {
        if (i == hugeAt) {
          for (int mib = 0; mib < 200; ++mib) file << block;
          file << "\n";
        }
        file << VALID << "\n";
      }
    }
    writeAll(dir / "typed.txt", "U\n" + path + "\nQ\n");
    ProgramRun result = runShell("ulimit -v 400000 && " + programCommand() +
                                 " < typed.txt > out 2>&1");
    EXPECT_NE(result.output.find(
                  "\t1051 added to vectors,  1051 total records now loaded.\n"),
              std::string::npos)
        << "a huge line at " << hugeAt << "\n"
        << result.output.substr(
               result.output.size() > 2000 ? result.output.size() - 2000 : 0);
  }
}

}  // namespace
