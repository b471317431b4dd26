/*
 * Computes cluster adequacy measures for each partition column of one dataset against each
 * proximity matrix of another, and logs and saves them. The run takes its file names from the
 * dialog's boxes, loads both datasets, and refuses partitions with uncoded cells or a different
 * number of nodes before computing anything. Each matrix is then copied to a plain
 * single-precision matrix, and each partition column is turned into classes, tabulated and
 * measured. The results gather in one stack of measures by partitions by matrices, which is
 * labelled only after the loops, then printed and saved.
 */
#include "workbench/analysis/multivariate/clustering/vt_mocadlgform.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/datasets/utsmat3ds.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utvfreq.h"
#include "kernels/cluster/clusteradequacy.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

// Integer cells would take 1.4 for class 1 and 1.5 for class 2, and a
// missing value for a class of its own: either in any partition column is
// refused by its place.
bool wholepartitions(const std::string& partfn) {
  // The dataset is read a second time as floating point, because the integer copy that runmoca
  // holds has already lost the fractions this check looks for.
  tsmatds raw;
  if (!raw.load(partfn)) return false;
  raw.ds.closeall();
  // One buffer serves every column: the check takes a contiguous run of cells, so column j is
  // gathered into it first.
  std::vector<extended> cells(static_cast<std::size_t>(raw.nr));
  for (std::int32_t j = 1; j <= raw.nc; ++j) {
    for (std::int32_t i = 1; i <= raw.nr; ++i) cells[static_cast<std::size_t>(i - 1)] = raw.fget(i, j);
    if (const std::string why = uncodedcellsmessage(cells.data(), raw.nr, partfn, 'C', j); !why.empty()) {
      showerror(why);
      return false;
    }
  }
  return true;
}

}  // namespace

bool TMocaDlg::runmoca() {
  const std::string inputfn = InputFn->text(), partfn = PartFn->text(), outputfn = OutputFn->text();
  logfile log("Measures of Cluster Adequacy", logbanner);
  log.dataset(inputfn);
  log.outfile("Output measures:", outputfn);
  log.lf(1);

  tsmat3ds prox;
  timatds parts;
  if (!prox.load(inputfn)) return false;
  prox.ds.closeall();
  if (!parts.load(partfn)) return false;
  parts.ds.closeall();
  if (!wholepartitions(partfn)) return false;
  // Row i of the partitions is taken as node i of the network, so the row counts must agree before
  // any class is paired with a tie.
  if (parts.nr != prox.nr) {
    showerror("Partition refers to different number of nodes than found in the network.");
    return false;
  }
  // A pair whose proximity is missing is left out of every measure.
  writemissingleftout(log, countmissingtiesin(inputfn));
  const std::int32_t P = parts.nc, M = prox.nm, N = prox.nr;
  tsmat3ds result;
  if (!result.allocsize(6, P, M) || !result.alloclabels(0)) return false;
  tsmat level;
  tivec v;
  bool droplast = false;
  for (std::int32_t m = 1; m <= M; ++m) {
    prox.currentmat = m;
    if (!level.allocsize(prox.nr, prox.nc)) return false;
    for (std::int32_t i = 1; i <= prox.nr; ++i)
      for (std::int32_t j = 1; j <= prox.nc; ++j) level.setvalue(i, j, static_cast<float>(prox.fget(i, j)));
    for (std::int32_t q = 1; q <= P; ++q) {
      std::int32_t k = 0;
      if (!adequacypartcolumn(parts, q, v, k)) return false;
      // Classes index this directly, hence k + 1 slots with slot 0 apart. Classes 1, 1, 2 give k =
      // 2 and sizes 0, 2, 1, so the table shows frequencies 2 and 1 with shares 0.667 and 0.333.
      std::vector<std::int32_t> sizes(static_cast<std::size_t>(k) + 1, 0);
      for (std::int32_t i = 1; i <= v.n; ++i) ++sizes[static_cast<std::size_t>(v[i])];
      tsmat freq;
      if (!savefrequencytable(freq, k, [&](std::int32_t c) {
            const std::int32_t f = sizes[static_cast<std::size_t>(c)];
            return frequencyrow{f, N > 0 ? static_cast<float>(f) / static_cast<float>(N) : 0.0f, std::to_string(c)};
          }))
        return false;
      writematrix(log, freq, pagesize, 0, 3, 1, "0", ".");
      result.cdvn.setvalue(q, std::to_string(k) + "-clusters");
      result.currentmat = m;
      // With fewer than two classes there is nothing to compare between, so the column is filled
      // with missing values and mocastats is not called. Only a last column of this kind is
      // dropped later, and P > 1 keeps at least one column in the result.
      if (k < 2) {
        for (std::int32_t r = 1; r <= 6; ++r) result.setvalue(m, r, q, static_cast<float>(missingvalue));
        if (q == P && P > 1) droplast = true;
        continue;
      }
      const adequacymeasures a = mocastats(level, v, k, false);
      // This order fixes the rows of the result and must match the names array below.
      const extended six[] = {a.eta, a.q, a.qprime, a.ei, a.s, a.kappa};
      for (std::int32_t r = 1; r <= 6; ++r) result.setvalue(m, r, q, static_cast<float>(six[r - 1]));
    }
  }
  // The classes do not depend on the matrix, so a last column without measures is without them in
  // every matrix and can be cut from all at once.
  if (droplast) result.setsize(6, P - 1);
  const char* const names[] = {"Eta", "Q", "Q-prime", "E-I", "S", "Kappa"};
  for (std::int32_t r = 1; r <= 6; ++r) result.rdvn.setvalue(r, names[r - 1]);
  for (std::int32_t m = 1; m <= M; ++m) result.mdvn.setvalue(m, prox.getmatlabel(m));
  result.title = "Measures of cluster adequacy";
  writematrixlevels(log, result, pagesize, 0, 3, 1, "0");
  log.writeline("For similarity data, we want all measures except EI to be positive. EI should be negative.");
  log.writeline("For dissimilarity data, we want all measures except EI to be negative.");
  if (!result.save(outputfn)) return false;
  log.browse();
  return true;
}

}  // namespace vt
