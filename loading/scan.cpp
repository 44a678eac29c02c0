#include "loading/scan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

const char* skipStreamSpace(const char* p, const char* end) {
  while (p < end && isStreamSpace(*p)) ++p;
  return p;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSign(char c) { return c == '+' || c == '-'; }

// Past the longest run that extraction into a double takes from `p`.
const char* endOfRealRun(const char* p, const char* end) {
  if (p < end && isSign(*p)) ++p;
  bool mantissa = false;
  bool point = false;
  bool exponent = false;
  while (p < end) {
    char c = *p;
    if (isDigit(c)) {
      mantissa = true;
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E') && mantissa && !exponent) {
      // The exponent's sign is taken along even when no digit follows; the
      // conversion below then fails, as extraction does.
      exponent = true;
      ++p;
      if (p < end && isSign(*p)) ++p;
      continue;
    } else {
      break;
    }
    ++p;
  }
  return p;
}

// Converts the whole run [first, last) as strtod would, failing on overflow
// and on any text strtod would not take in full.
bool convertReal(const char* first, const char* last, double& value) {
  const char* digits = first < last && *first == '+' ? first + 1 : first;
  auto [ptr, ec] = std::from_chars(digits, last, value);
  if (ec == std::errc() && ptr == last) return true;
  if (ec != std::errc::result_out_of_range) return false;
  // Out of range: strtod tells overflow (a failure) from underflow (zero or
  // a subnormal, which extraction accepts).
  std::string text(first, last);
  char* stop = nullptr;
  double converted = std::strtod(text.c_str(), &stop);
  if (stop != text.c_str() + text.size() || std::isinf(converted)) return false;
  value = converted;
  return true;
}

}  // namespace

bool scanInt(const char*& p, const char* end, int& value) {
  p = skipStreamSpace(p, end);
  bool negative = false;
  if (p < end && isSign(*p)) negative = *p++ == '-';
  const char* digits = p;
  // One past the largest magnitude any int has; anything above it fails.
  constexpr std::uint64_t CAP = 2147483648u;
  std::uint64_t magnitude = 0;
  for (; p < end && isDigit(*p); ++p) {
    if (magnitude <= CAP) magnitude = magnitude * 10 + (*p - '0');
  }
  if (p == digits) return false;
  if (magnitude > (negative ? CAP : CAP - 1)) return false;
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                    : static_cast<std::int64_t>(magnitude));
  return true;
}

bool scanDouble(const char*& p, const char* end, double& value) {
  p = skipStreamSpace(p, end);
  const char* first = p;
  p = endOfRealRun(p, end);
  return convertReal(first, p, value);
}

bool scanChar(const char*& p, const char* end, char& value) {
  p = skipStreamSpace(p, end);
  if (p == end) return false;
  value = *p++;
  return true;
}

bool scanToken(const char*& p, const char* end, std::string_view& value) {
  p = skipStreamSpace(p, end);
  const char* first = p;
  while (p < end && !isStreamSpace(*p)) ++p;
  if (p == first) return false;
  value = std::string_view(first, p - first);
  return true;
}
