#include "loading/text.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

#include "loading/testdata/failing_stream.h"

using namespace std::string_literals;

namespace {

// The UTF-16 bytes of `units`, after a byte-order mark.
std::string utf16(const std::u16string& units, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t u : units) {
    char high = static_cast<char>(u >> 8);
    char low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// What a TextReader over `bytes` hands out, read `block` bytes at a time.
std::string textOf(const std::string& bytes, std::size_t block) {
  std::istringstream in(bytes);
  TextReader text(*in.rdbuf());
  std::string all(block, '\0');
  std::string got;
  for (;;) {
    std::streamsize n =
        text.sgetn(all.data(), static_cast<std::streamsize>(block));
    if (n <= 0) break;
    got.append(all.data(), static_cast<std::size_t>(n));
  }
  return got;
}

TEST(TextTest, WithoutAMarkTheBytesPassAsTheyAre) {
  for (const std::string& bytes :
       {std::string(""), std::string("h"), std::string("\xFF"),
        std::string("\xFF\x41 header\n"), std::string("\xFE\xFE\n"),
        std::string("\xEF\xBB\xBFheader\nline\n")}) {
    for (std::size_t block : {1, 3, 4096}) {
      EXPECT_EQ(textOf(bytes, block), bytes) << bytes << " " << block;
    }
  }
}

TEST(TextTest, Utf16DecodesToTheSameCharactersAsUtf8) {
  // "h\r\n", e acute, a CJK letter, a letter beyond the first plane, "\n".
  const std::u16string units = u"h\r\n\u00e9\u6771\U0001F600\n";
  const std::string utf8 =
      "\xEF\xBB\xBF"
      "h\r\n\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80\n";
  for (bool bigEndian : {false, true}) {
    for (std::size_t block : {1, 2, 3, 5, 4096}) {
      EXPECT_EQ(textOf(utf16(units, bigEndian), block), utf8)
          << bigEndian << " " << block;
    }
  }
}

TEST(TextTest, InvalidUtf16StandsAsOneUndecodableByte) {
  const std::string bad(1, UNDECODABLE);
  struct {
    std::u16string units;
    std::string text;  // after the mark
  } cases[] = {
      {u"a\xD800"
       u"b",
       "a" + bad + "b"},
      {u"a\xDC00"
       u"b",
       "a" + bad + "b"},
      {u"a\xD800", "a" + bad},
      {u"\xD800\xD800\xDC00", bad + "\xF0\x90\x80\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textOf(utf16(c.units, false), 7), "\xEF\xBB\xBF" + c.text);
  }
  // An odd byte at the end.
  EXPECT_EQ(textOf(utf16(u"ab", true) + "\x00"s.substr(0, 1), 4096),
            "\xEF\xBB\xBF"
            "ab" +
                bad);
}

// A read that fails part-way: what was decoded before it is handed out,
// with the line break just before the failure, then the next read fails.
TEST(TextTest, FailureComesAfterTheTextBeforeIt) {
  std::string bytes = utf16(u"header\nline two\n", false);
  FailingPartWay source(bytes, 16);  // the mark, "header" and its line break
  TextReader text(source);
  std::istream in(&text);
  std::string got(100, '\0');
  in.read(got.data(), 100);
  EXPECT_FALSE(in.bad());
  EXPECT_EQ(got.substr(0, static_cast<std::size_t>(in.gcount())),
            "\xEF\xBB\xBF"
            "header\n");
  in.clear();
  in.read(got.data(), 100);
  EXPECT_TRUE(in.bad());
}

}  // namespace
