#include "reports/summaries.h"

#include <array>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "common/letter_table.h"
#include "store/pricing.h"

namespace {

// Orders priced but not yet added to a bucket's totals, at most.
constexpr std::size_t BATCH = 256;

// Totals are kept in extended precision so that a million small additions
// do not drift in the printed cents. Each order's amounts wait in a short
// batch and are then added in scan order in a tight loop: the running total
// stays in a register instead of making a round trip through memory per
// order, and the sums are exactly those of adding order by order.
struct Bucket {
  long long count;  // orders whose amounts have been settled into the totals
  long double squareFeet;
  long double cost;
  std::size_t pending;
  std::array<double, BATCH> pendingSquareFeet;
  std::array<double, BATCH> pendingCost;
};

constexpr std::size_t TABLE_RULE_WIDTH = 70;

// The region bucket of each possible first character of a region token,
// or -1 for a character that selects none.
constexpr std::array<signed char, 256> REGION_OF_FIRST_CHARACTER =
    letterTable(REGION_LETTER);

// An empty token's first character is its terminating '\0', which selects
// no region.
int regionIndex(const std::string& region) {
  return letterIndex(REGION_OF_FIRST_CHARACTER, region[0]);
}

// The columns pricing reads, as plain pointers taken once per scan: the
// compiler then keeps them in registers instead of reloading each vector
// after every store to a bucket.
struct PricingColumns {
  const char* stoneCodes;
  const double* lengths;
  const double* depths;
  const double* heights;
  const int* lengthEdges;
  const int* depthEdges;
  std::size_t count;
};

PricingColumns pricingColumns(const std::vector<char>& stoneCodes,
                              const std::vector<double>& lengths,
                              const std::vector<double>& depths,
                              const std::vector<double>& heights,
                              const std::vector<int>& lengthEdges,
                              const std::vector<int>& depthEdges) {
  return {stoneCodes.data(), lengths.data(),     depths.data(),
          heights.data(),    lengthEdges.data(), depthEdges.data(),
          stoneCodes.size()};
}

[[gnu::always_inline]] inline RecordPrice priceAt(const PricingColumns& columns,
                                                  std::size_t i) {
  return priceRecord(columns.stoneCodes[i], columns.lengths[i],
                     columns.depths[i], columns.heights[i],
                     columns.lengthEdges[i], columns.depthEdges[i]);
}

// The diagnostics for orders no bucket takes. Stored orders never have an
// unpriceable stone, so these stay out of the scan's way.
[[gnu::noinline, gnu::cold]] void noteUnknownStone(std::string& out) {
  out.append(MESSAGE_STONE_NOT_FOUND);
  out += '\n';
}

[[gnu::noinline]] void noteUnknownRegion(std::string& out) {
  out.append(MESSAGE_REGION_NOT_FOUND);
  out += '\n';
}

// Adds the waiting amounts in order. Both totals in one loop: they are two
// independent chains of additions, which then run side by side.
[[gnu::noinline]] void settle(Bucket& bucket) {
  long double squareFeet = bucket.squareFeet;
  long double cost = bucket.cost;
  for (std::size_t i = 0; i < bucket.pending; ++i) {
    squareFeet += bucket.pendingSquareFeet[i];
    cost += bucket.pendingCost[i];
  }
  bucket.squareFeet = squareFeet;
  bucket.cost = cost;
  // The count follows the amounts added, so the scan need not keep it.
  bucket.count += static_cast<long long>(bucket.pending);
  bucket.pending = 0;
}

void addToBucket(Bucket& bucket, const RecordPrice& price) {
  bucket.pendingSquareFeet[bucket.pending] = price.squareFeet;
  bucket.pendingCost[bucket.pending] = price.totalCost;
  if (++bucket.pending == BATCH) settle(bucket);
}

void appendTotal(std::string& out, long double total, std::size_t width) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << total;
  appendRightAligned(out, text.str(), width);
}

template <std::size_t N>
void appendTable(std::string& out,
                 std::string_view firstLabel,
                 const std::array<std::string_view, N>& labels,
                 std::vector<Bucket>& buckets) {
  for (Bucket& bucket : buckets) settle(bucket);
  out += '\n';
  out.append(MESSAGE_TOTALS_TITLE);
  appendRightAligned(out, firstLabel, 9);
  appendRightAligned(out, "Count", 9);
  appendRightAligned(out, "Square Feet", 18);
  appendRightAligned(out, "Cost", 18);
  out += '\n';
  out.append(TABLE_RULE_WIDTH, '-');
  out += '\n';
  for (std::size_t b = 0; b < N; ++b) {
    appendRightAligned(out, labels[b], 10);
    appendInteger(out, buckets[b].count, 8);
    appendTotal(out, buckets[b].squareFeet, 18);
    appendTotal(out, buckets[b].cost, 20);
    out += '\n';
  }
  out.append(TABLE_RULE_WIDTH, '-');
  out += "\n\n";
}

}  // namespace

void summaryByRegion(std::ostream& out,
                     const std::vector<char>& stoneCodes,
                     const std::vector<double>& lengths,
                     const std::vector<double>& depths,
                     const std::vector<double>& heights,
                     const std::vector<int>& lengthEdges,
                     const std::vector<int>& depthEdges,
                     const std::vector<std::string>& /*orderNumbers*/,
                     const std::vector<std::string>& regions) {
  std::vector<Bucket> buckets(REGION_COUNT);
  std::string text;
  PricingColumns columns = pricingColumns(stoneCodes, lengths, depths, heights,
                                          lengthEdges, depthEdges);
  const std::string* regionTokens = regions.data();
  for (std::size_t i = 0; i < columns.count; ++i) {
    if (stoneIndex(columns.stoneCodes[i]) == NO_STONE) noteUnknownStone(text);
    int region = regionIndex(regionTokens[i]);
    if (region < 0) {
      noteUnknownRegion(text);
      continue;
    }
    addToBucket(buckets[region], priceAt(columns, i));
  }
  appendTable(text, "Region", REGION_LABEL, buckets);
  writeAndClear(out, text);
}

void summaryByRegion(const std::vector<char>& stoneCodes,
                     const std::vector<double>& lengths,
                     const std::vector<double>& depths,
                     const std::vector<double>& heights,
                     const std::vector<int>& lengthEdges,
                     const std::vector<int>& depthEdges,
                     const std::vector<std::string>& orderNumbers,
                     const std::vector<std::string>& regions) {
  summaryByRegion(std::cout, stoneCodes, lengths, depths, heights, lengthEdges,
                  depthEdges, orderNumbers, regions);
}

void summaryByStone(std::ostream& out,
                    const std::vector<char>& stoneCodes,
                    const std::vector<double>& lengths,
                    const std::vector<double>& depths,
                    const std::vector<double>& heights,
                    const std::vector<int>& lengthEdges,
                    const std::vector<int>& depthEdges,
                    const std::vector<std::string>& /*orderNumbers*/,
                    const std::vector<std::string>& /*regions*/) {
  std::vector<Bucket> buckets(PRODUCT_COUNT);
  std::string text;
  PricingColumns columns = pricingColumns(stoneCodes, lengths, depths, heights,
                                          lengthEdges, depthEdges);
  for (std::size_t i = 0; i < columns.count; ++i) {
    int stone = stoneIndex(columns.stoneCodes[i]);
    if (stone == NO_STONE) {
      noteUnknownStone(text);
      continue;
    }
    addToBucket(buckets[stone], priceAt(columns, i));
  }
  constexpr std::array<std::string_view, PRODUCT_COUNT> labels = {
      MARBLE, GRANITE, QUARTZ};
  appendTable(text, " Stone", labels, buckets);
  writeAndClear(out, text);
}

void summaryByStone(const std::vector<char>& stoneCodes,
                    const std::vector<double>& lengths,
                    const std::vector<double>& depths,
                    const std::vector<double>& heights,
                    const std::vector<int>& lengthEdges,
                    const std::vector<int>& depthEdges,
                    const std::vector<std::string>& orderNumbers,
                    const std::vector<std::string>& regions) {
  summaryByStone(std::cout, stoneCodes, lengths, depths, heights, lengthEdges,
                 depthEdges, orderNumbers, regions);
}
