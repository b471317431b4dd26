/*
 * Tests the correlation of two networks by shuffling node labels inside categories only. A run
 * sets the identity order, takes the observed correlation, sorts the nodes into category lists,
 * then repeatedly reshuffles those lists into id and recomputes the correlation from prepared
 * cells. The order, the category lists and the engine's cells are shared state, so preparation
 * must come before any correlation. The report reads the totals and summaries left by the last
 * run.
 */
#include "kernels/qap/urestrictedqap.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"
#include "core/vectors/utvec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/qap/uqapcells.h"
#include "kernels/stats/permutationties.h"

namespace vt {

struct trqapcorr::engine {
  qapcells cells;
};

trqapcorr::trqapcorr() : e_(std::make_unique<engine>()) {}
// Defined here, where engine is complete, because destroying the unique_ptr needs the full type.
trqapcorr::~trqapcorr() = default;

void trqapcorr::calccorr(tcorr& c) {
  c.clear();
  e_->cells.correlation(id.cell.data(), c.d);
}

void trqapcorr::calcobserved(const tsmat& a, const tsmat& b) {
  e_->cells.prepare(a, b, n, sym, true);
  calccorr(obs);
}

// Example: texts b, a, b give map = 1, 2, 1 and ncat = 2, with the lists {1, 3} and {2}. A group
// longer than n is accepted and its extra entries are not read.
bool trqapcorr::makecategories(tvec& group) {
  map.allocate(std::max(n, 1), true);
  map.n = n;
  if (group.n <= 0) {
    group.allocate(n, true);
    group.n = n;
    for (std::int32_t i = 1; i <= n; ++i) group.vput(i, tvariant(std::int32_t{1}));
  }
  if (group.n < n) return false;
  // Categories numbered in order of first appearance of their texts.
  std::unordered_map<std::string, std::int32_t> seen;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The size is read before the insertion, so a new text gets the next free number; a text
    // already seen keeps its old one.
    auto [it, added] = seen.emplace(group.sget(i), static_cast<std::int32_t>(seen.size()) + 1);
    map[i] = it->second;
  }
  ncat = static_cast<std::int32_t>(seen.size());
  cat.clear();
  cat.resize(static_cast<std::size_t>(ncat) + 1);
  for (std::int32_t k = 1; k <= ncat; ++k) cat[static_cast<std::size_t>(k)] = std::make_unique<tivec>();
  for (std::int32_t j = 1; j <= n; ++j) cat[static_cast<std::size_t>(map[j])]->iappend(j);
  return true;
}

// Every list is shuffled and rewound before any node draws. Category k hands out exactly as many
// values as it has nodes, so id stays a permutation. With lists {1, 3} and {2}, shuffling the
// first to {3, 1} gives id = 3, 2, 1.
void trqapcorr::permutewithincategories() {
  for (std::int32_t k = 1; k <= ncat; ++k) {
    tivec& c = *cat[static_cast<std::size_t>(k)];
    c.randomlypermute(false);
    c.resetcurrent();
  }
  for (std::int32_t j = 1; j <= n; ++j) id[j] = cat[static_cast<std::size_t>(map[j])]->getnextvalue();
}

bool trqapcorr::run(const tsmat& a, const tsmat& b, tvec& group, std::int64_t numperm, trqapcorrrec& result,
                    std::optional<std::uint32_t> seed) {
  if (seed) globalseed = *seed;
  n = std::max<std::int32_t>(0, std::min({a.nr, a.nc, b.nr, b.nc}));
  try {
    id.allocate(std::max(n, 1), false);
  } catch (const eallocerror&) {
    return false;
  }
  id.n = n;
  for (std::int32_t i = 1; i <= n; ++i) id[i] = i;

  // The observed value over the cell set of the current sym (every
  // off-diagonal cell on a fresh object).
  calcobserved(a, b);
  q.obscorr = obs.d.corr;
  q.obsn = std::llround(obs.d.n);
  if (!makecategories(group)) return false;
  // Two symmetric matrices hold each pair twice, so the lower triangle suffices: 10 nodes give 45
  // cells instead of 90.
  sym = a.IsSymmetric() && b.IsSymmetric();

  // The permuted correlations run over the cell set of the new sym; the
  // observed one is compared in that same form, so that the identity
  // permutation ties with it exactly.
  e_->cells.prepare(a, b, n, sym, true);
  calccorr(temp);
  const double reference = temp.d.corr;

  s.clear();
  s2.clear();
  q.nperm = q.ngreat = q.nless = 0;
  // Starts at 1 because the observed alignment counts as one of numperm: 1000 means 999 draws.
  // With numperm 1 or less nothing is drawn and both p-values become 1.
  for (std::int64_t k = 1; k < numperm; ++k) {
    q.nperm += 1;
    permutewithincategories();
    calccorr(temp);
    const double scale = permutationunitscale(temp.d.corr, reference);
    if (permutationatleast(temp.d.corr, reference, scale)) q.ngreat += 1;
    if (permutationatmost(temp.d.corr, reference, scale)) q.nless += 1;
    s.addcase(temp.d.corr);
    s2.addcase(temp.d.n);
  }
  s.calc();
  s2.calc();
  // With ngreat = 4 out of 999 draws this is 5 / 1000 = 0.005.
  q.pgreat = static_cast<double>(q.ngreat + 1) / static_cast<double>(q.nperm + 1);
  q.pless = static_cast<double>(q.nless + 1) / static_cast<double>(q.nperm + 1);
  q.avgcorr = static_cast<double>(s.mean);
  q.sdcorr = static_cast<double>(s.stddev);
  result = q;
  return true;
}

bool trqapcorr::table(tsmatds& m, const std::string& xname, const std::string& yname) const {
  const trqapcorr& t = *this;
  if (!m.allocsize(1, 6)) return false;
  m.rdvn.allocate(1, true);
  m.rdvn.n = 1;
  m.rdvn.setvalue(1, "Pearson Correlation:");
  m.cdvn.allocate(6, true);
  m.cdvn.n = 6;
  const char* const cols[6] = {"Observed", "Significance", "Average", "Std Dev", "Cases", "SDofN"};
  for (std::int32_t j = 1; j <= 6; ++j) m.cdvn.setvalue(j, cols[j - 1]);
  m.setvalue(1, 1, static_cast<float>(t.q.obscorr));
  m.setvalue(1, 2, static_cast<float>(t.q.obscorr >= 0 ? t.q.pgreat : t.q.pless));
  m.setvalue(1, 3, static_cast<float>(t.s.mean));
  m.setvalue(1, 4, static_cast<float>(t.s.stddev));
  m.setvalue(1, 5, static_cast<float>(t.q.obsn));
  // Missing cells of the two matrices can overlap differently under each permutation, so the
  // number of usable pairs may vary.
  m.setvalue(1, 6, static_cast<float>(t.s2.stddev));
  m.title = "QAP results for " + xname + " * " + yname + " (" + std::to_string(t.q.nperm) + " permutations)";
  return true;
}

bool rqapglue(const tsmat& a, const tsmat& b, tvec& group, std::int64_t numperm, trqapcorrrec& result, tsmatds& table,
              std::optional<std::uint32_t> seed) {
  trqapcorr t;
  if (!t.run(a, b, group, numperm, result, seed)) return false;
  return t.table(table, "x", "y");
}

}  // namespace vt
