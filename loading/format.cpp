#include "loading/format.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/letter_table.h"
#include "loading/date_words.h"
#include "loading/fields.h"
#include "loading/header_names.h"
#include "loading/records.h"
#include "loading/scan.h"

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
// one, of semicolons when its header holds more of them than commas; but
// one whose header holds more tabs than either is a tab-separated save
// renamed, and read as one.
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
  int tabs = 0;
  IoStatus got = separatorsInRecord(reader, ',', commas);
  if (got == IoStatus::DONE) {
    got = separatorsInRecord(reader, ';', semicolons);
  }
  if (got == IoStatus::DONE) got = separatorsInRecord(reader, '\t', tabs);
  format.separator = semicolons > commas ? ';' : ',';
  if (tabs > commas && tabs > semicolons) {
    format.layout = Layout::TAB_CELLS;
    format.separator = '\t';
  }
  return got;
}

// True when `header`, a line of a tab-separated save, is a spreadsheet's
// row: its cells between single tabs, none starting or ending with a blank,
// but for the empty cells at its end that fill out the sheet's last
// column. Lines aligned by hand have runs of tabs or blanks around them.
bool isSpreadsheetRow(std::string_view header) {
  std::size_t last = header.find_last_not_of('\t');
  if (last == std::string_view::npos ||
      header.find('\t') == std::string_view::npos) {
    return false;
  }
  header = header.substr(0, last + 1);
  if (isStreamSpace(header.front()) || isStreamSpace(header.back())) {
    return false;
  }
  for (std::size_t tab = header.find('\t'); tab != std::string_view::npos;
       tab = header.find('\t', tab + 1)) {
    if (isStreamSpace(header[tab - 1]) || isStreamSpace(header[tab + 1])) {
      return false;
    }
  }
  return true;
}

// The cells of the rows of a tab-separated save whose header, of `text`,
// is a spreadsheet's row of a sheet of orders, a column for each field at
// least; 0 for any other file.
std::size_t rowCellsOf(const std::string& text, const FileFormat& format) {
  if (format.layout != Layout::TAB_CELLS || !isSpreadsheetRow(text)) return 0;
  Record row;
  std::string unescaped;
  splitLine(text, '\t', unescaped, row);
  bool wide = row.cells.size() >= static_cast<std::size_t>(RECORD_FIELDS);
  return wide ? row.cells.size() : 0;
}

// A line of a tab-separated save split at every tab, as a spreadsheet
// writes its rows: how many cells, which are empty, and whether one that is
// not starts or ends with a blank, as no spreadsheet's cell does.
struct RowShape {
  std::size_t cells = 0;
  std::uint64_t empty = 0;  // bit i for cell i, of the first 64
  bool blankEdged = false;
};

RowShape rowShapeOf(std::string_view line) {
  RowShape shape;
  std::size_t begin = 0;
  for (;;) {
    std::size_t end = std::min(line.find('\t', begin), line.size());
    std::string_view cell = line.substr(begin, end - begin);
    if (cell.empty()) {
      if (shape.cells < 64) shape.empty |= std::uint64_t{1} << shape.cells;
    } else if (isStreamSpace(cell.front()) || isStreamSpace(cell.back())) {
      shape.blankEdged = true;
    }
    ++shape.cells;
    if (end == line.size()) return shape;
    begin = end + 1;
  }
}

// A tab-separated save whose header would be a spreadsheet's row but for
// an empty title among the others, an untitled column, which a header
// aligned by hand with a run of tabs looks like too. The lines after it
// tell the two apart. A spreadsheet writes each as wide as the header, none
// of its cells with a blank at its edge, and its values in their columns: a
// row may leave a named column empty, and is then refused for it. A hand's
// lines are of other widths, or have their words in other places: a line
// as wide as the header holds a word in one of its runs of tabs (an
// untitled column that the lines filling every named column leave empty)
// where it leaves a named column empty. Where those lines leave an
// untitled column empty in some and not in others, which a hand's line
// with a note after its region does as well, they show neither, and the
// lines are read between blanks, as a hand's.
struct UntitledColumns {
  RowShape header;
  std::uint64_t untitled = 0;  // the untitled columns before the last title
  bool anyLine = false;        // a line that is not tabs alone was seen
  bool linesAlike = true;      // every line so far as wide, none blank-edged
  std::vector<std::uint64_t> emptyInLines;  // the empty cells of each
};

UntitledColumns untitledColumnsOf(const std::string& text,
                                  const FileFormat& format) {
  UntitledColumns u;
  if (format.layout != Layout::TAB_CELLS || format.rowCells > 0) return u;
  std::size_t last = text.find_last_not_of('\t');
  if (last == std::string::npos || text.find('"') != std::string::npos) {
    return u;
  }
  u.header = rowShapeOf(text);
  if (u.header.cells < static_cast<std::size_t>(RECORD_FIELDS) ||
      u.header.cells > 64 || u.header.blankEdged) {
    return u;
  }
  // The cells before the last title.
  auto titled = std::count(
      text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last), '\t');
  u.untitled = u.header.empty & ((std::uint64_t{1} << titled) - 1);
  return u;
}

bool isCandidate(const UntitledColumns& u) { return u.untitled != 0; }

// Takes line `line`, a record after the header, into what the lines show;
// a row of tabs alone is an empty row, and a line that holds a quote is
// left to the rules of quoted cells.
void noteLine(UntitledColumns& u, std::string_view line) {
  if (!isCandidate(u) || !u.linesAlike) return;
  if (line.find_first_not_of('\t') == std::string_view::npos) return;
  u.anyLine = true;
  RowShape row = rowShapeOf(line);
  if (row.cells != u.header.cells || row.blankEdged ||
      line.find('"') != std::string_view::npos) {
    u.linesAlike = false;
    return;
  }
  u.emptyInLines.push_back(row.empty);
}

// True when the lines seen are a spreadsheet's rows under the header's
// names: each as wide; one at least with every column they name filled,
// each untitled column filled in every such full line or empty in every
// one; and no line with a word where those leave it empty.
bool untitledColumnsShown(const UntitledColumns& u,
                          const HeaderColumns& named) {
  if (!isCandidate(u) || !u.linesAlike || !named.named) return false;
  std::uint64_t columns = 0;
  for (std::size_t cell : named.columns.cell) {
    columns |= std::uint64_t{1} << cell;
  }
  bool anyFull = false;
  std::uint64_t alwaysEmpty = u.untitled;
  std::uint64_t alwaysFilled = u.untitled;
  for (std::uint64_t empty : u.emptyInLines) {
    if ((empty & columns) != 0) continue;
    anyFull = true;
    alwaysEmpty &= empty;
    alwaysFilled &= ~empty;
  }
  if (!anyFull || (alwaysEmpty | alwaysFilled) != u.untitled) return false;
  // (A full line leaves every column of alwaysEmpty empty.)
  return std::none_of(u.emptyInLines.begin(), u.emptyInLines.end(),
                      [alwaysEmpty](std::uint64_t empty) {
                        return (alwaysEmpty & ~empty) != 0;
                      });
}

// The cells of the header of `text`, each in UTF-8, read in the file's
// code page where it is not.
std::vector<std::string> headerCells(const std::string& text,
                                     const FileFormat& format) {
  Record record;
  std::string unescaped;
  splitLine(text, format.separator, unescaped, record);
  std::vector<std::string> cells;
  for (const Cell& cell : record.cells) {
    cells.emplace_back();
    appendWordsAsUtf8(cells.back(), cellText(record, cell), format.codePage);
  }
  return cells;
}

// Where the records read by their cells hold each field, as the header
// names the columns: a CSV's, and a tab-separated save's whose header is a
// spreadsheet's row.
void chooseColumns(const std::string& headerText,
                   const UntitledColumns& untitled,
                   FileFormat& format,
                   Header& header) {
  bool cells = format.layout == Layout::CSV || format.rowCells > 0;
  if (!(cells || isCandidate(untitled)) || headerText.empty()) return;
  HeaderColumns named = readHeaderColumns(headerCells(headerText, format));
  if (!cells) {
    if (!untitledColumnsShown(untitled, named)) {
      header.untitledUnshown = named.named && untitled.anyLine;
      return;
    }
    format.rowCells = untitled.header.cells;
  }
  header.columns = named;
  format.columns = named.columns;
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
  UntitledColumns untitled = untitledColumnsOf(headerText, format);
  readAhead(
      reader,
      [&] {
        return readRecord(records, record) == IoStatus::DONE && !record.noRoom;
      },
      [&] { noteLine(untitled, record.text); });
  format.codePage = codePageOf(reader, settings);
  chooseColumns(headerText, untitled, format, header);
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
  format.rowCells = rowCellsOf(headerText, format);
  lookAhead(reader, settings, headerText, format, header);
  return IoStatus::DONE;
}
