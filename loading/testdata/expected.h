// What loading the fixture files prints, written out by hand. Shared by the
// loader tests and the whole-session tests.

#ifndef VELLUMSTONE_LOADING_TESTDATA_EXPECTED_H_
#define VELLUMSTONE_LOADING_TESTDATA_EXPECTED_H_

#include <string>

inline const char* const LISTING_HEADER =
    "   Order    Delivery    S                        L   D\n"
    "    Date        Date    C   Len.   Dep.   Hei.   E   E\n"
    "-------------------------------------------------------\n";

// The whole listing of testdata/small.txt: a valid record, one with three
// errors, an unreadable line 4, a blank line 5, and a valid last record
// without a final line break.
inline const char* const SMALL_LISTING =
    "2015/10/05  2015/11/20  M  10.00   8.00   6.00   1   2\n"
    "2015/10/08  2015/10/08  G  30.00  10.00   1.00   1   1\n"
    "\tERROR: order date and delivery date are equal.\n"
    "\tERROR: Invalid length.\n"
    "\tERROR: Invalid height.\n"
    "\n"
    "\tERROR: line 4 could not be read as an order record and was skipped.\n"
    "\tThe order date \"x\" is not a date.\n"
    "\n"
    "2015/03/09  2015/07/31  q  25.00  25.00  20.00   0   0\n";

inline const char* const SMALL_SUMMARY =
    "\n\n\n"
    "\t***********************************************\n"
    "\t*\t\tCount of overall errors:             *\n"
    "\t***********************************************\n"
    "\t     1 - records with errors.\n"
    "\t     2 - records without errors.\n"
    "\t-----------------------------------------------\n"
    "\t     3 - total records.\n"
    "\t     1 - lines skipped, not readable as order records.\n"
    "\n"
    "\t***********************************************\n"
    "\t*\t\tCount of individual errors:          *\n"
    "\t***********************************************\n"
    "\n"
    "\t     1 - order date and delivery date same.\n"
    "\t     0 - delivery date too far in future.\n"
    "\t     0 - stone code not valid.\n"
    "\t     1 - length not valid.\n"
    "\t     0 - depth not valid.\n"
    "\t     1 - height not valid.\n"
    "\t     0 - length edges to finish not valid.\n"
    "\t     0 - depth edges to finish not valid.\n"
    "\t-----------------------------------------------\n"
    "\t     3 - total count of all errors in all records.\n"
    "\t     1 - count of records with multiple errors.\n"
    "\n";

// A count as the summary prints it, right-aligned in 6.
inline std::string summaryCount(long long count) {
  std::string text = std::to_string(count);
  return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
}

// The summary of a load that read `records` records, all of them valid,
// and skipped `skipped` lines.
inline std::string summaryOfValidRecords(long long records,
                                         long long skipped = 0) {
  std::string count = summaryCount(records);
  std::string skippedLine =
      skipped == 0 ? ""
                   : "\t" + summaryCount(skipped) +
                         " - lines skipped, not readable as order records.\n";
  return "\n\n\n"
         "\t***********************************************\n"
         "\t*\t\tCount of overall errors:             *\n"
         "\t***********************************************\n"
         "\t     0 - records with errors.\n"
         "\t" +
         count +
         " - records without errors.\n"
         "\t-----------------------------------------------\n"
         "\t" +
         count + " - total records.\n" + skippedLine +
         "\n"
         "\t***********************************************\n"
         "\t*\t\tCount of individual errors:          *\n"
         "\t***********************************************\n"
         "\n"
         "\t     0 - order date and delivery date same.\n"
         "\t     0 - delivery date too far in future.\n"
         "\t     0 - stone code not valid.\n"
         "\t     0 - length not valid.\n"
         "\t     0 - depth not valid.\n"
         "\t     0 - height not valid.\n"
         "\t     0 - length edges to finish not valid.\n"
         "\t     0 - depth edges to finish not valid.\n"
         "\t-----------------------------------------------\n"
         "\t     0 - total count of all errors in all records.\n"
         "\t     0 - count of records with multiple errors.\n"
         "\n";
}

// The summary of a load that read nothing.
inline const std::string EMPTY_SUMMARY = summaryOfValidRecords(0);

#endif  // VELLUMSTONE_LOADING_TESTDATA_EXPECTED_H_
