#pragma once
// Tools > Univariate Stats: the eleven statistics of ustats.h ("Mean" to
// "N Missing") for every column, every row or each whole matrix of a
// dataset, printed per matrix and saved as one table per matrix.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run. dimension: 1 whole
// matrices, 2 rows, 3 columns, 0 a text that named none of them (dimtext
// keeps what was typed).
struct univariatesettings {
  std::string inputfn;
  std::string outputfn = "UnivariateStats";
  std::int32_t dimension = 3;
  std::string dimtext = "COLUMNS";
  bool diagonal = false;
};
univariatesettings& univariatesettingsofrun();

// "MATRIX", "ROWS", "COLUMNS" for 1, 2, 3.
std::string univariatedimensionname(std::int32_t code);
// The code of a typed dimension: the first of "M", "R", "C" it begins with
// (any letter case), else 0.
std::int32_t univariatedimensioncode(const std::string& text);

// One pass, no window: true when the table of every matrix was saved and
// the log shown. A dimension that names none of the three is
// refused with its message before anything is read; an input that cannot
// be read or an output that cannot be written ends the pass with the log
// unseen and nothing saved.
bool univariaterun(const univariatesettings& s);

// The dialog and the pass, until a pass completes or the dialog is cancelled.
void rununivariate();

}  // namespace vt
