#include "store/pricing.h"

#include <array>
#include <cmath>

#include "common/constants.h"

namespace {

constexpr std::array<Stone, PRODUCT_COUNT> STONES = {{
    {MARBLE, COST_MARBLE},
    {GRANITE, COST_GRANITE},
    {QUARTZ, COST_QUARTZ},
}};

}  // namespace

int stoneIndex(char code) {
  switch (code) {
    case 'M':
    case 'm':
      return 0;
    case 'G':
    case 'g':
      return 1;
    case 'Q':
    case 'q':
      return 2;
    default:
      return NO_STONE;
  }
}

Stone resolveStone(char code) {
  int index = stoneIndex(code);
  return index == NO_STONE ? Stone{"", 0.0} : STONES[index];
}

RecordPrice priceRecord(char code,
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
