/*
 * Checks one order record against a fixed set of rules and tallies the results over a load.
 * checkRecord returns a bit mask with one bit per rule, zero meaning that none failed. countRecord
 * takes that mask and updates the caller's LoadCounts, whose per-rule counts totalErrors then
 * sums.
 */
#include "loading/validation.h"

#include <bit>
#include <cstdint>

#include "store/pricing.h"

namespace {

bool datesAreEqual(const OrderRecord& r) {
  return r.orderYear == r.deliveryYear && r.orderMonth == r.deliveryMonth &&
         r.orderDay == r.deliveryDay;
}

// Only years and months count. A delivery before the order is not too far.
// Worked in 64 bits so that no pair of readable dates overflows.
bool deliveryTooFar(const OrderRecord& r) {
  std::int64_t years = std::int64_t{r.deliveryYear} - r.orderYear;
  std::int64_t months = std::int64_t{r.deliveryMonth} - r.orderMonth;
  // Months can be negative across a year end: December to the next February gives years 1 and
  // months -10, a distance of 12 - 10 = 2.
  return (years == 0 && months > MAX_DELIVERY_MONTHS) ||
         (years == 1 && MONTHS_PER_YEAR + months > MAX_DELIVERY_MONTHS) ||
         years > 1;
}

// The comparisons are written so that a value that is not a number fails.
bool inRange(double value, double low, double high) {
  return low <= value && value <= high;
}

bool heightFitsDepth(double height, double depth) {
  return HEIGHT_MIN_FACTOR * depth <= height &&
         height <= HEIGHT_MAX_FACTOR * depth;
}

bool edgeCountValid(int edges) {
  return edges >= FINISHED_EDGES_MIN && edges <= FINISHED_EDGES_MAX;
}

}  // namespace

unsigned checkRecord(const OrderRecord& r) {
  const StoredOrder& s = r.stored;
  // An entry's position is its bit in the mask and its index in ruleFailures, so reordering
  // entries changes the meaning of both.
  bool failed[RULE_COUNT] = {
      datesAreEqual(r),
      deliveryTooFar(r),
      stoneIndex(s.stoneCode) == NO_LETTER,
      !inRange(s.length, LENGTH_MIN, LENGTH_MAX),
      !(inRange(s.depth, DEPTH_MIN, DEPTH_MAX) && s.depth <= s.length),
      !heightFitsDepth(s.height, s.depth),
      !edgeCountValid(s.lengthEdges),
      !edgeCountValid(s.depthEdges),
  };
  unsigned failures = 0;
  for (int rule = 0; rule < RULE_COUNT; ++rule) {
    if (failed[rule]) failures |= 1u << rule;
  }
  return failures;
}

int failureCount(unsigned failures) { return std::popcount(failures); }

void countRecord(LoadCounts& counts, unsigned failures) {
  for (int rule = 0; rule < RULE_COUNT; ++rule) {
    if (failures & (1u << rule)) ++counts.ruleFailures[rule];
  }
  ++counts.recordsRead;
  if (failures == 0) {
    ++counts.recordsWithoutErrors;
    return;
  }
  ++counts.recordsWithErrors;
  // These records are already in recordsWithErrors, so the two counts overlap.
  if (failureCount(failures) > 1) ++counts.recordsWithMultipleErrors;
}

long long totalErrors(const LoadCounts& counts) {
  // Counts broken rules, not records: a record with mask 5 adds 2.
  long long total = 0;
  for (long long count : counts.ruleFailures) total += count;
  return total;
}
