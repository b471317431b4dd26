#include "workbench/analysis/cohesion/xtransitivity.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

oldtransitivitysettings& oldtransitivitysettingsofrun() {
  static oldtransitivitysettings s;
  return s;
}

std::string transitivitytypename(std::int32_t type) {
  static const char* const names[] = {"UNKNOWN", "ADJACENCY", "STRONG", "WEAK", "EUCLIDEAN", "STOCHASTIC"};
  return type >= 1 && type <= 5 ? names[type] : names[0];
}

std::int32_t transitivitytypeof(const std::string& text) {
  std::string t = text;
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto starts = [&t](const char* p) { return t.rfind(p, 0) == 0; };
  if (starts("a")) return 1;
  if (starts("str")) return 2;
  if (starts("w")) return 3;
  if (starts("e")) return 4;
  if (starts("sto") || starts("p")) return 5;
  return 0;
}

namespace {

// a <= b up to the rounding of single-precision cells: a sum or product of
// two cells, taken in double, is set against a cell that was rounded on
// storing, so 2.9 = 1.6 + 1.3 holds as in exact arithmetic.
bool atmostcells(double a, double b) {
  return a <= b + static_cast<double>(std::numeric_limits<float>::epsilon()) * (std::fabs(a) + std::fabs(b));
}

}  // namespace

oldtransitivitycounts countoldtransitivity(const smatrix& x, const oldtransitivitysettings& s) {
  oldtransitivitycounts c;
  const std::int32_t n = x.nr;
  const double present = 1E37;
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* xi = x.row(i);
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i) continue;
      const double ij = xi[j - 1];
      if (ij >= present) continue;
      const float* xj = x.row(j);
      for (std::int32_t k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        const double jk = xj[k - 1], ik = xi[k - 1];
        if (jk >= present || ik >= present) continue;
        ++c.t;
        switch (s.type) {
          case 1: {
            const int legs = (ij > 0) + (jk > 0) + (ik > 0);
            if (ij > 0 && jk > 0) {
              ++c.p;
              if (ik > 0) ++c.r;
            }
            if (legs >= 2) ++c.l2;
            if (legs == 3) ++c.l3;
            break;
          }
          case 2:
            ++c.p;
            if (ik >= std::min(ij, jk)) ++c.r;
            break;
          case 3:
            if (std::min(ij, jk) >= s.minstrong) {
              ++c.p;
              if (ik >= s.minweak) ++c.r;
            }
            break;
          case 4:
            ++c.p;
            if (atmostcells(ik, ij + jk)) ++c.r;
            break;
          case 5:
            ++c.p;
            if (atmostcells(ij * jk, ik)) ++c.r;
            break;
          default:
            break;
        }
      }
    }
  }
  if (s.type != 1) {
    c.l2 = c.p;
    c.l3 = c.r;
  }
  return c;
}

namespace {

std::string transitivitypercent(double x) { return realstr(0, 2, x) + "%"; }

}  // namespace

bool transitivityrun(const oldtransitivitysettings& s) {
  logfile log("Transitivity", "");
  log.writeline("Type of transitivity:     " + transitivitytypename(s.type));
  if (s.type == 3) {
    log.writeline("Min value of strong tie:  " + realstr(0, 7, s.minstrong));
    log.writeline("Min value of weak tie:    " + realstr(0, 7, s.minweak));
  }
  log.dataset(s.inputfn);
  log.lf(1);
  smatrix x;
  if (x.loadhdr(headerfilename(s.inputfn)) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t levels = std::max<std::int32_t>(1, x.df.nl);
  if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  smatrix result;
  if (result.allocsize(levels, 1) != 0) return false;
  for (std::int32_t k = 1; k <= levels; ++k) result.rdvn.sput(k, x.df.ldvn.sget(k));
  result.cdvn.sput(1, "Transitivity");
  if (levels > 1) {
    log.writeline("NOTE: A summary table is printed at the end.");
    log.lf(1);
  }
  for (std::int32_t k = 1; k <= levels; ++k) {
    if (levels > 1) {
      const std::string label = x.df.ldvn.sget(k);
      log.writeline("Relation: " + label);
      log.writeline(std::string(label.size() + 10, '-'));
      log.lf(1);
    }
    if (x.loaddata(datafilename(s.inputfn)) != 0) return false;
    const oldtransitivitycounts c = countoldtransitivity(x, s);
    log.writeline("Number of non-vacuous transitive ordered triples: " + std::to_string(c.r));
    log.writeline("Number of triples of all kinds: " + std::to_string(c.t));
    log.writeline("Number of triples in which i-->j and j-->k: " + std::to_string(c.p));
    log.writeline("Number of triangles with at least 2 legs: " + std::to_string(c.l2));
    log.writeline("Number of triangles with 3 legs: " + std::to_string(c.l3));
    log.lf(1);
    if (c.t > 0) log.writeline("Percentage of all ordered triples: " + transitivitypercent(100.0 * c.r / c.t));
    if (c.p > 0)
      log.writeline("Transitivity: % of ordered triples in which i-->j and j-->k that are transitive: " +
                    transitivitypercent(100.0 * c.r / c.p));
    if (c.l2 > 0)
      log.writeline("Transitivity: % of triangles with at least 2 legs that have 3 legs: " +
                    transitivitypercent(100.0 * c.l3 / c.l2));
    double value = c.t > 0 ? static_cast<double>(c.r) / c.t : static_cast<double>(missingvalue);
    log.lf(2);
    bool symmetric = true;
    for (std::int32_t i = 1; i <= x.nr && symmetric; ++i)
      for (std::int32_t j = i + 1; j <= x.nr && symmetric; ++j) symmetric = x.fget(i, j) == x.fget(j, i);
    if (symmetric) {
      // Without a two-legged triangle the percentage has no value: missing.
      value = c.l2 > 0 ? 100.0 * c.l3 / c.l2 : static_cast<double>(missingvalue);
      log.writeline("UNDIRECTED GRAPHS:");
      log.lf(1);
      log.writeline("No. of triples with all 3 legs: " + std::to_string(c.l3 / 6));
      log.writeline("No. of triples with at least 2 legs: " + std::to_string(c.l2 / 6));
      log.writeline("Transitivity: " + (c.l2 > 0 ? transitivitypercent(value) : std::string("undefined")));
      log.lf(1);
    }
    result.fput(k, 1, value);
  }
  x.closeinfile();
  result.title = "Network Transitivity";
  if (result.save(s.outputfn) != 0) return false;
  result.display(log, pagesize, -1, -1);
  log.lf(1);
  log.writeline("Transitivity results saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
