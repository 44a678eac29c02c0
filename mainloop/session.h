// The main loop: the banner, the menu, and dispatch of each command to the
// operation that carries it out. The loop owns the order store for the run.

#ifndef VELLUMSTONE_MAINLOOP_SESSION_H_
#define VELLUMSTONE_MAINLOOP_SESSION_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Carries out one menu choice: prints its echo line, then loads a file (U),
// prints a report (A, O, R, S), clears the store (C) or says goodbye (Q),
// either case. The reports and Clear are refused while `filesLoaded` is 0;
// a load that adds records and a successful Clear update it. Any other
// character (the menu gave up) prints the closing lines and returns false,
// which ends the run; every other choice returns true. `recordsBefore` is the
// record count taken before the menu was shown.
bool runChoice(char choice,
               std::size_t recordsBefore,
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
