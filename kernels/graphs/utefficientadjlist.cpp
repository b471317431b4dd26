#include "kernels/graphs/utefficientadjlist.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "core/matrices/utsmat.h"

namespace vt {

namespace {

using row_t = std::vector<std::int32_t>;

// Breadth-first distances from ego over nodes 1..limit (alters beyond limit
// are neither labelled nor expanded). dist(x) holds unreached for a node not
// yet reached. Stops once stop (when not 0) has been labelled.
template <class lists>
void bfs(const lists& g, std::int32_t ego, std::int32_t limit, std::int32_t unreached, std::int32_t stop,
         std::vector<std::int32_t>& dist, std::vector<std::int32_t>& queue) {
  if (ego < 1 || ego > limit) return;
  queue.clear();
  queue.push_back(ego);
  dist[static_cast<std::size_t>(ego)] = 0;
  if (stop == ego) return;
  const auto rows = static_cast<std::int32_t>(g.cell.size()) - 1;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::int32_t i = queue[head];
    if (i > rows) continue;
    const std::int32_t next = dist[static_cast<std::size_t>(i)] + 1;
    for (std::int32_t x : g.altersof(i)) {
      if (x < 1 || x > limit || dist[static_cast<std::size_t>(x)] != unreached) continue;
      dist[static_cast<std::size_t>(x)] = next;
      if (x == stop) return;
      queue.push_back(x);
    }
  }
}

}  // namespace

tefficientadjlist::tefficientadjlist() { allocnc = -1; }

std::unique_ptr<tmat> tefficientadjlist::create() const { return std::make_unique<tefficientadjlist>(); }

bool tefficientadjlist::allocate(std::int32_t xnr, std::int32_t xnc, std::int32_t, bool setsize, bool) {
  statuscode = 0;
  allocnc = -1;
  if (xnr < 0) {
    std::vector<row_t>().swap(cell);
    allocnr = 0;
    allocnm = 0;
    statuscode = 1;
    return false;
  }
  try {
    std::vector<row_t> rows(static_cast<std::size_t>(xnr) + 1);
    for (auto& r : rows) r.assign(static_cast<std::size_t>(std::max(alterinc, 1)), 0);
    cell.swap(rows);
  } catch (const std::bad_alloc&) {
    std::vector<row_t>().swap(cell);
    allocnr = 0;
    allocnm = 0;
    statuscode = 1;
    return false;
  } catch (const std::length_error&) {
    std::vector<row_t>().swap(cell);
    allocnr = 0;
    allocnm = 0;
    statuscode = 1;
    return false;
  }
  allocnr = xnr;
  allocnm = 1;
  if (setsize) {
    nr = xnr;
    nc = xnc;
    nm = 1;
  }
  vptr = cell.data();
  return statuscode == 0;
}

void tefficientadjlist::Clear() {
  const std::int32_t top = std::min<std::int32_t>(allocnr, static_cast<std::int32_t>(cell.size()) - 1);
  for (std::int32_t i = 1; i <= top; ++i)
    std::fill(cell[static_cast<std::size_t>(i)].begin(), cell[static_cast<std::size_t>(i)].end(), 0);
}

void tefficientadjlist::zerofill(bool) {
  const std::int32_t top = std::min<std::int32_t>(nr, static_cast<std::int32_t>(cell.size()) - 1);
  for (std::int32_t i = 1; i <= top; ++i) cell[static_cast<std::size_t>(i)].assign(1, 0);
}

void tefficientadjlist::Copyvalues(const tadjlist& a) {
  if (&a == this) return;
  zerofill(true);
  const std::int32_t rows = std::min<std::int32_t>(a.nr, static_cast<std::int32_t>(a.cell.size()) - 1);
  for (std::int32_t i = 1; i <= rows; ++i)
    for (std::int32_t x : a.altersof(i)) addarc(i, x);
}

bool tefficientadjlist::copyval(const tmat& m) {
  if (&m == this) return true;
  if (!allocsize(m.nr, m.nc)) return statuscode == 0;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) {
      const tvariant v = m.vget(i, j);
      if (!v.isnumeric()) continue;
      // The cut-off rule at 0: a missing cell is no arc.
      const extended x = v.toextended();
      if (realtie(x, 0) && !(v.kind() == varkind::integer && v.toint() == intmissing)) addarc(i, j);
    }
  return statuscode == 0;
}

bool tefficientadjlist::copyfromtsmat(const tsmat& m, float cutoff, bool sym) {
  if (static_cast<std::int32_t>(cell.size()) < m.nr + 1 && !allocate(m.nr, m.nc, 1, true, true)) return false;
  nr = m.nr;
  nc = m.nc;
  Clear();
  if (sym) {
    const std::int32_t n = std::min(m.nr, m.nc);  // pairs need both (i, j) and (j, i)
    for (std::int32_t i = 2; i <= n; ++i) {
      const float* x = m.row(i);
      for (std::int32_t j = 1; j < i; ++j)
        if (realtie(x[j - 1], cutoff) || realtie(m.getvalue(j, i), cutoff)) {
          addarc(i, j);
          addarc(j, i);
        }
    }
  } else {
    for (std::int32_t i = 1; i <= m.nr; ++i) {
      const float* x = m.row(i);
      for (std::int32_t j = 1; j <= m.nc; ++j)
        if (realtie(x[j - 1], cutoff)) addarc(i, j);
    }
  }
  return true;
}

void tefficientadjlist::addarc(std::int32_t i, std::int32_t j) {
  ensurerow(i, egoinc, static_cast<std::size_t>(std::max(alterinc, 0)) + 1);
  row_t& r = cell[static_cast<std::size_t>(i)];
  const std::size_t c = static_cast<std::size_t>(r[0]);
  if (r.size() < c + 2) r.resize(c + static_cast<std::size_t>(std::max(alterinc, 0)) + 2);
  r[c + 1] = j;
  r[0] = static_cast<std::int32_t>(c + 1);
}

void tefficientadjlist::qaddarc(std::int32_t i, std::int32_t j) {
  ensurerow(i, egoinc, static_cast<std::size_t>(std::max(alterinc, 0)) + 1);
  row_t& r = cell[static_cast<std::size_t>(i)];
  const std::size_t c = static_cast<std::size_t>(r[0]);
  r.resize(c + 2);
  r[c + 1] = j;
  r[0] = static_cast<std::int32_t>(c + 1);
}

void tefficientadjlist::removearc(std::int32_t ego, std::int32_t alter) {
  if (ego < 0 || static_cast<std::size_t>(ego) >= cell.size()) return;
  tadjlist::removearc(ego, alter);
  row_t& r = cell[static_cast<std::size_t>(ego)];
  r.resize(static_cast<std::size_t>(r[0]) + 1);  // capacity stays: the arc put back needs no allocation
}

// ---- distances ---------------------------------------------------------------------
// The searches are breadth-first: the first time a node is reached is along
// a shortest path, so each arc is looked at once per search. This gives the
// distances of a depth-first relaxation, which revisits a node for every
// shorter path it finds and recurses as deep as the paths it follows.

void tefficientadjlist::getdistfrom(std::int32_t ego, tivec& d) const {
  const std::int32_t size = std::max(nr, nc);
  d.allocsize(size);
  std::vector<std::int32_t> dist(static_cast<std::size_t>(size) + 1, 0), queue;
  std::fill_n(dist.begin() + 1, std::max(nr, 0), nr);
  queue.reserve(static_cast<std::size_t>(std::max(nr, 0)));
  bfs(*this, ego, nr, nr, 0, dist, queue);
  for (std::int32_t j = 1; j <= size; ++j) d.setvalue(j, dist[static_cast<std::size_t>(j)]);
}

void tefficientadjlist::getdistances(tmat& d) const {
  if (!d.allocsize(nr, nc)) return;
  const std::int32_t size = std::max(nr, nc);
  std::vector<std::int32_t> dist(static_cast<std::size_t>(size) + 1), queue;
  queue.reserve(static_cast<std::size_t>(std::max(nr, 0)));
  for (std::int32_t ego = 1; ego <= nr; ++ego) {
    std::fill(dist.begin(), dist.end(), 0);
    std::fill_n(dist.begin() + 1, nr, nr);
    bfs(*this, ego, nr, nr, 0, dist, queue);
    for (std::int32_t j = 1; j <= nc; ++j) d.iput(ego, j, dist[static_cast<std::size_t>(j)]);
  }
}

std::int32_t tefficientadjlist::getdistance(std::int32_t ego, std::int32_t alter) const {
  // A node beyond nr starts at 0 and a relaxation never lowers it.
  if (alter < 1 || alter > nr) return 0;
  if (ego < 1 || ego > nr) return alter == ego ? 0 : nr;
  std::vector<std::int32_t> dist(static_cast<std::size_t>(nr) + 1, nr), queue;
  bfs(*this, ego, nr, nr, alter, dist, queue);
  return dist[static_cast<std::size_t>(alter)];
}

std::int32_t tefficientadjlist::getdistbetween(std::int32_t ego, std::int32_t alter) const {
  const std::int32_t m = std::min(nr, nc);
  if (ego == alter) return 0;
  if (ego < 1 || ego > m || alter < 1 || alter > m) return m;
  std::vector<std::int32_t> dist(static_cast<std::size_t>(m) + 1, -1), queue;
  bfs(*this, ego, m, -1, alter, dist, queue);
  const std::int32_t d = dist[static_cast<std::size_t>(alter)];
  return d < 0 ? m : d;
}

}  // namespace vt
