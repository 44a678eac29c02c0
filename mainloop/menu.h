// The main menu: shows the seven commands and takes the operator's choice,
// which mainloop/keystrokes reads.

#ifndef VELLUMSTONE_MAINLOOP_MENU_H_
#define VELLUMSTONE_MAINLOOP_MENU_H_

#include <istream>
#include <ostream>
#include <string>

// True when `choice`, in either case, is one of the seven command keys.
bool isMenuKey(char choice);

// What the menu took: the last choice read, and whether it is a command.
struct MenuChoice {
  // The last character read, whole and exactly as typed (all the bytes of a
  // UTF-8 character), or NO_CHOICE alone when nothing could be read (the
  // input has ended).
  std::string typed;
  // A command key, on a line that is not a path (see ChoiceLine): a path
  // pasted at the menu never runs the command of its first letter.
  bool valid;
};

// Prints two line breaks and the menu, then reads a choice (readChoice,
// mainloop/keystrokes.h). Shows the menu again, with a line saying the
// previous selection was not valid, until a valid choice is typed or the
// menu has been shown MAX_MENU_ATTEMPTS times.
MenuChoice displayMenu(std::istream& in, std::ostream& out);

// The same, on standard input and output, as one character: the character
// typed, or the first byte of one that takes several; a path's first
// letter too, when the menu gave up on a path (MenuChoice tells).
char displayMenu();

#endif  // VELLUMSTONE_MAINLOOP_MENU_H_
