#include "workbench/analysis/centrality/xhierarchicalreduction.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/firstgen/umatrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "kernels/centrality/ubetweenness.h"
#include "platform/system/messages.h"
#include "textio/uclusterdiagram.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"

namespace vt {

hierarchicalreductionsettings& hierarchicalreductionoptions() {
  static hierarchicalreductionsettings the;
  return the;
}

std::vector<std::vector<bool>> betweennessreduction(const matrix& x) {
  const std::int32_t n = x.nr;
  std::vector<bool> present(static_cast<std::size_t>(n) + 1, true);
  present[0] = false;
  std::vector<std::vector<bool>> passes;
  // Ties of nodes with zero betweenness are dropped as they go.
  std::vector<std::vector<bool>> tie(static_cast<std::size_t>(n) + 1,
                                     std::vector<bool>(static_cast<std::size_t>(n) + 1));
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended v = x.fget(i, j);
      tie[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = v > 0 && v < 1E37;
    }
  std::int32_t left = n;
  while (left > 0) {
    passes.emplace_back(present.begin() + 1, present.end());
    int2way lists(static_cast<std::size_t>(n) + 1, std::vector<std::int32_t>(1, 0));
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j)
        if (j != i && (tie[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] ||
                       tie[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]))
          lists[static_cast<std::size_t>(i)].push_back(j);
    for (auto& row : lists) row[0] = static_cast<std::int32_t>(row.size()) - 1;
    std::vector<double> bet;
    nodebetweennesskernel(lists, bet, n);
    bool removed = false;
    for (std::int32_t v = 1; v <= n; ++v) {
      if (bet[static_cast<std::size_t>(v)] >= 0.0003) continue;
      for (std::int32_t j = 1; j <= n; ++j) {
        tie[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)] = false;
        tie[static_cast<std::size_t>(j)][static_cast<std::size_t>(v)] = false;
      }
      if (present[static_cast<std::size_t>(v)]) {
        present[static_cast<std::size_t>(v)] = false;
        --left;
        removed = true;
      }
    }
    if (!removed) break;
  }
  return passes;
}

namespace {

std::string passlabel(std::int32_t r) {
  std::string t = std::to_string(r);
  return t.size() < 4 ? std::string(4 - t.size(), ' ') + t : t;
}

}  // namespace

void hierarchicalreductionrun(const hierarchicalreductionsettings& s) {
  logfile log("Successive Node Elimination by Betweenness", "vantor");
  log.dataset(s.inputfn);
  log.lf(1);
  smatrix x;
  if (x.load(s.inputfn) != 0) {
    log.closelogfile();
    return;
  }
  if (!x.square()) {
    showerror("ERROR: File " + s.inputfn + " does not contain a square matrix.");
    log.closelogfile();
    return;
  }
  if (const std::int64_t missing = countmissingties(x); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  const std::int32_t n = x.n();
  const std::vector<std::vector<bool>> passes = betweennessreduction(x);
  const std::int32_t L = static_cast<std::int32_t>(passes.size());
  simatrix h, p;
  if (h.allocsize(L, n) != 0 || p.allocsize(1, n) != 0) {
    log.closelogfile();
    return;
  }
  h.alloclabels(0);
  p.alloclabels(0);
  h.cdvn.copy(x.cdvn);
  p.cdvn.copy(x.cdvn);
  for (std::int32_t r = 1; r <= L; ++r) {
    h.rdvn.sput(r, passlabel(r));
    for (std::int32_t c = 1; c <= n; ++c)
      h.iput(r, c, passes[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] ? 1 : 0);
  }
  for (std::int32_t c = 1; c <= n; ++c) {
    std::int32_t sum = 0;
    for (std::int32_t r = 1; r <= L; ++r) sum += h.iget(r, c);
    p.iput(1, c, sum);
  }
  h.title = "Successive Reduction of " + s.inputfn + " via Betweenness";
  p.title = "Partition Based on Successive Reduction of " + s.inputfn + " via Betweenness";
  tsavegroup outputs;  // both outputs or neither
  if (p.save(s.partfn) != 0) {
    log.closelogfile();
    return;
  }
  p.display(log, pagesize, -1, -1);
  if (h.save(s.setsfn) != 0 || !outputs.commit()) {
    log.closelogfile();
    return;
  }
  lastoutput = s.setsfn;
  // Nodes that fall away in the same pass side by side, the last pass first;
  // the saved sets keep the input's order.
  sivector order;
  sortclustercolumns(h, order, false, 0);
  simatrix shown;
  if (shown.allocsize(L, n) != 0) {
    log.closelogfile();
    return;
  }
  shown.alloclabels(0);
  shown.title = h.title;
  for (std::int32_t r = 1; r <= L; ++r) {
    const std::int32_t from = L + 1 - r;
    shown.rdvn.sput(r, h.rdvn.sget(from));
    for (std::int32_t c = 1; c <= n; ++c) shown.iput(r, c, h.iget(from, order[c]));
  }
  for (std::int32_t c = 1; c <= n; ++c) shown.cdvn.sput(c, h.cdvn.sget(order[c]));
  shown.display(log, pagesize, -1, 0);
  log.writeline("Partition vector saved as dataset " + s.partfn);
  log.writeline("Hierarchically nested dependency sets saved as dataset " + s.setsfn);
  log.browse();
}

}  // namespace vt
