// Fuzz target: any bytes as the contents of a data file. Loads them into a
// fresh store and checks what must hold whatever the file holds:
// - the summary's counts add up, and the store holds exactly the records
//   counted as without errors, every one of them passing the rules;
// - loading the same bytes twice stores exactly twice as many orders;
// - every line is read exactly as stream extraction from that line alone
//   reads it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "loading/lines.h"
#include "loading/record.h"
#include "loading/testdata/stream_record.h"
#include "loading/upload.h"
#include "loading/validation.h"
#include "store/test_columns.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

LoadCounts load(const std::string& bytes, TestColumns& s) {
  std::istringstream in(bytes);
  std::ostringstream out;
  LoadCounts counts{};
  loadRecords(in, out, counts, s.stoneCodes, s.lengths, s.depths, s.heights,
              s.lengthEdges, s.depthEdges, s.orderNumbers, s.regions);
  return counts;
}

// Stored orders keep no dates, so the two date rules are taken as passed.
bool storedOrderValid(const TestColumns& s, std::size_t i) {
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
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TestColumns store;
  LoadCounts counts = load(bytes, store);
  check(counts.recordsRead ==
            counts.recordsWithErrors + counts.recordsWithoutErrors,
        "records read = with errors + without errors");
  check(static_cast<long long>(store.regions.size()) ==
            counts.recordsWithoutErrors,
        "stored = records without errors");
  for (std::size_t i = 0; i < store.regions.size(); ++i) {
    check(storedOrderValid(store, i), "every stored order passes the rules");
  }
  std::size_t once = store.regions.size();
  load(bytes, store);
  check(store.regions.size() == 2 * once, "a second load stores as many again");
  check(haveOneSize(store), "columns keep one size");

  std::istringstream in(bytes);
  LineReader reader = makeLineReader(in, 64);
  std::string_view line;
  while (readLine(reader, line)) checkLineMatchesStreams(line);
  return 0;
}
