/*
 * Follows each structural hole, an ego tied to two alters that are not tied to each other, from
 * one period to another and reports by attribute values how many stayed, dissolved or closed.
 * setup builds the ties, the row names and the lookup tables from value positions to rows. run
 * lists the holes with their outcomes when the periods differ from the last listing, then tallies
 * them into counts. The list holds nodes and not values, so values can be remapped and tallied
 * again without a new search.
 */
#include "workbench/analysis/ego/utholeschangewithattribs.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/matrices/utsmat3.h"
#include "workbench/analysis/ego/utegoundirtriadchangewithattribs.h"

namespace vt {

namespace {
const char* const holechangecolumns[4] = {"fT1Broker", "pUnChanged", "pDissolved", "pClosed"};
}

void tholeschangewithattribs::setup(const tsmat3& mat, const tivec& vec, std::int32_t egodef, std::int32_t alterdef) {
  nnodes = mat.calcn();
  egotiedef = egodef;
  altertiedef = alterdef;
  egoties_.build(mat, egodef);
  alterties_.build(mat, alterdef);
  // Marks the hole list as stale, since the ties it came from have just been replaced.
  listed_ = 0;
  v.copy(vec);
  freq.clearall();
  freq.alloc(nnodes);
  for (std::int32_t i = 1; i <= nnodes; ++i) freq.addcase(attributetext(v[i]), false);
  nval = freq.readn();
  const auto k = static_cast<std::size_t>(nval);
  auto value = [this](std::size_t x) { return freq.dvn.getvalue(static_cast<std::int32_t>(x + 1)); };
  combos.clear();
  // The whole cube is walked, so most mixed pairs turn up twice under one sorted name and the
  // search below drops the second. Values 1 and 2 leave 6 names, and the two summary rows bring
  // ntypes to 8.
  for (std::size_t x = 0; x < k; ++x)
    for (std::size_t y = 0; y < k; ++y)
      for (std::size_t z = 0; z < k; ++z) {
        std::string a = value(x), b = value(z);
        const std::string& e = value(y);
        // With "NA" among the three, both alter orders are kept.
        if (a != "NA" && b != "NA" && e != "NA" && b < a) std::swap(a, b);
        std::string name = a + "-" + e + "-" + b;
        if (std::find(combos.begin(), combos.end(), name) == combos.end()) combos.push_back(std::move(name));
      }
  // One summary row per ego value, whatever the alters; these follow all the specific rows.
  for (std::size_t y = 0; y < k; ++y) combos.push_back("?-" + value(y) + "-?");
  ntypes = static_cast<std::int32_t>(combos.size());
  std::unordered_map<std::string, std::int32_t> rowof;
  // Rows are numbered from 1, which leaves 0 free to mean that a combination has no row.
  for (std::size_t r = 0; r < combos.size(); ++r) rowof.emplace(combos[r], static_cast<std::int32_t>(r) + 1);
  specific_.assign(k * k * k, 0);
  summary_.assign(k, 0);
  for (std::size_t x = 0; x < k; ++x)
    for (std::size_t y = 0; y < k; ++y) {
      for (std::size_t z = 0; z < k; ++z) {
        std::string a = value(x), b = value(z);
        // Both orders of the alters therefore share one row: NA and 3 around ego 1 are both
        // counted under 3-1-NA.
        if (b < a) std::swap(a, b);  // always, "NA" included
        const auto at = rowof.find(a + "-" + value(y) + "-" + b);
        specific_[(x * k + y) * k + z] = at == rowof.end() ? 0 : at->second;
      }
      // The summary row depends on the ego's value alone, so one pass over y is enough.
      if (x == 0) summary_[y] = rowof.at("?-" + value(y) + "-?");
    }
  // Needs v and freq, both filled above.
  remap();
  counts.allocsize(ntypes, nvars);
  counts.alloclabels(0);
  counts.zerofill(true);
  counts.title.clear();
  for (std::int32_t r = 1; r <= ntypes; ++r) counts.rdvn.setvalue(r, combos[static_cast<std::size_t>(r - 1)]);
  // nvars must not exceed the four names in holechangecolumns.
  for (std::int32_t c = 1; c <= nvars; ++c) counts.cdvn.setvalue(c, holechangecolumns[c - 1]);
}

// Refreshes each node's value position from v, and has to be called again when v changes. Each
// distinct value is turned into text and looked up once, then served from pos. Its text must
// already be in freq, because the positions index tables sized by nval.
void tholeschangewithattribs::remap() {
  code_.assign(static_cast<std::size_t>(nnodes), 0);
  std::unordered_map<std::int32_t, std::int32_t> pos;
  for (std::int32_t i = 1; i <= nnodes; ++i) {
    const std::int32_t value = v[i];
    auto at = pos.find(value);
    if (at == pos.end()) at = pos.emplace(value, freq.dvn.lookupstr(attributetext(value)) - 1).first;
    code_[static_cast<std::size_t>(i - 1)] = at->second;
  }
}

// Returns a 1-based row of counts, or 0 when there is none. The alters are sorted as in the
// specific_ table, so either order finds the row that run fills.
std::int32_t tholeschangewithattribs::lookupbroker(const std::string& ai, const std::string& ae,
                                                   const std::string& aj) const {
  const std::string name = aj < ai ? aj + "-" + ae + "-" + ai : ai + "-" + ae + "-" + aj;
  const auto at = std::find(combos.begin(), combos.end(), name);
  return at == combos.end() ? 0 : static_cast<std::int32_t>(at - combos.begin()) + 1;
}

// j is the ego in the middle, i and k its alters. Both rows keep their defaults unless the triad
// is an open hole in period t.
ttriadstate tholeschangewithattribs::GetType(std::int32_t t, std::int32_t i, std::int32_t j, std::int32_t k) const {
  ttriadstate s;
  if (istie(t, j, i) && istie(t, j, k) && !isaltertie(t, i, k)) {
    const auto nv = static_cast<std::size_t>(nval);
    const auto ci = static_cast<std::size_t>(code_[static_cast<std::size_t>(i - 1)]);
    const auto cj = static_cast<std::size_t>(code_[static_cast<std::size_t>(j - 1)]);
    const auto ck = static_cast<std::size_t>(code_[static_cast<std::size_t>(k - 1)]);
    s.a = specific_[(ci * nv + cj) * nv + ck];
    s.b = summary_[cj];
  }
  return s;
}

// Takes for granted that the triad was a hole before. The result is also the column of counts: 2
// unchanged, 3 dissolved, 4 closed. Closure is tested first, so alters that are now tied count as
// closed even if the ego has lost them.
std::int32_t tholeschangewithattribs::GetChange(std::int32_t t2, std::int32_t i, std::int32_t j, std::int32_t k) const {
  if (isaltertie(t2, i, k)) return 4;
  if (istie(t2, j, i) && istie(t2, j, k)) return 2;
  return 3;
}

void tholeschangewithattribs::listholes(std::int32_t t1, std::int32_t t2) {
  holes_.clear();
  for (std::int32_t e = 1; e <= nnodes; ++e) {
    const std::uint8_t* et = egoties_.row(t1, e);
    for (std::int32_t j = 1; j < nnodes; ++j) {
      if (j == e || et[j - 1] == 0) continue;
      const std::uint8_t* aj = alterties_.row(t1, j);
      // k starts above j, so each pair of alters is listed once per ego.
      for (std::int32_t k = j + 1; k <= nnodes; ++k)
        if (k != e && et[k - 1] != 0 && aj[k - 1] == 0) holes_.push_back({j, e, k, GetChange(t2, j, e, k)});
    }
  }
  // Periods 1 and 2 give 12, and 2 and 1 give 21. With periods counted from 1 the key is never 0,
  // the value that stands for no list.
  listed_ = 10 * t1 + t2;
}

void tholeschangewithattribs::run(std::int32_t t1, std::int32_t t2) {
  if (listed_ != 10 * t1 + t2) listholes(t1, t2);
  const auto nv = static_cast<std::size_t>(nval);
  // Five slots per row let the outcome serve directly as index: slot 1 counts the holes, 2 to 4
  // their outcomes. Row 0 and slot 0 stay empty.
  tally_.assign(static_cast<std::size_t>(ntypes + 1) * 5, 0);
  for (const hole& h : holes_) {
    const auto ci = static_cast<std::size_t>(code_[static_cast<std::size_t>(h.i - 1)]);
    const auto ce = static_cast<std::size_t>(code_[static_cast<std::size_t>(h.e - 1)]);
    const auto ck = static_cast<std::size_t>(code_[static_cast<std::size_t>(h.k - 1)]);
    const auto a = static_cast<std::size_t>(specific_[(ci * nv + ce) * nv + ck]);
    if (a == 0) continue;
    const auto b = static_cast<std::size_t>(summary_[ce]);
    const auto c = static_cast<std::size_t>(h.outcome);
    // Every hole with a row is counted twice, in its specific row and in its ego value's summary
    // row, so the first column should not be summed over all rows.
    ++tally_[a * 5 + 1];
    ++tally_[b * 5 + 1];
    ++tally_[a * 5 + c];
    ++tally_[b * 5 + c];
  }
  for (std::int32_t r = 1; r <= ntypes; ++r) {
    const std::int64_t* t = tally_.data() + static_cast<std::size_t>(r) * 5;
    counts.setvalue(r, 1, static_cast<float>(t[1]));
    // Outcomes become shares of the row's holes: 1 closed out of 4 gives 0.25. The three shares
    // add up to 1, or are all 0 in a row without holes.
    for (std::int32_t c = 2; c <= 4; ++c)
      counts.setvalue(r, c,
                      t[1] > 0 ? static_cast<float>(static_cast<double>(t[c]) / static_cast<double>(t[1])) : 0.0f);
  }
}

}  // namespace vt
