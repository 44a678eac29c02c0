/*
 * Checks how bytes saved in a code page come out as UTF-8, by comparing what appendAsUtf8 writes
 * with expected byte strings. Each table case builds its page with makeCodePage, so the page
 * tables and the decoding loop are exercised together. Further tests look at the page tables
 * themselves and at whether 1252 keeps all 256 bytes distinct. Pages other than 1252 and Mac Roman
 * are asked of the system, so their cases depend on the system knowing them.
 */
#include "common/code_page.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace {

using namespace std::string_view_literals;

// The page is built anew on each call, so a two-byte page starts with no pairs remembered from an
// earlier case.
std::string asUtf8(std::string_view bytes, int page) {
  std::string out;
  appendAsUtf8(out, bytes, makeCodePage(page));
  return out;
}

TEST(CodePageTest, TextIsReadInItsCodePageOnlyWhenItIsNotUtf8) {
  struct {
    const char* label;
    // Literals are cut after an escape when the next character is a hex digit: \xBC with d right
    // behind it would be read as one escape, too large for a char.
    std::string_view bytes;
    int page;
    std::string_view utf8;
  } cases[] = {
      {"UTF-8 stays as it is",
       "S\xC3\xBC"
       "d"sv,
       1250,
       "S\xC3\xBC"
       "d"sv},
      {"ASCII", "North"sv, 932, "North"sv},
      {"1252",
       "S\xFC"
       "d \x80\x81"sv,
       1252,
       "S\xC3\xBC"
       "d \xE2\x82\xAC\xC2\x81"sv},
      {"Mac Roman",
       "M\x86"
       "1 S\x9F"
       "d \xDB\xF0"sv,
       CODE_PAGE_MAC_ROMAN,
       "M\xC3\x9C"
       "1 S\xC3\xBC"
       "d \xE2\x82\xAC\xEF\xA3\xBF"sv},
      {"1250",
       "\xA3\xD3"
       "D\x8F"sv,
       1250,
       "\xC5\x81\xC3\x93"
       "D\xC5\xB9"sv},
      {"1251", "\xD1\xE5\xE2\xE5\xF0"sv, 1251,
       "\xD0\xA1\xD0\xB5\xD0\xB2\xD0\xB5\xD1\x80"sv},
      {"1253", "\xC1\xE8\xE7"sv, 1253, "\xCE\x91\xCE\xB8\xCE\xB7"sv},
      {"1254", "\xDD\xDE"sv, 1254, "\xC4\xB0\xC5\x9E"sv},
      {"932",
       "\x93\x8C\x8B\x9E"
       "1016"sv,
       932,
       "\xE6\x9D\xB1\xE4\xBA\xAC"
       "1016"sv},
      {"936", "\xB1\xB1\xBE\xA9"sv, 936, "\xE5\x8C\x97\xE4\xBA\xAC"sv},
      {"949", "\xBC\xAD\xBF\xEF"sv, 949, "\xEC\x84\x9C\xEC\x9A\xB8"sv},
      // Big5's second bytes may be ASCII letters.
      {"950", "\xA5x\xA5_"sv, 950, "\xE5\x8F\xB0\xE5\x8C\x97"sv},
      // A lead byte alone: the character of the same number.
      {"932 cut short", "\x93"sv, 932, "\xC2\x93"sv},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asUtf8(c.bytes, c.page), c.utf8) << c.label;
  }
}

TEST(CodePageTest, EveryByteOfAOneBytePageIsACharacter) {
  for (int page : {1252, CODE_PAGE_MAC_ROMAN, 1250, 1251, 1253, 1254, 1257}) {
    CodePage table = makeCodePage(page);
    EXPECT_TRUE(table.oneByte) << page;
    // makeCodePage starts the entries of high at zero, so a zero here would point to a byte that
    // was given no character.
    for (char32_t c : table.high) EXPECT_NE(c, 0u) << page;
  }
  for (int page : {932, 936, 949, 950}) {
    // The fallback to 1252 has oneByte true, so this also fails where the system cannot read one
    // of the four pages.
    EXPECT_FALSE(makeCodePage(page).oneByte) << page;
  }
  // A page the system does not know is read as 1252.
  EXPECT_EQ(makeCodePage(4711).number, CODE_PAGE_WINDOWS_1252);
}

// Bytes after the first of a UTF-8 character have the top bits 10. Of the euro sign's E2 82 AC, E2
// masks to C0 and is a start, while 82 and AC mask to 80.
bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

TEST(Windows1252Test, ReadsEachByteAsWindowsDoes) {
  struct {
    const char* label;
    // The sv suffix takes its length from the literal, so the 0x00 case holds one byte; from a
    // plain pointer it would end at the null and be empty.
    std::string_view bytes;
    std::string_view utf8;
  } cases[] = {
      {"0x00", "\0"sv, "\0"sv},
      {"0x41", "A"sv, "A"sv},
      {"0x7F", "\x7F"sv, "\x7F"sv},
      {"0x80 euro sign", "\x80"sv, "\xE2\x82\xAC"sv},
      {"0x81 unassigned: C1 control", "\x81"sv, "\xC2\x81"sv},
      {"0x82 single low-9 quotation mark", "\x82"sv, "\xE2\x80\x9A"sv},
      {"0x83 small f with hook", "\x83"sv, "\xC6\x92"sv},
      {"0x84 double low-9 quotation mark", "\x84"sv, "\xE2\x80\x9E"sv},
      {"0x85 horizontal ellipsis", "\x85"sv, "\xE2\x80\xA6"sv},
      {"0x86 dagger", "\x86"sv, "\xE2\x80\xA0"sv},
      {"0x87 double dagger", "\x87"sv, "\xE2\x80\xA1"sv},
      {"0x88 circumflex accent", "\x88"sv, "\xCB\x86"sv},
      {"0x89 per mille sign", "\x89"sv, "\xE2\x80\xB0"sv},
      {"0x8A capital S with caron", "\x8A"sv, "\xC5\xA0"sv},
      {"0x8B single left angle quotation mark", "\x8B"sv, "\xE2\x80\xB9"sv},
      {"0x8C capital ligature OE", "\x8C"sv, "\xC5\x92"sv},
      {"0x8D unassigned: C1 control", "\x8D"sv, "\xC2\x8D"sv},
      {"0x8E capital Z with caron", "\x8E"sv, "\xC5\xBD"sv},
      {"0x8F unassigned: C1 control", "\x8F"sv, "\xC2\x8F"sv},
      {"0x90 unassigned: C1 control", "\x90"sv, "\xC2\x90"sv},
      {"0x91 left single quotation mark", "\x91"sv, "\xE2\x80\x98"sv},
      {"0x92 right single quotation mark", "\x92"sv, "\xE2\x80\x99"sv},
      {"0x93 left double quotation mark", "\x93"sv, "\xE2\x80\x9C"sv},
      {"0x94 right double quotation mark", "\x94"sv, "\xE2\x80\x9D"sv},
      {"0x95 bullet", "\x95"sv, "\xE2\x80\xA2"sv},
      {"0x96 en dash", "\x96"sv, "\xE2\x80\x93"sv},
      {"0x97 em dash", "\x97"sv, "\xE2\x80\x94"sv},
      {"0x98 small tilde", "\x98"sv, "\xCB\x9C"sv},
      {"0x99 trade mark sign", "\x99"sv, "\xE2\x84\xA2"sv},
      {"0x9A small s with caron", "\x9A"sv, "\xC5\xA1"sv},
      {"0x9B single right angle quotation mark", "\x9B"sv, "\xE2\x80\xBA"sv},
      {"0x9C small ligature oe", "\x9C"sv, "\xC5\x93"sv},
      {"0x9D unassigned: C1 control", "\x9D"sv, "\xC2\x9D"sv},
      {"0x9E small z with caron", "\x9E"sv, "\xC5\xBE"sv},
      {"0x9F capital Y with diaeresis", "\x9F"sv, "\xC5\xB8"sv},
      {"0xA0 no-break space", "\xA0"sv, "\xC2\xA0"sv},
      {"0xE9 small e with acute", "\xE9"sv, "\xC3\xA9"sv},
      {"0xFF small y with diaeresis", "\xFF"sv, "\xC3\xBF"sv},
      {"a word and a price", "caf\xE9 5\x80"sv, "caf\xC3\xA9 5\xE2\x82\xAC"sv},
  };
  for (const auto& c : cases) {
    // Text already in the string shows that the result is appended and what was there is kept.
    std::string out = "x";
    appendAsUtf8(out, c.bytes, makeCodePage(CODE_PAGE_WINDOWS_1252));
    EXPECT_EQ(out, "x" + std::string(c.utf8)) << c.label;
  }
}

TEST(Windows1252Test, EveryByteIsItsOwnCharacter) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8;
  // 0x80 right after 0x7F is a continuation byte without a start, so the string as a whole is not
  // UTF-8 and goes through the page table.
  appendAsUtf8(utf8, all, makeCodePage(CODE_PAGE_WINDOWS_1252));
  ASSERT_TRUE(isValidUtf8(utf8));
  // Split at the first bytes: 256 characters, no two alike, so the bytes
  // can be had back.
  std::set<std::string> characters;
  std::size_t start = 0;
  // A character is stored when the next one starts, so the loop runs one past the last byte to
  // store the final one. The euro sign at offsets 128 to 130 is stored at i = 131, as substr(128,
  // 3).
  for (std::size_t i = 1; i <= utf8.size(); ++i) {
    if (i < utf8.size() && isContinuation(utf8[i])) continue;
    characters.insert(utf8.substr(start, i - start));
    start = i;
  }
  EXPECT_EQ(characters.size(), 256u);
}

}  // namespace
