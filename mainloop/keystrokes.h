// The operator's keystrokes: every read of them, with the question that
// asks for each answer. Each reader takes its answer from one input line
// and skips the rest of that line, so that nothing typed after an answer is
// taken as the next one. Each reader also says what it waits for (the
// menu's choice or a command's answer; common/console.h), which decides what
// Ctrl-C does while it waits. The commands below get what was typed, never
// the input itself.

#ifndef VELLUMSTONE_MAINLOOP_KEYSTROKES_H_
#define VELLUMSTONE_MAINLOOP_KEYSTROKES_H_

#include <istream>
#include <ostream>
#include <string>

#include "common/platform.h"
#include "store/orders.h"

// A line typed at the menu.
struct ChoiceLine {
  // Its first character that is not whitespace, whole, as typed: a UTF-8
  // lead byte with its continuation bytes when together they are one valid
  // character ("\xC3\xBC", u with diaeresis), otherwise the one byte ("\xC3"
  // before an ASCII letter). Empty at the end of the input.
  std::string first;
  // The line is a path, pasted where a choice belongs: it starts with a
  // drive letter and a colon ("C:", "d:\x"), or holds a slash or a backslash
  // anywhere.
  bool isPath;
};

// Reads the first character that is not whitespace, passing over blank
// lines, and skips the rest of its line, looking at it only to tell a path.
// Ctrl-C while it waits ends the program (InputWait::CHOICE).
ChoiceLine readChoice(std::istream& in);

// A typed answer to a command's question, and how its read ended.
struct Answer {
  std::string text;  // as typed; empty unless DONE
  // DONE; ENDED at the end of the input; INTERRUPTED when Ctrl-C came while
  // the read waited (InputWait::ANSWER), which drops what was typed of the
  // line before it.
  IoStatus status;
};

// Prints MESSAGE_PATH_PROMPT and reads one whole line: the path of the file
// to load, as typed, without its line break. Empty at the end of the input,
// and a file that cannot open then says so.
Answer askForPath(std::istream& in, std::ostream& out);

// Prints MESSAGE_ORDER_PROMPT, reads one whitespace-delimited token, skips
// the rest of that line and prints a line break. The token; empty, which no
// order carries, at the end of the input. Interrupted, it prints no line
// break: the message about Ctrl-C follows.
Answer askForOrderNumber(std::istream& in, std::ostream& out);

// After a read that ran out of memory part-way through a line (the stream's
// badbit): skips the rest of that line without holding it, and leaves the
// stream usable again. Ctrl-C while it waits for the rest ends the skip; the
// rest is then dropped as readInput drops an interrupted line.
void skipLineAfterFailedRead(std::istream& in);

// O: askForOrderNumber, then showOrder (reports/details.h), which prints the
// first order with that number or says it was not found. False when Ctrl-C
// stopped it, at its question or during the search; the caller says so.
// REQUIRES: the eight columns have the same size.
bool orderDetails(std::istream& in, std::ostream& out, const OrderStore& store);

// The same, on standard input and output.
bool orderDetails(const OrderStore& store);

#endif  // VELLUMSTONE_MAINLOOP_KEYSTROKES_H_
