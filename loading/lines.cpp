#include "loading/lines.h"

#include <cstring>
#include <ios>

#include "common/interrupt.h"

namespace {

// Moves the unfinished line to the front of the buffer and reads a block
// after it. The unfinished line is never longer than the limit, so a block
// always fits.
void refill(LineReader& reader) {
  std::size_t pending = reader.end - reader.begin;
  std::memmove(reader.buffer.get(), reader.buffer.get() + reader.begin,
               pending);
  reader.scanned -= reader.begin;
  reader.begin = 0;
  reader.end = pending;
  // A short read before this one left the end-of-file flag set.
  reader.in->clear(reader.in->rdstate() & std::ios::badbit);
  reader.in->read(reader.buffer.get() + reader.end,
                  static_cast<std::streamsize>(reader.blockSize));
  std::streamsize got = reader.in->gcount();
  if (got > 0) reader.end += static_cast<std::size_t>(got);
  if (interrupted()) {
    reader.stopped = true;
  } else if (reader.in->bad()) {
    reader.failed = true;
  } else if (got == 0) {
    reader.ended = true;
  }
}

// Passes over the rest of a line longer than the limit, keeping none of it,
// up to its line break or the end of the stream.
LineRead skipLongLine(LineReader& reader) {
  for (;;) {
    reader.begin = reader.end = reader.scanned = 0;
    if (reader.stopped) return LineRead::STOPPED;
    if (reader.failed) return LineRead::FAILED;
    if (reader.ended) return LineRead::TOO_LONG;
    refill(reader);
    const char* data = reader.buffer.get();
    const void* found = std::memchr(data, '\n', reader.end);
    if (found != nullptr) {
      reader.begin = reader.scanned =
          static_cast<const char*>(found) - data + 1;
      return LineRead::TOO_LONG;
    }
  }
}

}  // namespace

LineReader makeLineReader(std::istream& in,
                          std::size_t blockSize,
                          std::size_t longestLine) {
  return LineReader{
      &in,
      std::make_unique_for_overwrite<char[]>(longestLine + blockSize),
      blockSize,
      longestLine,
      0,
      0,
      0,
      false,
      false,
      false};
}

LineRead readLine(LineReader& reader, std::string_view& line) {
  for (;;) {
    const char* data = reader.buffer.get();
    const void* found =
        std::memchr(data + reader.scanned, '\n', reader.end - reader.scanned);
    if (found != nullptr) {
      std::size_t stop = static_cast<const char*>(found) - data;
      std::size_t length = stop - reader.begin;
      line = std::string_view(data + reader.begin, length);
      reader.begin = reader.scanned = stop + 1;
      return length > reader.longestLine ? LineRead::TOO_LONG : LineRead::LINE;
    }
    reader.scanned = reader.end;
    if (reader.end - reader.begin > reader.longestLine) {
      return skipLongLine(reader);
    }
    if (reader.stopped) return LineRead::STOPPED;
    if (reader.failed) return LineRead::FAILED;
    if (reader.ended) {
      if (reader.begin == reader.end) return LineRead::ENDED;
      line = std::string_view(data + reader.begin, reader.end - reader.begin);
      reader.begin = reader.scanned = reader.end;
      return LineRead::LINE;
    }
    refill(reader);
  }
}
