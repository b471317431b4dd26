/*
 * Numbers the components of a matrix read as a graph, and tabulates cluster counts and shares for
 * a set of partitions. The labelling functions size and zero the caller's vector, then hand one
 * shared marking loop small callbacks that test a pair, read a label and write a label, so they
 * differ in cell type and joining rule but not in the search. A label of 0 means not yet reached,
 * so the zeroing must come before the marking. The partition table shares no state with them.
 */
#include "kernels/groups/ucomponents.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace vt {

namespace {

// Labels in the order of the recursive search mark(a) (label a, then for j
// in order mark every unlabelled j that joins), walked on an explicit stack;
// label(j) reads and setlabel(j, c) writes the caller's vector.
template <class joinfn, class getfn, class setfn>
std::int32_t componentsmark(std::int32_t n, joinfn join, getfn label, setfn setlabel) {
  // Each stack entry remembers the next j to try, so a node resumes its scan where it stopped and
  // no row is scanned twice. With ties 1-3 and 2-3 among three nodes, 1 labels 3, 3 labels 2, and
  // all of them get label 1.
  std::int32_t count = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> stack;  // (node, next j)
  for (std::int32_t a = 1; a <= n; ++a) {
    if (label(a) != 0) continue;
    ++count;
    setlabel(a, count);
    stack.assign(1, {a, 1});
    while (!stack.empty()) {
      auto& top = stack.back();
      const std::int32_t u = top.first;
      std::int32_t j = top.second;
      while (j <= n && (label(j) != 0 || !join(u, j))) ++j;
      if (j > n) {
        stack.pop_back();
        continue;
      }
      // Saved before push_back, which may move the stack's storage and leave top dangling.
      top.second = j + 1;
      setlabel(j, count);
      stack.push_back({j, 1});
    }
  }
  return count;
}

}  // namespace

void componentsbytest(const matrix& m, sivector& labels, celltest test, smallint& count, extended cutoff) {
  const std::int32_t n = std::min(m.nr, m.nc);
  labels.allocsize(std::max(n, 1));
  labels.n = n;
  labels.zerofill();
  const std::int32_t c = componentsmark(
      n, [&](std::int32_t a, std::int32_t j) { return test(m.fget(a, j), cutoff); },
      [&](std::int32_t j) { return static_cast<std::int32_t>(labels.at(j)); },
      [&](std::int32_t j, std::int32_t v) { labels.at(j) = static_cast<smallint>(v); });
  count = static_cast<smallint>(c);
}

void imatweakcomponents(const timat& m, tivec& labels, std::int32_t& count) {
  const std::int32_t n = std::min(m.nr, m.nc);
  // Storage that is already large enough is kept; a failed allocation is reported as count 0.
  if (labels.getallocn() < n && !labels.allocate(std::max(n, 1), true)) {
    count = 0;
    return;
  }
  labels.n = n;
  for (std::int32_t i = 1; i <= n; ++i) labels.cell[i] = 0;
  count = componentsmark(
      n, [&](std::int32_t a, std::int32_t j) { return m.iget(a, j) > 0 || m.iget(j, a) > 0; },
      [&](std::int32_t j) { return labels.cell[j]; }, [&](std::int32_t j, std::int32_t v) { labels.cell[j] = v; });
}

void simatweakcomponents(const simatrix& m, sivector& labels, std::int32_t& count) {
  const std::int32_t n = std::min(m.nr, m.nc);
  if (!labels.hasval() || static_cast<std::int32_t>(labels.cell.size()) < n) {
    if (labels.allocsize(std::max(n, 1)) != 0) {
      count = 0;
      return;
    }
  }
  labels.n = n;
  for (std::int32_t i = 1; i <= n; ++i) labels.at(i) = 0;
  count = componentsmark(
      n, [&](std::int32_t a, std::int32_t j) { return m.getvalue(a, j) > 0 || m.getvalue(j, a) > 0; },
      [&](std::int32_t j) { return static_cast<std::int32_t>(labels.at(j)); },
      [&](std::int32_t j, std::int32_t v) { labels.at(j) = static_cast<smallint>(v); });
}

bool partitionmetrics(smatrix& metrics, const simatrix& partitions, std::string* error) {
  const std::int32_t p = partitions.nr, n = partitions.nc;
  // The whole input is checked before metrics is touched, because c + 1 serves as a row number
  // below.
  for (std::int32_t s = 1; s <= p; ++s)
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t c = partitions.getvalue(s, j);
      if (c < 1 || c > n) {
        if (error != nullptr)
          *error = "Partition " + std::to_string(s) + " puts item " + std::to_string(j) + " in cluster " +
                   std::to_string(c) + "; cluster numbers must lie in 1.." + std::to_string(n) + ".";
        return false;
      }
    }
  // Room for n clusters, since the largest count is known only after all partitions are read;
  // setsize cuts the table down at the end.
  if (metrics.allocsize(n + 1, p) != 0) return false;
  std::int32_t most = 0;
  for (std::int32_t s = 1; s <= p; ++s) {
    std::set<std::int32_t> distinct;
    for (std::int32_t j = 1; j <= n; ++j) distinct.insert(partitions.getvalue(s, j));
    const std::int32_t k = static_cast<std::int32_t>(distinct.size());
    most = std::max(most, k);
    metrics.setvalue(1, s, static_cast<float>(k));
    // With the partition 1 1 2 1, k is 2: rows 2 and 3 start at 0, count up to 3 and 1 and become
    // 0.75 and 0.25, while rows 4 and 5 hold 1E38 and are kept out of the division by the 1E37
    // test.
    for (std::int32_t c = 1; c <= n; ++c) metrics.setvalue(c + 1, s, c <= k ? 0.0f : 1E38f);
    for (std::int32_t j = 1; j <= n; ++j) {
      const std::int32_t c = partitions.getvalue(s, j);
      metrics.setvalue(c + 1, s, metrics.getvalue(c + 1, s) + 1);
    }
    for (std::int32_t c = 2; c <= n + 1; ++c)
      if (metrics.getvalue(c, s) < 1E37f) metrics.setvalue(c, s, metrics.getvalue(c, s) / static_cast<float>(n));
  }
  metrics.setsize(1 + most, p);
  const bool labelled = metrics.alloclabels(0) == 0;
  metrics.rdvn.sput(1, "nClusters");
  for (std::int32_t c = 1; c <= most; ++c) metrics.rdvn.sput(c + 1, "CL" + std::to_string(c));
  metrics.title = "Partition Metrics - each column is a partition";
  return labelled;
}

}  // namespace vt
