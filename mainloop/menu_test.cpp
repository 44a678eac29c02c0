#include "mainloop/menu.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "mainloop/testdata/dialogue.h"

namespace {

struct MenuResult {
  char choice;
  std::string printed;
  std::string unread;  // what the menu left in the input
};

MenuResult showMenu(const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  char choice = displayMenu(in, out).typed[0];
  std::string unread(std::istreambuf_iterator<char>(in), {});
  return {choice, out.str(), unread};
}

TEST(MenuTest, ReturnsTheCharacterAsTypedAndDiscardsTheLine) {
  struct {
    const char* typed;
    char choice;
    const char* unread;
  } cases[] = {
      {"u\nnext\n", 'u', "next\n"},
      {"Upload\nnext\n", 'U', "next\n"},
      {"\n\n  \t q\n", 'q', ""},
      {"AB12 c\nR\n", 'A', "R\n"},
      {"S", 'S', ""},
  };
  for (const auto& c : cases) {
    MenuResult result = showMenu(c.typed);
    EXPECT_EQ(result.choice, c.choice) << c.typed;
    EXPECT_EQ(result.printed, MENU) << c.typed;
    EXPECT_EQ(result.unread, c.unread) << c.typed;
  }
}

TEST(MenuTest, VeryLongChoiceLineIsDiscardedWhole) {
  // The x is no command key, so the menu shows again; a leftover c would be read there instead of
  // R.
  std::string typed = "x" + std::string(10000, 'c') + "\nR\n";
  MenuResult result = showMenu(typed);
  EXPECT_EQ(result.choice, 'R');
  EXPECT_EQ(result.printed, MENU + MENU_AGAIN);
}

TEST(MenuTest, InvalidChoicesShowTheMenuAgainUpToEightTimes) {
  MenuResult third = showMenu("x\ny\nr\n");
  EXPECT_EQ(third.choice, 'r');
  EXPECT_EQ(third.printed, MENU + MENU_AGAIN + MENU_AGAIN);

  // The eighth invalid key uses up the attempts, so '8' is returned and the Q line stays unread.
  MenuResult giveUp = showMenu("1\n2\n3\n4\n5\n6\n7\n8\nQ\n");
  EXPECT_EQ(giveUp.choice, '8');
  EXPECT_EQ(giveUp.printed, MENU_EIGHT_TIMES);
  EXPECT_EQ(giveUp.unread, "Q\n");
}

TEST(MenuTest, EndOfInputGivesNoChoiceAfterEightShowings) {
  MenuResult nothing = showMenu("");
  // No read succeeds, so the choice keeps its starting value, NO_CHOICE.
  EXPECT_EQ(nothing.choice, '?');
  EXPECT_EQ(nothing.printed, MENU_EIGHT_TIMES);
  // The last character read stands when the input ends after it.
  EXPECT_EQ(showMenu("z\n").choice, 'z');
}

// The menu keeps a UTF-8 character whole for the closing lines; its one-
// character answer is the character's first byte.
TEST(MenuTest, AUtf8CharacterIsKeptWhole) {
  struct {
    std::string typed;
    std::string choice;
  } cases[] = {
      {repeated("\xC3\xBC\n", 8) + "Q\n", "\xC3\xBC"},
      {"x\n\xE2\x82\xAC\n", "\xE2\x82\xAC"},
      {repeated("\xC3x\n", 8), "\xC3"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.typed);
    std::ostringstream out;
    MenuChoice choice = displayMenu(in, out);
    EXPECT_EQ(choice.typed, c.choice) << c.typed;
    EXPECT_FALSE(choice.valid) << c.typed;
    EXPECT_EQ(out.str(), MENU_EIGHT_TIMES) << c.typed;
    EXPECT_EQ(showMenu(c.typed).choice, c.choice[0]) << c.typed;
  }
}

// A path pasted at the menu is an invalid choice, whatever its first
// letter: the menu is shown again, and the next line is read. A choice with
// other words on its line stays one.
TEST(MenuTest, APathIsNoChoice) {
  const std::string paths[] = {
      "C:\\Users\\x\\north.txt", "c:north.txt",   "/tmp/north.txt",
      "examples/north.txt",      "..\\north.txt", "U/",
  };
  for (const std::string& path : paths) {
    MenuResult result = showMenu(path + "\nR\nQ\n");
    EXPECT_EQ(result.choice, 'R') << path;
    EXPECT_EQ(result.printed, MENU + MENU_AGAIN) << path;
    EXPECT_EQ(result.unread, "Q\n") << path;
  }
  struct {
    const char* typed;
    std::string choice;
  } choices[] = {{"u", "u"}, {"Upload", "U"}, {"Q now", "Q"}, {"  a  ", "a"}};
  for (const auto& c : choices) {
    std::istringstream in(std::string(c.typed) + "\nR\n");
    std::ostringstream out;
    MenuChoice choice = displayMenu(in, out);
    EXPECT_EQ(choice.typed, c.choice) << c.typed;
    EXPECT_TRUE(choice.valid) << c.typed;
    EXPECT_EQ(out.str(), MENU) << c.typed;
  }
}

// Eight pasted paths, or one before the end of the input: the menu gives up
// on the last one, which stands as typed, its first letter a command key
// that the menu did not take.
TEST(MenuTest, GivingUpOnAPathTakesNoCommand) {
  for (const std::string& typed :
       {repeated("C:\\Users\\x\\north.txt\n", 8) + "A\n",
        std::string("x\nC:\\Users\\x\\north.txt\n")}) {
    std::istringstream in(typed);
    std::ostringstream out;
    MenuChoice choice = displayMenu(in, out);
    EXPECT_EQ(choice.typed, "C") << typed;
    EXPECT_FALSE(choice.valid) << typed;
    EXPECT_EQ(out.str(), MENU_EIGHT_TIMES) << typed;
  }
}

}  // namespace
