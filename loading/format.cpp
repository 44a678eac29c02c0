#include "loading/format.h"

#include "common/letter_table.h"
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
  RecordReader records = makeRecordReader(reader, separator, true);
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

// What the dates of `record`, when it reads as an order as it stands, show
// of their order.
bool noteDatesOf(const Record& record,
                 const FileFormat& format,
                 DateEvidence& evidence) {
  if (isRefused(record.refusal) || record.noRoom) return false;
  OrderRecord order;
  if (isRefused(readFields(record, format, order))) return false;
  noteDate(evidence, order.orderDate);
  noteDate(evidence, order.deliveryDate);
  return true;
}

// Reads the records within LOOK_AHEAD_BYTES after the reader's place for
// what their dates show, and comes back. A failure or Ctrl-C on the way is
// the reader's to tell again when the load gets there, after the records
// before it.
void lookAhead(LineReader& reader,
               const FileFormat& format,
               DateEvidence& evidence) {
  LinePlace start = holdPlace(reader);
  RecordReader records =
      makeRecordReader(reader, format.separator, format.layout == Layout::CSV);
  Record record;
  while (textOffset(reader) - start.offset < LOOK_AHEAD_BYTES) {
    if (readRecord(records, record) != IoStatus::DONE || record.noRoom) break;
    noteDatesOf(record, format, evidence);
  }
  returnTo(reader, start);
  letGo(reader);
}

// Reads the header record and says what it was.
IoStatus readHeader(LineReader& reader,
                    const FileFormat& format,
                    Header& header,
                    DateEvidence& evidence) {
  RecordReader records =
      makeRecordReader(reader, format.separator, format.layout == Layout::CSV);
  Record record;
  IoStatus got = readRecord(records, record);
  if (got != IoStatus::DONE) return got;
  header.lines = record.lines;
  header.strayQuote = format.layout == Layout::CSV &&
                      record.refusal.problem == Problem::QUOTE_NEVER_CLOSES;
  header.strayCell = record.refusal.quoteCell;
  header.readsAsOrder = noteDatesOf(record, format, evidence);
  return IoStatus::DONE;
}

// The code page of what is not UTF-8 and the order of the short dates,
// once the header and the records after it have been looked at.
void chooseReading(const LineReader& reader,
                   const FormatSettings& settings,
                   const DateEvidence& evidence,
                   FileFormat& format) {
  // The line ends of the header and of the records looked at: mostly CR
  // alone, as a Macintosh save ends its rows (an LF may end a line of a
  // note there).
  LineEnds ends = lineEnds(reader);
  bool macintosh = ends.cr > ends.lf;
  format.codePage =
      makeCodePage(macintosh ? CODE_PAGE_MAC_ROMAN : settings.codePage);
  format.dates =
      fileDateOrder(evidence, settingsDateOrder(settings.shortDates.dayFirst,
                                                settings.shortDates.yearFirst));
}

}  // namespace

bool isCsvName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view ending = name.substr(name.size() - 4);
  return ending[0] == '.' && upperCase(ending[1]) == 'C' &&
         upperCase(ending[2]) == 'S' && upperCase(ending[3]) == 'V';
}

FormatSettings userSettingsFor(std::string_view openedName) {
  return {isCsvName(openedName), shortDateOrder(), userCodePage()};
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
  DateEvidence evidence;
  if (got == IoStatus::DONE) got = readHeader(reader, format, header, evidence);
  if (got != IoStatus::DONE) return got;
  lookAhead(reader, format, evidence);
  chooseReading(reader, settings, evidence, format);
  return IoStatus::DONE;
}
