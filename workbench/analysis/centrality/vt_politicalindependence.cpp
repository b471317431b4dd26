/*
 * Scores the nodes of an undirected network for political independence, and prints and saves the
 * result. The two political independence runs load and check their data, recode missing cells,
 * build the arc lists, apply the outgroup discount and only then take the cell values, an order
 * the results depend on. The kernel does the scoring, and plioutput writes the scores and, if
 * asked, the partial scores as one save. Input that the user can correct sets keepopen, which
 * overrides any other outcome so that the caller can leave its form up.
 */
#include "workbench/analysis/centrality/vt_politicalindependence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/centrality/upoliticalindependence.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

// Indexed by method - 1, which is why the run clamps the method to 1 to 3 first.
const char* const plimethods[3] = {"1", "2", "3"};

namespace {

// Used only for the cut in pliarcs.
constexpr double plitolerance = 0.0003;

// Text that is no number, or a value of 1E37 and above, counts as 0. An unreadable beta or
// discount is thus taken as 0 and not reported here.
double plinumber(const std::string& text) {
  double v = 0;
  if (strtodouble(text, v, false, 0) != 0 || v >= 1E37) return 0;
  return v;
}

// Text that is no integer gives n - 1, the longest a path without repeated nodes can be: 9 links
// among 10 nodes.
std::int32_t plimaxdist(const std::string& text, std::int32_t n) { return intsetting(text, n - 1); }

// Refused before anything is allocated, as the geodesic cube is.
bool plicubefits(std::int32_t n) {
  // Worked out in long double because the product outgrows 32 bits early: 2000 nodes need 2000 x
  // 2000 x 2000 x 4 = 32,000,000,000 bytes.
  const long double bytes = static_cast<long double>(n) * n * n * static_cast<long double>(sizeof(float));
  if (bytes <= static_cast<long double>(geodesiccubelimit) &&
      bytes <= static_cast<long double>(std::numeric_limits<std::int64_t>::max()))
    return true;
  const std::string s = std::to_string(n);
  showerror("ERROR: Cannot build the partial scores of " + s + " nodes: their " + s + " x " + s + " x " + s +
            " cells need more than " + std::to_string(geodesiccubelimit) + " bytes.");
  return false;
}

// The cells, 0-based, row after row.
std::vector<float> plivalues(const tsmat& m) {
  // The matrix must be square, as n is taken from the rows alone. Cells are read from 1 and stored
  // from 0: with n = 4, cell (2, 3) lands at 1 x 4 + 2 = 6.
  const std::int32_t n = m.nr;
  std::vector<float> v(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] =
          static_cast<float>(m.fget(i, j));
  return v;
}

// An arc wherever some network's cell is at least 0.0003 in size, the
// diagonal included; in data whose largest cell is below 1, at least 0.0003
// of that cell, so that ties in small units (1E-8) are ties still.
std::vector<std::vector<std::int32_t>> pliarcs(const std::vector<const tsmat*>& nets, std::int32_t n) {
  std::vector<std::vector<std::int32_t>> arcs(static_cast<std::size_t>(n));
  // Missing cells are kept out of the maximum, where their huge value would hide that the real
  // ties are small.
  double largest = 0;
  for (const tsmat* m : nets)
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (const double x = std::fabs(static_cast<double>(m->fget(i, j))); x < missingthreshold)
          largest = std::max(largest, x);
  // A largest cell of 5 gives a cut of 0.0003, one of 1E-8 gives 3E-12. In data of zeros only the
  // cut is 0, so the test x > 0 below is what keeps empty cells from becoming arcs.
  const double cut = plitolerance * std::min(1.0, largest);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      for (const tsmat* m : nets)
        if (const double x = std::fabs(static_cast<double>(m->fget(i, j))); x >= cut && x > 0) {
          // Alters are stored from 0, in rising order. The break keeps a pair tied in both
          // networks from being listed twice.
          arcs[static_cast<std::size_t>(i - 1)].push_back(j - 1);
          break;
        }
  return arcs;
}

// The outgroup discount on the cells of every network (the arcs stay as
// they were). False with the reason given when the attribute does not fit.
bool plidiscount(const politicalindependencesettings& s, const std::vector<tsmat*>& nets, std::int32_t n,
                 bool& keepopen) {
  if (s.attribfn.empty()) return true;
  tsmatds attr;
  // A dataset that does not load leaves keepopen as it was, unlike the refusals below.
  if (!attr.load(s.attribfn)) return false;
  if (s.column < 1 || s.column > attr.nc) {
    showerror("Select a column of the attribute dataset " + s.attribfn + ".");
    keepopen = true;
    return false;
  }
  // Rows are matched to nodes by position, not by label. Extra rows are allowed and ignored.
  if (attr.nr < n) {
    showerror("Attribute dataset " + s.attribfn + " must have a row for every node of the network.");
    keepopen = true;
    return false;
  }
  // A node of unknown group is neither in nor out of another's group.
  for (std::int32_t i = 1; i <= n; ++i)
    if (ismissing(attr.fget(i, s.column))) {
      showerror("ERROR: Attribute dataset " + s.attribfn + " has a missing value in column " +
                std::to_string(s.column) + " for node " + std::to_string(i) +
                ": the outgroup discount needs the group of every node.");
      keepopen = true;
      return false;
    }
  // Cells between nodes of different groups are multiplied by this: a tie of 2 with a discount of
  // 0.5 becomes 1. The diagonal and cells within a group keep their value. A discount of 0 empties
  // the cells, but the arcs built earlier still stand.
  const double delta = plinumber(s.discount);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j)
      if (i != j && attr.fget(i, s.column) != attr.fget(j, s.column))
        for (tsmat* m : nets) m->fput(i, j, static_cast<double>(m->fget(i, j)) * delta);
  return true;
}

void pliattributelines(logfile& log, const politicalindependencesettings& s) {
  if (s.attribfn.empty()) return;
  log.putfn("Input attribute dataset:", s.attribfn);
  log.putstr("Attribute column:", s.columntext);
}

// The scores and, with diagnostics, the partial scores: printed and saved.
bool plioutput(logfile& log, const politicalindependencesettings& s, const tsmat& net,
               const politicalindependenceresult& r, const std::vector<float>& partials) {
  const std::int32_t n = net.nr;
  // The scores and the partial scores are one save.
  tsavegroup outputs;
  tsmatds meas;
  // Leaving here, or at the later allocation, skips commit() on the group.
  if (!meas.allocsize(n, 1) || !meas.alloclabels(0)) return false;
  meas.rdvn.copy(net.rdvn);
  meas.cdvn.setvalue(1, "PLI");
  meas.title = "Political Independence";
  for (std::int32_t i = 1; i <= n; ++i) meas.fput(i, 1, r.score[static_cast<std::size_t>(i - 1)]);
  // A failed save is logged but does not stop the printing, so the scores can still be read in the
  // log.
  bool saved = meas.save(s.outputfn);
  if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
  writematrix(log, meas, pagesize, 8, decimals, 1, "0", meas.title);
  // commit() is tried only when the save succeeded, and its own result counts towards the return
  // value.
  if (!s.diagnostics) return saved && outputs.commit();
  tsmat3ds pts;
  if (!pts.allocsize(n, n, n) || !pts.alloclabels(0)) return false;
  for (std::int32_t e = 1; e <= n; ++e) {
    pts.currentmat = e;
    // Level e starts (e - 1) x n x n cells into the block: with n = 3, cell (1, 2) of level 2 is
    // at 9 + 0 + 1 = 10. The layout has to match the one the kernel fills.
    const float* level = partials.data() + static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(n) * n;
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        pts.fput(
            i, j,
            level[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)]);
  }
  // Rows, columns and levels are all the same nodes, so all three take the network's row labels.
  pts.rdvn.copy(net.rdvn);
  pts.cdvn.copy(net.rdvn);
  pts.mdvn.copy(net.rdvn);
  pts.title = "Partial scores";
  writematrixlevels(log, pts, 32000, -1, decimals, 1, "0");
  if (!pts.save(s.partialsfn)) {
    log.writeline("ERROR: The output dataset " + s.partialsfn + " could not be saved.");
    // Losing the partial scores also holds back the commit of the scores saved above.
    saved = false;
  }
  return saved && outputs.commit();
}

// A symmetric network of the named dataset; the reason given and
// keepopen set otherwise. False also when it does not load (no word: the
// load said why).
bool pliundirected(tsmatds& m, const std::string& name, const std::string& message, bool& keepopen) {
  if (!m.load(name)) return false;
  if (!m.IsSymmetric()) {  // a matrix that is not square is not symmetric either
    showerror(message);
    keepopen = true;
    return false;
  }
  return true;
}

// A missing cell is no path and no tie strength: recoded to 0 before the
// arcs are built, and said once per network.
void plimissing(logfile& log, tsmat& m, const std::string& name) {
  // Changes the matrix in place, so what is computed from it later sees zeros. Nothing is logged
  // when no cell was missing.
  if (const std::int64_t count = recodemissingcells(m); count > 0)
    writemissingrecoded(log, "political independence", name, count);
}

// The length of the longest arc list, where a node tied to itself counts as its own alter. Lists
// of 2, 0 and 3 arcs give 3, and no arcs at all give 0.
std::int32_t plimostalters(const std::vector<std::vector<std::int32_t>>& arcs) {
  std::size_t m = 0;
  for (const auto& a : arcs) m = std::max(m, a.size());
  return static_cast<std::int32_t>(m);
}

}  // namespace

plioutcome runpoliticalindependence(const politicalindependencesettings& s) {
  // A method below 1 is run as 1 and one above 3 as 3; the log shows the clamped value.
  const std::int32_t method = std::clamp(s.method, 1, 3);
  logfile log("QMZ Power", logbanner);
  log.putfn("Input network dataset:", s.netfn);
  pliattributelines(log, s);
  log.putfn("Output measures:", s.outputfn);
  log.putstr("Max distance:", s.maxdist.empty() ? "n-1" : s.maxdist);
  log.putstr("Beta disattenuation:", s.beta);
  log.putstr("Method:", plimethods[method - 1]);
  if (method != 1) log.putstr("X discount:", s.xdiscount);
  log.lf(1);
  bool keepopen = false;
  plioutcome outcome = plioutcome::closed;
  // Early returns leave only the lambda, so the log is shown and the outcome settled in every case
  // that does not throw.
  [&] {
    tsmatds net;
    if (!pliundirected(net, s.netfn, "Network must be undirected.", keepopen)) return;
    const std::int32_t n = net.nr;
    // Asked before the network is changed or scored, and only when partial scores are wanted.
    if (s.diagnostics && !plicubefits(n)) {
      keepopen = true;
      return;
    }
    plimissing(log, net, s.netfn);
    politicalindependenceinput in;
    in.n = n;
    // Built from the undiscounted cells. After the discount, a tie between groups could fall below
    // the cut and drop out of the paths.
    in.arcs = pliarcs({&net}, n);
    if (!plidiscount(s, {&net}, n, keepopen)) return;
    // Taken after the discount, so the kernel gets the reduced strengths along with the full set
    // of arcs.
    in.value = plivalues(net);
    in.beta = plinumber(s.beta);
    in.maxdist = plimaxdist(s.maxdist, n);
    in.method = method;
    const std::int32_t m = plimostalters(in.arcs);
    // Only a message: method 1 goes on with empty arc lists, while the other methods still depend
    // on x being defined.
    if (m < 1) showerror("No ties ...");
    const bool defined = politicalindependencex(in.beta, plinumber(s.xdiscount), m, in.x);
    // Method 1 carries on without x, and the log then says "undefined". For the others the run
    // stops: with one alter at most, the formula would divide by ln 1, which is 0.
    if (!defined && method != 1) {
      showerror(in.beta == 0 ? "Beta must not be 0 with methods 2 and 3."
                             : "Every node has at most one alter: x (ln 2 - ln |beta|) / ln 1 is undefined.");
      log.writeline("x is undefined; nothing computed.");
      keepopen = true;
      return;
    }
    log.lf(1);
    log.writeline("Value of x: " + (defined ? realstr(0, 5, in.x) : std::string("undefined")));
    std::vector<float> partials;
    // The cast makes the whole product size_t; n x n x n in 32 bits would overflow from n = 1291
    // on.
    if (s.diagnostics) partials.assign(static_cast<std::size_t>(n) * n * n, 0.0f);
    const politicalindependenceresult r = politicalindependence(in, s.diagnostics ? partials.data() : nullptr);
    for (const std::string& f : r.faults) log.writeline(f);
    if (plioutput(log, s, net, r, partials)) outcome = plioutcome::saved;
  }();
  log.browse();
  // A request to keep the form open wins over the outcome of the run.
  return keepopen ? plioutcome::keepopen : outcome;
}

// Scores a positive and a negative network together: a tie in either one makes an arc, but the
// strengths come from the positive one alone. The method is fixed at 1, so the method and x
// discount in the settings are not read.
plioutcome runpli2(const politicalindependencesettings& s) {
  logfile log("QMZ Power", logbanner);
  log.putfn("Positive network dataset:", s.netfn);
  log.putfn("Negative network dataset:", s.negfn);
  pliattributelines(log, s);
  log.putfn("Output measures:", s.outputfn);
  log.putstr("Max distance:", s.maxdist.empty() ? "n-1" : s.maxdist);
  log.putstr("Alpha disattenuation:", s.beta);
  log.lf(1);
  bool keepopen = false;
  plioutcome outcome = plioutcome::closed;
  [&] {
    tsmatds pos, neg;
    if (!pliundirected(pos, s.netfn, "Positive tie network must be undirected.", keepopen)) return;
    if (!pliundirected(neg, s.negfn, "Negative tie network must be undirected.", keepopen)) return;
    // Must hold before pliarcs, which reads both matrices up to the same n.
    if (pos.nr != neg.nr) {
      showerror("Positive and negative networks must be the same size.");
      keepopen = true;
      return;
    }
    const std::int32_t n = pos.nr;
    if (s.diagnostics && !plicubefits(n)) {
      keepopen = true;
      return;
    }
    plimissing(log, pos, s.netfn);
    plimissing(log, neg, s.negfn);
    politicalindependenceinput in;
    in.n = n;
    in.arcs = pliarcs({&pos, &neg}, n);
    // Both matrices are discounted, with the arcs already fixed by the line above.
    if (!plidiscount(s, {&pos, &neg}, n, keepopen)) return;
    in.value = plivalues(pos);
    in.beta = plinumber(s.beta);
    in.maxdist = plimaxdist(s.maxdist, n);
    in.method = 1;
    if (plimostalters(in.arcs) < 1) showerror("No ties ...");
    std::vector<float> partials;
    if (s.diagnostics) partials.assign(static_cast<std::size_t>(n) * n * n, 0.0f);
    const politicalindependenceresult r = politicalindependence(in, s.diagnostics ? partials.data() : nullptr);
    // The labels of the output are those of the positive network.
    if (plioutput(log, s, pos, r, partials)) outcome = plioutcome::saved;
  }();
  log.browse();
  return keepopen ? plioutcome::keepopen : outcome;
}

bool runqmzpower(const politicalindependencesettings& s) {
  logfile log("QMZ Power", logbanner);
  log.putfn("Input network dataset:", s.netfn);
  log.putfn("Input attribute dataset:", s.attribfn);
  log.putstr("Attribute column:", s.columntext);
  log.putfn("Output measures:", s.outputfn);
  log.lf(1);
  bool saved = false;
  [&] {
    tsmatds net;
    if (!net.load(s.netfn)) return;
    tsmatds meas;
    if (!meas.allocsize(net.nr, 1) || !meas.alloclabels(0)) return;
    meas.zerofill(true);
    meas.rdvn.copy(net.rdvn);
    meas.cdvn.setvalue(1, "QMZ");
    meas.title = "QMZ Power";
    saved = meas.save(s.outputfn);
    if (!saved) log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    writematrix(log, meas, pagesize, 8, decimals, 1, "0", meas.title);
  }();
  log.browse();
  return saved;
}

}  // namespace vt
