#include <ios>
#include <iostream>

#include "common/console.h"
#include "common/constants.h"
#include "common/platform.h"
#include "mainloop/session.h"

namespace {

// Started by a double-click: the window would close before the last screen
// could be read.
void holdWindowOpen() {
  if (!windowClosesAtExit()) return;
  std::cout << MESSAGE_PRESS_ENTER;
  std::cout.flush();
  waitForEnter();
}

}  // namespace

// Arguments are accepted and ignored: everything comes from the operator.
int main(int /*argc*/, char** /*argv*/) {
  static ConsoleOutput output;
  static KeyboardInput input;
  startConsole();
  std::streambuf* standardOutput = std::cout.rdbuf(&output);
  std::streambuf* standardInput = std::cin.rdbuf(&input);
  // A write that fails (a full disk, an I/O error, a file-size limit) or a
  // read that fails ends the run there, loudly, instead of talking on to
  // nobody or taking the failure for the end of the keystrokes.
  std::cout.exceptions(std::ios::badbit);
  std::cin.exceptions(std::ios::badbit);
  int status = 1;
  ConsoleFault fault{false, 0};
  try {
    status = runSession(std::cin, std::cout);
    holdWindowOpen();
    std::cout.flush();
  } catch (const ConsoleFault& caught) {
    fault = caught;
  }
  // Standard error is tied to standard output, which is not written again.
  std::cout.exceptions(std::ios::goodbit);
  std::cin.exceptions(std::ios::goodbit);
  std::cout.rdbuf(standardOutput);
  std::cin.rdbuf(standardInput);
  if (fault.error != 0) {
    std::cerr << (fault.reading ? MESSAGE_READ_ERROR : MESSAGE_WRITE_ERROR)
              << errorText(fault.error) << '\n';
    status = 1;
  }
  endConsole();
  return status;
}
