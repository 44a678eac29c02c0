// The order of day and month in the user's short dates, read from the
// pattern the system keeps for them.

#ifndef VELLUMSTONE_COMMON_DATE_PATTERN_H_
#define VELLUMSTONE_COMMON_DATE_PATTERN_H_

#include <string_view>

// True when the short-date `pattern` writes the day before the month: a C
// library's date format, such as "%d/%m/%y" (United Kingdom) or "%d.%m.%Y"
// (Germany), or a Windows short-date picture, such as "dd/MM/yyyy". False
// when the month comes first ("%m/%d/%y", "M/d/yyyy", the ISO "%Y-%m-%d")
// or the pattern names neither.
bool dayComesFirst(std::string_view pattern);

#endif  // VELLUMSTONE_COMMON_DATE_PATTERN_H_
