// Loading one regional sales data file into the order store.

#ifndef VELLUMSTONE_LOADING_UPLOAD_H_
#define VELLUMSTONE_LOADING_UPLOAD_H_

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "loading/lines.h"
#include "loading/validation.h"

// How a load ended.
enum class LoadEnd {
  FINISHED,       // the whole file was read
  READ_FAILED,    // reading it failed part-way
  OUT_OF_MEMORY,  // memory ran out part-way
};

// Reads a data file's contents from `in`, `readBlock` bytes at a time (the
// tests make it small, so that a read fails at a chosen place): skips the first
// line (a header of any content), prints the listing header, then reads one
// record per line. Each record read is checked against the business rules,
// appended to the eight columns when it passes them all, and echoed with its
// error messages. A line that cannot be read as a record, or that is longer
// than LONGEST_LINE, is reported in the listing by its line number and skipped;
// a line of only whitespace is passed over. Adds what it saw to `counts`.
// Prints no summary.
//
// When reading fails part-way (the stream reports an error) or memory runs
// out, the load is all or nothing: the listing stops after the last line
// read whole, which is followed by a note saying why and after which line
// (the header being line 1, 0 when not even the header was read); the
// columns are put back as they were and the memory this file's orders took
// is given back; `counts` covers the lines listed. Returns how it ended.
LoadEnd loadRecords(std::istream& in,
                    std::ostream& out,
                    LoadCounts& counts,
                    std::vector<char>& stoneCodes,
                    std::vector<double>& lengths,
                    std::vector<double>& depths,
                    std::vector<double>& heights,
                    std::vector<int>& lengthEdges,
                    std::vector<int>& depthEdges,
                    std::vector<std::string>& orderNumbers,
                    std::vector<std::string>& regions,
                    std::size_t readBlock = READ_BLOCK);

// Loads the data file at `path`, printing to `out`: a line break, then either
// the three lines saying the file failed to open (a missing file, an
// unreadable one or a directory), or the opening line, the listing and the
// error summary. Sets `loadSucceeded` to true when at least one record was
// added and otherwise leaves it as it is, so a load that failed part-way
// (see loadRecords) reports no success. Switches `out` to fixed notation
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
