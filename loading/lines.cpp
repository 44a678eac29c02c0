#include "loading/lines.h"

#include <cstring>
#include <utility>

namespace {

// The first byte still needed: the first one a hold keeps, or else the
// first not yet handed out.
std::size_t firstNeeded(const LineReader& r) {
  return r.holds > 0 ? r.keep : r.begin;
}

// Moves what is still needed to the front of the buffer and reads more
// after it. False, reading nothing, when a hold leaves no room.
bool refill(LineReader& r) {
  std::size_t from = firstNeeded(r);
  // A search that stopped before the bytes kept starts again at them.
  if (r.lfAt < from) r.lfAt = from;
  if (r.crAt < from) r.crAt = from;
  std::memmove(r.buffer.get(), r.buffer.get() + from, r.end - from);
  r.base += from;
  r.begin -= from;
  r.end -= from;
  if (r.holds > 0) r.keep -= from;
  r.lfAt -= from;
  r.crAt -= from;
  std::size_t room = r.capacity - r.end;
  if (room == 0) return false;
  IoResult got =
      r.source(r.buffer.get() + r.end, room < r.blockSize ? room : r.blockSize);
  r.end += got.bytes;
  r.status = got.status;
  return true;
}

// The first `c` in [from, end) of `data`, or `end`.
std::size_t searchFrom(const char* data,
                       std::size_t from,
                       std::size_t end,
                       char c) {
  if (from == end || data[from] == c) return from;
  const void* found = std::memchr(data + from, c, end - from);
  return found != nullptr
             ? static_cast<std::size_t>(static_cast<const char*>(found) - data)
             : end;
}

// The first line end not yet handed out: an LF or a CR, or `end` when the
// bytes read hold neither. Each search goes on where it stopped, so that no
// byte is searched twice.
std::size_t nextLineEnd(LineReader& r) {
  if (r.lfAt < r.begin) r.lfAt = r.begin;
  if (r.crAt < r.begin) r.crAt = r.begin;
  if (r.lfAt < r.end && r.buffer[r.lfAt] != '\n') {
    r.lfAt = searchFrom(r.buffer.get(), r.lfAt, r.end, '\n');
  }
  if (r.crAt < r.end && r.buffer[r.crAt] != '\r') {
    r.crAt = searchFrom(r.buffer.get(), r.crAt, r.end, '\r');
  }
  return r.lfAt < r.crAt ? r.lfAt : r.crAt;
}

// Counts a line end known to be an LF, when `lf`.
void noteLf(LineReader& r, bool lf) {
  r.ends.lf += lf;
  if (lf) r.lastEnd = LineEnd::LF;
}

// Takes the line that ends at `stop`, a line end or the end of the source,
// into `line`.
void takeLine(LineReader& r, std::size_t stop, Line& line) {
  std::size_t length = stop - r.begin;
  bool tooLong = length > r.longestLine;
  line = {tooLong ? std::string_view()
                  : std::string_view(r.buffer.get() + r.begin, length),
          ++r.line, tooLong ? LineKind::TOO_LONG : LineKind::TEXT};
  bool atLineEnd = stop < r.end;
  r.endBefore = r.lastEnd;
  r.afterCr = atLineEnd && r.buffer[stop] == '\r';
  noteLf(r, atLineEnd && !r.afterCr);
  r.begin = atLineEnd ? stop + 1 : stop;
}

// Passes over the rest of a line longer than the limit, keeping none of it,
// up to its line end or the end of the source. False when the source failed
// or was interrupted first.
bool skipLongLine(LineReader& r) {
  for (;;) {
    r.begin = r.end;
    if (r.status == IoStatus::ENDED) return true;
    if (r.status != IoStatus::DONE) return false;
    refill(r);
    std::size_t stop = nextLineEnd(r);
    if (stop < r.end) {
      r.afterCr = r.buffer[stop] == '\r';
      noteLf(r, !r.afterCr);
      r.begin = stop + 1;
      return true;
    }
  }
}

// Passes over the LF of a CR LF line end. False when the byte after the CR
// is not read yet and the source can give more.
bool passLfAfterCr(LineReader& r) {
  bool lf = r.begin < r.end && r.buffer[r.begin] == '\n';
  if (r.begin == r.end && r.status == IoStatus::DONE) return false;
  r.begin += lf;
  r.ends.lf += lf;
  r.ends.cr += !lf;
  r.lastEnd = lf ? LineEnd::LF : LineEnd::CR;
  r.afterCr = false;
  return true;
}

}  // namespace

LineReader makeLineReader(ByteSource source,
                          std::size_t blockSize,
                          std::size_t longestLine) {
  LineReader reader;
  reader.source = std::move(source);
  reader.capacity = longestLine + blockSize;
  reader.buffer = std::make_unique_for_overwrite<char[]>(reader.capacity);
  reader.blockSize = blockSize;
  reader.longestLine = longestLine;
  return reader;
}

IoStatus readLine(LineReader& r, Line& line) {
  for (;;) {
    if (r.afterCr && !passLfAfterCr(r)) {
      if (!refill(r)) break;
      continue;
    }
    std::size_t stop = nextLineEnd(r);
    if (stop < r.end) {
      takeLine(r, stop, line);
      return IoStatus::DONE;
    }
    if (r.end - r.begin > r.longestLine) {
      if (r.holds > 0) break;
      r.endBefore = r.lastEnd;
      if (!skipLongLine(r)) return r.status;
      line = {std::string_view(), ++r.line, LineKind::TOO_LONG};
      return IoStatus::DONE;
    }
    if (r.status == IoStatus::ENDED && r.begin < r.end) {
      takeLine(r, r.end, line);
      return IoStatus::DONE;
    }
    if (r.status != IoStatus::DONE) return r.status;
    if (!refill(r)) break;
  }
  line = {std::string_view(), r.line + 1, LineKind::NO_ROOM};
  return IoStatus::DONE;
}

LinePlace holdPlace(LineReader& r) {
  if (r.holds == 0) r.keep = r.begin;
  ++r.holds;
  return {r.base + r.begin, r.line, r.afterCr};
}

void returnTo(LineReader& r, const LinePlace& place) {
  r.begin = static_cast<std::size_t>(place.offset - r.base);
  r.line = place.line;
  r.afterCr = place.afterCr;
  r.lfAt = r.begin;
  r.crAt = r.begin;
}

void letGo(LineReader& r) { --r.holds; }

std::uint64_t textOffset(const LineReader& r) { return r.base + r.begin; }

bool holdsPlace(const LineReader& r) { return r.holds > 0; }

std::size_t longestLine(const LineReader& r) { return r.longestLine; }

LineEnds lineEnds(const LineReader& r) {
  return {r.ends.lf - r.quoted.lf, r.ends.cr - r.quoted.cr};
}

void countEndInQuotes(LineReader& r) {
  r.quoted.lf += r.endBefore == LineEnd::LF;
  r.quoted.cr += r.endBefore == LineEnd::CR;
}
