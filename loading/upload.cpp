#include "loading/upload.h"

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <new>
#include <string_view>

#include "common/constants.h"
#include "common/format.h"
#include "common/interrupt.h"
#include "common/letter_table.h"
#include "loading/csv.h"
#include "loading/data_file.h"
#include "loading/lines.h"
#include "loading/listing.h"
#include "loading/record.h"
#include "loading/text.h"

namespace {

// The shortest line that holds a whole record, such as
// "1/1/1+1/1/1M5+5+3+0+0a b", with its line break. A file cannot hold more
// records than its size divided by this.
constexpr std::uintmax_t SHORTEST_RECORD_LINE = 25;

// As many records as the file could hold. Room for them in the columns
// means they are not copied as they grow; memory that is reserved but never
// filled is not touched, so the bound costs nothing when most lines are
// longer.
std::size_t mostRecords(const DataFile& file) {
  return static_cast<std::size_t>(dataFileSize(file) / SHORTEST_RECORD_LINE +
                                  1);
}

// How the lines of a file are written, and what reading them needs.
struct LineFormat {
  bool commaSeparated;  // cells between commas (loading/csv.h)
  bool decoded;         // decoded from UTF-16 (loading/text.h)
  std::string scratch;  // the text of a line's quoted cells
};

// What a line of a file turned out to hold.
enum class LineHolds { RECORD, NOTHING, UNREADABLE };

// Reads line `got`/`line` as a record in its format, into `record`.
LineHolds readRecord(LineRead got,
                     std::string_view line,
                     LineFormat& format,
                     OrderRecord& record) {
  bool readable =
      got == LineRead::LINE &&
      !(format.decoded && line.find(UNDECODABLE) != std::string_view::npos) &&
      (format.commaSeparated ? parseCsvLine(line, record, format.scratch)
                             : parseOrderLine(line, record));
  if (readable) return LineHolds::RECORD;
  bool empty =
      got == LineRead::LINE &&
      (format.commaSeparated ? isEmptyCsvRow(line) : isBlankLine(line));
  return empty ? LineHolds::NOTHING : LineHolds::UNREADABLE;
}

// Lists line `lineNumber` of the file, which holds `holds`, and stores its
// order when it is a valid record. The order is stored first: when memory
// runs out there, nothing of this line has been listed or counted yet.
void loadLine(LineHolds holds,
              const OrderRecord& record,
              long long lineNumber,
              std::string& text,
              LoadCounts& counts,
              OrderStore& store) {
  if (holds == LineHolds::NOTHING) return;
  if (holds == LineHolds::UNREADABLE) {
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

// loadLine, once more after lack of memory, when the room reserved up front
// may be what crowds the order out: truncateOrders gives back any room the
// columns hold beyond their orders first, so that the reserve never makes a
// load fail that would fit without it.
void loadLineGivingBackRoom(LineHolds holds,
                            const OrderRecord& record,
                            long long lineNumber,
                            std::string& text,
                            LoadCounts& counts,
                            OrderStore& store) {
  std::size_t stored = store.regions.size();
  try {
    loadLine(holds, record, lineNumber, text, counts, store);
  } catch (const std::bad_alloc&) {
    truncateOrders(store, stored);
    loadLine(holds, record, lineNumber, text, counts, store);
  }
}

// Opens the file a typed path names, trying in turn the line as typed; the
// line without the blanks around it; and, when that is wrapped in one pair
// of matching quotes, the text inside them. That is how a pasted path
// arrives: Explorer's "Copy as path" wraps it in double quotes, and a
// terminal pastes a dragged file in single quotes with a space after it. A
// name that really holds quotes or blanks still opens as typed, being tried
// first. Sets `name` to the name that opened.
bool openTypedPath(const std::string& typed,
                   DataFile& file,
                   std::string& name) {
  name = typed;
  if (openDataFile(name, file)) return true;
  std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::size_t last = typed.find_last_not_of(" \t");
  std::string trimmed = typed.substr(first, last - first + 1);
  if (trimmed != typed) {
    name = trimmed;
    if (openDataFile(name, file)) return true;
  }
  char quote = trimmed.front();
  if (trimmed.size() >= 2 && (quote == '"' || quote == '\'') &&
      trimmed.back() == quote) {
    name = trimmed.substr(1, trimmed.size() - 2);
    if (openDataFile(name, file)) return true;
  }
  name = typed;
  return false;
}

// True when the name ends in ".csv", in any case: a spreadsheet's CSV.
bool isCsvName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string_view ending = std::string_view(name).substr(name.size() - 4);
  return ending[0] == '.' && upperCase(ending[1]) == 'C' &&
         upperCase(ending[2]) == 'S' && upperCase(ending[3]) == 'V';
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

}  // namespace

LoadEnd loadRecords(std::istream& in,
                    std::ostream& out,
                    LoadCounts& counts,
                    OrderStore& store,
                    std::size_t readBlock,
                    std::size_t roomFor,
                    bool commaSeparated) {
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
    TextReader decoder(*in.rdbuf());
    std::istream textIn(&decoder);
    LineReader reader = makeLineReader(textIn, readBlock);
    // After the load's own buffers, which the room must not crowd out.
    reserveOrders(store, roomFor);
    std::string_view line;
    LineRead got = readLine(reader, line);  // the header, whatever it holds
    if (got == LineRead::LINE || got == LineRead::TOO_LONG) lineNumber = 1;
    LineFormat format{commaSeparated,
                      decoder.encoding == TextEncoding::UTF16LE ||
                          decoder.encoding == TextEncoding::UTF16BE,
                      {}};
    if (got != LineRead::FAILED && got != LineRead::STOPPED) {
      appendListingHeader(text);
    }
    while (got != LineRead::ENDED && got != LineRead::FAILED &&
           got != LineRead::STOPPED) {
      got = readLine(reader, line);
      if (got != LineRead::LINE && got != LineRead::TOO_LONG) break;
      OrderRecord record;
      LineHolds holds = readRecord(got, line, format, record);
      loadLineGivingBackRoom(holds, record, lineNumber + 1, text, counts,
                             store);
      ++lineNumber;
      writeFullBlock(out, text);
    }
    if (got == LineRead::FAILED) end = LoadEnd::READ_FAILED;
    // Ctrl-C after the last block was read still stops the load. The flag
    // is taken down, so that the note and the summary are written.
    if (takeInterrupt() || got == LineRead::STOPPED) {
      end = LoadEnd::INTERRUPTED;
    }
  } catch (const std::bad_alloc&) {
    end = LoadEnd::OUT_OF_MEMORY;
    takeInterrupt();
  }
  writeAndClear(out, text);
  if (end != LoadEnd::FINISHED) {
    truncateOrders(store, ordersAtEntry);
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
  DataFile file;
  std::string summary;
  std::string name;
  bool opened = false;
  try {
    // The summary's room is taken before the load, so that nothing after
    // the listing needs memory.
    summary.reserve(ERROR_SUMMARY_ROOM);
    opened = openTypedPath(path, file, name);
  } catch (const std::bad_alloc&) {
    out << MESSAGE_COMMAND_OUT_OF_MEMORY << "\n\n";
    return;
  }
  if (!opened && interrupted()) {
    // Ctrl-C while waiting for a pipe's writer to open it.
    out << MESSAGE_COMMAND_INTERRUPTED << "\n\n";
    return;
  }
  if (!opened) {
    out << MESSAGE_OPEN_FAILED << path << '\n' << MESSAGE_VERIFY_PATH << '\n';
    return;
  }
  out << MESSAGE_OPEN_SUCCEEDED << name << '\n';
  out << std::fixed << std::setprecision(2) << std::showpoint;
  std::size_t recordsAtEntry = store.stoneCodes.size();
  std::istream in(&file);
  LoadCounts counts{};
  LoadEnd end = loadRecords(in, out, counts, store, READ_BLOCK,
                            mostRecords(file), isCsvName(name));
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
