// Ctrl-C at a chosen moment, for the tests of the commands it stops and of
// the questions it ends.

#ifndef VELLUMSTONE_COMMON_TEST_INTERRUPT_H_
#define VELLUMSTONE_COMMON_TEST_INTERRUPT_H_

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "common/console.h"
#include "common/platform.h"

// An output that keeps what is written to it and presses Ctrl-C once
// `pressAt` bytes have reached it: Ctrl-C while a command's output drains.
struct CtrlCDuringOutput : std::streambuf {
  explicit CtrlCDuringOutput(std::size_t pressAt) : pressAt(pressAt) {}

  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      text += traits_type::to_char_type(c);
      pressWhenDue();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    pressWhenDue();
    return n;
  }
  void pressWhenDue() {
    if (!pressed && text.size() >= pressAt) {
      noteInterrupt();
      pressed = true;
    }
  }

  std::size_t pressAt;
  bool pressed = false;
  std::string text;
};

// Thrown by TypedWithCtrlC for Ctrl-C while the menu waits for a choice,
// where the program itself ends.
struct CtrlCAtTheMenu {};

// Keystrokes typed in parts, each handed out by one read, and Ctrl-C pressed
// where a part is CTRL_C: a wait for an answer then ends as readInput's
// INTERRUPTED does, and a wait for the menu's choice throws CtrlCAtTheMenu.
struct TypedWithCtrlC : KeyboardInput {
  static inline const std::string CTRL_C = "^C";

  explicit TypedWithCtrlC(std::vector<std::string> parts)
      : parts(std::move(parts)) {}

  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    interrupted = false;
    while (next < parts.size() && parts[next].empty()) ++next;
    if (next == parts.size()) return traits_type::eof();
    const std::string& part = parts[next++];
    if (part == CTRL_C) {
      if (wait == InputWait::CHOICE) throw CtrlCAtTheMenu{};
      interrupted = true;
      return traits_type::eof();
    }
    std::size_t size = std::min(part.size(), BUFFER_SIZE);
    std::copy_n(part.data(), size, buffer);
    setg(buffer, buffer, buffer + size);
    return traits_type::to_int_type(*gptr());
  }

  std::vector<std::string> parts;
  std::size_t next = 0;
};

#endif  // VELLUMSTONE_COMMON_TEST_INTERRUPT_H_
