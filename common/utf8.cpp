#include "common/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/utf8_tables.h"

namespace {

// The top bit of each byte of a 64-bit word: a word of ASCII has none set.
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080;

unsigned char byteAt(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The position of the first byte at or after `i` that is not ASCII, or the
// size. Eight bytes at a time: data file lines are nearly all ASCII.
std::size_t skipAscii(std::string_view s, std::size_t i) {
  while (s.size() - i >= sizeof(std::uint64_t)) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    if ((word & HIGH_BITS) != 0) break;
    i += sizeof word;
  }
  while (i < s.size() && byteAt(s, i) < 0x80) ++i;
  return i;
}

// What a first byte tells: the length of its character (0 for a byte that
// starts none) and the range its second byte must fall in, which is where
// overlong forms, surrogates and values above U+10FFFF are refused.
struct Lead {
  std::size_t length;
  unsigned char low;
  unsigned char high;
};

Lead leadOf(unsigned char first) {
  if (first < 0x80) return {1, 0, 0};
  if (first < 0xC2) return {0, 0, 0};  // a continuation, or C0 C1: overlong
  if (first < 0xE0) return {2, 0x80, 0xBF};
  if (first == 0xE0) return {3, 0xA0, 0xBF};  // below A0 is overlong
  if (first == 0xED) return {3, 0x80, 0x9F};  // above 9F is a surrogate
  if (first < 0xF0) return {3, 0x80, 0xBF};
  if (first == 0xF0) return {4, 0x90, 0xBF};  // below 90 is overlong
  if (first < 0xF4) return {4, 0x80, 0xBF};
  if (first == 0xF4) return {4, 0x80, 0x8F};  // above 8F is past U+10FFFF
  return {0, 0, 0};
}

// How many bytes at `at`, the first included, can begin the character that
// `lead` starts: at most its length, fewer where a byte does not fit or the
// text ends.
// REQUIRES: lead.length > 0.
std::size_t fittingBytes(std::string_view s, std::size_t at, Lead lead) {
  std::size_t end = std::min(s.size(), at + lead.length);
  std::size_t k = at + 1;
  if (k == end || byteAt(s, k) < lead.low || byteAt(s, k) > lead.high) {
    return 1;
  }
  ++k;
  while (k < end && isContinuation(byteAt(s, k))) ++k;
  return k - at;
}

// Decodes the character at `i` into `codePoint` and moves `i` past it.
// False, with `i` moved on one byte, when the bytes there are not a whole
// valid character.
// REQUIRES: i < s.size().
bool decodeAt(std::string_view s, std::size_t& i, char32_t& codePoint) {
  unsigned char first = byteAt(s, i);
  if (first < 0x80) {
    codePoint = first;
    ++i;
    return true;
  }
  Lead lead = leadOf(first);
  if (lead.length == 0 || fittingBytes(s, i, lead) != lead.length) {
    ++i;
    return false;
  }
  // The first byte of 2, 3 or 4 carries 5, 4 or 3 bits of the value.
  char32_t c = first & (0x7F >> lead.length);
  for (std::size_t k = 1; k < lead.length; ++k) {
    c = c << 6 | (byteAt(s, i + k) & 0x3F);
  }
  codePoint = c;
  i += lead.length;
  return true;
}

// True when `c` falls in one of `ranges`, sorted and not overlapping.
bool isInRanges(std::span<const CodePointRange> ranges, char32_t c) {
  auto endsBefore = [](const CodePointRange& r, char32_t value) {
    return r.last < value;
  };
  auto r = std::lower_bound(ranges.begin(), ranges.end(), c, endsBefore);
  return r != ranges.end() && r->first <= c;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = skipAscii(bytes, 0);
  while (i < bytes.size()) {
    char32_t c = 0;
    if (!decodeAt(bytes, i, c)) return false;
    i = skipAscii(bytes, i);
  }
  return true;
}

bool decodeCharacter(std::string_view utf8,
                     std::size_t& i,
                     char32_t& codePoint) {
  return decodeAt(utf8, i, codePoint);
}

std::size_t leadingCharacterLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  std::size_t end = 0;
  char32_t c = 0;
  return decodeAt(bytes, end, c) ? end : 0;
}

std::size_t wholeCharactersPrefix(std::string_view utf8) {
  std::size_t size = utf8.size();
  // A character takes at most 4 bytes, so only a first byte among the last
  // 3 can still be waiting for more.
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    std::size_t at = size - back;
    unsigned char b = byteAt(utf8, at);
    if (isContinuation(b)) continue;
    Lead lead = leadOf(b);
    bool waiting = lead.length > back && fittingBytes(utf8, at, lead) == back;
    return waiting ? at : size;
  }
  return size;
}

void appendUtf8(std::string& out, char32_t codePoint) {
  char32_t c = codePoint;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::size_t displayWidth(std::string_view utf8) {
  std::size_t i = skipAscii(utf8, 0);
  std::size_t width = i;
  while (i < utf8.size()) {
    char32_t c = 0;
    width += decodeAt(utf8, i, c) ? characterWidth(c) : 1;
    std::size_t next = skipAscii(utf8, i);
    width += next - i;
    i = next;
  }
  return width;
}

std::size_t characterWidth(char32_t codePoint) {
  if (isInRanges(ZERO_WIDTH_RANGES, codePoint)) return 0;
  if (isInRanges(WIDE_RANGES, codePoint)) return 2;
  return 1;
}

char32_t smallLetter(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  // Latin-1: À to Þ, but for the multiplication sign.
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  // Latin Extended-A: capital and small letters in pairs, the capital
  // even, but for two stretches where it is odd, and İ, ĸ and ſ alone.
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130 || c == 0x138 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;  // Ÿ, whose small letter is in Latin-1
    bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    bool capital = oddCapitals ? (c & 1) != 0 : (c & 1) == 0;
    return capital ? c + 1 : c;
  }
  // Greek: Ά and Έ to Ϊ, then Ό, Ύ, Ώ.
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  // Cyrillic: Ѐ to Џ, and А to Я.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  return c;
}

void appendSmallLetters(std::string& out, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t start = i;
    char32_t c = 0;
    if (decodeCharacter(utf8, i, c)) {
      appendUtf8(out, smallLetter(c));
    } else {
      out.append(utf8, start, i - start);
    }
  }
}
