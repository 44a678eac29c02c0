#include "loading/upload.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <new>
#include <string_view>
#include <system_error>

#include "common/constants.h"
#include "common/format.h"
#include "loading/lines.h"
#include "loading/listing.h"
#include "loading/record.h"
#include "store/orders.h"

namespace {

// The shortest line that holds a whole record, such as
// "1/1/1+1/1/1M5+5+3+0+0a b", with its line break. A file cannot hold more
// records than its size divided by this.
constexpr std::uintmax_t SHORTEST_RECORD_LINE = 25;

// Makes room in the columns for as many records as the file could hold, so
// they are not copied as they grow. Memory that is reserved but never filled
// is not touched, so the bound costs nothing when most lines are longer.
void reserveForFile(const std::string& path, OrderStore& store) {
  try {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return;
    reserveOrders(store,
                  static_cast<std::size_t>(size / SHORTEST_RECORD_LINE + 1));
  } catch (const std::bad_alloc&) {
    // The path's own copy could not be made: the columns grow as they load.
  }
}

// Opens `path` for reading, in binary mode so that every platform reads the
// same bytes (Windows' text mode would end the file at a Ctrl-Z). A
// directory opens as a stream on some systems but has no lines, so it is
// refused here.
bool openDataFile(const std::string& path, std::ifstream& file) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  file.open(path, std::ios::binary);
  return file.is_open();
}

// Lists one line of the file (line `lineNumber`) and stores its order when
// it is a valid record. The order is stored first: when memory runs out
// there, nothing of this line has been listed or counted yet.
void loadLine(LineRead got,
              std::string_view line,
              long long lineNumber,
              std::string& text,
              LoadCounts& counts,
              OrderStore& store) {
  OrderRecord record;
  if (got == LineRead::TOO_LONG || !parseOrderLine(line, record)) {
    if (got == LineRead::LINE && isBlankLine(line)) return;
    appendUnreadableLine(text, lineNumber);
    ++counts.linesSkipped;
    return;
  }
  unsigned failures = checkRecord(record);
  if (failures == 0) {
    appendOrder(store, {record.stoneCode, record.length, record.depth,
                        record.height, record.lengthEdges, record.depthEdges,
                        record.orderNumber, record.region});
  }
  appendRecordLine(text, record, failures);
  countRecord(counts, failures);
}

}  // namespace

LoadEnd loadRecords(std::istream& in,
                    std::ostream& out,
                    LoadCounts& counts,
                    OrderStore& store,
                    std::size_t readBlock) {
  std::size_t ordersAtEntry = store.stoneCodes.size();
  LoadEnd end = LoadEnd::FINISHED;
  long long lineNumber = 0;  // lines read whole and listed
  std::string text;
  try {
    // Room for a block and one more line's entry, taken first: listing a
    // line then never needs memory, so lack of memory can strike only while
    // an order is stored, before its line is listed or counted.
    text.reserve(OUTPUT_BLOCK + LONGEST_LISTING_ENTRY);
    LineReader reader = makeLineReader(in, readBlock);
    std::string_view line;
    LineRead got = readLine(reader, line);  // the header, whatever it holds
    if (got == LineRead::FAILED) {
      end = LoadEnd::READ_FAILED;
    } else {
      if (got != LineRead::ENDED) lineNumber = 1;
      appendListingHeader(text);
    }
    while (end == LoadEnd::FINISHED) {
      got = readLine(reader, line);
      if (got == LineRead::ENDED) break;
      if (got == LineRead::FAILED) {
        end = LoadEnd::READ_FAILED;
        break;
      }
      loadLine(got, line, lineNumber + 1, text, counts, store);
      ++lineNumber;
      writeFullBlock(out, text);
    }
  } catch (const std::bad_alloc&) {
    end = LoadEnd::OUT_OF_MEMORY;
  }
  writeAndClear(out, text);
  if (end != LoadEnd::FINISHED) {
    truncateOrders(store, ordersAtEntry);
    // Straight to the stream, which needs no memory for it.
    out << (end == LoadEnd::OUT_OF_MEMORY ? MESSAGE_LOAD_OUT_OF_MEMORY_BEGIN
                                          : MESSAGE_READ_FAILED_BEGIN)
        << lineNumber << MESSAGE_NONE_KEPT_END << "\n\n";
  }
  return end;
}

void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                OrderStore& store) {
  out << '\n';
  std::ifstream file;
  std::string summary;
  bool opened = false;
  try {
    // The summary's room is taken before the load, so that nothing after
    // the listing needs memory.
    summary.reserve(ERROR_SUMMARY_ROOM);
    opened = openDataFile(path, file);
  } catch (const std::bad_alloc&) {
    out << MESSAGE_COMMAND_OUT_OF_MEMORY << "\n\n";
    return;
  }
  if (!opened) {
    out << MESSAGE_OPEN_FAILED << path << '\n' << MESSAGE_VERIFY_PATH << '\n';
    return;
  }
  out << MESSAGE_OPEN_SUCCEEDED << path << '\n';
  out << std::fixed << std::setprecision(2) << std::showpoint;
  std::size_t recordsAtEntry = store.stoneCodes.size();
  reserveForFile(path, store);
  LoadCounts counts{};
  LoadEnd end = loadRecords(file, out, counts, store);
  file.close();
  appendErrorSummary(summary, counts);
  writeAndClear(out, summary);
  if (end == LoadEnd::FINISHED && store.stoneCodes.size() > recordsAtEntry) {
    loadSucceeded = true;
  }
}

// The path is taken by value, as the main loop hands over a copy.
void uploadFile(
    std::string path,  // NOLINT(performance-unnecessary-value-param)
    bool& loadSucceeded,
    OrderStore& store) {
  uploadFile(std::cout, path, loadSucceeded, store);
}
