// The program's own standard output: a stream buffer that writes through the
// system's own call, so that a write waiting on a slow reader gives up when
// the operator presses Ctrl-C, and the reason of a failed write is kept.

#ifndef VELLUMSTONE_MAINLOOP_CONSOLE_H_
#define VELLUMSTONE_MAINLOOP_CONSOLE_H_

#include <cstddef>
#include <streambuf>
#include <string>

// What a flush or a full buffer writes to standard output. From Ctrl-C on,
// until the flag is taken down (common/interrupt.h), what is written is
// dropped and counts as done, and a write waiting on a slow reader gives up:
// the command stops at its next look at the flag and says so.
struct ConsoleOutput : std::streambuf {
  ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

  static constexpr std::size_t ROOM = 1 << 16;
  char room[ROOM];
  int writeError = 0;  // the system's error code of the write that failed
};

// Standard input on Windows, one line at a time as UTF-8: typed at the
// console, the line is read as the console's wide characters; piped or
// redirected, its bytes are kept when they are valid UTF-8 and otherwise
// taken in the ANSI code page. CR LF becomes LF, and a Ctrl-Z ends the input
// (typed at the start of a line, then Enter, at the console). Elsewhere
// standard input is read as it is.
struct KeyboardInput : std::streambuf {
  int_type underflow() override;

  std::string line;     // the line handed out, as UTF-8
  std::string pending;  // bytes read from a pipe, not yet handed out
  bool ended = false;
};

// Prepares the process for a session: standard output through `output`, and
// a file-size limit on it taken as a write error (EFBIG) instead of a signal
// that ends the program. On Windows, standard input through `input`, and
// the console shows UTF-8.
void startConsole(ConsoleOutput& output, KeyboardInput& input);

// True on Windows when the program has a console window of its own (it was
// started by a double-click, not from a Command Prompt) and neither input
// nor output is redirected: its window closes the moment it ends.
bool ownsItsWindow();

// Puts standard output and the console back as they were; what `output`
// held is written first.
void endConsole(ConsoleOutput& output);

#endif  // VELLUMSTONE_MAINLOOP_CONSOLE_H_
