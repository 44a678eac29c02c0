#include "mainloop/console.h"

#include <cerrno>
#include <csignal>
#include <iostream>

#include "common/interrupt.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

std::streambuf* standardOutput = nullptr;
std::streambuf* standardInput = nullptr;

#ifdef _WIN32

UINT consoleOutputCodePage = 0;  // 0: not changed

bool isConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// The user's ANSI code page: that of the older editors, whatever the
// program's own manifest asks for its narrow calls.
UINT ansiCodePage() {
  DWORD page = 0;
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT,
                     LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                     reinterpret_cast<LPWSTR>(&page),
                     sizeof page / sizeof(WCHAR)) == 0 ||
      page == 0) {
    return 1252;
  }
  return page;
}

std::string toUtf8(const wchar_t* wide, int length) {
  if (length == 0) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr,
                                 nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, text.data(), size, nullptr,
                      nullptr);
  return text;
}

// `bytes` as UTF-8: as they are when they are valid UTF-8, otherwise read
// in the ANSI code page.
std::string asUtf8(const std::string& bytes) {
  if (bytes.empty() ||
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                          static_cast<int>(bytes.size()), nullptr, 0) > 0) {
    return bytes;
  }
  UINT page = ansiCodePage();
  int length = MultiByteToWideChar(page, 0, bytes.data(),
                                   static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()),
                      wide.data(), length);
  return toUtf8(wide.data(), length);
}

// One line typed at the console, with its line break, as UTF-8; false at
// the end of the input (Ctrl-Z at the start of a line, or nothing read).
bool readConsoleLine(std::string& line) {
  std::wstring wide;
  wchar_t chunk[1024];
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), chunk, 1024, &got,
                      nullptr) ||
        got == 0) {
      break;
    }
    wide.append(chunk, got);
    if (wide.back() == L'\n') break;
  }
  if (wide.empty() || wide[0] == 0x1A) return false;
  std::size_t cr = wide.find(L"\r\n");
  if (cr != std::wstring::npos) wide.erase(cr, 1);
  line = toUtf8(wide.data(), static_cast<int>(wide.size()));
  return true;
}

// The next line of piped input, with its line break when it has one; false
// at the end of the input or at a Ctrl-Z.
bool readPipedLine(KeyboardInput& input, std::string& line) {
  // What was searched before holds no line break: a long line is searched
  // once, not again after every block.
  std::size_t searched = 0;
  for (;;) {
    std::size_t stop = input.pending.find_first_of("\n\x1a", searched);
    if (stop != std::string::npos && input.pending[stop] == '\x1a') {
      input.pending.resize(stop);
      input.ended = true;
    }
    if (stop == std::string::npos && !input.ended) {
      char block[4096];
      DWORD got = 0;
      if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), block, sizeof block, &got,
                    nullptr) ||
          got == 0) {
        input.ended = true;
      }
      searched = input.pending.size();
      input.pending.append(block, got);
      continue;
    }
    if (input.pending.empty()) return false;
    std::size_t length = stop == std::string::npos || input.ended
                             ? input.pending.size()
                             : stop + 1;
    std::string bytes = input.pending.substr(0, length);
    input.pending.erase(0, length);
    if (bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0) {
      bytes.erase(bytes.size() - 2, 1);
    }
    line = asUtf8(bytes);
    return true;
  }
}

// The start of a UTF-8 sequence a write to the console cut in two, kept
// for the next write.
std::string consoleCarry;

// Writes UTF-8 text to the console as its wide characters, which shows
// every letter whatever the console's code page.
bool writeConsole(const char* p, std::size_t n, int& error) {
  std::string text = consoleCarry;
  text.append(p, n);
  std::size_t whole = text.size();
  // Back over a sequence that the next write completes.
  std::size_t back = 0;
  while (back < 3 && back < whole &&
         (static_cast<unsigned char>(text[whole - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  if (back < whole &&
      static_cast<unsigned char>(text[whole - 1 - back]) >= 0xC0) {
    whole -= back + 1;
  }
  consoleCarry = text.substr(whole);
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(),
                                   static_cast<int>(whole), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(whole),
                      wide.data(), length);
  const wchar_t* w = wide.data();
  DWORD left = static_cast<DWORD>(wide.size());
  while (left > 0 && !interrupted()) {
    DWORD done = 0;
    if (!WriteConsoleW(GetStdHandle(STD_OUTPUT_HANDLE), w, left, &done,
                       nullptr)) {
      error = EIO;
      return false;
    }
    w += done;
    left -= done;
  }
  return true;
}

#endif

// Writes all of `n` bytes, or drops them after Ctrl-C, which also makes a
// write waiting on a slow reader give up. Returns false, with the reason in
// `error`, when a write fails.
bool writeAll(const char* p, std::size_t n, int& error) {
#ifdef _WIN32
  if (consoleOutputCodePage != 0) return writeConsole(p, n, error);
#endif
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

KeyboardInput::int_type KeyboardInput::underflow() {
#ifdef _WIN32
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  bool got =
      !ended && (isConsole(STD_INPUT_HANDLE) ? readConsoleLine(line)
                                             : readPipedLine(*this, line));
  if (!got || line.empty()) {
    ended = true;
    return traits_type::eof();
  }
  setg(line.data(), line.data(), line.data() + line.size());
  return traits_type::to_int_type(*gptr());
#else
  return traits_type::eof();
#endif
}

void startConsole(ConsoleOutput& output, KeyboardInput& input) {
#ifdef _WIN32
  if (isConsole(STD_OUTPUT_HANDLE)) {
    consoleOutputCodePage = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
  }
  standardInput = std::cin.rdbuf(&input);
#else
  (void)input;
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  standardOutput = std::cout.rdbuf(&output);
}

bool ownsItsWindow() {
#ifdef _WIN32
  DWORD processes[2];
  return isConsole(STD_INPUT_HANDLE) && isConsole(STD_OUTPUT_HANDLE) &&
         GetConsoleProcessList(processes, 2) == 1;
#else
  return false;
#endif
}

void endConsole(ConsoleOutput& output) {
  output.pubsync();
  std::cout.rdbuf(standardOutput);
  if (standardInput != nullptr) std::cin.rdbuf(standardInput);
#ifdef _WIN32
  if (consoleOutputCodePage != 0) SetConsoleOutputCP(consoleOutputCodePage);
#endif
}
