#include "reports/details.h"

#include <iostream>
#include <string_view>

#include "common/columns.h"
#include "common/constants.h"
#include "common/shown_text.h"
#include "reports/order_loop.h"
#include "store/pricing.h"

namespace {

constexpr HeaderCell HEADER_LINE1[] = {
    {"Order", 12}, {" ", 12}, {"S", 4}, {" ", 8},    {" ", 8},
    {" ", 8},      {"L", 3},  {"D", 3}, {"Sq.", 10}, {"Total", 12}};
constexpr HeaderCell HEADER_LINE2[] = {
    {"Number", 12}, {"Region", 12}, {"C", 4}, {"Len.", 8}, {"Dep.", 8},
    {"Hei.", 8},    {"E", 3},       {"E", 3}, {"Ft.", 10}, {"Cost", 12}};
constexpr std::size_t HEADER_RULE_WIDTH = 85;
// The longest detail line after its two texts: the code, five reals and
// two counts with their padding.
constexpr std::size_t DETAIL_NUMBERS_MAX =
    4 + 5 * (12 + FIXED2_MAX_CHARS) + 2 * (3 + INTEGER_MAX_CHARS) + 1;

void appendDetailHeader(std::string& out) {
  appendCells(out, HEADER_LINE1);
  appendCells(out, HEADER_LINE2);
  out.append(HEADER_RULE_WIDTH, '-');
  out += '\n';
}

// Prices order `i` and appends its detail line.
void appendDetailLine(std::string& out,
                      std::size_t i,
                      const OrderStore& store) {
  char code = store.stoneCodes[i];
  RecordPrice price = priceStoredOrder(store, i);
  // Order numbers and regions in other languages line up as shown.
  appendRightAlignedShown(out, store.orderNumbers[i], 12);
  appendRightAlignedShown(out, store.regions[i], 12);
  char numbers[DETAIL_NUMBERS_MAX];
  char* p = putRightAligned(numbers, std::string_view(&code, 1), 4);
  p = putFixed2(p, store.lengths[i], 8);
  p = putFixed2(p, store.depths[i], 8);
  p = putFixed2(p, store.heights[i], 8);
  p = putInteger(p, store.lengthEdges[i], 3);
  p = putInteger(p, store.depthEdges[i], 3);
  p = putFixed2(p, price.squareFeet, 10);
  p = putFixed2(p, price.totalCost, 12);
  *p++ = '\n';
  out.append(numbers, p - numbers);
}

}  // namespace

bool allDetails(std::ostream& out, const OrderStore& store) {
  std::string text;
  appendDetailHeader(text);
  bool finished = forEachStoredOrder(
      out, store, text, [&](std::size_t i, int /*stone*/, std::string& lines) {
        appendDetailLine(lines, i, store);
        return true;
      });
  if (!finished) return false;
  writeAndClear(out, text);
  return true;
}

void allDetails(const OrderStore& store) { allDetails(std::cout, store); }

bool showOrder(std::ostream& out,
               const OrderStore& store,
               const std::string& wanted) {
  std::string text;
  std::size_t found = store.stoneCodes.size();
  // Only the price of the matching order is printed, so the others are not
  // worked out; an unpriceable code is still noted as it is met.
  bool finished = forEachStoredOrder(
      out, store, text, [&](std::size_t i, int /*stone*/, std::string&) {
        if (store.orderNumbers[i] != wanted) return true;
        found = i;
        return false;
      });
  if (!finished) return false;
  appendDetailHeader(text);
  if (found < store.stoneCodes.size()) {
    appendDetailLine(text, found, store);
  } else {
    text.append(MESSAGE_ORDER_NOT_FOUND_BEGIN);
    appendShownText(text, wanted);
    text.append(MESSAGE_ORDER_NOT_FOUND_END);
  }
  text += '\n';
  writeAndClear(out, text);
  return true;
}
