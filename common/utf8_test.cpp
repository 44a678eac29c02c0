/*
 * Checks the strict UTF-8 functions of common/utf8.h in two ways. Tables of hand-written byte
 * strings pin the values on either side of each limit, and sweeps over whole ranges of code points
 * compare the functions with a small model kept here. The model is encodeIn, which lays out bytes
 * without judging them, together with shortestLength and isScalarValue, which say whether that
 * layout should be accepted. It calls none of the functions under test, so a mistake in their
 * range checks cannot hide by being made on both sides.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// `value` in `length` bytes as UTF-8 lays them out, whether or not that is
// its shortest form or `value` a scalar value at all.
std::string encodeIn(std::uint32_t value, std::size_t length) {
  if (length == 1) return std::string(1, static_cast<char>(value));
  // Indexed by length: the high bits that announce 2, 3 or 4 bytes. Entries 0 and 1 only keep the
  // index equal to the length.
  constexpr unsigned FIRST_MARK[] = {0, 0, 0xC0, 0xE0, 0xF0};
  std::string bytes(length, '\0');
  // Filled from the last byte back, as each step takes the lowest six bits and shifts them out.
  // 0xE9 in 2 bytes puts 0xA9 last and leaves 3, so the first byte is 0xC3. In 3 bytes it gives E0
  // 83 A9, an overlong form, which is what the sweep needs for its refused cases.
  for (std::size_t k = length - 1; k > 0; --k) {
    bytes[k] = static_cast<char>(0x80 | (value & 0x3F));
    value >>= 6;
  }
  // What is left of `value` must fit in the bits the mark leaves free, or it would alter the mark.
  // Callers keep to that: 0x1FFFFF in 4 bytes leaves 7 and gives 0xF7.
  bytes[0] = static_cast<char>(FIRST_MARK[length] | value);
  return bytes;
}

// Judges size alone: a surrogate such as 0xD800 gets 3 and a value above U+10FFFF gets 4, so
// validity needs isScalarValue as well.
std::size_t shortestLength(std::uint32_t value) {
  if (value < 0x80) return 1;
  if (value < 0x800) return 2;
  if (value < 0x10000) return 3;
  return 4;
}

bool isScalarValue(std::uint32_t value) {
  return value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
}

// Repeats the rule of common/utf8.cpp, whose own function is in an unnamed namespace and cannot be
// called from here.
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// 60 bytes, as a data file line.
constexpr std::string_view ASCII_LINE =
    "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North west quarter.."sv;

// Rows come in pairs around each limit: E0 A0 80 is the first 3-byte form accepted and E0 9F BF
// the last refused as overlong, ED 9F BF ends below the surrogates that ED A0 80 begins, and F4 8F
// BF BF is the last code point before F4 90 80 80.
TEST(Utf8ValidTest, AcceptsStrictUtf8Only) {
  struct {
    const char* label;
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"empty", ""sv, true},
      {"ASCII line", ASCII_LINE, true},
      {"NUL inside", "a\0b"sv, true},
      {"U+007F", "\x7F"sv, true},
      {"U+0080", "\xC2\x80"sv, true},
      {"U+07FF", "\xDF\xBF"sv, true},
      {"U+0800", "\xE0\xA0\x80"sv, true},
      {"U+D7FF, below the surrogates", "\xED\x9F\xBF"sv, true},
      {"U+E000, above the surrogates", "\xEE\x80\x80"sv, true},
      {"U+FFFF", "\xEF\xBF\xBF"sv, true},
      {"U+10000", "\xF0\x90\x80\x80"sv, true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, true},
      {"Jos\xC3\xA9 in a line", "order Jos\xC3\xA9 of the north"sv, true},
      {"overlong C0 80", "\xC0\x80"sv, false},
      {"overlong C1 BF", "\xC1\xBF"sv, false},
      {"overlong E0 80 80", "\xE0\x80\x80"sv, false},
      {"overlong E0 9F BF", "\xE0\x9F\xBF"sv, false},
      {"overlong F0 8F BF BF", "\xF0\x8F\xBF\xBF"sv, false},
      {"surrogate ED A0 80", "\xED\xA0\x80"sv, false},
      {"surrogate ED BF BF", "\xED\xBF\xBF"sv, false},
      {"above U+10FFFF: F4 90 80 80", "\xF4\x90\x80\x80"sv, false},
      {"F5 lead", "\xF5\x80\x80\x80"sv, false},
      {"FE", "\xFE"sv, false},
      {"FF", "\xFF"sv, false},
      {"stray continuation", "ab\x80"sv, false},
      {"one continuation too many", "\xC3\xA9\xA9"sv, false},
      {"truncated 2 at the end", "ab\xC3"sv, false},
      {"truncated 3 at the end", "\xE6\x9D"sv, false},
      {"truncated 4 at the end", "a\xF0\x9F\x98"sv, false},
      {"truncated then ASCII",
       "\xC3"
       "a"sv,
       false},
      {"truncated then another lead", "\xE6\x9D\xC3\xA9"sv, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.label;
  }
}

// isValidUtf8 skips ASCII by words and then byte by byte, and starts its words afresh after each
// decoded character. Moving the insert along the line puts it at every offset within a word and in
// the short tail after the last whole one.
TEST(Utf8ValidTest, FindsABadByteAnywhereInAsciiAndPassesAGoodOne) {
  // Every position across the 8-byte steps, both ends included.
  struct {
    const char* label;
    std::string_view insert;
    bool valid;
  } cases[] = {
      {"e acute", "\xC3\xA9"sv, true},
      {"emoji", "\xF0\x9F\x98\x80"sv, true},
      {"stray continuation", "\x80"sv, false},
      {"FF", "\xFF"sv, false},
      {"lead without its continuation", "\xC3"sv, false},
  };
  for (const auto& c : cases) {
    // The bound is inclusive, so the insert also goes after the last byte. There a lone 0xC3 is
    // cut short by the end of the text, elsewhere by an ASCII byte.
    for (std::size_t at = 0; at <= ASCII_LINE.size(); ++at) {
      std::string text(ASCII_LINE);
      text.insert(at, c.insert);
      EXPECT_EQ(isValidUtf8(text), c.valid) << c.label << " at " << at;
    }
  }
}

TEST(Utf8ValidTest, OnlyTheShortestFormOfAScalarValueIsValid) {
  // The largest value each length can carry.
  constexpr std::uint32_t LARGEST[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF};
  for (std::size_t length = 1; length <= 4; ++length) {
    for (std::uint32_t value = 0; value <= LARGEST[length]; ++value) {
      std::string bytes = encodeIn(value, length);
      // Both halves are needed: 0x7F in 2 bytes (C1 BF) is a scalar value but not in its shortest
      // form, while 0xD800 in 3 bytes is the shortest form but no scalar value.
      bool valid = length == shortestLength(value) && isScalarValue(value);
      // ASSERT stops at the first mismatch; with over two million values, one broken range would
      // otherwise flood the output.
      ASSERT_EQ(isValidUtf8(bytes), valid)
          << std::hex << value << " in " << length;
      // appendUtf8 requires a scalar value and writes only the shortest form, so the refused
      // layouts have nothing to be compared with.
      if (!valid) continue;
      std::string appended;
      appendUtf8(appended, value);
      ASSERT_EQ(appended, bytes) << std::hex << value;
    }
  }
}

TEST(Utf8AppendTest, WritesOneToFourBytesAfterWhatIsThere) {
  struct {
    const char* label;
    char32_t codePoint;
    std::string_view utf8;
  } cases[] = {
      {"U+0000", 0x0, "\0"sv},
      {"U+007F", 0x7F, "\x7F"sv},
      {"U+0080", 0x80, "\xC2\x80"sv},
      {"U+00E9", 0xE9, "\xC3\xA9"sv},
      {"U+07FF", 0x7FF, "\xDF\xBF"sv},
      {"U+0800", 0x800, "\xE0\xA0\x80"sv},
      {"U+6771", 0x6771, "\xE6\x9D\xB1"sv},
      {"U+D7FF", 0xD7FF, "\xED\x9F\xBF"sv},
      {"U+E000", 0xE000, "\xEE\x80\x80"sv},
      {"U+FFFF", 0xFFFF, "\xEF\xBF\xBF"sv},
      {"U+10000", 0x10000, "\xF0\x90\x80\x80"sv},
      {"U+1F600", 0x1F600, "\xF0\x9F\x98\x80"sv},
      {"U+10FFFF", 0x10FFFF, "\xF4\x8F\xBF\xBF"sv},
  };
  for (const auto& c : cases) {
    // Starting from a text that is not empty shows that the bytes are added and nothing is
    // overwritten.
    std::string out = "x";
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, "x" + std::string(c.utf8)) << c.label;
  }
}

// A zero result has to mean that no character starts here, so NUL, a character of one byte, must
// give 1. Bytes after the first character do not matter: C3 BC BC still gives 2.
TEST(Utf8LeadingCharacterTest, MeasuresOnlyAWholeFirstCharacter) {
  struct {
    const char* label;
    std::string_view bytes;
    std::size_t length;
  } cases[] = {
      {"empty", ""sv, 0},
      {"ASCII", "ab"sv, 1},
      {"NUL", "\0a"sv, 1},
      {"2 bytes, then more", "\xC3\xBC\xC3\xBC"sv, 2},
      {"3 bytes", "\xE2\x82\xAC"sv, 3},
      {"4 bytes, then ASCII", "\xF0\x9F\x98\x80x"sv, 4},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, 4},
      {"a continuation too many", "\xC3\xBC\xBC"sv, 2},
      {"cut short by ASCII", "\xC3x"sv, 0},
      {"cut short by the end", "\xE2\x82"sv, 0},
      {"stray continuation", "\x80\x80"sv, 0},
      {"C0, always overlong", "\xC0\x80"sv, 0},
      {"overlong 3", "\xE0\x80\x80"sv, 0},
      {"surrogate", "\xED\xA0\x80"sv, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80"sv, 0},
      {"F5 starts nothing", "\xF5\x80\x80\x80"sv, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leadingCharacterLength(c.bytes), c.length) << c.label;
  }
}

// The line drawn is between unfinished and hopeless. E6 9D could still become a character, so the
// prefix stops before it and gives 0; in E0 80 the second byte is below the A0 that E0 demands, so
// nothing can complete it and both bytes count as whole.
TEST(Utf8PrefixTest, StopsBeforeACharacterThatCanStillBeCompleted) {
  struct {
    const char* label;
    std::string_view utf8;
    std::size_t whole;
  } cases[] = {
      {"empty", ""sv, 0},
      {"ASCII", "abc"sv, 3},
      {"2 of 2", "ab\xC3\xA9"sv, 4},
      {"1 of 2", "ab\xC3"sv, 2},
      {"2 of 3", "\xE6\x9D"sv, 0},
      {"3 of 3", "\xE6\x9D\xB1"sv, 3},
      {"1 of 4", "\xF0"sv, 0},
      {"2 of 4", "\xF0\x9F"sv, 0},
      {"3 of 4 after ASCII", "a\xF0\x9F\x98"sv, 1},
      {"4 of 4", "\xF0\x9F\x98\x80"sv, 4},
      {"1 of 4 up to U+10FFFF", "\xF4\x8F"sv, 0},
      {"1 of 2 after a whole one", "\xC3\xA9\xC3"sv, 2},
      {"a lead cut off by another", "\xC3\xC3"sv, 1},
      {"stray continuation", "\x80"sv, 1},
      {"continuations only", "\x80\x80\x80\x80\x80"sv, 5},
      {"one continuation too many", "\xC3\xA9\xA9"sv, 3},
      {"ASCII after an unfinished lead",
       "\xE6\x9D"
       "a"sv,
       3},
      {"C0 never starts a character", "\xC0"sv, 1},
      {"F5 never starts a character", "\xF5"sv, 1},
      {"FF", "ab\xFF"sv, 3},
      {"start of an overlong form", "\xE0\x80"sv, 2},
      {"start of a surrogate", "\xED\xA0"sv, 2},
      {"start of a value above U+10FFFF", "\xF4\x90"sv, 2},
      {"overlong start of 4", "\xF0\x8F\xBF"sv, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wholeCharactersPrefix(c.utf8), c.whole) << c.label;
  }
}

TEST(Utf8PrefixTest, EveryUnfinishedCharacterWaits) {
  // Starts at 0x80 because a one-byte character cannot be cut.
  for (std::uint32_t value = 0x80; value <= 0x10FFFF; ++value) {
    if (!isScalarValue(value)) continue;
    std::string bytes = "a" + encodeIn(value, shortestLength(value));
    // From 2, the letter and the first byte, up to one byte short of the whole. Each cut must fall
    // back to 1, just after the letter.
    for (std::size_t cut = 2; cut < bytes.size(); ++cut) {
      ASSERT_EQ(wholeCharactersPrefix(std::string_view(bytes).substr(0, cut)),
                1u)
          << std::hex << value << " cut at " << cut;
    }
    ASSERT_EQ(wholeCharactersPrefix(bytes), bytes.size()) << std::hex << value;
  }
}

TEST(Utf8PrefixTest, ASplitTextIsCutAtTheLastCharacterBoundary) {
  // Characters of 1 to 4 bytes, and 2 and 4 in a row.
  const std::string text =
      "ab\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80"
      "c\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF";
  for (std::size_t split = 0; split <= text.size(); ++split) {
    std::size_t boundary = split;
    // Steps back while the byte after the split continues a character. A split at 6 has B1 after
    // it, then 9D, then E6, so the boundary is 4. At the end of the text no byte follows and the
    // split is itself a boundary.
    while (boundary > 0 && boundary < text.size() &&
           isContinuation(text[boundary])) {
      --boundary;
    }
    std::size_t whole = wholeCharactersPrefix(text.substr(0, split));
    EXPECT_EQ(whole, boundary) << "split at " << split;
    EXPECT_TRUE(isValidUtf8(text.substr(0, whole))) << "split at " << split;
    // The carried rest must be valid too, which fails if the cut lands inside a character.
    EXPECT_TRUE(isValidUtf8(text.substr(whole))) << "split at " << split;
  }
}

// Rows test the edges of the width ranges and the order in which they are consulted: U+302A is
// both wide and combining, and gives 0 because zero width is looked up first. Invalid bytes count
// one each, so F0 9F 98 and a letter give 4. The kanji after 12 ASCII bytes checks that both sides
// of it are added: 12 + 2 + 2 = 16.
TEST(Utf8WidthTest, CountsTheColumnsATerminalGives) {
  struct {
    const char* label;
    std::string_view utf8;
    std::size_t width;
  } cases[] = {
      {"empty", ""sv, 0},
      {"ASCII line", ASCII_LINE, 60},
      {"tab and line feed", "\t\n"sv, 2},
      {"DEL", "\x7F"sv, 1},
      {"C1 control U+0085", "\xC2\x85"sv, 1},
      {"Tokyo in kanji", "\xE6\x9D\xB1\xE4\xBA\xAC"sv, 4},
      {"Jos\xC3\xA9 precomposed", "Jos\xC3\xA9"sv, 4},
      {"Jose and a combining acute", "Jose\xCC\x81"sv, 4},
      {"halfwidth katakana ka U+FF76", "\xEF\xBD\xB6"sv, 1},
      {"fullwidth A U+FF21", "\xEF\xBC\xA1"sv, 2},
      {"emoji U+1F600", "\xF0\x9F\x98\x80"sv, 2},
      {"ASCII past a word, then kanji", "order 12345 \xE6\x9D\xB1 x"sv, 16},
      {"U+02FF, before the first mark", "\xCB\xBF"sv, 1},
      {"U+0300, the first mark", "\xCC\x80"sv, 0},
      {"U+20DD enclosing circle (Me)", "\xE2\x83\x9D"sv, 0},
      {"U+00AD soft hyphen", "\xC2\xAD"sv, 1},
      {"U+200A hair space", "\xE2\x80\x8A"sv, 1},
      {"U+200B zero width space", "\xE2\x80\x8B"sv, 0},
      {"U+200F right-to-left mark", "\xE2\x80\x8F"sv, 0},
      {"U+2010 hyphen", "\xE2\x80\x90"sv, 1},
      {"U+2060 word joiner", "\xE2\x81\xA0"sv, 0},
      {"U+FEFF byte-order mark", "\xEF\xBB\xBF"sv, 0},
      {"U+10FF", "\xE1\x83\xBF"sv, 1},
      {"U+1100, the first Hangul choseong", "\xE1\x84\x80"sv, 2},
      {"U+115F", "\xE1\x85\x9F"sv, 2},
      {"U+1160 Hangul jungseong", "\xE1\x85\xA0"sv, 1},
      {"U+3000 ideographic space", "\xE3\x80\x80"sv, 2},
      {"U+302A tone mark: wide but combining", "\xE3\x80\xAA"sv, 0},
      {"U+AC00 Hangul syllable", "\xEA\xB0\x80"sv, 2},
      {"U+D7A3 last Hangul syllable", "\xED\x9E\xA3"sv, 2},
      {"U+D7A4", "\xED\x9E\xA4"sv, 1},
      {"U+FF60", "\xEF\xBD\xA0"sv, 2},
      {"U+FF61 halfwidth full stop", "\xEF\xBD\xA1"sv, 1},
      {"U+2FFFD, kept for ideographs", "\xF0\xAF\xBF\xBD"sv, 2},
      {"U+3FFFE", "\xF0\xBF\xBF\xBE"sv, 1},
      {"U+E0100 variation selector", "\xF3\xA0\x84\x80"sv, 0},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF"sv, 1},
      {"FF", "\xFF"sv, 1},
      {"a truncated character counts its bytes", "\xE6\x9D"sv, 2},
      {"overlong C0 80", "\xC0\x80"sv, 2},
      {"surrogate ED A0 80", "\xED\xA0\x80"sv, 3},
      {"stray continuation between letters",
       "a\x80"
       "b"sv,
       3},
      {"3 of 4 then a letter",
       "\xF0\x9F\x98"
       "a"sv,
       4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayWidth(c.utf8), c.width) << c.label;
  }
}

}  // namespace
