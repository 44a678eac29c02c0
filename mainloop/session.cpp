#include "mainloop/session.h"

#include <new>

#include "common/constants.h"
#include "common/letter_table.h"
#include "loading/upload.h"
#include "mainloop/menu.h"
#include "reports/details.h"
#include "reports/summaries.h"
#include "store/orders.h"

namespace {

// Asks for a path and loads that file. At the end of the input the path is
// empty, so nothing is loaded.
void loadChoice(std::size_t recordsBefore,
                int& filesLoaded,
                std::istream& in,
                std::ostream& out,
                std::vector<char>& stoneCodes,
                std::vector<double>& lengths,
                std::vector<double>& depths,
                std::vector<double>& heights,
                std::vector<int>& lengthEdges,
                std::vector<int>& depthEdges,
                std::vector<std::string>& orderNumbers,
                std::vector<std::string>& regions) {
  out << MESSAGE_PATH_PROMPT;
  out.flush();
  std::string path;
  // A path cut short (the input failed part-way, or memory ran out) is
  // never opened: it could name another file.
  if (!std::getline(in, path)) path.clear();
  out << recordsBefore << MESSAGE_RECORDS_LOADED;
  bool loadSucceeded = false;
  uploadFile(out, path, loadSucceeded, stoneCodes, lengths, depths, heights,
             lengthEdges, depthEdges, orderNumbers, regions);
  if (!loadSucceeded) {
    out << MESSAGE_LOAD_FAILED;
    return;
  }
  out << '\t' << regions.size() - recordsBefore << MESSAGE_ADDED_TO_VECTORS
      << ' ' << regions.size() << MESSAGE_TOTAL_RECORDS_NOW;
  ++filesLoaded;
}

void clearChoice(int& filesLoaded,
                 std::ostream& out,
                 std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions) {
  if (filesLoaded <= 0) {
    out << MESSAGE_NOTHING_TO_CLEAR << '\n';
  } else if (clearAllVectors(stoneCodes, lengths, depths, heights, lengthEdges,
                             depthEdges, orderNumbers, regions)) {
    out << MESSAGE_CLEARED;
    filesLoaded = 0;
  } else {
    out << MESSAGE_CLEAR_FAILED;
  }
}

// Carries out a command (an upper-case key) that the refusals let through.
void carryOut(char command,
              std::size_t recordsBefore,
              int& filesLoaded,
              std::istream& in,
              std::ostream& out,
              std::vector<char>& stoneCodes,
              std::vector<double>& lengths,
              std::vector<double>& depths,
              std::vector<double>& heights,
              std::vector<int>& lengthEdges,
              std::vector<int>& depthEdges,
              std::vector<std::string>& orderNumbers,
              std::vector<std::string>& regions) {
  switch (command) {
    case 'U':
      loadChoice(recordsBefore, filesLoaded, in, out, stoneCodes, lengths,
                 depths, heights, lengthEdges, depthEdges, orderNumbers,
                 regions);
      break;
    case 'A':
      allDetails(out, stoneCodes, lengths, depths, heights, lengthEdges,
                 depthEdges, orderNumbers, regions);
      break;
    case 'O':
      orderDetails(in, out, stoneCodes, lengths, depths, heights, lengthEdges,
                   depthEdges, orderNumbers, regions);
      break;
    case 'R':
      summaryByRegion(out, stoneCodes, lengths, depths, heights, lengthEdges,
                      depthEdges, orderNumbers, regions);
      break;
    case 'S':
      summaryByStone(out, stoneCodes, lengths, depths, heights, lengthEdges,
                     depthEdges, orderNumbers, regions);
      break;
    case 'C':
      clearChoice(filesLoaded, out, stoneCodes, lengths, depths, heights,
                  lengthEdges, depthEdges, orderNumbers, regions);
      break;
    case 'Q':
      out << MESSAGE_GOODBYE << '\n';
      break;
  }
}

// Carries out one menu choice; returns false when it ends the run.
// `recordsBefore` is the record count taken before the menu was shown.
bool runChoice(char choice,
               std::size_t recordsBefore,
               int& filesLoaded,
               std::istream& in,
               std::ostream& out,
               std::vector<char>& stoneCodes,
               std::vector<double>& lengths,
               std::vector<double>& depths,
               std::vector<double>& heights,
               std::vector<int>& lengthEdges,
               std::vector<int>& depthEdges,
               std::vector<std::string>& orderNumbers,
               std::vector<std::string>& regions) {
  char command = upperCase(choice);
  if (command == 'U' || command == 'C') {
    out << MESSAGE_ASKED_TO_DO << choice << '\n';
  } else if (isMenuKey(choice)) {
    out << MESSAGE_USER_ENTERED << choice << '\n';
  } else {
    out << MESSAGE_YOU_ENTERED << choice << '\n'
        << MESSAGE_UNRECOGNISED_LINE1 << MESSAGE_UNRECOGNISED_LINE2 << '\n';
    return false;
  }
  bool isReport =
      command == 'A' || command == 'O' || command == 'R' || command == 'S';
  if (isReport && filesLoaded <= 0) {
    out << MESSAGE_LOAD_FIRST << '\n';
    return true;
  }
  try {
    carryOut(command, recordsBefore, filesLoaded, in, out, stoneCodes, lengths,
             depths, heights, lengthEdges, depthEdges, orderNumbers, regions);
  } catch (const std::bad_alloc&) {
    // Only a load adds to the store; what it added is taken back.
    if (command == 'U') {
      truncateOrders(stoneCodes, lengths, depths, heights, lengthEdges,
                     depthEdges, orderNumbers, regions, recordsBefore);
    }
    out << MESSAGE_COMMAND_OUT_OF_MEMORY << "\n\n";
  }
  return true;
}

}  // namespace

bool runMenuPass(char& choice,
                 int& filesLoaded,
                 std::istream& in,
                 std::ostream& out,
                 std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions) {
  std::size_t recordsBefore = regions.size();
  choice = displayMenu(in, out);
  bool running = runChoice(choice, recordsBefore, filesLoaded, in, out,
                           stoneCodes, lengths, depths, heights, lengthEdges,
                           depthEdges, orderNumbers, regions);
  return running && upperCase(choice) != 'Q';
}

int runSession(std::istream& in, std::ostream& out) {
  std::vector<char> stoneCodes;
  std::vector<double> lengths;
  std::vector<double> depths;
  std::vector<double> heights;
  std::vector<int> lengthEdges;
  std::vector<int> depthEdges;
  std::vector<std::string> orderNumbers;
  std::vector<std::string> regions;
  char choice = NO_CHOICE;
  int filesLoaded = 0;

  out << MESSAGE_WELCOME_LINE1 << '\n'
      << MESSAGE_WELCOME_LINE2 << '\n'
      << MESSAGE_WELCOME_LINE3 << '\n';
  while (runMenuPass(choice, filesLoaded, in, out, stoneCodes, lengths, depths,
                     heights, lengthEdges, depthEdges, orderNumbers, regions)) {
  }
  out.flush();
  return 0;
}
