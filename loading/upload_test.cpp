#include "loading/upload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/test_interrupt.h"
#include "common/test_text.h"
#include "loading/testdata/byte_source.h"
#include "loading/testdata/expected.h"
#include "store/store_test_fixture.h"

namespace {

const std::string DATA = TESTDATA_DIR;

// How a file is read on a PC whose short dates put the day first or not,
// set for Western Europe or America.
ReadOptions readAs(bool csv, bool dayFirst = false) {
  return {{csv, {dayFirst, false}, 1252}, 0};
}

class UploadTest : public StoreTest {
 protected:
  // Loads `path`; returns what was printed.
  std::string upload(const std::string& path) {
    std::ostringstream out;
    LoadResult result = loadDataFile(out, path, store);
    loadSucceeded = result.end == LoadEnd::FINISHED && result.added > 0;
    return out.str();
  }

  // Loads file contents given as text; returns the listing printed.
  std::string load(const std::string& contents,
                   const ReadOptions& options = {}) {
    FixedBytes bytes(contents);
    std::ostringstream out;
    counts = LoadCounts{};
    end = loadRecords(sourceOf(bytes), out, counts, store, options).end;
    return out.str();
  }

  // Loads `contents` through a source that stops with `stop` at byte
  // `stopAt`, reading a byte at a time; returns the listing printed.
  std::string loadStopping(const std::string& contents,
                           std::size_t stopAt,
                           IoStatus stop = IoStatus::FAILED,
                           const ReadOptions& options = {}) {
    FixedBytes bytes(contents, stopAt, 1, stop);
    std::ostringstream out;
    counts = LoadCounts{};
    end = loadRecords(sourceOf(bytes), out, counts, store, options, 1).end;
    return out.str();
  }

  static std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }

  bool loadSucceeded = false;
  LoadCounts counts{};
  LoadEnd end = LoadEnd::FINISHED;
};

TEST_F(UploadTest, SmallFileListingSummaryAndStore) {
  std::string path = DATA + "/small.txt";
  EXPECT_EQ(upload(path), "\nData file opened successfully for reading\n" +
                              path + "\n" + LISTING_HEADER + SMALL_LISTING +
                              SMALL_SUMMARY);
  EXPECT_TRUE(loadSucceeded);
  ASSERT_EQ(store.orderNumbers, (std::vector<std::string>{"AB12", "AB14"}));
  EXPECT_EQ(store.regions, (std::vector<std::string>{"North", "West"}));
  EXPECT_EQ(store.stoneCodes, (std::vector<char>{'M', 'q'}));
  EXPECT_EQ(store.heights, (std::vector<double>{6.0, 20.0}));
  EXPECT_EQ(store.depthEdges, (std::vector<int>{2, 0}));
}

TEST_F(UploadTest, CrlfLinesReadAsPlainLines) {
  std::string contents = readFile(DATA + "/small.txt");
  std::string crlf;
  for (char c : contents)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(load(crlf), LISTING_HEADER + std::string(SMALL_LISTING));
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB12", "AB14"}));
  EXPECT_EQ(store.regions, (std::vector<std::string>{"North", "West"}));
}

TEST_F(UploadTest, ShortLineDoesNotTakeTheNextLinesFields) {
  std::string listing = load(
      "header\n"
      "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12\n"
      "2015/10/06 2015/11/21 G 12 9 6 0 1 AB13 South\n");
  EXPECT_EQ(
      listing,
      LISTING_HEADER +
          std::string(
              "\tERROR: line 2 could not be read as an order "
              "record and was skipped.\n"
              "\tThe line has only 9 of the 10 fields.\n\n"
              "2015/10/06  2015/11/21  G  12.00   9.00   6.00   0   1\n"));
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB13"}));
  EXPECT_EQ(counts.recordsRead, 1);
  EXPECT_EQ(counts.linesSkipped, 1);
}

TEST_F(UploadTest, UnreadableLinesNeverStopTheLoad) {
  load(
      "header\n"
      "2015/10/05 2015/11/20 M 10 8 6 1 2 A1 North\n"
      "2015/10/05 2015/11/20 M 10 8 6 99999999999 2 A2 North\n"
      "2015/10/05 2015/11/20 M 10 8 6 1 2 A3 North trailing words\n"
      "\r\n"
      "2015/10/05 2015/11/20 M 1e400 8 6 1 2 A4 North\n"
      "2015/10/05 2015/11/20 M 2.5e1 8 6 +1 002 A5 North\n");
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"A1", "A3", "A5"}));
  EXPECT_EQ(store.lengths.back(), 25.0);
  EXPECT_EQ(counts.recordsRead, 3);
  EXPECT_EQ(counts.recordsWithoutErrors, 3);
  EXPECT_EQ(counts.linesSkipped, 2);
}

// A header longer than any line the reader hands out is still the header:
// the listing starts after it and the records are numbered from line 2.
TEST_F(UploadTest, HeaderLongerThanTheLineLimitIsSkipped) {
  std::string listing =
      load(std::string(LONGEST_LINE + 10, 'h') +
           "\n2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\nx\n");
  EXPECT_EQ(listing, LISTING_HEADER +
                         std::string("2015/10/05  2015/11/20  M  10.00   8.00 "
                                     "  6.00   1   2\n"
                                     "\tERROR: line 3 could not be read as an "
                                     "order record and was skipped.\n"
                                     "\tThe order date \"x\" is not a date.\n"
                                     "\n"));
  EXPECT_EQ(end, LoadEnd::FINISHED);
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB12"}));
}

TEST_F(UploadTest, HeaderOnlyAndEmptyFilesPrintZeros) {
  for (const char* name : {"/header_only.txt", "/empty.txt"}) {
    std::string path = DATA + name;
    std::string expected =
        "\nData file opened successfully for reading\n" + path + "\n";
    expected += LISTING_HEADER;
    expected += EMPTY_SUMMARY;
    EXPECT_EQ(upload(path), expected);
    EXPECT_FALSE(loadSucceeded);
    EXPECT_TRUE(store.regions.empty());
  }
}

TEST_F(UploadTest, FileOfOnlyInvalidRecordsAddsNothing) {
  std::string printed = upload(DATA + "/all_invalid.txt");
  EXPECT_NE(printed.find("\t     2 - records with errors.\n"),
            std::string::npos);
  EXPECT_FALSE(loadSucceeded);
  EXPECT_TRUE(store.stoneCodes.empty());
}

TEST_F(UploadTest, MissingFileAndDirectoryFailToOpen) {
  struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {DATA + "/no such file.txt", "Reason: no such file or folder."},
      {DATA, "Reason: this is a folder, not a file."},
      {"", "Reason: no such file or folder."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(upload(c.path), "\nData file failed to open\n" + c.path + "\n" +
                                  c.reason +
                                  "\nPlease verify the file path/name and "
                                  "try again.\n")
        << c.path;
    EXPECT_FALSE(loadSucceeded);
  }
}

TEST_F(UploadTest, LoadingTwiceStoresTwice) {
  upload(DATA + "/small.txt");
  loadSucceeded = false;
  upload(DATA + "/small.txt");
  EXPECT_TRUE(loadSucceeded);
  EXPECT_EQ(store.orderNumbers,
            (std::vector<std::string>{"AB12", "AB14", "AB12", "AB14"}));
}

// The line breaks of small.txt stand at bytes 66 (the header), 112 (a valid
// record), 159 (one with three errors), 161 ("x") and 166 (a blank line);
// a valid record without a line break ends the file at byte 211.
TEST_F(UploadTest, ReadErrorKeepsNoneOfTheFile) {
  upload(DATA + "/small.txt");
  std::string contents = readFile(DATA + "/small.txt");
  const std::string firstRecord =
      "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n";
  const std::string secondRecord =
      "2015/10/08  2015/10/08  G  30.00  10.00   1.00   1   1\n"
      "\tERROR: order date and delivery date are equal.\n"
      "\tERROR: Invalid length.\n"
      "\tERROR: Invalid height.\n"
      "\n";
  const std::string note = "; none of this file's orders were kept.\n\n";
  const std::string header = LISTING_HEADER;
  struct {
    std::size_t failAt;
    std::string listing;
    long long recordsRead;
  } cases[] = {
      {0, "\tERROR: reading failed after line 0" + note, 0},
      {66, "\tERROR: reading failed after line 0" + note, 0},
      {67, header + "\tERROR: reading failed after line 1" + note, 0},
      {159,
       header + firstRecord + "\tERROR: reading failed after line 2" + note, 1},
      {160,
       header + firstRecord + secondRecord +
           "\tERROR: reading failed after line 3" + note,
       2},
      {210,
       header + firstRecord + secondRecord +
           "\tERROR: line 4 could not be read as an order record and "
           "was skipped.\n"
           "\tThe order date \"x\" is not a date.\n\n"
           "\tERROR: reading failed after line 5" +
           note,
       2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loadStopping(contents, c.failAt), c.listing) << c.failAt;
    EXPECT_EQ(end, LoadEnd::READ_FAILED) << c.failAt;
    EXPECT_EQ(counts.recordsRead, c.recordsRead) << c.failAt;
    // Only the orders of the load before are left, and in every column.
    EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB12", "AB14"}));
    EXPECT_EQ(store.stoneCodes, (std::vector<char>{'M', 'q'}));
    EXPECT_TRUE(haveOneSize(store)) << c.failAt;
  }
  // A header of fields whose quote opens and never closes on its line: the
  // lines after it, read for a tab-separated save's header of several
  // lines, fail, and the failure is told after the header's line, as in any
  // file of fields.
  const std::string quoted =
      "\"Orders\n2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\n";
  EXPECT_EQ(loadStopping(quoted, 12, IoStatus::FAILED),
            header + "\tERROR: reading failed after line 1" + note);
  EXPECT_EQ(loadStopping(quoted, 12, IoStatus::INTERRUPTED),
            header + "\tERROR: interrupted after line 1" + note);
  // A failure right after a record of several lines is told after its last
  // line, not its first.
  const std::string twoLines =
      "h\n2015/10/05,2015/11/20,M,10,8,6,1,2,AB1,North,\"two\nlines\"\n";
  EXPECT_EQ(
      loadStopping(twoLines + "2015/10/05,", twoLines.size(), IoStatus::FAILED,
                   readAs(true)),
      header + firstRecord + "\tERROR: reading failed after line 3" + note);
  // Once the fault is gone the same file loads whole, once.
  EXPECT_EQ(loadStopping(contents, contents.size()),
            LISTING_HEADER + std::string(SMALL_LISTING));
  EXPECT_EQ(end, LoadEnd::FINISHED);
  EXPECT_EQ(store.orderNumbers,
            (std::vector<std::string>{"AB12", "AB14", "AB12", "AB14"}));
}

// Ctrl-C at every moment of a load: before anything is read, after the
// header, part-way through a line, once the last block has been read, and
// while a block of the listing is being written. Each time the listing shows
// every line from 2 to N and no other, the note names N, the counts cover
// exactly those lines, and none of the file's orders stay.
TEST_F(UploadTest, CtrlCListsAndCountsTheSameLines) {
  const std::string record = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\n";
  const std::string listed =
      "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n";
  // More than the load looks ahead at, so that its end is read only after
  // every line but the last is listed.
  const long long records = 8000;
  const std::string file = "header\n" + repeated(record, records);
  // The listing's first block goes out once it holds 64 KiB.
  long long inFirstBlock = 0;
  while (std::string(LISTING_HEADER).size() + inFirstBlock * listed.size() <
         65536) {
    ++inFirstBlock;
  }
  struct {
    const char* moment;
    std::size_t stopAt;   // the source stops with a Ctrl-C here
    bool atEnd;           // Ctrl-C as the last read comes back
    std::size_t pressAt;  // or once this much of the output is written
    long long linesListed;
  } cases[] = {
      {"before the header", 0, false, std::string::npos, 0},
      {"after the header", 7, false, std::string::npos, 1},
      {"inside line 3", 7 + record.size() + 10, false, std::string::npos, 2},
      {"after the last read", std::string::npos, true, std::string::npos,
       records + 1},
      {"while the first block is written", std::string::npos, false, 1,
       1 + inFirstBlock},
  };
  for (const auto& c : cases) {
    FixedBytes bytes(file, c.stopAt, 4096, IoStatus::INTERRUPTED);
    ByteSource source = sourceOf(bytes);
    ByteSource stopping = [&](char* buffer, std::size_t size) {
      IoResult got = source(buffer, size);
      if (c.atEnd && got.status == IoStatus::ENDED) noteInterrupt();
      return got;
    };
    CtrlCDuringOutput output(c.pressAt);
    std::ostream out(&output);
    counts = LoadCounts{};
    EXPECT_EQ(loadRecords(stopping, out, counts, store).end,
              LoadEnd::INTERRUPTED)
        << c.moment;
    releaseInterrupts();
    long long listedRecords = c.linesListed > 0 ? c.linesListed - 1 : 0;
    EXPECT_EQ(output.text, (c.linesListed > 0 ? LISTING_HEADER : "") +
                               repeated(listed, listedRecords) +
                               "\tERROR: interrupted after line " +
                               std::to_string(c.linesListed) +
                               "; none of this file's orders were kept.\n\n")
        << c.moment;
    EXPECT_EQ(counts.recordsRead, listedRecords) << c.moment;
    EXPECT_TRUE(store.regions.empty()) << c.moment;
  }
}

// `text` with each line's cells (split at commas) changed by `cell`, lines
// joined by `lineEnd`, and `more` after the last.
std::string rewriteCsv(const std::string& text,
                       std::string (*cell)(const std::string&),
                       const std::string& separator,
                       const std::string& lineEnd,
                       const std::string& lineTail,
                       const std::string& more) {
  std::istringstream in(text);
  std::string all;
  for (std::string line; std::getline(in, line);) {
    std::istringstream cells(line);
    std::string one;
    bool first = true;
    while (std::getline(cells, one, ',')) {
      all += (first ? "" : separator) + cell(one);
      first = false;
    }
    all += lineTail + lineEnd;
  }
  return all + more;
}

// The bytes of `text`, UTF-8 of at most two bytes a character, in UTF-16
// with CR LF line ends, after the mark.
std::string utf16WithCrLf(const std::string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  auto put = [&](unsigned unit) {
    char high = static_cast<char>(unit >> 8);
    char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') put('\r');
    if (c >= 0xC0 && i + 1 < text.size()) {
      put((c & 0x1F) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else {
      put(c);
    }
  }
  return bytes;
}

// Files saved by Notepad or a spreadsheet load exactly as the same records
// written with blanks: the same listing, summary and store.
TEST_F(UploadTest, OfficeFilesLoadAsTheOriginals) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("vellumstone-office-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"north", "south", "east", "west"}) {
    std::string original =
        readFile(std::string(SOURCE_DIR) + "/examples/" + name + ".txt");
    std::string csv = readFile(DATA + "/csv/" + name + ".csv");
    // What a load prints after the line naming the file.
    auto loadOf = [&](const std::string& file, const std::string& bytes,
                      OrderStore& into) {
      std::filesystem::path path = dir / file;
      std::ofstream(path, std::ios::binary) << bytes;
      std::ostringstream out;
      loadDataFile(out, path.string(), into);
      std::string printed = out.str();
      std::size_t named = printed.find(path.string() + "\n");
      return named == std::string::npos
                 ? printed
                 : printed.substr(named + path.string().size() + 1);
    };
    OrderStore expectedStore;
    std::string expected = loadOf("original.txt", original, expectedStore);
    struct {
      const char* file;
      std::string bytes;
    } saved[] = {
        {"plain.csv", csv},
        {"QUOTED.CSV",
         rewriteCsv(
             csv, [](const std::string& c) { return '"' + c + '"'; }, ",",
             "\r\n", "", ",,,,,,,,,\r\n , ,\t,\r\n")},
        {"blanks.Csv", rewriteCsv(
                           csv, [](const std::string& c) { return c; }, ",  ",
                           "\n", ", \"a note, with a comma\" ", "")},
        {"little.txt", utf16WithCrLf(original, false)},
        {"big.txt", utf16WithCrLf(original, true)},
        {"little.csv", utf16WithCrLf(csv, false)},
    };
    for (const auto& s : saved) {
      OrderStore got;
      EXPECT_EQ(loadOf(s.file, s.bytes, got), expected)
          << name << " " << s.file;
      EXPECT_TRUE(got == expectedStore) << name << " " << s.file;
    }
  }
  std::filesystem::remove_all(dir);
}

// The dates of `text` (year/month/day or year-month-day) as a spreadsheet
// saves them on a PC of the United States ("us"), the United Kingdom ("uk")
// or Germany ("de"), and with two-digit years there and in Belgium ("us2",
// "uk2", "de2", "be2").
std::string withDates(const std::string& text, const std::string& style) {
  static const std::regex date(R"((\d{4})[/-](\d{2})[/-](\d{2}))");
  std::string out;
  std::sregex_iterator it(text.begin(), text.end(), date), end;
  std::size_t last = 0;
  for (; it != end; ++it) {
    const std::smatch& m = *it;
    out += text.substr(last, static_cast<std::size_t>(m.position()) - last);
    int month = std::stoi(m[2]);
    int day = std::stoi(m[3]);
    std::string year2 = m.str(1).substr(2);
    if (style == "us") {
      out += std::to_string(month) + "/" + std::to_string(day) + "/" + m.str(1);
    } else if (style == "us2") {
      out += std::to_string(month) + "/" + std::to_string(day) + "/" + year2;
    } else if (style == "uk2" || style == "de2") {
      const char* dot = style == "uk2" ? "/" : ".";
      out += m.str(3) + dot + m.str(2) + dot + year2;
    } else if (style == "be2") {
      out += std::to_string(day) + "/" + std::to_string(month) + "/" + year2;
    } else {
      out += m.str(3) + (style == "uk" ? "/" : ".") + m.str(2) +
             (style == "uk" ? "/" : ".") + m.str(1);
    }
    last = static_cast<std::size_t>(m.position() + m.length());
  }
  return out + text.substr(last);
}

// `text` with `from` replaced by `to` throughout.
std::string replaced(std::string text,
                     const std::string& from,
                     const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos;
       at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The decimal points of `text` as decimal commas.
std::string withDecimalCommas(const std::string& text) {
  return std::regex_replace(text, std::regex(R"((\d)\.(\d))"), "$1,$2");
}

// Each record of `csv` with a note of two lines after its ten cells, the
// lines of the file and of the note ending in `lineEnd`.
std::string withTwoLineNotes(const std::string& csv,
                             const std::string& lineEnd) {
  std::istringstream in(csv);
  std::string all;
  bool header = true;
  for (std::string line; std::getline(in, line); header = false) {
    all += line;
    all += header ? ",Note" : ",\"a note" + lineEnd + "of two lines\"";
    all += lineEnd;
  }
  return all;
}

// UTF-8 text of the letters Ö, ö and ü, as Mac Roman writes them.
std::string toMacRoman(const std::string& utf8) {
  return replaced(replaced(replaced(utf8, "\u00d6", "\x85"), "\u00f6", "\x9a"),
                  "\u00fc", "\x9f");
}

// UTF-8 text of Latin letters, as Windows-1252 writes it.
std::string toWindows1252(const std::string& utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size()) {
      auto next = static_cast<unsigned char>(utf8[++i]);
      bytes += static_cast<char>((c & 0x03) << 6 | (next & 0x3F));
    } else {
      bytes += utf8[i];
    }
  }
  return bytes;
}

// `listing` of a file whose every record after the header takes `lines`
// lines: the line numbers of its notes as they are then.
std::string withLinesTaken(const std::string& listing, int lines) {
  static const std::regex note("line ([0-9]+) could not");
  std::string out;
  std::sregex_iterator it(listing.begin(), listing.end(), note), end;
  std::size_t last = 0;
  for (; it != end; ++it) {
    const std::smatch& m = *it;
    out += listing.substr(last, static_cast<std::size_t>(m.position()) - last);
    out += "line " + std::to_string(2 + (std::stoi(m[1]) - 2) * lines) +
           " could not";
    last = static_cast<std::size_t>(m.position() + m.length());
  }
  return out + listing.substr(last);
}

// `listing` with the note a file whose short dates show no pattern gets
// from the settings it is read with, or from its dots; as it is for a
// save whose dates are written year first.
template <typename Save>
std::string withThinDates(const std::string& listing, const Save& save) {
  std::string saved = save.saved;
  bool yearFirst =
      saved == "Text (Macintosh)" || saved == "CSV, notes of two lines";
  if (yearFirst) return listing;
  bool dots = saved.find("Germany") != std::string::npos;
  std::string note =
      "\tNOTE: no date shows the order of its numbers; dates read ";
  if (dots && !save.dayFirst) {
    note +=
        "day/month/year, as dates are written with dots where the day "
        "comes first.\n";
  } else {
    note += std::string(save.dayFirst ? "day/month/year" : "month/day/year") +
            ", as this PC's settings say.\n";
  }
  std::size_t after = listing.find("---\n") + 4;
  return listing.substr(0, after) + note + listing.substr(after);
}

// The examples as the office saves them from a spreadsheet, in every "Save
// as" type on PCs of three countries, load exactly as the examples: the same
// listing and the same store, and so the same A, O, R and S.
TEST_F(UploadTest, SpreadsheetSavesLoadAsTheExamples) {
  for (const char* name : {"north", "south", "east", "west"}) {
    // Order numbers and regions with letters beyond ASCII, for the saves in
    // Windows-1252.
    auto accented = [](const std::string& text) {
      return replaced(
          replaced(replaced(text, "O1", "\u00d61"), "North", "N\u00f6rth"),
          "South", "S\u00fcd");
    };
    std::string text = accented(
        readFile(std::string(SOURCE_DIR) + "/examples/" + name + ".txt"));
    std::string csv = accented(readFile(DATA + "/csv/" + name + ".csv"));
    auto loadOf = [this](const std::string& bytes, bool comma, bool dayFirst) {
      FixedBytes from(bytes);
      std::ostringstream out;
      counts = LoadCounts{};
      loadRecords(sourceOf(from), out, counts, store, readAs(comma, dayFirst));
      return out.str();
    };
    clearAllVectors(store);
    std::string expected = loadOf(text, false, false);
    const OrderStore expectedStore = store;
    std::string tabs = replaced(text, " ", "\t");
    struct {
      const char* saved;
      std::string bytes;
      bool comma;
      bool dayFirst;
    } saves[] = {
        {"CSV UTF-8, United States", withDates(csv, "us"), true, false},
        {"CSV, United Kingdom", toWindows1252(withDates(csv, "uk")), true,
         true},
        {"CSV, Germany",
         toWindows1252(
             withDates(withDecimalCommas(replaced(csv, ",", ";")), "de")),
         true, false},
        {"Text, United States", toWindows1252(withDates(tabs, "us")), false,
         false},
        {"Text, Germany",
         toWindows1252(withDates(withDecimalCommas(tabs), "de")), false, true},
        {"Unicode Text, United Kingdom",
         utf16WithCrLf(withDates(tabs, "uk"), false), false, true},
        {"CSV (Macintosh)",
         toMacRoman(replaced(withDates(csv, "us"), "\n", "\r")), true, false},
        {"Text (Macintosh)", toMacRoman(replaced(tabs, "\n", "\r")), false,
         false},
        {"CSV, United States, two-digit years", withDates(csv, "us2"), true,
         false},
        {"CSV, United Kingdom, two-digit years",
         toWindows1252(withDates(csv, "uk2")), true, true},
        {"CSV, Germany, two-digit years",
         toWindows1252(
             withDates(withDecimalCommas(replaced(csv, ",", ";")), "de2")),
         true, false},
        {"CSV, Belgium, two-digit years",
         toWindows1252(
             withDates(withDecimalCommas(replaced(csv, ",", ";")), "be2")),
         true, true},
        {"CSV, notes of two lines", withTwoLineNotes(csv, "\n"), true, false},
        {"CSV, notes of two lines, CR LF",
         toWindows1252(withTwoLineNotes(withDates(csv, "us"), "\r\n")), true,
         false},
    };
    // Files whose dates show their order, read on a PC whose settings say
    // the other: west's days are all 12 or less, and show nothing.
    if (std::string(name) != "west") {
      struct {
        const char* saved;
        std::string bytes;
        bool dayFirst;
      } abroad[] = {
          {"CSV, United Kingdom, on a PC set for the United States",
           toWindows1252(withDates(csv, "uk")), false},
          {"CSV, United States, on a PC set for the United Kingdom",
           withDates(csv, "us"), true},
          {"CSV, United Kingdom, two-digit years, on a PC set for the United "
           "States",
           toWindows1252(withDates(csv, "uk2")), false},
      };
      for (const auto& a : abroad) {
        clearAllVectors(store);
        EXPECT_EQ(loadOf(a.bytes, true, a.dayFirst), expected)
            << name << ", " << a.saved;
        EXPECT_TRUE(store == expectedStore) << name << ", " << a.saved;
      }
    }
    for (const auto& s : saves) {
      clearAllVectors(store);
      // With a note of two lines, line n of the example is line 2n - 2.
      bool twoLines =
          std::string(s.saved).find("two lines") != std::string::npos;
      std::string listing = twoLines ? withLinesTaken(expected, 2) : expected;
      // West's days are all 12 or less: where its dates are short, no date
      // shows their pattern, and the listing says what read them.
      if (std::string(name) == "west") listing = withThinDates(listing, s);
      EXPECT_EQ(loadOf(s.bytes, s.comma, s.dayFirst), listing)
          << name << ", " << s.saved;
      EXPECT_TRUE(store == expectedStore) << name << ", " << s.saved;
    }
  }
}

// The note that stands for the record at `line`, with its reason.
std::string unreadable(int line, const std::string& reason) {
  return "\tERROR: line " + std::to_string(line) +
         " could not be read as an order record and was skipped.\n\t" + reason +
         "\n\n";
}

const std::string CSV_RECORD = "2015/10/05,2015/11/20,M,10,8,6,1,2,";
const std::string LISTED =
    "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n";
const std::string VALID_LINE = "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North";
const std::string LISTED_PLAIN = LISTED;

// A note of several lines is one cell: its lines, even one that looks like
// an order, are the note's, a "" in it is a quote and not its end, and the
// records after it keep the numbers of their lines.
TEST_F(UploadTest, CellsOfSeveralLines) {
  const std::string& record = CSV_RECORD;
  // A note of two lines, and a header's title of two.
  EXPECT_EQ(
      load("header,\"of two\nlines\"\n" + record +
               "AB1,North,\"ordered\nby phone\"\n" + record + "AB2,North\n",
           readAs(true)),
      LISTING_HEADER + LISTED + LISTED);
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB1", "AB2"}));
  clearAllVectors(store);
  EXPECT_EQ(
      load("header\n" + record + "AB1,North,\"a\n\nb\"\nx\n", readAs(true)),
      LISTING_HEADER + LISTED +
          unreadable(5, "The line has only 1 of the 10 fields."));
  clearAllVectors(store);
  // A line that is an order of its own belongs to no note: the quote that
  // would take it is a stray, and costs its own line alone.
  EXPECT_EQ(load("header,\"of two\nlines\"\n" + record +
                     "AB1,North,\"ordered by phone\n" + record +
                     "PHANTOM,North\"\n" + record + "AB2,North\n",
                 readAs(true)),
            LISTING_HEADER +
                unreadable(3, "The quote that opens cell 11 never closes.") +
                LISTED + LISTED);
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"PHANTOM", "AB2"}));
  clearAllVectors(store);
  EXPECT_EQ(
      load("header\n" + record + "AB1,North,\"he said \"\"call\"\"\n" + record +
               "PHANTOM,North\n\"\"\"\n" + record + "AB2,North\n",
           readAs(true)),
      LISTING_HEADER +
          unreadable(2, "The quote that opens cell 11 never closes.") + LISTED +
          unreadable(4, "The quote that opens the order date never closes.") +
          LISTED);
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"PHANTOM", "AB2"}));
}

// A line of a tab-separated save is read by its cells when it has as many
// as a header that is a spreadsheet's row, or when the spreadsheet quoted
// one of them, as it quotes a cell holding a comma: a quoted order number
// is then its text. Otherwise it is read between blanks, as any line of
// fields, and its quotes are characters like any other, also one that
// opens a note and never closes. Where the header names the columns out of
// their usual order, every line is read by its cells, however many.
TEST_F(UploadTest, TabSeparatedLinesByTheirCellsAsASpreadsheetWritesThem) {
  const std::string fields = "2015/10/05\t2015/11/20\tM\t10\t8\t6\t1\t2\t";
  load("Order\tDelivery\tStone\tL\tD\tH\tLE\tDE\tNumber\tRegion\tNote\n" +
       fields + "\"NO1001\"\tNorth\t\"Sink, left\"\n" + fields +
       "\"NO1002\"\tNorth\n" + fields + "NO1003\tNorth\t\"Sink 30\n" + fields +
       "NO1004\tNorth\n" + fields + "\"NO1005,B\"\tNorth\n");
  EXPECT_EQ(store.orderNumbers,
            (std::vector<std::string>{"NO1001", "\"NO1002\"", "NO1003",
                                      "NO1004", "NO1005,B"}));
  EXPECT_EQ(counts.linesSkipped, 0);
  clearAllVectors(store);
  load(
      "OrderNumber\tRegion\tOrderDate\tDeliveryDate\tStone\tLength\tDepth\t"
      "Height\tLengthEdges\tDepthEdges\tNote\n"
      "NO2001\tNorth\t" +
      fields.substr(0, fields.size() - 1) + "\tSink\nNO2002\tNorth\t" +
      fields.substr(0, fields.size() - 1) + "\n");
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"NO2001", "NO2002"}));
  EXPECT_EQ(counts.linesSkipped, 0);
}

// A file made by hand, its fields between runs of blanks and tabs, loads as
// the same file with one blank between each two fields, whatever its
// header; but where the header is a spreadsheet's row (ten cells or more
// between single tabs), a line of as many cells, none starting or ending
// with a blank, is read by them, and one of them empty or holding a blank
// makes it another line.
TEST_F(UploadTest, HandAlignedFilesLoadAsWithSingleBlanks) {
  const std::string spaced =
      "OrderDate DeliveryDate Stone Length Depth Height LengthEdges "
      "DepthEdges OrderNumber Region";
  std::string tabbed = spaced;
  std::replace(tabbed.begin(), tabbed.end(), ' ', '\t');
  const std::vector<std::string> headers = {
      spaced,
      "Order\t\tDelivery\t\tStone\tL\tD\tH\tLE\tDE\tNumber\tRegion",
      "Order \tDelivery \tStone \tL \tD \tH \tLE \tDE \tNumber \tRegion",
      "Order\tDelivery",
      tabbed,
      tabbed + "\tNote",
  };
  // The words of each line, as a hand puts them.
  const std::vector<std::vector<std::string>> lines = {
      {"2015/10/05", "2015/11/20", "M", "10", "8", "6", "1", "2", "AB12",
       "North"},
      {"2015/10/05", "2015/11/20", "G", "12.5", "10", "7.5", "2", "0", "AB13",
       "South", "rush", "order"},
      {"2015", "/", "12", "/", "01", "2016", "/", "01", "/", "15", "M", "24",
       "24", "19.2", "0", "2", "SO2006", "Central"},
      {"2015/10/05", "2015/11/20", "MG", "10", "8", "6", "1", "2", "AB14",
       "North"},
      {"2015/10/05", "2015/11/20", "M", "12ft", "8", "6", "1", "2", "AB15",
       "North"},
      {"2015/10/05", "2015/11/20", "M", "10", "8", "6", "1"},
      {"10/5/2015", "11/20/2015", "q", "20", "15", "10", "0", "1", "AB16",
       "north", "6\"", "sink"},
      {"2015/10/05", "2015/10/05", "X", "10", "12", "2", "3", "-1", "AB17",
       "West"},
  };
  const std::vector<std::string> gaps = {" ",   "\t",  "\t\t",  " \t",
                                         "\t ", "   ", "\t\t\t"};
  std::mt19937 random(20270102);
  auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int trial = 0; trial < 400; ++trial) {
    const std::string& header = headers[pick(headers.size())];
    std::size_t headerCells = static_cast<std::size_t>(std::count(
                                  header.begin(), header.end(), '\t')) +
                              1;
    bool spreadsheetRow = headerCells >= 10 &&
                          header.find("\t\t") == std::string::npos &&
                          header.find(" \t") == std::string::npos;
    std::string aligned = header + "\n";
    std::string blanks = header + "\n";
    for (int n = 1 + static_cast<int>(pick(5)); n > 0; --n) {
      const std::vector<std::string>& words = lines[pick(lines.size())];
      std::string line = words[0];
      for (std::size_t w = 1; w < words.size(); ++w) {
        line += gaps[pick(gaps.size())] + words[w];
      }
      std::vector<std::string> cells;
      std::stringstream split(line);
      for (std::string cell; std::getline(split, cell, '\t');) {
        cells.push_back(cell);
      }
      auto atEdge = [](const std::string& cell) {
        return !cell.empty() && (cell.front() == ' ' || cell.back() == ' ');
      };
      auto odd = [](const std::string& cell) {
        return cell.empty() || cell.find(' ') != std::string::npos;
      };
      bool aSpreadsheetsRow = spreadsheetRow && cells.size() == headerCells &&
                              std::none_of(cells.begin(), cells.end(), atEdge);
      if (aSpreadsheetsRow && std::any_of(cells.begin(), cells.end(), odd)) {
        continue;
      }
      aligned += line + "\n";
      std::string single = words[0];
      for (std::size_t w = 1; w < words.size(); ++w) single += " " + words[w];
      blanks += single + "\n";
    }
    std::string expected = load(blanks);
    std::vector<std::string> stored = store.orderNumbers;
    clearAllVectors(store);
    EXPECT_EQ(load(aligned), expected) << aligned;
    EXPECT_EQ(store.orderNumbers, stored) << aligned;
    clearAllVectors(store);
  }
}

// A UTF-16 sequence that cannot be decoded makes its line unreadable, never
// the file; so does an odd byte at the end.
TEST_F(UploadTest, UndecodableUtf16SpoilsOnlyItsLine) {
  std::u16string units =
      u"header\n"
      u"2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\n"
      u"2015/10/05 2015/11/20 M 10 8 6 1 2 AB\xD800"
      u"13 North\n"
      u"2015/10/05 2015/11/20 M 10 8 6 1 2 AB14 North\n"
      u"2015/10/05 2015/11/20 M 10 8 6 1 2 AB15 North";
  std::string bytes = "\xFF\xFE";
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  bytes += 'x';  // an odd byte after the last line
  std::string listing = load(bytes);
  EXPECT_NE(listing.find("\tERROR: line 3 could not be read"),
            std::string::npos);
  EXPECT_NE(listing.find("\tERROR: line 5 could not be read"),
            std::string::npos);
  EXPECT_EQ(store.orderNumbers, (std::vector<std::string>{"AB12", "AB14"}));
  EXPECT_EQ(counts.linesSkipped, 2);
}

// A UTF-16 file whose read fails part-way keeps none of its orders, and the
// note names the lines that arrived whole, as for any file.
TEST_F(UploadTest, Utf16ReadErrorKeepsNoneOfTheFile) {
  std::string contents = readFile(DATA + "/small.txt");
  std::string bytes = "\xFF\xFE";
  for (char c : contents) bytes += std::string(1, c) + '\0';
  // The UTF-16 bytes of the first 160 bytes of the text, the first three
  // lines: its header and two records.
  FixedBytes buffer(bytes, 2 + 2 * 160);
  std::ostringstream out;
  LoadEnd ended = loadRecords(sourceOf(buffer), out, counts, store).end;
  EXPECT_EQ(ended, LoadEnd::READ_FAILED);
  EXPECT_EQ(
      out.str(),
      LISTING_HEADER +
          std::string("2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n"
                      "2015/10/08  2015/10/08  G  30.00  10.00   1.00   1   1\n"
                      "\tERROR: order date and delivery date are equal.\n"
                      "\tERROR: Invalid length.\n"
                      "\tERROR: Invalid height.\n"
                      "\n"
                      "\tERROR: reading failed after line 3; none of this "
                      "file's orders were kept.\n\n"));
  EXPECT_TRUE(store.regions.empty());
}

// Every unreadable line says why, on a line of its own after its note: the
// field, by its name, what it held, and what was wrong; the same in a file
// of fields between blanks, in a CSV, in UTF-16 and in Windows-1252.
TEST_F(UploadTest, EveryRefusalSaysWhy) {
  const std::string rest = " M 10 8 6 1 2 AB12 North";
  struct {
    std::string line;
    const char* reason;
  } plain[] = {
      {"5-Oct-15 2015/11/20" + rest,
       "The order date \"5-Oct-15\" is not a date."},
      {"2015/10/05 20.11." + rest,
       "The delivery date \"20.11.\" is not a date."},
      {"2015/10/05 2015/11/20 MG 10 8 6 1 2 AB12 North",
       "The stone code \"MG\" is more than one letter."},
      {"2015/10/05 2015/11/20 \xC3\x89 10 8 6 1 2 AB12 North",
       "The stone code \"\xC3\x89\" is not a letter from A to Z."},
      {"2015/10/05 2015/11/20 M 12ft 8 6 1 2 AB12 North",
       "The length \"12ft\" is not a number."},
      {"2015/10/05 2015/11/20 M 10 8 6 1.5 2 AB12 North",
       "The number of length edges \"1.5\" is not a whole number."},
      {"2015/10/05 2015/11/20 M 10 8 6 1",
       "The line has only 7 of the 10 fields."},
      {"13/13/2015 2015/11/20" + rest,
       "The order date \"13/13/2015\" is not a date in the order "
       "month/day/year."},
  };
  struct {
    std::string line;
    const char* reason;
  } csv[] = {
      {"5-Oct-15,2015/11/20,M,10,8,6,1,2,AB12,North",
       "The order date \"5-Oct-15\" is not a date."},
      {"5-Oct\t-15,2015/11/20,M,10,8,6,1,2,AB12,North",
       "The order date \"5-Oct<TAB>-15\" is not a date."},
      {"2015/10/05 x,2015/11/20,M,10,8,6,1,2,AB12,North",
       "The order date \"2015/10/05 x\" holds more than a date."},
      {"2015/10/05,2015/11/20,M,12 ft,8,6,1,2,AB12,North",
       "The length \"12 ft\" holds more than a number."},
      {"2015/10/05,2015/11/20,M,10,,6,1,2,AB12,North", "The depth is empty."},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB 12,North",
       "The order number \"AB 12\" holds more than one word."},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North\"x",
       "The region \"\"North\"x\" has text after its closing quote."},
      {"2015/10/05,2015/11/20,M,10,8,6,1",
       "The line has only 7 of the 10 fields."},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,A-very-long-order-number-of-fifty-"
       "characters x,North",
       "The order number \"A-very-long-order-number-of-fifty-charac...\" holds "
       "more than one word."},
      {"2015/10/05,2015/11/20,M,10,8,6,1,2,AB12,\"North",
       "The quote that opens the region never closes."},
  };
  auto listingOf = [](const auto& lines) {
    std::string text = "header\n";
    std::string listing = LISTING_HEADER;
    int number = 2;
    for (const auto& c : lines) {
      text += c.line + "\n";
      listing += "\tERROR: line " + std::to_string(number++) +
                 " could not be read as an order record and was skipped.\n"
                 "\t" +
                 std::string(c.reason) + "\n\n";
    }
    return std::make_pair(text, listing);
  };
  auto [plainText, plainListing] = listingOf(plain);
  EXPECT_EQ(load(plainText), plainListing);
  EXPECT_EQ(load(utf16WithCrLf(plainText, false)), plainListing);
  EXPECT_EQ(counts.linesSkipped, 8);
  auto [csvText, csvListing] = listingOf(csv);
  EXPECT_EQ(load(csvText, readAs(true)), csvListing);
  EXPECT_EQ(load(utf16WithCrLf(csvText, true), readAs(true)), csvListing);
  // Text in Windows-1252, shown as the letters it holds; a sequence that is
  // not UTF-16.
  EXPECT_EQ(load("header\n5-M\xE4r-15 2015/11/20" + rest +
                     "\n2015/10/05,2015/11/20,M,10,8,6,1,2,\xC4"
                     "B 12,S\xFC"
                     "d\n",
                 readAs(true)),
            LISTING_HEADER +
                unreadable(2, "The line has only 1 of the 10 fields.") +
                unreadable(3,
                           "The order number \"\xC3\x84"
                           "B 12\" holds more "
                           "than one word."));
  EXPECT_EQ(
      load("header\n2015/10/05 2015/11/20 \xC4\xD6 10 8 6 1 2 A N\n"
           "5-M\xE4r-15 2015/11/20" +
           rest + "\n"),
      LISTING_HEADER +
          unreadable(2,
                     "The stone code \"\xC3\x84\xC3\x96\" is more than one "
                     "letter.") +
          unreadable(3, "The order date \"5-M\xC3\xA4r-15\" is not a date."));
  std::string surrogate = "\xFF\xFE";
  for (char c : "h\n" + VALID_LINE) surrogate += std::string(1, c) + '\0';
  surrogate += std::string("\x00\xD8\n\0", 4);
  EXPECT_EQ(
      load(surrogate),
      LISTING_HEADER + unreadable(2,
                                  "The line holds a sequence that is not valid "
                                  "UTF-16."));
}

// An order number and a region in Windows-1252 are stored as the letters
// they hold, also where 0x80, the euro sign, is all they hold.
TEST_F(UploadTest, WordsInTheCodePageAreStoredAsTheirLetters) {
  load("header\n2015/10/05 2015/11/20 M 10 8 6 1 2 \x80\x80 \x80\n");
  load("header\n" + CSV_RECORD + "\x80\x80,\x80\n", readAs(true));
  const std::string euro = "\xE2\x82\xAC";
  EXPECT_EQ(store.orderNumbers,
            (std::vector<std::string>{euro + euro, euro + euro}));
  EXPECT_EQ(store.regions, (std::vector<std::string>{euro, euro}));
}

// A first line that is an order is still the header, and the listing says
// so before its first record.
TEST_F(UploadTest, AHeaderThatIsAnOrderIsSaid) {
  const std::string note =
      "\tNOTE: line 1 reads as an order, but was taken as the file's header "
      "and not loaded.\n";
  EXPECT_EQ(load(VALID_LINE + "\n" + VALID_LINE + "\n"),
            LISTING_HEADER + note + LISTED_PLAIN);
  EXPECT_EQ(
      load(CSV_RECORD + "A1,North\n" + CSV_RECORD + "A2,North\n", readAs(true)),
      LISTING_HEADER + note + LISTED);
  EXPECT_EQ(store.orderNumbers.back(), "A2");
  EXPECT_EQ(load("Order date,Delivery date\n" + CSV_RECORD + "A2,North\n",
                 readAs(true)),
            LISTING_HEADER + LISTED);
  // After a byte-order mark, as "CSV UTF-8" and "Unicode Text" begin.
  EXPECT_EQ(load("\xEF\xBB\xBF" + CSV_RECORD + "A1,North\n" + CSV_RECORD +
                     "A2,North\n",
                 readAs(true)),
            LISTING_HEADER + note + LISTED);
  EXPECT_EQ(load(utf16WithCrLf(VALID_LINE + "\n" + VALID_LINE + "\n", false)),
            LISTING_HEADER + note + LISTED_PLAIN);
  // Its dates count, too: the 25 shows that the file is day first.
  EXPECT_EQ(load("\xEF\xBB\xBF"
                 "25/12/2015,03/01/2016,M,10,8,6,1,2,A1,North\n"
                 "05/10/2015,06/11/2015,M,10,8,6,1,2,A2,North\n",
                 readAs(true)),
            LISTING_HEADER + note +
                "2015/10/05  2015/11/06  M  10.00   8.00   6.00   1   2\n");
}

// Dates that show both orders: the user's settings decide, and a date that
// cannot be one in their order is unreadable, with the reason.
TEST_F(UploadTest, DatesThatShowBothOrdersAreReadInTheSettings) {
  const std::string rest = " M 10 8 6 1 2 AB12 North\n";
  const std::string file =
      "header\n25/12/2015 05/01/2016" + rest + "12/25/2015 01/05/2016" + rest;
  const std::string note =
      "\tNOTE: no date shows the order of its numbers; dates read ";
  EXPECT_EQ(load(file, readAs(false, false)),
            LISTING_HEADER + note +
                "month/day/year, as this PC's settings say.\n" +
                unreadable(2,
                           "The order date \"25/12/2015\" is not a date in the "
                           "order month/day/year.") +
                "2015/12/25  2016/01/05  M  10.00   8.00   6.00   1   2\n");
  EXPECT_EQ(load(file, readAs(false, true)),
            LISTING_HEADER + note +
                "day/month/year, as this PC's settings say.\n" +
                "2015/12/25  2016/01/05  M  10.00   8.00   6.00   1   2\n" +
                unreadable(3,
                           "The order date \"12/25/2015\" is not a date in the "
                           "order day/month/year."));
}

}  // namespace
