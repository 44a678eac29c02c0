#include <cerrno>
#include <cstring>
#include <ios>
#include <iostream>

#include "common/constants.h"
#include "mainloop/session.h"

// Arguments are accepted and ignored: everything comes from the operator.
int main(int /*argc*/, char** /*argv*/) {
  // A write to standard output that fails (a full disk, an I/O error)
  // throws at once, while errno still says why: the run ends there, loudly,
  // instead of talking on to nobody.
  std::cout.exceptions(std::ios::badbit);
  try {
    return runSession(std::cin, std::cout);
  } catch (const std::ios_base::failure&) {
    int error = errno;
    std::cout.exceptions(std::ios::goodbit);
    std::cerr << MESSAGE_WRITE_ERROR << std::strerror(error) << '\n';
    return 1;
  }
}
