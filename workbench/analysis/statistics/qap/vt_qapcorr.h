#pragma once
// Tools > Testing Hypotheses > Dyadic (QAP) > QAP Correlation: every pair of
// a list of square datasets of one size tested with the QAP similarity test,
// one result table per pair in the log, and the k x k x 2 dataset of the
// observed correlations ("QAP Correlations", diagonal 1) and their
// significances ("QAP P-Values", diagonal 0).
#include <memory>
#include <string>
#include <vector>

namespace vt {

class tqapsim;

// The form's answers as typed.
struct qapcorrsettings {
  std::vector<std::string> datasets;  // one a line, blank lines dropped
  std::string numperm = "5000";       // not an integer: 0
  std::string seed = "32767";         // not an integer: 0
  bool detailed = false;              // the detailed test (missing values allowed)
  std::string method;                 // the caption of the chosen type
  std::string resultsfn = "QAP Correlation Results";
};

// Loads each dataset in turn and sets q.sym (every matrix symmetric within
// 0.0003, lower triangle against upper) and q.hasna (an off-diagonal cell
// missing). Stops at the first dataset that cannot be read (false), is not
// square (square false) or differs in size from the first (equalsize false).
bool examinedata(const std::vector<std::string>& datasets, bool& square, bool& equalsize, tqapsim& q);

// Log, checks, the pairs (t, s) for t = 2..k, s = 1..t - 1 with dataset t
// fixed and s permuted, the result dataset; no window. True when the result
// dataset was saved.
bool runqapcorr(const qapcorrsettings& s);

// Blank lines (after trimming blanks) left out, the others as typed.
std::vector<std::string> qapcorrlistlines(const std::vector<std::string>& lines);

}  // namespace vt
