// The fixed texts of the operator dialogue, written out by hand for the
// whole-session tests.

#ifndef VELLUMSTONE_MAINLOOP_TESTDATA_DIALOGUE_H_
#define VELLUMSTONE_MAINLOOP_TESTDATA_DIALOGUE_H_

#include <string>

#include "common/test_text.h"

// The space before the line break on the second and third lines is part of the expected text. The
// session tests compare whole outputs byte for byte, so an editor that trims it breaks them.
inline const std::string BANNER =
    "Welcome to Vellumstone Calculator\n"
    "This application calculates cost and fabrication \n"
    "data based on sales data input files. \n";

// Each label is right-aligned to column 42, with five spaces before its letter. This constant must
// stay above the two menus that follow: they are joined from it at start-up, in order of
// definition, and would otherwise read a string not yet constructed.
inline const std::string MENU_LINES =
    "         Upload a regional sales data file     U\n"
    "         display details (All loaded data)     A\n"
    "    list details for specific Order number     O\n"
    "                 display summary by Region     R\n"
    "             display summary by Stone code     S\n"
    "                         Clear all vectors     C\n"
    "                                      Quit     Q\n";

// The first showing of the menu in one call, and each later one.
inline const std::string MENU =
    "\n\n" + MENU_LINES + "\nPlease enter your choice: ";
// Unlike the first showing, this one has no blank lines in front, and the notice stands between
// the table and the prompt. The prompt ends without a line break, so the next expected text
// continues on the same line.
inline const std::string MENU_AGAIN =
    MENU_LINES +
    "\nYour previous selection was not a valid option..."
    "\nPlease enter your choice: ";

// Eight showings: what the menu prints before it gives up.
inline const std::string MENU_EIGHT_TIMES =
    MENU + MENU_AGAIN + MENU_AGAIN + MENU_AGAIN + MENU_AGAIN + MENU_AGAIN +
    MENU_AGAIN + MENU_AGAIN;

inline const std::string UNRECOGNISED_END =
    "I am not sure what you want to do... \n"
    "Please check the valid menu options and re-run the program.\n";

// Starts with the echo of the choice, so an expected session ends in MENU + QUIT with nothing
// between them.
inline const std::string QUIT =
    "the user entered: Q\n"
    "Thank you for using Vellumstone Calculator.\n";

inline const std::string LOAD_FIRST =
    "Please load at least one data file before attempting to display data\n";

// The cells of each title line add up to 80 columns, while the rule is 85 wide, so the rule runs
// five past the last title.
inline const std::string DETAIL_HEADER =
    "       Order               S                          L  D       Sq.      "
    " Total\n"
    "      Number      Region   C    Len.    Dep.    Hei.  E  E       Ft.      "
    "  Cost\n"
    "--------------------------------------------------------------------------"
    "-----------\n";

// The two orders that loading/testdata/small.txt stores.
inline const std::string SMALL_DETAIL_AB12 =
    "        AB12       North   M   10.00    8.00    6.00  1  2     76.00     "
    "7196.98\n";
// The stone code is listed in lower case, as stored; the summary by stone counts this same order
// under Quartz.
inline const std::string SMALL_DETAIL_AB14 =
    "        AB14        West   q   25.00   25.00   20.00  0  0    630.00    "
    "35903.70\n";

// Regions without orders keep their row, with zeros. The North and West figures repeat those of
// the two detail lines above, so a change in pricing must be made in all of them and in the table
// by stone.
inline const std::string SMALL_BY_REGION =
    "\n"
    "               TOTALS (all loaded files) \n"
    "   Region    Count       Square Feet              Cost\n"
    "----------------------------------------------------------------------\n"
    "     North       1             76.00             7196.98\n"
    "     South       0              0.00                0.00\n"
    "      East       0              0.00                0.00\n"
    "      West       1            630.00            35903.70\n"
    "     Other       0              0.00                0.00\n"
    "----------------------------------------------------------------------\n"
    "\n";

// Both tables cover the same two orders, so their columns must have equal sums: 76.00 + 630.00 =
// 706.00 square feet here and by region.
inline const std::string SMALL_BY_STONE =
    "\n"
    "               TOTALS (all loaded files) \n"
    "    Stone    Count       Square Feet              Cost\n"
    "----------------------------------------------------------------------\n"
    "    Marble       1             76.00             7196.98\n"
    "   Granite       0              0.00                0.00\n"
    "    Quartz       1            630.00            35903.70\n"
    "----------------------------------------------------------------------\n"
    "\n";

#endif  // VELLUMSTONE_MAINLOOP_TESTDATA_DIALOGUE_H_
