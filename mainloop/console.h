// The program's own standard output: a stream buffer that writes through the
// system's own call, so that a write waiting on a slow reader gives up when
// the operator presses Ctrl-C, and the reason of a failed write is kept.

#ifndef VELLUMSTONE_MAINLOOP_CONSOLE_H_
#define VELLUMSTONE_MAINLOOP_CONSOLE_H_

#include <cstddef>
#include <streambuf>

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

// Prepares the process for a session: standard output through `output`, and
// a file-size limit on it taken as a write error (EFBIG) instead of a signal
// that ends the program.
void startConsole(ConsoleOutput& output);

// Puts standard output back as it was; what `output` held is written first.
void endConsole(ConsoleOutput& output);

#endif  // VELLUMSTONE_MAINLOOP_CONSOLE_H_
