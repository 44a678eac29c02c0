// The operator's keystrokes: every read of them, with the question that
// asks for each answer. Each reader takes its answer from one input line
// and skips the rest of that line, so that nothing typed after an answer is
// taken as the next one. The commands below get what was typed, never the
// input itself.

#ifndef VELLUMSTONE_MAINLOOP_KEYSTROKES_H_
#define VELLUMSTONE_MAINLOOP_KEYSTROKES_H_

#include <istream>
#include <ostream>
#include <string>

#include "store/orders.h"

// Reads the first character that is not whitespace, passing over blank
// lines, and skips the rest of its line. Returns it whole, as typed: a
// UTF-8 lead byte with its continuation bytes when together they are one
// valid character ("\xC3\xBC", u with diaeresis), otherwise the one byte
// ("\xC3" before an ASCII letter). Empty at the end of the input.
std::string readChoice(std::istream& in);

// Prints MESSAGE_PATH_PROMPT and reads one whole line: the path of the file
// to load, as typed, without its line break. Empty at the end of the input
// or when the input failed part-way, since a path cut short could name
// another file; a file that cannot open then says so.
std::string askForPath(std::istream& in, std::ostream& out);

// Prints MESSAGE_ORDER_PROMPT, reads one whitespace-delimited token, skips
// the rest of that line and prints a line break. Returns the token; empty,
// which no order carries, at the end of the input or when the input failed
// part-way, since a token cut short could be the start of another order's
// number.
std::string askForOrderNumber(std::istream& in, std::ostream& out);

// O: askForOrderNumber, then showOrder (reports/details.h), which prints the
// first order with that number or says it was not found.
// REQUIRES: the eight columns have the same size.
void orderDetails(std::istream& in, std::ostream& out, const OrderStore& store);

// The same, on standard input and output.
void orderDetails(const OrderStore& store);

#endif  // VELLUMSTONE_MAINLOOP_KEYSTROKES_H_
