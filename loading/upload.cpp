#include "loading/upload.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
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
void reserveForFile(const std::string& path,
                    std::vector<char>& stoneCodes,
                    std::vector<double>& lengths,
                    std::vector<double>& depths,
                    std::vector<double>& heights,
                    std::vector<int>& lengthEdges,
                    std::vector<int>& depthEdges,
                    std::vector<std::string>& orderNumbers,
                    std::vector<std::string>& regions) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return;
  reserveOrders(stoneCodes, lengths, depths, heights, lengthEdges, depthEdges,
                orderNumbers, regions,
                static_cast<std::size_t>(size / SHORTEST_RECORD_LINE + 1));
}

// Opens `path` for reading. A directory opens as a stream on some systems
// but has no lines, so it is refused here.
bool openDataFile(const std::string& path, std::ifstream& file) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  file.open(path);
  return file.is_open();
}

}  // namespace

void loadRecords(std::istream& in,
                 std::ostream& out,
                 LoadCounts& counts,
                 std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions) {
  LineReader reader = makeLineReader(in);
  std::string text;
  std::string_view line;
  readLine(reader, line);  // the header, whatever it holds
  appendListingHeader(text);
  long long lineNumber = 1;
  while (readLine(reader, line)) {
    ++lineNumber;
    OrderRecord record;
    if (!parseOrderLine(line, record)) {
      if (isBlankLine(line)) continue;
      ++counts.linesSkipped;
      appendUnreadableLine(text, lineNumber);
    } else {
      unsigned failures = checkRecord(record);
      countRecord(counts, failures);
      if (failures == 0) {
        appendOrder(stoneCodes, lengths, depths, heights, lengthEdges,
                    depthEdges, orderNumbers, regions, record.stoneCode,
                    record.length, record.depth, record.height,
                    record.lengthEdges, record.depthEdges, record.orderNumber,
                    record.region);
      }
      appendRecordLine(text, record, failures);
    }
    writeFullBlock(out, text);
  }
  writeAndClear(out, text);
}

void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                std::vector<char>& stoneCodes,
                std::vector<double>& lengths,
                std::vector<double>& depths,
                std::vector<double>& heights,
                std::vector<int>& lengthEdges,
                std::vector<int>& depthEdges,
                std::vector<std::string>& orderNumbers,
                std::vector<std::string>& regions) {
  std::size_t recordsAtEntry = stoneCodes.size();
  out << '\n';
  std::ifstream file;
  if (!openDataFile(path, file)) {
    out << MESSAGE_OPEN_FAILED << path << '\n' << MESSAGE_VERIFY_PATH << '\n';
    return;
  }
  out << MESSAGE_OPEN_SUCCEEDED << path << '\n';
  out << std::fixed << std::setprecision(2) << std::showpoint;
  reserveForFile(path, stoneCodes, lengths, depths, heights, lengthEdges,
                 depthEdges, orderNumbers, regions);
  LoadCounts counts{};
  loadRecords(file, out, counts, stoneCodes, lengths, depths, heights,
              lengthEdges, depthEdges, orderNumbers, regions);
  file.close();
  if (stoneCodes.size() > recordsAtEntry) loadSucceeded = true;
  std::string summary;
  appendErrorSummary(summary, counts);
  writeAndClear(out, summary);
}

// The path is taken by value, as the main loop hands over a copy.
void uploadFile(
    std::string path,  // NOLINT(performance-unnecessary-value-param)
    bool& loadSucceeded,
    std::vector<char>& stoneCodes,
    std::vector<double>& lengths,
    std::vector<double>& depths,
    std::vector<double>& heights,
    std::vector<int>& lengthEdges,
    std::vector<int>& depthEdges,
    std::vector<std::string>& orderNumbers,
    std::vector<std::string>& regions) {
  uploadFile(std::cout, path, loadSucceeded, stoneCodes, lengths, depths,
             heights, lengthEdges, depthEdges, orderNumbers, regions);
}
