#include "loading/fields.h"

#include "common/utf8.h"
#include "loading/text.h"

namespace {

// What a field that cannot be read is, by the field.
Problem unreadable(Field field) {
  switch (field) {
    case Field::ORDER_DATE:
    case Field::DELIVERY_DATE:
      return Problem::NOT_A_DATE;
    case Field::STONE_CODE:
      return Problem::MORE_THAN_ONE_LETTER;
    case Field::LENGTH:
    case Field::DEPTH:
    case Field::HEIGHT:
      return Problem::NOT_A_NUMBER;
    case Field::LENGTH_EDGES:
    case Field::DEPTH_EDGES:
      return Problem::NOT_A_WHOLE_NUMBER;
    case Field::ORDER_NUMBER:
    case Field::REGION:
      break;
  }
  return Problem::TOO_FEW_FIELDS;
}

Refusal refusalOf(Problem problem, Field field, std::string_view text) {
  Refusal refusal;
  refusal.problem = problem;
  refusal.field = field;
  refusal.text = text;
  return refusal;
}

Refusal tooFewFields(Field field, int found) {
  Refusal refusal = refusalOf(Problem::TOO_FEW_FIELDS, field, {});
  refusal.fieldsFound = found;
  return refusal;
}

const char* tokenEnd(const char* p, const char* end) {
  while (p < end && !isStreamSpace(*p)) ++p;
  return p;
}

// A line being read field by field: where the field read last was looked
// for (its blanks before it) and where it ended, so that a field glued to
// it can be told as part of it.
struct LineFields {
  const char* p;
  const char* end;
  const char* lastFrom;
  const char* lastEnd;
};

// Why field `field`, looked for from `from`, could not be read, reading
// having stopped at `stop`. Worked out only for a line that cannot be read.
Refusal refuse(const LineFields& f,
               Field field,
               const char* from,
               const char* stop) {
  const char* begin = skipStreamSpace(from, f.end);
  if (begin == f.end) return tooFewFields(field, static_cast<int>(field));
  if (field != Field::ORDER_DATE && begin == f.lastEnd) {
    field = static_cast<Field>(static_cast<int>(field) - 1);
    begin = skipStreamSpace(f.lastFrom, f.end);
  }
  // The text up to the end of the word where reading stopped, or, when it
  // stopped at the start of a word after the field's own, up to the end of
  // the field's.
  const char* last = tokenEnd(stop > begin ? stop : begin, f.end);
  if (stop > begin && stop < f.end && isStreamSpace(stop[-1])) {
    last = stop;
    while (last > begin && isStreamSpace(last[-1])) --last;
  }
  return refusalOf(
      unreadable(field), field,
      std::string_view(begin, static_cast<std::size_t>(last - begin)));
}

// Reads one field with `scan`, which skips the blanks before it and reads
// it from `p` on; `false` with the refusal in `refusal` when it cannot.
template <typename Scan>
bool readField(LineFields& f, Field field, Refusal& refusal, Scan scan) {
  const char* from = f.p;
  if (!scan(f.p)) {
    refusal = refuse(f, field, from, f.p);
    return false;
  }
  f.lastFrom = from;
  f.lastEnd = f.p;
  return true;
}

// Why a date followed by a time of day that is none cannot be read: the
// date's, the text of both.
Refusal badTimeOfDay(const LineFields& f, Field field, const char* time) {
  const char* first = skipStreamSpace(f.lastFrom, f.end);
  const char* last = time;
  while (last < f.end && !isStreamSpace(*last)) ++last;
  return refusalOf(
      Problem::NOT_A_DATE, field,
      std::string_view(first, static_cast<std::size_t>(last - first)));
}

// A date and the time of day after it.
bool readDateField(LineFields& f,
                   Field field,
                   const DateWords* words,
                   Refusal& refusal,
                   DateParts& date,
                   std::string_view& text) {
  if (!readField(f, field, refusal, [&](const char*& p) {
        return scanDateParts(p, f.end, words, date);
      })) {
    return false;
  }
  // With the blanks before it, which a refusal leaves out.
  text =
      std::string_view(f.lastFrom, static_cast<std::size_t>(f.p - f.lastFrom));
  bool timeWritten = false;
  const char* after = skipTimeOfDay(f.p, f.end, timeWritten);
  if (after == f.p && timeWritten) {
    refusal = badTimeOfDay(f, field, skipStreamSpace(f.p, f.end));
    return false;
  }
  f.p = f.lastEnd = after;
  return true;
}

bool readDimensionField(LineFields& f,
                        Field field,
                        Refusal& refusal,
                        double& value) {
  return readField(f, field, refusal, [&](const char*& p) {
    return scanDimension(p, f.end, value);
  });
}

bool readIntField(LineFields& f, Field field, Refusal& refusal, int& value) {
  return readField(f, field, refusal,
                   [&](const char*& p) { return scanInt(p, f.end, value); });
}

// A word as scanToken reads it, its bytes gathered as they pass into
// `seen`, for one beyond ASCII.
bool readWordField(LineFields& f,
                   Field field,
                   Refusal& refusal,
                   std::string_view& value,
                   unsigned char& seen) {
  return readField(f, field, refusal, [&](const char*& p) {
    p = skipStreamSpace(p, f.end);
    const char* first = p;
    for (; p < f.end && !isStreamSpace(*p); ++p) {
      seen |= static_cast<unsigned char>(*p);
    }
    value = std::string_view(first, static_cast<std::size_t>(p - first));
    return p != first;
  });
}

bool nothingMore(const char* p, const char* end) {
  return skipStreamSpace(p, end) == end;
}

// Why a cell of field `field` holding `text`, read up to `stop`, is not
// its field: `read` tells whether its field could be read at all.
Refusal refuseCell(Field field,
                   std::string_view text,
                   bool read,
                   const char* stop) {
  if (!read) return refusalOf(unreadable(field), field, text);
  bool fraction =
      (field == Field::LENGTH_EDGES || field == Field::DEPTH_EDGES) &&
      (*stop == '.' || *stop == ',');
  bool letters = field == Field::STONE_CODE;
  return refusalOf(fraction  ? Problem::NOT_A_WHOLE_NUMBER
                   : letters ? Problem::MORE_THAN_ONE_LETTER
                             : Problem::MORE_THAN_ITS_FIELD,
                   field, text);
}

// Reads cell text `text` as field `field` with `scan`.
template <typename Scan>
Refusal readCell(std::string_view text, Field field, Scan scan) {
  const char* p = text.data();
  const char* end = p + text.size();
  if (skipStreamSpace(p, end) == end) {
    return refusalOf(Problem::EMPTY, field, text);
  }
  bool read = scan(p, end);
  if (read && nothingMore(p, end)) return {};
  return refuseCell(field, text, read, p);
}

// A date cell: a date and the time of day after it, or a spreadsheet's
// day number.
Refusal dateCell(std::string_view text,
                 Field field,
                 const DateWords* words,
                 DateParts& date,
                 std::string_view& dateText) {
  dateText = text;
  Refusal refusal = readCell(text, field, [&](const char*& p, const char* end) {
    if (!scanDateParts(p, end, words, date)) return false;
    p = skipTimeOfDay(p, end);
    return true;
  });
  // Looked for only where no date was read: nearly every cell holds one.
  if (isRefused(refusal) &&
      scanDayNumber(text.data(), text.data() + text.size(), date)) {
    return {};
  }
  return refusal;
}

Refusal dimensionCell(std::string_view text, Field field, double& value) {
  return readCell(text, field, [&value](const char*& p, const char* end) {
    return scanDimension(p, end, value);
  });
}

Refusal intCell(std::string_view text, Field field, int& value) {
  return readCell(text, field, [&value](const char*& p, const char* end) {
    return scanInt(p, end, value);
  });
}

Refusal wordCell(std::string_view text, Field field, std::string_view& value) {
  return readCell(text, field, [&value](const char*& p, const char* end) {
    return scanToken(p, end, value);
  });
}

// Reads the cell of field `field`, holding `text`, into its field of `r`.
Refusal readCellField(Field field,
                      std::string_view text,
                      const DateWords* words,
                      OrderRecord& r) {
  StoredOrder& s = r.stored;
  switch (field) {
    case Field::ORDER_DATE:
      return dateCell(text, field, words, r.orderDate, r.orderDateText);
    case Field::DELIVERY_DATE:
      return dateCell(text, field, words, r.deliveryDate, r.deliveryDateText);
    case Field::STONE_CODE:
      return readCell(text, field, [&s](const char*& p, const char* end) {
        return scanChar(p, end, s.stoneCode);
      });
    case Field::LENGTH:
      return dimensionCell(text, field, s.length);
    case Field::DEPTH:
      return dimensionCell(text, field, s.depth);
    case Field::HEIGHT:
      return dimensionCell(text, field, s.height);
    case Field::LENGTH_EDGES:
      return intCell(text, field, s.lengthEdges);
    case Field::DEPTH_EDGES:
      return intCell(text, field, s.depthEdges);
    case Field::ORDER_NUMBER:
      return wordCell(text, field, s.orderNumber);
    case Field::REGION:
      break;
  }
  return wordCell(text, field, s.region);
}

bool holdsByteBeyondAscii(std::string_view text) {
  unsigned char seen = 0;
  for (char c : text) seen |= static_cast<unsigned char>(c);
  return seen >= 0x80;
}

}  // namespace

// Flattened: every field reader inlined into the one call a line of every
// load makes; left to the optimiser, they are calls, and a load takes about
// 14% more instructions.
[[gnu::flatten]] Refusal readLineFields(std::string_view line,
                                        const DateWords* words,
                                        OrderRecord& r) {
  const char* end = line.data() + line.size();
  LineFields f{line.data(), end, line.data(), nullptr};
  StoredOrder& s = r.stored;
  Refusal refusal;
  unsigned char seen = 0;
  readDateField(f, Field::ORDER_DATE, words, refusal, r.orderDate,
                r.orderDateText) &&
      readDateField(f, Field::DELIVERY_DATE, words, refusal, r.deliveryDate,
                    r.deliveryDateText) &&
      readField(
          f, Field::STONE_CODE, refusal,
          [&](const char*& p) { return scanChar(p, end, s.stoneCode); }) &&
      readDimensionField(f, Field::LENGTH, refusal, s.length) &&
      readDimensionField(f, Field::DEPTH, refusal, s.depth) &&
      readDimensionField(f, Field::HEIGHT, refusal, s.height) &&
      readIntField(f, Field::LENGTH_EDGES, refusal, s.lengthEdges) &&
      readIntField(f, Field::DEPTH_EDGES, refusal, s.depthEdges) &&
      readWordField(f, Field::ORDER_NUMBER, refusal, s.orderNumber, seen) &&
      readWordField(f, Field::REGION, refusal, s.region, seen);
  r.beyondAscii = seen >= 0x80;
  return refusal;
}

// Flattened as readLineFields is: a CSV's load takes about 10% fewer
// instructions.
[[gnu::flatten]] Refusal readCellFields(const Record& record,
                                        const DateWords* words,
                                        OrderRecord& r,
                                        const Columns& columns) {
  const std::vector<Cell>& cells = record.cells;
  if (cells.size() < columns.needed) {
    int found = 0;
    for (std::size_t cell : columns.cell) found += cell < cells.size();
    return tooFewFields(Field::ORDER_DATE, found);
  }
  for (int i = 0; i < RECORD_FIELDS; ++i) {
    const Cell& cell = cells[columns.cell[static_cast<std::size_t>(i)]];
    auto field = static_cast<Field>(i);
    if (cell.textAfterQuotes) {
      return refusalOf(Problem::TEXT_AFTER_QUOTES, field,
                       cellRaw(record, cell));
    }
    Refusal refusal = readCellField(field, cellText(record, cell), words, r);
    if (isRefused(refusal)) return refusal;
  }
  r.beyondAscii = holdsByteBeyondAscii(r.stored.orderNumber) ||
                  holdsByteBeyondAscii(r.stored.region);
  return {};
}

namespace {

std::string_view withoutBlanksBefore(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isStreamSpace(text[first])) ++first;
  return text.substr(first);
}

// Why a date read whole cannot be read as a date: a short date in the
// file's pattern, or one with marks or a day number at all.
Refusal notADate(Field field,
                 const DateParts& date,
                 std::string_view text,
                 DatePattern pattern) {
  if (!isShortDate(date)) {
    return refusalOf(Problem::NOT_A_DATE, field, withoutBlanksBefore(text));
  }
  Refusal refusal =
      refusalOf(Problem::NOT_A_DATE_IN_ORDER, field, withoutBlanksBefore(text));
  refusal.pattern = pattern;
  return refusal;
}

}  // namespace

Refusal readDates(OrderRecord& r, DatePattern pattern) {
  if (isReadAsWritten(r.orderDate) && isReadAsWritten(r.deliveryDate)) {
    r.orderYear = r.orderDate.numbers[0];
    r.orderMonth = r.orderDate.numbers[1];
    r.orderDay = r.orderDate.numbers[2];
    r.deliveryYear = r.deliveryDate.numbers[0];
    r.deliveryMonth = r.deliveryDate.numbers[1];
    r.deliveryDay = r.deliveryDate.numbers[2];
    return {};
  }
  if (!readDate(r.orderDate, pattern, r.orderYear, r.orderMonth, r.orderDay)) {
    return notADate(Field::ORDER_DATE, r.orderDate, r.orderDateText, pattern);
  }
  if (!readDate(r.deliveryDate, pattern, r.deliveryYear, r.deliveryMonth,
                r.deliveryDay)) {
    return notADate(Field::DELIVERY_DATE, r.deliveryDate, r.deliveryDateText,
                    pattern);
  }
  return {};
}

bool isBlankLine(std::string_view line) {
  for (char c : line) {
    if (!isStreamSpace(c)) return false;
  }
  return true;
}

namespace {

// True when a spreadsheet quotes a cell holding `text` in a tab-separated
// save: it holds a comma, a quote, a line break, a tab or a blank.
bool quotedBySpreadsheet(std::string_view text) {
  return text.find_first_of(",\"\n\r\t ") != std::string_view::npos;
}

// True when the cells of `record` hold one that a spreadsheet quoted: in
// quotes, nothing after them, and holding what it quotes.
bool holdsSpreadsheetQuotes(const Record& record) {
  for (const Cell& cell : record.cells) {
    if (cell.quoted && !cell.textAfterQuotes &&
        quotedBySpreadsheet(cellText(record, cell))) {
      return true;
    }
  }
  return false;
}

// True when a cell of `record`, of a tab-separated save, starts or ends
// with a blank, or holds blanks alone: a line aligned by hand, as no
// spreadsheet writes its cells.
bool hasBlankAtACellsEdge(const Record& record) {
  std::string_view text = record.text;
  for (const Cell& cell : record.cells) {
    if ((cell.rawBegin > 0 && text[cell.rawBegin - 1] != '\t') ||
        (cell.rawEnd < text.size() && text[cell.rawEnd] != '\t')) {
      return true;
    }
  }
  return false;
}

// True when a record of `format` is read by its cells: every record of a
// CSV; and a tab-separated record that is a spreadsheet's row: of as many
// cells as a header that is one, with no blank at the edge of a cell, or
// of any number when that header names the columns out of their usual
// order (fields between blanks would be read in the wrong places), or of a
// cell for each field at least with a cell the spreadsheet quoted. Any
// other is fields between blanks, a quote in it a character like any
// other.
bool readByCells(const Record& record, const FileFormat& format) {
  if (format.layout == Layout::CSV) return true;
  if (format.layout != Layout::TAB_CELLS || isRefused(record.refusal)) {
    return false;
  }
  if (format.rowCells > 0 &&
      (!format.columns.usual || (record.cells.size() == format.rowCells &&
                                 !hasBlankAtACellsEdge(record)))) {
    return true;
  }
  return record.cells.size() >= static_cast<std::size_t>(RECORD_FIELDS) &&
         holdsSpreadsheetQuotes(record);
}

// True when the first two cells of `record`, a tab-separated row, hold day
// numbers: its date columns left in the number format.
bool startsWithDayNumbers(const Record& record) {
  std::string_view text = record.text;
  DateParts date;
  for (int cell = 0; cell < 2; ++cell) {
    std::string_view first = text.substr(0, text.find('\t'));
    if (!scanDayNumber(first.data(), first.data() + first.size(), date) ||
        first.size() == text.size()) {
      return false;
    }
    text.remove_prefix(first.size() + 1);
  }
  return true;
}

// Reads a tab-separated row with day numbers by its cells, a cell for each
// field at least; `refusal` stays when it is none. A row of the reader's
// that holds no quote comes unsplit: its cells, split here, lie in its
// text all the same.
Refusal readDayNumberRow(const Record& record,
                         const FileFormat& format,
                         OrderRecord& order,
                         Refusal refusal) {
  if (format.layout != Layout::TAB_CELLS || isRefused(record.refusal) ||
      !startsWithDayNumbers(record)) {
    return refusal;
  }
  Record split;
  if (record.cells.empty()) {
    std::string unescaped;
    splitLine(record.text, '\t', unescaped, split);
  }
  const Record& row = record.cells.empty() ? split : record;
  if (row.cells.size() < static_cast<std::size_t>(RECORD_FIELDS)) {
    return refusal;
  }
  order = OrderRecord{};
  return readCellFields(row, format.words, order, format.columns);
}

}  // namespace

Refusal readFields(const Record& record,
                   const FileFormat& format,
                   OrderRecord& order) {
  if (readByCells(record, format)) {
    return readCellFields(record, format.words, order, format.columns);
  }
  Refusal refusal = readLineFields(record.text, format.words, order);
  // Looked for only where the line was refused: nearly every date is one.
  if (!isRefused(refusal)) return refusal;
  return readDayNumberRow(record, format, order, refusal);
}

namespace {

// The zero-width no-break space, which a byte-order mark is at the start of
// a file: within its text it is no character of it.
constexpr std::string_view ZERO_WIDTH_NO_BREAK_SPACE = "\xEF\xBB\xBF";

bool holdsZeroWidthNoBreakSpace(std::string_view text) {
  return text.find(ZERO_WIDTH_NO_BREAK_SPACE) != std::string_view::npos;
}

// Appends `text` as a record is read again: each of its words that is not
// UTF-8 read in the file's code page, and without U+FEFF.
void appendReadAgain(std::string& out,
                     std::string_view text,
                     const CodePage& page) {
  std::size_t from = out.size();
  appendWordsAsUtf8(out, text, page);
  std::size_t kept = from;
  for (std::size_t i = from; i < out.size();) {
    if (out.compare(i, ZERO_WIDTH_NO_BREAK_SPACE.size(),
                    ZERO_WIDTH_NO_BREAK_SPACE) == 0) {
      i += ZERO_WIDTH_NO_BREAK_SPACE.size();
    } else {
      out[kept++] = out[i++];
    }
  }
  out.resize(kept);
}

// `record` as a record of cells alone, each read again (appendReadAgain),
// made in the reader's own buffers.
const Record& cellsReadAgain(OrderReader& r, const Record& record) {
  Record& made = r.inCodePage;
  r.textInCodePage.clear();
  made.cells.clear();
  for (const Cell& cell : record.cells) {
    Cell read = cell;
    read.escapes = false;
    read.begin = r.textInCodePage.size();
    appendReadAgain(r.textInCodePage, cellText(record, cell),
                    r.format.codePage);
    read.end = read.rawBegin = r.textInCodePage.size();
    appendReadAgain(r.textInCodePage, cellRaw(record, cell), r.format.codePage);
    read.rawEnd = r.textInCodePage.size();
    made.cells.push_back(read);
  }
  made.text = r.textInCodePage;
  return made;
}

// Reads `record` again, each of its words that is not UTF-8 read in the
// file's code page and without U+FEFF, into `order`, which starts afresh.
Refusal readAgain(OrderReader& r, const Record& record, OrderRecord& order) {
  order = {};
  if (readByCells(record, r.format)) {
    return readCellFields(cellsReadAgain(r, record), r.format.words, order,
                          r.format.columns);
  }
  r.textInCodePage.clear();
  appendReadAgain(r.textInCodePage, record.text, r.format.codePage);
  Record& made = r.inCodePage;
  made.cells.clear();
  made.refusal = record.refusal;
  made.text = r.textInCodePage;
  return readFields(made, r.format, order);
}

// The order number and region of `order` as UTF-8, each read in the file's
// code page when it is not.
void readWordsAsUtf8(OrderReader& r, OrderRecord& order) {
  StoredOrder& s = order.stored;
  r.orderNumber.clear();
  appendAsUtf8(r.orderNumber, s.orderNumber, r.format.codePage);
  s.orderNumber = r.orderNumber;
  r.region.clear();
  appendAsUtf8(r.region, s.region, r.format.codePage);
  s.region = r.region;
}

// True when `text` is one character of more than one byte: a letter beyond
// ASCII is one letter, but none a stone code can be.
bool isOneCharacterBeyondAscii(std::string_view text) {
  return text.size() > 1 && leadingCharacterLength(text) == text.size();
}

// Makes the text of `refusal` UTF-8, read in the file's code page where it
// is not, and tells a stone code of one letter beyond A to Z.
void finishRefusal(OrderReader& r, Refusal& refusal) {
  if (!isValidUtf8(refusal.text)) {
    r.refusalText.clear();
    appendAsUtf8(r.refusalText, refusal.text, r.format.codePage);
    refusal.text = r.refusalText;
  }
  if (refusal.problem == Problem::MORE_THAN_ONE_LETTER &&
      isOneCharacterBeyondAscii(refusal.text)) {
    refusal.problem = Problem::NOT_A_LETTER;
  }
}

// True when `record`, which cannot be read, holds nothing of an order:
// blanks only, or in a CSV cells that are all empty.
bool isEmptyRecord(const Record& record, const FileFormat& format) {
  if (readByCells(record, format)) return isEmptyRow(record);
  return isBlankLine(record.text);
}

// Read as it is first: nearly every record is UTF-8, and one that is not
// but reads so holds its bytes beyond ASCII after its fields, or in its
// order number or region, which are then read in the file's code page.
// Only a record that cannot be read so is read again.
Refusal readOrderFields(OrderReader& r,
                        const Record& record,
                        OrderRecord& order) {
  const FileFormat& format = r.format;
  if (format.decoded &&
      record.text.find(UNDECODABLE) != std::string_view::npos) {
    return refusalOf(Problem::NOT_UTF16, Field::ORDER_DATE, {});
  }
  Refusal refusal = readFields(record, format, order);
  // A U+FEFF within a field is looked for only where a byte beyond ASCII
  // is, in an order number or region, or where the record was refused.
  bool again =
      !format.decoded && ((isRefused(refusal) && !isValidUtf8(record.text)) ||
                          ((isRefused(refusal) || order.beyondAscii) &&
                           holdsZeroWidthNoBreakSpace(record.text)));
  if (again) {
    refusal = readAgain(r, record, order);
  } else if (!format.decoded && order.beyondAscii) {
    readWordsAsUtf8(r, order);
  }
  if (!isRefused(refusal) && r.datesInPattern) {
    refusal = readDates(order, format.dates);
  }
  return refusal;
}

Holds readRecordAsOrder(OrderReader& r, OrderItem& item) {
  const Record& record = item.record;
  item.refusal = record.refusal;
  // A quote left open in a tab-separated save is text, as in any line.
  if (r.format.layout == Layout::TAB_CELLS &&
      item.refusal.problem == Problem::QUOTE_NEVER_CLOSES) {
    item.refusal = {};
  }
  if (isRefused(item.refusal)) return Holds::UNREADABLE;
  item.refusal = readOrderFields(r, record, item.order);
  if (!isRefused(item.refusal)) return Holds::ORDER;
  finishRefusal(r, item.refusal);
  return isEmptyRecord(record, r.format) ? Holds::NOTHING : Holds::UNREADABLE;
}

}  // namespace

RecordRules recordRulesOf(const FileFormat& format, bool header) {
  RecordRules rules;
  rules.splitEvery = format.layout == Layout::CSV || format.rowCells > 0;
  if (format.layout == Layout::TAB_CELLS && !header) {
    rules.fewestCellsToGoOn = RECORD_FIELDS;
  }
  if (format.separator == 0) return rules;
  // A reader of a line alone, as the load reads it, but for its dates'
  // pattern, which need not be known yet: its own buffers, not a file's.
  OrderReader alone;
  alone.format = format;
  alone.datesInPattern = false;
  rules.isOrderLine = [alone, item = OrderItem(), unescaped = std::string()](
                          std::string_view line) mutable {
    splitLine(line, alone.format.separator, unescaped, item.record);
    return readRecordAsOrder(alone, item) == Holds::ORDER;
  };
  return rules;
}

OrderReader makeOrderReader(LineReader& lines,
                            const FileFormat& format,
                            bool datesInPattern) {
  OrderReader reader;
  reader.records =
      makeRecordReader(lines, format.separator, recordRulesOf(format));
  reader.format = format;
  reader.datesInPattern = datesInPattern;
  return reader;
}

IoStatus readOrder(OrderReader& reader, OrderItem& item) {
  IoStatus got = readRecord(reader.records, item.record);
  if (got != IoStatus::DONE) return got;
  item.holds = readRecordAsOrder(reader, item);
  return IoStatus::DONE;
}

void readAsOrder(OrderReader& reader, OrderItem& item) {
  item.holds = readRecordAsOrder(reader, item);
}
