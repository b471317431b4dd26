#include "workbench/shell/xcommandframe.h"

#include <exception>

#include "core/general/ugeneral.h"
#include "core/firstgen/uheader.h"
#include "core/firstgen/umatrix.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "textio/ulogfile.h"

namespace vt {

bool repeatdialogrun(const std::function<bool()>& ask, const std::function<bool()>& pass) {
  sys::commandscope scope("");  // the handler's scope names the command
  try {
    for (;;) {
      if (!ask()) return false;
      if (pass()) return true;
    }
  } catch (const forms::escript&) {
    throw;  // a scripted run without the answer it needs ends the run, not the command
  } catch (const std::exception& e) {
    sys::reportfailure(e);
    return false;
  }
}

std::string notsquaremessage(const std::string& name) {
  return "ERROR: File " + name + " does not contain a square matrix.";
}

smallint checksquareheader(const std::string& name, std::int32_t& n, std::int32_t& nl) {
  std::int32_t nr = 0, nc = 0, nm = 0;
  const smallint s = peekheader(name, nr, nc, nm);
  if (s != 0) return s;
  if (nr != nc) {
    showerror(notsquaremessage(name));
    return 9;
  }
  n = nc;
  nl = nm;
  return 0;
}

bool squareinput(const std::string& name, std::int32_t nr, std::int32_t nc) {
  if (nr == nc) return true;
  showerror(notsquaremessage(name));
  return false;
}

bool clusterablesize(const std::string& name, std::int32_t n) {
  if (n >= 2) return true;
  showerror("ERROR: Dataset " + name + " has " + std::to_string(n) + (n == 1 ? " node" : " nodes") +
            ": a hierarchical clustering needs at least 2.");
  return false;
}

std::string relationheading(std::int32_t k, const std::string& label) { return "Relation " + intstr(k) + ": " + label; }

void displaytable(logfile& log, matrix& m) { m.display(log, pagesize, 13, decimals); }

void displaystats(logfile& log, matrix& stats) {
  const std::int32_t shown = stats.nr > 1 ? stats.nr - 1 : stats.nr;
  stats.rdsl.alloc(shown);
  stats.rdsl.n = shown;
  stats.display(log, pagesize, 13, decimals);
}

std::string percenttext(extended x, std::int32_t d) {
  if (x >= missingthreshold) return "undefined";
  return realstr(0, d, 100 * x) + "%";
}

extended ratioormissing(extended num, extended den) {
  if (num >= missingthreshold || den >= missingthreshold || den == 0) return missingvalue;
  return num / den;
}

void valueddatanote(logfile& log) {
  log.writeline("Note: For valued data, the normalized centrality may be larger than 100.");
  log.writeline("      Also, the centralization statistic is divided by the maximum value in the input dataset.");
}

}  // namespace vt
