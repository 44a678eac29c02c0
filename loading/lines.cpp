#include "loading/lines.h"

#include <cstring>

namespace {

// Moves the unfinished line to the front of the buffer, grows the buffer
// when that line fills it, and reads more after it.
void refill(LineReader& reader) {
  std::size_t pending = reader.end - reader.begin;
  if (reader.begin > 0) {
    std::memmove(reader.buffer.data(), reader.buffer.data() + reader.begin,
                 pending);
    reader.scanned -= reader.begin;
    reader.begin = 0;
    reader.end = pending;
  }
  if (reader.end == reader.buffer.size()) {
    reader.buffer.resize(reader.buffer.size() * 2);
  }
  reader.in->read(
      reader.buffer.data() + reader.end,
      static_cast<std::streamsize>(reader.buffer.size() - reader.end));
  std::streamsize got = reader.in->gcount();
  if (got <= 0) {
    reader.exhausted = true;
    return;
  }
  reader.end += static_cast<std::size_t>(got);
}

std::string_view takeLine(LineReader& reader,
                          std::size_t stop,
                          std::size_t next) {
  std::string_view line(reader.buffer.data() + reader.begin,
                        stop - reader.begin);
  reader.begin = next;
  reader.scanned = next;
  return line;
}

}  // namespace

LineReader makeLineReader(std::istream& in, std::size_t blockSize) {
  return LineReader{&in, std::vector<char>(blockSize), 0, 0, 0, false};
}

bool readLine(LineReader& reader, std::string_view& line) {
  for (;;) {
    const char* data = reader.buffer.data();
    const void* found =
        std::memchr(data + reader.scanned, '\n', reader.end - reader.scanned);
    if (found != nullptr) {
      std::size_t stop = static_cast<const char*>(found) - data;
      line = takeLine(reader, stop, stop + 1);
      return true;
    }
    reader.scanned = reader.end;
    if (reader.exhausted) {
      if (reader.begin == reader.end) return false;
      line = takeLine(reader, reader.end, reader.end);
      return true;
    }
    refill(reader);
  }
}
