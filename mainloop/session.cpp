#include "mainloop/session.h"

#include <ios>
#include <new>
#include <string>

#include "common/console.h"
#include "common/constants.h"
#include "common/letter_table.h"
#include "common/platform.h"
#include "common/shown_text.h"
#include "loading/upload.h"
#include "mainloop/keystrokes.h"
#include "mainloop/menu.h"
#include "reports/details.h"
#include "reports/summaries.h"

namespace {

// U: asks for the path, then loads it. False when Ctrl-C came at the
// question; a load says itself that it was stopped.
bool loadFile(std::size_t recordsBefore,
              int& filesLoaded,
              std::istream& in,
              std::ostream& out,
              OrderStore& store) {
  Answer path = askForPath(in, out);
  if (path.status == IoStatus::INTERRUPTED) return false;
  out << recordsBefore << MESSAGE_RECORDS_LOADED;
  bool loadSucceeded = false;
  uploadFile(out, path.text, loadSucceeded, store);
  if (!loadSucceeded) {
    out << MESSAGE_LOAD_FAILED;
    return true;
  }
  out << '\t' << store.regions.size() - recordsBefore
      << MESSAGE_ADDED_TO_VECTORS << ' ' << store.regions.size()
      << MESSAGE_TOTAL_RECORDS_NOW;
  ++filesLoaded;
  return true;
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

// Carries out `command` (upper case), asking for the answer it needs.
// Returns false when Ctrl-C stopped it, at its question or before its end.
bool carryOut(char command,
              std::size_t recordsBefore,
              int& filesLoaded,
              std::istream& in,
              std::ostream& out,
              OrderStore& store) {
  switch (command) {
    case 'U':
      return loadFile(recordsBefore, filesLoaded, in, out, store);
    case 'A':
      return allDetails(out, store);
    case 'O':
      return orderDetails(in, out, store);
    case 'R':
      return summaryByRegion(out, store);
    case 'S':
      return summaryByStone(out, store);
    case 'C':
      clearStore(filesLoaded, out, store);
      return true;
    default:
      out << MESSAGE_GOODBYE << '\n';
      return true;
  }
}

// Prints the echo line of `choice`, or the closing lines when it is not a
// command (they echo what was typed, whole); returns false when it ends the
// run.
bool echoChoice(const MenuChoice& choice, std::ostream& out) {
  char command = upperCase(choice.typed[0]);
  if (!choice.valid) {
    out << MESSAGE_YOU_ENTERED;
    writeShownText(out, choice.typed);
    out << '\n'
        << MESSAGE_UNRECOGNISED_LINE1 << MESSAGE_UNRECOGNISED_LINE2 << '\n';
    return false;
  }
  out << (command == 'U' || command == 'C' ? MESSAGE_ASKED_TO_DO
                                           : MESSAGE_USER_ENTERED)
      << choice.typed << '\n';
  return true;
}

// Carries out `command`; says so when Ctrl-C stopped it, at its question
// or before its end.
void carryOutStoppable(char command,
                       std::size_t recordsBefore,
                       int& filesLoaded,
                       std::istream& in,
                       std::ostream& out,
                       OrderStore& store) {
  // From here on Ctrl-C stops this command, not the program: at its
  // question, while it runs, and while its last output drains to a slow
  // reader after it has returned. Only the wait for the next choice gives
  // Ctrl-C back its usual meaning.
  catchInterrupts();
  if (!carryOut(command, recordsBefore, filesLoaded, in, out, store)) {
    startInterruptMessage(out);
    out << MESSAGE_COMMAND_INTERRUPTED << "\n\n";
  }
}

// Prints the echo line of `choice` and carries it out; returns false when
// it ends the run. `recordsBefore` is the record count taken before the
// menu was shown.
bool runChoice(const MenuChoice& choice,
               std::size_t recordsBefore,
               int& filesLoaded,
               std::istream& in,
               std::ostream& out,
               OrderStore& store) {
  if (!echoChoice(choice, out)) return false;
  char command = upperCase(choice.typed[0]);
  bool isReport =
      command == 'A' || command == 'O' || command == 'R' || command == 'S';
  if (isReport && filesLoaded <= 0) {
    out << MESSAGE_LOAD_FIRST << '\n';
    return true;
  }
  try {
    carryOutStoppable(command, recordsBefore, filesLoaded, in, out, store);
  } catch (const std::bad_alloc&) {
    // The reports only read the store, and a load keeps it as it was. When
    // memory ran out while a typed line was read, the rest of the line goes
    // unread, without being held, and the input is usable again.
    skipLineAfterFailedRead(in);
    out << MESSAGE_COMMAND_OUT_OF_MEMORY << "\n\n";
  }
  return command != 'Q';
}

}  // namespace

bool runMenuPass(char& choice,
                 int& filesLoaded,
                 std::istream& in,
                 std::ostream& out,
                 OrderStore& store) {
  std::size_t recordsBefore = store.regions.size();
  MenuChoice typed = displayMenu(in, out);
  choice = typed.typed[0];
  return runChoice(typed, recordsBefore, filesLoaded, in, out, store);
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
  releaseInterrupts();
  return 0;
}
