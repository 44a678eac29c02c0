/*
 * Feeds short texts to the line reader in blocks of chosen sizes and compares the lines it hands
 * out with an expected list. A text becomes a byte source, the source goes into a reader, and a
 * loop collects lines until the reader reports something other than DONE. Small blocks matter
 * most: they put line breaks, the length limit and the end of the source on different sides of a
 * block boundary, so the reader's refilling is tested along with its splitting.
 */
#include "loading/lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/testdata/byte_source.h"

namespace {

// Every line the reader hands out, "<too long>" for a line over the limit,
// and "<failed>" or "<interrupted>" when the source stopped so.
std::vector<std::string> readAll(FixedBytes& bytes,
                                 std::size_t blockSize,
                                 std::size_t longestLine = LONGEST_LINE) {
  LineReader reader = makeLineReader(sourceOf(bytes), blockSize, longestLine);
  std::vector<std::string> lines;
  Line line{};
  for (;;) {
    IoStatus got = readLine(reader, line);
    // A normal end adds no marker, so a list that simply stops means the source was read to its
    // end.
    if (got == IoStatus::ENDED) break;
    if (got != IoStatus::DONE) {
      lines.emplace_back(got == IoStatus::FAILED ? "<failed>"
                                                 : "<interrupted>");
      // The extra call checks that the status sticks: a reader whose status is no longer DONE must
      // not ask its source for more.
      EXPECT_EQ(readLine(reader, line), got) << "stops for good";
      break;
    }
    // The text is copied because the next call may move or overwrite the buffer it views.
    lines.emplace_back(line.tooLong ? "<too long>" : std::string(line.text));
  }
  return lines;
}

std::vector<std::string> splitLines(const std::string& text,
                                    std::size_t blockSize,
                                    std::size_t longestLine = LONGEST_LINE) {
  FixedBytes bytes(text);
  return readAll(bytes, blockSize, longestLine);
}

using Lines = std::vector<std::string>;

// The text with a NUL is built with its length, 5, since a plain literal would end at the NUL.
// With blocks of one byte, the CR of "one\r\n" is the last byte held when it is found, so the
// reader has to fetch one more before it can tell CR LF from CR alone.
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
  // The block size decides which check catches a long line. With blocks of 1 and a limit of 4,
  // "abcde" is given up once 5 bytes are held without a line break; with blocks of 64 the break is
  // already in the buffer and the measured length of 5 is refused.
  for (std::size_t block : {1, 2, 3, 5, 7, 64}) {
    for (const auto& c : cases) {
      EXPECT_EQ(splitLines(c.text, block, 4), c.expected)
          << "block " << block << " text \"" << c.text << '"';
    }
  }
}

TEST(LinesTest, MemoryStaysBoundedWhateverTheLine) {
  // The middle line is nearly three times the default limit of 1048576 bytes, and the buffer has
  // room for only 4096 more than that. The reader therefore has to drop the line piece by piece
  // and still find the break before "tail".
  FixedBytes text("head\n" + std::string(3000000, 'x') + "\ntail");
  LineReader reader = makeLineReader(sourceOf(text), 4096);
  Line line{};
  EXPECT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_FALSE(line.tooLong);
  EXPECT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_TRUE(line.tooLong);
  ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.text, "tail");
  EXPECT_EQ(readLine(reader, line), IoStatus::ENDED);
}

// A read that fails or is interrupted ends the lines: those that arrived
// whole before it are handed out, then how it stopped, never the line it cut
// short.
TEST(LinesTest, ReadErrorAndCtrlCAreNotTheEndOfTheFile) {
  // The lines end after 4, 8 and 14 bytes and the text after 18, which gives the stops below their
  // meaning. Stopping at 7 leaves "two" without its break, so it is dropped; stopping at 8 keeps
  // it. At 18 every byte has arrived, and "four" counts as a last line.
  const std::string text = "one\ntwo\nthree\nfour";
  struct {
    std::size_t block;
    std::size_t stopAt;
    IoStatus stop;
    Lines expected;
  } cases[] = {
      {1, 0, IoStatus::FAILED, {"<failed>"}},
      {1, 4, IoStatus::FAILED, {"one", "<failed>"}},
      {1, 9, IoStatus::FAILED, {"one", "two", "<failed>"}},
      {4, 7, IoStatus::FAILED, {"one", "<failed>"}},
      {1, 17, IoStatus::FAILED, {"one", "two", "three", "<failed>"}},
      {1 << 16, 17, IoStatus::FAILED, {"one", "two", "three", "<failed>"}},
      {1 << 16, 8, IoStatus::INTERRUPTED, {"one", "two", "<interrupted>"}},
      {3, 0, IoStatus::INTERRUPTED, {"<interrupted>"}},
      {1, 18, IoStatus::FAILED, {"one", "two", "three", "four"}},  // no stop
  };
  for (const auto& c : cases) {
    FixedBytes bytes(text, c.stopAt, c.block, c.stop);
    EXPECT_EQ(readAll(bytes, c.block), c.expected)
        << "block " << c.block << " stopping at " << c.stopAt;
  }
  // While a long line is being skipped.
  FixedBytes bytes("x\n" + std::string(50, 'y') + "\nz\n", 30);
  // The stop at byte 30 falls among the y's, after the reader has passed its limit of 8 and begun
  // to skip. The failure has to win: no "<too long>" is handed out for a line whose end was never
  // seen.
  EXPECT_EQ(readAll(bytes, 2, 8), (Lines{"x", "<failed>"}));
}

}  // namespace
