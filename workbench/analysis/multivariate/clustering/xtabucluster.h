#pragma once
// Tools > Cluster Analysis > Optimization: every matrix of a square
// proximity dataset partitioned into k clusters by tabu search, from a
// seeded start and from random starts, minimising a fit criterion.
//
// The counted cells are (i, j) with i != j, the diagonal too when it is
// valid, and never a missing cell. Criteria (smaller is better):
//   1 correlation        1 - r (similarities), r (distances); r the Pearson
//                         correlation of the cells with the same-cluster
//                         indicator
//   2 pseudocorrelation  1 - r' or r'; r' the correlation of the k x k block
//                         sums with the identity block image
//   3 density            mean between - mean within (similarities), the
//                         within sum (distances)
//
// The sums behind each criterion are kept exact (integers in units of the
// data's finest binary place), so the cost of one move, priced from the
// current sums in O(n), is the cost the whole partition gives. Data whose
// range is too wide for that are priced whole at every move.
#include <cstdint>
#include <memory>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class sivector;

struct tabusettings {
  std::string inputfn;
  smallint k = 2;
  smallint criterion = 1;  // 1 correlation, 2 pseudocorrelation, 3 density
  bool diagonal = false;
  smallint datatype = 0;  // 0 similarities, 1 distances
  smallint maxiterations = 12;
  smallint penalty = 5;
  smallint randomstarts = 3;
  std::int32_t seed = 1;
  std::string outputfn = "ClusterID";
};
tabusettings& tabuoptions();

// "correlation", "pseudocorrelation", "density"; "" for another code.
std::string tabucriterionword(smallint code);
// The code of a criterion text ("c" 1, "p" or "f" 2, "d" 3), 0 when none.
smallint tabucriterioncode(const std::string& text);

// The criteria over one matrix, set up once per matrix.
class tabufit {
 public:
  tabufit(const smatrix& data, std::int32_t k, smallint criterion, bool sim, bool diagonal);
  ~tabufit();
  tabufit(const tabufit&) = delete;
  tabufit& operator=(const tabufit&) = delete;

  // The cost of a partition (groups 1..k).
  extended cost(const sivector& part);
  // The cost after moving item to group, part unchanged.
  extended movecost(const sivector& part, std::int32_t item, std::int32_t group);
  // False when the data are priced whole at every move.
  bool incremental() const;

 private:
  struct state;
  std::unique_ptr<state> s_;
};

// The squared correlation of the counted cells with the same-cluster
// indicator of part; missing when undefined.
extended tabursquare(const smatrix& data, const sivector& part, bool diagonal);

// Dialog, check, run, until a run completes or the dialog is cancelled.
void runtabuclustering();
smallint asktabuclustering(tabusettings& s);
// One run; true when the partitions were saved and the log shown.
bool tabuclusteringrun(const tabusettings& s);

}  // namespace vt
