/*
 * Pins the wording and layout of the listing's text, character for character. Each test walks a
 * table of cases, builds the input in memory without reading a data file, lets one append function
 * write to a string that starts empty, and compares the whole result. The small builders before
 * the tables fill just the parts of a record or refusal that matter to a case. Because whole
 * strings are compared, a changed space, tab or newline fails a case as surely as a changed word,
 * so wording and expected text must change together.
 */
#include "loading/listing.h"

#include <gtest/gtest.h>

#include <string>

#include "loading/testdata/expected.h"

namespace {

// Builds a record from the values the cases vary. The delivery date, depth, height and depth edges
// are fixed, which is why the expected lines share "2015/11/20", "8.00   6.00" and a final 2.
// Nothing is validated, so impossible dates and negative counts go in as given.
OrderRecord recordOf(int year,
                     int month,
                     int day,
                     double length,
                     int edges,
                     char stoneCode = 'q') {
  // The empty braces zero every member not set below, so no case depends on leftover memory.
  OrderRecord r{};
  r.orderYear = year, r.orderMonth = month, r.orderDay = day;
  r.deliveryYear = 2015, r.deliveryMonth = 11, r.deliveryDay = 20;
  r.stored.stoneCode = stoneCode;
  r.stored.length = length, r.stored.depth = 8, r.stored.height = 6;
  r.stored.lengthEdges = edges, r.stored.depthEdges = 2;
  return r;
}

// The rows cover padding and overflow. Year 15 is filled to "0015", and -5 to "00-5", with the
// zeros before the sign. Values wider than their column are printed whole and push the rest of the
// line right, as day 123 and length 1234567.89 do. A length of 12.345 comes out as 12.35.
TEST(ListingTest, RecordLinesAndTheirMessages) {
  struct {
    OrderRecord record;
    // One bit per failed rule, at the position of the rule's number. The messages follow this mask
    // and not the record's values: the row with month -1 has mask 0 and so gets neither a message
    // nor the closing empty line.
    unsigned failures;
    const char* listed;
  } cases[] = {
      {recordOf(2015, 10, 5, 10, 1), 0,
       "2015/10/05  2015/11/20  q  10.00   8.00   6.00   1   2\n"},
      {recordOf(15, 1, 2, 12.345, 0), 0,
       "0015/01/02  2015/11/20  q  12.35   8.00   6.00   0   2\n"},
      {recordOf(-5, -1, 123, 1234567.891, -12), 0,
       "00-5/-1/123  2015/11/20  q1234567.89   8.00   6.00 -12   2\n"},
      {recordOf(2015, 10, 5, 30, 3),
       (1u << RULE_LENGTH) | (1u << RULE_LENGTH_EDGES),
       "2015/10/05  2015/11/20  q  30.00   8.00   6.00   3   2\n"
       "\tERROR: Invalid length.\n"
       "\tERROR: invalid number of length edges to finish.\n"
       "\n"},
      // A stone code that is a control character is shown by its number,
      // wider than its field.
      {recordOf(2015, 10, 5, 10, 1, '\x1B'), 1u << RULE_STONE_CODE,
       "2015/10/05  2015/11/20<0x1B>  10.00   8.00   6.00   1   2\n"
       "\tERROR: stone code is not a valid value.\n"
       "\n"},
      {recordOf(2015, 10, 5, 10, 1, '\0'), 1u << RULE_STONE_CODE,
       "2015/10/05  2015/11/20<0x00>  10.00   8.00   6.00   1   2\n"
       "\tERROR: stone code is not a valid value.\n"
       "\n"},
      {recordOf(2015, 10, 5, 10, 1, '\x7F'), 1u << RULE_STONE_CODE,
       "2015/10/05  2015/11/20<0x7F>  10.00   8.00   6.00   1   2\n"
       "\tERROR: stone code is not a valid value.\n"
       "\n"},
      {recordOf(2015, 10, 5, 10, 1, '~'), 1u << RULE_STONE_CODE,
       "2015/10/05  2015/11/20  ~  10.00   8.00   6.00   1   2\n"
       "\tERROR: stone code is not a valid value.\n"
       "\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendRecordLine(out, c.record, c.failures);
    EXPECT_EQ(out, c.listed) << c.listed;
  }
}

// Sets the three parts most reasons need and leaves the rest of the refusal at its defaults. A
// literal passed as `text` ends at its first NUL, so a case with a NUL inside would need an
// explicit length.
Refusal refused(Problem problem, Field field, std::string_view text = {}) {
  Refusal refusal;
  refusal.problem = problem;
  refusal.field = field;
  refusal.text = text;
  return refusal;
}

// The cell is counted from 0: 10 is reported as "cell 11", while 9, the last of the ten fields, is
// reported by its name, the region. ORDER_DATE is a filler that the expected reason does not
// mention.
Refusal quoteOpensCell(int cell) {
  Refusal refusal = refused(Problem::QUOTE_NEVER_CLOSES, Field::ORDER_DATE);
  refusal.quoteCell = cell;
  return refusal;
}

// ORDER_DATE is a filler here too; the expected reason gives just the count.
Refusal fieldsFound(int fields) {
  Refusal refusal = refused(Problem::TOO_FEW_FIELDS, Field::ORDER_DATE);
  refusal.fieldsFound = fields;
  return refusal;
}

// Changes its own copy and returns it, so it can wrap refused() inside a table row. Without it the
// default pattern applies, which the table expects to read as "month/day/year".
Refusal readDayFirst(Refusal refusal) {
  refusal.pattern = DatePattern::DAY_MONTH_YEAR;
  return refusal;
}

// The line that says why, for each kind of refusal: the field's name, its
// text as UTF-8, control characters shown, cut after 40 characters.
TEST(ListingTest, EachRefusalHasItsReason) {
  // Some literals are split after a hex escape because the escape would otherwise swallow the
  // digits that follow: "\x9D" joined to "12" would be read as one escape. The long texts test the
  // cut at its edge: 40 characters appear whole, a 41st is replaced by "...", and a two-byte
  // letter counts as one.
  struct {
    Refusal refusal;
    const char* reason;
  } cases[] = {
      {refused(Problem::TOO_LONG, Field::ORDER_DATE),
       "The line is longer than 1 MiB, the most a line may hold."},
      {quoteOpensCell(9), "The quote that opens the region never closes."},
      {quoteOpensCell(10), "The quote that opens cell 11 never closes."},
      {refused(Problem::NOT_UTF16, Field::ORDER_DATE),
       "The line holds a sequence that is not valid UTF-16."},
      {fieldsFound(7), "The line has only 7 of the 10 fields."},
      {refused(Problem::EMPTY, Field::HEIGHT), "The height is empty."},
      {refused(Problem::NOT_A_DATE, Field::DELIVERY_DATE, "5-Oct-15"),
       "The delivery date \"5-Oct-15\" is not a date."},
      {readDayFirst(refused(Problem::NOT_A_DATE_IN_ORDER, Field::ORDER_DATE,
                            "25/13/2015")),
       "The order date \"25/13/2015\" is not a date in the order "
       "day/month/year."},
      {refused(Problem::NOT_A_DATE_IN_ORDER, Field::ORDER_DATE, "13/25/2015"),
       "The order date \"13/25/2015\" is not a date in the order "
       "month/day/year."},
      {refused(Problem::NOT_A_NUMBER, Field::DEPTH, "ft"),
       "The depth \"ft\" is not a number."},
      {refused(Problem::NOT_A_WHOLE_NUMBER, Field::DEPTH_EDGES, "1.5"),
       "The number of depth edges \"1.5\" is not a whole number."},
      {refused(Problem::MORE_THAN_ONE_LETTER, Field::STONE_CODE, "MG"),
       "The stone code \"MG\" is more than one letter."},
      {refused(Problem::NOT_A_LETTER, Field::STONE_CODE, "\xC3\x89"),
       "The stone code \"\xC3\x89\" is not a letter from A to Z."},
      {refused(Problem::MORE_THAN_ONE_LETTER, Field::STONE_CODE, "\xC3\x89x"),
       "The stone code \"\xC3\x89x\" is more than one letter."},
      {refused(Problem::MORE_THAN_ITS_FIELD, Field::ORDER_DATE, "1/2/3 x"),
       "The order date \"1/2/3 x\" holds more than a date."},
      {refused(Problem::MORE_THAN_ITS_FIELD, Field::LENGTH_EDGES, "1 2"),
       "The number of length edges \"1 2\" holds more than a number."},
      {refused(Problem::MORE_THAN_ITS_FIELD, Field::REGION, "North East"),
       "The region \"North East\" holds more than one word."},
      {refused(Problem::TEXT_AFTER_QUOTES, Field::ORDER_NUMBER, "\"A1\"x"),
       "The order number \"\"A1\"x\" has text after its closing quote."},
      // Shown as what it holds: control characters by name or number,
      // letters as they are, 40 characters at most.
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE, "a\tb\rc\nd\x1B\x7F"),
       "The order date \"a<TAB>b<CR>c<LF>d<0x1B><0x7F>\" is not a date."},
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "M\xC3\xA4rz \xE2\x82\xAC \xC2\x81"),
       "The order date \"M\xC3\xA4rz \xE2\x82\xAC <0x81>\" is not a date."},
      // The bidirectional controls and the characters that show nothing by
      // their code points, the characters beside them as they are; a byte
      // of a C1 control that is not UTF-8 by its number.
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "\xE2\x80\xAE"
               "51/01/5102\xE2\x81\xA6x\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8B"),
       "The order date \"<U+202E>51/01/5102<U+2066>x<U+2069><U+200E>"
       "<U+200B>\" is not a date."},
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "AB\x9D"
               "12"),
       "The order date \"AB<0x9D>12\" is not a date."},
      // An escape counts as one character of the 40.
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "\x1B"
               "123456789012345678901234567890123456789\x1B"),
       "The order date \"<0x1B>123456789012345678901234567890123456789...\" "
       "is not a date."},
      // The C1 controls end before the no-break space.
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE, "\xC2\x9F\xC2\xA0x"),
       "The order date \"<0x9F>\xC2\xA0x\" is not a date."},
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "0123456789012345678901234567890123456789"),
       "The order date \"0123456789012345678901234567890123456789\" is not a "
       "date."},
      {refused(Problem::NOT_A_DATE, Field::ORDER_DATE,
               "\xC3\xBC"
               "123456789012345678901234567890123456789x"),
       "The order date \"\xC3\xBC"
       "123456789012345678901234567890123456789...\" "
       "is not a date."},
  };
  for (const auto& c : cases) {
    std::string out;
    appendReason(out, c.refusal);
    // The tab and newline that frame every reason are added here, so the table holds the bare
    // sentence.
    EXPECT_EQ(out, "\t" + std::string(c.reason) + "\n") << c.reason;
  }
  std::string out;
  // Takes the fifth row, fieldsFound(7), by its index. A row inserted before it would change which
  // reason is expected below.
  appendUnreadableLine(out, 17, cases[4].refusal);
  EXPECT_EQ(out,
            "\tERROR: line 17 could not be read as an order record and was "
            "skipped.\n"
            "\tThe line has only 7 of the 10 fields.\n\n");
}

// Whole output is compared, so a row also proves which notes are absent: the OLE workbook is
// paired with a header that reads as an order, yet only the workbook error may appear.
TEST(ListingTest, NotesBeforeTheFirstRecord) {
  FileFormat zip;
  zip.workbook = Workbook::ZIP;
  FileFormat ole;
  ole.workbook = Workbook::OLE;
  FileFormat text;
  Header stray;
  stray.strayQuote = true;
  // Counted from 0, so the note says cell 11.
  stray.strayCell = 10;
  Header order;
  order.readsAsOrder = true;
  // Columns out of their usual order, more passed over than are named.
  Header named;
  named.columns.named = true;
  named.columns.columns.usual = false;
  // Twelve columns are passed over, but the note lists ten and ends with "and 2 more". These
  // numbers count from 1 and are printed unchanged. Column 2 gets an empty name and is therefore
  // listed by its number alone.
  for (std::size_t column = 1; column <= 12; ++column) {
    named.columns.passedOver.push_back(
        {column == 2 ? std::string() : "C" + std::to_string(column), column});
  }
  Header reordered;
  reordered.columns.named = true;
  reordered.columns.columns.usual = false;
  Header many;
  // Twelve is one more than the ten fields and a note. The columns are not marked as named, so the
  // note about the usual order is expected.
  many.columns.cells = 12;
  struct {
    FileFormat format;
    Header header;
    const char* notes;
  } cases[] = {
      {zip,
       {},
       "\tERROR: this file is a spreadsheet workbook (.xlsx or .ods), not "
       "text; save it as CSV first.\n"},
      {ole, order,
       "\tERROR: this file is a spreadsheet workbook (.xls), not text; save "
       "it as CSV first.\n"},
      {text, {}, ""},
      {text, stray,
       "\tNOTE: the quote that opens cell 11 of line 1, the header, never "
       "closes; line 1 alone was taken as the header.\n"},
      {text, order,
       "\tNOTE: line 1 reads as an order, but was taken as the file's header "
       "and not loaded.\n"},
      {text, named,
       "\tNOTE: columns read by the header's names; C1 (column 1), column 2, "
       "C3 (column 3), C4 (column 4), C5 (column 5), C6 (column 6), C7 "
       "(column 7), C8 (column 8), C9 (column 9), C10 (column 10) and 2 more "
       "passed over.\n"},
      {text, reordered, "\tNOTE: columns read by the header's names.\n"},
      {text, many,
       "\tNOTE: the header has 12 columns, more than the ten fields and a "
       "note, but does not name each field once; columns read in the usual "
       "order.\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendListingNotes(out, c.format, c.header);
    EXPECT_EQ(out, c.notes);
  }
}

// The summary tells a file none of whose many lines reads as an order.
TEST(ListingTest, SummaryOfAFileThatMayNotBeAnOrderFile) {
  const std::string line =
      "\tNo line of this file could be read as an order: it may not be an "
      "order file.\n";
  struct {
    long long read;
    long long skipped;
    // Whether the extra line is expected. Six skipped lines with no record read bring it, five do
    // not, and a single record read suppresses it even with 600 skipped.
    bool said;
  } cases[] = {{0, 6, true}, {0, 5, false}, {1, 600, false}, {0, 0, false}};
  for (const auto& c : cases) {
    LoadCounts counts{};
    // Both counts get the same value, so every record read counts as valid, which is what
    // summaryOfValidRecords describes.
    counts.recordsRead = counts.recordsWithoutErrors = c.read;
    counts.linesSkipped = c.skipped;
    std::string out;
    appendErrorSummary(out, counts);
    std::string expected = summaryOfValidRecords(c.read, c.skipped);
    // Puts the line in front of the summary's last character. The line carries its own newline, so
    // that character then follows it. The expected text must not be empty, or size() - 1 would
    // wrap round and insert would throw.
    if (c.said) expected.insert(expected.size() - 1, line);
    EXPECT_EQ(out, expected) << c.read << " " << c.skipped;
  }
}

}  // namespace
