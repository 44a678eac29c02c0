// The main of the in-process test programs (vellumstone_tests, oom_tests):
// GoogleTest's own, and after every test Ctrl-C put back as the program
// started with it. A test that runs a command catches Ctrl-C
// (catchInterrupts), and one that presses it leaves the flag set; without
// this the tests after it would see a Ctrl-C that nobody pressed, and the
// outcome of a test would depend on the order the tests run in.

#include <gtest/gtest.h>

#include "common/platform.h"

namespace {

struct ReleaseInterruptsAfterEachTest : testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& /*test*/) override {
    releaseInterrupts();
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // The listeners own what they are given.
  testing::UnitTest::GetInstance()->listeners().Append(
      new ReleaseInterruptsAfterEachTest);
  return RUN_ALL_TESTS();
}
