// Splits a source into lines, reading it in blocks. A line is everything up
// to a line break, which is not part of it; a last line without a line break
// is still a line, and no empty line follows a final line break. The line
// break is LF (a CR before it stays in the line), or CR when the first line
// ends in CR alone, as an old Macintosh saves text. Lines may hold any
// bytes. Memory stays bounded whatever the source holds: a line
// longer than the limit is never held whole.

#ifndef VELLUMSTONE_LOADING_LINES_H_
#define VELLUMSTONE_LOADING_LINES_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/platform.h"
#include "loading/source.h"

// Bytes asked of the source at a time: few reads, and a line never waits
// long for the next one.
inline constexpr std::size_t READ_BLOCK = 1 << 18;
// The longest line handed out, line break not counted: far more than any
// order needs.
inline constexpr std::size_t LONGEST_LINE = 1 << 20;

struct LineReader {
  ByteSource source;
  // Room for the longest line and a block. Left uninitialised, since every
  // byte is read before it is looked at: zeroing it would make a fuzzed
  // load about four times as slow.
  std::unique_ptr<char[]> buffer;
  std::size_t blockSize;
  std::size_t longestLine;
  std::size_t begin;    // first byte not yet handed out
  std::size_t end;      // one past the last byte read
  std::size_t scanned;  // [begin, scanned) is known to hold no line break
  IoStatus status;      // DONE until the source ends, fails or is interrupted
  char lineBreak;       // '\n', or '\r' for a file of CR line ends
  bool lineBreakKnown;  // chosen once the first block has been read
};

// One line handed out by readLine.
struct Line {
  std::string_view text;  // views the reader's buffer until the next call
  bool tooLong;           // longer than the limit: skipped, `text` is empty
};

// A reader over `source` that reads `blockSize` bytes at a time and hands out
// lines of at most `longestLine` bytes.
// REQUIRES: blockSize > 0.
LineReader makeLineReader(ByteSource source,
                          std::size_t blockSize = READ_BLOCK,
                          std::size_t longestLine = LONGEST_LINE);

// Reads the next line into `line` and returns DONE. A line longer than the
// limit is skipped up to its line break without being held, and handed out
// as too long. Once every line is handed out, returns how the source ended:
// ENDED, FAILED or INTERRUPTED, and the same on every later call. The lines
// that arrived whole before a failure or an interruption are all handed out
// first; the line it cut short never is. Only a read that gives no byte ends
// the source, so it may give fewer bytes than asked, as a pipe does.
IoStatus readLine(LineReader& reader, Line& line);

#endif  // VELLUMSTONE_LOADING_LINES_H_
