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

const std::string SMALL = TESTDATA + "/small.txt";

// The keystrokes: load small.txt, then `path`, then R, S, A and Q.
std::string loadTwiceThenReport(const std::string& path) {
  return "U\n" + SMALL + "\nU\n" + path + "\nR\nS\nA\nQ\n";
}

// What that session prints when the second load keeps nothing: `load` is
// its part from the listing to the summary; the reports show only
// small.txt's two orders.
std::string secondLoadKeptNothing(const std::string& path,
                                  const std::string& load) {
  return BANNER + MENU + "the user asked to do: U\n" +
         "please enter the full path and filename to load: 0 records "
         "currently loaded.\n" +
         opened(SMALL) + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  2 total records now loaded.\n" + MENU +
         "the user asked to do: U\n" +
         "please enter the full path and filename to load: 2 records "
         "currently loaded.\n" +
         opened(path) + load + NOT_LOADED + MENU + "the user entered: R\n" +
         SMALL_BY_REGION + MENU + "the user entered: S\n" + SMALL_BY_STONE +
         MENU + "the user entered: A\n" + DETAIL_HEADER + SMALL_DETAIL_AB12 +
         SMALL_DETAIL_AB14 + MENU + QUIT;
}

std::string readFailedAfter(long long line) {
  return "\tERROR: reading failed after line " + std::to_string(line) +
         "; none of this file's orders were kept.\n\n";
}

std::string repeated(const std::string& text, long long times) {
  std::string all;
  for (long long i = 0; i < times; ++i) all += text;
  return all;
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
      "skipped.\n\n";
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

// The built program started as a child of the test, so that a signal can be
// sent to it: standard input from the file `typed`, standard output to the
// file `out` or, with `outputFd` set, to that descriptor.
pid_t startProgram(const std::filesystem::path& typed,
                   const std::filesystem::path& out,
                   int outputFd = -1) {
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(typed.c_str(), O_RDONLY);
    int output = outputFd >= 0
                     ? outputFd
                     : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(output, 1);
    dup2(output, 2);
    execl(PROGRAM.c_str(), PROGRAM.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits at most `seconds` for `pid` to end; returns its exit status, or -1
// when a signal ended it or it did not end in time (it is then killed).
int waitFor(pid_t pid, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.01) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Waits at most ten seconds for `pid` to have `path` open; true when it has.
bool waitUntilOpen(pid_t pid, const std::string& path) {
  for (int tries = 0; tries < 1000; ++tries) {
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(
             "/proc/" + std::to_string(pid) + "/fd", error)) {
      std::filesystem::path target = std::filesystem::read_symlink(fd, error);
      if (!error && target == path) return true;
    }
    usleep(10000);
  }
  return false;
}

// Waits at most ten seconds for `pid` to be inside the system call
// numbered `call` (its number on this machine: 1 is write on x86-64).
bool waitUntilInCall(pid_t pid, int call) {
  for (int tries = 0; tries < 1000; ++tries) {
    std::string now = readAll("/proc/" + std::to_string(pid) + "/syscall");
    if (now.starts_with(std::to_string(call) + " ")) return true;
    usleep(10000);
  }
  return false;
}

std::string interruptedAfter(long long line) {
  return "\tERROR: interrupted after line " + std::to_string(line) +
         "; none of this file's orders were kept.\n\n";
}

const std::string COMMAND_INTERRUPTED =
    "\tERROR: interrupted; the command was not finished.\n\n";

// Ctrl-C while a load waits on a pipe whose writer has stalled, or passes
// over an endless line: the load stops, keeps none of its orders, and the
// session goes on with small.txt's.
TEST_F(ProgramTest, CtrlCStopsALoad) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  std::string fifo = (dir / "orders.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  pid_t writer = fork();
  if (writer == 0) {
    int fd = open(fifo.c_str(), O_WRONLY);
    std::string start = "header\n" + repeated(VALID + "\n", 3);
    if (write(fd, start.data(), start.size()) < 0) _exit(1);
    sleep(60);  // stalls, and never closes its end
    _exit(0);
  }
  struct {
    std::string path;
    std::string load;
  } cases[] = {
      {fifo, LISTING_HEADER + repeated(VALID_LISTED, 3) + interruptedAfter(4) +
                 summaryOfValidRecords(3)},
      {"/dev/zero", interruptedAfter(0) + EMPTY_SUMMARY},
  };
  for (const auto& c : cases) {
    writeAll(dir / "typed.txt", loadTwiceThenReport(c.path));
    pid_t program = startProgram(dir / "typed.txt", dir / "out");
    ASSERT_TRUE(waitUntilOpen(program, c.path)) << c.path;
    usleep(300000);  // the pipe's lines arrive
    kill(program, SIGINT);
    EXPECT_EQ(waitFor(program, 20), 0) << c.path;
    EXPECT_EQ(readAll(dir / "out"), secondLoadKeptNothing(c.path, c.load))
        << c.path;
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
}

// Ctrl-C while A waits to write to a reader that has stopped: A stops, the
// session goes on once the reader reads again.
TEST_F(ProgramTest, CtrlCStopsAReportWaitingOnItsReader) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  constexpr int ORDERS = 20000;
  std::string path =
      dataFile("orders.txt", "header\n" + repeated(VALID + "\n", ORDERS));
  writeAll(dir / "typed.txt", "U\n" + path + "\nA\nR\nQ\n");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  // The reader stops reading once A has begun.
  pid_t reader = fork();
  if (reader == 0) {
    close(pipeFds[1]);
    int out = open((dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string seen;
    char block[4096];
    for (ssize_t got; (got = read(pipeFds[0], block, sizeof block)) > 0;) {
      if (write(out, block, static_cast<std::size_t>(got)) != got) _exit(1);
      if (seen.find("the user entered: A\n") == std::string::npos) {
        seen.append(block, static_cast<std::size_t>(got));
        if (seen.find("the user entered: A\n") != std::string::npos) {
          raise(SIGSTOP);
        }
      }
    }
    _exit(0);
  }
  pid_t program = startProgram(dir / "typed.txt", "", pipeFds[1]);
  close(pipeFds[0]);
  close(pipeFds[1]);
  int readerStatus = 0;
  ASSERT_EQ(waitpid(reader, &readerStatus, WUNTRACED), reader);
  ASSERT_TRUE(WIFSTOPPED(readerStatus));
  ASSERT_TRUE(waitUntilInCall(program, 1)) << "never waited on a write";
  usleep(200000);
  kill(program, SIGINT);
  usleep(200000);
  kill(reader, SIGCONT);
  EXPECT_EQ(waitFor(program, 60), 0);
  EXPECT_EQ(waitFor(reader, 60), 0);

  std::string printed = readAll(dir / "out");
  std::string before = loadSession(
      opened(path) + LISTING_HEADER + repeated(VALID_LISTED, ORDERS) +
          summaryOfValidRecords(ORDERS),
      "\t20000 added to vectors,  20000 total records now "
      "loaded.\n");
  before =
      before.substr(0, before.size() - QUIT.size()) + "the user entered: A\n";
  std::string after =
      COMMAND_INTERRUPTED + MENU + "the user entered: R\n" +
      "\n               TOTALS (all loaded files) \n" +
      "   Region    Count       Square Feet              Cost\n" +
      std::string(70, '-') + "\n" +
      "     North   20000        1520000.00        143939600.00\n" +
      "     South       0              0.00                0.00\n" +
      "      East       0              0.00                0.00\n" +
      "      West       0              0.00                0.00\n" +
      "     Other       0              0.00                0.00\n" +
      std::string(70, '-') + "\n\n" + MENU + QUIT;
  ASSERT_TRUE(printed.starts_with(before)) << printed.substr(0, 3000);
  ASSERT_TRUE(endsWith(printed, after))
      << printed.substr(printed.size() - 2000);
  std::string report = printed.substr(
      before.size(), printed.size() - before.size() - after.size());
  std::string whole = DETAIL_HEADER + repeated(SMALL_DETAIL_AB12, ORDERS);
  EXPECT_LT(report.size(), whole.size()) << "the report was not stopped";
  EXPECT_TRUE(report == whole.substr(0, report.size()))
      << "the report is not the start of the whole one";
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

// Four orders and five million blank lines: the room reserved from the
// file's size must never make the load fail where it would fit without it,
// so once a limit lets it load, every larger one does.
TEST_F(ProgramTest, ReserveNeverMakesALoadFail) {
#ifdef SANITIZED_PROGRAM
  GTEST_SKIP() << "an address-space limit does not suit AddressSanitizer";
#endif
  if (foreignProgram()) GTEST_SKIP() << "a Linux limit for a Linux program";
  std::string path =
      dataFile("orders.txt", "header\n" + repeated(VALID + "\n", 4) +
                                 std::string(5'000'000, '\n'));
  writeAll(dir / "typed.txt", "U\n" + path + "\nQ\n");
  long long firstLoaded = 0;
  for (long long kib = 6000; kib <= 40000; kib += 1000) {
    ProgramRun result = runShell("ulimit -v " + std::to_string(kib) + " && " +
                                 programCommand() + " < typed.txt > out 2>&1");
    bool loaded = result.output.find(
                      "\t4 added to vectors,  4 total records "
                      "now loaded.\n") != std::string::npos;
    if (loaded && firstLoaded == 0) firstLoaded = kib;
    EXPECT_TRUE(loaded || firstLoaded == 0)
        << "refused at " << kib << " KiB, loaded at " << firstLoaded;
  }
  EXPECT_GT(firstLoaded, 0) << "never loaded";
}

}  // namespace
