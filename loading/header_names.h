// The columns of a file read by its cells, as the cells of its header name
// them: each field by its names in English and German, and in the languages
// of the office suites' saves the tests load (Polish, Czech, Russian, Greek,
// Turkish, Japanese), matched ignoring case, blanks and punctuation
// ("Order date", "OrderDate", "ORDER-DATE" and "Bestelldatum" all name the
// order date).

#ifndef VELLUMSTONE_LOADING_HEADER_NAMES_H_
#define VELLUMSTONE_LOADING_HEADER_NAMES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "loading/file_format.h"

// A column of the header that no field is read from.
struct PassedColumn {
  std::string name;    // the header's cell, UTF-8; empty when it has none
  std::size_t number;  // counting from 1
};

// What the header's cells say of the columns.
struct HeaderColumns {
  Columns columns;     // as they name them, else the usual order
  bool named = false;  // they name every field, each once
  // With `named`, the columns read for no field, but the empty ones after
  // the last that holds a name.
  std::vector<PassedColumn> passedOver;
  // The header's cells, but for the empty ones after the last that is not.
  std::size_t cells = 0;
};

// The field that the text of a header's cell, in UTF-8, names; false when
// it names none.
bool fieldNamed(std::string_view cell, Field& field);

// The columns that `cells`, the texts of a header's cells in UTF-8, name:
// the field of each cell that names one, when every field is named by
// exactly one; the usual order otherwise.
HeaderColumns readHeaderColumns(const std::vector<std::string>& cells);

#endif  // VELLUMSTONE_LOADING_HEADER_NAMES_H_
