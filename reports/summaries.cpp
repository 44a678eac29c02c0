#include "reports/summaries.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "common/letter_table.h"
#include "store/pricing.h"

namespace {

// The scans price the orders a block at a time and add the block's amounts
// to the totals afterwards. Totals are kept in extended precision so that a
// million small additions do not drift in the printed cents, and every total
// must get its orders' amounts one by one in scan order: each addition
// rounds. A single chain of such additions waits on itself at every step,
// so a block adds the rows of several buckets side by side instead.
constexpr std::size_t BLOCK = 256;
constexpr std::size_t MAX_BUCKETS = REGION_COUNT;
static_assert(PRODUCT_COUNT <= MAX_BUCKETS);

// A row holds one block's amounts of one bucket. Rows a little longer than
// a block: with rows of exactly a block (2 KiB), the same slot of every
// other row lies 4 KiB further on, the processor takes such loads and
// stores for overlapping ones, and the scans ran about twice as slowly.
constexpr std::size_t ROW = BLOCK + 8;
using Row = std::array<double, ROW>;

// Adding +0.0 leaves a total as it is: the totals start at +0, can never
// become -0, and x + 0 is x for every other value. Short rows are padded
// with zeros so that the rows added side by side have one length.
constexpr Row ZEROS{};

struct BlockAmounts {
  std::array<Row, MAX_BUCKETS> squareFeet;
  std::array<Row, MAX_BUCKETS> cost;
};

struct Totals {
  std::array<long long, MAX_BUCKETS> count;
  std::array<long double, MAX_BUCKETS> squareFeet;
  std::array<long double, MAX_BUCKETS> cost;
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
// loops then read each pointer from here instead of going through its
// vector again after every store to a block.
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

// The diagnostics, written where a fill loop below stops. Stored orders
// never have an unpriceable stone.
[[gnu::noinline, gnu::cold]] void noteUnknownStone(std::string& out) {
  out.append(MESSAGE_STONE_NOT_FOUND);
  out += '\n';
}

[[gnu::noinline]] void noteUnknownRegion(std::string& out) {
  out.append(MESSAGE_REGION_NOT_FOUND);
  out += '\n';
}

// While a block is filled, the number of orders in each of its rows,
// packed SLOT_BITS to a row into one local integer. With the counts in an
// array, an order waited for the store to its row's count made by the
// order before it, and the scans ran about 5% slower.
using Slots = std::uint64_t;
constexpr unsigned SLOT_BITS = 12;
constexpr Slots SLOT_MASK = (Slots{1} << SLOT_BITS) - 1;
static_assert(MAX_BUCKETS * SLOT_BITS <= 64 && BLOCK <= SLOT_MASK);

std::size_t slotCount(Slots slots, std::size_t bucket) {
  return (slots >> (bucket * SLOT_BITS)) & SLOT_MASK;
}

// Inlined, so that `slots` stays a local of the scan loop.
[[gnu::always_inline]] inline void addToBlock(BlockAmounts& block,
                                              Slots& slots,
                                              int bucket,
                                              const RecordPrice& price) {
  std::size_t slot = slotCount(slots, static_cast<std::size_t>(bucket));
  slots += Slots{1} << (static_cast<unsigned>(bucket) * SLOT_BITS);
  block.squareFeet[bucket][slot] = price.squareFeet;
  block.cost[bucket][slot] = price.totalCost;
}

// Where a scan of a block stopped: at the block's end or at the first order
// that needs a diagnostic, with the rows' counts so far.
struct ScanStop {
  std::size_t index;
  Slots slots;
};

// Prices orders i, i + 1, ... into the rows of their regions, and stops at
// `end` or before the first order with an unknown stone or region. The
// caller writes the diagnostics: with no call inside, the loop keeps its
// constants and counts in registers, and the scans ran 5-8% faster.
[[gnu::noinline]] ScanStop fillByRegion(BlockAmounts& block,
                                        Slots slots,
                                        const PricingColumns& columns,
                                        const std::string* regionTokens,
                                        std::size_t i,
                                        std::size_t end) {
  for (; i < end; ++i) {
    if (stoneIndex(columns.stoneCodes[i]) == NO_STONE) break;
    int region = regionIndex(regionTokens[i]);
    if (region < 0) break;
    addToBlock(block, slots, region, priceAt(columns, i));
  }
  return {i, slots};
}

// The same by stone, stopping before the first order with an unknown one.
[[gnu::noinline]] ScanStop fillByStone(BlockAmounts& block,
                                       Slots slots,
                                       const PricingColumns& columns,
                                       std::size_t i,
                                       std::size_t end) {
  for (; i < end; ++i) {
    int stone = stoneIndex(columns.stoneCodes[i]);
    if (stone == NO_STONE) break;
    addToBlock(block, slots, stone, priceAt(columns, i));
  }
  return {i, slots};
}

// Adds rows[k][0..length) to totals[k], the six chains side by side. Six
// named locals, so that they all stay in the floating-point registers.
constexpr std::size_t LANES = 6;
constexpr std::size_t BUCKETS_PER_GROUP = LANES / 2;
[[gnu::noinline]] void addRows(std::array<long double*, LANES> totals,
                               std::array<const double*, LANES> rows,
                               std::size_t length) {
  long double t0 = *totals[0], t1 = *totals[1], t2 = *totals[2];
  long double t3 = *totals[3], t4 = *totals[4], t5 = *totals[5];
  const double *r0 = rows[0], *r1 = rows[1], *r2 = rows[2];
  const double *r3 = rows[3], *r4 = rows[4], *r5 = rows[5];
  for (std::size_t j = 0; j < length; ++j) {
    t0 += r0[j];
    t1 += r1[j];
    t2 += r2[j];
    t3 += r3[j];
    t4 += r4[j];
    t5 += r5[j];
  }
  *totals[0] = t0, *totals[1] = t1, *totals[2] = t2;
  *totals[3] = t3, *totals[4] = t4, *totals[5] = t5;
}

// The same for the two rows of one bucket, for a bucket that has a group to
// itself: a block of one region's file, say, where padding lanes would only
// add zeros.
[[gnu::noinline]] void addBucketRows(long double& squareFeetTotal,
                                     long double& costTotal,
                                     const double* squareFeet,
                                     const double* cost,
                                     std::size_t length) {
  long double t0 = squareFeetTotal, t1 = costTotal;
  for (std::size_t j = 0; j < length; ++j) {
    t0 += squareFeet[j];
    t1 += cost[j];
  }
  squareFeetTotal = t0;
  costTotal = t1;
}

// Adds a block's amounts, with `slots` its rows' counts, to the totals of
// its first `buckets` buckets. The buckets that got orders are added three
// at a time, fullest first, so that the rows added together are of about
// one length.
void settleBlock(Totals& totals,
                 BlockAmounts& block,
                 Slots slots,
                 std::size_t buckets) {
  std::array<std::size_t, MAX_BUCKETS> filled;
  // Insertion by hand: there are at most five, and GCC 12 warns about
  // std::sort's unrolled insertion step on an array this small.
  std::array<std::size_t, MAX_BUCKETS> order;
  std::size_t used = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    filled[b] = slotCount(slots, b);
    totals.count[b] += static_cast<long long>(filled[b]);
    if (filled[b] == 0) continue;
    std::size_t k = used++;
    for (; k > 0 && filled[order[k - 1]] < filled[b]; --k)
      order[k] = order[k - 1];
    order[k] = b;
  }
  for (std::size_t first = 0; first < used; first += BUCKETS_PER_GROUP) {
    std::size_t group = std::min(BUCKETS_PER_GROUP, used - first);
    std::size_t length = filled[order[first]];
    if (group == 1) {
      std::size_t b = order[first];
      addBucketRows(totals.squareFeet[b], totals.cost[b],
                    block.squareFeet[b].data(), block.cost[b].data(), length);
      continue;
    }
    // Lanes of no bucket add zeros to a total nobody reads.
    long double unused = 0;
    std::array<long double*, LANES> sums;
    std::array<const double*, LANES> rows;
    for (std::size_t k = 0; k < BUCKETS_PER_GROUP; ++k) {
      if (k >= group) {
        sums[2 * k] = sums[2 * k + 1] = &unused;
        rows[2 * k] = rows[2 * k + 1] = ZEROS.data();
        continue;
      }
      std::size_t b = order[first + k];
      std::fill(block.squareFeet[b].begin() + filled[b],
                block.squareFeet[b].begin() + length, 0.0);
      std::fill(block.cost[b].begin() + filled[b],
                block.cost[b].begin() + length, 0.0);
      sums[2 * k] = &totals.squareFeet[b];
      rows[2 * k] = block.squareFeet[b].data();
      sums[2 * k + 1] = &totals.cost[b];
      rows[2 * k + 1] = block.cost[b].data();
    }
    addRows(sums, rows, length);
  }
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
                 const Totals& totals) {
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
    appendInteger(out, totals.count[b], 8);
    appendTotal(out, totals.squareFeet[b], 18);
    appendTotal(out, totals.cost[b], 20);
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
  Totals totals{};
  BlockAmounts block{};
  std::string text;
  PricingColumns columns = pricingColumns(stoneCodes, lengths, depths, heights,
                                          lengthEdges, depthEdges);
  const std::string* regionTokens = regions.data();
  for (std::size_t start = 0; start < columns.count; start += BLOCK) {
    std::size_t end = std::min(columns.count, start + BLOCK);
    Slots slots = 0;
    for (std::size_t i = start;; ++i) {
      ScanStop stop = fillByRegion(block, slots, columns, regionTokens, i, end);
      i = stop.index;
      slots = stop.slots;
      if (i == end) break;
      // Order i has an unknown stone (priced at 0), an unknown region, or
      // both.
      if (stoneIndex(columns.stoneCodes[i]) == NO_STONE) noteUnknownStone(text);
      int region = regionIndex(regionTokens[i]);
      if (region < 0) {
        noteUnknownRegion(text);
        continue;
      }
      addToBlock(block, slots, region, priceAt(columns, i));
    }
    settleBlock(totals, block, slots, REGION_COUNT);
  }
  appendTable(text, "Region", REGION_LABEL, totals);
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
  Totals totals{};
  BlockAmounts block{};
  std::string text;
  PricingColumns columns = pricingColumns(stoneCodes, lengths, depths, heights,
                                          lengthEdges, depthEdges);
  for (std::size_t start = 0; start < columns.count; start += BLOCK) {
    std::size_t end = std::min(columns.count, start + BLOCK);
    Slots slots = 0;
    for (std::size_t i = start;; ++i) {
      ScanStop stop = fillByStone(block, slots, columns, i, end);
      i = stop.index;
      slots = stop.slots;
      if (i == end) break;
      noteUnknownStone(text);  // and order i is in no row
    }
    settleBlock(totals, block, slots, PRODUCT_COUNT);
  }
  constexpr std::array<std::string_view, PRODUCT_COUNT> labels = {
      MARBLE, GRANITE, QUARTZ};
  appendTable(text, " Stone", labels, totals);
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
