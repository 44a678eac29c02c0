#include "loading/open.h"

#include <string_view>
#include <utility>

#include "common/constants.h"
#include "common/shown_text.h"

namespace {

// The blanks a typed or pasted path may carry around it: spaces, tabs, and
// the CR of keystrokes saved with Windows line ends.
constexpr const char* PATH_BLANKS = " \t\r";

// Opens `form`. When it does not open and `failure` still says NOT_FOUND,
// keeps why it did not: the first reason other than a missing name is the
// one the operator can act on.
OpenResult openForm(const std::string& form,
                    DataFile& file,
                    OpenFailure& failure) {
  OpenFailure why;
  OpenResult opened = openDataFile(form, file, why);
  if (opened == OpenResult::NOT_OPENED &&
      failure.reason == OpenReason::NOT_FOUND) {
    failure = std::move(why);
  }
  return opened;
}

// The operator's words for a reason that needs no system text.
std::string_view reasonText(OpenReason reason) {
  switch (reason) {
    case OpenReason::NOT_FOUND:
      return MESSAGE_REASON_NOT_FOUND;
    case OpenReason::FOLDER:
      return MESSAGE_REASON_FOLDER;
    case OpenReason::NOT_ALLOWED:
      return MESSAGE_REASON_NOT_ALLOWED;
    case OpenReason::IN_USE:
      return MESSAGE_REASON_IN_USE;
    case OpenReason::DEVICE:
      return MESSAGE_REASON_DEVICE;
    case OpenReason::NUL_IN_NAME:
      return MESSAGE_REASON_NUL_IN_NAME;
    case OpenReason::OTHER:
      break;
  }
  return {};
}

}  // namespace

OpenResult openTypedPath(const std::string& typed,
                         DataFile& file,
                         std::string& name,
                         OpenFailure& failure) {
  failure = {};
  name = typed;
  OpenResult opened = openForm(name, file, failure);
  if (opened != OpenResult::NOT_OPENED) return opened;
  std::size_t first = typed.find_first_not_of(PATH_BLANKS);
  if (first == std::string::npos) return opened;
  std::size_t last = typed.find_last_not_of(PATH_BLANKS);
  std::string trimmed = typed.substr(first, last - first + 1);
  if (trimmed != typed) {
    name = trimmed;
    opened = openForm(name, file, failure);
    if (opened != OpenResult::NOT_OPENED) return opened;
  }
  char quote = trimmed.front();
  if (trimmed.size() >= 2 && (quote == '"' || quote == '\'') &&
      trimmed.back() == quote) {
    name = trimmed.substr(1, trimmed.size() - 2);
    opened = openForm(name, file, failure);
    if (opened != OpenResult::NOT_OPENED) return opened;
  }
  name = typed;
  return opened;
}

void printOpenFailure(std::ostream& out,
                      const std::string& typed,
                      const OpenFailure& failure) {
  out << MESSAGE_OPEN_FAILED;
  writeShownText(out, typed);
  out << '\n';
  if (failure.reason == OpenReason::OTHER) {
    out << MESSAGE_REASON_BEGIN << failure.systemText << MESSAGE_REASON_END;
  } else {
    out << reasonText(failure.reason);
  }
  out << '\n' << MESSAGE_VERIFY_PATH << '\n';
}
