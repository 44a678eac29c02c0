#include "loading/open.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The lines printed for a path that did not open, around its reason line.
std::string failedBlock(const std::string& typed, const std::string& reason) {
  return "Data file failed to open\n" + typed + "\n" + reason +
         "\nPlease verify the file path/name and try again.\n";
}

// A folder of the test's own, with a data file, a folder, and a socket, which
// open() refuses with ENXIO: a reason the system alone has words for.
class OpenTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("vellumstone-open-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "orders.txt") << "header\n";
    makeSocket("socket");
  }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir);
  }

  std::string at(const std::string& name) const {
    return (dir / name).string();
  }

  void makeSocket(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = at(name);
    ASSERT_LT(path.size(), sizeof address.sun_path) << path;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(
        bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address),
        0)
        << path;
    close(fd);
  }

  // What opening `typed` comes to: "opened NAME", or the lines printed for
  // a path that did not open.
  static std::string outcome(const std::string& typed) {
    DataFile file;
    std::string name;
    OpenFailure failure;
    OpenResult opened = openTypedPath(typed, file, name, failure);
    if (opened == OpenResult::OPENED) return "opened " + name;
    if (opened == OpenResult::INTERRUPTED) return "interrupted";
    std::ostringstream out;
    printOpenFailure(out, typed, failure);
    return out.str();
  }

  std::filesystem::path dir;
};

TEST_F(OpenTest, EachFormOfAPathOpens) {
  std::string path = at("orders.txt");
  for (const std::string& typed :
       {path, "  " + path + "\t", "\"" + path + "\"", " '" + path + "' \r"}) {
    EXPECT_EQ(outcome(typed), "opened " + path) << typed;
  }
}

TEST_F(OpenTest, APathThatDoesNotOpenSaysWhy) {
  const std::string notFound = "Reason: no such file or folder.";
  const std::string folder = "Reason: this is a folder, not a file.";
  const std::string socket = "Reason: No such device or address.";
  struct {
    const char* what;
    std::string typed;
    std::string reason;
    // The path as the first line shows it, when not as typed: a control
    // character by its name or number.
    std::string shown{};
  } cases[] = {
      {"a missing file", at("missing.txt"), notFound},
      {"a missing folder on the way", at("nowhere/orders.txt"), notFound},
      {"a file where a folder should be", at("orders.txt/more.txt"), notFound},
      {"an empty line", "", notFound},
      {"blanks alone", " \t", notFound, " <TAB>"},
      {"a missing file in quotes", "\"" + at("missing.txt") + "\"", notFound},
      {"mismatched quotes", "\"" + at("folder") + "'", notFound},
      {"a folder", at("folder"), folder},
      {"a folder with a slash after it", at("folder") + "/", folder},
      {"a folder in double quotes", "\"" + at("folder") + "\"", folder},
      {"a folder in quotes and blanks", "  '" + at("folder") + "' ", folder},
      {"a folder with a tab after it", at("folder") + "\t", folder,
       at("folder") + "<TAB>"},
      {"a name holding a NUL", at("orders.txt") + std::string(1, '\0') + "x",
       "Reason: no file name can hold a NUL character.",
       at("orders.txt") + "<0x00>x"},
      {"a socket", at("socket"), socket},
      {"a socket in quotes", "\"" + at("socket") + "\"", socket},
      {"a name too long for the system", at(std::string(300, 'x')),
       "Reason: File name too long."},
  };
  for (const auto& c : cases) {
    std::string shown = c.shown.empty() ? c.typed : c.shown;
    EXPECT_EQ(outcome(c.typed), failedBlock(shown, c.reason)) << c.what;
  }
}

// "both " is a folder and "both" a socket; "turned " a socket and "turned"
// a folder. The form as typed fails first, and its reason is told.
TEST_F(OpenTest, TheFirstFormThatFailedForAReasonTellsIt) {
  std::filesystem::create_directory(dir / "both ");
  makeSocket("both");
  makeSocket("turned ");
  std::filesystem::create_directory(dir / "turned");
  EXPECT_EQ(outcome(at("both ")),
            failedBlock(at("both "), "Reason: this is a folder, not a file."));
  EXPECT_EQ(outcome(at("turned ")),
            failedBlock(at("turned "), "Reason: No such device or address."));
}

TEST_F(OpenTest, AFileTheUserMayNotRead) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "root reads a file of mode 000; "
                    "ProgramTest.FileTheUserMayNotRead runs the program as "
                    "another user to show it";
  }
  std::filesystem::permissions(dir / "orders.txt",
                               std::filesystem::perms::none);
  const std::string notAllowed = "Reason: not allowed to read this file.";
  EXPECT_EQ(outcome(at("orders.txt")),
            failedBlock(at("orders.txt"), notAllowed));
  EXPECT_EQ(outcome("\"" + at("orders.txt") + "\""),
            failedBlock("\"" + at("orders.txt") + "\"", notAllowed));
  // A folder on the way that may not be searched.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_write);
  EXPECT_EQ(outcome(at("folder/x.txt")),
            failedBlock(at("folder/x.txt"), notAllowed));
}

// The reasons Linux cannot show (Windows' own) print as the others do.
TEST(OpenFailureTest, EachReasonPrintsItsLine) {
  struct {
    OpenFailure failure;
    const char* reason;
  } cases[] = {
      {{OpenReason::NOT_FOUND, ""}, "Reason: no such file or folder."},
      {{OpenReason::FOLDER, ""}, "Reason: this is a folder, not a file."},
      {{OpenReason::NOT_ALLOWED, ""}, "Reason: not allowed to read this file."},
      {{OpenReason::IN_USE, ""},
       "Reason: the file is in use by another program; close it in the "
       "spreadsheet first."},
      {{OpenReason::DEVICE, ""}, "Reason: this is a device, not a file."},
      {{OpenReason::NUL_IN_NAME, ""},
       "Reason: no file name can hold a NUL character."},
      {{OpenReason::OTHER, "The network path was not found"},
       "Reason: The network path was not found."},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    printOpenFailure(out, "C:\\Orders\\north.csv", c.failure);
    EXPECT_EQ(out.str(),
              "Data file failed to open\n"
              "C:\\Orders\\north.csv\n" +
                  std::string(c.reason) +
                  "\nPlease verify the file path/name and try "
                  "again.\n")
        << c.reason;
  }
}

}  // namespace
