/*
 * Feeds typed text to the menu reader, the two question readers and the order lookup through
 * in-memory streams, then compares both the answer and what is still unread. The unread part
 * matters as much as the answer: a reader that took too little or too much of its line would hand
 * the next command wrong input. Most tests run a table of cases through one loop. The Ctrl-C test
 * swaps the string stream for a buffer that interrupts at a chosen point, and the lookup tests
 * start from a freshly filled store.
 */
#include "mainloop/keystrokes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/test_interrupt.h"
#include "mainloop/testdata/dialogue.h"
#include "store/store_test_fixture.h"

namespace {

// What was read, and what the reader left in the input.
struct Read {
  std::string answer;
  std::string unread;
};

// The iterator reads straight from the stream's buffer, so the rest is collected even when
// readChoice has set the end-of-input state. It must run after the read, hence the separate
// variable for the answer.
Read choiceOf(const std::string& typed) {
  std::istringstream in(typed);
  std::string answer = readChoice(in).first;
  return {answer, std::string(std::istreambuf_iterator<char>(in), {})};
}

// The malformed cases pin down where a character is cut. For C3 BC BC all three bytes are
// gathered, but only the first two form a character, so the third goes with the rest of the line.
// For C0 AF both are gathered and no valid character is found, so C0 stands alone. For E2 82 the
// gathering stops at the line break, which leaves R for the next read.
TEST(KeystrokesTest, ChoiceIsTheWholeCharacterTyped) {
  struct {
    const char* label;
    std::string typed;
    std::string choice;
    std::string unread;
  } cases[] = {
      {"a letter", "u\nnext\n", "u", "next\n"},
      {"after blanks and blank lines", "\n \t\n  Rest of it\nS\n", "R", "S\n"},
      {"no line end", "q", "q", ""},
      {"the end of the input", "", "", ""},
      {"only blank lines", "\n\n \n", "", ""},
      {"two bytes", "\xC3\xBC\nR\n", "\xC3\xBC", "R\n"},
      {"two bytes, then more", "\xC3\xBC\xC3\xBC x\nR\n", "\xC3\xBC", "R\n"},
      {"three bytes", "\xE2\x82\xAC\n", "\xE2\x82\xAC", ""},
      {"four bytes", "\xF0\x9F\x98\x80!\nQ\n", "\xF0\x9F\x98\x80", "Q\n"},
      {"a continuation too many", "\xC3\xBC\xBC\n", "\xC3\xBC", ""},
      {"a lead before a letter", "\xC3x\nR\n", "\xC3", "R\n"},
      {"a lead before the line end", "\xE2\x82\nR\n", "\xE2", "R\n"},
      {"a lead at the end of the input", "\xF0\x9F\x98", "\xF0", ""},
      {"a stray continuation", "\xBC\xBC\nR\n", "\xBC", "R\n"},
      {"an overlong form", "\xC0\xAF\n", "\xC0", ""},
      {"a surrogate", "\xED\xA0\x80\n", "\xED", ""},
      {"a Windows-1252 letter", "\xFC\nR\n", "\xFC", "R\n"},
  };
  for (const auto& c : cases) {
    Read read = choiceOf(c.typed);
    EXPECT_EQ(read.answer, c.choice) << c.label;
    EXPECT_EQ(read.unread, c.unread) << c.label;
  }
}

// A line that is a path, pasted at the menu instead of after U, is told as
// one, whatever its first letter; a choice with words after it is not. The
// menu looks at the whole line, and skips it as usual.
TEST(KeystrokesTest, ChoiceLineThatIsAPath) {
  // The colon counts only directly after a first ASCII letter: "a:" is a path, while "C :" and
  // "1:" are not. A separator counts anywhere, even after 10000 other characters. In "u", then
  // "C:\x", the path is on the second line and must not affect the first.
  struct {
    std::string typed;
    std::string first;
    bool isPath;
    std::string unread;
  } cases[] = {
      {"C:\\Users\\x\\north.txt\nR\n", "C", true, "R\n"},
      {"c:north.txt\n", "c", true, ""},
      {"/tmp/north.txt\nR\n", "/", true, "R\n"},
      {"examples/north.txt\n", "e", true, ""},
      {"..\\north.txt\n", ".", true, ""},
      {"U/\nQ\n", "U", true, "Q\n"},
      {"\n \t d:\\x\nA\n", "d", true, "A\n"},
      {"a:\n", "a", true, ""},
      {"\xC3\xBC/x\n", "\xC3\xBC", true, ""},
      {"U" + std::string(10000, 'x') + "\\\nR\n", "U", true, "R\n"},
      {"C:\\north.txt", "C", true, ""},
      {"u\nC:\\x\n", "u", false, "C:\\x\n"},
      {"Upload\n", "U", false, ""},
      {"Q now\n", "Q", false, ""},
      {"  a  \n", "a", false, ""},
      {"u please\n/tmp\n", "u", false, "/tmp\n"},
      {"C :\n", "C", false, ""},
      {"1:\n", "1", false, ""},
      {"", "", false, ""},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    ChoiceLine line = readChoice(in);
    EXPECT_EQ(line.first, c.first) << c.typed;
    EXPECT_EQ(line.isPath, c.isPath) << c.typed;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread)
        << c.typed;
  }
}

// Nothing is trimmed: quotes, blanks and a carriage return all stay in the text. An empty line and
// the end of the input both give empty text, so only the status, DONE or ENDED, tells them apart.
// A last line without a line break is still DONE.
TEST(KeystrokesTest, PathIsTheWholeLineAsTyped) {
  struct {
    const char* typed;
    const char* path;
    const char* unread;
    IoStatus status;
  } cases[] = {
      {"examples/north.txt\nR\n", "examples/north.txt", "R\n", IoStatus::DONE},
      {" \"my files/north.txt\" \t\nR\n", " \"my files/north.txt\" \t", "R\n",
       IoStatus::DONE},
      {"north.txt\r\n", "north.txt\r", "", IoStatus::DONE},
      {"\nR\n", "", "R\n", IoStatus::DONE},
      {"north.txt", "north.txt", "", IoStatus::DONE},
      {"", "", "", IoStatus::ENDED},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    Answer answer = askForPath(in, out);
    EXPECT_EQ(answer.text, c.path) << c.typed;
    EXPECT_EQ(answer.status, c.status) << c.typed;
    EXPECT_EQ(out.str(), "please enter the full path and filename to load: ")
        << c.typed;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread)
        << c.typed;
  }
}

TEST(KeystrokesTest, OrderNumberIsOneWordOfItsLine) {
  // The literal holding "1001" is split because a hex escape takes every hex digit after it, so
  // the digits would otherwise become part of \x9C.
  struct {
    const char* typed;
    const char* wanted;
    const char* unread;
    IoStatus status;
  } cases[] = {
      {"AB12\nR\n", "AB12", "R\n", IoStatus::DONE},
      {"  \n\t AB12 c q\nR\n", "AB12", "R\n", IoStatus::DONE},
      {"M\xC3\x9C"
       "1001\n",
       "M\xC3\x9C"
       "1001",
       "", IoStatus::DONE},
      {"AB12", "AB12", "", IoStatus::DONE},
      {"", "", "", IoStatus::ENDED},
      {" \n \n", "", "", IoStatus::ENDED},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    Answer answer = askForOrderNumber(in, out);
    EXPECT_EQ(answer.text, c.wanted) << c.typed;
    EXPECT_EQ(answer.status, c.status) << c.typed;
    EXPECT_EQ(out.str(), "Please enter order number to find: \n") << c.typed;
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.unread)
        << c.typed;
  }
}

const std::string CTRL_C = TypedWithCtrlC::CTRL_C;

// Ctrl-C while a question waits for its answer, before anything was typed
// or part-way through the line: the answer is INTERRUPTED and empty, the
// order number prompt prints no line break, and the stream reads on after
// it. The menu's read leaves Ctrl-C to end the program.
TEST(KeystrokesTest, CtrlCAtAQuestionIsNoAnswer) {
  struct {
    const char* label;
    // The input in the order it arrives, with CTRL_C standing where the key is pressed.
    std::vector<std::string> parts;
    bool path;  // the path's question, or the order number's
    const char* printed;
  } cases[] = {
      {"at the path prompt",
       {CTRL_C, "R\n"},
       true,
       "please enter the full path and filename to load: "},
      {"part-way through a path",
       {"examp", CTRL_C, "R\n"},
       true,
       "please enter the full path and filename to load: "},
      {"at the order number prompt",
       {" \n", CTRL_C, "R\n"},
       false,
       "Please enter order number to find: "},
      {"after an order number",
       {"AB12 c", CTRL_C, "R\n"},
       false,
       "Please enter order number to find: "},
  };
  for (const auto& c : cases) {
    TypedWithCtrlC typed(c.parts);
    std::istream in(&typed);
    std::ostringstream out;
    Answer answer = c.path ? askForPath(in, out) : askForOrderNumber(in, out);
    EXPECT_EQ(answer.status, IoStatus::INTERRUPTED) << c.label;
    EXPECT_EQ(answer.text, "") << c.label;
    EXPECT_EQ(out.str(), c.printed) << c.label;
    // The next read must give R, not the "e" of "examp" or the "A" of "AB12 c". In the latter case
    // the token was already complete when Ctrl-C came during the skip of its line, and the answer
    // is dropped all the same.
    EXPECT_EQ(readChoice(in).first, "R") << c.label;
  }
  TypedWithCtrlC typed({CTRL_C});
  std::istream in(&typed);
  // Without this, the stream's >> would swallow an exception from its buffer and only set badbit,
  // so nothing would reach EXPECT_THROW.
  in.exceptions(std::ios::badbit);  // as the program's standard input
  EXPECT_THROW(readChoice(in), CtrlCAtTheMenu);
}

// AB12 is stored twice, North before South, and ab12 differs from it only in case, so a lookup
// that took the last match or ignored case would print the wrong region.
class OrderDetailsTest : public StoreTest {
 protected:
  void SetUp() override {
    addOrder('M', 10, 8, 6, 1, 2, "AB12", "North");  // the worked example
    addOrder('G', 10, 8, 5, 0, 0, "ab12", "Central");
    addOrder('q', 5, 5, 4, 0, 0, "AB12", "South");
  }

  // Looks up the order number typed as `typed`; leaves in `rest` what the
  // lookup left unread.
  std::string lookUp(const std::string& typed, std::string* rest = nullptr) {
    std::istringstream in(typed);
    std::ostringstream out;
    orderDetails(in, out, store);
    if (rest != nullptr) {
      rest->assign(std::istreambuf_iterator<char>(in), {});
    }
    return out.str();
  }
};

TEST_F(OrderDetailsTest, LookupShowsOnlyTheFirstExactMatch) {
  std::string prompt = "Please enter order number to find: \n";
  EXPECT_EQ(lookUp("AB12\n"),
            prompt + DETAIL_HEADER +
                "        AB12       North   M   10.00    8.00    6.00  1  2    "
                " 76.00     7196.98\n\n");
  EXPECT_EQ(lookUp("  \n ab12\n"),
            prompt + DETAIL_HEADER +
                "        ab12     Central   G   10.00    8.00    5.00  0  0    "
                " 63.00     4976.37\n\n");
}

TEST_F(OrderDetailsTest, LookupNotFoundStillPrintsHeader) {
  EXPECT_EQ(lookUp("Ab12\n"),
            "Please enter order number to find: \n" + DETAIL_HEADER +
                "\tSorry, order number Ab12 not found...\n\n");
  // The end of the input is not an interruption, so the search still runs, with an empty number;
  // that is why two blanks stand before "not found".
  EXPECT_EQ(lookUp(""), "Please enter order number to find: \n" +
                            DETAIL_HEADER +
                            "\tSorry, order number  not found...\n\n");
}

// If " c q" were left unread, the menu would take the c as its next choice.
TEST_F(OrderDetailsTest, LookupDiscardsTheRestOfItsLine) {
  std::string rest;
  lookUp("AB12 c q\nR\n", &rest);
  EXPECT_EQ(rest, "R\n");
}

}  // namespace
