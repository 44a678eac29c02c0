#include "common/shown_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "common/columns.h"

namespace {

using namespace std::string_view_literals;

std::string shown(std::string_view text) {
  std::string out;
  EXPECT_EQ(appendShownText(out, text), text.size()) << text;
  return out;
}

// Each character alone and between letters, as it is shown and the columns
// that takes: the names and numbers, the characters just outside each
// range that stay as they are, and the bytes of no character.
TEST(ShownTextTest, ControlsAreShownByNameOrNumber) {
  struct {
    const char* label;
    std::string_view text;
    std::string_view shown;
    std::size_t width;
  } cases[] = {
      {"empty", ""sv, ""sv, 0},
      {"printable ASCII", "AB12 North ~!"sv, "AB12 North ~!"sv, 13},
      {"NUL", "A\0B"sv, "A<0x00>B"sv, 8},
      {"BEL", "A\aB"sv, "A<0x07>B"sv, 8},
      {"TAB", "A\tB"sv, "A<TAB>B"sv, 7},
      {"LF", "A\nB"sv, "A<LF>B"sv, 6},
      {"VT", "A\vB"sv, "A<0x0B>B"sv, 8},
      {"CR", "A\rB"sv, "A<CR>B"sv, 6},
      {"ESC", "\x1b"sv, "<0x1B>"sv, 6},
      {"US, the last C0", "\x1f"sv, "<0x1F>"sv, 6},
      {"DEL", "x\x7f"sv, "x<0x7F>"sv, 7},
      {"U+0080, the first C1", "\xC2\x80"sv, "<0x80>"sv, 6},
      {"U+0085 next line", "\xC2\x85"sv, "<0x85>"sv, 6},
      {"U+009B control sequence introducer",
       "\xC2\x9B"
       "2J"sv,
       "<0x9B>2J"sv, 8},
      {"U+009D operating system command", "\xC2\x9D"sv, "<0x9D>"sv, 6},
      {"U+009F, the last C1", "\xC2\x9F"sv, "<0x9F>"sv, 6},
      {"U+00A0 no-break space", "\xC2\xA0"sv, "\xC2\xA0"sv, 1},
      {"u with diaeresis",
       "S\xC3\xBC"
       "d"sv,
       "S\xC3\xBC"
       "d"sv,
       3},
      {"U+200B zero width space", "\xE2\x80\x8B"sv, "<U+200B>"sv, 8},
      {"U+200D zero width joiner", "\xE2\x80\x8D"sv, "<U+200D>"sv, 8},
      {"U+200E left-to-right mark", "\xE2\x80\x8E"sv, "<U+200E>"sv, 8},
      {"U+200F right-to-left mark", "\xE2\x80\x8F"sv, "<U+200F>"sv, 8},
      {"U+2029 paragraph separator", "\xE2\x80\xA9"sv, "<U+2029>"sv, 8},
      {"U+202A left-to-right embedding", "\xE2\x80\xAA"sv, "<U+202A>"sv, 8},
      {"U+202E right-to-left override",
       "AB\xE2\x80\xAE"
       "21"sv,
       "AB<U+202E>21"sv, 12},
      {"U+202F narrow no-break space", "\xE2\x80\xAF"sv, "\xE2\x80\xAF"sv, 1},
      {"U+2065, unassigned", "\xE2\x81\xA5"sv, "\xE2\x81\xA5"sv, 1},
      {"U+2066 left-to-right isolate", "\xE2\x81\xA6"sv, "<U+2066>"sv, 8},
      {"U+2069 pop directional isolate", "\xE2\x81\xA9"sv, "<U+2069>"sv, 8},
      {"U+206A", "\xE2\x81\xAA"sv, "<U+206A>"sv, 8},
      {"U+FEFF zero width no-break space", "Nort\xEF\xBB\xBFh"sv,
       "Nort<U+FEFF>h"sv, 13},
      {"U+00AD soft hyphen", "\xC2\xAD"sv, "<U+00AD>"sv, 8},
      {"U+FE0F variation selector", "\xEF\xB8\x8F"sv, "\xEF\xB8\x8F"sv, 0},
      {"Tokyo, wide", "\xE6\x9D\xB1\xE4\xBA\xAC"sv,
       "\xE6\x9D\xB1\xE4\xBA\xAC"sv, 4},
      {"a combining acute", "e\xCC\x81"sv, "e\xCC\x81"sv, 1},
      {"a stray byte 0x80", "A\x80"sv, "A<0x80>"sv, 7},
      {"a stray byte 0x9D",
       "\x9D"
       "12"sv,
       "<0x9D>12"sv, 8},
      {"a stray byte 0x9F", "\x9F"sv, "<0x9F>"sv, 6},
      {"a stray byte 0xA0", "\xA0"sv, "\xA0"sv, 1},
      {"a Windows-1252 u with diaeresis",
       "S\xFC"
       "d"sv,
       "S\xFC"
       "d"sv,
       3},
      {"a lead byte cut short", "\xC3"sv, "\xC3"sv, 1},
      {"a lead byte before a C1's second byte", "\xE2\x9D"sv, "\xE2<0x9D>"sv,
       7},
      {"overlong C0 80", "\xC0\x80"sv, "\xC0<0x80>"sv, 7},
      {"a surrogate", "\xED\xA0\x80"sv, "\xED\xA0<0x80>"sv, 8},
      {"a title set by an escape sequence", "\x1b]0;PWNED\a"sv,
       "<0x1B>]0;PWNED<0x07>"sv, 20},
      {"the alternate screen", "\x1b[?1049h"sv, "<0x1B>[?1049h"sv, 13},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(c.text), c.shown) << c.label;
    EXPECT_EQ(shownWidth(c.text), c.width) << c.label;
    std::ostringstream written;
    writeShownText(written, c.text);
    EXPECT_EQ(written.str(), c.shown) << c.label;
  }
}

// Printable ASCII is recognised eight bytes at a time: every byte value at
// every place of texts longer and shorter than a word, against the rule
// byte by byte, and an escape in a word's last byte and the next word's
// first is shown.
TEST(ShownTextTest, PlainTextIsPrintableAsciiThroughout) {
  for (std::size_t size = 1; size <= 17; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (int value = 0; value < 256; ++value) {
        std::string text(size, 'x');
        text[at] = static_cast<char>(value);
        bool printable = value >= 0x20 && value <= 0x7E;
        ASSERT_EQ(isPlainText(text), printable)
            << "size " << size << ", byte " << value << " at " << at;
      }
    }
  }
  EXPECT_TRUE(isPlainText(""));
  EXPECT_EQ(shown("ABCDEFG\x1BHIJKLMN\x7F"), "ABCDEFG<0x1B>HIJKLMN<0x7F>");
  EXPECT_EQ(shown("ABCDEFGH\x1BIJ"), "ABCDEFGH<0x1B>IJ");
  EXPECT_EQ(shownWidth("ABCDEFGH\x1BIJ"), 16u);
}

// A bound counts characters, an escaped one as one, a byte of no character
// as one, and stops at a character's end, never inside its bytes.
TEST(ShownTextTest, ABoundCountsCharacters) {
  struct {
    const char* label;
    std::string_view text;
    std::size_t limit;
    std::string_view shown;
    std::size_t taken;
  } cases[] = {
      {"nothing of a text", "abc"sv, 0, ""sv, 0},
      {"part of an ASCII text", "abcdef"sv, 4, "abcd"sv, 4},
      {"an ASCII text that fits", "abc"sv, 3, "abc"sv, 3},
      {"an escape counts one",
       "a\x1b"
       "bc"sv,
       3, "a<0x1B>b"sv, 3},
      {"up to an escape", "ab\x1b"sv, 2, "ab"sv, 2},
      {"a wide character counts one",
       "\xE6\x9D\xB1\xE4\xBA\xAC"
       "x"sv,
       1, "\xE6\x9D\xB1"sv, 3},
      {"a right-to-left override counts one",
       "\xE2\x80\xAE"
       "ab"sv,
       2, "<U+202E>a"sv, 4},
      {"a stray byte counts one",
       "\xFF\x9D"
       "a"sv,
       2, "\xFF<0x9D>"sv, 2},
  };
  for (const auto& c : cases) {
    std::string out = "before ";
    EXPECT_EQ(appendShownText(out, c.text, c.limit), c.taken) << c.label;
    EXPECT_EQ(out, "before " + std::string(c.shown)) << c.label;
  }
}

// A long text is written whole, its escapes and all: a path of megabytes.
TEST(ShownTextTest, LongTextIsWrittenWhole) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    text += "ab\x1b\xE2\x80\xAE\xC3\xBC";
    expected += "ab<0x1B><U+202E>\xC3\xBC";
  }
  std::ostringstream written;
  writeShownText(written, text);
  EXPECT_EQ(written.str(), expected);
  EXPECT_EQ(shownWidth(text), 100000u * 17);
}

// A field of A: padded by the columns shown, an escape's six or eight
// among them; a text wider than its field is written whole.
TEST(ShownTextTest, RightAlignedByTheShownWidth) {
  struct {
    const char* label;
    std::string_view text;
    std::string_view field;
  } cases[] = {
      {"ASCII", "AB12"sv, "        AB12"sv},
      {"an escape",
       "AB\x1b"
       "12"sv,
       "  AB<0x1B>12"sv},
      {"a stray byte 0x9D",
       "AB\x9D"
       "1"sv,
       "   AB<0x9D>1"sv},
      {"a right-to-left override",
       "AB\xE2\x80\xAE"
       "12"sv,
       "AB<U+202E>12"sv},
      {"wider than the field", "North\x1b\x1b"sv, "North<0x1B><0x1B>"sv},
      {"wide letters",
       "\xE6\x9D\xB1\xE4\xBA\xAC"
       "1016"sv,
       "    \xE6\x9D\xB1\xE4\xBA\xAC"
       "1016"sv},
  };
  for (const auto& c : cases) {
    std::string out;
    appendRightAlignedShown(out, c.text, 12);
    EXPECT_EQ(out, c.field) << c.label;
  }
}

}  // namespace
