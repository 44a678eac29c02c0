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

// What a spreadsheet may write before a negative number instead of a
// hyphen, as UTF-8: the minus sign U+2212, and where a code page has none,
// what the spreadsheet writes for it there: an en dash U+2013 (the Western,
// Central European, Cyrillic and Greek code pages, Mac Roman), a fullwidth
// hyphen-minus U+FF0D (Japanese). Each is three bytes.
constexpr std::string_view MINUS_SIGNS[] = {"\xE2\x88\x92", "\xE2\x80\x93",
                                            "\xEF\xBC\x8D"};
constexpr std::size_t MINUS_SIGN_BYTES = 3;

bool isMinusSign(const char* p, const char* end) {
  // Every one starts with a byte beyond ASCII, which no other number does.
  if (p == end || static_cast<unsigned char>(*p) < 0x80) return false;
  std::string_view text(p, static_cast<std::size_t>(end - p));
  for (std::string_view sign : MINUS_SIGNS) {
    if (text.starts_with(sign)) return true;
  }
  return false;
}

// Past the sign of a number at `p`, if it has one: a plus, a hyphen or a
// minus sign.
const char* pastSign(const char* p, const char* end, bool& negative) {
  negative = false;
  if (p < end && isSign(*p)) {
    negative = *p == '-';
    return p + 1;
  }
  if (isMinusSign(p, end)) {
    negative = true;
    return p + MINUS_SIGN_BYTES;
  }
  return p;
}

// Past the longest run that extraction into a double takes from `p`, a
// minus sign taken as a hyphen.
const char* endOfRealRun(const char* p, const char* end) {
  bool negative = false;
  p = pastSign(p, end, negative);
  const char* whole = skipDigits(p, end);
  bool mantissa = whole != p;
  p = whole;
  if (p < end && *p == '.') {
    const char* fraction = skipDigits(p + 1, end);
    mantissa = mantissa || fraction != p + 1;
    p = fraction;
  }
  // The exponent's sign is taken along even when no digit follows; the
  // conversion then fails, as extraction does.
  if (p < end && (*p == 'e' || *p == 'E') && mantissa) {
    ++p;
    if (p < end && isSign(*p)) ++p;
    p = skipDigits(p, end);
  }
  return p;
}

// Converts the whole run [first, last) as strtod would, failing on overflow
// and on any text strtod would not take in full.
bool convertReal(const char* first, const char* last, double& value) {
  if (isMinusSign(first, last)) {
    std::string hyphen(first + MINUS_SIGN_BYTES - 1, last);
    hyphen[0] = '-';
    return convertReal(hyphen.data(), hyphen.data() + hyphen.size(), value);
  }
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
bool readInt(const char*& p, const char* end, int& value, int& digits) {
  p = skipStreamSpace(p, end);
  bool negative = false;
  const char* signEnd = pastSign(p, end, negative);
  bool hasSign = signEnd != p;
  p = signEnd;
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
  digits = hasSign ? 0 : static_cast<int>(p - first);
  return true;
}

}  // namespace

bool scanInt(const char*& p, const char* end, int& value) {
  int digits = 0;
  return readInt(p, end, value, digits);
}

bool scanIntDigits(const char*& p, const char* end, int& value, int& digits) {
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

namespace {

// Past `count` digits at `p`, or nullptr when fewer stand there.
const char* pastDigits(const char* p, const char* end, int count) {
  for (int i = 0; i < count; ++i, ++p) {
    if (p == end || !isDigit(*p)) return nullptr;
  }
  return p;
}

// Past two digits at `p` that make a minute or a second, 00 to 59, or
// nullptr.
const char* pastSixtieth(const char* p, const char* end) {
  const char* q = pastDigits(p, end, 2);
  return q != nullptr && *p <= '5' ? q : nullptr;
}

// Past "AM" or "PM", either case, or nullptr.
const char* pastMeridiem(const char* p, const char* end) {
  if (end - p < 2) return nullptr;
  char first = static_cast<char>(p[0] | 0x20);
  char second = static_cast<char>(p[1] | 0x20);
  return (first == 'a' || first == 'p') && second == 'm' ? p + 2 : nullptr;
}

bool endsField(const char* p, const char* end) {
  return p == end || isStreamSpace(*p);
}

}  // namespace

const char* skipTimeOfDay(const char* p, const char* end) {
  bool written = false;
  return skipTimeOfDay(p, end, written);
}

const char* skipTimeOfDay(const char* p, const char* end, bool& written) {
  written = false;
  const char* t = p + 1;
  if (p == end || *p != 'T') {
    t = skipStreamSpace(p, end);
    if (t == p) return p;
  }
  const char* hours = pastDigits(t, end, 1);
  if (hours == nullptr) return p;
  int hour = *t - '0';
  if (hours < end && isDigit(*hours)) hour = hour * 10 + (*hours++ - '0');
  if (hours == end || *hours != ':') return p;
  written = true;
  const char* q = pastSixtieth(hours + 1, end);
  if (q == nullptr) return p;
  if (q < end && *q == ':') {
    q = pastSixtieth(q + 1, end);
    if (q == nullptr) return p;
    if (q + 1 < end && *q == '.' && isDigit(q[1])) q = skipDigits(q + 1, end);
  }
  const char* meridiem = pastMeridiem(q < end && *q == ' ' ? q + 1 : q, end);
  if (meridiem != nullptr && hour <= 12 && endsField(meridiem, end)) {
    return meridiem;
  }
  return hour <= 23 && endsField(q, end) ? q : p;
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
