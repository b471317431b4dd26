#pragma once
// The saving and printing that the two whole-network structural-holes
// commands share. A failed save ends the run with a line naming the
// dataset, and the log is shown, so the person sees what was not saved.
#include <cstdint>
#include <functional>
#include <string>

namespace vt {

class logfile;
class tsmat;
class tsmatds;
class tmat;
class wholenetworkholes;

struct wholeholesreport {
  logfile& log;
  std::int32_t n;

  // The failure line, then the log shown.
  void savefailed(const std::string& name);
  // m saved under name, then printed (page size, 2 decimals, width from the
  // settings) below the display limit, else the suppressed line. False after
  // a failed save.
  bool savedyadic(tsmatds& m, const std::string& name, const std::string& suppressed);
  // The same for an n x n matrix never held whole: row i (1..n) comes from
  // fill(i, cells) and is saved as it comes, under the sizes and labels of
  // def with title; only a matrix small enough to print is kept.
  bool savedyadicrows(const tmat& def, const std::string& title, const std::string& name,
                      const std::function<void(std::int32_t, float*)>& fill, const std::string& suppressed);
  // The node measures (EffSize, Efficiency, Constraint, Hierarchy, with
  // indirects Indirects too) saved under name and printed (3 decimals,
  // width 8). False after a failed save.
  bool savenodes(const wholenetworkholes& h, const tsmat& input, const std::string& name, bool indirects);
};

}  // namespace vt
