// The order of day, month and year in the user's short dates, read from the
// pattern the system keeps for them.

#ifndef VELLUMSTONE_COMMON_DATE_PATTERN_H_
#define VELLUMSTONE_COMMON_DATE_PATTERN_H_

#include <string_view>

struct DatePatternOrder {
  bool dayFirst;   // the day stands before the month
  bool yearFirst;  // the year stands before the day and the month
};

// The order of a short-date `pattern`: a C library's date format, such as
// "%d/%m/%y" (United Kingdom), "%d.%m.%Y" (Germany) or "%Y-%m-%d" (Sweden),
// or a Windows short-date picture, such as "dd/MM/yyyy" or "yy/MM/dd".
// Neither day first nor year first when the pattern says nothing of them,
// as the month/day/year of the United States.
DatePatternOrder datePatternOrder(std::string_view pattern);

#endif  // VELLUMSTONE_COMMON_DATE_PATTERN_H_
