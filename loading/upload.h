// Loading one regional sales data file into the order store.

#ifndef VELLUMSTONE_LOADING_UPLOAD_H_
#define VELLUMSTONE_LOADING_UPLOAD_H_

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "loading/validation.h"

// Reads a data file's contents from `in`: skips the first line (a header of
// any content), prints the listing header, then reads one record per line.
// Each record read is checked against the business rules, appended to the
// eight columns when it passes them all, and echoed with its error messages.
// A line that cannot be read as a record is reported in the listing by its
// line number and skipped; a line of only whitespace is passed over. Adds
// what it saw to `counts`. Prints no summary.
void loadRecords(std::istream& in,
                 std::ostream& out,
                 LoadCounts& counts,
                 std::vector<char>& stoneCodes,
                 std::vector<double>& lengths,
                 std::vector<double>& depths,
                 std::vector<double>& heights,
                 std::vector<int>& lengthEdges,
                 std::vector<int>& depthEdges,
                 std::vector<std::string>& orderNumbers,
                 std::vector<std::string>& regions);

// Loads the data file at `path`, printing to `out`: a line break, then either
// the three lines saying the file failed to open (a missing file, an
// unreadable one or a directory), or the opening line, the listing and the
// error summary. Sets `loadSucceeded` to true when at least one record was
// added and otherwise leaves it as it is. Switches `out` to fixed notation
// with two decimals, which stays in force afterwards.
void uploadFile(std::ostream& out,
                const std::string& path,
                bool& loadSucceeded,
                std::vector<char>& stoneCodes,
                std::vector<double>& lengths,
                std::vector<double>& depths,
                std::vector<double>& heights,
                std::vector<int>& lengthEdges,
                std::vector<int>& depthEdges,
                std::vector<std::string>& orderNumbers,
                std::vector<std::string>& regions);

// The same, to standard output.
void uploadFile(std::string path,
                bool& loadSucceeded,
                std::vector<char>& stoneCodes,
                std::vector<double>& lengths,
                std::vector<double>& depths,
                std::vector<double>& heights,
                std::vector<int>& lengthEdges,
                std::vector<int>& depthEdges,
                std::vector<std::string>& orderNumbers,
                std::vector<std::string>& regions);

#endif  // VELLUMSTONE_LOADING_UPLOAD_H_
