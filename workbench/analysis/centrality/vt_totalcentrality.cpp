/*
 * Measures what each node adds to the summed centrality of a network by isolating it and scoring
 * the network again. For each relation the full network is scored once, then eachnodeblock scores
 * one altered copy per node, and the differences fill a row of the measures and a row of the
 * dyadic contributions. totalcentralityscores does both kinds of scoring, so the two are
 * comparable. Nothing is saved until all relations are finished, and the two datasets are
 * committed together.
 */
#include "workbench/analysis/centrality/vt_totalcentrality.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/eigenvector.h"
#include "kernels/centrality/reach.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/centrality/walks.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/graphs/utnodelistds.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/missingcells.h"

namespace vt {

const char* const totalcentralityoutnames[5] = {"Outdegree", "Right Eigenvector", "Out Reverse Closeness",
                                                "Betweenness", "Out k-step Reach"};
const char* const totalcentralityinnames[5] = {"Indegree", "Left Eigenvector", "In Reverse-Closeness", "Betweenness",
                                               "In k-step Reach"};

void totalcentralityscores(tsvec& c, const tnodelist& g, std::int32_t measure, bool out, bool symmetric,
                           std::int32_t kstep, std::string* failure) {
  switch (measure) {
    case 0:
      if (out) outdegreevector(c, g);
      else indegreevector(c, g);
      break;
    case 1: {
      tsvec right, left;
      double eigenvalue = 0;
      std::string why;
      if (!leftrighteigenvectors(right, left, g, eigenvalue, 2, &why) && !why.empty()) {
        if (failure) *failure = why;
        else showerror(why);
      }
      // Both vectors come from one decomposition. The copy is also made after a failure, so c is
      // still filled and the caller can go on.
      c.copy(out ? right : left);
      break;
    }
    case 2:
      if (out) reversedistancesum(c, g, false);
      else reversedistancesumin(c, g, false);
      break;
    case 3:
      // Not stoppable here: false is a lack of work space, not a result.
      if (!betweennessall(c, g, false, false, nullptr)) throw eallocerror();
      // With symmetric ties the pairs (1, 3) and (3, 1) are one pair, and halving counts it once:
      // a score of 2 becomes 1.
      if (out && symmetric)
        for (std::int32_t i = 1; i <= c.n; ++i) c.setvalue(i, c.getvalue(i) / 2);
      break;
    case 4:
      if (out) kstepreach(c, g, kstep, false);
      else kstepreachin(c, g, kstep, false);
      break;
    default:
      break;
  }
}

bool runtotalcentrality(const totalcentralitysettings& s) {
  logfile log("Total Centrality", "vantor");
  log.putfn("Input Network:", s.inputfn);
  // An index outside the lists falls back to degree, so the lookup of the name below stays within
  // its five entries.
  const std::int32_t measure = s.measure >= 0 && s.measure < 5 ? s.measure : 0;
  const bool inversion = s.version == 1;
  log.putstr("Endogenous centrality:", (inversion ? totalcentralityinnames : totalcentralityoutnames)[measure]);
  const std::int32_t kstep = intsetting(s.maxsteps, 0);
  if (measure == 4) log.putstr("Max number of steps (K):", std::to_string(kstep));
  log.putfn("Output measures:", s.outputfn);
  log.putfn("Output dyadic contributions:", s.depfn);
  log.lf(1);
  bool saved = false;
  [&] {
    tnodelistds net;
    // Only the header is read here. The ties follow in the loop, one relation per pass.
    if (!net.loadhdr(s.inputfn)) return;
    if (net.nr != net.nc) {
      showerror("Matrix is not square.");
      return;
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    // A network that gives no number of relations is handled as one relation.
    const std::int32_t n = net.nr, nrel = std::max<std::int32_t>(net.nm, 1);
    tsmat3ds meas, dep;
    if (!meas.allocsize(n, 3, nrel) || !dep.allocsize(n, n, nrel)) return;
    meas.alloclabels(0);
    dep.alloclabels(0);
    meas.rdvn.copy(net.rdvn);
    dep.rdvn.copy(net.rdvn);
    // The columns of the contributions are the same nodes as the rows, so both take the row
    // labels.
    dep.cdvn.copy(net.rdvn);
    meas.mdvn.copy(net.mdvn);
    dep.mdvn.copy(net.mdvn);
    meas.cdvn.setvalue(1, "Total");
    meas.cdvn.setvalue(2, "Endogenous");
    meas.cdvn.setvalue(3, "Exogenous");
    meas.title = "Decomposition of Total Centrality into Endogenous and Exogenous Parts";
    dep.title = "Dyadic Contributions";
    sys::progressmonitor& mon = sys::progress();
    // The monitor counts one step per node and relation. Each relation starts at (p - 1) * n, so
    // with 100 nodes the second one starts at 100.
    mon.start("Total centrality", static_cast<std::int64_t>(n) * nrel);
    // A worker's copy of the relation with one node isolated; a node's scores
    // without it, and the decomposition's failure to show for it.
    struct isolated {
      tnodelist net1;
    };
    struct without {
      tsvec c1;
      std::string failure;
    };
    tsvec c;
    for (std::int32_t p = 1; p <= nrel; ++p) {
      // Must run once per pass and before the scoring, which reads the ties from net.
      if (!net.loaddat()) return;
      const bool sym = net.issymmetric();
      // When ties are symmetric, IN and OUT scores agree, so the OUT form is used for both
      // versions. This also brings in the halving of betweenness.
      const bool out = sym || !inversion;
      totalcentralityscores(c, net, measure, out, sym, kstep);
      double invariant = 0;
      for (std::int32_t j = 1; j <= n; ++j) invariant += c.getvalue(j);
      meas.currentmat = p;
      dep.currentmat = p;
      // The first function makes a work area, the second scores the network without node r, and
      // the third enters the result. The second may run on several threads, so it writes only to
      // its own w and x and just reads net. Writes to meas and dep belong in the third.
      const bool complete = eachnodeblock<without>(
          n, [] { return std::make_unique<isolated>(); },
          [&](isolated& w, without& x, std::int32_t r) {
            if (!w.net1.allocate(n, n, 1, true, true)) throw eallocerror();
            // Isolating a node removes its ties from the copy, so the full relation is copied
            // again for each node.
            w.net1.Copyvalues(net);
            w.net1.isolatenode(r);
            // The result object may have served an earlier node, whose failure must not be
            // reported again for this one.
            x.failure.clear();
            x.c1.allocsize(n, true);
            totalcentralityscores(x.c1, w.net1, measure, out, sym, kstep, &x.failure);
          },
          [&](std::int32_t r, const without& x) {
            if (!x.failure.empty()) showerror(x.failure);
            const tsvec& c1 = x.c1;
            meas.fput(r, 2, c.getvalue(r));
            double invariant1 = 0;
            // The isolated node is left out of this sum. In a triangle scored by degree the full
            // sum is 6 and the other two nodes keep 1 each, so the total is 6 - 2 = 4: 2
            // endogenous and 2 exogenous.
            for (std::int32_t j = 1; j <= n; ++j)
              if (j != r) invariant1 += c1.getvalue(j);
            const double total = invariant - invariant1;
            meas.fput(r, 1, total);
            meas.fput(r, 3, total - c.getvalue(r));
            // Row r shows what each node loses without r; a negative cell means that j scores
            // higher once r is isolated. In the triangle the row holds 2 for r itself and 1 for
            // each other node.
            for (std::int32_t j = 1; j <= n; ++j) dep.fput(r, j, c.getvalue(j) - c1.getvalue(j));
          },
          &mon, static_cast<std::int64_t>(p - 1) * n);
      // A stopped run leaves before the saves, so the relations already finished are not written
      // either.
      if (!complete) {
        log.writeline(stoppedlogline);
        return;
      }
    }
    mon.done();
    tsavegroup outputs;  // the measures and the dependencies are one save
    const bool measok = meas.save(s.outputfn);
    if (!measok) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    writematrixlevels(log, meas, pagesize, 12, decimals, 1, "0");
    const bool depok = dep.save(s.depfn);
    if (!depok) log.writeline("ERROR: The output dataset " + s.depfn + " could not be saved.");
    writematrixlevels(log, dep, pagesize, -1, decimals, 1, "0");
    log.writeline("x(i,j) = how much j's centrality is increased by i's presence");
    log.lf(1);
    // The commit is reached only when both saves succeeded, so one output is not committed without
    // the other.
    saved = measok && depok && outputs.commit();
    if (saved) {
      log.putstr("Measures saved as dataset", s.outputfn);
      log.putstr("Dyadic dependencies saved as dataset", s.depfn);
    }
  }();
  // Early returns skip the call inside the lambda, so the progress display is also ended here.
  sys::progress().done();
  log.browse();
  return saved;
}

}  // namespace vt
