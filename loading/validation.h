// The eight business rules every record must pass before it is stored, and
// the counts a load gathers from them.

#ifndef VELLUMSTONE_LOADING_VALIDATION_H_
#define VELLUMSTONE_LOADING_VALIDATION_H_

#include <array>

#include "common/constants.h"
#include "loading/fields.h"

// Rule numbers, in the order the rules are tested and reported.
enum Rule {
  RULE_DATES_EQUAL,
  RULE_DELIVERY_TOO_FAR,
  RULE_STONE_CODE,
  RULE_LENGTH,
  RULE_DEPTH,
  RULE_HEIGHT,
  RULE_LENGTH_EDGES,
  RULE_DEPTH_EDGES,
};

// Tests all eight rules (a failed rule never stops the later ones) and
// returns the failed ones as bits: bit r set when rule r failed. 0 means the
// record is valid.
unsigned checkRecord(const OrderRecord& record);

// How many rules the bits of `failures` name.
int failureCount(unsigned failures);

// Counts of one load, all starting at 0.
struct LoadCounts {
  std::array<long long, RULE_COUNT> ruleFailures;
  long long recordsRead;
  long long recordsWithErrors;
  long long recordsWithoutErrors;
  long long recordsWithMultipleErrors;
  long long linesSkipped;          // lines that could not be read as records
  long long linesSkippedForDates;  // of them, for a date
  bool headerIsAnOrder;            // the header, not loaded, reads as an order
};

// Adds one record read in full, with its failed rules, to `counts`.
void countRecord(LoadCounts& counts, unsigned failures);

// The sum of the eight rule counts.
long long totalErrors(const LoadCounts& counts);

#endif  // VELLUMSTONE_LOADING_VALIDATION_H_
