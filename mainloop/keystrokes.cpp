#include "mainloop/keystrokes.h"

#include <iostream>
#include <limits>

#include "common/constants.h"
#include "common/utf8.h"
#include "reports/details.h"

namespace {

// The most bytes a UTF-8 character takes.
constexpr std::size_t UTF8_MAX_BYTES = 4;

bool isContinuationByte(int c) { return (c & 0xC0) == 0x80; }

// Skips the rest of the current input line, its line break included,
// without holding it.
void skipRestOfLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace

std::string readChoice(std::istream& in) {
  std::string typed;
  char first;
  if (in >> first) {
    typed += first;
    // Continuation bytes are never a line break, so taking them leaves the
    // line's end where it was; those past the character are skipped below
    // with the rest of the line.
    while (typed.size() < UTF8_MAX_BYTES && isContinuationByte(in.peek())) {
      typed += static_cast<char>(in.get());
    }
    std::size_t whole = leadingCharacterLength(typed);
    typed.resize(whole > 0 ? whole : 1);
  }
  skipRestOfLine(in);
  return typed;
}

std::string askForPath(std::istream& in, std::ostream& out) {
  out << MESSAGE_PATH_PROMPT;
  out.flush();
  std::string path;
  if (!std::getline(in, path)) path.clear();
  return path;
}

std::string askForOrderNumber(std::istream& in, std::ostream& out) {
  out << MESSAGE_ORDER_PROMPT;
  out.flush();
  std::string wanted;
  if (!(in >> wanted)) wanted.clear();
  skipRestOfLine(in);
  out << '\n';
  return wanted;
}

void orderDetails(std::istream& in,
                  std::ostream& out,
                  const OrderStore& store) {
  showOrder(out, store, askForOrderNumber(in, out));
}

void orderDetails(const OrderStore& store) {
  orderDetails(std::cin, std::cout, store);
}
