// Ctrl-C at a chosen moment, for the tests of the commands it stops.

#ifndef VELLUMSTONE_COMMON_TEST_INTERRUPT_H_
#define VELLUMSTONE_COMMON_TEST_INTERRUPT_H_

#include <cstddef>
#include <streambuf>
#include <string>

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

#endif  // VELLUMSTONE_COMMON_TEST_INTERRUPT_H_
