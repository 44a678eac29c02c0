// Fuzz target: any bytes as the operator's keystrokes for a whole session,
// run in a folder that holds one small data file ("d") and one folder ("f").
// Slashes in the input are turned into underscores so that no path can leave
// that folder. Checks that the session ends, that it ends with the goodbye
// line or the closing lines of an unrecognised choice, and that the store
// changes only on U and C.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/constants.h"
#include "common/letter_table.h"
#include "common/test_text.h"
#include "mainloop/session.h"
#include "store/orders.h"
#include "store/test_store.h"

namespace {

namespace fs = std::filesystem;

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

// A folder of the fuzzer's own with the data file, made once.
void enterSandbox() {
  static bool ready = false;
  if (ready) return;
  fs::path dir = fs::temp_directory_path() /
                 ("vellumstone-fuzz-" + std::to_string(std::rand()));
  fs::create_directories(dir / "f");
  std::ofstream(dir / "d")
      << "header\n"
         "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North\n"
         "2015/10/08 2015/10/08 G 30 10 1 1 1 AB13 South\n"
         "x\n"
         "2015-3-9 2015-07-31 q 25 25 20 0 0 AB14 Central\r\n";
  fs::current_path(dir);
  static fs::path made = dir;
  std::atexit([] {
    std::error_code error;
    fs::remove_all(made, error);
  });
  ready = true;
}

}  // namespace

// libFuzzer's entry point, under the name it calls.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  enterSandbox();
  std::string typed(reinterpret_cast<const char*>(data), size);
  for (char& c : typed) {
    if (c == '/') c = '_';
  }
  std::istringstream in(typed);
  std::ostringstream out;

  // The session's own passes, with the store watched between them.
  OrderStore store;
  int filesLoaded = 0;
  char choice = NO_CHOICE;
  // Every pass reads at least one character or ends the run, so this bounds
  // the passes of any session on this input.
  std::size_t passesLeft = typed.size() + 2;
  for (bool running = true; running;) {
    check(passesLeft-- > 0, "the session ends");
    std::size_t before = store.regions.size();
    running = runMenuPass(choice, filesLoaded, in, out, store);
    char command = upperCase(choice);
    if (command != 'U' && command != 'C') {
      check(store.regions.size() == before, "only U and C change the store");
    }
    check(haveOneSize(store), "columns keep one size");
  }
  std::string printed = out.str();
  check(endsWith(printed, std::string(MESSAGE_GOODBYE) + "\n") ||
            endsWith(printed, std::string(MESSAGE_UNRECOGNISED_LINE2) + "\n"),
        "the session ends with its closing line");
  return 0;
}
