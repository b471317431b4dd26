#pragma once
// Transform > Diagonal > Get Diagonal and Set Diagonal, and Data >
// Filter/Extract > Main Diagonal: the main diagonals of a dataset's square
// matrices read out as columns, or set from a statistic of each row, column
// or the whole matrix.
#include <cstdint>
#include <string>

namespace vt {

class tmat;
class tsmatds;

struct getdiagonalsettings {
  std::string inputfn, outputfn;
};

struct setdiagonalsettings {
  std::string inputfn, outputfn;
  std::string constant = "0";
  std::int32_t settype = 3;  // 0 max, 1 min, 2 sum, 3 zero, 4 one, 5 existing
  std::int32_t values = 2;   // 0 rows, 1 columns, 2 the matrix
};

struct extractdiagonalsettings {
  std::string inputfn, outputfn;
  std::int32_t saveformat = 0;  // 0 column vector, 1 diagonal matrix
};

extern const char* const setdiagonaltypes[6];
extern const char* const setdiagonalvalues[3];
extern const char* const extractdiagonalformats[2];

// The message of a non-square input of Get and Set Diagonal.
inline constexpr const char* diagonalnotsquare = "Input matrix is not square.";

// The n x m table of the diagonals of every level of x, whose header was
// read last: cell (j, k) the cell (j, j) of level k; row labels the input's
// rows, column labels its level labels. x must be square.
bool diagonalcolumns(tsmatds& x, tmat& out);

// The diagonal of x set by the set type: the maximum, minimum or sum of the
// cell's row, column or the whole matrix, every one without the diagonal and
// its missing cells; 0; 1; or the values kept. Then constant is added.
void setdiagonal(tmat& x, std::int32_t settype, std::int32_t values, double constant);

// Each run writes its log and its output; false when nothing was saved (the
// messages are shown).
bool rungetdiagonal(const getdiagonalsettings& s);
bool runsetdiagonal(const setdiagonalsettings& s);
// notsquare: the input was refused before anything was written, the log dropped.
bool runextractdiagonal(const extractdiagonalsettings& s, bool& notsquare);

}  // namespace vt
