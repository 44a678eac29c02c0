#include "reports/summaries.h"

#include <array>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/columns.h"
#include "common/constants.h"
#include "common/letter_table.h"
#include "reports/order_loop.h"
#include "store/pricing.h"

namespace {

// One row of a table. The totals are extended-precision sums of each
// order's double amounts, added one by one in load order, so that a million
// orders keep their cents.
struct Bucket {
  long long count;
  long double squareFeet;
  long double cost;
};

constexpr std::size_t TABLE_RULE_WIDTH = 70;

// The region row of each first character of a region token (N, S, E, W or
// O, either case), or NO_LETTER.
constexpr LetterTable REGION_OF_FIRST_CHARACTER = letterTable(REGION_LETTER);

// An empty token's first character is its terminating '\0', which selects
// no region.
int regionIndex(const std::string& region) {
  return letterIndex(REGION_OF_FIRST_CHARACTER, region[0]);
}

// Areas arrive already rounded up per order, so a row sums whole billed feet: two 5 x 4 faces give
// 26 + 26 = 52, where rounding their sum of 50.4 would give 51.
void addToBucket(Bucket& bucket, const RecordPrice& price) {
  ++bucket.count;
  bucket.squareFeet += price.squareFeet;
  bucket.cost += price.totalCost;
}

// Streams the long double directly, since narrowing it to double first could lose the cents the
// buckets keep.
void appendTotal(std::string& out, long double total, std::size_t width) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << total;
  appendRightAligned(out, text.str(), width);
}

template <std::size_t N>
void appendTable(std::string& out,
                 std::string_view firstLabel,
                 const std::array<std::string_view, N>& labels,
                 const std::array<Bucket, N>& buckets) {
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
    // Rows use 10 + 8 where the header uses 9 + 9, so both reach column 18 and the count and area
    // line up; the cost ends at column 56, two past its heading.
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

bool summaryByRegion(std::ostream& out, const OrderStore& store) {
  std::array<Bucket, REGION_COUNT> buckets{};
  std::string text;
  bool finished = forEachStoredOrder(
      out, store, text, [&](std::size_t i, int /*stone*/, std::string& lines) {
        int region = regionIndex(store.regions[i]);
        if (region == NO_LETTER) {
          lines.append(MESSAGE_REGION_NOT_FOUND);
          lines += '\n';
        } else {
          addToBucket(buckets[region], priceStoredOrder(store, i));
        }
        return true;
      });
  if (!finished) return false;
  appendTable(text, "Region", REGION_LABEL, buckets);
  writeAndClear(out, text);
  return true;
}

void summaryByRegion(const OrderStore& store) {
  summaryByRegion(std::cout, store);
}

bool summaryByStone(std::ostream& out, const OrderStore& store) {
  std::array<Bucket, PRODUCT_COUNT> buckets{};
  std::string text;
  // An unknown code has no row; the walk has noted it.
  bool finished = forEachStoredOrder(
      out, store, text, [&](std::size_t i, int stone, std::string&) {
        if (stone != NO_LETTER) {
          addToBucket(buckets[stone], priceStoredOrder(store, i));
        }
        return true;
      });
  if (!finished) return false;
  std::array<std::string_view, PRODUCT_COUNT> labels;
  for (std::size_t s = 0; s < labels.size(); ++s) {
    labels[s] = STONES[s].stoneName;
  }
  appendTable(text, " Stone", labels, buckets);
  writeAndClear(out, text);
  return true;
}

void summaryByStone(const OrderStore& store) {
  summaryByStone(std::cout, store);
}
