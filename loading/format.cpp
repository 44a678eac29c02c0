#include "loading/format.h"

#include "common/letter_table.h"
#include "loading/date_words.h"
#include "loading/fields.h"
#include "loading/records.h"

namespace {

// The marks a workbook file begins with.
constexpr std::string_view ZIP_MARK = "PK\x03\x04";
constexpr std::string_view OLE_MARK = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

Workbook workbookOf(std::string_view firstLine) {
  if (firstLine.starts_with(ZIP_MARK)) return Workbook::ZIP;
  if (firstLine.starts_with(OLE_MARK)) return Workbook::OLE;
  return Workbook::NONE;
}

bool holdsQuote(std::string_view text) {
  return text.find('"') != std::string_view::npos;
}

// Reads the first line, and comes back before it.
IoStatus peekFirstLine(LineReader& reader, Line& first) {
  LinePlace start = holdPlace(reader);
  IoStatus got = readLine(reader, first);
  returnTo(reader, start);
  letGo(reader);
  return got;
}

// Reads the record at the reader's place split with `separator` and comes
// back: the separators outside its quotes.
IoStatus separatorsInRecord(LineReader& reader,
                            char separator,
                            int& separators) {
  LinePlace start = holdPlace(reader);
  RecordReader records =
      makeRecordReader(reader, separator, splitEveryRecord());
  Record record;
  IoStatus got = readRecord(records, record);
  separators =
      record.cells.empty() ? 0 : static_cast<int>(record.cells.size()) - 1;
  returnTo(reader, start);
  letGo(reader);
  return got;
}

// A file not named as a CSV: a tab-separated save when its header holds a
// tab outside quotes, fields between blanks otherwise. A quoted title of
// several lines (typed with Alt+Enter) may hold the header's first tab on
// a line after its first. A failure or Ctrl-C while that is looked for
// finds none, and is the reader's to tell again when the load reads on,
// after the header's first line.
void chooseTextLayout(LineReader& reader,
                      std::string_view firstLine,
                      FileFormat& format) {
  int tabs = firstLine.find('\t') != std::string_view::npos;
  if (tabs == 0 && holdsQuote(firstLine) &&
      separatorsInRecord(reader, '\t', tabs) != IoStatus::DONE) {
    tabs = 0;
  }
  format.layout = tabs > 0 ? Layout::TAB_CELLS : Layout::FIELDS;
  format.separator = tabs > 0 ? '\t' : '\0';
}

// Chooses the layout and the separator of a file whose first line is
// `firstLine`, the reader standing before it: a file named as a CSV is
// one, of semicolons when its header holds more of them than commas.
IoStatus chooseLayout(LineReader& reader,
                      std::string_view firstLine,
                      bool csvName,
                      FileFormat& format) {
  if (!csvName) {
    chooseTextLayout(reader, firstLine, format);
    return IoStatus::DONE;
  }
  format.layout = Layout::CSV;
  int commas = 0;
  int semicolons = 0;
  IoStatus got = separatorsInRecord(reader, ',', commas);
  if (got == IoStatus::DONE) {
    got = separatorsInRecord(reader, ';', semicolons);
  }
  format.separator = semicolons > commas ? ';' : ',';
  return got;
}

// Reads the records within LOOK_AHEAD_BYTES after the reader's place, the
// bound measured from `from`, handing each to `take`. A failure or Ctrl-C
// on the way ends it, and is the reader's to tell again when the load gets
// there, after the records before it.
template <typename Read, typename Take>
void readAhead(LineReader& reader, std::uint64_t from, Read read, Take take) {
  while (textOffset(reader) - from < LOOK_AHEAD_BYTES) {
    if (!read()) break;
    take();
  }
}

// Reads the header record and says what it was; keeps its text in
// `headerText`, or nothing when it cannot be read as a record.
IoStatus readHeader(LineReader& reader,
                    const FileFormat& format,
                    Header& header,
                    std::string& headerText) {
  RecordReader headers =
      makeRecordReader(reader, format.separator, recordRulesOf(format, true));
  Record record;
  IoStatus got = readRecord(headers, record);
  if (got != IoStatus::DONE) return got;
  header.lines = record.lines;
  header.strayQuote = format.layout == Layout::CSV &&
                      record.refusal.problem == Problem::QUOTE_NEVER_CLOSES;
  header.strayCell = record.refusal.quoteCell;
  bool whole = !isRefused(record.refusal) && !record.noRoom;
  headerText.assign(whole ? record.text : std::string_view());
  return IoStatus::DONE;
}

// Reads the records within LOOK_AHEAD_BYTES after the reader's place with
// `read`, handing each to `take`. A failure or Ctrl-C on the way ends it,
// and is the reader's to tell again when the load gets there, after the
// records before it.
template <typename Read, typename Take>
void readAhead(LineReader& reader, Read read, Take take) {
  std::uint64_t from = textOffset(reader);
  while (textOffset(reader) - from < LOOK_AHEAD_BYTES) {
    if (!read()) break;
    take();
  }
}

// The header, of `text`, read as an order in `header`'s format, but for
// its dates, which stay as written until the file's pattern is known: its
// fields' text lies in `header`'s buffers, in `unescaped` and in `text`,
// all the caller's.
struct HeaderAsOrder {
  std::string unescaped;
  OrderItem item;
};

bool readHeaderAsOrder(OrderReader& header,
                       const std::string& text,
                       HeaderAsOrder& read) {
  if (text.empty()) return false;
  if (header.format.separator == 0) {
    read.item.record.text = text;
  } else {
    splitLine(text, header.format.separator, read.unescaped, read.item.record);
  }
  readAsOrder(header, read.item);
  return read.item.holds == Holds::ORDER;
}

// Reads the records within the bound as orders, in `format` but for their
// dates, for what their dates show.
void tallyDates(LineReader& reader,
                const FileFormat& format,
                DateTally& tally) {
  OrderReader orders = makeOrderReader(reader, format, false);
  OrderItem item;
  readAhead(
      reader,
      [&] {
        return readOrder(orders, item) == IoStatus::DONE && !item.record.noRoom;
      },
      [&] {
        if (item.holds != Holds::ORDER) return;
        noteDates(tally, item.order.orderDate, item.order.deliveryDate);
      });
}

// The code page of what is not UTF-8: Mac Roman when more of the lines
// read so far end in CR alone than in LF, as a Macintosh save ends its
// rows (an LF may end a line of a note there).
CodePage codePageOf(const LineReader& reader, const FormatSettings& settings) {
  LineEnds ends = lineEnds(reader);
  bool macintosh = ends.cr > ends.lf;
  return makeCodePage(macintosh ? CODE_PAGE_MAC_ROMAN : settings.codePage);
}

// Reads the records within the bound after the header twice, first for
// their line ends, which tell the code page, then as orders in it, for
// what their dates show; decides from them the code page and the pattern
// of the short dates, and whether the header reads as an order. Leaves the
// reader after the header.
void lookAhead(LineReader& reader,
               const FormatSettings& settings,
               const std::string& headerText,
               FileFormat& format,
               Header& header) {
  LinePlace afterHeader = holdPlace(reader);
  RecordReader records =
      makeRecordReader(reader, format.separator, recordRulesOf(format));
  Record record;
  readAhead(
      reader,
      [&] {
        return readRecord(records, record) == IoStatus::DONE && !record.noRoom;
      },
      [] {});
  format.codePage = codePageOf(reader, settings);
  returnTo(reader, afterHeader);
  // A reader of its own, whose buffers keep the header's text until its
  // dates are read.
  OrderReader headerReader = makeOrderReader(reader, format, false);
  HeaderAsOrder headerRead;
  bool headerFields = readHeaderAsOrder(headerReader, headerText, headerRead);
  const OrderRecord& headerOrder = headerRead.item.order;
  if (headerFields) {
    noteDates(format.tally, headerOrder.orderDate, headerOrder.deliveryDate);
  }
  tallyDates(reader, format, format.tally);
  PatternChoice choice = choosePattern(format.tally, settings.shortDates);
  format.dates = choice.pattern;
  format.datesReason = choice.reason;
  header.readsAsOrder =
      headerFields &&
      !isRefused(readDates(headerRead.item.order, format.dates));
  returnTo(reader, afterHeader);
  letGo(reader);
}

}  // namespace

bool isCsvName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view ending = name.substr(name.size() - 4);
  return ending[0] == '.' && upperCase(ending[1]) == 'C' &&
         upperCase(ending[2]) == 'S' && upperCase(ending[3]) == 'V';
}

FormatSettings userSettingsFor(std::string_view openedName) {
  return {isCsvName(openedName), shortDateOrder(), userCodePage(), nullptr,
          true};
}

IoStatus readFileFormat(LineReader& reader,
                        const TextReader& file,
                        const FormatSettings& settings,
                        FileFormat& format,
                        Header& header) {
  format = FileFormat{};
  header = Header{};
  Line first;
  IoStatus got = peekFirstLine(reader, first);
  if (got != IoStatus::DONE) return got;
  format.decoded = file.encoding == TextEncoding::UTF16LE ||
                   file.encoding == TextEncoding::UTF16BE;
  format.workbook = workbookOf(first.text);
  if (format.workbook != Workbook::NONE) return IoStatus::DONE;
  got = chooseLayout(reader, first.text, settings.csvName, format);
  format.words = settings.systemWords ? &systemDateWords() : settings.words;
  std::string headerText;
  if (got == IoStatus::DONE) {
    got = readHeader(reader, format, header, headerText);
  }
  if (got != IoStatus::DONE) return got;
  lookAhead(reader, settings, headerText, format, header);
  return IoStatus::DONE;
}
