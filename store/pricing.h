// Prices one stored order: stone by billed square foot with a waste
// allowance, plus finished edges. Nothing priced is stored; every report
// prices each order afresh.

#ifndef VELLUMSTONE_STORE_PRICING_H_
#define VELLUMSTONE_STORE_PRICING_H_

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "common/letter_table.h"

// The stone row of each code letter, either case: 0 marble, 1 granite,
// 2 quartz, in the order of STONES; NO_STONE for any other character.
inline constexpr int NO_STONE = NO_LETTER;
inline constexpr std::array<char, PRODUCT_COUNT> STONE_CODE_LETTER = {'M', 'G',
                                                                      'Q'};
inline constexpr LetterTable STONE_OF_CODE = letterTable(STONE_CODE_LETTER);
inline int stoneIndex(char code) { return letterIndex(STONE_OF_CODE, code); }

struct Stone {
  std::string_view stoneName;  // empty for an unknown code
  double stonePrice;           // per square foot; 0 for an unknown code
};

inline constexpr std::array<Stone, PRODUCT_COUNT> STONES = {
    {{MARBLE, COST_MARBLE}, {GRANITE, COST_GRANITE}, {QUARTZ, COST_QUARTZ}}};

// The stone's name and price for a code letter, either case.
inline Stone resolveStone(char code) {
  int stone = stoneIndex(code);
  return stone == NO_STONE ? Stone{"", 0.0} : STONES[stone];
}

// Appends the line a report prints for an order whose stone code has no
// row. Stored orders never carry such a code.
inline void appendUnknownStoneNote(std::string& out) {
  out.append(MESSAGE_STONE_NOT_FOUND);
  out += '\n';
}

struct RecordPrice {
  std::string_view stoneName;
  double stonePrice;
  double squareFeet;     // billed area: length x height plus waste, rounded up
  double finishingCost;  // edges to finish times their length, at a foot rate
  double totalCost;
};

// Prices one order. An unknown code prices its stone at 0. Inline: the
// reports price every stored order.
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
