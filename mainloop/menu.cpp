#include "mainloop/menu.h"

#include <iomanip>
#include <iostream>
#include <limits>

#include "common/constants.h"
#include "common/letter_table.h"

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

// Reads the first character that is not whitespace into `choice`, leaving it
// as it is when the input has ended, and throws away the rest of that line
// so that nothing typed after the choice is taken as a later answer.
void readChoice(std::istream& in, char& choice) {
  char typed;
  if (in >> typed) choice = typed;
  in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

}  // namespace

bool isMenuKey(char choice) {
  for (char key : MENU_VALUE) {
    if (key == upperCase(choice)) return true;
  }
  return false;
}

char displayMenu(std::istream& in, std::ostream& out) {
  out << "\n\n";
  std::size_t textWidth = longestMenuItem() + MENU_TEXT_MARGIN;
  char choice = NO_CHOICE;
  int attempts = 0;
  bool valid = false;
  while (!valid && attempts < MAX_MENU_ATTEMPTS) {
    ++attempts;
    printMenu(out, textWidth);
    if (attempts > 1) out << MESSAGE_MENU_INVALID;
    out << MESSAGE_MENU_PROMPT;
    out.flush();
    readChoice(in, choice);
    valid = isMenuKey(choice);
  }
  return choice;
}

char displayMenu() { return displayMenu(std::cin, std::cout); }
