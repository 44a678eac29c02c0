#include "mainloop/session.h"

#include <ios>
#include <limits>
#include <new>

#include "common/constants.h"
#include "common/interrupt.h"
#include "common/letter_table.h"
#include "loading/upload.h"
#include "mainloop/menu.h"
#include "reports/details.h"
#include "reports/summaries.h"

namespace {

// Asks for a path and loads that file. At the end of the input the path is
// empty, so nothing is loaded.
void loadTypedFile(std::size_t recordsBefore,
                   int& filesLoaded,
                   std::istream& in,
                   std::ostream& out,
                   OrderStore& store) {
  out << MESSAGE_PATH_PROMPT;
  out.flush();
  std::string path;
  // A path cut short (the input failed part-way, or memory ran out) is
  // never opened: it could name another file.
  if (!std::getline(in, path)) path.clear();
  catchInterrupts();
  out << recordsBefore << MESSAGE_RECORDS_LOADED;
  bool loadSucceeded = false;
  uploadFile(out, path, loadSucceeded, store);
  if (!loadSucceeded) {
    out << MESSAGE_LOAD_FAILED;
    return;
  }
  out << '\t' << store.regions.size() - recordsBefore
      << MESSAGE_ADDED_TO_VECTORS << ' ' << store.regions.size()
      << MESSAGE_TOTAL_RECORDS_NOW;
  ++filesLoaded;
}

void clearStore(int& filesLoaded, std::ostream& out, OrderStore& store) {
  if (filesLoaded <= 0) {
    out << MESSAGE_NOTHING_TO_CLEAR << '\n';
  } else if (clearAllVectors(store)) {
    out << MESSAGE_CLEARED;
    filesLoaded = 0;
  } else {
    out << MESSAGE_CLEAR_FAILED;
  }
}

// Prints the echo line of `choice` and carries it out; returns false when it
// ends the run. `recordsBefore` is the record count taken before the menu
// was shown.
bool runChoice(char choice,
               std::size_t recordsBefore,
               int& filesLoaded,
               std::istream& in,
               std::ostream& out,
               OrderStore& store) {
  char command = upperCase(choice);
  if (command == 'U' || command == 'C') {
    out << MESSAGE_ASKED_TO_DO << choice << '\n';
  } else if (isMenuKey(choice)) {
    out << MESSAGE_USER_ENTERED << choice << '\n';
  } else {
    out << MESSAGE_YOU_ENTERED << choice << '\n'
        << MESSAGE_UNRECOGNISED_LINE1 << MESSAGE_UNRECOGNISED_LINE2 << '\n';
    return false;
  }
  bool isReport =
      command == 'A' || command == 'O' || command == 'R' || command == 'S';
  if (isReport && filesLoaded <= 0) {
    out << MESSAGE_LOAD_FIRST << '\n';
    return true;
  }
  // A and the summaries have nothing to ask; U and O catch Ctrl-C once
  // their answer is read.
  if (command == 'A' || command == 'R' || command == 'S') catchInterrupts();
  try {
    switch (command) {
      case 'U':
        loadTypedFile(recordsBefore, filesLoaded, in, out, store);
        break;
      case 'A':
        allDetails(out, store);
        break;
      case 'O':
        orderDetails(in, out, store);
        break;
      case 'R':
        summaryByRegion(out, store);
        break;
      case 'S':
        summaryByStone(out, store);
        break;
      case 'C':
        clearStore(filesLoaded, out, store);
        break;
      case 'Q':
        out << MESSAGE_GOODBYE << '\n';
        return false;
    }
  } catch (const std::bad_alloc&) {
    // The reports only read the store, and a load keeps it as it was. When
    // memory ran out while a typed line was read, the rest of the line goes
    // unread, without being held, and the input is usable again.
    releaseInterrupts();
    if (in.bad()) {
      in.clear();
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    out << MESSAGE_COMMAND_OUT_OF_MEMORY << "\n\n";
    return true;
  }
  // A load says itself that Ctrl-C stopped it.
  bool stopped = interrupted() && isReport;
  releaseInterrupts();
  if (stopped) out << MESSAGE_COMMAND_INTERRUPTED << "\n\n";
  return true;
}

}  // namespace

bool runMenuPass(char& choice,
                 int& filesLoaded,
                 std::istream& in,
                 std::ostream& out,
                 OrderStore& store) {
  std::size_t recordsBefore = store.regions.size();
  choice = displayMenu(in, out);
  return runChoice(choice, recordsBefore, filesLoaded, in, out, store);
}

int runSession(std::istream& in, std::ostream& out) {
  // Lack of memory while reading a line of keystrokes throws, as anywhere
  // else, instead of looking like the end of the input.
  in.exceptions(std::ios::badbit);
  OrderStore store;
  char choice = NO_CHOICE;
  int filesLoaded = 0;

  out << MESSAGE_WELCOME_LINE1 << '\n'
      << MESSAGE_WELCOME_LINE2 << '\n'
      << MESSAGE_WELCOME_LINE3 << '\n';
  while (runMenuPass(choice, filesLoaded, in, out, store)) {
  }
  out.flush();
  return 0;
}
