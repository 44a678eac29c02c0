#include "loading/lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "loading/testdata/failing_stream.h"

namespace {

// Every line the reader hands out, "<too long>" for a line over the limit,
// and "<failed>" when reading failed.
std::vector<std::string> readAll(std::istream& in,
                                 std::size_t blockSize,
                                 std::size_t longestLine = LONGEST_LINE) {
  LineReader reader = makeLineReader(in, blockSize, longestLine);
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    LineRead got = readLine(reader, line);
    if (got == LineRead::ENDED) break;
    if (got == LineRead::FAILED) {
      lines.emplace_back("<failed>");
      EXPECT_EQ(readLine(reader, line), LineRead::FAILED) << "fails for good";
      break;
    }
    lines.emplace_back(got == LineRead::TOO_LONG ? "<too long>"
                                                 : std::string(line));
  }
  return lines;
}

std::vector<std::string> splitLines(const std::string& text,
                                    std::size_t blockSize,
                                    std::size_t longestLine = LONGEST_LINE) {
  std::istringstream in(text);
  return readAll(in, blockSize, longestLine);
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

TEST(LinesTest, LinesOverTheLimitAreSkippedWhole) {
  struct {
    std::string text;
    Lines expected;
  } cases[] = {
      {"abcd\nx", {"abcd", "x"}},  // exactly the limit
      {"abcde\nx", {"<too long>", "x"}},
      {"abcde", {"<too long>"}},
      {"x\nabcdefghijklmnopqrstuvwxyz\n\ny", {"x", "<too long>", "", "y"}},
      {"abcdefghijklmnopqrstuvwxyz", {"<too long>"}},
      {"abcdefghij\nklmnopqrst\n", {"<too long>", "<too long>"}},
  };
  for (std::size_t block : {1, 2, 3, 5, 7, 64}) {
    for (const auto& c : cases) {
      EXPECT_EQ(splitLines(c.text, block, 4), c.expected)
          << "block " << block << " text \"" << c.text << '"';
    }
  }
}

TEST(LinesTest, MemoryStaysBoundedWhateverTheLine) {
  std::string text = "head\n" + std::string(3000000, 'x') + "\ntail";
  std::istringstream in(text);
  LineReader reader = makeLineReader(in, 4096);
  std::string_view line;
  EXPECT_EQ(readLine(reader, line), LineRead::LINE);
  EXPECT_EQ(readLine(reader, line), LineRead::TOO_LONG);
  ASSERT_EQ(readLine(reader, line), LineRead::LINE);
  EXPECT_EQ(line, "tail");
  EXPECT_EQ(readLine(reader, line), LineRead::ENDED);
}

// A read that fails delivers nothing: the lines wholly within the reads
// before it are handed out, then the failure, never the cut-short line.
TEST(LinesTest, ReadErrorIsNotTheEndOfTheFile) {
  const std::string text = "one\ntwo\nthree\nfour";
  struct {
    std::size_t block;
    std::size_t failAt;
    Lines expected;
  } cases[] = {
      {1, 0, {"<failed>"}},
      {1, 4, {"one", "<failed>"}},
      {1, 9, {"one", "two", "<failed>"}},
      {4, 7, {"one", "<failed>"}},  // the read of bytes 4 to 7 fails
      {1, 17, {"one", "two", "three", "<failed>"}},
      {1, 18, {"one", "two", "three", "four"}},  // past the end: no failure
      {1 << 16, 17, {"<failed>"}},
  };
  for (const auto& c : cases) {
    FailingBuffer buffer(text, c.failAt);
    std::istream in(&buffer);
    EXPECT_EQ(readAll(in, c.block), c.expected)
        << "block " << c.block << " failing at " << c.failAt;
  }
  // While a long line is being skipped.
  FailingBuffer buffer("x\n" + std::string(50, 'y') + "\nz\n", 30);
  std::istream in(&buffer);
  EXPECT_EQ(readAll(in, 2, 8), (Lines{"x", "<failed>"}));
}

}  // namespace
