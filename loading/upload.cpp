#include "loading/upload.h"

#include <iomanip>
#include <iostream>
#include <memory>
#include <new>
#include <string_view>

#include "common/columns.h"
#include "common/console.h"
#include "common/constants.h"
#include "common/platform.h"
#include "common/shown_text.h"
#include "loading/fields.h"
#include "loading/listing.h"
#include "loading/open.h"
#include "loading/text.h"

namespace {

// The records a load reads before it takes room for the rest of the file.
constexpr long long SAMPLE_RECORDS = 1024;

// What one load keeps from record to record.
struct Load {
  LineReader& reader;
  FileFormat format;
  Header header;
  std::string& listing;  // what is listed and not yet written
  LoadCounts& counts;
  OrderStore& store;
  std::size_t ordersAtEntry;
  long long records = 0;
};

// True when `refusal` is for a date the record holds, written with a digit
// at least: a date in a form not read, not a line of words.
bool isRefusedForADate(const Refusal& refusal) {
  bool date = refusal.field == Field::ORDER_DATE ||
              refusal.field == Field::DELIVERY_DATE;
  bool dateProblem = refusal.problem == Problem::NOT_A_DATE ||
                     refusal.problem == Problem::NOT_A_DATE_IN_ORDER ||
                     refusal.problem == Problem::MORE_THAN_ITS_FIELD;
  return date && dateProblem &&
         refusal.text.find_first_of("0123456789") != std::string_view::npos;
}

// Lists the record read, and stores its order when it is a valid one. The
// order is stored first: when memory runs out there, nothing of this
// record has been listed or counted yet.
void listRecord(Load& load, const OrderItem& item) {
  switch (item.holds) {
    case Holds::NOTHING:
      return;
    case Holds::UNREADABLE:
      appendUnreadableLine(load.listing, item.record.firstLine, item.refusal);
      ++load.counts.linesSkipped;
      load.counts.linesSkippedForDates += isRefusedForADate(item.refusal);
      return;
    case Holds::ORDER:
      break;
  }
  unsigned failures = checkRecord(item.order);
  if (failures == 0) appendOrder(load.store, item.order.stored);
  appendRecordLine(load.listing, item.order, failures);
  countRecord(load.counts, failures);
}

// Once the first records are in, takes room for the orders of the rest of
// a file of `fileSize` bytes, at their rate.
void reserveAfterSample(Load& load, std::uintmax_t fileSize) {
  if (++load.records != SAMPLE_RECORDS) return;
  // UTF-16 takes about two bytes of the file for each byte of its text.
  std::uint64_t textSize = load.format.decoded ? fileSize / 2 : fileSize;
  reserveForTheRest(load.store,
                    load.store.stoneCodes.size() - load.ordersAtEntry,
                    textOffset(load.reader), textSize);
}

// How a load ends when its reader stops with `status`.
LoadEnd loadEndOf(IoStatus status) {
  switch (status) {
    case IoStatus::FAILED:
      return LoadEnd::READ_FAILED;
    case IoStatus::INTERRUPTED:
      return LoadEnd::INTERRUPTED;
    default:
      return interrupted() ? LoadEnd::INTERRUPTED : LoadEnd::FINISHED;
  }
}

// Reads the file's format and header, then one record after another, up to
// the end of the file or the first failure or Ctrl-C. Ctrl-C is looked for
// before each record, so that the lines listed are exactly the lines
// counted.
LoadEnd readAll(Load& load,
                const TextReader& text,
                std::ostream& out,
                const ReadOptions& options,
                long long& lastLine) {
  IoStatus got = readFileFormat(load.reader, text, options.format, load.format,
                                load.header);
  lastLine = load.header.lines;
  load.counts.headerIsAnOrder = load.header.readsAsOrder;
  if (got != IoStatus::DONE && got != IoStatus::ENDED) return loadEndOf(got);
  if (load.format.workbook == Workbook::NONE) appendListingHeader(load.listing);
  appendListingNotes(load.listing, load.format, load.header);
  if (got != IoStatus::DONE || load.format.workbook != Workbook::NONE) {
    return loadEndOf(got);
  }
  OrderReader orders = makeOrderReader(load.reader, load.format);
  OrderItem item;
  while (!interrupted()) {
    got = readOrder(orders, item);
    if (got != IoStatus::DONE) break;
    listRecord(load, item);
    lastLine = item.record.firstLine + item.record.lines - 1;
    reserveAfterSample(load, options.fileSize);
    writeFullBlock(out, load.listing);
  }
  return loadEndOf(got);
}

// Writes what is left of the listing; a load cut short gives its orders
// back and says why. Needs no memory.
LoadResult finishLoad(std::ostream& out,
                      std::string& listing,
                      LoadEnd end,
                      long long lastLine,
                      std::size_t ordersAtEntry,
                      OrderStore& store) {
  writeAndClear(out, listing);
  if (end == LoadEnd::FINISHED) {
    return {end, store.stoneCodes.size() - ordersAtEntry, lastLine};
  }
  truncateOrders(store, ordersAtEntry);
  if (end == LoadEnd::INTERRUPTED) startInterruptMessage(out);
  writeCutShort(out, end, lastLine);
  return {end, 0, lastLine};
}

// A file is read as text: what the user's settings and the opened name say
// of it. Takes no memory.
ReadOptions optionsFor(const std::string& name, const DataFile& file) {
  return {userSettingsFor(openedName(name)), dataFileSize(file)};
}

}  // namespace

LoadResult loadRecords(const ByteSource& source,
                       std::ostream& out,
                       LoadCounts& counts,
                       OrderStore& store,
                       const ReadOptions& options,
                       std::size_t readBlock) {
  std::size_t ordersAtEntry = store.stoneCodes.size();
  long long lastLine = 0;
  LoadEnd end = LoadEnd::FINISHED;
  std::string listing;
  try {
    // Room for a block and one more record's entry, taken first: listing a
    // record then never needs memory, so lack of memory can strike only
    // while an order is stored, before its record is listed or counted.
    listing.reserve(OUTPUT_BLOCK + LONGEST_LISTING_ENTRY);
    auto text = std::make_unique<TextReader>(source);
    LineReader reader = makeLineReader(
        [&text](char* buffer, std::size_t size) {
          return readText(*text, buffer, size);
        },
        readBlock);
    Load load{reader, {}, {}, listing, counts, store, ordersAtEntry};
    end = readAll(load, *text, out, options, lastLine);
  } catch (const std::bad_alloc&) {
    end = LoadEnd::OUT_OF_MEMORY;
  }
  return finishLoad(out, listing, end, lastLine, ordersAtEntry, store);
}

LoadResult loadDataFile(std::ostream& out,
                        const std::string& path,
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
    return {LoadEnd::INTERRUPTED, 0, 0};
  }
  if (opened == OpenResult::NOT_OPENED) {
    printOpenFailure(out, path, failure);
    return {LoadEnd::NOT_OPENED, 0, 0};
  }
  out << MESSAGE_OPEN_SUCCEEDED;
  writeShownText(out, name);
  out << '\n';
  out << std::fixed << std::setprecision(2) << std::showpoint;
  // Shown before the file is read, which may wait on a slow source.
  out.flush();
  LoadCounts counts{};
  LoadResult result = loadRecords(
      [&file](char* buffer, std::size_t size) {
        return readDataFile(file, buffer, size);
      },
      out, counts, store, optionsFor(name, file));
  appendErrorSummary(summary, counts);
  writeAndClear(out, summary);
  return result;
}

void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                OrderStore& store) {
  LoadResult result = loadDataFile(out, path, store);
  if (result.end == LoadEnd::FINISHED && result.added > 0) loadSucceeded = true;
}

// The path is taken by value, as the main loop hands over a copy.
void uploadFile(
    std::string path,  // NOLINT(performance-unnecessary-value-param)
    bool& loadSucceeded,
    OrderStore& store) {
  uploadFile(std::cout, path, loadSucceeded, store);
}
