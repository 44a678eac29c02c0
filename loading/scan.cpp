#include "loading/scan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

const char* skipStreamSpace(const char* p, const char* end) {
  while (p < end && isStreamSpace(*p)) ++p;
  return p;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* p, const char* end) {
  while (p < end && isDigit(*p)) ++p;
  return p;
}

// The decimal number that `first` to `last` holds, with the comma at
// `comma` read as its decimal point.
bool convertCommaDecimal(const char* first,
                         const char* comma,
                         const char* last,
                         double& value) {
  std::string text(first, last);
  text[static_cast<std::size_t>(comma - first)] = '.';
  auto [ptr, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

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

// Reads an int as scanInt does, and says in `digits` how many digits it was
// written with: 0 when it has a sign, which no spreadsheet's date has.
bool readInt(const char*& p, const char* end, int& value, long& digits) {
  p = skipStreamSpace(p, end);
  bool negative = false;
  bool hasSign = p < end && isSign(*p);
  if (hasSign) negative = *p++ == '-';
  const char* first = p;
  // One past the largest magnitude any int has; anything above it fails.
  constexpr std::uint64_t CAP = 2147483648u;
  std::uint64_t magnitude = 0;
  for (; p < end && isDigit(*p); ++p) {
    if (magnitude <= CAP) magnitude = magnitude * 10 + (*p - '0');
  }
  if (p == first) return false;
  if (magnitude > (negative ? CAP : CAP - 1)) return false;
  value = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                    : static_cast<std::int64_t>(magnitude));
  digits = hasSign ? 0 : p - first;
  return true;
}

}  // namespace

bool scanInt(const char*& p, const char* end, int& value) {
  long digits = 0;
  return readInt(p, end, value, digits);
}

bool scanDouble(const char*& p, const char* end, double& value) {
  p = skipStreamSpace(p, end);
  const char* first = p;
  p = endOfRealRun(p, end);
  return convertReal(first, p, value);
}

bool scanDimension(const char*& p, const char* end, double& value) {
  const char* first = skipStreamSpace(p, end);
  if (!scanDouble(p, end, value)) return false;
  // A comma right after the real is rare: only then is the real looked at
  // again, for digits alone, and the digits after the comma.
  if (p + 1 < end && *p == ',' && isDigit(p[1]) && skipDigits(first, p) == p) {
    const char* after = skipDigits(p + 1, end);
    if ((after == end || isStreamSpace(*after)) &&
        convertCommaDecimal(first, p, after, value)) {
      p = after;
    }
  }
  return true;
}

bool scanDate(const char*& p,
              const char* end,
              bool dayFirst,
              int& year,
              int& month,
              int& day) {
  int first = 0;
  int second = 0;
  int third = 0;
  long firstDigits = 0;
  long thirdDigits = 0;
  char separator1 = 0;
  char separator2 = 0;
  if (!readInt(p, end, first, firstDigits) || !scanChar(p, end, separator1) ||
      !scanInt(p, end, second) || !scanChar(p, end, separator2) ||
      !readInt(p, end, third, thirdDigits)) {
    return false;
  }
  bool shortDate = firstDigits >= 1 && firstDigits <= 2 && thirdDigits == 4;
  if (!shortDate) {
    year = first;
    month = second;
    day = third;
    return true;
  }
  year = third;
  bool dayComesFirst = dayFirst || (separator1 == '.' && separator2 == '.');
  day = dayComesFirst ? first : second;
  month = dayComesFirst ? second : first;
  return true;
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
