/*
 * Measures the text column once from the longest item, then repeats three steps: print the menu,
 * read a line, judge its first byte against the keys. Each non-empty read replaces the previous
 * choice, valid or not, so the result carries the last one typed.
 */
#include "mainloop/menu.h"

#include <iomanip>
#include <iostream>
#include <string>

#include "common/constants.h"
#include "common/letter_table.h"
#include "mainloop/keystrokes.h"

namespace {

std::size_t longestMenuItem() {
  std::size_t widest = 0;
  for (std::string_view item : MENU_ITEM) {
    if (item.size() > widest) widest = item.size();
  }
  return widest;
}

void printMenu(std::ostream& out, std::size_t textWidth) {
  for (std::size_t i = 0; i < MENU_ITEM_COUNT; ++i) {
    out << std::setw(static_cast<int>(textWidth)) << MENU_ITEM[i]
        << std::setw(static_cast<int>(MENU_KEY_WIDTH)) << MENU_VALUE[i] << '\n';
  }
}

}  // namespace

bool isMenuKey(char choice) {
  for (char key : MENU_VALUE) {
    if (key == upperCase(choice)) return true;
  }
  return false;
}

MenuChoice displayMenu(std::istream& in, std::ostream& out) {
  out << "\n\n";
  std::size_t textWidth = longestMenuItem() + MENU_TEXT_MARGIN;
  // Starting from NO_CHOICE keeps the typed text at least one byte long, since an empty read never
  // replaces it; the one-character displayMenu relies on this for typed[0].
  MenuChoice choice{std::string(1, NO_CHOICE), false};
  for (int attempts = 1; !choice.valid && attempts <= MAX_MENU_ATTEMPTS;
       ++attempts) {
    printMenu(out, textWidth);
    if (attempts > 1) out << MESSAGE_MENU_INVALID;
    out << MESSAGE_MENU_PROMPT;
    out.flush();
    // At the end of the input the last choice read stands.
    ChoiceLine line = readChoice(in);
    if (!line.first.empty()) {
      choice = {line.first, isMenuKey(line.first[0]) && !line.isPath};
    }
  }
  return choice;
}

char displayMenu() { return displayMenu(std::cin, std::cout).typed[0]; }
