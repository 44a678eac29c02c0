#include "loading/record.h"

#include "loading/scan.h"

// Flattened: every field reader inlined into the one call a line of every
// load makes; left to the optimiser, they are calls, and a load takes about
// 12% more instructions.
[[gnu::flatten]] bool parseOrderLine(std::string_view line,
                                     OrderRecord& record,
                                     bool dayFirst) {
  const char* p = line.data();
  const char* end = p + line.size();
  return scanDate(p, end, dayFirst, record.orderYear, record.orderMonth,
                  record.orderDay) &&
         scanDate(p, end, dayFirst, record.deliveryYear, record.deliveryMonth,
                  record.deliveryDay) &&
         scanChar(p, end, record.stoneCode) &&
         scanDimension(p, end, record.length) &&
         scanDimension(p, end, record.depth) &&
         scanDimension(p, end, record.height) &&
         scanInt(p, end, record.lengthEdges) &&
         scanInt(p, end, record.depthEdges) &&
         scanToken(p, end, record.orderNumber) &&
         scanToken(p, end, record.region);
}

bool isBlankLine(std::string_view line) {
  for (char c : line) {
    if (!isStreamSpace(c)) return false;
  }
  return true;
}
