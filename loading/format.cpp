#include "loading/format.h"

#include "common/utf8.h"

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

// True when a spreadsheet quotes a cell holding `text` in a tab-separated
// save: it holds a comma, a quote, a line break, a tab or a blank.
bool quotedBySpreadsheet(std::string_view text) {
  return text.find_first_of(",\"\n\r\t ") != std::string_view::npos;
}

// True when `cells` of `text` hold one that a spreadsheet quoted: in quotes,
// nothing after them, and holding what it quotes.
bool holdsSpreadsheetQuotes(std::string_view text,
                            const std::vector<CsvCell>& cells,
                            std::string& scratch) {
  scratch.clear();
  scratch.reserve(text.size());
  for (const CsvCell& cell : cells) {
    if (cell.quoted && !cell.textAfterQuotes &&
        quotedBySpreadsheet(cellText(text, cell, scratch))) {
      return true;
    }
  }
  return false;
}

// A tab-separated record: read by its cells, as the spreadsheet wrote them,
// when it is a spreadsheet's row of an order, a cell for each field at
// least, and holds a cell the spreadsheet quoted; as fields between blanks
// otherwise, as any text file's line, a quote in it a character like any
// other.
Refusal readTabCells(std::string_view text,
                     ReadingBuffers& buffers,
                     OrderRecord& r) {
  if (!holdsQuote(text) || !splitCsv(text, '\t', buffers.cells) ||
      buffers.cells.size() < static_cast<std::size_t>(RECORD_FIELDS) ||
      !holdsSpreadsheetQuotes(text, buffers.cells, buffers.scratch)) {
    return parseOrderLine(text, r);
  }
  return parseOrderCells(text, buffers.cells, buffers.scratch, r);
}

Refusal readFieldsInto(std::string_view text,
                       const FileFormat& format,
                       ReadingBuffers& buffers,
                       OrderRecord& r) {
  switch (format.layout) {
    case Layout::FIELDS:
      return parseOrderLine(text, r);
    case Layout::TAB_CELLS:
      return readTabCells(text, buffers, r);
    case Layout::CSV:
      break;
  }
  if (!splitCsv(text, format.separator, buffers.cells)) {
    return {Problem::QUOTE_NEVER_CLOSES,
            Field::ORDER_DATE,
            static_cast<int>(buffers.cells.size()),
            {}};
  }
  return parseOrderCells(text, buffers.cells, buffers.scratch, r);
}

// One reading of a record's fields: an order made fresh for it, so that
// nothing of another reading stays in it, and why its first field that
// could not be read was not. Its views lie in the text read and in the
// buffers the reading was made with.
struct Reading {
  OrderRecord order;
  Refusal refusal;
};

// Reads the fields of `text` in `format`, its dates as written.
Reading readFields(std::string_view text,
                   const FileFormat& format,
                   ReadingBuffers& buffers) {
  Reading reading;
  reading.refusal = readFieldsInto(text, format, buffers, reading.order);
  return reading;
}

// True when `text` holds nothing of a record: blanks only, or in a CSV
// cells that are all empty.
bool isEmptyRecord(std::string_view text,
                   const FileFormat& format,
                   std::vector<CsvCell>& cells) {
  if (format.layout != Layout::CSV) return isBlankLine(text);
  return splitCsv(text, format.separator, cells) && isEmptyRow(cells);
}

// Reads the record at the reader's place with `separator` and comes back.
IoStatus separatorsInRecord(LineReader& reader,
                            char separator,
                            RecordRoom& room,
                            int& separators) {
  LinePlace start = holdPlace(reader);
  RecordText record{};
  IoStatus got = readRecordText(reader, separator, room.joined, record);
  separators = separatorsOutsideQuotes(record.text, separator);
  returnTo(reader, start);
  letGo(reader);
  return got;
}

// Chooses the layout and the separator of a file whose first line is
// `firstLine`, the reader standing before it.
IoStatus chooseLayout(LineReader& reader,
                      std::string_view firstLine,
                      bool csvName,
                      RecordRoom& room,
                      FileFormat& format) {
  if (!csvName) {
    // A quoted title of several lines (typed with Alt+Enter) may hold the
    // header's first tab on a line after its first. A failure or Ctrl-C
    // while that is looked for finds none, and is the reader's to tell
    // again when the load reads on, after the header's first line.
    int tabs = firstLine.find('\t') != std::string_view::npos;
    if (tabs == 0 && holdsQuote(firstLine) &&
        separatorsInRecord(reader, '\t', room, tabs) != IoStatus::DONE) {
      tabs = 0;
    }
    format.layout = tabs > 0 ? Layout::TAB_CELLS : Layout::FIELDS;
    format.separator = tabs > 0 ? '\t' : '\0';
    return IoStatus::DONE;
  }
  format.layout = Layout::CSV;
  int commas = 0;
  int semicolons = 0;
  IoStatus got = separatorsInRecord(reader, ',', room, commas);
  if (got == IoStatus::DONE) {
    got = separatorsInRecord(reader, ';', room, semicolons);
  }
  format.separator = semicolons > commas ? ';' : ',';
  return got;
}

// What the dates of `text`, when it reads as an order, show of their order.
bool noteDatesOf(const RecordText& record,
                 const FileFormat& format,
                 RecordRoom& room,
                 DateEvidence& evidence) {
  if (isRefused(record.refusal) || record.noRoom) return false;
  Reading reading = readFields(record.text, format, room.asWritten);
  if (isRefused(reading.refusal)) return false;
  noteDate(evidence, reading.order.orderDate);
  noteDate(evidence, reading.order.deliveryDate);
  return true;
}

// Reads the records within LOOK_AHEAD_BYTES after the reader's place for
// what their dates show, and comes back. A failure or Ctrl-C on the way is
// the reader's to tell again when the load gets there, after the records
// before it.
void lookAhead(LineReader& reader,
               const FileFormat& format,
               RecordRoom& room,
               DateEvidence& evidence) {
  LinePlace start = holdPlace(reader);
  while (textOffset(reader) - start.offset < LOOK_AHEAD_BYTES) {
    RecordText record{};
    IoStatus got =
        readRecordText(reader, format.separator, room.joined, record);
    if (got != IoStatus::DONE || record.noRoom) break;
    noteDatesOf(record, format, room, evidence);
  }
  returnTo(reader, start);
  letGo(reader);
}

}  // namespace

IoStatus readFileFormat(LineReader& reader,
                        const TextReader& file,
                        const FormatSettings& settings,
                        RecordRoom& room,
                        FileFormat& format,
                        Header& header) {
  format = FileFormat{};
  header = Header{};
  LinePlace start = holdPlace(reader);
  Line first{};
  IoStatus got = readLine(reader, first);
  returnTo(reader, start);
  letGo(reader);
  if (got != IoStatus::DONE) return got;
  format.decoded = file.encoding == TextEncoding::UTF16LE ||
                   file.encoding == TextEncoding::UTF16BE;
  format.workbook = workbookOf(first.text);
  if (format.workbook != Workbook::NONE) return IoStatus::DONE;
  got = chooseLayout(reader, first.text, settings.csvName, room, format);
  RecordText record{};
  if (got == IoStatus::DONE) {
    got = readRecordText(reader, format.separator, room.joined, record);
  }
  if (got != IoStatus::DONE) return got;
  header.lines = record.lines;
  header.strayQuote = format.layout == Layout::CSV &&
                      record.refusal.problem == Problem::QUOTE_NEVER_CLOSES;
  header.strayCell = record.refusal.count;
  DateEvidence evidence;
  header.readsAsOrder = noteDatesOf(record, format, room, evidence);
  lookAhead(reader, format, room, evidence);
  // The line ends of the header and of the records looked at: mostly CR
  // alone, as a Macintosh save ends its rows (an LF may end a line of a
  // note there).
  bool macintosh = reader.crEnds > reader.lfEnds;
  format.codePage =
      makeCodePage(macintosh ? CODE_PAGE_MAC_ROMAN : settings.codePage);
  format.dates =
      fileDateOrder(evidence, settingsDateOrder(settings.shortDates.dayFirst,
                                                settings.shortDates.yearFirst));
  return IoStatus::DONE;
}

namespace {

// A byte of a record's layout, never of a character in any code page: a
// blank, a separator or a quote.
bool isLayoutByte(char c) {
  return isStreamSpace(c) || c == ',' || c == ';' || c == '"';
}

// `text` with each token in it that is not UTF-8 read in `page`, into
// `made`: the tokens are the runs between blanks, separators and quotes,
// so that an order number in UTF-8 stays so beside a note in a code page.
// Only the tokens that hold a byte beyond ASCII are looked at; the text
// between them is copied as it is.
std::string_view tokensAsUtf8(std::string_view text,
                              const CodePage& page,
                              std::string& made) {
  made.clear();
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    std::size_t begin = i;
    while (begin > copied && !isLayoutByte(text[begin - 1])) --begin;
    std::size_t end = i;
    while (end < text.size() && !isLayoutByte(text[end])) ++end;
    std::string_view token = text.substr(begin, end - begin);
    i = end;
    if (isValidUtf8(token)) continue;
    made.append(text, copied, begin - copied);
    appendAsUtf8(made, token, page);
    copied = end;
  }
  made.append(text, copied);
  return made;
}

// The order number and region of `order` as UTF-8, each read in `page`
// when it is not, into `room`.
void readTokensAsUtf8(OrderRecord& order,
                      const CodePage& page,
                      RecordRoom& room) {
  room.orderNumber.clear();
  appendAsUtf8(room.orderNumber, order.orderNumber, page);
  order.orderNumber = room.orderNumber;
  room.region.clear();
  appendAsUtf8(room.region, order.region, page);
  order.region = room.region;
}

}  // namespace

Holds readOrder(const RecordText& record,
                const FileFormat& format,
                RecordRoom& room,
                OrderRecord& order,
                Refusal& refusal) {
  refusal = record.refusal;
  // A quote left open in a tab-separated save is text, as in any line.
  if (format.layout == Layout::TAB_CELLS &&
      refusal.problem == Problem::QUOTE_NEVER_CLOSES) {
    refusal = {};
  }
  if (isRefused(refusal)) return Holds::UNREADABLE;
  if (format.decoded &&
      record.text.find(UNDECODABLE) != std::string_view::npos) {
    refusal = {Problem::NOT_UTF16, Field::ORDER_DATE, 0, {}};
    return Holds::UNREADABLE;
  }
  // Read as it is first: nearly every record is UTF-8, and one that is not
  // but reads so holds its bytes beyond ASCII after its fields, or in its
  // order number or region, which are then read in the file's code page.
  // Only a record that cannot be read so is read again, each of its words
  // that is not UTF-8 in the code page: a minus or the text a refusal shows
  // may be in it.
  std::string_view text = record.text;
  Reading reading = readFields(text, format, room.asWritten);
  if (!format.decoded && isRefused(reading.refusal) && !isValidUtf8(text)) {
    text = tokensAsUtf8(text, format.codePage, room.utf8);
    reading = readFields(text, format, room.inCodePage);
  } else if (!format.decoded && reading.order.beyondAscii) {
    readTokensAsUtf8(reading.order, format.codePage, room);
  }
  if (!isRefused(reading.refusal)) {
    reading.refusal = readDates(reading.order, format.dates);
  }
  order = reading.order;
  refusal = reading.refusal;
  if (!isRefused(refusal)) return Holds::ORDER;
  return isEmptyRecord(text, format, room.rowCells) ? Holds::NOTHING
                                                   : Holds::UNREADABLE;
}
