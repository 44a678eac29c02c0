#include "loading/lines.h"

#include <cstring>
#include <utility>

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
  IoResult got =
      reader.source(reader.buffer.get() + reader.end, reader.blockSize);
  reader.end += got.bytes;
  reader.status = got.status;
}

// Passes over the rest of a line longer than the limit, keeping none of it,
// up to its line break or the end of the source. False when the source
// failed or was interrupted first.
bool skipLongLine(LineReader& reader) {
  for (;;) {
    reader.begin = reader.end = reader.scanned = 0;
    if (reader.status == IoStatus::ENDED) return true;
    if (reader.status != IoStatus::DONE) return false;
    refill(reader);
    const char* data = reader.buffer.get();
    const void* found = std::memchr(data, reader.lineBreak, reader.end);
    if (found != nullptr) {
      reader.begin = reader.scanned =
          static_cast<const char*>(found) - data + 1;
      return true;
    }
  }
}

// Looks at the first line break of the source: CR alone makes CR the line
// break of the whole file.
void chooseLineBreak(LineReader& reader) {
  reader.lineBreakKnown = true;
  std::size_t i = reader.begin;
  for (;;) {
    const char* data = reader.buffer.get();
    for (; i < reader.end; ++i) {
      if (data[i] == '\n') return;
      if (data[i] == '\r') break;
    }
    bool atCr = i < reader.end;
    if (atCr && i + 1 < reader.end) {
      if (data[i + 1] != '\n') reader.lineBreak = '\r';
      return;
    }
    // Reads on until the byte after the first line break is in, as long as
    // the first line fits.
    if (reader.status != IoStatus::DONE ||
        reader.end - reader.begin > reader.longestLine) {
      if (atCr && reader.status == IoStatus::ENDED) reader.lineBreak = '\r';
      return;
    }
    std::size_t offset = i - reader.begin;
    refill(reader);
    i = reader.begin + offset;
  }
}

}  // namespace

LineReader makeLineReader(ByteSource source,
                          std::size_t blockSize,
                          std::size_t longestLine) {
  return LineReader{
      std::move(source),
      std::make_unique_for_overwrite<char[]>(longestLine + blockSize),
      blockSize,
      longestLine,
      0,
      0,
      0,
      IoStatus::DONE,
      '\n',
      false};
}

IoStatus readLine(LineReader& reader, Line& line) {
  if (!reader.lineBreakKnown) chooseLineBreak(reader);
  for (;;) {
    const char* data = reader.buffer.get();
    const void* found = std::memchr(data + reader.scanned, reader.lineBreak,
                                    reader.end - reader.scanned);
    if (found != nullptr) {
      std::size_t stop = static_cast<const char*>(found) - data;
      std::size_t length = stop - reader.begin;
      bool tooLong = length > reader.longestLine;
      line = {tooLong ? std::string_view()
                      : std::string_view(data + reader.begin, length),
              tooLong};
      reader.begin = reader.scanned = stop + 1;
      return IoStatus::DONE;
    }
    reader.scanned = reader.end;
    if (reader.end - reader.begin > reader.longestLine) {
      if (!skipLongLine(reader)) return reader.status;
      line = {std::string_view(), true};
      return IoStatus::DONE;
    }
    if (reader.status == IoStatus::ENDED && reader.begin < reader.end) {
      line = {std::string_view(data + reader.begin, reader.end - reader.begin),
              false};
      reader.begin = reader.scanned = reader.end;
      return IoStatus::DONE;
    }
    if (reader.status != IoStatus::DONE) return reader.status;
    refill(reader);
  }
}
