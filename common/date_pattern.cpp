#include "common/date_pattern.h"

namespace {

// A C library's format: %d and %e are the day, %m the month, and %D and %F
// ("%m/%d/%y", "%Y-%m-%d") put the month first.
bool dayFirstInFormat(std::string_view format) {
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%') continue;
    char conversion = format[++i];
    // Modifiers, as in %Ed or %Om.
    if ((conversion == 'E' || conversion == 'O') && i + 1 < format.size()) {
      conversion = format[++i];
    }
    if (conversion == 'd' || conversion == 'e') return true;
    if (conversion == 'm' || conversion == 'D' || conversion == 'F') {
      return false;
    }
  }
  return false;
}

// A Windows picture: d is the day, M the month, and text in single quotes
// is written as it stands.
bool dayFirstInPicture(std::string_view picture) {
  bool quoted = false;
  for (char c : picture) {
    if (c == '\'') quoted = !quoted;
    if (quoted) continue;
    if (c == 'd') return true;
    if (c == 'M') return false;
  }
  return false;
}

}  // namespace

bool dayComesFirst(std::string_view pattern) {
  return pattern.find('%') != std::string_view::npos
             ? dayFirstInFormat(pattern)
             : dayFirstInPicture(pattern);
}
