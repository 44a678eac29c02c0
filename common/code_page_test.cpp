#include "common/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace std::string_view_literals;

std::string asUtf8(std::string_view bytes, int page) {
  std::string out;
  appendAsUtf8(out, bytes, makeCodePage(page));
  return out;
}

TEST(CodePageTest, TextIsReadInItsCodePageOnlyWhenItIsNotUtf8) {
  struct {
    const char* label;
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
    for (char32_t c : table.high) EXPECT_NE(c, 0u) << page;
  }
  EXPECT_FALSE(makeCodePage(932).oneByte);
  // A page the system does not know is read as 1252.
  EXPECT_EQ(makeCodePage(4711).number, CODE_PAGE_WINDOWS_1252);
}

}  // namespace
