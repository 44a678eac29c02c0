#include "common/columns.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/shown_text.h"

namespace {

static_assert(std::numeric_limits<double>::is_iec559,
              "cents are worked out from the bits of an IEEE double");

// Below this magnitude the value in cents fits 64 bits with room to spare.
constexpr double EXACT_CENTS_LIMIT = 1e15;

// The exact value of `magnitude` (finite, below EXACT_CENTS_LIMIT) times 100,
// rounded to the nearest integer, ties to even: the cents printf shows.
std::uint64_t roundedCents(double magnitude) {
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  int exponent = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0) return 0;  // subnormal: far below half a cent
  mantissa |= std::uint64_t{1} << 52;
  // magnitude = mantissa * 2^-shift, and mantissa * 100 < 2^60 is exact.
  int shift = 1075 - exponent;
  std::uint64_t scaled = mantissa * 100;
  if (shift <= 0) return scaled << -shift;
  if (shift >= 64) return 0;
  std::uint64_t whole = scaled >> shift;
  std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
  std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
  return whole;
}

// Pads a field for a text of `length` characters and returns its end; the
// text is then written backwards from there.
char* fieldEnd(char* p, std::size_t length, std::size_t width, char fill) {
  if (length >= width) return p + length;
  std::memset(p, fill, width - length);
  return p + width;
}

// fieldEnd for a number, whose caller has room for the longest number after
// the field's start: padding of up to eight blanks is written as eight
// bytes at once, the digits then overwriting those past it. A load writes
// five padded numbers an order, and a call of memset for each takes about
// 3% of a load's instructions.
char* numberFieldEnd(char* p,
                     std::size_t length,
                     std::size_t width,
                     char fill) {
  if (length >= width) return p + length;
  std::size_t pad = width - length;
  static constexpr char BLANKS[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  if (pad <= sizeof BLANKS && fill == ' ') {
    std::memcpy(p, BLANKS, sizeof BLANKS);
  } else {
    std::memset(p, fill, pad);
  }
  return p + width;
}

int decimalDigits(std::uint64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// Writes `value` in decimal so that it ends at `end`; returns its start.
char* writeDigitsBackwards(char* end, std::uint64_t value) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

// appendRightAlignedShown for text that is not plain ASCII. Kept out of
// line: inlined there, its frame made the plain path, which A takes for
// nearly every order, about a fifth slower.
[[gnu::noinline]] void appendRightAlignedEscaped(std::string& out,
                                                 std::string_view text,
                                                 std::size_t width) {
  std::size_t shown = shownWidth(text);
  if (shown < width) out.append(width - shown, ' ');
  appendShownText(out, text);
}

}  // namespace

char* putRightAligned(char* p,
                      std::string_view text,
                      std::size_t width,
                      char fill) {
  char* end = fieldEnd(p, text.size(), width, fill);
  std::memcpy(end - text.size(), text.data(), text.size());
  return end;
}

char* putInteger(char* p, long long value, std::size_t width, char fill) {
  bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value)
                                     : static_cast<std::uint64_t>(value);
  std::size_t length = decimalDigits(magnitude) + (negative ? 1 : 0);
  char* end = numberFieldEnd(p, length, width, fill);
  char* first = writeDigitsBackwards(end, magnitude);
  if (negative) first[-1] = '-';
  return end;
}

// The cents are worked out in integers, to_chars only for huge values: a
// load prints three reals per record, and to_chars with a precision makes a
// large load about half as slow again, past its benchmark figure.
char* putFixed2(char* p, double value, std::size_t width) {
  double magnitude = std::fabs(value);
  if (!(magnitude < EXACT_CENTS_LIMIT)) {
    char text[FIXED2_MAX_CHARS];
    char* end = std::to_chars(text, text + sizeof text, value,
                              std::chars_format::fixed, 2)
                    .ptr;
    return putRightAligned(p, std::string_view(text, end - text), width);
  }
  bool negative = std::signbit(value);
  std::uint64_t cents = roundedCents(magnitude);
  std::uint64_t whole = cents / 100;
  std::size_t length = decimalDigits(whole) + 3 + (negative ? 1 : 0);
  char* end = numberFieldEnd(p, length, width, ' ');
  end[-1] = static_cast<char>('0' + cents % 10);
  end[-2] = static_cast<char>('0' + cents / 10 % 10);
  end[-3] = '.';
  char* first = writeDigitsBackwards(end - 3, whole);
  if (negative) first[-1] = '-';
  return end;
}

void appendRightAligned(std::string& out,
                        std::string_view text,
                        std::size_t width,
                        char fill) {
  if (text.size() < width) out.append(width - text.size(), fill);
  out.append(text);
}

void appendRightAlignedShown(std::string& out,
                             std::string_view text,
                             std::size_t width) {
  // Nearly every order number and region is plain ASCII: looked at once,
  // and appended as it is.
  if (!isPlainText(text)) {
    appendRightAlignedEscaped(out, text, width);
    return;
  }
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

void appendInteger(std::string& out,
                   long long value,
                   std::size_t width,
                   char fill) {
  char digits[INTEGER_MAX_CHARS];
  char* end = putInteger(digits, value, 0);
  appendRightAligned(out, std::string_view(digits, end - digits), width, fill);
}

void writeAndClear(std::ostream& out, std::string& text) {
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  text.clear();
}

void writeFullBlock(std::ostream& out, std::string& text) {
  if (text.size() < OUTPUT_BLOCK) return;
  writeAndClear(out, text);
  out.flush();
}
