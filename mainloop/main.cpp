#include <cerrno>
#include <cstring>
#include <ios>
#include <iostream>
#include <limits>

#include "common/constants.h"
#include "mainloop/console.h"
#include "mainloop/session.h"

// Arguments are accepted and ignored: everything comes from the operator.
int main(int /*argc*/, char** /*argv*/) {
  static ConsoleOutput output;
  static KeyboardInput input;
  startConsole(output, input);
  // A write to standard output that fails (a full disk, an I/O error, a
  // file-size limit) throws at once: the run ends there, loudly, instead of
  // talking on to nobody.
  std::cout.exceptions(std::ios::badbit);
  int status = 1;
  try {
    status = runSession(std::cin, std::cout);
  } catch (const std::ios_base::failure&) {
    std::cout.exceptions(std::ios::goodbit);
    if (output.writeError != 0) {
      std::cerr << MESSAGE_WRITE_ERROR << std::strerror(output.writeError)
                << '\n';
    } else {
      std::cerr << MESSAGE_READ_ERROR << std::strerror(errno) << '\n';
    }
  }
  std::cout.exceptions(std::ios::goodbit);
  if (status == 0 && ownsItsWindow()) {
    // Started by a double-click: the window would close before the last
    // screen could be read.
    std::cout << MESSAGE_PRESS_ENTER << std::flush;
    std::cin.clear();
    std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  }
  endConsole(output);
  return status;
}
