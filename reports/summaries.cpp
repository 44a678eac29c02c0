#include "reports/summaries.h"

#include <array>
#include <cstddef>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "common/letter_table.h"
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
// O, either case), or NO_REGION.
constexpr int NO_REGION = NO_LETTER;
constexpr LetterTable REGION_OF_FIRST_CHARACTER = letterTable(REGION_LETTER);

// An empty token's first character is its terminating '\0', which selects
// no region.
int regionIndex(const std::string& region) {
  return letterIndex(REGION_OF_FIRST_CHARACTER, region[0]);
}

void addOrder(Bucket& bucket, const RecordPrice& price) {
  ++bucket.count;
  bucket.squareFeet += price.squareFeet;
  bucket.cost += price.totalCost;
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
  std::array<Bucket, REGION_COUNT> buckets{};
  std::string text;
  for (std::size_t i = 0; i < stoneCodes.size(); ++i) {
    if (stoneIndex(stoneCodes[i]) == NO_STONE) appendUnknownStoneNote(text);
    int region = regionIndex(regions[i]);
    if (region == NO_REGION) {
      text.append(MESSAGE_REGION_NOT_FOUND);
      text += '\n';
    } else {
      addOrder(buckets[region],
               priceRecord(stoneCodes[i], lengths[i], depths[i], heights[i],
                           lengthEdges[i], depthEdges[i]));
    }
    writeFullBlock(out, text);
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
  std::array<Bucket, PRODUCT_COUNT> buckets{};
  std::string text;
  for (std::size_t i = 0; i < stoneCodes.size(); ++i) {
    int stone = stoneIndex(stoneCodes[i]);
    if (stone == NO_STONE) {
      appendUnknownStoneNote(text);
    } else {
      addOrder(buckets[stone],
               priceRecord(stoneCodes[i], lengths[i], depths[i], heights[i],
                           lengthEdges[i], depthEdges[i]));
    }
    writeFullBlock(out, text);
  }
  appendTable(text, " Stone", STONE_LABEL, buckets);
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
