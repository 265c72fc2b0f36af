// One column of a row as the row writer runs it: a function, chosen once
// per conversion for the column's kind, that writes the column's value
// straight into the row and gives its length (the row writer puts the
// delimiter behind it). A length of 0 leaves the column to the general road
// (a text, an error, a value the fast writers decline), which writes it at
// the same place. The length, not the end, is given so that a writer whose
// last act is the number printer returns what the printer returns.
#pragma once

#include <cstddef>
#include <cstdint>

class CColumnDecoder;
class CFrameChecker;
class CVariableColumnDecoder;
class CVariableFieldRow;

struct CRowStep {
  // What every step of one row reads. Only the frame's bytes and checks
  // change from row to row.
  struct Fields {
    const std::uint8_t* bytes;  // the frame's bytes, at least up to the step's field end
    int precision;              // of the reals
    const CFrameChecker* checks;
    CVariableFieldRow* variable_fields;  // the frame's variable-length fields
  };
  using Writer = std::size_t (*)(const CRowStep& step, const Fields& row, char* at);

  Writer write = nullptr;
  const CColumnDecoder* decoder = nullptr;  // of a fixed field's column
  std::size_t column = 0;                    // its place among the columns
  const CVariableColumnDecoder* variable = nullptr;  // of a variable-length field's column
  // The first byte past the fixed field the writer reads: a frame that
  // holds fewer bytes leaves the column to the general road, which tells
  // why the value is missing.
  std::size_t field_end = 0;
};
