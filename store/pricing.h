// Prices one stored order: stone by billed square foot with a waste
// allowance, plus finished edges. Nothing priced is stored; every report
// prices each order afresh.

#ifndef VELLUMSTONE_STORE_PRICING_H_
#define VELLUMSTONE_STORE_PRICING_H_

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "common/constants.h"
#include "common/letter_table.h"

// Index of the stone row for a code letter (either case): 0 marble,
// 1 granite, 2 quartz; NO_STONE for any other character. A table rather than
// a switch: stone codes come in no order, and the reports look one up per
// stored order.
inline constexpr int NO_STONE = -1;
inline constexpr std::array<char, PRODUCT_COUNT> STONE_CODE_LETTER = {'M', 'G',
                                                                      'Q'};
inline constexpr std::array<signed char, 256> STONE_OF_CODE =
    letterTable(STONE_CODE_LETTER);
inline int stoneIndex(char code) { return letterIndex(STONE_OF_CODE, code); }

struct Stone {
  std::string_view stoneName;  // empty for an unknown code
  double stonePrice;           // per square foot; 0 for an unknown code
};

// The stone's name and price for a code letter, either case. A table of
// every character, so that a report finds an order's price in one step.
inline constexpr std::array<Stone, 256> STONE_OF_CHARACTER = [] {
  constexpr Stone STONES[PRODUCT_COUNT] = {
      {MARBLE, COST_MARBLE}, {GRANITE, COST_GRANITE}, {QUARTZ, COST_QUARTZ}};
  std::array<Stone, 256> table{};
  for (std::size_t c = 0; c < table.size(); ++c) {
    int stone = STONE_OF_CODE[c];
    table[c] = stone == NO_STONE ? Stone{"", 0.0} : STONES[stone];
  }
  return table;
}();

inline Stone resolveStone(char code) {
  return STONE_OF_CHARACTER[static_cast<unsigned char>(code)];
}

struct RecordPrice {
  std::string_view stoneName;
  double stonePrice;
  double squareFeet;     // billed area: length x height plus waste, rounded up
  double finishingCost;  // edges to finish times their length, at a foot rate
  double totalCost;
};

// Prices one order. An unknown code prices its stone at 0. Inline: every
// report prices every stored order, in a tight loop.
inline RecordPrice priceRecord(char code,
                               double length,
                               double depth,
                               double height,
                               int lengthEdges,
                               int depthEdges) {
  Stone stone = resolveStone(code);
  // The billed area is length by height (the face that is cut), not depth.
  double area = length * height;
  double squareFeet = std::ceil(area * (1.0 + WASTE_FACTOR));
  double materialCost = stone.stonePrice * squareFeet;
  double finishingCost = (static_cast<double>(lengthEdges) * length +
                          static_cast<double>(depthEdges) * depth) *
                         COST_FINISHING;
  return {stone.stoneName, stone.stonePrice, squareFeet, finishingCost,
          materialCost + finishingCost};
}

#endif  // VELLUMSTONE_STORE_PRICING_H_
