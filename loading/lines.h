// Splits a stream into lines, reading it in large blocks. A line is
// everything up to a line break, which is not part of it; a last line
// without a line break is still a line, and no empty line follows a final
// line break. Lines may hold any bytes and be of any length.

#ifndef VELLUMSTONE_LOADING_LINES_H_
#define VELLUMSTONE_LOADING_LINES_H_

#include <cstddef>
#include <istream>
#include <string_view>
#include <vector>

struct LineReader {
  std::istream* in;
  std::vector<char> buffer;
  std::size_t begin;    // first byte not yet handed out
  std::size_t end;      // one past the last byte read
  std::size_t scanned;  // [begin, scanned) is known to hold no line break
  bool exhausted;       // the stream has nothing more to give
};

// A reader over `in` that reads `blockSize` bytes at a time.
// REQUIRES: blockSize > 0.
LineReader makeLineReader(std::istream& in, std::size_t blockSize = 1 << 18);

// Sets `line` to the next line and returns true, or returns false at the end
// of the stream (or when it can no longer be read). `line` views the
// reader's buffer and stays valid until the next call.
bool readLine(LineReader& reader, std::string_view& line);

#endif  // VELLUMSTONE_LOADING_LINES_H_
