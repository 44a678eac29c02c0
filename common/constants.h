// Named constants and constant texts shared by every part of the calculator.
// Texts are printed exactly as they stand here, trailing spaces included.

#ifndef VELLUMSTONE_COMMON_CONSTANTS_H_
#define VELLUMSTONE_COMMON_CONSTANTS_H_

#include <array>
#include <cstddef>
#include <string_view>

// ---- Banner and goodbye -----------------------------------------------------

inline constexpr std::string_view MESSAGE_WELCOME_LINE1 =
    "Welcome to Vellumstone Calculator";
inline constexpr std::string_view MESSAGE_WELCOME_LINE2 =
    "This application calculates cost and fabrication ";
inline constexpr std::string_view MESSAGE_WELCOME_LINE3 =
    "data based on sales data input files. ";
inline constexpr std::string_view MESSAGE_GOODBYE =
    "Thank you for using Vellumstone Calculator.";

// ---- Menu -------------------------------------------------------------------

inline constexpr std::size_t MENU_ITEM_COUNT = 7;
// Menu texts and their command keys, indexed together, in display order.
inline constexpr std::array<std::string_view, MENU_ITEM_COUNT> MENU_ITEM = {
    "Upload a regional sales data file",
    "display details (All loaded data)",
    "list details for specific Order number",
    "display summary by Region",
    "display summary by Stone code",
    "Clear all vectors",
    "Quit",
};
inline constexpr std::array<char, MENU_ITEM_COUNT> MENU_VALUE = {
    'U', 'A', 'O', 'R', 'S', 'C', 'Q'};
// The menu text column is this much wider than the longest text.
inline constexpr std::size_t MENU_TEXT_MARGIN = 4;
inline constexpr std::size_t MENU_KEY_WIDTH = 6;
// Largest number of times the menu is shown for one choice.
inline constexpr int MAX_MENU_ATTEMPTS = 8;
// Returned by the menu when no character could be read.
inline constexpr char NO_CHOICE = '?';

inline constexpr std::string_view MESSAGE_MENU_INVALID =
    "\nYour previous selection was not a valid option...";
inline constexpr std::string_view MESSAGE_MENU_PROMPT =
    "\nPlease enter your choice: ";

// ---- Main loop --------------------------------------------------------------

inline constexpr std::string_view MESSAGE_ASKED_TO_DO =
    "the user asked to do: ";
inline constexpr std::string_view MESSAGE_USER_ENTERED = "the user entered: ";
inline constexpr std::string_view MESSAGE_YOU_ENTERED = "You entered: ";
inline constexpr std::string_view MESSAGE_LOAD_FIRST =
    "Please load at least one data file "
    "before attempting to display data";
inline constexpr std::string_view MESSAGE_PATH_PROMPT =
    "please enter the full path and filename to load: ";
inline constexpr std::string_view MESSAGE_RECORDS_LOADED =
    " records currently loaded.\n";
inline constexpr std::string_view MESSAGE_ADDED_TO_VECTORS =
    " added to vectors, ";
inline constexpr std::string_view MESSAGE_TOTAL_RECORDS_NOW =
    " total records now loaded.\n";
inline constexpr std::string_view MESSAGE_LOAD_FAILED =
    "File data did not successfully load.\n";
inline constexpr std::string_view MESSAGE_NOTHING_TO_CLEAR =
    "Nothing to do, vectors are already empty. ";
inline constexpr std::string_view MESSAGE_CLEARED =
    "All vectors have been emptied of data.\n";
inline constexpr std::string_view MESSAGE_CLEAR_FAILED =
    "WARNING: Something went wrong attempting to empty vectors!\n";
inline constexpr std::string_view MESSAGE_UNRECOGNISED_LINE1 =
    "I am not sure what you want to do... \n";
inline constexpr std::string_view MESSAGE_UNRECOGNISED_LINE2 =
    "Please check the valid menu options and re-run the program.";
// A command other than a load that ran out of memory; the store is as it was.
inline constexpr std::string_view MESSAGE_COMMAND_OUT_OF_MEMORY =
    "\tERROR: out of memory; the command was not finished.";
// A command other than a load that the operator stopped with Ctrl-C.
inline constexpr std::string_view MESSAGE_COMMAND_INTERRUPTED =
    "\tERROR: interrupted; the command was not finished.";
// On standard error, before the system's text for the error, when standard
// output cannot be written, or standard input cannot be read.
inline constexpr std::string_view MESSAGE_WRITE_ERROR =
    "vellumstone: write error: ";
// The last line of a program whose console window closes when it ends.
inline constexpr std::string_view MESSAGE_PRESS_ENTER =
    "Press Enter to close this window.";
inline constexpr std::string_view MESSAGE_READ_ERROR =
    "vellumstone: read error: ";

// ---- Loading a data file ----------------------------------------------------

inline constexpr std::string_view MESSAGE_OPEN_FAILED =
    "Data file failed to open\n";
// Why a data file did not open, on the line between its path and
// MESSAGE_VERIFY_PATH: the path can be right, and the cure elsewhere.
inline constexpr std::string_view MESSAGE_REASON_NOT_FOUND =
    "Reason: no such file or folder.";
inline constexpr std::string_view MESSAGE_REASON_FOLDER =
    "Reason: this is a folder, not a file.";
inline constexpr std::string_view MESSAGE_REASON_NOT_ALLOWED =
    "Reason: not allowed to read this file.";
inline constexpr std::string_view MESSAGE_REASON_IN_USE =
    "Reason: the file is in use by another program; close it in the "
    "spreadsheet first.";
inline constexpr std::string_view MESSAGE_REASON_DEVICE =
    "Reason: this is a device, not a file.";
inline constexpr std::string_view MESSAGE_REASON_NUL_IN_NAME =
    "Reason: no file name can hold a NUL character.";
// Around the system's own text for any other error.
inline constexpr std::string_view MESSAGE_REASON_BEGIN = "Reason: ";
inline constexpr std::string_view MESSAGE_REASON_END = ".";
inline constexpr std::string_view MESSAGE_VERIFY_PATH =
    "Please verify the file path/name and try again.";
inline constexpr std::string_view MESSAGE_OPEN_SUCCEEDED =
    "Data file opened successfully for reading\n";

// ---- Business rules ---------------------------------------------------------

inline constexpr int RULE_COUNT = 8;
// Longest allowed distance from order month to delivery month.
inline constexpr int MAX_DELIVERY_MONTHS = 4;
inline constexpr int MONTHS_PER_YEAR = 12;
inline constexpr double LENGTH_MIN = 5.0;
inline constexpr double LENGTH_MAX = 25.0;
inline constexpr double DEPTH_MIN = 5.0;
inline constexpr double DEPTH_MAX = 25.0;
// Height limits as fractions of the depth.
inline constexpr double HEIGHT_MIN_FACTOR = 0.58;
inline constexpr double HEIGHT_MAX_FACTOR = 0.8;
// Inclusive range of each count of edges to finish.
inline constexpr int FINISHED_EDGES_MIN = 0;
inline constexpr int FINISHED_EDGES_MAX = 2;

inline constexpr std::string_view MESSAGE_ERROR_DATES_ARE_EQUAL =
    "\tERROR: order date and delivery date are equal.";
inline constexpr std::string_view MESSAGE_ERROR_DELIVERY_DATE =
    "\tERROR: delivery date is too far from order date.";
inline constexpr std::string_view MESSAGE_ERROR_STONE_CODE =
    "\tERROR: stone code is not a valid value.";
inline constexpr std::string_view MESSAGE_ERROR_LENGTH =
    "\tERROR: Invalid length.";
inline constexpr std::string_view MESSAGE_ERROR_DEPTH =
    "\tERROR: Invalid depth.";
inline constexpr std::string_view MESSAGE_ERROR_HEIGHT =
    "\tERROR: Invalid height.";
inline constexpr std::string_view MESSAGE_ERROR_LENGTH_FINISHED =
    "\tERROR: invalid number of length edges to finish.";
inline constexpr std::string_view MESSAGE_ERROR_DEPTH_FINISHED =
    "\tERROR: invalid number of depth edges to finish.";
// The rule messages in rule order.
inline constexpr std::array<std::string_view, RULE_COUNT> RULE_MESSAGE = {
    MESSAGE_ERROR_DATES_ARE_EQUAL, MESSAGE_ERROR_DELIVERY_DATE,
    MESSAGE_ERROR_STONE_CODE,      MESSAGE_ERROR_LENGTH,
    MESSAGE_ERROR_DEPTH,           MESSAGE_ERROR_HEIGHT,
    MESSAGE_ERROR_LENGTH_FINISHED, MESSAGE_ERROR_DEPTH_FINISHED,
};
// The summary's line for each rule's count, in rule order.
inline constexpr std::array<std::string_view, RULE_COUNT> RULE_SUMMARY = {
    " - order date and delivery date same.",
    " - delivery date too far in future.",
    " - stone code not valid.",
    " - length not valid.",
    " - depth not valid.",
    " - height not valid.",
    " - length edges to finish not valid.",
    " - depth edges to finish not valid.",
};

// ---- Stones and pricing -----------------------------------------------------

inline constexpr int PRODUCT_COUNT = 3;
inline constexpr std::string_view MARBLE = "Marble";
inline constexpr std::string_view GRANITE = "Granite";
inline constexpr std::string_view QUARTZ = "Quartz";
// Prices per square foot of stone.
inline constexpr double COST_MARBLE = 92.99;
inline constexpr double COST_GRANITE = 78.99;
inline constexpr double COST_QUARTZ = 56.99;
// Fraction of the area added for cutting waste.
inline constexpr double WASTE_FACTOR = 0.26;
// Price per foot of finished edge.
inline constexpr double COST_FINISHING = 4.99;
inline constexpr std::string_view MESSAGE_STONE_NOT_FOUND =
    "Inside switch(stoneCode), did not find match, ???";

// ---- Reports ----------------------------------------------------------------

inline constexpr int REGION_COUNT = 5;
inline constexpr std::array<std::string_view, REGION_COUNT> REGION_LABEL = {
    "North", "South", "East", "West", "Other"};
// The first letter of a region token that selects each region, upper case.
inline constexpr std::array<char, REGION_COUNT> REGION_LETTER = {'N', 'S', 'E',
                                                                 'W', 'O'};
inline constexpr std::string_view MESSAGE_REGION_NOT_FOUND =
    "Inside switch(reg.at(d)[0]), did not find match, ???";
inline constexpr std::string_view MESSAGE_ORDER_PROMPT =
    "Please enter order number to find: ";
inline constexpr std::string_view MESSAGE_ORDER_NOT_FOUND_BEGIN =
    "\tSorry, order number ";
inline constexpr std::string_view MESSAGE_ORDER_NOT_FOUND_END =
    " not found...\n";
inline constexpr std::string_view MESSAGE_TOTALS_TITLE =
    "               TOTALS (all loaded files) \n";

#endif  // VELLUMSTONE_COMMON_CONSTANTS_H_
