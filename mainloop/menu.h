// The main menu: shows the seven commands and reads the operator's choice.

#ifndef VELLUMSTONE_MAINLOOP_MENU_H_
#define VELLUMSTONE_MAINLOOP_MENU_H_

#include <istream>
#include <ostream>

// True when `choice`, in either case, is one of the seven command keys.
bool isMenuKey(char choice);

// Prints two line breaks and the menu, then reads one character, skipping
// whitespace and blank lines, and discards the rest of that input line.
// Shows the menu again, with a line saying the previous selection was not
// valid, until a command key is typed or the menu has been shown
// MAX_MENU_ATTEMPTS times. Returns the last character read, exactly as typed,
// or NO_CHOICE when nothing could be read (the input has ended).
char displayMenu(std::istream& in, std::ostream& out);

// The same, on standard input and output.
char displayMenu();

#endif  // VELLUMSTONE_MAINLOOP_MENU_H_
