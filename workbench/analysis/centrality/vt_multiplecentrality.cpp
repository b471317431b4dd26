/*
 * Computes the chosen centralities relation by relation and gathers them as named columns in one
 * three-way dataset. For each relation the main function loads the ties, settles whether they are
 * directed, then calls the run methods, which pass their vectors to store. The directed flag must
 * be set before those calls, since it decides both the column names and whether an In column is
 * made. A failure in one of the guarded measures is shown and the others still run. At the end the
 * columns in use are printed and saved.
 */
#include "workbench/analysis/centrality/vt_multiplecentrality.h"

#include <exception>

#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/bonacichpower.h"
#include "kernels/centrality/eigenvector.h"
#include "kernels/centrality/reach.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/centrality/walks.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/progress.h"
#include "textio/ugeneralformat.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

// The order is that of the graphtype codes 0, 1 and 2; the list below follows norm, false then
// true.
const char* const multiplecentralitytypes[3] = {"Directed", "Undirected", "Auto-detect"};
const char* const multiplecentralityreports[2] = {"Raw scores", "Normalized"};

namespace {

// The measures of one relation, loaded in m, into level r of c.
struct multiplecentralityrun {
  // The struct holds references to the caller's settings, log, network and output, so it must not
  // outlive them.
  const multiplecentralitysettings& s;
  logfile& log;
  tnodelistds& m;
  tsmat3ds& c;
  bool directed = false;
  std::int32_t kstep = 2;
  // Set through the eigenvector kernels and read afterwards for the log line.
  double eigen = 0;

  // Columns go by name. Relations that give the same name share a column, and a mix of directed
  // and undirected relations gives both "OutDeg" and "Degree".
  void store(std::int32_t r, const std::string& name, const tsvec& v) { c.storecolumn(r, name, v); }

  void rundegree(std::int32_t r) {
    const std::int32_t n = m.nr;
    tsvec v;
    auto scaled = [&](tsvec& x) {
      // Divides by the number of other nodes: with 5 nodes a degree of 3 becomes 3 / 4 = 0.75. A
      // single node is left as it is, since n - 1 would be 0.
      if (s.norm && n > 1)
        for (std::int32_t i = 1; i <= x.n; ++i) x.setvalue(i, x.getvalue(i) / static_cast<float>(n - 1));
    };
    outdegreevector(v, m);
    scaled(v);
    store(r, directed ? "OutDeg" : "Degree", v);
    if (!directed) return;
    indegreevector(v, m);
    scaled(v);
    store(r, "Indeg", v);
  }

  double runbonacich(std::int32_t r) {
    double beta = strtoreal(s.betastr);  // 1E38 for "auto": the kernel works it out
    tsvec out, in;
    try {
      bonacichpower(out, in, m, beta, s.norm);
    } catch (const std::exception& e) {
      // The scores stay as far as they got; the run goes on to the others.
      showerror(std::string("Error in getbonacichpower. ") + e.what());
    }
    store(r, directed ? "OutBonPwr" : "BonPwr", out);
    if (directed) store(r, "InBonPwr", in);
    // Handed back so that the caller can log the beta in use.
    return beta;
  }

  void runkstep(std::int32_t r) {
    // K is part of the column name: with k = 2 a directed relation gives "Out2Step" and "In2Step",
    // an undirected one "2Step".
    const std::string k = intstr(kstep);
    tsvec v;
    kstepreach(v, m, kstep, s.norm);
    store(r, directed ? "Out" + k + "Step" : k + "Step", v);
    if (!directed) return;
    kstepreachin(v, m, kstep, s.norm);
    store(r, "In" + k + "Step", v);
  }

  void runard(std::int32_t r) {
    tsvec v;
    reciprocaldistancesum(v, m, s.norm);
    store(r, directed ? "OutARD" : "ARD", v);
    if (!directed) return;
    reciprocaldistancesumin(v, m, s.norm);
    store(r, "InARD", v);
  }

  void runeigenvector(std::int32_t r) {
    if (!directed) {
      tsvec v;
      eigenvectorcentrality(v, m, eigen, s.norm ? 1 : 0);
      store(r, "Eigenvector", v);
      return;
    }
    // A directed relation needs both the right and the left vector, stored as the Out and In
    // scores; a symmetric one needs a single vector.
    tsvec right, left;
    std::string failure;
    if (!leftrighteigenvectors(right, left, m, eigen, s.norm ? 1 : 0, &failure)) {
      if (!failure.empty()) showerror(failure);
      // No real leading eigenvalue (or no decomposition): no scores rather
      // than vectors of another eigenvalue.
      for (std::int32_t i = 1; i <= right.n; ++i) {
        right.setvalue(i, missingvalue);
        left.setvalue(i, missingvalue);
      }
    }
    store(r, "OutEigen", right);
    store(r, "InEigen", left);
  }

  void runbetween(std::int32_t r) {
    tsvec v;
    // The kernel's false is turned into an exception, which the handler around runbetween shows
    // together with the relation's number.
    if (!betweennessall(v, m, !directed, s.norm, &sys::progress())) throw std::runtime_error("no work space");
    store(r, "Between", v);
  }
};

}  // namespace

bool runmultiplecentrality(const multiplecentralitysettings& s) {
  logfile log("MULTIPLE CENTRALITY MEASURES", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  // A code outside 0 to 2 is logged as "Auto-detect", which is also how the loop below treats it.
  log.putstr("Treat data as:", multiplecentralitytypes[s.graphtype >= 0 && s.graphtype <= 2 ? s.graphtype : 2]);
  log.putstr("Type of scores to output:", multiplecentralityreports[s.norm ? 1 : 0]);
  log.lf(1);

  tnodelistds m;
  tsmat3ds c;
  multiplecentralityrun run{s, log, m, c};
  run.kstep = intsetting(s.maxsteps, 2);
  convstatus = 0;
  bool saved = false;
  // The work sits in a lambda so that every early return still reaches the closing of the input
  // and the showing of the log.
  [&] {
    if (!m.loadhdr(s.inputfn)) return;
    if (m.nr != m.nc) {
      log.writeline("ERROR: Matrix is not square.");
      return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t n = m.nr, nm = std::max(m.nm, 1);
    // 30 columns are room enough: a directed relation can give 11 names and an undirected one 6,
    // with "Between" shared, so a mixed network has 16 at most. A new measure must keep the total
    // within 30.
    if (!c.allocsize(n, 30, nm)) return;
    c.fill(true, missingvalue);
    c.alloclabels(0);
    c.copylabels(m);
    c.cdvn.n = 0;
    c.nc = 0;  // storecolumn appends the names as they come
    for (std::int32_t r = 1; r <= nm; ++r) {
      if (!m.loaddat()) return;  // nothing of a partly read input is printed or saved
      const std::string label = m.getmatlabel(r);
      if (s.graphtype == 0) {
        run.directed = true;
      } else if (s.graphtype == 1) {
        // Must come before the measures, which all read m.
        m.symunion();
        run.directed = false;
      } else {
        run.directed = !m.issymmetric();
        log.writeline("Network " + label + " is directed? " + (run.directed ? "YES" : "NO"));
      }
      if (s.degree) run.rundegree(r);
      if (s.bonacich) {
        const double beta = run.runbonacich(r);
        log.putstr("Value of Beta was:", generalformat(beta, 15));
      }
      if (s.kstep) run.runkstep(r);
      if (s.ard) run.runard(r);
      // The greyed state (2) depends on the relation: in auto-detect mode a symmetric relation
      // gets the measure and an asymmetric one is passed over.
      if (s.eigenvector == 1 || (s.eigenvector == 2 && !run.directed)) {
        try {
          run.runeigenvector(r);
        } catch (const std::exception& e) {
          // The run goes on with the other measures; the reason is said.
          showerror("Error in runeigen: " + std::string(e.what()));
        }
      }
      if (s.betweenness) {
        try {
          run.runbetween(r);
        } catch (const std::exception& e) {
          showerror("Error in runbetween for matrix " + intstr(r) + ": " + e.what());
        }
      }
      if (s.eigenvector == 1) log.putstr("Principal eigenvalue was:", generalformat(run.eigen, 15));
    }
    // Cuts the 30 allocated columns down to those that were named, before printing and saving.
    c.nc = c.cdvn.n;
    c.title = "Centrality Measures";
    writematrixlevels(log, c, pagesize, columnwidth, decimals, 1, "0");
    saved = c.save(s.outputfn);
    if (!saved) {
      log.lf(1);
      log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    }
  }();
  // Done here, outside the lambda, so that it also follows a failed load or a matrix that is not
  // square.
  m.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
