#include "loading/lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> splitLines(const std::string& text,
                                    std::size_t blockSize) {
  std::istringstream in(text);
  LineReader reader = makeLineReader(in, blockSize);
  std::vector<std::string> lines;
  std::string_view line;
  while (readLine(reader, line)) lines.emplace_back(line);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(LinesTest, SplitsAsGetlineDoesWhateverTheBlockSize) {
  struct {
    std::string text;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one\r", "two\r"}},
      {"\n\nthree\n\n", {"", "", "three", ""}},
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (std::size_t block : {1, 2, 3, 7, 1 << 16}) {
    for (const auto& c : cases) {
      EXPECT_EQ(splitLines(c.text, block), c.expected)
          << "block " << block << " text \"" << c.text << '"';
    }
  }
}

TEST(LinesTest, LineLongerThanManyBlocks) {
  std::string longLine(3000000, 'x');
  Lines lines = splitLines("head\n" + longLine + "\ntail", 4096);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], longLine);
  EXPECT_EQ(lines[2], "tail");
}

}  // namespace
