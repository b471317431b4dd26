/*
 * Cuts a valued square matrix at each distinct value and keeps the components of each cut graph as
 * one column of a partition matrix. runvaluedcomponents loads and checks the input, calls
 * valuedcomponents, then saves the partitions and prints the dendrogram. valuedcomponents collects
 * the cut values, labels the columns, and takes one of two routes: a single sorted sweep with
 * union-find where ties only accumulate, or a fresh graph for each cut. Both routes need the cuts
 * sorted in the operator's direction and report a step per cut, at which the user can stop the
 * run.
 */
#include "workbench/analysis/subgroups/vt_valuedcomponents.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>
#include <vector>

#include "core/datasets/utimatds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/names/ufilenames.h"
#include "kernels/graphs/utnodelist.h"
#include "kernels/graphs/uunionfind.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/utextdendrogram.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

namespace {

// realstr(0, -1, v) for each cut value; where labels collide, the values
// concerned get more decimals until they differ (and, past 15 decimals,
// their position in the list). Labels collide when they read as the same
// number: "3.0" for 2.97 beside "3" for 3 tells no cut from the other.
// What a label says: the number it reads as (its " #k" suffix and any
// text that is no number say themselves).
std::string labelkey(const std::string& text) {
  // Labels are compared as numbers, not as text: "3.0" and "3" both give the key "3". A label with
  // a " #k" suffix is returned before any parsing, so it stays distinct from the plain number in
  // front of it.
  double v = 0;
  if (text.find(" #") != std::string::npos || strtodouble(text, v, false, 0) != 0) return text;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Starts with one decimal each and repeats until no key has two holders. With 2.97 and 3 both keys
// are "3", so both values go to two decimals, where 2.97 and 3 read differently. Only the labels
// that clash are lengthened.
std::vector<std::string> vccutlabels(const std::vector<double>& cuts) {
  std::vector<std::string> label(cuts.size());
  std::vector<std::int32_t> decimals(cuts.size(), 1);
  for (std::size_t c = 0; c < cuts.size(); ++c) label[c] = realstr(0, -1, cuts[c]);
  // A lengthened label can run into one from another group, so the groups are built afresh on each
  // pass until a pass finds no clash.
  for (bool clash = true; clash;) {
    clash = false;
    std::map<std::string, std::vector<std::size_t>> holders;
    for (std::size_t c = 0; c < cuts.size(); ++c) holders[labelkey(label[c])].push_back(c);
    for (const auto& [text, which] : holders) {
      if (which.size() < 2) continue;
      clash = true;
      for (const std::size_t c : which) {
        // Below 15 decimals the count grows by one a pass; after that the list position is added.
        // Positions are unique, so the loop is sure to end.
        if (decimals[c] < 15) label[c] = realstr(0, -++decimals[c], cuts[c]);
        else label[c] = realstr(0, -15, cuts[c]) + " #" + std::to_string(c + 1);
      }
    }
  }
  return label;
}

}  // namespace

bool valuedcomponents(timat& partitions, const tmat& x, std::int32_t op, bool& stopped) {
  stopped = false;
  const std::int32_t n = std::max(std::min(x.nr, x.nc), 0);
  const auto* single = dynamic_cast<const tsmat*>(&x);
  auto cell = [&](std::int32_t i, std::int32_t j) -> double {
    return single ? static_cast<double>(single->getvalue(i, j)) : static_cast<double>(x.fget(i, j));
  };
  auto missing = [](double v) { return v >= missingthreshold; };
  // Operators 0 to 2 take the cuts from high to low. Under "Greater than" a falling cut lets more
  // ties through, so each column's components contain those of the column before.
  const bool descending = op >= 0 && op <= 2;

  // The cut values, and whether the input reads the same both ways.
  std::vector<double> cuts;
  bool symmetric = true;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double v = cell(i, j);
      if (!missing(v)) cuts.push_back(v);
      if (j > i && symmetric) {
        const double w = cell(j, i);
        // Two missing cells facing each other count as equal, but a value facing a missing cell
        // makes the input asymmetric, which sends it to the slower route below.
        symmetric = v == w || (missing(v) && missing(w));
      }
    }
  std::sort(cuts.begin(), cuts.end());
  // unique drops only neighbouring repeats, so the sort must come first. Equality is exact here:
  // two values that differ at all each keep a cut and a column.
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  if (descending) std::reverse(cuts.begin(), cuts.end());

  const auto k = static_cast<std::int32_t>(cuts.size());
  // With no value to cut at, k is 0 and the result has no columns; runvaluedcomponents tests for
  // that after the call.
  partitions.allocate(n, k, 1, true, true);
  if (!partitions.alloclabels(0)) return false;
  for (std::int32_t i = 1; i <= n; ++i) partitions.rdvn.setvalue(i, x.getrowlabel(i));
  const std::vector<std::string> labels = vccutlabels(cuts);
  for (std::int32_t c = 1; c <= k; ++c) partitions.cdvn.setvalue(c, labels[static_cast<std::size_t>(c - 1)]);

  sys::progressscope progress("Valued components", k, std::min<std::int32_t>(std::max(k, 1), 100));
  // Component vectors are indexed by node number from 1, so both routes must supply n + 1 entries,
  // with entry 0 unread.
  auto store = [&](std::int32_t c, const std::vector<std::int32_t>& comp) {
    for (std::int32_t i = 1; i <= n; ++i) partitions.iput(i, c, comp[static_cast<std::size_t>(i)]);
  };

  // Operators 2 and 5 are kept out because their ties do not accumulate: under "Equal to" a tie of
  // 3 passes at cut 3 but not at cut 2, and a merge in the union-find is not undone.
  if (symmetric && op != 2 && op != 5) {
    // A threshold operator on a symmetric input: the ties passing it at each
    // cut are those passing at the cut before and then some, so the ties are
    // sorted once and merged as the cuts pass them.
    std::vector<std::tuple<double, std::int32_t, std::int32_t>> ties;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = i + 1; j <= n; ++j)
        if (const double v = cell(i, j); !missing(v)) ties.emplace_back(v, i, j);
    // Ties are put in the same order as the cuts, so those that pass a cut form a prefix of the
    // list.
    std::sort(ties.begin(), ties.end());
    if (descending) std::reverse(ties.begin(), ties.end());
    unionfind sets(n);
    std::size_t next = 0;
    for (std::int32_t c = 1; c <= k; ++c) {
      const double cut = cuts[static_cast<std::size_t>(c - 1)];
      // next is carried from cut to cut, so each tie is merged at most once. With ties 5, 3, 1 and
      // cuts 5, 3, 1, 0 under "Greater than", cut 5 merges nothing, cut 3 merges the tie of 5, cut
      // 1 that of 3 and cut 0 that of 1.
      for (; next < ties.size() && comparecut(op, std::get<0>(ties[next]), cut, false); ++next)
        sets.unite(std::get<1>(ties[next]), std::get<2>(ties[next]));
      store(c, sets.labels());
      if (progress.monitor().step(c)) {
        // stopped is what tells the caller a user's stop from a lack of memory, since both return
        // false.
        stopped = true;
        return false;
      }
    }
    return true;
  }

  tnodelist g;
  for (std::int32_t c = 1; c <= k; ++c) {
    const double cut = cuts[static_cast<std::size_t>(c - 1)];
    // This route serves asymmetric input and the two equality operators. It keeps i -> j and j ->
    // i as separate arcs and starts a graph for each cut, because ties may vanish from one cut to
    // the next.
    if (!g.allocate(n, n, 1, true, true)) return false;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (const double v = cell(i, j); i != j && !missing(v) && comparecut(op, v, cut, false)) g.appendalter(i, j);
    std::int32_t count = 0;
    const arrayofinteger comp = g.getcomponents(count);
    // The loop runs only when there is a cut, hence at least one node, so an empty vector means
    // failure and not an empty graph.
    if (comp.empty()) return false;
    store(c, comp);
    if (progress.monitor().step(c)) {
      stopped = true;
      return false;
    }
  }
  return true;
}

bool runvaluedcomponents(const valuedcomponentssettings& s) {
  // The operator indexes valuedoperators, which has six entries; clamping turns 7 into 5 and -1
  // into 0 before the lookup.
  const std::int32_t op = std::clamp(s.operation, 0, 5);
  logfile log("VALUED COMPONENTS", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putstr("Type of data:", valuedoperators[op]);
  log.putfn("Output dataset:", s.outputfn);
  log.lf(1);

  tsmatds input;
  const bool loaded = input.load(s.inputfn);
  // Closed before the result is tested, so the files are released on the failure path as well.
  input.ds.closeall();
  if (!loaded) {
    // The data library has said why.
    log.writeline("The input dataset could not be read. Nothing was saved.");
    log.browse();
    return false;
  }
  if (!squareinput(s.inputfn, input.nr, input.nc)) return false;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  timatds part;
  bool stopped = false;
  // On false, part may be only partly filled, so the run ends before anything is saved or printed.
  if (!valuedcomponents(part, input, op, stopped)) {
    log.writeline(stopped ? stoppedlogline : "Not enough memory for the partitions. Nothing was saved.");
    log.browse();
    return false;
  }
  if (part.nr == 0 || part.nc == 0) {
    log.writeline("The input dataset holds no value to cut at. Nothing was saved.");
    log.browse();
    return false;
  }
  part.title = "Valued Component Partitions";
  // The dendrogram is printed even when saving fails; only the closing line and the return value
  // depend on saved.
  const bool saved = part.save(s.outputfn, integerdt);
  printtextdendrogram(log, part, false);
  if (saved) log.writeline("Partitions saved as dataset " + barename(s.outputfn));
  log.browse();
  return saved;
}

}  // namespace vt
