#pragma once
// Career trajectories: one person's positions ("jobs") ordered by the time
// each was entered, and their accumulation into a position-by-measure table
// of 17 columns (how often a position starts, continues or ends a chain, the
// chains' lengths, its place in them and its betweenness along them).
#include <cstdint>
#include <vector>

namespace vt {

class tmat;

constexpr std::int32_t trajectorycolumns = 17;
extern const char* const trajectorylabels[trajectorycolumns];
extern const char* const trajectorylegend[trajectorycolumns];

class tTrajectory {
 public:
  explicit tTrajectory(std::int32_t eot = 0) : eotid(eot) {}
  void clear();
  // id == eot (eot < 0: eotid) marks the trajectory complete and adds nothing.
  void addcase(std::int32_t id, float value, std::int32_t eot);
  // Ascending by time; positions entered at the same time keep their order.
  void finalize();
  // Adds this trajectory to the positions' rows of m (positions x 17).
  void calc(tmat& m);

  std::vector<std::int32_t> idlist;
  std::vector<float> valuelist;
  std::int32_t eotid = 0;
  std::int32_t n = 0;
  bool readytoanalyze = false;
  bool complete = false;
};

// The table after the last trajectory: proportions and averages from the
// counts and sums; a row no trajectory touched is missing from column 6 to
// 16 (its betweenness stays 0).
void finishtrajectories(tmat& m);

}  // namespace vt
