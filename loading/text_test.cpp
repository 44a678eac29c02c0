#include "loading/text.h"

#include <gtest/gtest.h>

#include <string>

#include "loading/testdata/byte_source.h"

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

// What a TextReader over `bytes` hands out, asked for `block` bytes at a
// time, its source giving at most `sourceBlock` at a time.
std::string textOf(const std::string& bytes,
                   std::size_t block,
                   std::size_t sourceBlock = std::string::npos) {
  FixedBytes from(bytes, std::string::npos, sourceBlock);
  TextReader text(sourceOf(from));
  std::string all(block, '\0');
  std::string got;
  for (;;) {
    IoResult n = readText(text, all.data(), block);
    if (n.status != IoStatus::DONE) {
      EXPECT_EQ(n.status, IoStatus::ENDED);
      break;
    }
    EXPECT_GT(n.bytes, 0u);
    got.append(all.data(), n.bytes);
  }
  return got;
}

TEST(TextTest, WithoutAMarkTheBytesPassAsTheyAre) {
  for (const std::string& bytes :
       {std::string(""), std::string("h"), std::string("\xFF"),
        std::string("\xFF\x41 header\n"), std::string("\xFE\xFE\n"),
        std::string("\xEF\xBB"), std::string("\xEF\xBB\xBE\n"),
        std::string("\xEF\xBBheader\n")}) {
    for (std::size_t block : {1, 3, 4096}) {
      EXPECT_EQ(textOf(bytes, block), bytes) << bytes << " " << block;
    }
  }
}

// A byte-order mark is no part of the text, whatever the reads split.
TEST(TextTest, AUtf8MarkIsLeftOut) {
  for (std::size_t block : {1, 2, 3, 4096}) {
    EXPECT_EQ(textOf("\xEF\xBB\xBFheader\nline\n", block), "header\nline\n")
        << block;
    EXPECT_EQ(textOf("\xEF\xBB\xBF", block), "") << block;
  }
}

TEST(TextTest, Utf16DecodesToTheSameCharactersAsUtf8) {
  // "h\r\n", e acute, a CJK letter, a letter beyond the first plane, "\n".
  const std::u16string units = u"h\r\n\u00e9\u6771\U0001F600\n";
  const std::string utf8 = "h\r\n\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80\n";
  for (bool bigEndian : {false, true}) {
    for (std::size_t block : {1, 2, 3, 5, 4096}) {
      EXPECT_EQ(textOf(utf16(units, bigEndian), block), utf8)
          << bigEndian << " " << block;
    }
  }
}

// Characters at the edges of UTF-8's lengths and surrogate pairs, with
// every unit and pair split across the source's reads.
TEST(TextTest, BoundaryUnitsDecodeWhereverTheReadsSplitThem) {
  const std::string bad(1, UNDECODABLE);
  struct {
    std::u16string units;
    std::string text;  // after the mark
  } cases[] = {
      {u"\u007F\u0080", "\x7F\xC2\x80"},
      {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {u"\xDC00\xDC00", bad + bad},
      {u"\xD800\xE000", bad + "\xEE\x80\x80"},
      {u"\xDBFF\xDFFFz", "\xF4\x8F\xBF\xBFz"},
  };
  for (const auto& c : cases) {
    for (bool bigEndian : {false, true}) {
      for (std::size_t sourceBlock : {1, 2, 3, 5, 4096}) {
        EXPECT_EQ(textOf(utf16(c.units, bigEndian), 4096, sourceBlock), c.text)
            << c.text << " " << bigEndian << " " << sourceBlock;
      }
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
    EXPECT_EQ(textOf(utf16(c.units, false), 7), c.text);
  }
  // An odd byte at the end.
  EXPECT_EQ(textOf(utf16(u"ab", true) + "\x00"s.substr(0, 1), 4096),
            "ab" + bad);
}

// A read that fails or is interrupted part-way: what was decoded before it
// is handed out, then how it stopped, and never half a character.
TEST(TextTest, StopComesAfterTheTextBeforeIt) {
  std::string bytes = utf16(u"header\nline \U0001F600\n", false);
  struct {
    std::size_t stopAt;
    IoStatus stop;
    std::string text;
  } cases[] = {
      // "header" and its line break, after the mark.
      {16, IoStatus::FAILED, "header\n"},
      {16, IoStatus::INTERRUPTED, "header\n"},
      // Half of the surrogate pair after "line ".
      {28, IoStatus::FAILED, "header\nline "},
      // A byte that arrived before the failure, as any other file's.
      {1, IoStatus::FAILED, "\xFF"},
  };
  for (const auto& c : cases) {
    FixedBytes from(bytes, c.stopAt, 3, c.stop);
    TextReader text(sourceOf(from));
    std::string got;
    char buffer[100];
    IoResult n{};
    while ((n = readText(text, buffer, sizeof buffer)).status ==
           IoStatus::DONE) {
      got.append(buffer, n.bytes);
    }
    EXPECT_EQ(n.status, c.stop) << c.stopAt;
    EXPECT_EQ(got, c.text) << c.stopAt;
    EXPECT_EQ(readText(text, buffer, sizeof buffer).status, c.stop)
        << "stops for good";
  }
}

// Each word is read on its own: one in UTF-8 stays so beside one in the
// code page, whatever separates them.
TEST(TextTest, OnlyTheWordsThatAreNotUtf8AreReadInTheCodePage) {
  struct {
    std::string text;
    std::string utf8;
  } cases[] = {
      {"Z\xC3\xBCrich;K\xF6ln", "Z\xC3\xBCrich;K\xC3\xB6ln"},
      {"K\xF6ln,Z\xC3\xBCrich", "K\xC3\xB6ln,Z\xC3\xBCrich"},
      {"\"K\xF6ln\"\"Z\xC3\xBCrich\"", "\"K\xC3\xB6ln\"\"Z\xC3\xBCrich\""},
      {"K\xF6ln Z\xC3\xBCrich\tM\xFCller\nZ\xC3\xBCrich",
       "K\xC3\xB6ln Z\xC3\xBCrich\tM\xC3\xBCller\nZ\xC3\xBCrich"},
  };
  const CodePage page = makeCodePage(CODE_PAGE_WINDOWS_1252);
  for (const auto& c : cases) {
    std::string out = "kept ";
    appendWordsAsUtf8(out, c.text, page);
    EXPECT_EQ(out, "kept " + c.utf8) << c.text;
  }
}

// A pipe's next read may wait: what the last one brought is handed out
// before the source is read again.
TEST(TextTest, WhatIsDecodedGoesOutBeforeTheNextRead) {
  FixedBytes from(utf16(u"ab\ncd\n", false), std::string::npos, 4);
  TextReader text(sourceOf(from));
  char buffer[100];
  IoResult n = readText(text, buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n.bytes), "ab");
  EXPECT_EQ(from.delivered, 6u);  // the mark and "ab"
}

}  // namespace
