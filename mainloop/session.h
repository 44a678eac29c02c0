// The main loop: the banner, the menu, and dispatch of each command to the
// operation that carries it out. The loop owns the order store for the run.

#ifndef VELLUMSTONE_MAINLOOP_SESSION_H_
#define VELLUMSTONE_MAINLOOP_SESSION_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// One pass of the main loop: notes the record count, shows the menu, reads
// the operator's choice into `choice` and carries it out, either case: a
// load (U), a report (A, O, R, S), Clear (C) or goodbye (Q), each after its
// echo line. The reports and Clear are refused while `filesLoaded` is 0; a
// load that adds records and a successful Clear update it. Any other
// character (the menu gave up) prints the closing lines. Returns true while
// the run goes on, false after Quit or an unrecognised choice.
bool runMenuPass(char& choice,
                 int& filesLoaded,
                 std::istream& in,
                 std::ostream& out,
                 std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions);

// Runs a whole session on `in` and `out` with an empty store: the banner,
// then menu and command until Quit or an unrecognised choice. Returns the
// exit status, 0.
int runSession(std::istream& in, std::ostream& out);

#endif  // VELLUMSTONE_MAINLOOP_SESSION_H_
