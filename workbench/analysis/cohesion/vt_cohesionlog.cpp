#include "workbench/analysis/cohesion/vt_cohesionlog.h"

#include <cstdio>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/matrices/utmat.h"
#include "core/vectors/utstrvec.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"

namespace vt {

void cohesionlogtable(logfile& log, const tmat& m, std::int32_t w, std::int32_t d) {
  std::ostringstream s;
  m.displayasmatrix(s, w, d);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.writeline(line);
}

void cohesionlogtable(tlogfile& log, const tmat& m, std::int32_t w, std::int32_t d) {
  std::ostringstream s;
  m.displayasmatrix(s, w, d);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.put(line);
}

std::string cohesionnumber(double x, std::int32_t d) {
  if (x >= 1E37) return missingsymbol;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(d), x);
  return buf;
}

bool cohesionhaslabel(const tstrvec& v, std::int32_t j) { return v.hasval(0) && j >= 1 && j <= v.n; }

}  // namespace vt
