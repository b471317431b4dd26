#pragma once
// The saving and printing that the two whole-network structural-holes
// commands share. A failed save ends the run with a line naming the
// dataset, and the log is shown, so the person sees what was not saved.
#include <cstdint>
#include <string>

namespace vt {

class logfile;
class tsmat;
class tsmatds;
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
  // The node measures (EffSize, Efficiency, Constraint, Hierarchy, with
  // indirects Indirects too) saved under name and printed (3 decimals,
  // width 8). False after a failed save.
  bool savenodes(const wholenetworkholes& h, const tsmat& input, const std::string& name, bool indirects);
};

}  // namespace vt
