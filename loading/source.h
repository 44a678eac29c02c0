// Where a load's bytes come from: a data file through the platform layer,
// or, in the tests, bytes in memory that fail or stop where a test says.

#ifndef VELLUMSTONE_LOADING_SOURCE_H_
#define VELLUMSTONE_LOADING_SOURCE_H_

#include <cstddef>
#include <functional>

#include "common/platform.h"

// Reads up to `size` bytes into `buffer`, as readDataFile does: DONE with at
// least one byte, or ENDED, FAILED or INTERRUPTED with none.
using ByteSource = std::function<IoResult(char* buffer, std::size_t size)>;

#endif  // VELLUMSTONE_LOADING_SOURCE_H_
