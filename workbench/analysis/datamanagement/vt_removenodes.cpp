/*
 * Drops nodes from a square network by their ties and saves what remains. Three selectors turn a
 * matrix into an ascending list of node numbers to keep, all using one shared test for a tie. The
 * run functions load the input, check that it is square, put that list in both the row and the
 * column selection and save through it. They then read the saved dataset back to show it in the
 * log, provided it is small enough.
 */
#include "workbench/analysis/datamanagement/vt_removenodes.h"

#include <algorithm>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/names/ufilenames.h"
#include "kernels/groups/ucomponents.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/missingcells.h"

namespace vt {

namespace {

// The diagonal is ruled out before the cell is read, so self-loops count nowhere in this code.
bool istiecell(const tmat& x, std::int32_t i, std::int32_t j) { return i != j && iscelltie(x.fget(i, j)); }

}  // namespace

std::vector<std::int32_t> nonisolates(tmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  std::vector<char> tied(static_cast<std::size_t>(n) + 1, 0);
  const std::int32_t nm = std::max<std::int32_t>(x.nm, 1);
  // Cells are read from the level that currentmat names, so the loop moves it and the old value is
  // put back for the caller.
  const std::int32_t was = x.currentmat;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (nm > 1) x.currentmat = k;
    // Both ends are marked, so receiving a tie is enough to stay: a single tie in cell (2,5) keeps
    // nodes 2 and 5.
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (istiecell(x, i, j)) tied[static_cast<std::size_t>(i)] = tied[static_cast<std::size_t>(j)] = 1;
  }
  x.currentmat = was;
  std::vector<std::int32_t> kept;
  for (std::int32_t i = 1; i <= n; ++i)
    if (tied[static_cast<std::size_t>(i)]) kept.push_back(i);
  return kept;
}

std::vector<std::int32_t> withoutpendants(const tmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  std::vector<char> alive(static_cast<std::size_t>(n) + 1, 1);
  // On the symmetric path 1-2-3-4 the first pass drops 1 and 4, the second drops 2 and 3, and
  // nothing is left. In a symmetric star the first pass drops the leaves; the centre then has
  // degree 0, not 1, and stays.
  for (bool removed = true; removed;) {
    removed = false;
    std::vector<std::int32_t> pendants;
    for (std::int32_t i = 1; i <= n; ++i) {
      if (!alive[static_cast<std::size_t>(i)]) continue;
      std::int32_t degree = 0;
      for (std::int32_t j = 1; j <= n; ++j)
        if (alive[static_cast<std::size_t>(j)] && istiecell(x, i, j)) ++degree;
      if (degree == 1) pendants.push_back(i);
    }
    // A whole pass is counted before any node goes, so a pair of pendants
    // tied only to each other leaves together.
    for (std::int32_t i : pendants) alive[static_cast<std::size_t>(i)] = 0;
    // Another pass is needed after each removal, because it can lower a neighbour's degree to 1.
    // Every repeated pass has removed at least one node, so the loop ends.
    removed = !pendants.empty();
  }
  std::vector<std::int32_t> kept;
  for (std::int32_t i = 1; i <= n; ++i)
    if (alive[static_cast<std::size_t>(i)]) kept.push_back(i);
  return kept;
}

std::vector<std::int32_t> maincomponent(const tmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  if (n <= 0) return {};
  timat ties;
  ties.allocsize(n, n);
  // The ties are copied as 0 and 1 so that the component search works on the same definition of a
  // tie as the other selectors, whatever the cell values are.
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) ties.iput(i, j, istiecell(x, i, j) ? 1 : 0);
  tivec labels;
  std::int32_t count = 0;
  imatweakcomponents(ties, labels, count);
  // Components are numbered by their lowest node, so the first largest wins.
  std::vector<std::int32_t> size(static_cast<std::size_t>(std::max(count, 0)) + 1, 0);
  // Labels serve directly as indexes from 1 to count; slot 0 of the vector is unused.
  for (std::int32_t i = 1; i <= n; ++i) ++size[static_cast<std::size_t>(labels.iget(i))];
  std::int32_t best = 1;
  // The strict comparison keeps the earlier component on equal sizes: sizes 3, 5, 5 select
  // component 2.
  for (std::int32_t c = 2; c <= count; ++c)
    if (size[static_cast<std::size_t>(c)] > size[static_cast<std::size_t>(best)]) best = c;
  std::vector<std::int32_t> members;
  for (std::int32_t i = 1; i <= n; ++i)
    if (labels.iget(i) == best) members.push_back(i);
  return members;
}

std::string noisolatesoutputname(const std::string& input) { return stripext(input) + "-NoIsolates"; }
std::string mainoutputname(const std::string& input) { return stripext(input) + "-main"; }

// True does not mean that a dataset was saved: a failed load, an empty result and a failed save
// return true as well, after showing the log.
bool runremoveisolates(const removenodessettings& s) {
  logfile log("Remove Isolates", logbanner);
  log.dataset(s.inputfn);
  log.outfile("Output dataset:", s.outputfn);
  log.lf(2);
  tsmat3ds x;
  if (!x.load(s.inputfn)) {
    log.browse();
    return true;
  }
  x.ds.closeall();
  if (x.nr != x.nc) {
    showerror("Matrix is not square.");
    return false;
  }
  const std::int32_t n = x.nr;
  const std::vector<std::int32_t> kept = nonisolates(x);
  // An empty selection would save every node.
  if (kept.empty()) {
    log.writeline("After removing isolates, no nodes remained. No output dataset is created.");
    log.browse();
    return true;
  }
  // Rows and columns get the same selection, so the output stays square with matching nodes:
  // keeping 1, 3 and 4 of four nodes saves a 3 x 3 matrix.
  setselectionlist(x.rdsl, kept);
  x.cdsl.copy(x.rdsl);
  if (!x.title.empty()) x.title += " (Isolates removed)";
  const std::string out = datafolderfn(s.outputfn);
  if (!x.savedsl(out)) {
    log.browse();
    return true;
  }
  x.ds.closeall();
  // The limit is compared with the size of the input here, while the pendant and main component
  // runs compare the number of nodes kept.
  if (n < displaylimit) {
    tsmat3ds y;
    if (y.load(out)) writematrixlevels(log, y, pagesize, -1, -1, 1, "0");
    y.ds.closeall();
  } else {
    log.writeline("Display supressed due to large size. Use Display command.");
  }
  log.browse();
  return true;
}

bool runremovependants(const std::string& inputfn, const std::string& outputfn) {
  logfile log("Remove Pendants", logbanner);
  log.putfn("Input network:", inputfn);
  log.putfn("Output network:", outputfn);
  log.lf(1);
  log.writeline("Note: This routine removes pendants (nodes with degree 1) but not isolates.");
  log.writeline(
      "      Also, for non-symmetric data, this routine removes nodes with OUT-degree 1. It does not symmetrize.");
  log.lf(1);
  tsmatds x;
  // The header is read first, and the data only if that succeeded.
  if (!x.loadhdr(inputfn) || !x.loaddat()) {
    x.ds.closeall();
    log.browse();
    return true;
  }
  x.ds.closeall();
  x.nm = 1;
  if (x.nr != x.nc) {
    showerror("Matrix should be square.");
    return false;
  }
  // A missing cell adds to no degree; it stays in the output where its nodes do.
  if (const std::int64_t missing = countmissingtiesin(inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::vector<std::int32_t> kept = withoutpendants(x);
  // This can happen with ties present, for example when two nodes are tied only to each other.
  if (kept.empty()) {
    log.writeline("After removing pendants, no nodes remained. No output dataset is created.");
    log.browse();
    return true;
  }
  setselectionlist(x.rdsl, kept);
  x.cdsl.copy(x.rdsl);
  if (!x.savedsl(outputfn)) {
    log.browse();
    return true;
  }
  x.ds.closeall();
  if (static_cast<std::int32_t>(kept.size()) < displaylimit) {
    tsmatds y;
    if (y.load(outputfn)) writematrixsimple(log, y, "");
    y.ds.closeall();
  } else {
    log.lf(1);
    log.writeline("Display suppressed due to large size of matrix.");
  }
  log.browse();
  return true;
}

bool runextractmaincomponent(const removenodessettings& s) {
  logfile log("Extract Main Component", logbanner);
  log.writeline("This routine extracts the subgraph corresponding to the main weak component of a network");
  log.writeline("and saves to a new file");
  log.dataset(s.inputfn);
  log.lf(1);
  tsmatds x;
  if (!x.loadhdr(s.inputfn) || !x.loaddat()) {
    x.ds.closeall();
    log.browse();
    return true;
  }
  x.ds.closeall();
  x.nm = 1;
  if (x.nr != x.nc) {
    showerror("Input data is not a network: not square matrix.");
    return false;
  }
  // No check for an empty list follows, because a network with at least one node has a main
  // component: without any ties each node is its own, and node 1 is taken.
  const std::vector<std::int32_t> members = maincomponent(x);
  setselectionlist(x.rdsl, members);
  x.cdsl.copy(x.rdsl);
  // The input's title is dropped here, whereas removing isolates extends it.
  x.title.clear();
  const std::string out = datafolderfn(s.outputfn);
  if (!x.savedsl(out)) {
    log.browse();
    return true;
  }
  x.ds.closeall();
  if (static_cast<std::int32_t>(members.size()) <= displaylimit) {
    tsmatds y;
    if (y.load(out)) writematrix(log, y, pagesize, -1, -1, 1, "0", y.title);
    y.ds.closeall();
  }
  log.lf(1);
  log.writeline("Main component saved as dataset " + s.outputfn);
  log.browse();
  return true;
}

}  // namespace vt
