#pragma once
// Tools > Frequencies: how often each value (written with three decimals)
// occurs in every row, column or matrix of a dataset.
#include <cstdint>
#include <string>

namespace vt {

class tsmat3;
class tsmat;

enum class frequencymode { rows = 0, columns = 1, matrices = 2 };

struct frequencysettings {
  std::string inputfn, outputfn;
  frequencymode mode = frequencymode::matrices;
  bool byvalues = false;     // categories ascending as texts, else commonest first
  bool excludediag = true;   // leave (i, i) out of square matrices
  bool proportions = false;  // counts divided by the counted cells of their row, column or matrix
};

// The category of a cell: three decimals, missing cells as the missing symbol.
std::string frequencycategory(float v);

// out := the table of m under s (rows and columns modes read the first
// matrix only). False when it cannot be allocated.
bool frequencytable(const tsmat3& m, const frequencysettings& s, tsmat& out);

// Log, load, tabulate, save. The log is shown in every case.
bool runfrequencies(const frequencysettings& s);

}  // namespace vt
