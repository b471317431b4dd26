/*
 * Clusters a square network with the Markov cluster algorithm and saves both the final matrix and
 * a one-column partition. The parameters arrive as text and are checked first, before a log is
 * opened or data is read. The run then takes a sparse or a dense branch, each of which loads,
 * screens, clusters and saves its own matrix type. Both branches leave the same few results behind
 * (cluster numbers, labels, convergence and round count), from which the shared tail builds,
 * prints and saves the partition.
 */
#include "workbench/analysis/subgroups/vt_markovclustering.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utsparsematds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "kernels/groups/umcl.h"
#include "textio/ulogfile.h"
#include "workbench/shell/xcommandframe.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// Walks the parameters in a fixed order and stops at the first bad one, so bad names one box only.
// The loopen flag decides the lower edge: a gamma of "1" is refused because its range excludes 1,
// while a pruning value of "0" passes.
bool markovnumbersvalid(const markovsettings& s, std::string& bad) {
  for (const auto& [t, r] : {std::pair{&s.gamma, markovgamma}, std::pair{&s.loopgain, markovloopgain},
                             std::pair{&s.maxresidual, markovresidual}, std::pair{&s.pruning, markovpruning}}) {
    extended v = 0;
    if (strtorealrange(r.caption, *t, v, r.lo, r.hi, false, 0, r.loopen) != 0) {
      bad = realrangemessage(r.caption, *t, r.lo, r.hi, r.loopen);
      return false;
    }
  }
  // The parsed number is dropped; this is a check only, and the run reads the text again.
  if (std::int32_t k = 0; strtointrange("Maximum Iterations:", s.maxit, k, markovmaxitlo, INT32_MAX, false, 0) != 0) {
    bad = intrangemessage("Maximum Iterations:", s.maxit, markovmaxitlo, INT32_MAX);
    return false;
  }
  bad.clear();
  return true;
}

bool runmarkovclustering(const markovsettings& s) {
  // Repeated here although the form checks too, so that a caller without the form is held to the
  // same ranges.
  if (std::string bad; !markovnumbersvalid(s, bad)) {
    showerror(bad);
    return false;
  }
  logfile log("Markov Clustering", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output partition:", s.outputfn);
  log.putstr("Gamma inflation factor:", s.gamma);
  log.putstr("Diagonal value:", s.loopgain);
  log.putstr("Maximum residual:", s.maxresidual);
  log.putstr("Pruning threshhold:", s.pruning);
  log.putstr("Maximum iterations:", s.maxit);
  log.putstr("Lump singletons together:", s.lumpsingletons ? "YES" : "NO");
  log.putstr("Use sparse matrix methods:", s.sparse ? "YES" : "NO");
  log.lf(1);

  // Missing cells carry no tie; a negative one has no real power.
  const auto screened = [&](extended v, bool& refuse) {
    if (v >= missingthreshold) return extended{0};
    if (v < 0) refuse = true;
    return v;
  };
  const auto refusenegative = [&] {
    showerror("ERROR: File " + s.inputfn + " contains negative values; Markov clustering needs values of 0 or more.");
    return false;
  };
  // A generic lambda, because the sparse and dense classes share these member names but are passed
  // as their own types. The fallbacks of 0 are not meant to be used: text that is no number was
  // refused at the top.
  const auto readparameters = [&](auto& mcl) {
    mcl.pgamma = static_cast<double>(strtoextdef(trimblanks(s.gamma), 0));
    mcl.loopgain = static_cast<double>(strtoextdef(trimblanks(s.loopgain), 0));
    mcl.maxresidual = static_cast<double>(strtoextdef(trimblanks(s.maxresidual), 0));
    mcl.pruningthreshhold = static_cast<double>(strtoextdef(trimblanks(s.pruning), 0));
    mcl.maxit = intsetting(trimblanks(s.maxit), 0);
  };

  std::int32_t m = 0;
  std::vector<std::int32_t> found;
  std::vector<std::string> labels;
  bool converged = false;
  std::int32_t rounds = 0, cap = 0;
  // Created before the first save and committed after the last, so the matrix and the partition
  // are handled as one group of outputs.
  tsavegroup outputs;
  if (s.sparse) {
    tsparsematds x;
    const bool loaded = x.load(s.inputfn);
    x.ds.closeall();
    if (!loaded) {
      // The data library has said why.
      log.writeline("The input dataset could not be read. Nothing was saved.");
      log.browse();
      return false;
    }
    if (!squareinput(s.inputfn, x.nr, x.nc)) return false;  // no corner of a rectangle
    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    m = x.nr;
    bool refuse = false;
    for (std::int32_t i = 1; i <= m; ++i) {
      // The loop runs over a copy of the row, because setcellval may change the row's own storage
      // while the cells are being visited.
      std::vector<telement> cells(x.rowcells(i).begin(), x.rowcells(i).end());
      for (const telement& e : cells) {
        const extended v = screened(e.val, refuse);
        // Only a cell that screening changed is written back, which leaves the other stored cells
        // alone.
        if (v != e.val) x.setcellval(i, e.col, v);
      }
    }
    if (refuse) return refusenegative();
    tMCLsparse mcl;
    readparameters(mcl);
    mcl.run(x);
    // The suffix depends on the branch: output "net-mcl" gives the matrix "net-mclsx" here and
    // "net-mclx" in the dense branch, so neither overwrites the partition.
    if (!x.save(s.outputfn + "sx")) return false;
    std::vector<std::int32_t> crowded;
    mcl.getpart(found, crowded);
    for (const std::int32_t count : crowded) showerror("ERROR! " + intstr(count));
    // Copied out now because x ends with this branch, while the labels are needed for the
    // partition below.
    for (std::int32_t i = 1; i <= m; ++i) labels.push_back(x.rdvn.lget(i));
    converged = mcl.converged();
    rounds = mcl.it;
    cap = mcl.maxit;
  } else {
    tsmatds x;
    const bool loaded = x.load(s.inputfn);
    x.ds.closeall();
    if (!loaded) {
      log.writeline("The input dataset could not be read. Nothing was saved.");
      log.browse();
      return false;
    }
    if (!squareinput(s.inputfn, x.nr, x.nc)) return false;  // no corner of a rectangle
    if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    m = x.nr;
    bool refuse = false;
    for (std::int32_t i = 1; i <= m; ++i)
      for (std::int32_t j = 1; j <= m; ++j) x.fput(i, j, screened(x.fget(i, j), refuse));
    if (refuse) return refusenegative();
    tMCL mcl;
    readparameters(mcl);
    mcl.run(x);
    mcl.getpart(found);
    for (std::int32_t i = 1; i <= m; ++i) labels.push_back(x.rdvn.lget(i));
    converged = mcl.converged();
    rounds = mcl.it;
    cap = mcl.maxit;
    if (!x.save(s.outputfn + "x")) return false;
  }

  tivec part;
  if (!part.allocsize(m)) return false;
  // found counts from 0 and part from 1, so actor 1 takes found[0] and actor m takes found[m - 1].
  for (std::int32_t i = 1; i <= m; ++i) part.iput(i, found[static_cast<std::size_t>(i - 1)], 0);
  // Has to run before the result is filled, since it changes the cluster numbers in part; its
  // return value is the subgroup count given in the log.
  const std::int32_t k = part.renumberandcombine(s.lumpsingletons);

  tsmatds result;
  if (!result.allocsize(m, 1) || !result.alloclabels(0)) return false;
  for (std::int32_t i = 1; i <= m; ++i) {
    result.fput(i, 1, part.iget(i));
    result.rdvn.setvalue(i, labels[static_cast<std::size_t>(i - 1)]);
  }
  result.cdvn.setvalue(1, "Subgroup");
  result.title = "MCL Partition Vector (cluster ids)";
  if (converged) log.writeline("Procedure converged after " + intstr(rounds) + " iterations.");
  else log.writeline("Procedure did not converge within " + intstr(cap) + " iterations.");
  log.writeline(intstr(k) + " subgroups found.");
  log.lf(1);
  writematrix(log, result, pagesize, 9, 0, 1, "0", result.title);
  // The commit is tried only when the partition was saved; the line naming the output is written
  // after both succeeded.
  if (!result.save(s.outputfn) || !outputs.commit()) return false;
  log.writeline("Output partition vector saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
