// Totals of the stored orders over all loaded files: per sales region and
// per stone type, each with a count, billed square feet and cost.

#ifndef VELLUMSTONE_REPORTS_SUMMARIES_H_
#define VELLUMSTONE_REPORTS_SUMMARIES_H_

#include <ostream>

#include "store/orders.h"

// Prints the totals per region, chosen by the first letter of the region
// token (N, S, E, W or O, either case), in the order North, South, East,
// West, Other; every row is printed, empty ones with zeros. An order whose
// region starts with any other character is counted in no row: the line
// MESSAGE_REGION_NOT_FOUND is printed for it as it is met, before the table.
// An order whose stone code has no price (stored orders never have one)
// gets the line MESSAGE_STONE_NOT_FOUND and counts in its region with its
// stone priced at 0. Writes in blocks: memory does not grow with the store.
// Returns true when it printed the table; false when Ctrl-C stopped it
// (common/platform.h), after the whole lines it had made and before the
// table. The caller says it was stopped.
// REQUIRES: the eight columns have the same size.
bool summaryByRegion(std::ostream& out, const OrderStore& store);

// The same, to standard output.
void summaryByRegion(const OrderStore& store);

// Prints the totals per stone type, in the order Marble, Granite, Quartz;
// every row is printed, empty ones with zeros. An order whose stone code is
// none of the three (stored orders never have one) is counted in no row:
// the line MESSAGE_STONE_NOT_FOUND is printed for it as it is met, before
// the table.
// Returns true or false as summaryByRegion does.
// REQUIRES: the eight columns have the same size.
bool summaryByStone(std::ostream& out, const OrderStore& store);

// The same, to standard output.
void summaryByStone(const OrderStore& store);

#endif  // VELLUMSTONE_REPORTS_SUMMARIES_H_
