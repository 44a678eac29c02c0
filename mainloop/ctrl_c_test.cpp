// The built program when the operator presses Ctrl-C during a command: while
// it computes, while it waits on a pipe, and while its output waits on a
// reader that has stopped or reads slowly. Ctrl-C ends only that command:
// what a load lists is what it counts, a report's rows are whole, and the
// session goes on with the orders it had.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/test_text.h"
#include "loading/testdata/expected.h"
#include "mainloop/testdata/dialogue.h"
#include "mainloop/testdata/program_run.h"

namespace {

// The built program started as a child of the test, so that a signal can be
// sent to it: standard input from the file `typed`, standard output and
// standard error to the file `out` or, with `outputFd` set, to that
// descriptor. Ctrl-C has its usual meaning for it, or, with `ignoreCtrlC`,
// is ignored, as for a program started in the background.
pid_t startProgram(const std::filesystem::path& typed,
                   const std::filesystem::path& out,
                   int outputFd = -1,
                   bool ignoreCtrlC = false) {
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, ignoreCtrlC ? SIG_IGN : SIG_DFL);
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

// Waits at most `seconds` for `pid` to end; returns the signal that ended
// it, 0 when it exited, or -1 when it did not end in time (it is then
// killed).
int signalThatEnds(pid_t pid, double seconds) {
  for (double waited = 0; waited < seconds; waited += 0.01) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Waits at most ten seconds for the file `path` to end with `tail`; true
// when it does.
bool waitUntilFileEndsWith(const std::filesystem::path& path,
                           const std::string& tail) {
  for (int tries = 0; tries < 1000; ++tries) {
    if (endsWith(readAll(path), tail)) return true;
    usleep(10000);
  }
  return false;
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

constexpr int READ_CALL = 0;
constexpr int WRITE_CALL = 1;
// pselect6: the call in which the program waits for an answer, so that a
// Ctrl-C just before the wait still ends it.
constexpr int PSELECT_CALL = 270;

std::string interruptedAfter(long long line) {
  return "\tERROR: interrupted after line " + std::to_string(line) +
         "; none of this file's orders were kept.\n\n";
}

const std::string COMMAND_INTERRUPTED =
    "\tERROR: interrupted; the command was not finished.\n\n";

// How the test reads the program's output, and when it presses Ctrl-C.
struct Reader {
  // Once the reader has read this text ("" at once): Ctrl-C `ctrlCAfterMs`
  // later, or, for a reader that stops, it reads no more until the program
  // waits on a write, presses Ctrl-C `ctrlCAfterMs` after that, and reads
  // on 300 ms later.
  std::string cue;
  bool stops;
  int ctrlCAfterMs;
  // Bytes read each millisecond; 0 for as fast as it can.
  std::size_t bytesPerMs;
};

// Runs the program on `typed` with its output to a pipe that the test reads
// as `reader` says, presses Ctrl-C once, and reads the rest to the end.
// Returns the exit status and everything printed.
ProgramRun runWithReader(const std::filesystem::path& dir,
                         const std::string& typed,
                         const Reader& reader) {
  using Clock = std::chrono::steady_clock;
  writeAll(dir / "typed.txt", typed);
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {-2, "", ""};
  pid_t program = startProgram(dir / "typed.txt", "", pipeFds[1]);
  close(pipeFds[1]);
  std::string printed;
  std::string block(reader.bytesPerMs > 0 ? reader.bytesPerMs : 1 << 16, '\0');
  bool cued = false;
  bool pressed = false;
  Clock::time_point cuedAt;
  for (;;) {
    if (!cued && printed.find(reader.cue) != std::string::npos) {
      cued = true;
      cuedAt = Clock::now();
      if (reader.stops) {
        waitUntilInCall(program, WRITE_CALL);
        usleep(static_cast<useconds_t>(reader.ctrlCAfterMs) * 1000);
        kill(program, SIGINT);
        pressed = true;
        usleep(300000);
      }
    }
    if (cued && !pressed &&
        Clock::now() - cuedAt >=
            std::chrono::milliseconds(reader.ctrlCAfterMs)) {
      kill(program, SIGINT);
      pressed = true;
    }
    pollfd ready{pipeFds[0], POLLIN, 0};
    if (poll(&ready, 1, 1) == 0) continue;
    ssize_t got = read(pipeFds[0], block.data(), block.size());
    if (got <= 0) break;
    printed.append(block.data(), static_cast<std::size_t>(got));
    if (reader.bytesPerMs > 0) usleep(1000);
  }
  close(pipeFds[0]);
  return {waitFor(program, 60), printed, ""};
}

// True when `output` starts with `before` and ends with `after`, which do
// not overlap; `part` is then what stands between them.
bool partBetween(const std::string& output,
                 const std::string& before,
                 const std::string& after,
                 std::string& part) {
  if (output.size() < before.size() + after.size() ||
      !output.starts_with(before) || !endsWith(output, after)) {
    return false;
  }
  part = output.substr(before.size(),
                       output.size() - before.size() - after.size());
  return true;
}

// A file of 200,000 lines after its header: valid orders, every 997th line
// one that cannot be read, every 1009th a blank one.
constexpr long long BIG_LINES = 200001;

bool unreadableLine(long long line) { return line % 997 == 0; }
bool blankLine(long long line) { return line % 1009 == 0; }

std::string bigFile() {
  std::string text = "header\n";
  for (long long line = 2; line <= BIG_LINES; ++line) {
    text += unreadableLine(line) ? "x\n"
            : blankLine(line)    ? "\n"
                                 : VALID + "\n";
  }
  return text;
}

// What the listing of lines 2 to `last` of bigFile() shows, and the summary
// of those lines.
std::string bigListingTo(long long last) {
  std::string listing;
  long long records = 0;
  long long skipped = 0;
  for (long long line = 2; line <= last; ++line) {
    if (unreadableLine(line)) {
      listing += "\tERROR: line " + std::to_string(line) +
                 " could not be read as an order record and was skipped.\n"
                 "\tThe order date \"x\" is not a date.\n\n";
      ++skipped;
    } else if (!blankLine(line)) {
      listing += VALID_LISTED;
      ++records;
    }
  }
  return LISTING_HEADER + listing + interruptedAfter(last) +
         summaryOfValidRecords(records, skipped);
}

// Ctrl-C while the command's last output is still on its way to a reader
// that has stopped: the program is not ended by it; the command, which had
// made all its output, shows it whole once the reader reads, and the
// session goes on exactly as without the Ctrl-C.
TEST_F(ProgramTest, CtrlCWhileTheLastOutputWaitsOnItsReader) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  struct {
    int orders;
    const char* keys;  // after the load
  } cases[] = {
      {600, "A\nQ\n"},   // the end of A waits
      {1140, "R\nQ\n"},  // the end of the load waits
  };
  for (const auto& c : cases) {
    std::string path =
        dataFile("orders.txt", "header\n" + repeated(VALID + "\n", c.orders));
    std::string typed = "U\n" + path + "\n" + c.keys;
    ProgramRun plain = runProgram(typed);
    ProgramRun stopped = runWithReader(dir, typed, {"", true, 200, 0});
    EXPECT_EQ(stopped.status, 0) << c.orders;
    EXPECT_TRUE(stopped.output == plain.output)
        << c.orders << " orders:\n"
        << stopped.output.substr(
               stopped.output.size() > 3000 ? stopped.output.size() - 3000 : 0);
  }
}

// Ctrl-C at several moments of a large load whose output goes to a reader
// that stops or reads slowly: the listing shows every line from 2 to N with
// no gap, the note names N, the summary counts exactly those lines, and
// none of the file's orders are kept; the session goes on with small.txt's.
TEST_F(ProgramTest, CtrlCDuringALoadListsWhatItCounts) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  std::string path = dataFile("big.txt", bigFile());
  const std::string cue = opened(path);
  const Reader readers[] = {
      {cue, true, 100, 0},       // stopped
      {cue, false, 50, 16384},   // slow, Ctrl-C early
      {cue, false, 300, 16384},  // slow, Ctrl-C later
      {cue, false, 2, 0},        // keeping up
  };
  const std::string typed = "U\n" + SMALL + "\nU\n" + path + "\nR\nQ\n";
  const std::string before = untilSecondLoad(path);
  const std::string after = NOT_LOADED + MENU + "the user entered: R\n" +
                            SMALL_BY_REGION + MENU + QUIT;
  for (const Reader& reader : readers) {
    ProgramRun run = runWithReader(dir, typed, reader);
    EXPECT_EQ(run.status, 0);
    std::string load;
    ASSERT_TRUE(partBetween(run.output, before, after, load))
        << run.output.substr(0, 3000);
    std::size_t note = load.find("\tERROR: interrupted after line ");
    ASSERT_NE(note, std::string::npos) << load.substr(load.size() - 2000);
    long long last = std::stoll(load.substr(note + 31));
    // At 2 ms the load may still be looking ahead at the file's first
    // records, before it lists any.
    EXPECT_GE(last, 1) << reader.ctrlCAfterMs;
    EXPECT_LT(last, BIG_LINES) << reader.ctrlCAfterMs;
    EXPECT_TRUE(load == bigListingTo(last))
        << reader.ctrlCAfterMs << " ms, after line " << last;
  }
}

// Ctrl-C while a load waits on a pipe whose writer has stalled, or passes
// over an endless line: the load stops, keeps none of its orders, and the
// session goes on with small.txt's.
TEST_F(ProgramTest, CtrlCStopsALoad) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  std::string fifo = (dir / "orders.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // More than the load looks ahead at before its first record is listed.
  constexpr int SENT = 6000;
  pid_t writer = fork();
  if (writer == 0) {
    int fd = open(fifo.c_str(), O_WRONLY);
    std::string start = "header\n" + repeated(VALID + "\n", SENT);
    if (write(fd, start.data(), start.size()) < 0) _exit(1);
    sleep(60);  // stalls, and never closes its end
    _exit(0);
  }
  struct {
    std::string path;
    std::string load;
  } cases[] = {
      {fifo, LISTING_HEADER + repeated(VALID_LISTED, SENT) +
                 interruptedAfter(SENT + 1) + summaryOfValidRecords(SENT)},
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

// What a load prints before it reads its file is shown at once, also when
// the file is a pipe whose writer has sent nothing yet: the count of orders,
// the opening line and the path do not wait for the file.
TEST_F(ProgramTest, WhatALoadSaysFirstIsShownBeforeItReads) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux pipe for a Linux program";
  std::string fifo = (dir / "slow.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  pid_t writer = fork();
  if (writer == 0) {
    int fd = open(fifo.c_str(), O_WRONLY);
    sleep(2);
    std::string text = "header\n" + VALID + "\n";
    if (write(fd, text.data(), text.size()) < 0) _exit(1);
    _exit(0);
  }
  writeAll(dir / "typed.txt", "U\n" + fifo + "\nQ\n");
  pid_t program = startProgram(dir / "typed.txt", dir / "out");
  ASSERT_TRUE(waitUntilOpen(program, fifo));
  usleep(500000);  // the writer sends nothing for two seconds
  EXPECT_PRED2(endsWith, readAll(dir / "out"),
               "please enter the full path and filename to load: 0 records "
               "currently loaded.\n" +
                   opened(fifo));
  EXPECT_EQ(waitFor(program, 20), 0);
  waitpid(writer, nullptr, 0);
  EXPECT_PRED2(
      endsWith, readAll(dir / "out"),
      "\t1 added to vectors,  1 total records now loaded.\n" + MENU + QUIT);
}

// Ctrl-C while a load waits for a pipe's writer to open it: the load says
// it was stopped, on a line of its own, and the session goes on.
TEST_F(ProgramTest, CtrlCWhileAnOpenWaits) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  std::string fifo = (dir / "nobody.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  writeAll(dir / "typed.txt", "U\n" + fifo + "\nQ\n");
  pid_t program = startProgram(dir / "typed.txt", dir / "out");
  usleep(300000);
  kill(program, SIGINT);
  EXPECT_EQ(waitFor(program, 20), 0);
  EXPECT_EQ(readAll(dir / "out"),
            loadSession("\n" + COMMAND_INTERRUPTED, NOT_LOADED));
}

// Ctrl-C while A writes to a reader that has stopped or reads slowly: A
// stops after whole rows, says so on a line of its own, and the session
// goes on.
TEST_F(ProgramTest, CtrlCStopsAReportWaitingOnItsReader) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  constexpr int ORDERS = 20000;
  std::string path =
      dataFile("orders.txt", "header\n" + repeated(VALID + "\n", ORDERS));
  std::string typed = "U\n" + path + "\nA\nR\nQ\n";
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
  std::string whole = DETAIL_HEADER + repeated(SMALL_DETAIL_AB12, ORDERS);
  // Ctrl-C once A has begun: the reader stops there, or reads on slowly.
  const Reader readers[] = {{"the user entered: A\n", true, 200, 0},
                            {"the user entered: A\n", false, 20, 16384}};
  for (const Reader& reader : readers) {
    ProgramRun run = runWithReader(dir, typed, reader);
    EXPECT_EQ(run.status, 0);
    std::string report;
    ASSERT_TRUE(partBetween(run.output, before, after, report))
        << run.output.substr(0, 3000);
    EXPECT_LT(report.size(), whole.size()) << "the report was not stopped";
    EXPECT_TRUE(whole.starts_with(report))
        << "the report is not the start of the whole one";
    EXPECT_PRED2(endsWith, report, "\n");
  }
}

// Keystrokes typed in parts, each but the last followed by Ctrl-C.
struct Typing {
  std::string typed;
  // Where Ctrl-C is pressed then: once the output ends with `cue` and the
  // program waits in the system call numbered `call` (READ_CALL at the
  // menu, PSELECT_CALL at a prompt), or never, with NO_CTRL_C.
  std::string cue;
  int call;
};

constexpr int NO_CTRL_C = -1;

// Runs the program on keystrokes from a pipe, typed as `typing` says; then
// closes the pipe. Returns how it ended (signalThatEnds) and its output.
std::pair<int, std::string> runTyping(const std::filesystem::path& dir,
                                      const std::vector<Typing>& typing,
                                      bool ignoreCtrlC) {
  std::filesystem::path keys = dir / "keys.fifo";
  std::filesystem::remove(keys);
  if (mkfifo(keys.c_str(), 0600) != 0) return {-2, ""};
  pid_t program = startProgram(keys, dir / "out", -1, ignoreCtrlC);
  int typed = open(keys.c_str(), O_WRONLY);
  for (const Typing& part : typing) {
    if (write(typed, part.typed.data(), part.typed.size()) !=
        static_cast<ssize_t>(part.typed.size())) {
      ADD_FAILURE() << "could not type " << part.typed;
    }
    if (part.call == NO_CTRL_C) continue;
    EXPECT_TRUE(waitUntilFileEndsWith(dir / "out", part.cue)) << part.cue;
    EXPECT_TRUE(waitUntilInCall(program, part.call)) << part.cue;
    kill(program, SIGINT);
  }
  close(typed);
  int ended = signalThatEnds(program, 20);
  return {ended, readAll(dir / "out")};
}

const std::string PATH_PROMPT =
    "the user asked to do: U\n"
    "please enter the full path and filename to load: ";
const std::string ORDER_PROMPT =
    "the user entered: O\n"
    "Please enter order number to find: ";

// What the session prints up to the menu after small.txt is loaded.
std::string smallLoaded() {
  return BANNER + MENU + PATH_PROMPT + "0 records currently loaded.\n" +
         opened(SMALL) + LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  2 total records now loaded.\n" + MENU;
}

// Ctrl-C while the program waits at the menu ends it by SIGINT, as it ends
// any console program: at the first menu, and once a command has run, which
// caught Ctrl-C while it ran. A program started with Ctrl-C ignored keeps
// ignoring it there, and ends as usual at the end of its input.
TEST_F(ProgramTest, CtrlCWhileWaitingForAChoiceEndsTheProgram) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  const std::string load = "U\n" + SMALL + "\n";
  const std::string afterR =
      smallLoaded() + "the user entered: R\n" + SMALL_BY_REGION + MENU;
  struct {
    const char* what;
    std::string typed;  // after which the program waits for more
    std::string shown;  // what it has printed then
    bool ignoreCtrlC;
  } cases[] = {
      {"at the first menu", "", BANNER + MENU, false},
      {"at the menu after R", load + "R\n", afterR, false},
      {"at the menu after A", load + "A\n",
       smallLoaded() + "the user entered: A\n" + DETAIL_HEADER +
           SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14 + MENU,
       false},
      {"at the menu after R, Ctrl-C ignored", load + "R\n", afterR, true},
  };
  for (const auto& c : cases) {
    auto [ended, output] =
        runTyping(dir, {{c.typed, c.shown, READ_CALL}}, c.ignoreCtrlC);
    EXPECT_EQ(ended, c.ignoreCtrlC ? 0 : SIGINT) << c.what;
    // Ignored, Ctrl-C leaves the program waiting, until the input ends.
    EXPECT_EQ(output, c.ignoreCtrlC
                          ? c.shown + MENU_EIGHT_TIMES.substr(MENU.size()) +
                                "You entered: ?\n" + UNRECOGNISED_END
                          : c.shown)
        << c.what;
  }
}

// A session with Ctrl-C at a prompt, and what it prints.
struct PromptCase {
  const char* what;
  std::vector<Typing> typing;
  bool ignoreCtrlC;
  std::string shown;  // after small.txt is loaded
};

const std::string LOAD_SMALL = "U\n" + SMALL + "\n";
const std::string BOTH_DETAILS =
    DETAIL_HEADER + SMALL_DETAIL_AB12 + SMALL_DETAIL_AB14;
const std::string STOPPED = COMMAND_INTERRUPTED + MENU;

const PromptCase PROMPT_CASES[] = {
    {"at the path prompt",
     {{LOAD_SMALL + "U\n", PATH_PROMPT, PSELECT_CALL},
      {"A\nQ\n", "", NO_CTRL_C}},
     false,
     PATH_PROMPT + STOPPED + "the user entered: A\n" + BOTH_DETAILS + MENU +
         QUIT},
    {"part-way through a path",
     {{LOAD_SMALL + "U\nexam", PATH_PROMPT, PSELECT_CALL},
      {"ples/north.txt\nR\nQ\n", "", NO_CTRL_C}},
     false,
     PATH_PROMPT + STOPPED + "the user entered: R\n" + SMALL_BY_REGION + MENU +
         QUIT},
    {"at the order number prompt",
     {{LOAD_SMALL + "O\n", ORDER_PROMPT, PSELECT_CALL},
      {"S\nQ\n", "", NO_CTRL_C}},
     false,
     ORDER_PROMPT + STOPPED + "the user entered: S\n" + SMALL_BY_STONE + MENU +
         QUIT},
    {"part-way through an order number",
     {{LOAD_SMALL + "O\nX", ORDER_PROMPT, PSELECT_CALL},
      {"C9\nA\nQ\n", "", NO_CTRL_C}},
     false,
     ORDER_PROMPT + STOPPED + "the user entered: A\n" + BOTH_DETAILS + MENU +
         QUIT},
    {"at both prompts, then each answered",
     {{LOAD_SMALL + "U\n", PATH_PROMPT, PSELECT_CALL},
      {"O\n", PATH_PROMPT + STOPPED + ORDER_PROMPT, PSELECT_CALL},
      {"O\nAB14\nU\n" + SMALL + "\nQ\n", "", NO_CTRL_C}},
     false,
     PATH_PROMPT + STOPPED + ORDER_PROMPT + STOPPED + ORDER_PROMPT + "\n" +
         DETAIL_HEADER + SMALL_DETAIL_AB14 + "\n" + MENU + PATH_PROMPT +
         "2 records currently loaded.\n" + opened(SMALL) + LISTING_HEADER +
         SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  4 total records now loaded.\n" + MENU + QUIT},
    {"at the path prompt, Ctrl-C ignored",
     {{LOAD_SMALL + "U\n", PATH_PROMPT, PSELECT_CALL},
      {SMALL + "\nQ\n", "", NO_CTRL_C}},
     true,
     PATH_PROMPT + "2 records currently loaded.\n" + opened(SMALL) +
         LISTING_HEADER + SMALL_LISTING + SMALL_SUMMARY +
         "\t2 added to vectors,  4 total records now loaded.\n" + MENU + QUIT},
};

// Ctrl-C while the program waits on a pipe at the path prompt or at the
// order number prompt, before anything of the answer came or part-way
// through its line: that command stops with the line a stopped report
// prints, the menu comes again, and the later reports show small.txt's
// orders. The rest of a line begun before the Ctrl-C is no answer and no
// choice: "C9" after it does not clear the store. Started with Ctrl-C
// ignored, the program waits on at the prompt and loads as typed.
TEST_F(ProgramTest, CtrlCAtAPromptStopsOnlyItsCommand) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  for (const PromptCase& c : PROMPT_CASES) {
    auto [ended, output] = runTyping(dir, c.typing, c.ignoreCtrlC);
    EXPECT_EQ(ended, 0) << c.what;
    EXPECT_EQ(output, smallLoaded() + c.shown) << c.what;
  }
}

// Once Ctrl-C has stopped a command at its prompt, Ctrl-C at the menu
// still ends the program by SIGINT.
TEST_F(ProgramTest, CtrlCAtTheMenuAfterOneAtAPromptEndsTheProgram) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux signal for a Linux program";
  const std::string shown =
      smallLoaded() + PATH_PROMPT + COMMAND_INTERRUPTED + MENU;
  auto [ended, output] =
      runTyping(dir,
                {{"U\n" + SMALL + "\nU\n", PATH_PROMPT, PSELECT_CALL},
                 {"", shown, READ_CALL}},
                false);
  EXPECT_EQ(ended, SIGINT);
  EXPECT_EQ(output, shown);
}

// The program started as a child of the test with a pseudo-terminal as its
// controlling terminal and standard input, as a terminal window starts it,
// its output to the file `out`.
pid_t startOnTerminal(const std::string& terminal,
                      const std::filesystem::path& out) {
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGINT, SIG_DFL);
    setsid();
    int in = open(terminal.c_str(), O_RDWR);  // the session's terminal
    int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, 0);
    dup2(output, 1);
    dup2(output, 2);
    execl(PROGRAM.c_str(), PROGRAM.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The settings of the terminal `fd`; all zero when they cannot be read.
termios settingsOf(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) settings = termios{};
  return settings;
}

bool sameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
         a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// Types `keys` at the terminal whose master end is `master`.
void typeAt(int master, const std::string& keys) {
  ASSERT_EQ(write(master, keys.data(), keys.size()),
            static_cast<ssize_t>(keys.size()));
}

// Waits at most ten seconds for the terminal `fd` to hold a line for its
// reader; returns how many bytes it holds then.
int bytesWaiting(int fd) {
  int waiting = 0;
  for (int tries = 0; tries < 1000 && waiting == 0; ++tries) {
    usleep(10000);
    ioctl(fd, FIONREAD, &waiting);
  }
  return waiting;
}

// Ctrl-C typed at a terminal, at the path prompt part-way through a path,
// at the order number prompt, then at the menu: the first two stop only
// their command, and what was typed before each is dropped, so "R" after
// "exam" is the next choice; the third ends the program by SIGINT, also
// dropping what was typed before it, as a terminal does without NOFLSH.
// While the program runs the terminal keeps its output on Ctrl-C (NOFLSH);
// once it has ended, its settings are as they were before it started.
TEST_F(ProgramTest, CtrlCTypedAtATerminal) {
  if (foreignProgram()) GTEST_SKIP() << "a Linux terminal for a Linux program";
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_TRUE(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0);
  const std::string terminal = ptsname(master);
  // The test's own look at the terminal, which the program's end leaves.
  int watch = open(terminal.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(watch, 0);
  const termios before = settingsOf(watch);
  ASSERT_EQ(before.c_lflag & NOFLSH, 0u);
  pid_t program = startOnTerminal(terminal, dir / "out");
  EXPECT_TRUE(waitUntilFileEndsWith(dir / "out", BANNER + MENU));
  EXPECT_NE(settingsOf(watch).c_lflag & NOFLSH, 0u);
  typeAt(master, "U\n" + SMALL + "\nU\n");
  EXPECT_TRUE(waitUntilFileEndsWith(dir / "out", smallLoaded() + PATH_PROMPT));
  EXPECT_TRUE(waitUntilInCall(program, PSELECT_CALL));
  typeAt(master, "exam\x03");
  EXPECT_TRUE(waitUntilFileEndsWith(dir / "out", PATH_PROMPT + STOPPED));
  typeAt(master, "R\nO\n");
  EXPECT_TRUE(waitUntilFileEndsWith(dir / "out",
                                    SMALL_BY_REGION + MENU + ORDER_PROMPT));
  EXPECT_TRUE(waitUntilInCall(program, PSELECT_CALL));
  typeAt(master, "AB\x03");
  EXPECT_TRUE(waitUntilFileEndsWith(dir / "out", ORDER_PROMPT + STOPPED));
  EXPECT_TRUE(waitUntilInCall(program, READ_CALL));
  typeAt(master, "x\x03");
  EXPECT_EQ(signalThatEnds(program, 10), SIGINT);
  EXPECT_EQ(readAll(dir / "out"),
            smallLoaded() + PATH_PROMPT + STOPPED + "the user entered: R\n" +
                SMALL_BY_REGION + MENU + ORDER_PROMPT + STOPPED);
  EXPECT_TRUE(sameSettings(before, settingsOf(watch)));
  // The "x" typed before the last Ctrl-C is gone: the line below is the
  // only one the terminal holds.
  typeAt(master, "\n");
  EXPECT_EQ(bytesWaiting(watch), 1);
  close(watch);
  close(master);
}

}  // namespace
