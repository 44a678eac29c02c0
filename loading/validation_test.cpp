/*
 * Checks the record rules and the counting of their failures, starting from one record that passes
 * everything. The first test walks a table of small changes, applies each to a fresh valid record
 * and compares the whole bit mask, so an extra failure shows as clearly as a missing one. The
 * second test breaks two rules in one record and follows the resulting mask through the bit count,
 * the load counts and their total.
 */
#include "loading/validation.h"

#include <gtest/gtest.h>

namespace {

// A valid record: marble, 10 by 8 by 6, one length edge and two depth edges.
OrderRecord validRecord() {
  OrderRecord r{};
  r.orderYear = 2015, r.orderMonth = 10, r.orderDay = 5;
  r.deliveryYear = 2015, r.deliveryMonth = 11, r.deliveryDay = 20;
  r.stored.stoneCode = 'M';
  // Height must fit the depth: the limits tested at depths 5 and 10 are 58 and 80 percent of it,
  // so depth 8 allows 4.64 to 6.4.
  r.stored.length = 10.0, r.stored.depth = 8.0, r.stored.height = 6.0;
  r.stored.lengthEdges = 1, r.stored.depthEdges = 2;
  r.stored.orderNumber = "AB12", r.stored.region = "North";
  return r;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in the table.
TEST(ValidationTest, EachRuleAtItsEdges) {
  struct {
    const char* what;
    void (*change)(OrderRecord&);
    unsigned expected;  // failed rules as bits
  } cases[] = {
      {"valid as it is", [](OrderRecord&) {}, 0},
      {"same dates",
       [](OrderRecord& r) { r.deliveryMonth = 10, r.deliveryDay = 5; },
       1u << RULE_DATES_EQUAL},
      {"same month, another day",
       [](OrderRecord& r) { r.deliveryMonth = 10, r.deliveryDay = 6; }, 0},
      {"same day and month, another year",
       [](OrderRecord& r) {
         // Twelve months on, so matching day and month alone must not count as equal dates.
         r.deliveryYear = 2016, r.deliveryMonth = 10, r.deliveryDay = 5;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"four months apart",
       [](OrderRecord& r) {
         // Only months count: 7 - 3 = 4 passes, although the days add three more weeks.
         r.orderMonth = 3, r.orderDay = 10, r.deliveryMonth = 7,
         r.deliveryDay = 31;
       },
       0},
      {"five months apart",
       [](OrderRecord& r) {
         // One day later than the case above, but 8 - 3 = 5.
         r.orderMonth = 3, r.orderDay = 10, r.deliveryMonth = 8,
         r.deliveryDay = 1;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"four months over new year",
       [](OrderRecord& r) {
         // The year adds twelve months: 12 + 3 - 11 = 4.
         r.orderMonth = 11, r.deliveryYear = 2016, r.deliveryMonth = 3;
       },
       0},
      {"five months over new year",
       [](OrderRecord& r) {
         r.orderMonth = 11, r.deliveryYear = 2016, r.deliveryMonth = 4;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"two years apart",
       [](OrderRecord& r) {
         // 24 + 1 - 10 = 15 months; counting a single year change would give 3 and pass.
         r.deliveryYear = 2017, r.deliveryMonth = 1, r.deliveryDay = 1;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"delivery before order",
       [](OrderRecord& r) { r.orderMonth = 6, r.deliveryMonth = 1; }, 0},
      {"month 13 is not checked",
       [](OrderRecord& r) {
         // 12 + 1 - 13 = 0 months apart, and the dates still differ.
         r.orderMonth = 13, r.deliveryYear = 2016, r.deliveryMonth = 1;
       },
       0},
      {"extreme years do not overflow",
       [](OrderRecord& r) {
         // The lowest int is written as a subtraction because 2147483648 does not fit an int. The
         // difference, 4294967295, wrapped to 32 bits would be -1 and look like a delivery before
         // the order.
         r.orderYear = -2147483647 - 1, r.deliveryYear = 2147483647;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"extreme months do not overflow",
       [](OrderRecord& r) {
         r.orderMonth = -2147483647 - 1, r.deliveryMonth = 2147483647;
       },
       1u << RULE_DELIVERY_TOO_FAR},
      {"extreme months a year apart",
       [](OrderRecord& r) {
         // The true distance is hugely negative and passes; wrapped to 32 bits it would be 13 and
         // fail.
         r.orderMonth = 2147483647, r.deliveryYear = 2016,
         r.deliveryMonth = -2147483647 - 1;
       },
       0},
      {"stone x", [](OrderRecord& r) { r.stored.stoneCode = 'x'; },
       1u << RULE_STONE_CODE},
      {"stone lower case g", [](OrderRecord& r) { r.stored.stoneCode = 'g'; },
       0},
      {"length 25, depth 25, height 20",
       [](OrderRecord& r) {
         // Every upper limit at once: 20 is 80 percent of 25, and depth may equal length.
         r.stored.length = 25.0, r.stored.depth = 25.0, r.stored.height = 20.0;
       },
       0},
      {"length 5, depth 5, heights 2.9 to 4",
       [](OrderRecord& r) {
         r.stored.length = 5.0, r.stored.depth = 5.0, r.stored.height = 2.9;
       },
       0},
      {"height 4 at depth 5",
       [](OrderRecord& r) {
         r.stored.length = 5.0, r.stored.depth = 5.0, r.stored.height = 4.0;
       },
       0},
      {"height 2.89 at depth 5",
       [](OrderRecord& r) {
         r.stored.length = 5.0, r.stored.depth = 5.0, r.stored.height = 2.89;
       },
       1u << RULE_HEIGHT},
      {"height 4.01 at depth 5",
       [](OrderRecord& r) {
         r.stored.length = 5.0, r.stored.depth = 5.0, r.stored.height = 4.01;
       },
       1u << RULE_HEIGHT},
      {"length 4.99, so depth 5 is longer",
       [](OrderRecord& r) {
         // Depth 5 is within its own range and fails only for exceeding the length; height 3 stays
         // within 2.9 to 4.
         r.stored.length = 4.99, r.stored.depth = 5.0, r.stored.height = 3.0;
       },
       (1u << RULE_LENGTH) | (1u << RULE_DEPTH)},
      {"length 25.01", [](OrderRecord& r) { r.stored.length = 25.01; },
       1u << RULE_LENGTH},
      {"depth 25.01",
       [](OrderRecord& r) {
         // Height rises to 15 because 6 would be too low for this depth and set a second bit.
         r.stored.length = 25.0, r.stored.depth = 25.01, r.stored.height = 15.0;
       },
       1u << RULE_DEPTH},
      {"depth 4.99",
       [](OrderRecord& r) { r.stored.depth = 4.99, r.stored.height = 3.0; },
       1u << RULE_DEPTH},
      {"depth greater than length",
       [](OrderRecord& r) { r.stored.depth = 12.0, r.stored.height = 8.0; },
       1u << RULE_DEPTH},
      {"height 5.8 at depth 10",
       [](OrderRecord& r) { r.stored.depth = 10.0, r.stored.height = 5.8; }, 0},
      {"height 8.0 at depth 10",
       [](OrderRecord& r) { r.stored.depth = 10.0, r.stored.height = 8.0; }, 0},
      {"height 5.79 at depth 10",
       [](OrderRecord& r) { r.stored.depth = 10.0, r.stored.height = 5.79; },
       1u << RULE_HEIGHT},
      {"height 8.01 at depth 10",
       [](OrderRecord& r) { r.stored.depth = 10.0, r.stored.height = 8.01; },
       1u << RULE_HEIGHT},
      {"edges 0 and 0",
       [](OrderRecord& r) {
         r.stored.lengthEdges = 0, r.stored.depthEdges = 0;
       },
       0},
      {"edges 2 and 2",
       [](OrderRecord& r) {
         r.stored.lengthEdges = 2, r.stored.depthEdges = 2;
       },
       0},
      {"length edges -1", [](OrderRecord& r) { r.stored.lengthEdges = -1; },
       1u << RULE_LENGTH_EDGES},
      {"length edges 3", [](OrderRecord& r) { r.stored.lengthEdges = 3; },
       1u << RULE_LENGTH_EDGES},
      {"depth edges -1", [](OrderRecord& r) { r.stored.depthEdges = -1; },
       1u << RULE_DEPTH_EDGES},
      {"depth edges 3", [](OrderRecord& r) { r.stored.depthEdges = 3; },
       1u << RULE_DEPTH_EDGES},
  };
  for (const auto& c : cases) {
    // A fresh record each time keeps one case's change out of the next.
    OrderRecord record = validRecord();
    c.change(record);
    EXPECT_EQ(checkRecord(record), c.expected) << c.what;
  }
}

TEST(ValidationTest, RecordWithTwoErrorsCountsOnceAsRecordTwiceAsErrors) {
  OrderRecord record = validRecord();
  // Depth 8 stays below this length, so the depth rule still holds.
  record.stored.length = 30.0;  // rule 4
  record.stored.height = 1.0;   // rule 6
  unsigned failures = checkRecord(record);
  // The enum starts at 0, so these are bits 3 and 5: 8 + 32 = 40.
  EXPECT_EQ(failures, (1u << RULE_LENGTH) | (1u << RULE_HEIGHT));
  EXPECT_EQ(failureCount(failures), 2);

  // The braces zero the counts, which have no initial values of their own.
  LoadCounts counts{};
  countRecord(counts, failures);
  // An empty mask counts as a valid record.
  countRecord(counts, 0);
  EXPECT_EQ(counts.recordsRead, 2);
  EXPECT_EQ(counts.recordsWithErrors, 1);
  EXPECT_EQ(counts.recordsWithoutErrors, 1);
  EXPECT_EQ(counts.recordsWithMultipleErrors, 1);
  EXPECT_EQ(counts.ruleFailures[RULE_LENGTH], 1);
  EXPECT_EQ(counts.ruleFailures[RULE_HEIGHT], 1);
  EXPECT_EQ(totalErrors(counts), 2);
}

}  // namespace
