// Prices one stored order: stone by billed square foot with a waste
// allowance, plus finished edges. Nothing priced is stored; every report
// prices each order afresh.

#ifndef VELLUMSTONE_STORE_PRICING_H_
#define VELLUMSTONE_STORE_PRICING_H_

#include <string_view>

// Index of the stone row for a code letter (either case): 0 marble,
// 1 granite, 2 quartz; NO_STONE for any other character.
inline constexpr int NO_STONE = -1;
int stoneIndex(char code);

struct Stone {
  std::string_view stoneName;  // empty for an unknown code
  double stonePrice;           // per square foot; 0 for an unknown code
};

// The stone's name and price for a code letter, either case.
Stone resolveStone(char code);

struct RecordPrice {
  std::string_view stoneName;
  double stonePrice;
  double squareFeet;     // billed area: length x height plus waste, rounded up
  double finishingCost;  // edges to finish times their length, at a foot rate
  double totalCost;
};

// Prices one order. An unknown code prices its stone at 0.
RecordPrice priceRecord(char code,
                        double length,
                        double depth,
                        double height,
                        int lengthEdges,
                        int depthEdges);

#endif  // VELLUMSTONE_STORE_PRICING_H_
