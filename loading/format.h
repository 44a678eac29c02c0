// Deciding how a data file is written, once it is open and before its first
// record is listed: from its name, its first record (the header), the
// records after it up to a bound, and the user's settings, how records are
// laid out, which character separates a spreadsheet's cells, the order of
// its short dates, and the code page of what is not UTF-8. Every such
// decision is made, or called, here.

#ifndef VELLUMSTONE_LOADING_FORMAT_H_
#define VELLUMSTONE_LOADING_FORMAT_H_

#include <cstdint>
#include <string_view>

#include "common/date_pattern.h"
#include "common/platform.h"
#include "loading/file_format.h"
#include "loading/header_names.h"
#include "loading/lines.h"
#include "loading/text.h"

// What decides a format besides the file itself.
struct FormatSettings {
  bool csvName = false;                   // the file's name ends in ".csv"
  DatePatternOrder shortDates{};          // the user's short dates
  int codePage = CODE_PAGE_WINDOWS_1252;  // the user's (userCodePage)
  // The words dates may be written with; none when null. With
  // `systemWords`, the system's (systemDateWords), looked up as the file is
  // read: the first lookup takes memory, which may run out within a load.
  const DateWords* words = nullptr;
  bool systemWords = false;
};

// True when the name ends in ".csv", in any case: a spreadsheet's CSV.
bool isCsvName(std::string_view name);

// What decides the format of the file opened as `openedName`, besides the
// file itself: its name and the user's own settings of short dates, code
// page and language (common/platform.h).
FormatSettings userSettingsFor(std::string_view openedName);

// What the first record of a file, its header, turned out to be.
struct Header {
  long long lines = 0;        // the lines it takes; 0 when the file is empty
  bool readsAsOrder = false;  // it reads as an order record
  bool strayQuote = false;    // a quote in it never closes: it is its first
  int strayCell = 0;          // line alone; the cell the quote opens
  // What its cells say of the columns, in a file read by its cells.
  HeaderColumns columns;
  // It names every field but leaves a column among them untitled, and the
  // lines after it do not show a spreadsheet's rows: they are read between
  // blanks, in the usual order.
  bool untitledUnshown = false;
};

// How far past the header the records are looked at for the order of
// their dates: 256 KiB of text, about 4,000 orders, so that a file of a few
// thousand orders is looked at whole.
inline constexpr std::uint64_t LOOK_AHEAD_BYTES = 1 << 18;

// Reads the header from `reader`, at the start of the text of `file` (which
// tells whether it was decoded from UTF-16), decides the file's format from
// it, from what the records within LOOK_AHEAD_BYTES after it show of their
// dates, and from `settings`, and leaves the reader just after the header:
// - a name ending in ".csv" is a CSV, of semicolons when its header holds
//   more semicolons than commas outside quotes; any other file whose
//   first line holds a tab, or whose header record read with tabs holds
//   one outside quotes (a quoted title of several lines), is a
//   tab-separated save; the rest are fields between blanks;
// - text that is not UTF-8 is read in Mac Roman when more lines end in CR
//   alone than in LF, as the Macintosh save types write them, line breaks
//   inside quoted cells not counted; in the user's code page otherwise;
// - its short dates are read in the pattern that the dates of the header
//   and of those records, read whole in that code page, show counted all
//   together (choosePattern, loading/dates.h), in the user's otherwise;
// - the header reads as an order when it would be read as one as a record.
// Returns DONE, or how the source ended before the header was whole.
IoStatus readFileFormat(LineReader& reader,
                        const TextReader& file,
                        const FormatSettings& settings,
                        FileFormat& format,
                        Header& header);

#endif  // VELLUMSTONE_LOADING_FORMAT_H_
