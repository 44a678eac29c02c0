// Standard input and output as the program's streams: stream buffers over
// the platform layer (common/platform.h), so that a Ctrl-C never loses
// output already handed over, a failed write or read is told as one, and
// the end of the keystrokes is only their end.

#ifndef VELLUMSTONE_COMMON_CONSOLE_H_
#define VELLUMSTONE_COMMON_CONSOLE_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>

#include "common/platform.h"

// Thrown by the console's stream buffers when standard output cannot be
// written or standard input cannot be read. A stream whose exception mask
// holds badbit passes it on as it is; the program then ends with the
// system's reason (mainloop/main.cpp).
struct ConsoleFault {
  bool reading;  // true for standard input, false for standard output
  int error;     // an errno value for errorText()
};

// What a flush or a full buffer writes to standard output, in writes of up
// to BUFFER_SIZE bytes. Throws ConsoleFault when a write fails.
struct ConsoleOutput : std::streambuf {
  ConsoleOutput();
  ConsoleOutput(const ConsoleOutput&) = delete;
  ConsoleOutput& operator=(const ConsoleOutput&) = delete;

  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

  static constexpr std::size_t BUFFER_SIZE = 1 << 16;
  char buffer[BUFFER_SIZE];
};

// The operator's keystrokes, read in blocks of up to BUFFER_SIZE bytes, so that
// a line too long for memory can be skipped without being held. Throws
// ConsoleFault when standard input cannot be read. A read that Ctrl-C stops
// while it waits for an answer (readInput's INTERRUPTED) is the stream's end
// of the input for the read under way, and sets `interrupted`, so that the
// reader can tell it from the real end (takeInterruptedRead).
struct KeyboardInput : std::streambuf {
  int_type underflow() override;

  InputWait wait = InputWait::CHOICE;  // what the next read waits for
  bool interrupted = false;            // the last read ended with Ctrl-C

  static constexpr std::size_t BUFFER_SIZE = 1 << 16;
  char buffer[BUFFER_SIZE];
};

// The reads of `in` wait for `wait` from now on (see readInput), when `in`
// reads a KeyboardInput, as standard input does; nothing for any other
// input, which never waits.
void setInputWait(std::istream& in, InputWait wait);

// True when the last read of `in` ended because Ctrl-C came while it waited
// for an answer; then clears that and the stream's state (the end of the
// input it took it for), so that the next read reads on.
bool takeInterruptedRead(std::istream& in);

// Starts a message about Ctrl-C: when `out` is standard output on a
// terminal that showed the Ctrl-C as "^C", writes a line break first, so
// that the message has a line of its own. Otherwise writes nothing:
// everything a command writes ends its lines, and a prompt that Ctrl-C
// stopped on a pipe has the message after it on its line, as one that ran
// out of memory has its message.
void startInterruptMessage(std::ostream& out);

#endif  // VELLUMSTONE_COMMON_CONSOLE_H_
