// Splits a source into lines, reading it in blocks. A line is everything up
// to a line end, which is not part of it: LF, CR LF or a CR alone, in any
// mix, as files joined from several systems hold them. A last line without
// a line end is still a line, and no empty line follows a final line end.
// Lines may hold any other bytes. Memory stays bounded whatever the source
// holds: a line longer than the limit is never held whole.
//
// A caller may hold a place and come back to it, to read on and then read
// the same lines again: the record reader does so to try a quoted cell that
// may never close, and the load to look ahead at a file's first records.

#ifndef VELLUMSTONE_LOADING_LINES_H_
#define VELLUMSTONE_LOADING_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/platform.h"
#include "loading/source.h"

// Bytes asked of the source at a time: few reads, and a line never waits
// long for the next one.
inline constexpr std::size_t READ_BLOCK = 1 << 18;
// The longest line handed out, its line end not counted: far more than any
// order needs.
inline constexpr std::size_t LONGEST_LINE = 1 << 20;

// Where a reader stands: a place to come back to.
struct LinePlace {
  std::uint64_t offset;  // bytes of text before it
  long long line;        // lines handed out before it
  bool afterCr;          // the line before it ended in CR: an LF here ends it
};

// How many lines ended in LF (alone or after a CR) and in a CR alone.
struct LineEnds {
  long long lf = 0;
  long long cr = 0;
};

// How one line ended, once the reader knows it: a CR's is known once the
// byte after it has been read.
enum class LineEnd : unsigned char { NONE, LF, CR };

// A reader of lines, made whole by makeLineReader and moved only by the
// functions below. It owns its buffer: what it hands out views it.
struct LineReader {
  ByteSource source;
  // Room for the longest line and a block. Left uninitialised, since every
  // byte is read before it is looked at: zeroing it would make a fuzzed
  // load about four times as slow.
  std::unique_ptr<char[]> buffer;
  std::size_t capacity = 0;
  std::size_t blockSize = 0;
  std::size_t longestLine = 0;
  std::uint64_t base = 0;  // the offset in the text of buffer[0]
  std::size_t begin = 0;   // first byte not yet handed out
  std::size_t end = 0;     // one past the last byte read
  std::size_t keep = 0;    // the first byte a hold keeps in the buffer
  int holds = 0;           // places held (holdPlace) and not let go
  // [begin, lfAt) holds no LF and [begin, crAt) no CR; each is the next one
  // when it stands below `end` and holds it. Each byte is searched once.
  std::size_t lfAt = 0;
  std::size_t crAt = 0;
  long long line = 0;  // lines handed out so far
  // Line ends read so far, and of them those inside a spreadsheet's quoted
  // cell (countEndInQuotes). A line read again after returnTo counts again.
  LineEnds ends;
  LineEnds quoted;
  LineEnd lastEnd = LineEnd::NONE;    // the end known last
  LineEnd endBefore = LineEnd::NONE;  // the end of the line before the
                                      // one handed out last
  bool afterCr = false;
  IoStatus status = IoStatus::DONE;  // until the source ends, fails or is
                                     // interrupted
};

// What readLine handed out.
enum class LineKind {
  TEXT,      // `text` is the line
  TOO_LONG,  // longer than the limit: skipped, `text` is empty
  NO_ROOM,   // only while a place is held: the line does not fit beside
             // what the hold keeps; nothing was taken, `text` is empty
};

struct Line {
  // Views the reader's buffer until the next readLine or returnTo.
  std::string_view text;
  long long number = 0;  // the first line of the source is line 1
  LineKind kind = LineKind::TEXT;
};

// A reader over `source` that reads `blockSize` bytes at a time and hands out
// lines of at most `longestLine` bytes.
// REQUIRES: blockSize > 0.
LineReader makeLineReader(ByteSource source,
                          std::size_t blockSize = READ_BLOCK,
                          std::size_t longestLine = LONGEST_LINE);

// Reads the next line into `line` and returns DONE. A line longer than the
// limit is skipped up to its line end without being held, and handed out
// as TOO_LONG; while a place is held it is NO_ROOM instead, and stays to be
// read. Once every line is handed out, returns how the source ended: ENDED,
// FAILED or INTERRUPTED, and the same on every later call. The lines that
// arrived whole before a failure or an interruption are all handed out
// first; the line it cut short never is. Only a read that gives no byte ends
// the source, so it may give fewer bytes than asked, as a pipe does.
IoStatus readLine(LineReader& reader, Line& line);

// Holds the reader's current place: what is read from here on stays in the
// buffer until it is let go, so that returnTo can come back. Holds nest.
LinePlace holdPlace(LineReader& reader);

// Comes back to `place`: the next readLine reads the line that started
// there again.
// REQUIRES: `place` came from holdPlace and is still held.
void returnTo(LineReader& reader, const LinePlace& place);

// Lets go of the last place held.
// REQUIRES: a place is held.
void letGo(LineReader& reader);

// The bytes of text read and handed out so far, lines skipped as too long
// included.
std::uint64_t textOffset(const LineReader& reader);

// True while a place is held.
bool holdsPlace(const LineReader& reader);

// The longest line the reader hands out.
std::size_t longestLine(const LineReader& reader);

// The line ends of the lines handed out so far, but those inside quoted
// cells.
LineEnds lineEnds(const LineReader& reader);

// Counts the end of the line before the one handed out last as one inside
// a quoted cell: the record reader's, for a line that a cell goes on over.
void countEndInQuotes(LineReader& reader);

#endif  // VELLUMSTONE_LOADING_LINES_H_
