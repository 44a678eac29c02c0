#include "reports/summaries.h"

#include <array>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "store/pricing.h"

namespace {

// Totals are kept in extended precision so that a million small additions
// do not drift in the printed cents.
struct Bucket {
  long long count;
  long double squareFeet;
  long double cost;
};

constexpr std::size_t TABLE_RULE_WIDTH = 70;

// Index of the region bucket for a region token, or -1 when its first
// character selects none.
int regionIndex(const std::string& region) {
  char first = region.empty() ? '\0' : region[0];
  if (first >= 'a' && first <= 'z')
    first = static_cast<char>(first - 'a' + 'A');
  for (int r = 0; r < REGION_COUNT; ++r) {
    if (REGION_LETTER[r] == first) return r;
  }
  return -1;
}

// Prices order `i`, noting a stone code that has no price.
RecordPrice priceOrder(std::string& out,
                       std::size_t i,
                       const std::vector<char>& stoneCodes,
                       const std::vector<double>& lengths,
                       const std::vector<double>& depths,
                       const std::vector<double>& heights,
                       const std::vector<int>& lengthEdges,
                       const std::vector<int>& depthEdges) {
  if (stoneIndex(stoneCodes[i]) == NO_STONE) {
    out.append(MESSAGE_STONE_NOT_FOUND);
    out += '\n';
  }
  return priceRecord(stoneCodes[i], lengths[i], depths[i], heights[i],
                     lengthEdges[i], depthEdges[i]);
}

void addToBucket(Bucket& bucket, const RecordPrice& price) {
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
    RecordPrice price = priceOrder(text, i, stoneCodes, lengths, depths,
                                   heights, lengthEdges, depthEdges);
    int region = regionIndex(regions[i]);
    if (region < 0) {
      text.append(MESSAGE_REGION_NOT_FOUND);
      text += '\n';
      continue;
    }
    addToBucket(buckets[region], price);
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
    RecordPrice price = priceOrder(text, i, stoneCodes, lengths, depths,
                                   heights, lengthEdges, depthEdges);
    int stone = stoneIndex(stoneCodes[i]);
    if (stone != NO_STONE) addToBucket(buckets[stone], price);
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
