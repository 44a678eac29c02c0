#include "common/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

void writeAndClear(std::ostream& out, std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

void appendRepeated(std::string& out, std::size_t count, char fill) {
  out.append(count, fill);
}

void appendRightAligned(std::string& out,
                        std::string_view text,
                        std::size_t width,
                        char fill) {
  if (text.size() < width) out.append(width - text.size(), fill);
  out.append(text);
}

void appendInteger(std::string& out,
                   long long value,
                   std::size_t width,
                   char fill) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  appendRightAligned(out, std::string_view(digits, end - digits), width, fill);
}

namespace {

// Below this magnitude value * 100 fits a 64-bit integer with room to spare.
constexpr double FAST_FIXED2_LIMIT = 1e15;

// Writes the non-negative count of hundredths `cents` as digits with a
// decimal point before the last two.
char* writeCents(char* p, std::uint64_t cents) {
  p = std::to_chars(p, p + 24, cents / 100).ptr;
  *p++ = '.';
  *p++ = static_cast<char>('0' + cents % 100 / 10);
  *p++ = static_cast<char>('0' + cents % 10);
  return p;
}

}  // namespace

char* formatFixed2(char* buffer, double value) {
  if constexpr (std::numeric_limits<long double>::digits >= 64) {
    if (std::fabs(value) < FAST_FIXED2_LIMIT) {
      // A double has 53 significant bits and 100 needs 7, so the product is
      // exact in a 64-bit mantissa; rounding it to an integer in the default
      // mode (to nearest, ties to even) is then exactly what printf does.
      long double scaled = static_cast<long double>(value) * 100.0L;
      long long cents = std::llrint(scaled);
      char* p = buffer;
      if (std::signbit(value)) *p++ = '-';
      return writeCents(p,
                        static_cast<std::uint64_t>(cents < 0 ? -cents : cents));
    }
  }
  return std::to_chars(buffer, buffer + FIXED2_MAX_CHARS, value,
                       std::chars_format::fixed, 2)
      .ptr;
}

void appendFixed2(std::string& out, double value, std::size_t width) {
  char text[FIXED2_MAX_CHARS];
  char* end = formatFixed2(text, value);
  appendRightAligned(out, std::string_view(text, end - text), width);
}
