#include "common/date_pattern.h"

#include <cstddef>

namespace {

enum class Part { NONE, DAY, MONTH, YEAR };

// A C library's conversion: %d and %e are the day, %m the month, %Y, %y,
// %G and %g the year; %D is "%m/%d/%y" and %F "%Y-%m-%d".
Part partOfConversion(char conversion, bool first) {
  switch (conversion) {
    case 'd':
    case 'e':
      return Part::DAY;
    case 'm':
      return Part::MONTH;
    case 'Y':
    case 'y':
    case 'G':
    case 'g':
      return Part::YEAR;
    case 'D':
      return first ? Part::MONTH : Part::DAY;
    case 'F':
      return first ? Part::YEAR : Part::MONTH;
    default:
      return Part::NONE;
  }
}

// The order of the parts that `next` names one after another, each where
// it first comes.
template <typename NextPart>
DatePatternOrder orderOf(NextPart next) {
  Part parts[3] = {Part::NONE, Part::NONE, Part::NONE};
  int found = 0;
  for (Part part = next(); part != Part::NONE && found < 3; part = next()) {
    bool seen = false;
    for (int i = 0; i < found; ++i) seen = seen || parts[i] == part;
    if (!seen) parts[found++] = part;
  }
  int day = 3;
  int month = 3;
  int year = 3;
  for (int i = 0; i < found; ++i) {
    if (parts[i] == Part::DAY) day = i;
    if (parts[i] == Part::MONTH) month = i;
    if (parts[i] == Part::YEAR) year = i;
  }
  bool dayOrMonth = day < 3 || month < 3;
  return {day < month, dayOrMonth && year < day && year < month};
}

DatePatternOrder orderOfFormat(std::string_view format) {
  std::size_t i = 0;
  Part pending = Part::NONE;  // the second part of %D or %F
  return orderOf([&]() {
    if (pending != Part::NONE) {
      Part part = pending;
      pending = Part::NONE;
      return part;
    }
    while (i + 1 < format.size()) {
      if (format[i++] != '%') continue;
      char conversion = format[i++];
      // Modifiers, as in %Ed or %Om.
      if ((conversion == 'E' || conversion == 'O') && i < format.size()) {
        conversion = format[i++];
      }
      Part part = partOfConversion(conversion, true);
      if (part == Part::NONE) continue;
      if (conversion == 'D' || conversion == 'F') {
        pending = partOfConversion(conversion, false);
      }
      return part;
    }
    return Part::NONE;
  });
}

// A Windows picture: d is the day, M the month, y the year, and text in
// single quotes is written as it stands.
DatePatternOrder orderOfPicture(std::string_view picture) {
  std::size_t i = 0;
  bool quoted = false;
  return orderOf([&]() {
    while (i < picture.size()) {
      char c = picture[i++];
      if (c == '\'') quoted = !quoted;
      if (quoted) continue;
      if (c == 'd') return Part::DAY;
      if (c == 'M') return Part::MONTH;
      if (c == 'y') return Part::YEAR;
    }
    return Part::NONE;
  });
}

}  // namespace

DatePatternOrder datePatternOrder(std::string_view pattern) {
  return pattern.find('%') != std::string_view::npos ? orderOfFormat(pattern)
                                                     : orderOfPicture(pattern);
}
