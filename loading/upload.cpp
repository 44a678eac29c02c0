#include "loading/upload.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <new>
#include <string_view>

#include "common/console.h"
#include "common/constants.h"
#include "common/format.h"
#include "common/platform.h"
#include "common/utf8.h"
#include "loading/csv.h"
#include "loading/lines.h"
#include "loading/listing.h"
#include "loading/open.h"
#include "loading/record.h"
#include "loading/record_text.h"
#include "loading/text.h"

namespace {

// How the records of a file are written, and what reading them needs.
struct LineFormat {
  ReadOptions options;
  char separator;           // between a CSV's cells, ',' or ';'; else 0
  bool decoded;             // decoded from UTF-16 (loading/text.h)
  std::string scratch;      // the text of a record's quoted cells
  std::string joined;       // the lines of a record that takes several
  std::string orderNumber;  // the tokens read as Windows-1252
  std::string region;
};

// What a record of a file turned out to hold.
enum class LineHolds { RECORD, NOTHING, UNREADABLE };

// Reads `line` as a record in its format, into `record`.
LineHolds readRecord(const RecordText& line,
                     LineFormat& format,
                     OrderRecord& record) {
  if (line.unreadable) return LineHolds::UNREADABLE;
  std::string_view text = line.text;
  bool csv = format.options.commaSeparated;
  bool dayFirst = format.options.dayFirst;
  bool readable =
      !(format.decoded && text.find(UNDECODABLE) != std::string_view::npos) &&
      (csv ? parseCsvLine(text, record, format.scratch, format.separator,
                          dayFirst)
           : parseOrderLine(text, record, dayFirst));
  if (readable) return LineHolds::RECORD;
  bool empty = csv ? isEmptyCsvRow(text, format.separator) : isBlankLine(text);
  return empty ? LineHolds::NOTHING : LineHolds::UNREADABLE;
}

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The order of `record` as it is stored. A record whose text is not valid
// UTF-8 was written in Windows-1252, as a spreadsheet's plain CSV and older
// editors write it on a Western PC: its tokens are kept as UTF-8, so that
// the reports show their letters and a lookup finds them as typed. Tokens
// of ASCII alone read the same either way.
StoredOrder storedOrder(const OrderRecord& record,
                        std::string_view text,
                        LineFormat& format) {
  StoredOrder order{record.stoneCode,   record.length,      record.depth,
                    record.height,      record.lengthEdges, record.depthEdges,
                    record.orderNumber, record.region};
  if (format.decoded ||
      (isAscii(record.orderNumber) && isAscii(record.region)) ||
      isValidUtf8(text)) {
    return order;
  }
  format.orderNumber.clear();
  appendWindows1252AsUtf8(format.orderNumber, record.orderNumber);
  format.region.clear();
  appendWindows1252AsUtf8(format.region, record.region);
  order.orderNumber = format.orderNumber;
  order.region = format.region;
  return order;
}

// Lists the record that starts at line `lineNumber` of the file, which
// holds `holds`, and stores its order when it is a valid record. The order
// is stored first: when memory runs out there, nothing of this record has
// been listed or counted yet.
void loadLine(LineHolds holds,
              const OrderRecord& record,
              std::string_view recordText,
              long long lineNumber,
              std::string& text,
              LoadCounts& counts,
              OrderStore& store,
              LineFormat& format) {
  if (holds == LineHolds::NOTHING) return;
  if (holds == LineHolds::UNREADABLE) {
    appendUnreadableLine(text, lineNumber);
    ++counts.linesSkipped;
    return;
  }
  unsigned failures = checkRecord(record);
  if (failures == 0) {
    appendOrder(store, storedOrder(record, recordText, format));
  }
  appendRecordLine(text, record, failures);
  countRecord(counts, failures);
}

// The note that ends the listing of a load cut short.
std::string_view noteBegin(LoadEnd end) {
  switch (end) {
    case LoadEnd::READ_FAILED:
      return MESSAGE_READ_FAILED_BEGIN;
    case LoadEnd::OUT_OF_MEMORY:
      return MESSAGE_LOAD_OUT_OF_MEMORY_BEGIN;
    default:
      return MESSAGE_LOAD_INTERRUPTED_BEGIN;
  }
}

// The records a load reads before it takes room for the rest of the file.
constexpr long long SAMPLE_RECORDS = 1024;
// The shortest line that holds a whole record, such as
// "1/1/1+1/1/1M5+5+3+0+0a b", with its line break: no file holds more
// records than its size over this.
constexpr std::uintmax_t SHORTEST_RECORD_LINE = 25;

// Takes room in the columns for the orders the rest of a file of
// `fileBytes` will store, at the rate of the first records: `stored` orders
// for their `sampleBytes` of text, and a sixteenth more. The columns then
// grow once, not by doubling and copying. The room depends on the file
// alone, never on the memory there is, so that a larger memory limit loads
// whatever a smaller one does; lack of memory here ends the load as it would
// anywhere in it.
void reserveForTheRest(OrderStore& store,
                       std::size_t stored,
                       std::uintmax_t sampleBytes,
                       std::uintmax_t fileBytes,
                       bool decoded) {
  // UTF-16 takes about two bytes of the file for each byte of its text.
  std::uintmax_t textBytes = decoded ? fileBytes / 2 : fileBytes;
  if (sampleBytes == 0 || textBytes <= sampleBytes) return;
  double rate = static_cast<double>(stored) / static_cast<double>(sampleBytes);
  double rest = static_cast<double>(textBytes - sampleBytes) * rate * 1.0625;
  std::uintmax_t most = textBytes / SHORTEST_RECORD_LINE;
  reserveOrders(store, rest < static_cast<double>(most)
                           ? static_cast<std::size_t>(rest)
                           : static_cast<std::size_t>(most));
}

// How a load ends when its reader stops with `status`.
LoadEnd loadEndOf(IoStatus status) {
  switch (status) {
    case IoStatus::FAILED:
      return LoadEnd::READ_FAILED;
    case IoStatus::INTERRUPTED:
      return LoadEnd::INTERRUPTED;
    default:
      return LoadEnd::FINISHED;
  }
}

}  // namespace

LoadEnd loadRecords(const ByteSource& source,
                    std::ostream& out,
                    LoadCounts& counts,
                    OrderStore& store,
                    const ReadOptions& options,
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
    // The text of the file, decoded from UTF-16 when it is marked so.
    auto decoder = std::make_unique<TextReader>(source);
    LineReader reader = makeLineReader(
        [&decoder](char* buffer, std::size_t size) {
          return readText(*decoder, buffer, size);
        },
        readBlock);
    Line first{};
    IoStatus got = readLine(reader, first);  // the header, whatever it holds
    LineFormat format{options,
                      options.commaSeparated ? csvSeparator(first.text) : '\0',
                      decoder->encoding == TextEncoding::UTF16LE ||
                          decoder->encoding == TextEncoding::UTF16BE,
                      {},
                      {},
                      {},
                      {}};
    RecordText header{};
    if (got == IoStatus::DONE) {
      got =
          finishRecord(reader, first, format.separator, format.joined, header);
    }
    if (got == IoStatus::DONE) lineNumber = header.lines;
    if (got == IoStatus::DONE || got == IoStatus::ENDED) {
      appendListingHeader(text);
    }
    // Ctrl-C is looked for before each record, so that the lines listed are
    // exactly the lines counted.
    long long records = 0;
    std::uintmax_t textRead = 0;
    while (got == IoStatus::DONE && !interrupted()) {
      RecordText line{};
      got = readRecordText(reader, format.separator, format.joined, line);
      if (got != IoStatus::DONE) break;
      OrderRecord record;
      LineHolds holds = readRecord(line, format, record);
      loadLine(holds, record, line.text, lineNumber + 1, text, counts, store,
               format);
      lineNumber += line.lines;
      textRead += line.text.size() + static_cast<std::uintmax_t>(line.lines);
      if (++records == SAMPLE_RECORDS) {
        reserveForTheRest(store, store.stoneCodes.size() - ordersAtEntry,
                          textRead, options.fileSize, format.decoded);
      }
      writeFullBlock(out, text);
    }
    end = loadEndOf(got);
    if (end == LoadEnd::FINISHED && interrupted()) end = LoadEnd::INTERRUPTED;
  } catch (const std::bad_alloc&) {
    end = LoadEnd::OUT_OF_MEMORY;
  }
  writeAndClear(out, text);
  if (end != LoadEnd::FINISHED) {
    truncateOrders(store, ordersAtEntry);
    if (end == LoadEnd::INTERRUPTED) startInterruptMessage(out);
    // Straight to the stream, which needs no memory for it.
    out << noteBegin(end) << lineNumber << MESSAGE_NONE_KEPT_END << "\n\n";
  }
  return end;
}

void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                OrderStore& store) {
  out << '\n';
  // The summary's room is taken before the load, so that nothing after the
  // listing needs memory.
  std::string summary;
  summary.reserve(ERROR_SUMMARY_ROOM);
  DataFile file;
  std::string name;
  OpenFailure failure;
  OpenResult opened = openTypedPath(path, file, name, failure);
  if (opened == OpenResult::INTERRUPTED) {
    // Ctrl-C while waiting for a pipe's writer to open it.
    startInterruptMessage(out);
    out << MESSAGE_COMMAND_INTERRUPTED << "\n\n";
    return;
  }
  if (opened == OpenResult::NOT_OPENED) {
    printOpenFailure(out, path, failure);
    return;
  }
  out << MESSAGE_OPEN_SUCCEEDED << name << '\n';
  out << std::fixed << std::setprecision(2) << std::showpoint;
  std::size_t recordsAtEntry = store.stoneCodes.size();
  LoadCounts counts{};
  LoadEnd end = loadRecords(
      [&file](char* buffer, std::size_t size) {
        return readDataFile(file, buffer, size);
      },
      out, counts, store,
      ReadOptions{isCsvName(openedName(name)), shortDatesDayFirst(),
                  dataFileSize(file)});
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
