#include "loading/record.h"

#include "loading/scan.h"

namespace {

// A date is year, separator, month, separator, day; the separators are not
// checked, so 2015/10/05, 2015-10-05 and 2015 / 10 / 05 read alike.
bool scanDate(
    const char*& p, const char* end, int& year, int& month, int& day) {
  char separator;
  return scanInt(p, end, year) && scanChar(p, end, separator) &&
         scanInt(p, end, month) && scanChar(p, end, separator) &&
         scanInt(p, end, day);
}

}  // namespace

bool parseOrderLine(std::string_view line, OrderRecord& record) {
  const char* p = line.data();
  const char* end = p + line.size();
  return scanDate(p, end, record.orderYear, record.orderMonth,
                  record.orderDay) &&
         scanDate(p, end, record.deliveryYear, record.deliveryMonth,
                  record.deliveryDay) &&
         scanChar(p, end, record.stoneCode) &&
         scanDouble(p, end, record.length) &&
         scanDouble(p, end, record.depth) &&
         scanDouble(p, end, record.height) &&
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
