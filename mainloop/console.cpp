#include "mainloop/console.h"

#include <cerrno>
#include <csignal>
#include <iostream>

#include "common/interrupt.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

std::streambuf* standardOutput = nullptr;

// Writes all of `n` bytes, or drops them after Ctrl-C, which also makes a
// write waiting on a slow reader give up. Returns false, with the reason in
// `error`, when a write fails.
bool writeAll(const char* p, std::size_t n, int& error) {
  while (n > 0 && !interrupted()) {
#ifdef _WIN32
    // The C library's own write, which turns LF into CR LF as Windows
    // programs write them.
    unsigned part = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    long long done = _write(1, p, part);
#else
    long long done = write(1, p, n);
#endif
    if (done > 0) {
      p += done;
      n -= static_cast<std::size_t>(done);
    } else if (done >= 0 || errno != EINTR) {
      error = done < 0 ? errno : EIO;
      return false;
    }
  }
  return true;
}

}  // namespace

ConsoleOutput::ConsoleOutput() { setp(room, room + ROOM); }

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize ConsoleOutput::xsputn(const char* s, std::streamsize n) {
  if (n <= epptr() - pptr()) {
    traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // A block larger than the room goes straight out.
  if (sync() != 0 || !writeAll(s, static_cast<std::size_t>(n), writeError)) {
    return 0;
  }
  return n;
}

int ConsoleOutput::sync() {
  std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  setp(room, room + ROOM);
  return writeAll(room, pending, writeError) ? 0 : -1;
}

void startConsole(ConsoleOutput& output) {
#ifndef _WIN32
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  standardOutput = std::cout.rdbuf(&output);
}

void endConsole(ConsoleOutput& output) {
  output.pubsync();
  std::cout.rdbuf(standardOutput);
}
