#include "egonet/orb_crosstab.h"

#include <algorithm>
#include <numeric>

#include "core/general/ucommon.h"
#include "kernels/stats/uchisquare.h"
#include "textio/ulogfile.h"

namespace vt::egonet {

tcrosstab::tcrosstab(std::int32_t maxnr, std::int32_t maxnc) {
  rowlabels_.reserve(static_cast<std::size_t>(std::max(0, maxnr)));
  collabels_.reserve(static_cast<std::size_t>(std::max(0, maxnc)));
  clear();
}

void tcrosstab::clear() {
  rowlabels_.clear();
  collabels_.clear();
  counts_.clear();
  rs.assign(1, 0);
  cs.assign(1, 0);
  tot = 0;
  df = 0;
  chisq = 0;
  chisqprob = 0;
  yulesq = 0;
  const std::string title = f.title;
  f.allocsize(0, 0);
  f.rdvn.allocate(0, true);
  f.cdvn.allocate(0, true);
  f.title = title;
}

void tcrosstab::addcase(std::int32_t i, std::int32_t j) {
  if (i < 1 || j < 1) return;
  const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
  while (rowlabels_.size() < ui) rowlabels_.push_back(std::to_string(rowlabels_.size() + 1));
  while (collabels_.size() < uj) collabels_.push_back(std::to_string(collabels_.size() + 1));
  // Growing keeps every count gathered so far.
  if (counts_.size() < rowlabels_.size()) counts_.resize(rowlabels_.size());
  for (auto& row : counts_)
    if (row.size() < collabels_.size()) row.resize(collabels_.size(), 0);
  if (rs.size() <= rowlabels_.size()) rs.resize(rowlabels_.size() + 1, 0);
  if (cs.size() <= collabels_.size()) cs.resize(collabels_.size() + 1, 0);
  counts_[ui - 1][uj - 1] += 1;
  rs[ui] += 1;
  cs[uj] += 1;
  tot += 1;
}

void tcrosstab::addstringcase(const std::string& a, const std::string& b) {
  auto place = [](std::vector<std::string>& labels, const std::string& s) {
    auto it = std::find(labels.begin(), labels.end(), s);
    if (it != labels.end()) return static_cast<std::int32_t>(it - labels.begin()) + 1;
    labels.push_back(s);
    return static_cast<std::int32_t>(labels.size());
  };
  const std::int32_t i = place(rowlabels_, a), j = place(collabels_, b);
  addcase(i, j);
}

bool tcrosstab::getstats() {
  const std::int32_t nr = rows(), nc = cols();
  chisq = 0;
  df = (nr - 1) * (nc - 1);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) {
      const double e =
          tot > 0 ? static_cast<double>(rs[static_cast<std::size_t>(i)]) * cs[static_cast<std::size_t>(j)] / tot : 0;
      if (e <= 0.0003) {
        df -= 1;
        continue;
      }
      const double d = counts_[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] - e;
      chisq += d * d / e;
    }
  std::int32_t status = 0;
  chisqprob = chisquareprob(chisq, df, status);
  // No case, no test: a chi-square of 0 and a significance of 1 would read
  // as a table seen to show no association.
  if (tot == 0) {
    df = 0;
    chisq = chisqprob = static_cast<double>(missingvalue);
  }

  std::vector<std::int32_t> ro(static_cast<std::size_t>(nr)), co(static_cast<std::size_t>(nc));
  std::iota(ro.begin(), ro.end(), 0);
  std::iota(co.begin(), co.end(), 0);
  std::stable_sort(ro.begin(), ro.end(), [&](int a, int b) { return rowlabels_[a] < rowlabels_[b]; });
  std::stable_sort(co.begin(), co.end(), [&](int a, int b) { return collabels_[a] < collabels_[b]; });
  const std::string title = f.title;
  f.allocsize(nr, nc);
  f.rdvn.allocate(nr, true);
  f.rdvn.n = nr;
  f.cdvn.allocate(nc, true);
  f.cdvn.n = nc;
  f.title = title;
  for (std::int32_t i = 1; i <= nr; ++i) {
    const auto oi = static_cast<std::size_t>(ro[static_cast<std::size_t>(i - 1)]);
    f.rdvn.setvalue(i, rowlabels_[oi]);
    for (std::int32_t j = 1; j <= nc; ++j) {
      const auto oj = static_cast<std::size_t>(co[static_cast<std::size_t>(j - 1)]);
      if (i == 1) f.cdvn.setvalue(j, collabels_[oj]);
      f.iput(i, j, counts_[oi][oj]);
    }
  }
  if (nr == 2 && nc == 2) {
    const double a = f.iget(1, 1), b = f.iget(1, 2), c = f.iget(2, 1), d = f.iget(2, 2);
    const double den = a * d + b * c;
    yulesq = den != 0 ? (a * d - b * c) / den : static_cast<double>(missingvalue);
  }
  return status == 0;
}

void tcrosstab::display(textfile& out, std::int32_t width) const {
  writematrix(out, f, 1024, width < 1 ? 0 : width, 3, 1, "0", f.title);
}

}  // namespace vt::egonet
