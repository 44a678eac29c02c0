// Opening the data file an operator typed or pasted, and telling why it did
// not open.

#ifndef VELLUMSTONE_LOADING_OPEN_H_
#define VELLUMSTONE_LOADING_OPEN_H_

#include <ostream>
#include <string>

#include "common/platform.h"

// Opens the file a typed path names, trying in turn the line as typed; the
// line without the blanks around it; and, when that is wrapped in one pair
// of matching quotes, the text inside them. That is how a pasted path
// arrives: Explorer's "Copy as path" wraps it in double quotes, and a
// terminal pastes a dragged file in single quotes with a space after it. A
// name that really holds quotes or blanks still opens as typed, being tried
// first. Sets `name` to the name that opened, or to `typed` when none did.
// When none opens, sets `failure` to why the first form that failed for
// another reason than NOT_FOUND failed, or to NOT_FOUND when every form names
// nothing: a quoted folder is a folder, not a missing name with quotes.
// Stops at once when Ctrl-C cuts an open short.
OpenResult openTypedPath(const std::string& typed,
                         DataFile& file,
                         std::string& name,
                         OpenFailure& failure);

// Prints the lines that say a data file did not open: MESSAGE_OPEN_FAILED,
// the path as `typed` (as shown, common/shown_text.h), the reason in the
// operator's words (for OTHER, the system's text between MESSAGE_REASON_BEGIN
// and MESSAGE_REASON_END), and MESSAGE_VERIFY_PATH, each ending in a line
// break.
void printOpenFailure(std::ostream& out,
                      const std::string& typed,
                      const OpenFailure& failure);

#endif  // VELLUMSTONE_LOADING_OPEN_H_
