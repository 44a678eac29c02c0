// The order detail listings: every stored order, or the first one with a
// given order number, one line each with its billed area and total cost.

#ifndef VELLUMSTONE_REPORTS_DETAILS_H_
#define VELLUMSTONE_REPORTS_DETAILS_H_

#include <ostream>
#include <string>

#include "store/orders.h"

// Prints the detail header (two lines and a rule) and one line per stored
// order, in load order, its order number and region as shown
// (common/shown_text.h) and right-aligned by their shown width. An order whose
// stone code has no price (stored orders never have one) gets the line
// MESSAGE_STONE_NOT_FOUND just before its own line, which shows its stone
// priced at 0. Writes in blocks: memory does not grow with the store. Returns
// true when it printed every order; false when Ctrl-C stopped it
// (common/platform.h), after the lines it had made, which are whole. The caller
// says it was stopped. REQUIRES: the eight columns have the same size.
bool allDetails(std::ostream& out, const OrderStore& store);

// The same, to standard output.
void allDetails(const OrderStore& store);

// Prints the detail header and the first stored order whose number equals
// `wanted` exactly (case matters), byte for byte, or a line saying it was
// not found, with `wanted` as shown (common/shown_text.h); then
// an empty line. Each order scanned up to the match whose stone code has no
// price gets the line MESSAGE_STONE_NOT_FOUND, before the header. Returns
// false, having printed no header, when Ctrl-C stopped the search.
// REQUIRES: the eight columns have the same size.
bool showOrder(std::ostream& out,
               const OrderStore& store,
               const std::string& wanted);

#endif  // VELLUMSTONE_REPORTS_DETAILS_H_
