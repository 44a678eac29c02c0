#include <iostream>

#include "mainloop/session.h"

// Arguments are accepted and ignored: everything comes from the operator.
int main(int /*argc*/, char** /*argv*/) {
  return runSession(std::cin, std::cout);
}
