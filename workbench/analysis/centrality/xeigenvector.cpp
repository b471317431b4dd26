/*
 * Runs Bonacich eigenvector centrality on a dataset and saves one result level per relation.
 * eigenvectorpass checks the header, prepares the two-column result and calls level for each
 * relation; level loads and symmetrizes the cells, finds the principal eigenvector, then prints
 * and saves the scores. The matrices in eigenvectorrun are reused, so each level overwrites the
 * one before once it has been saved. A false answer at any step ends the whole pass, and commit is
 * reached only when every step has succeeded.
 */
#include "workbench/analysis/centrality/xeigenvector.h"

#include <algorithm>
#include <cmath>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "kernels/centrality/eigenvector.h"
#include "kernels/stats/ustats.h"
#include "textio/eigentables.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

eigenvectorsettings& eigenvectoroptions() {
  static eigenvectorsettings s;
  return s;
}

namespace {

// Eigenvalues the decomposition leaves within rounding of 0 (against the
// largest in size) are not shown as positive.
constexpr extended eigenpositive = 1e-7L;

// Filled by position in eigenvectorpass, so the order of the members matters. The name, settings
// and log are references and must outlive the run.
struct eigenvectorrun {
  const std::string& name;
  const eigenvectorsettings& s;
  logfile& log;
  smatrix input, result, stats;
  std::int32_t n = 0;

  // Level k: computed, printed and appended. False when it failed.
  bool level() {
    bool stop = false;
    {
      sys::progressscope scope("Calculating ...", n, 10);
      sys::progressmonitor& mon = scope.monitor();
      if (input.loaddata(datafilename(name)) != 0) return false;
      // Changes input in place, and the eigenvector is then taken from that matrix; found only
      // reports what was met on the way. The cells are therefore loaded afresh for each level.
      const symmetrizedlevel found = symmetrizebylarger(input, &mon, stop);
      if (found.missing > 0) writemissingrecoded(log, "eigenvector");
      if (!found.symmetric) {
        log.lf(1);
        log.writeline("WARNING: This procedure is for symmetric data.");
        log.writeline("         Matrix symmetrized by taking larger of Xij and Xji.");
        log.writeline(
            "         If you really want eigenvectors of non-symmetric matrix, go to Tools|Scaling|Eigenvectors");
        log.lf(1);
      }
      evector v, d;
      if (v.allocsize(n) != 0) return false;
      if (principaleigenvector(input, s.method, eigenvectormaxiter, v, d) != 0) return false;
      // Only the Slow method prints an eigenvalue table.
      if (s.method == 0) {
        if (mon.checkstop()) stop = true;
        if (stop) return false;
        // Positive against the largest, so tie values in any unit count alike.
        extended largest = 0;
        // Sizes are compared without sign, so a large negative eigenvalue also sets the scale.
        // With a largest size of 4 the limit is 4e-7, and an eigenvalue of 1e-9 is not counted as
        // positive.
        for (std::int32_t i = 1; i <= d.n; ++i) largest = std::max(largest, std::fabs(d.fget(i)));
        std::int32_t positive = 0;
        for (std::int32_t i = 1; i <= d.n; ++i)
          if (d.fget(i) > eigenpositive * largest) ++positive;
        printeigentable(log, d, "eigenvalues", positive);
      }
      eigenvectorscores(v, n, s.fixsigns, result);
    }
    result.display(log, pagesize, 10, 3);
    if (result.savedata(s.outputfn) != 0) return false;
    if (colstats(result, stats, true) != 0) return false;
    stats.display(log, pagesize, columnwidth, decimals);
    // Two nodes make the star's deviation 0: the index is then undefined.
    const extended c = eigenvectorcentralization(result, n);
    log.writeline("Network centralization index = " + (c >= missingthreshold ? "undefined" : realstr(0, 2, c) + "%"));
    // Single-precision scores put the star's 100% a hair either side: the index as shown decides.
    if (c < missingthreshold && std::round(c * 100) > 100 * 100)
      log.writeline("WARNING: Centralization index uninterpretable for disconnected graphs.");
    log.lf(1);
    return true;
  }
};

}  // namespace

// The work sits in a function called on the spot, so each failure can simply return false and
// still reach the one place that closes the log.
bool eigenvectorpass(const std::string& name, const eigenvectorsettings& s) {
  logfile log("Bonacich centrality", "");
  log.putstr("Method:", s.method == 0 ? "Slow" : "Fast");
  log.dataset(name);
  log.lf(1);
  tsavegroup outputs;
  eigenvectorrun r{name, s, log, {}, {}, {}};
  const bool ok = [&] {
    if (r.input.loadhdr(headerfilename(name)) != 0) return false;
    if (!r.input.square()) {
      showerror("ERROR: Matrix " + name + " is not square.");
      return false;
    }
    r.n = r.input.n();
    // Refused before anything is computed or written.
    if (r.n == 1) {
      showerror("ERROR: Invalid File. File must have more than one row/col.");
      return false;
    }
    // A relation count of 0 in the header still means one level to compute.
    const std::int32_t nl = std::max<std::int32_t>(r.input.df.nl, 1);
    r.input.df.ldvn.returnblank = true;
    if (r.result.allocsize(r.n, 2) != 0) return false;
    r.result.alloclabels(0);
    r.result.cdvn.sput(1, "Eigenvec");
    r.result.cdvn.sput(2, "nEigenvec");
    r.result.title = "Bonacich Eigenvector Centralities";
    r.result.rdvn.copy(r.input.rdvn);
    for (std::int32_t k = 1; k <= nl; ++k) {
      if (nl > 1) {
        log.writeline("RELATION " + intstr(k) + ": " + r.input.df.ldvn.sget(k));
        log.lf(1);
      }
      if (!r.level()) return false;
    }
    r.input.closeinfile();
    // The relation count and names go into the header, which is saved after the last level's data
    // file has been closed.
    r.result.df.setnl(nl);
    r.input.df.ldvn.returnblank = false;
    r.result.df.ldvn.copy(r.input.df.ldvn);
    return r.result.closeoutfile() == 0 && r.result.savehdr(s.outputfn) == 0 && outputs.commit();
  }();
  if (!ok) {
    log.closelogfile();
    return false;
  }
  log.outfile("Centrality scores saved as dataset ", s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
