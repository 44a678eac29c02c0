// Lack of memory at every allocation a load or a report makes. This test
// program replaces operator new so that, once armed, it fails after a given
// number of allocations; each test then runs the operation once for every
// point where memory can run out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "common/test_text.h"
#include "loading/testdata/byte_source.h"
#include "loading/upload.h"
#include "mainloop/session.h"
#include "store/store_test_fixture.h"

namespace {

// Allocations left before one fails; negative: none fails.
long long allocationsLeft = -1;
// How many allocations fail in a row once they start failing, after which
// they succeed again; negative: every one fails, as long as memory is short.
long long failuresInARow = -1;

}  // namespace

void* operator new(std::size_t size) {
  if (allocationsLeft == 0) {
    if (failuresInARow > 0 && --failuresInARow == 0) allocationsLeft = -1;
    throw std::bad_alloc();
  }
  if (allocationsLeft > 0) --allocationsLeft;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept {
  std::free(memory);
}

namespace {

// An output into room taken beforehand, so that the test's own writing
// needs no memory while allocations fail.
struct FixedOutput : std::streambuf {
  FixedOutput() : room(1 << 20, '\0') {
    setp(room.data(), room.data() + room.size());
  }
  std::string written() const { return std::string(pbase(), pptr()); }
  std::string room;
};

// Orders with long order numbers, which need memory of their own.
const std::string FILE_CONTENTS =
    "header\n"
    "2015/10/05 2015/11/20 M 10 8 6 1 2 ORDER-NUMBER-LONGER-THAN-A-STRING "
    "North\n"
    "2015/10/08 2015/10/08 G 30 10 1 1 1 AB13 South\n"
    "x\n"
    "2015/10/06 2015/11/21 g 12 9 6 0 1 ANOTHER-LONG-ORDER-NUMBER-HERE east\n"
    "2015/10/07 2015/11/22 Q 20 15 10 0 1 AB15 THE-REGION-OF-THE-WEST\n";

// More allocations than any one command here makes: a loop over the points
// where memory can run out stops here instead of running on.
constexpr long long MOST_ALLOCATIONS = 100000;

// The lines of the data file a listing covers: the header, when the listing
// header is there, and one entry per line after it (a record line starts
// with its year, a line that could not be read has its note).
long long linesListed(const std::string& listing) {
  if (listing.find("-------\n") == std::string::npos) return 0;
  long long lines = 1;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    lines += line.starts_with("2015/") || line.starts_with("\tERROR: line ");
  }
  return lines;
}

class OutOfMemoryTest : public StoreTest {
 protected:
  void SetUp() override {
    // Two orders from an earlier load, which must survive every failure.
    addOrder('M', 10, 8, 6, 1, 2, "EARLIER-ORDER-NUMBER-1", "North");
    addOrder('q', 5, 5, 4, 0, 0, "E2", "South");
  }

  // Loads `contents`, a regular file's when `sized` (room is then taken for
  // its orders once the first have been read), with the allocation after
  // the first `succeeding` failing; returns what was printed.
  std::string loadFailingAfter(long long succeeding,
                               LoadEnd& end,
                               const std::string& contents = FILE_CONTENTS,
                               bool sized = false) {
    FixedBytes bytes(contents);
    FixedOutput output;
    std::ostream out(&output);
    LoadCounts counts{};
    ReadOptions options{{}, sized ? contents.size() : 0};
    allocationsLeft = succeeding;
    end = loadRecords(sourceOf(bytes), out, counts, store, options, 7).end;
    allocationsLeft = -1;
    return output.written();
  }

  // Runs the load of `contents` once for every allocation it makes, that
  // one failing.
  void checkEveryFailure(const std::string& contents, bool sized);
};

// Wherever memory runs out, in a small file or in one large enough to have
// room taken for its orders, the load keeps nothing and says so after the
// lines it listed.
TEST_F(OutOfMemoryTest, LoadKeepsNothingWhereverMemoryRunsOut) {
  std::string large = FILE_CONTENTS;
  for (int i = 0; i < 1100; ++i) {
    large += "2015/10/07 2015/11/22 Q 20 15 10 0 1 ORDER-NUMBER-OF-ORDER-" +
             std::to_string(i) + " THE-REGION-OF-THE-WEST\n";
  }
  for (bool sized : {false, true}) {
    checkEveryFailure(sized ? large : FILE_CONTENTS, sized);
  }
}

void OutOfMemoryTest::checkEveryFailure(const std::string& contents,
                                        bool sized) {
  clearAllVectors(store);
  SetUp();
  const OrderStore earlier = store;
  LoadEnd end = LoadEnd::FINISHED;
  std::string whole = loadFailingAfter(-1, end, contents, sized);
  ASSERT_EQ(end, LoadEnd::FINISHED);
  clearAllVectors(store);
  SetUp();
  long long succeeding = 0;
  for (; succeeding < MOST_ALLOCATIONS; ++succeeding) {
    std::string printed = loadFailingAfter(succeeding, end, contents, sized);
    if (end == LoadEnd::FINISHED) break;
    ASSERT_EQ(end, LoadEnd::OUT_OF_MEMORY) << succeeding;
    EXPECT_TRUE(earlier == store) << succeeding;
    // The listing as far as it went, then the note, which names the last
    // line listed.
    const std::string noteBegin = "\tERROR: out of memory after line ";
    std::size_t note = printed.rfind(noteBegin);
    ASSERT_NE(note, std::string::npos) << succeeding;
    std::string listed = printed.substr(0, note);
    EXPECT_EQ(whole.substr(0, note), listed) << succeeding;
    EXPECT_EQ(printed.substr(note + noteBegin.size()),
              std::to_string(linesListed(listed)) +
                  "; none of this file's orders were kept.\n\n")
        << succeeding;
  }
  EXPECT_LT(succeeding, MOST_ALLOCATIONS) << "the load never finished";
  EXPECT_GT(succeeding, 5);
}

// A report whose memory runs out says so and changes nothing; the session
// goes on.
TEST_F(OutOfMemoryTest, ReportsSayTheCommandWasNotFinished) {
  const OrderStore earlier = store;
  for (const char* typed : {"A\n", "R\n", "S\n", "O\nE2\n"}) {
    std::istringstream in(typed);
    FixedOutput output;
    std::ostream out(&output);
    int filesLoaded = 1;
    char choice = '?';
    allocationsLeft = 0;
    bool running = runMenuPass(choice, filesLoaded, in, out, store);
    allocationsLeft = -1;
    EXPECT_TRUE(running) << typed;
    std::string ending = "the user entered: ";
    ending += typed[0];
    ending += '\n';
    if (typed[0] == 'O') ending += "Please enter order number to find: \n";
    ending += "\tERROR: out of memory; the command was not finished.\n\n";
    EXPECT_PRED2(endsWith, output.written(), ending);
    EXPECT_TRUE(earlier == store) << typed;
  }
}

// A load from the menu, wherever memory runs out: the store holds either
// what it held or that and the whole file, and the operator is told which.
// Standard input throws on lack of memory, as the program sets it to.
TEST_F(OutOfMemoryTest, LoadFromTheMenuIsAllOrNothing) {
  const OrderStore earlier = store;
  const std::string path = std::string(TESTDATA_DIR) + "/small.txt";
  long long succeeding = 0;
  for (; succeeding < MOST_ALLOCATIONS; ++succeeding) {
    std::istringstream in("U\n" + path + "\n");
    in.exceptions(std::ios::badbit);
    FixedOutput output;
    std::ostream out(&output);
    int filesLoaded = 1;
    char choice = '?';
    allocationsLeft = succeeding;
    runMenuPass(choice, filesLoaded, in, out, store);
    allocationsLeft = -1;
    std::string printed = output.written();
    if (printed.find("\t2 added to vectors,  4 total records now loaded.\n") !=
        std::string::npos) {
      EXPECT_EQ(filesLoaded, 2);
      EXPECT_EQ(store.orderNumbers.size(), 4u);
      EXPECT_GT(succeeding, 5);
      break;
    }
    EXPECT_EQ(filesLoaded, 1) << succeeding;
    EXPECT_TRUE(earlier == store) << succeeding;
    EXPECT_NE(printed.find("\tERROR: out of memory"), std::string::npos)
        << succeeding << printed;
    // Once the file is open, the load ends with its verdict, whatever
    // allocation failed.
    if (printed.find("Data file opened successfully") != std::string::npos) {
      EXPECT_PRED2(endsWith, printed, "File data did not successfully load.\n")
          << succeeding;
    }
  }
  EXPECT_LT(succeeding, MOST_ALLOCATIONS) << "the load never finished";
}

// A whole session that uses every command, with each of its allocations
// failing in turn, alone and three in a row: every time, nothing leaves the
// session and it goes on to the goodbye.
TEST(WholeSessionOutOfMemoryTest, NothingEndsTheSession) {
  const std::string typed = "U\n" + std::string(TESTDATA_DIR) +
                            "/small.txt\nA\nO\nAB14\nR\nS\nC\nQ\n";
  for (long long inARow : {1, 3}) {
    long long succeeding = 0;
    bool failedSomewhere = true;
    for (; failedSomewhere && succeeding < MOST_ALLOCATIONS; ++succeeding) {
      std::istringstream in(typed);
      FixedOutput output;
      std::ostream out(&output);
      allocationsLeft = succeeding;
      failuresInARow = inARow;
      int status = -1;
      try {
        status = runSession(in, out);
      } catch (...) {
        ADD_FAILURE() << "an exception left the session at " << succeeding;
      }
      failedSomewhere = allocationsLeft <= 0 || failuresInARow != inARow;
      allocationsLeft = failuresInARow = -1;
      EXPECT_EQ(status, 0) << succeeding;
      EXPECT_PRED2(endsWith, output.written(),
                   "Thank you for using Vellumstone Calculator.\n")
          << inARow << " at " << succeeding;
    }
    EXPECT_LT(succeeding, MOST_ALLOCATIONS) << "the session never finished";
    EXPECT_GT(succeeding, 20);
  }
}

}  // namespace
