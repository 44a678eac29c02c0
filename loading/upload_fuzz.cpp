// Fuzz target: any bytes as the contents of a data file. Loads them into a
// fresh store and checks what must hold whatever the file holds:
// - the summary's counts add up, and the store holds exactly the records
//   counted as without errors, every one of them passing the rules;
// - loading the same bytes twice stores exactly twice as many orders;
// - every line is read exactly as stream extraction from that line alone
//   reads it.
// An input that starts with the byte 0xFF chooses a read failure: two bytes
// of offset and one of block size follow it (its top bit set: a Ctrl-C
// instead of a read error), then the file. The second load then stops there
// and must leave the store exactly as the first left it, with the note
// naming the lines read whole. The next byte, when it is 0xFD,
// chooses the CSV reader for the file that follows (the loads are then read
// as a spreadsheet's CSV). Files that start with a UTF-16 byte-order mark
// are decoded, as any load does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "common/test_text.h"
#include "loading/lines.h"
#include "loading/record.h"
#include "loading/testdata/byte_source.h"
#include "loading/testdata/stream_record.h"
#include "loading/text.h"
#include "loading/upload.h"
#include "loading/validation.h"
#include "store/orders.h"
#include "store/test_store.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

struct Load {
  LoadEnd end;
  LoadCounts counts;
  std::string printed;
};

// Whether the loads read CSV: chosen once for each input.
bool commaSeparated = false;

Load load(FixedBytes& bytes, OrderStore& s, std::size_t readBlock) {
  std::ostringstream out;
  LoadCounts counts{};
  LoadEnd end = loadRecords(sourceOf(bytes), out, counts, s,
                            {commaSeparated, false}, readBlock);
  return {end, counts, out.str()};
}

// Loads `bytes` again on top of `store` through a source that stops with
// `stop` at byte `failAt`, and checks that nothing of the failed load stays.
void checkFailedLoad(const std::string& bytes,
                     std::size_t failAt,
                     std::size_t readBlock,
                     IoStatus stop,
                     OrderStore& store) {
  OrderStore before = store;
  FixedBytes stopping(bytes, failAt, readBlock, stop);
  Load failed = load(stopping, store, readBlock);
  bool readFailed = stop == IoStatus::FAILED;
  check(
      failed.end == (readFailed ? LoadEnd::READ_FAILED : LoadEnd::INTERRUPTED),
      "a failing or interrupted read stops the load");
  check(store == before, "a failed load keeps none of its orders");
  // The line breaks of the text the reads that worked gave, decoded as a
  // load decodes it. Where a CR can end a line, or a CSV's quoted cell can
  // hold line breaks, the lines listed are at most those.
  FixedBytes delivered(bytes.substr(0, stopping.delivered));
  TextReader text(sourceOf(delivered));
  long long lineFeeds = 0;
  long long returns = 0;
  char c;
  while (readText(text, &c, 1).status == IoStatus::DONE) {
    lineFeeds += c == '\n';
    returns += c == '\r';
  }
  const std::string note = readFailed ? "\tERROR: reading failed after line "
                                      : "\tERROR: interrupted after line ";
  std::size_t at = failed.printed.rfind(note);
  check(at != std::string::npos &&
            endsWith(failed.printed,
                     "; none of this file's orders were kept.\n\n"),
        "the listing ends with the note");
  long long listed = std::stoll(failed.printed.substr(at + note.size()));
  if (commaSeparated || returns > 0) {
    check(listed <= lineFeeds + returns,
          "the note names no more lines than were read whole");
  } else {
    check(listed == lineFeeds, "the note names the lines read whole");
  }
}

// Stored orders keep no dates, so the two date rules are taken as passed.
bool storedOrderValid(const OrderStore& s, std::size_t i) {
  OrderRecord r{2015,
                1,
                1,
                2015,
                2,
                1,
                s.stoneCodes[i],
                s.lengths[i],
                s.depths[i],
                s.heights[i],
                s.lengthEdges[i],
                s.depthEdges[i],
                s.orderNumbers[i],
                s.regions[i]};
  return checkRecord(r) == 0;
}

void checkLineMatchesStreams(std::string_view line) {
  OrderRecord fast{};
  StreamRecord plain{};
  bool fastOk = parseOrderLine(line, fast);
  check(fastOk == readWithStream(line, plain),
        "line readable exactly when streams read it");
  if (fastOk) {
    check(sameAsStream(fast, plain),
          "fields as streams read them, bit for bit");
  }
}

}  // namespace

// libFuzzer's entry point, under the name it calls.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  bool failing = size >= 4 && data[0] == 0xFF;
  std::size_t failAt = failing ? std::size_t{data[1]} << 8 | data[2] : 0;
  std::size_t readBlock = failing ? 1 + data[3] % 64 : READ_BLOCK;
  IoStatus stop = failing && (data[3] & 0x80) != 0 ? IoStatus::INTERRUPTED
                                                   : IoStatus::FAILED;
  std::size_t skip = failing ? 4 : 0;
  commaSeparated = size > skip && data[skip] == 0xFD;
  if (commaSeparated) ++skip;
  std::string bytes(reinterpret_cast<const char*>(data) + skip, size - skip);

  OrderStore store;
  FixedBytes first(bytes);
  Load once = load(first, store, readBlock);
  check(once.end == LoadEnd::FINISHED, "a readable stream loads whole");
  LoadCounts counts = once.counts;
  check(counts.recordsRead ==
            counts.recordsWithErrors + counts.recordsWithoutErrors,
        "records read = with errors + without errors");
  check(static_cast<long long>(store.regions.size()) ==
            counts.recordsWithoutErrors,
        "stored = records without errors");
  for (std::size_t i = 0; i < store.regions.size(); ++i) {
    check(storedOrderValid(store, i), "every stored order passes the rules");
  }
  if (failing && failAt < bytes.size()) {
    checkFailedLoad(bytes, failAt, readBlock, stop, store);
  } else {
    std::size_t stored = store.regions.size();
    FixedBytes second(bytes);
    load(second, store, readBlock);
    check(store.regions.size() == 2 * stored,
          "a second load stores as many again");
  }
  check(haveOneSize(store), "columns keep one size");

  FixedBytes plain(bytes);
  LineReader reader = makeLineReader(sourceOf(plain), 64);
  Line line{};
  while (readLine(reader, line) == IoStatus::DONE) {
    if (!line.tooLong) checkLineMatchesStreams(line.text);
  }
  return 0;
}
