#pragma once
// Network > Centrality and Power > Information: Stephenson-Zelen
// information centrality, relation by relation. Each relation is
// symmetrized by the larger value; A has a_ij = 1 - x_ij off the diagonal
// and a_ii = d_i + 1 (d_i the row sum); with C = A^-1, T its trace and R
// the sum of its first row, Inform_j = 1 / (c_jj + (T - 2R) / n).
// "Rethinking centrality: methods and examples", Social Networks 11, 1989.
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class logfile;
class smatrix;

struct informationsettings {
  std::string outputfn = "Information";
  bool diagonal = false;  // self-loops count in d_i
};
informationsettings& informationoptions();

// One level x (n x n, changed: it becomes A) into column 1 of row 1..n of
// result's level (result n x 1), C printed into log. 0 on success, non-zero
// when A cannot be inverted.
smallint informationlevel(smatrix& x, smatrix& result, bool diagonal, logfile& log);

void runinformationcentrality(std::string& name);
// Dialog to settings and name; false on Cancel.
bool getinformationparams(std::string& name);
// One run on the named dataset; true when every level was saved and the log
// shown (otherwise the log is closed unseen).
bool informationpass(const std::string& name, const informationsettings& s);

}  // namespace vt
