#include "reports/details.h"

#include <iostream>
#include <limits>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "store/pricing.h"

namespace {

constexpr Cell HEADER_LINE1[] = {
    {"Order", 12}, {" ", 12}, {"S", 4}, {" ", 8},    {" ", 8},
    {" ", 8},      {"L", 3},  {"D", 3}, {"Sq.", 10}, {"Total", 12}};
constexpr Cell HEADER_LINE2[] = {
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
                      const std::vector<char>& stoneCodes,
                      const std::vector<double>& lengths,
                      const std::vector<double>& depths,
                      const std::vector<double>& heights,
                      const std::vector<int>& lengthEdges,
                      const std::vector<int>& depthEdges,
                      const std::vector<std::string>& orderNumbers,
                      const std::vector<std::string>& regions) {
  char code = stoneCodes[i];
  RecordPrice price = priceRecord(code, lengths[i], depths[i], heights[i],
                                  lengthEdges[i], depthEdges[i]);
  appendRightAligned(out, orderNumbers[i], 12);
  appendRightAligned(out, regions[i], 12);
  char numbers[DETAIL_NUMBERS_MAX];
  char* p = putRightAligned(numbers, std::string_view(&code, 1), 4);
  p = putFixed2(p, lengths[i], 8);
  p = putFixed2(p, depths[i], 8);
  p = putFixed2(p, heights[i], 8);
  p = putInteger(p, lengthEdges[i], 3);
  p = putInteger(p, depthEdges[i], 3);
  p = putFixed2(p, price.squareFeet, 10);
  p = putFixed2(p, price.totalCost, 12);
  *p++ = '\n';
  out.append(numbers, p - numbers);
}

}  // namespace

void allDetails(std::ostream& out,
                const std::vector<char>& stoneCodes,
                const std::vector<double>& lengths,
                const std::vector<double>& depths,
                const std::vector<double>& heights,
                const std::vector<int>& lengthEdges,
                const std::vector<int>& depthEdges,
                const std::vector<std::string>& orderNumbers,
                const std::vector<std::string>& regions) {
  std::string text;
  appendDetailHeader(text);
  for (std::size_t i = 0; i < stoneCodes.size(); ++i) {
    if (stoneIndex(stoneCodes[i]) == NO_STONE) appendUnknownStoneNote(text);
    appendDetailLine(text, i, stoneCodes, lengths, depths, heights, lengthEdges,
                     depthEdges, orderNumbers, regions);
    writeFullBlock(out, text);
  }
  writeAndClear(out, text);
}

void allDetails(const std::vector<char>& stoneCodes,
                const std::vector<double>& lengths,
                const std::vector<double>& depths,
                const std::vector<double>& heights,
                const std::vector<int>& lengthEdges,
                const std::vector<int>& depthEdges,
                const std::vector<std::string>& orderNumbers,
                const std::vector<std::string>& regions) {
  allDetails(std::cout, stoneCodes, lengths, depths, heights, lengthEdges,
             depthEdges, orderNumbers, regions);
}

void orderDetails(std::istream& in,
                  std::ostream& out,
                  const std::vector<char>& stoneCodes,
                  const std::vector<double>& lengths,
                  const std::vector<double>& depths,
                  const std::vector<double>& heights,
                  const std::vector<int>& lengthEdges,
                  const std::vector<int>& depthEdges,
                  const std::vector<std::string>& orderNumbers,
                  const std::vector<std::string>& regions) {
  out << MESSAGE_ORDER_PROMPT;
  out.flush();
  std::string wanted;
  // A token cut short (the input failed part-way, or memory ran out) is
  // never looked up: its start could be another order's number.
  if (!(in >> wanted)) wanted.clear();
  // Whatever else is on the line must not be taken as the next choice.
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  out << '\n';

  std::string text;
  std::size_t found = stoneCodes.size();
  for (std::size_t i = 0; i < stoneCodes.size(); ++i) {
    // Only the price of the matching order is printed, so the others are
    // not worked out; an unpriceable code is still noted as it is met.
    if (stoneIndex(stoneCodes[i]) == NO_STONE) appendUnknownStoneNote(text);
    writeFullBlock(out, text);
    if (orderNumbers[i] == wanted) {
      found = i;
      break;
    }
  }
  appendDetailHeader(text);
  if (found < stoneCodes.size()) {
    appendDetailLine(text, found, stoneCodes, lengths, depths, heights,
                     lengthEdges, depthEdges, orderNumbers, regions);
  } else {
    text.append(MESSAGE_ORDER_NOT_FOUND_BEGIN);
    text.append(wanted);
    text.append(MESSAGE_ORDER_NOT_FOUND_END);
  }
  text += '\n';
  writeAndClear(out, text);
}

void orderDetails(const std::vector<char>& stoneCodes,
                  const std::vector<double>& lengths,
                  const std::vector<double>& depths,
                  const std::vector<double>& heights,
                  const std::vector<int>& lengthEdges,
                  const std::vector<int>& depthEdges,
                  const std::vector<std::string>& orderNumbers,
                  const std::vector<std::string>& regions) {
  orderDetails(std::cin, std::cout, stoneCodes, lengths, depths, heights,
               lengthEdges, depthEdges, orderNumbers, regions);
}
