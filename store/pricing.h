// Prices one stored order: stone by billed square foot with a waste
// allowance, plus finished edges. Nothing priced is stored; every report
// prices each order afresh.

#ifndef VELLUMSTONE_STORE_PRICING_H_
#define VELLUMSTONE_STORE_PRICING_H_

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "common/letter_table.h"
#include "store/orders.h"

// The stone table, in the order the stone summary prints its rows.
struct Stone {
  char code;                   // the code letter, upper case
  std::string_view stoneName;  // empty for an unknown code
  double stonePrice;           // per square foot; 0 for an unknown code
};

inline constexpr std::array<Stone, PRODUCT_COUNT> STONES = {{
    {'M', MARBLE, COST_MARBLE},
    {'G', GRANITE, COST_GRANITE},
    {'Q', QUARTZ, COST_QUARTZ},
}};

// The row in STONES of each code letter, either case; NO_LETTER for any
// other character.
inline constexpr LetterTable STONE_OF_CODE = [] {
  std::array<char, PRODUCT_COUNT> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = STONES[i].code;
  return letterTable(codes);
}();
inline int stoneIndex(char code) { return letterIndex(STONE_OF_CODE, code); }

// The stone's name and price for a code letter, either case.
inline Stone resolveStone(char code) {
  int stone = stoneIndex(code);
  return stone == NO_LETTER ? Stone{code, "", 0.0} : STONES[stone];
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

// Prices stored order `i`.
// REQUIRES: i is below the size of every column.
inline RecordPrice priceStoredOrder(const OrderStore& store, std::size_t i) {
  return priceRecord(store.stoneCodes[i], store.lengths[i], store.depths[i],
                     store.heights[i], store.lengthEdges[i],
                     store.depthEdges[i]);
}

#endif  // VELLUMSTONE_STORE_PRICING_H_
