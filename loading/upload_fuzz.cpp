// Fuzz target: any bytes as the contents of a data file. Loads them into a
// fresh store and checks what must hold whatever the file holds:
// - the summary's counts add up, and the store holds exactly the records
//   counted as without errors, every one of them passing the rules;
// - loading the same bytes twice stores exactly twice as many orders;
// - the same holds of the bytes loaded under the other kind of name: every
//   input is read both as a spreadsheet's CSV and as fields between blanks;
// - every line is read exactly as stream extraction from that line alone
//   reads it.
// - no line after the header that, read alone, is an order is lost: it is
//   listed as a record of its own, as no quoted cell of a spreadsheet's
//   holds one; only a line whose quote goes on into a line that is no order
//   may start a record of several lines.
// An input that starts with the byte 0xFF chooses a read failure: two bytes
// of offset and one of block size follow it (its top bit set: a Ctrl-C
// instead of a read error), then the file. The second load then stops there
// and must leave the store exactly as the first left it, with the note
// naming the lines read whole. The next byte, when it is 0xF0-0xFD, chooses
// how the file is read: bit 0 as a spreadsheet's CSV, bit 1 with the user's
// short dates day first, bit 2 year first, bit 3 in code page 1250 where
// it is not UTF-8. Files that start with a UTF-16 byte-order mark are
// decoded, as any load does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/code_page.h"
#include "common/constants.h"
#include "common/test_text.h"
#include "loading/date_words.h"
#include "loading/fields.h"
#include "loading/format.h"
#include "loading/lines.h"
#include "loading/records.h"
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

// How the loads read the file: chosen once for each input.
ReadOptions options;

Load load(FixedBytes& bytes, OrderStore& s, std::size_t readBlock) {
  std::ostringstream out;
  LoadCounts counts{};
  LoadEnd end =
      loadRecords(sourceOf(bytes), out, counts, s, options, readBlock).end;
  return {end, counts, out.str()};
}

// The text of a file as a load decodes it.
std::string textOf(const std::string& bytes) {
  FixedBytes from(bytes);
  TextReader reader(sourceOf(from));
  std::string text;
  char block[4096];
  for (;;) {
    IoResult got = readText(reader, block, sizeof block);
    if (got.status != IoStatus::DONE) return text;
    text.append(block, got.bytes);
  }
}

// The lines of `text`, split at LF, CR LF and CR alone.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') {
      line += text[i];
      continue;
    }
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The format a load decides for `bytes`; false when not even the header
// can be read, or the file is a workbook.
bool formatOf(const std::string& bytes, FileFormat& format, Header& header) {
  FixedBytes from(bytes);
  auto text = std::make_unique<TextReader>(sourceOf(from));
  LineReader reader = makeLineReader([&text](char* buffer, std::size_t size) {
    return readText(*text, buffer, size);
  });
  return readFileFormat(reader, *text, options.format, format, header) ==
             IoStatus::DONE &&
         format.workbook == Workbook::NONE;
}

// Loads `bytes` again on top of `store` through a source that stops with
// `stop` at byte `failAt`, and checks that nothing of the failed load stays.
// The line breaks, LF and CR, of the text that `bytes` begins with, decoded
// as a load decodes it.
std::pair<long long, long long> lineBreaksOf(const std::string& bytes) {
  FixedBytes delivered(bytes);
  TextReader text(sourceOf(delivered));
  long long lineFeeds = 0;
  long long returns = 0;
  char c;
  while (readText(text, &c, 1).status == IoStatus::DONE) {
    lineFeeds += c == '\n';
    returns += c == '\r';
  }
  return {lineFeeds, returns};
}

// Checks that the listing of a load stopped by `stop` ends with its note,
// naming no more lines than the reads that worked gave whole.
void checkTheNote(const std::string& bytes,
                  const Load& failed,
                  std::size_t delivered,
                  IoStatus stop) {
  bool readFailed = stop == IoStatus::FAILED;
  check(
      failed.end == (readFailed ? LoadEnd::READ_FAILED : LoadEnd::INTERRUPTED),
      "a failing or interrupted read stops the load");
  const std::string note = readFailed ? "\tERROR: reading failed after line "
                                      : "\tERROR: interrupted after line ";
  std::size_t at = failed.printed.rfind(note);
  check(at != std::string::npos &&
            endsWith(failed.printed,
                     "; none of this file's orders were kept.\n\n"),
        "the listing ends with the note");
  long long listed = std::stoll(failed.printed.substr(at + note.size()));
  auto [lineFeeds, returns] = lineBreaksOf(bytes.substr(0, delivered));
  // Where a CR can end a line, or a quoted cell take several lines (wherever
  // the format has a separator, a tab-separated save's too), the lines
  // listed are at most those.
  FileFormat format;
  Header header;
  bool separated = formatOf(bytes, format, header) && format.separator != 0;
  if (separated || returns > 0) {
    check(listed <= lineFeeds + returns,
          "the note names no more lines than were read whole");
  } else {
    check(listed == lineFeeds, "the note names the lines read whole");
  }
}

void checkFailedLoad(const std::string& bytes,
                     std::size_t failAt,
                     std::size_t readBlock,
                     IoStatus stop,
                     OrderStore& store) {
  OrderStore before = store;
  FixedBytes stopping(bytes, failAt, readBlock, stop);
  Load failed = load(stopping, store, readBlock);
  check(store == before, "a failed load keeps none of its orders");
  if (failed.end != LoadEnd::FINISHED) {
    checkTheNote(bytes, failed, stopping.delivered, stop);
    return;
  }
  // A workbook is read no further than its first line.
  check(failed.printed.find("\tERROR: this file is a spreadsheet workbook") !=
            std::string::npos,
        "only a workbook's load ends before the failing read");
  check(stopping.delivered <= failAt, "a workbook never met the failure");
}

// Stored orders keep no dates, so the two date rules are taken as passed.
bool storedOrderValid(const OrderStore& s, std::size_t i) {
  OrderRecord r;
  r.orderYear = r.deliveryYear = 2015;
  r.orderMonth = r.orderDay = r.deliveryDay = 1;
  r.deliveryMonth = 2;
  r.stored = {s.stoneCodes[i],   s.lengths[i],     s.depths[i],
              s.heights[i],      s.lengthEdges[i], s.depthEdges[i],
              s.orderNumbers[i], s.regions[i]};
  return checkRecord(r) == 0;
}

void checkLineMatchesStreams(std::string_view line, DatePattern order) {
  OrderRecord fast{};
  StreamRecord plain{};
  // Words of no language: the marks of a date are read, as streams read
  // them here, and no month's name, which they do not.
  static const DateWords marksOnly;
  bool fastOk = !isRefused(readLineFields(line, &marksOnly, fast)) &&
                !isRefused(readDates(fast, order));
  check(fastOk == readWithStream(line, plain, order),
        "line readable exactly when streams read it");
  if (fastOk) {
    check(sameAsStream(fast, plain),
          "fields as streams read them, bit for bit");
  }
}

// True when `line`, read alone as a file's record in `format`, is an order.
bool isOrderAlone(const std::string& line, const FileFormat& format) {
  FixedBytes from(line);
  // Room for this line alone: no line of a fuzzed input is too long.
  LineReader reader = makeLineReader(sourceOf(from), 64, line.size() + 1);
  OrderReader orders = makeOrderReader(reader, format);
  OrderItem item;
  return readOrder(orders, item) == IoStatus::DONE &&
         item.holds == Holds::ORDER;
}

// True when a quoted cell of `line` is left open at its end, by a reading
// of its own: a quote opens a cell only as its first character after
// blanks, "" in a quoted cell is one quote, and any other quote closes it.
bool leavesQuoteOpen(const std::string& line, char separator) {
  bool cellStart = true;
  bool inside = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (inside) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        ++i;
      } else if (c == '"') {
        inside = false;
      }
    } else if (c == separator) {
      cellStart = true;
    } else if (cellStart && c == '"') {
      inside = true;
      cellStart = false;
    } else if (c != ' ' && !(c >= '\t' && c <= '\r')) {
      cellStart = false;
    }
  }
  return inside;
}

// Checks that every line after the header that, read alone, is an order is
// a record the load read. A line whose quote goes on into a next line that
// is no order starts a record of several lines, and may be refused whole.
void checkNoLineIsLost(const std::string& bytes, long long recordsRead) {
  FileFormat format;
  Header header;
  if (!formatOf(bytes, format, header)) return;
  std::vector<std::string> lines = linesOf(textOf(bytes));
  long long orders = 0;
  bool nextIsOrder = false;
  for (std::size_t line = lines.size();
       line-- > static_cast<std::size_t>(header.lines);) {
    bool isOrder = isOrderAlone(lines[line], format);
    bool goesOn = line + 1 < lines.size() && !nextIsOrder &&
                  format.separator != 0 &&
                  leavesQuoteOpen(lines[line], format.separator);
    orders += isOrder && !goesOn;
    nextIsOrder = isOrder;
  }
  check(recordsRead >= orders, "no line that is an order alone is lost");
}

// Loads `bytes` into the empty `store` and checks what must hold of any
// whole load; returns its counts.
LoadCounts checkLoad(const std::string& bytes,
                     std::size_t readBlock,
                     OrderStore& store) {
  FixedBytes first(bytes);
  Load once = load(first, store, readBlock);
  check(once.end == LoadEnd::FINISHED, "a readable stream loads whole");
  const LoadCounts& counts = once.counts;
  check(counts.recordsRead ==
            counts.recordsWithErrors + counts.recordsWithoutErrors,
        "records read = with errors + without errors");
  check(static_cast<long long>(store.regions.size()) ==
            counts.recordsWithoutErrors,
        "stored = records without errors");
  for (std::size_t i = 0; i < store.regions.size(); ++i) {
    check(storedOrderValid(store, i), "every stored order passes the rules");
  }
  return counts;
}

// Chooses how the loads read the file from the byte at `skip`, when it is
// one of 0xF0-0xFD, and returns where the file starts.
std::size_t chooseOptions(const std::uint8_t* data,
                          std::size_t size,
                          std::size_t skip) {
  options = {};
  if (size > skip && data[skip] >= 0xF0 && data[skip] <= 0xFD) {
    unsigned choice = data[skip++];
    options.format = {(choice & 1) != 0,
                      {(choice & 2) != 0, (choice & 4) != 0},
                      (choice & 8) != 0 ? 1250 : CODE_PAGE_WINDOWS_1252};
  }
  options.format.words = &systemDateWords();
  return skip;
}

// Checks that every line is read exactly as stream extraction from that
// line alone reads it.
void checkLinesMatchStreams(const std::string& bytes) {
  // Each line in the pattern that the choice byte's settings put first.
  const DatePatternOrder& settings = options.format.shortDates;
  const DatePattern order = settings.yearFirst  ? DatePattern::YEAR_MONTH_DAY
                            : settings.dayFirst ? DatePattern::DAY_MONTH_YEAR
                                                : DatePattern::MONTH_DAY_YEAR;
  FixedBytes plain(bytes);
  LineReader reader = makeLineReader(sourceOf(plain), 64);
  Line line{};
  while (readLine(reader, line) == IoStatus::DONE) {
    if (line.kind == LineKind::TEXT) checkLineMatchesStreams(line.text, order);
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
  std::size_t skip = chooseOptions(data, size, failing ? 4 : 0);
  std::string bytes(reinterpret_cast<const char*>(data) + skip, size - skip);

  OrderStore store;
  LoadCounts counts = checkLoad(bytes, readBlock, store);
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
  checkNoLineIsLost(bytes, counts.recordsRead);
  // The same bytes under the other name, so that every input tries both
  // the spreadsheet's quoting and fields between blanks.
  options.format.csvName = !options.format.csvName;
  OrderStore other;
  checkLoad(bytes, readBlock, other);
  options.format.csvName = !options.format.csvName;
  checkLinesMatchStreams(bytes);
  return 0;
}
