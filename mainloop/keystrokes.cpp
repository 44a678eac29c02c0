#include "mainloop/keystrokes.h"

#include <iostream>
#include <limits>
#include <utility>

#include "common/console.h"
#include "common/constants.h"
#include "common/utf8.h"
#include "reports/details.h"

namespace {

// The most bytes a UTF-8 character takes.
constexpr std::size_t UTF8_MAX_BYTES = 4;

bool isContinuationByte(int c) { return (c & 0xC0) == 0x80; }

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A slash or a backslash: what separates the folders of a path on either
// system.
bool isPathSeparator(int c) { return c == '/' || c == '\\'; }

// Skips the rest of the current input line, its line break included,
// without holding it.
void skipRestOfLine(std::istream& in) {
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// The same, byte by byte from the stream's buffer, so that a line of any
// length is skipped as fast as ignore() skips it; true when the line held a
// slash or a backslash.
bool skipRestOfLineFindingSeparator(std::istream& in) {
  if (!in.good()) return false;
  std::streambuf* keys = in.rdbuf();
  bool found = false;
  for (int c = keys->sbumpc(); c != '\n'; c = keys->sbumpc()) {
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    found = found || isPathSeparator(c);
  }
  return found;
}

// `first` with the continuation bytes that follow it in `in`, when together
// they are one valid UTF-8 character; otherwise `first` alone. Continuation
// bytes are never a line break, so taking them leaves the line's end where
// it was; those past the character are skipped with the rest of the line.
std::string wholeCharacter(std::istream& in, char first) {
  std::string typed(1, first);
  while (typed.size() < UTF8_MAX_BYTES && isContinuationByte(in.peek())) {
    typed += static_cast<char>(in.get());
  }
  std::size_t whole = leadingCharacterLength(typed);
  typed.resize(whole > 0 ? whole : 1);
  return typed;
}

// The answer that a read of `text` from `in` gave; `read` tells whether the
// stream read it.
Answer answerRead(std::istream& in, bool read, std::string& text) {
  if (takeInterruptedRead(in)) return {std::string(), IoStatus::INTERRUPTED};
  if (!read) return {std::string(), IoStatus::ENDED};
  return {std::move(text), IoStatus::DONE};
}

}  // namespace

ChoiceLine readChoice(std::istream& in) {
  setInputWait(in, InputWait::CHOICE);
  ChoiceLine line{std::string(), false};
  char first;
  if (in >> first) {
    line.first = wholeCharacter(in, first);
    line.isPath =
        isPathSeparator(first) || (isAsciiLetter(first) && in.peek() == ':');
  }
  bool separatorLater = skipRestOfLineFindingSeparator(in);
  line.isPath = line.isPath || separatorLater;
  return line;
}

Answer askForPath(std::istream& in, std::ostream& out) {
  out << MESSAGE_PATH_PROMPT;
  out.flush();
  setInputWait(in, InputWait::ANSWER);
  std::string path;
  bool read = static_cast<bool>(std::getline(in, path));
  return answerRead(in, read, path);
}

Answer askForOrderNumber(std::istream& in, std::ostream& out) {
  out << MESSAGE_ORDER_PROMPT;
  out.flush();
  setInputWait(in, InputWait::ANSWER);
  std::string wanted;
  bool read = static_cast<bool>(in >> wanted);
  skipRestOfLine(in);
  Answer answer = answerRead(in, read, wanted);
  if (answer.status != IoStatus::INTERRUPTED) out << '\n';
  return answer;
}

void skipLineAfterFailedRead(std::istream& in) {
  if (!in.bad()) return;
  in.clear();
  skipRestOfLine(in);
  takeInterruptedRead(in);
}

bool orderDetails(std::istream& in,
                  std::ostream& out,
                  const OrderStore& store) {
  Answer wanted = askForOrderNumber(in, out);
  return wanted.status != IoStatus::INTERRUPTED &&
         showOrder(out, store, wanted.text);
}

bool orderDetails(const OrderStore& store) {
  return orderDetails(std::cin, std::cout, store);
}
