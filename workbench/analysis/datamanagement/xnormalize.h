#pragma once
// Transform > Normalize: every matrix of a dataset rescaled so that the whole
// matrix, each row, each column, or rows and columns together reach a target
// statistic (sum, mean, standard deviation, norm, maximum ...).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

enum normdimension : std::int32_t { normmatrix = 1, normrows, normcolumns, normboth };
enum normmethod : std::int32_t {
  normmarginal = 1,
  normmean,
  normstddev,
  normzscore,
  normeuclidean,
  normmaximum,
  normsqrtmarginal,
  normcorrespondence
};

// The dialog's last answers, kept for the program run.
struct normalizesettings {
  std::string inputfn;
  std::string outputfn = "Normalize";
  std::int32_t dimension = normcolumns;
  std::int32_t method = normmarginal;
  extended zeros = 0;  // what zero cells become first; 0 leaves them
  bool diagonal = true;
  extended tolerance = 0.001L;
  std::int32_t maxiterations = 100;
};
normalizesettings& normalizecommandsettings();

// By the names' keyword patterns (prefixes, any case, table order); 0 when none.
std::int32_t normalizedimension(const std::string& text);
std::int32_t normalizemethod(const std::string& text);
std::string normalizedimensionname(std::int32_t dimension);
std::string normalizemethodname(std::int32_t method);

// The values of x normalized in place over its cells below 1E37 (missing
// cells are neither counted nor changed). Marginal rows reach the total 1,
// columns of "Both" nr / nc. "Both" takes one column step, then alternates
// row and column steps until every statistic lies within tolerance of its
// target; false when it stops unconverged (maxiterations below 1, or used up).
bool normalizematrix(smatrix& x, std::int32_t dimension, std::int32_t method, extended tolerance,
                     std::int32_t maxiterations);

// Dialog and run until Cancel or a run that succeeded; the output then
// becomes lastoutput.
void runnormalize();
// One run on the settings; true when the output was saved.
bool normalizedataset(const normalizesettings& s);

// The methods as the log and the dialog name them.
inline constexpr const char* normmethodnames[8] = {"Marginal",  "Mean",    "Std-Dev",       "Z-Score",
                                                   "Euclidean", "Maximum", "SQRT-Marginal", "Correspondence"};

}  // namespace vt
