// Splits a stream into lines, reading it in blocks. A line is everything up
// to a line break, which is not part of it; a last line without a line break
// is still a line, and no empty line follows a final line break. Lines may
// hold any bytes. Memory stays bounded whatever the stream holds: a line
// longer than the limit is never held whole.

#ifndef VELLUMSTONE_LOADING_LINES_H_
#define VELLUMSTONE_LOADING_LINES_H_

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

// Bytes asked of the stream at a time: few reads, and a line never waits
// long for the next one.
inline constexpr std::size_t READ_BLOCK = 1 << 18;
// The longest line handed out, line break not counted: far more than any
// order needs.
inline constexpr std::size_t LONGEST_LINE = 1 << 20;

struct LineReader {
  std::istream* in;
  // Room for the longest line and a block. Left uninitialised, since every
  // byte is read before it is looked at: zeroing it would make a fuzzed
  // load about four times as slow.
  std::unique_ptr<char[]> buffer;
  std::size_t blockSize;
  std::size_t longestLine;
  std::size_t begin;    // first byte not yet handed out
  std::size_t end;      // one past the last byte read
  std::size_t scanned;  // [begin, scanned) is known to hold no line break
  bool ended;           // the stream has given all it has
  bool failed;          // the stream reported a read error
  bool stopped;         // the operator pressed Ctrl-C
};

// How a call to readLine went.
enum class LineRead {
  LINE,      // `line` holds the next line
  TOO_LONG,  // the next line was longer than the limit and was skipped
  ENDED,     // the stream has ended and every line has been handed out
  FAILED,    // reading the stream failed: an error, not its end
  STOPPED,   // the operator pressed Ctrl-C (see common/interrupt.h)
};

// A reader over `in` that reads `blockSize` bytes at a time and hands out
// lines of at most `longestLine` bytes.
// REQUIRES: blockSize > 0.
LineReader makeLineReader(std::istream& in,
                          std::size_t blockSize = READ_BLOCK,
                          std::size_t longestLine = LONGEST_LINE);

// Reads the next line. On LineRead::LINE `line` views the reader's buffer and
// stays valid until the next call. A line longer than the limit is skipped
// up to its line break without being held, and reported as TOO_LONG.
// Once the stream reports an error (its badbit), the whole lines read before
// it are still handed out, then every call returns FAILED; the line the
// error cut short is never handed out. Only a read that gives no byte ends
// the stream, so a stream may give fewer bytes than asked, as a pipe does.
// Ctrl-C is looked for once a block: once it is seen, every call returns
// STOPPED.
LineRead readLine(LineReader& reader, std::string_view& line);

#endif  // VELLUMSTONE_LOADING_LINES_H_
