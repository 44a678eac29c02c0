// The order detail listings: every stored order, or the first one with a
// given order number, one line each with its billed area and total cost.

#ifndef VELLUMSTONE_REPORTS_DETAILS_H_
#define VELLUMSTONE_REPORTS_DETAILS_H_

#include <istream>
#include <ostream>

#include "store/orders.h"

// Prints the detail header (two lines and a rule) and one line per stored
// order, in load order. An order whose stone code has no price (stored
// orders never have one) gets the line MESSAGE_STONE_NOT_FOUND just before
// its own line, which shows its stone priced at 0. Writes in blocks: memory
// does not grow with the store.
// Stops where it is, writing no more, once the operator presses Ctrl-C
// (common/interrupt.h); the caller says so.
// REQUIRES: the eight columns have the same size.
void allDetails(std::ostream& out, const OrderStore& store);

// The same, to standard output.
void allDetails(const OrderStore& store);

// Asks for an order number, reads one whitespace-delimited token from `in`
// and discards the rest of that input line. Prints the detail header and the
// first stored order whose number equals the token exactly (case matters),
// or a line saying it was not found; then an empty line. At the end of the
// input the token is empty and is not found. Each order scanned up to the
// match whose stone code has no price gets the line MESSAGE_STONE_NOT_FOUND,
// before the header. Ctrl-C is caught (catchInterrupts) once the token is
// read: at the prompt it ends the program.
// Stops where it is, writing no more, once the operator presses Ctrl-C
// (common/interrupt.h); the caller says so.
// REQUIRES: the eight columns have the same size.
void orderDetails(std::istream& in, std::ostream& out, const OrderStore& store);

// The same, on standard input and output.
void orderDetails(const OrderStore& store);

#endif  // VELLUMSTONE_REPORTS_DETAILS_H_
