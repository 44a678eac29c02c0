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
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "loading/lines.h"
#include "loading/record.h"
#include "loading/upload.h"
#include "loading/validation.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

struct Store {
  std::vector<char> stoneCodes;
  std::vector<double> lengths, depths, heights;
  std::vector<int> lengthEdges, depthEdges;
  std::vector<std::string> orderNumbers, regions;
};

LoadCounts load(const std::string& bytes, Store& s) {
  std::istringstream in(bytes);
  std::ostringstream out;
  LoadCounts counts{};
  loadRecords(in, out, counts, s.stoneCodes, s.lengths, s.depths, s.heights,
              s.lengthEdges, s.depthEdges, s.orderNumbers, s.regions);
  return counts;
}

// Stored orders keep no dates, so the two date rules are taken as passed.
bool storedOrderValid(const Store& s, std::size_t i) {
  OrderRecord r{2015, 1, 1, 2015, 2, 1, s.stoneCodes[i], s.lengths[i],
                s.depths[i], s.heights[i], s.lengthEdges[i], s.depthEdges[i],
                s.orderNumbers[i], s.regions[i]};
  return checkRecord(r) == 0;
}

void checkLineMatchesStreams(std::string_view line) {
  OrderRecord fast{};
  bool fastOk = parseOrderLine(line, fast);
  std::istringstream in{std::string(line)};
  int oy, om, od, dy, dm, dd, le, de;
  char sep, stone;
  double l, d, h;
  std::string number, region;
  in >> oy >> sep >> om >> sep >> od >> dy >> sep >> dm >> sep >> dd >>
      stone >> l >> d >> h >> le >> de >> number >> region;
  check(fastOk == !in.fail(), "line readable exactly when streams read it");
  if (!fastOk) return;
  check(fast.orderYear == oy && fast.orderMonth == om && fast.orderDay == od &&
            fast.deliveryYear == dy && fast.deliveryMonth == dm &&
            fast.deliveryDay == dd && fast.stoneCode == stone &&
            fast.lengthEdges == le && fast.depthEdges == de &&
            fast.orderNumber == number && fast.region == region,
        "integer, character and token fields as streams read them");
  check(std::memcmp(&fast.length, &l, sizeof l) == 0 &&
            std::memcmp(&fast.depth, &d, sizeof d) == 0 &&
            std::memcmp(&fast.height, &h, sizeof h) == 0,
        "real fields bit for bit as streams read them");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Store store;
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
  check(store.stoneCodes.size() == store.orderNumbers.size(),
        "columns keep one size");

  std::istringstream in(bytes);
  LineReader reader = makeLineReader(in, 64);
  std::string_view line;
  while (readLine(reader, line)) checkLineMatchesStreams(line);
  return 0;
}
