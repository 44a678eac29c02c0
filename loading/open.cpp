#include "loading/open.h"

#include <string_view>

#include "common/letter_table.h"

namespace {

// The blanks a typed or pasted path may carry around it: spaces, tabs, and
// the CR of keystrokes saved with Windows line ends.
constexpr const char* PATH_BLANKS = " \t\r";

}  // namespace

OpenResult openTypedPath(const std::string& typed,
                         DataFile& file,
                         std::string& name) {
  name = typed;
  OpenResult opened = openDataFile(name, file);
  if (opened != OpenResult::NOT_OPENED) return opened;
  std::size_t first = typed.find_first_not_of(PATH_BLANKS);
  if (first == std::string::npos) return opened;
  std::size_t last = typed.find_last_not_of(PATH_BLANKS);
  std::string trimmed = typed.substr(first, last - first + 1);
  if (trimmed != typed) {
    name = trimmed;
    opened = openDataFile(name, file);
    if (opened != OpenResult::NOT_OPENED) return opened;
  }
  char quote = trimmed.front();
  if (trimmed.size() >= 2 && (quote == '"' || quote == '\'') &&
      trimmed.back() == quote) {
    name = trimmed.substr(1, trimmed.size() - 2);
    opened = openDataFile(name, file);
    if (opened != OpenResult::NOT_OPENED) return opened;
  }
  name = typed;
  return opened;
}

bool isCsvName(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view ending = name.substr(name.size() - 4);
  return ending[0] == '.' && upperCase(ending[1]) == 'C' &&
         upperCase(ending[2]) == 'S' && upperCase(ending[3]) == 'V';
}
