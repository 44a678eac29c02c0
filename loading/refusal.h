// The ten fields of an order record, by name, and why a record could not be
// read: the first of its fields that could not be read, what it held, and
// what was wrong with it; or what was wrong with the record's text as a
// whole.

#ifndef VELLUMSTONE_LOADING_REFUSAL_H_
#define VELLUMSTONE_LOADING_REFUSAL_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "loading/dates.h"

// The ten fields of a record, in the order a line holds them.
enum class Field : unsigned char {
  ORDER_DATE,
  DELIVERY_DATE,
  STONE_CODE,
  LENGTH,
  DEPTH,
  HEIGHT,
  LENGTH_EDGES,
  DEPTH_EDGES,
  ORDER_NUMBER,
  REGION,
};
inline constexpr int RECORD_FIELDS = 10;

// The name of each field, as the reasons of an unreadable line name it.
inline constexpr std::array<std::string_view, RECORD_FIELDS> FIELD_NAME = {
    "order date",
    "delivery date",
    "stone code",
    "length",
    "depth",
    "height",
    "number of length edges",
    "number of depth edges",
    "order number",
    "region",
};

inline std::string_view fieldName(Field field) {
  return FIELD_NAME[static_cast<std::size_t>(field)];
}

enum class Problem : unsigned char {
  NONE,                  // the record can be read
  TOO_LONG,              // the line is over the line limit
  QUOTE_NEVER_CLOSES,    // a quote opens cell `quoteCell` and never closes
  NOT_UTF16,             // a sequence that is not valid UTF-16
  TOO_FEW_FIELDS,        // only `fieldsFound` of the ten fields
  EMPTY,                 // the field's cell is empty
  NOT_A_DATE,            // the field is not a date
  NOT_A_DATE_IN_ORDER,   // a short date that cannot be one in the file's
                         // pattern, `pattern`
  NOT_A_NUMBER,          // the length, depth or height is not a number
  NOT_A_WHOLE_NUMBER,    // an edge count is not a whole number
  MORE_THAN_ONE_LETTER,  // the stone code
  NOT_A_LETTER,          // the stone code is one letter beyond A to Z
  MORE_THAN_ITS_FIELD,   // a cell holding more than its field
  TEXT_AFTER_QUOTES,     // text after a cell's closing quote
};

struct Refusal {
  Problem problem = Problem::NONE;
  Field field = Field::ORDER_DATE;
  // What the field held, as found in the record, in UTF-8 once the order
  // reader hands it out.
  std::string_view text;
  int quoteCell = 0;    // QUOTE_NEVER_CLOSES: the cell, counting from 0
  int fieldsFound = 0;  // TOO_FEW_FIELDS
  // NOT_A_DATE_IN_ORDER: the pattern it was read in.
  DatePattern pattern = DatePattern::MONTH_DAY_YEAR;
};

inline bool isRefused(const Refusal& refusal) {
  return refusal.problem != Problem::NONE;
}

#endif  // VELLUMSTONE_LOADING_REFUSAL_H_
