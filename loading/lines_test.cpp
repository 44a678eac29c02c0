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
    if (got == IoStatus::ENDED) break;
    if (got != IoStatus::DONE) {
      lines.emplace_back(got == IoStatus::FAILED ? "<failed>"
                                                 : "<interrupted>");
      EXPECT_EQ(readLine(reader, line), got) << "stops for good";
      break;
    }
    lines.emplace_back(line.kind == LineKind::TOO_LONG
                           ? "<too long>"
                           : std::string(line.text));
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

TEST(LinesTest, EveryLineEndEndsALineWhateverTheBlockSize) {
  struct {
    std::string text;
    Lines expected;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\rtwo\nthree\r\nfour", {"one", "two", "three", "four"}},
      {"one\r", {"one"}},
      {"\r\n", {""}},
      {"\r\r\n\n", {"", "", ""}},
      {"\n\r", {"", ""}},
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
      {"abcd\nx", {"abcd", "x"}},    // exactly the limit
      {"abcd\r\nx", {"abcd", "x"}},  // the line end not counted
      {"abcd\rx", {"abcd", "x"}},
      {"abcde\r\nx", {"<too long>", "x"}},
      {"abcdefgh\rx\ry", {"<too long>", "x", "y"}},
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
  FixedBytes text("head\n" + std::string(3000000, 'x') + "\ntail");
  LineReader reader = makeLineReader(sourceOf(text), 4096);
  Line line{};
  EXPECT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.kind, LineKind::TEXT);
  EXPECT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.kind, LineKind::TOO_LONG);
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

// A held place comes back to the same lines, numbered the same, however
// far the reader went after it; the line ends and numbers go on from there.
TEST(LinesTest, HeldPlacesComeBack) {
  for (std::size_t block : {1, 3, 64}) {
    FixedBytes bytes("one\r\ntwo\rthree\nfour\r");
    LineReader reader = makeLineReader(sourceOf(bytes), block, 16);
    Line line{};
    ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
    LinePlace afterOne = holdPlace(reader);
    ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
    LinePlace afterTwo = holdPlace(reader);
    ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
    ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
    EXPECT_EQ(line.text, "four");
    returnTo(reader, afterTwo);
    letGo(reader);
    ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
    EXPECT_EQ(line.text, "three");
    EXPECT_EQ(line.number, 3);
    returnTo(reader, afterOne);
    letGo(reader);
    Lines rest;
    while (readLine(reader, line) == IoStatus::DONE) {
      rest.emplace_back(std::to_string(line.number) + " " +
                        std::string(line.text));
    }
    EXPECT_EQ(rest, (Lines{"2 two", "3 three", "4 four"})) << block;
  }
}

// While a place is held, nothing is skipped: a line that does not fit
// beside what the hold keeps is NO_ROOM and stays to be read once the hold
// is let go.
TEST(LinesTest, HeldPlaceKeepsWhatItNeeds) {
  FixedBytes bytes("a\n" + std::string(30, 'b') + "\nc\n");
  LineReader reader = makeLineReader(sourceOf(bytes), 4, 8);
  Line line{};
  ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
  LinePlace start = holdPlace(reader);
  ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.kind, LineKind::NO_ROOM);
  EXPECT_EQ(line.number, 2);
  returnTo(reader, start);
  letGo(reader);
  ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.kind, LineKind::TOO_LONG);
  ASSERT_EQ(readLine(reader, line), IoStatus::DONE);
  EXPECT_EQ(line.text, "c");
  EXPECT_EQ(line.number, 3);
}

// The offset counts every byte handed out, a line skipped as too long and
// each byte of its line end included.
TEST(LinesTest, OffsetCountsWhatWasRead) {
  FixedBytes bytes("ab\r\n" + std::string(20, 'x') + "\rcd");
  LineReader reader = makeLineReader(sourceOf(bytes), 4, 8);
  Line line{};
  readLine(reader, line);
  readLine(reader, line);
  EXPECT_EQ(line.kind, LineKind::TOO_LONG);
  readLine(reader, line);
  EXPECT_EQ(line.text, "cd");
  EXPECT_EQ(textOffset(reader), bytes.bytes.size());
}

}  // namespace
