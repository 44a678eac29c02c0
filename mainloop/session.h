// The main loop: the banner, the menu, and dispatch of each command to the
// operation that carries it out. The loop owns the order store for the run.

#ifndef VELLUMSTONE_MAINLOOP_SESSION_H_
#define VELLUMSTONE_MAINLOOP_SESSION_H_

#include <cstddef>
#include <istream>
#include <ostream>

#include "store/orders.h"

// One pass of the main loop: notes the record count, shows the menu, reads
// the operator's choice, sets `choice` to it as displayMenu returns it, and
// carries it out, either case: a load (U), a report (A, O, R, S), Clear (C)
// or goodbye (Q), each after its echo line. The reports and Clear are
// refused while `filesLoaded` is 0; a load that adds records and a
// successful Clear update it. Ctrl-C at a command's question or while it
// runs stops that command, with a line that says so; the store is then as
// the command left it (a load keeps all or nothing). A choice the menu did
// not take (it gave up: any other character, or a path typed at the menu)
// prints the closing lines, which echo its first character whole, all the
// bytes of a UTF-8 character, as shown (common/shown_text.h). Returns true
// while the run goes on, false after Quit or an unrecognised choice.
bool runMenuPass(char& choice,
                 int& filesLoaded,
                 std::istream& in,
                 std::ostream& out,
                 OrderStore& store);

// Runs a whole session on `in` and `out` with an empty store: the banner,
// then menu and command until Quit or an unrecognised choice. Sets `in` to
// throw on a read error (its badbit), as lack of memory while a line is read
// is one. Returns the exit status, 0.
int runSession(std::istream& in, std::ostream& out);

#endif  // VELLUMSTONE_MAINLOOP_SESSION_H_
