// The one walk of every report over the stored orders: in load order, with
// Ctrl-C looked at before each order, the note for an order whose stone
// code has no price, and the text written in blocks. A report adds only its
// own text for each order, and what it prints before and after the walk.

#ifndef VELLUMSTONE_REPORTS_ORDER_LOOP_H_
#define VELLUMSTONE_REPORTS_ORDER_LOOP_H_

#include <cstddef>
#include <ostream>
#include <string>

#include "common/columns.h"
#include "common/letter_table.h"
#include "common/platform.h"
#include "store/orders.h"
#include "store/pricing.h"

// Walks the stored orders in load order. For each order `i`: returns at
// once when Ctrl-C has been pressed (interrupted(), common/platform.h);
// appends the line MESSAGE_STONE_NOT_FOUND when its stone code has no row
// in STONES (stored orders never have one); calls
// `visit(i, stone, text)`, where `stone` is its row in STONES or NO_LETTER,
// to append the report's own text for it; then writes `text` to `out` once
// it holds OUTPUT_BLOCK bytes or more. `visit` returns true to go on, false
// to stop after that order.
// Returns false when Ctrl-C stopped the walk, having written all of `text`,
// whose lines are whole; the caller prints no more of its report. Returns
// true when every order was visited or `visit` stopped the walk, with the
// last part of the text still in `text`, for the caller to end and write.
// A template, so that each report's own steps inline into the walk.
// REQUIRES: the eight columns have the same size.
template <typename Visit>
bool forEachStoredOrder(std::ostream& out,
                        const OrderStore& store,
                        std::string& text,
                        Visit&& visit) {
  for (std::size_t i = 0; i < store.stoneCodes.size(); ++i) {
    if (interrupted()) {
      writeAndClear(out, text);
      return false;
    }
    int stone = stoneIndex(store.stoneCodes[i]);
    if (stone == NO_LETTER) appendUnknownStoneNote(text);
    bool goOn = visit(i, stone, text);
    writeFullBlock(out, text);
    if (!goOn) break;
  }
  return true;
}

#endif  // VELLUMSTONE_REPORTS_ORDER_LOOP_H_
