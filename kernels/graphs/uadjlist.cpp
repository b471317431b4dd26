#include "kernels/graphs/uadjlist.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utimat.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utivec.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/graphs/utadjlist.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "kernels/graphs/usourceblocks.h"

namespace vt {

using std::int32_t;
using std::int64_t;
using std::size_t;

// ---- adjlist ---------------------------------------------------------------------

adjlist::adjlist() {
  dt = integerdt;
  df.outdf.dt = integerdt;
}

bool adjlist::resizecells(int32_t r, int32_t c, bool keep) {
  if (r < 0 || c < 0) return false;
  try {
    int2way fresh(static_cast<size_t>(r) + 1);
    fresh[0].assign(1, 0);
    for (int32_t i = 1; i <= r; ++i) {
      auto& row = fresh[static_cast<size_t>(i)];
      row.assign(static_cast<size_t>(c) + 1, 0);
      if (keep && static_cast<size_t>(i) < cell.size()) {
        // Alters beyond the new width leave the list.
        const auto& old = cell[static_cast<size_t>(i)];
        int32_t k = 0;
        for (int32_t p = 1; p <= listcount(old); ++p)
          if (old[static_cast<size_t>(p)] >= 1 && old[static_cast<size_t>(p)] <= c)
            row[static_cast<size_t>(++k)] = old[static_cast<size_t>(p)];
        row[0] = k;
      }
    }
    cell.swap(fresh);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  allocnr = r;
  allocnc = c;
  return true;
}

void adjlist::swapcells(matrix& other) {
  auto& o = static_cast<adjlist&>(other);
  cell.swap(o.cell);
  std::swap(allocnr, o.allocnr);
  std::swap(allocnc, o.allocnc);
}

smallint adjlist::alloc(int32_t xnr, int32_t xnc) {
  statuscode = 0;
  if (!resizecells(xnr, xnc, false)) {
    dealloc();
    statuscode = 1;
    return 1;
  }
  return 0;
}

void adjlist::dealloc() {
  int2way().swap(cell);
  allocnr = allocnc = 0;
}

void* adjlist::mptr() const { return cell.empty() ? nullptr : const_cast<int2way*>(&cell); }

void* adjlist::rptr(int32_t i) const {
  if (i < 0 || static_cast<size_t>(i) >= cell.size()) return nullptr;
  return const_cast<int32_t*>(cell[static_cast<size_t>(i)].data());
}

void* adjlist::cptr(int32_t i, int32_t j) const {
  if (i < 0 || static_cast<size_t>(i) >= cell.size() || j < 0 ||
      static_cast<size_t>(j) >= cell[static_cast<size_t>(i)].size())
    return nullptr;
  return const_cast<int32_t*>(cell[static_cast<size_t>(i)].data() + j);
}

void adjlist::zerofill() {
  for (int32_t i = 1; i <= nr && static_cast<size_t>(i) < cell.size(); ++i) cell[static_cast<size_t>(i)][0] = 0;
}

void adjlist::addlink(int32_t i, int32_t j) {
  auto& row = cell[static_cast<size_t>(i)];
  const int32_t k = row[0] + 1;
  if (row.size() <= static_cast<size_t>(k)) row.resize(static_cast<size_t>(k) + 1, 0);
  row[static_cast<size_t>(k)] = j;
  row[0] = k;
}

void adjlist::addlinkifnew(int32_t i, int32_t j) {
  const auto& row = cell[static_cast<size_t>(i)];
  for (int32_t p = 1; p <= row[0]; ++p)
    if (row[static_cast<size_t>(p)] == j) return;
  addlink(i, j);
}

void adjlist::loadrow(ufile& f, int32_t i) {
  const int32_t c = std::max(nc, 0);
  std::vector<smallint> buf(static_cast<size_t>(c));
  f.loadtyped(buf.data(), smallintdt, c);
  auto& row = cell[static_cast<size_t>(i)];
  if (row.size() < static_cast<size_t>(c) + 1) row.resize(static_cast<size_t>(c) + 1, 0);
  int32_t k = 0;
  for (int32_t j = 1; j <= c; ++j)
    if (buf[static_cast<size_t>(j - 1)] > 0) row[static_cast<size_t>(++k)] = j;
  row[0] = k;
}

namespace {
// Row i as nc 16-bit values with 1 at every alter in 1..nc.
std::vector<smallint> denserow(const int2way& cell, int32_t i, int32_t nc) {
  std::vector<smallint> buf(static_cast<size_t>(std::max(nc, 0)), 0);
  const auto& row = cell[static_cast<size_t>(i)];
  for (int32_t p = 1; p <= listcount(row); ++p) {
    const int32_t a = row[static_cast<size_t>(p)];
    if (a >= 1 && a <= nc) buf[static_cast<size_t>(a - 1)] = 1;
  }
  return buf;
}
}  // namespace

void adjlist::saverow(ufile& f, int32_t i) {
  const std::vector<smallint> buf = denserow(cell, i, nc);
  f.savetyped(buf.data(), smallintdt, static_cast<int64_t>(buf.size()));
}

void adjlist::saverowdsl(ufile& f, int32_t i) {
  if (!cdsl.hasval()) return;
  const std::vector<smallint> all = denserow(cell, i, nc);
  std::vector<smallint> buf(static_cast<size_t>(std::max(cdsl.n, 0)));
  for (int32_t k = 1; k <= cdsl.n; ++k) {
    const int32_t j = cdsl.iget(k);
    buf[static_cast<size_t>(k - 1)] = j >= 1 && j <= nc ? all[static_cast<size_t>(j - 1)] : 0;
  }
  f.savetyped(buf.data(), smallintdt, static_cast<int64_t>(buf.size()));
}

namespace {
// The rows the copies write must exist; a list too small for its source
// grows (keeping its lists) rather than being written past its end.
bool coverrows(adjlist& a, int32_t r, int32_t c) {
  if (a.allocnr >= r && a.allocnc >= c && a.cell.size() > static_cast<size_t>(r)) return true;
  return a.reallocsize(std::max(r, a.nr), std::max(c, a.nc)) == 0;
}

template <class M, class Tie>
void copylists(adjlist& a, const M& m, bool& sym, Tie tie) {
  sym = m.nr == m.nc;
  if (!coverrows(a, m.nr, m.nc)) return;
  for (int32_t i = 1; i <= m.nr; ++i) {
    auto& row = a.cell[static_cast<size_t>(i)];
    int32_t k = 0;
    for (int32_t j = 1; j <= m.nc; ++j) {
      const auto v = m.getvalue(i, j);
      if (sym && v != m.getvalue(j, i)) sym = false;
      if (tie(v)) {
        if (row.size() <= static_cast<size_t>(k) + 1) row.resize(static_cast<size_t>(k) + 2, 0);
        row[static_cast<size_t>(++k)] = j;
      }
    }
    row[0] = k;
  }
}
}  // namespace

void adjlist::CopyFromSimatrix(const simatrix& m, bool& sym, int32_t cutoff) {
  copylists(*this, m, sym, [cutoff](smallint v) { return v > cutoff; });
}

void adjlist::CopyFromSmatrix(const smatrix& m, bool& sym, int32_t cutoff) {
  // A missing cell (1E37 and above) is no tie.
  copylists(*this, m, sym, [cutoff](float v) {
    return static_cast<extended>(v) > cutoff && static_cast<extended>(v) < missingthreshold;
  });
}

void adjlist::CopyFromSmatrixSym(const smatrix& d, float cutoff) {
  if (!coverrows(*this, d.nr, d.nr)) return;
  for (int32_t i = 1; i <= d.nr; ++i) cell[static_cast<size_t>(i)][0] = 0;
  auto between = [cutoff](float v) { return v > cutoff && static_cast<extended>(v) < missingthreshold; };
  const int32_t n = std::min(d.nr, d.nc);
  for (int32_t i = 2; i <= n; ++i)
    for (int32_t j = 1; j < i; ++j)
      if (between(d.getvalue(i, j)) || between(d.getvalue(j, i))) {
        addlink(i, j);
        addlink(j, i);
      }
}

void adjlist::CopyToSimatrix(simatrix& m) const {
  if (m.allocnr < nr || m.allocnc < nc) {
    if (m.allocsize(nr, nc) != 0) return;
  }
  m.zerofill();
  for (int32_t i = 1; i <= std::min(nr, m.nr) && static_cast<size_t>(i) < cell.size(); ++i) {
    const auto& row = cell[static_cast<size_t>(i)];
    for (int32_t p = 1; p <= listcount(row); ++p) {
      const int32_t a = row[static_cast<size_t>(p)];
      if (a >= 1 && a <= m.nc) m.setvalue(i, a, 1);
    }
  }
}

// ---- neighbour lists -------------------------------------------------------------

namespace {
template <class M, class Tie>
void buildlists(const M& m, int2way& lists, Tie tie) {
  const int32_t n = std::max(m.nr, 0);
  int2way fresh(static_cast<size_t>(n) + 1);
  fresh[0].assign(1, 0);
  // Rows apart: each writes its own list.
  struct nothing {};
  struct rowbuffer {
    std::vector<int32_t> buf;
  };
  eachsourceblock<nothing>(
      n, nodesourceblock, [] { return std::make_unique<rowbuffer>(); }, [](nothing&) {},
      [&](rowbuffer& w, nothing&, int32_t i) {
        w.buf.assign(1, 0);
        const auto* row = m.row(i);
        for (int32_t j = 1; j <= m.nc; ++j)
          if (tie(row[j - 1])) w.buf.push_back(j);
        w.buf[0] = static_cast<int32_t>(w.buf.size()) - 1;
        fresh[static_cast<size_t>(i)] = w.buf;
      },
      [](int32_t, int32_t, const nothing&) {});
  lists.swap(fresh);
}
}  // namespace

void buildneighborlists(const smatrix& m, int2way& lists, float cutoff) {
  buildlists(m, lists, [cutoff](float v) { return v > cutoff && static_cast<extended>(v) < missingthreshold; });
}

void buildsineighborlists(const simatrix& m, int2way& lists, bool& sym, int32_t cutoff) {
  sym = m.nr == m.nc && !anyasymmetricpair(m, m.nr, [](std::int16_t a, std::int16_t b) { return a != b; });
  buildlists(m, lists, [cutoff](smallint v) { return v > cutoff; });
}

// ---- breadth-first searches ------------------------------------------------------

namespace {
// v covers 1..n (sized when shorter), n := n.
bool cover(tivec& v, int32_t n) {
  if (v.getallocn() < n && !v.allocsize(n, true)) return false;
  v.n = n;
  return true;
}

// The breadth-first levels in d (1-based, levels as in bfslevels), then the
// distance form when asked: every entry less one.
void levelsinto(const int2way& rows, int32_t n, tivec& d, int32_t source, bool clear, bool distances) {
  if (!cover(d, n)) return;
  std::vector<int32_t> lev(static_cast<size_t>(n) + 1, 0);
  if (!clear)
    for (int32_t i = 1; i <= n; ++i) lev[static_cast<size_t>(i)] = d[i];
  std::vector<int32_t> queue;
  bfsfill(rows, n, source, lev, queue);
  for (int32_t i = 1; i <= n; ++i) d[i] = distances ? lev[static_cast<size_t>(i)] - 1 : lev[static_cast<size_t>(i)];
}
}  // namespace

void bfslevels(const int2way& lists, int32_t n, tivec& levels, int32_t source) {
  n = std::min<int32_t>(std::max(n, 0), static_cast<int32_t>(lists.size()) - 1);
  levelsinto(lists, std::max(n, 0), levels, source, true, false);
}

void bfsdistances(const tadjlist& g, tivec& d, int32_t source, bool clear) {
  levelsinto(adjacencyrows(g), std::max(g.nr, 0), d, source, clear, true);
}

int32_t geodesicdistance(const tadjlist& g, int32_t a, int32_t b) {
  const int32_t n = std::max(g.nr, 0);
  if (b < 1 || b > n) return -1;
  std::vector<int32_t> lev(static_cast<size_t>(n) + 1, 0), queue;
  bfsfill(adjacencyrows(g), n, a, lev, queue);
  return lev[static_cast<size_t>(b)] - 1;
}

void bfsdistancesmat(const timat& m, tivec& d, int32_t source, bool clear) {
  const int32_t n = std::max(m.nr, 0);
  if (!cover(d, n)) return;
  // Ties are the cells above 0 among columns 1..min(nr, nc).
  const int32_t w = std::min(m.nr, m.nc);
  std::vector<int32_t> lev(static_cast<size_t>(n) + 1, 0);
  if (!clear)
    for (int32_t i = 1; i <= n; ++i) lev[static_cast<size_t>(i)] = d[i];
  if (source >= 1 && source <= n) {
    std::vector<int32_t> queue;
    queue.reserve(static_cast<size_t>(n));
    lev[static_cast<size_t>(source)] = 1;
    queue.push_back(source);
    for (size_t head = 0; head < queue.size(); ++head) {
      const int32_t i = queue[head];
      const int32_t next = lev[static_cast<size_t>(i)] + 1;
      const int32_t* row = m.rowdata(i);
      for (int32_t x = 1; x <= w; ++x)
        if (row[x] > 0 && lev[static_cast<size_t>(x)] == 0) {
          lev[static_cast<size_t>(x)] = next;
          queue.push_back(x);
        }
    }
  }
  for (int32_t i = 1; i <= n; ++i) d[i] = lev[static_cast<size_t>(i)] - 1;
}

// ---- all pairs ---------------------------------------------------------------------

namespace {
// A worker's breadth-first work space.
struct uadjlistsearch {
  std::vector<int32_t> lev, queue;
};
std::unique_ptr<uadjlistsearch> newuadjlistsearch() { return std::make_unique<uadjlistsearch>(); }
}  // namespace

void allgeodistances(simatrix& m, int32_t& count) {
  const int32_t n = std::max(m.nr, 0);
  int2way lists;
  bool sym = false;
  buildsineighborlists(m, lists, sym, 0);
  count = 0;
  const int32_t cols = std::min(n, m.nc);
  packedarcs arcs;
  arcs.fromrows(lists, n);
  // Each source writes its own row; a block counts its unreached pairs.
  int64_t unreached = 0;
  eachsourceblock<int64_t>(
      n, nodesourceblock, newuadjlistsearch, [](int64_t& c) { c = 0; },
      [&](uadjlistsearch& w, int64_t& c, int32_t i) {
        w.lev.assign(static_cast<size_t>(n) + 1, 0);
        arcs.levels(i, w.lev, w.queue);
        std::int16_t* row = m.row(i);
        for (int32_t j = 1; j <= cols; ++j) {
          const int32_t l = w.lev[static_cast<size_t>(j)];
          const int32_t x = l == 0 ? n : l - 1;
          if (l == 0) ++c;
          row[j - 1] = static_cast<std::int16_t>(x <= 32767 ? x : 0);  // as iput stores it
        }
      },
      [&](int32_t, int32_t, int64_t c) { unreached += c; });
  count = static_cast<int32_t>(std::min<int64_t>(unreached, std::numeric_limits<int32_t>::max()));
}

namespace {
// A square integer matrix of at least n x n with sizes n x n.
bool sizesquare(timat& m, int32_t n) {
  if (m.allocnr >= n && m.allocnc >= n) {
    m.setsize(n, n);
    return true;
  }
  return m.allocsize(n, n);
}
}  // namespace

namespace {
// The all-pairs walk of both distance matrices: put(i, j, level) for every
// pair, level 0 for a pair without a path; the unreached pairs are counted.
template <class Put>
void uadjlist_alldistances(const tadjlist& g, int32_t n, int32_t& count, Put put) {
  int64_t missed = 0;
  packedarcs arcs;
  arcs.fromrows(adjacencyrows(g), n);
  eachsourceblock<int64_t>(
      n, nodesourceblock, newuadjlistsearch, [](int64_t& c) { c = 0; },
      [&](uadjlistsearch& w, int64_t& c, int32_t i) {
        w.lev.assign(static_cast<size_t>(n) + 1, 0);
        arcs.levels(i, w.lev, w.queue);
        for (int32_t j = 1; j <= n; ++j) {
          const int32_t l = w.lev[static_cast<size_t>(j)];
          if (l == 0) ++c;
          put(i, j, l);
        }
      },
      [&](int32_t, int32_t, int64_t c) { missed += c; });
  count = static_cast<int32_t>(std::min<int64_t>(missed, std::numeric_limits<int32_t>::max()));
}
}  // namespace

bool distancematrix(const tadjlist& g, timat& d, int32_t& count, int32_t unreached) {
  const int32_t n = std::max(g.nr, 0);
  if (!sizesquare(d, n)) return false;
  count = 0;
  if (unreached == -2147483647) unreached = n;
  uadjlist_alldistances(g, n, count,
                        [&](int32_t i, int32_t j, int32_t l) { d.setvalue(i, j, l > 0 ? l - 1 : unreached); });
  return true;
}

bool distancematrix(const tadjlist& g, tsmat& d, int32_t& count, extended unreached) {
  const int32_t n = std::max(g.nr, 0);
  count = 0;
  if (d.allocnr >= n && d.allocnc >= n) d.setsize(n, n);
  else if (!d.allocsize(n, n)) return false;
  if (unreached == -2147483647) unreached = n;
  const float x = static_cast<float>(unreached);
  uadjlist_alldistances(g, n, count, [&](int32_t i, int32_t j, int32_t l) {
    static_cast<float*>(d.rptr(i))[j - 1] = l > 0 ? static_cast<float>(l - 1) : x;
  });
  return true;
}

bool reachabilitymatrix(timat& m, const tadjlist& g) {
  const int32_t n = std::max(g.nr, 0);
  if (!sizesquare(m, n)) return false;
  std::vector<int32_t> lev, queue;
  for (int32_t i = 1; i <= n; ++i) {
    lev.assign(static_cast<size_t>(n) + 1, 0);
    bfsfill(adjacencyrows(g), n, i, lev, queue);
    for (int32_t j = 1; j <= n; ++j) m.setvalue(i, j, lev[static_cast<size_t>(j)] > 1 ? 1 : 0);
  }
  return true;
}

bool allreachablefromfirst(const timat& m) {
  const int32_t n = m.nr;
  if (n < 1) return false;
  const int32_t cols = std::min(m.nc, n);  // a column past the rows has no row to follow
  std::vector<unsigned char> seen(static_cast<size_t>(n) + 1, 0);
  std::vector<int32_t> stack{1};
  seen[1] = 1;
  int32_t reached = 1;
  while (!stack.empty()) {
    const int32_t i = stack.back();
    stack.pop_back();
    const int32_t* row = m.rowdata(i);
    for (int32_t j = 1; j <= cols; ++j)
      if (row[j] > 0 && !seen[static_cast<size_t>(j)]) {
        seen[static_cast<size_t>(j)] = 1;
        ++reached;
        stack.push_back(j);
      }
  }
  return reached == n;
}

void componentlists(tefficientadjlist& result, const tadjlist& g) {
  const int32_t n = std::max(g.nr, 0);
  if (!result.allocate(n, n, 1, true, true)) return;
  const int2way& rows = adjacencyrows(g);
  std::vector<int32_t> label(static_cast<size_t>(n) + 1, 0);
  struct frame {
    int32_t node, next;
  };
  std::vector<frame> stack;
  int32_t c = 0;
  // The order of first visit of a recursive depth-first search, kept on an
  // explicit stack of (node, next position in its list).
  auto enter = [&](int32_t x) {
    label[static_cast<size_t>(x)] = c;
    result.addarc(c, x);
    stack.push_back({x, 1});
  };
  for (int32_t i = 1; i <= n; ++i) {
    if (label[static_cast<size_t>(i)] != 0) continue;
    ++c;
    enter(i);
    while (!stack.empty()) {
      frame& f = stack.back();
      const size_t x = static_cast<size_t>(f.node);
      if (x >= rows.size() || f.next > listcount(rows[x])) {
        stack.pop_back();
        continue;
      }
      const int32_t y = rows[x][static_cast<size_t>(f.next++)];
      if (y >= 1 && y <= n && label[static_cast<size_t>(y)] == 0) enter(y);
    }
  }
  result.nr = c;
  result.nc = n;
}

// ---- path and trail enumerations ---------------------------------------------------

namespace {
struct frame {
  int32_t node;
  int32_t next;  // position in the node's list to try next
};

// m(r, s) and counts(r, s) from the sums and numbers of one source. The
// diagonal is the mean over the empty walk (and, for trails, the closed ones).
void storemeans(int32_t r, int32_t n, const std::vector<int64_t>& sum, const std::vector<int64_t>& number, smatrix& m,
                simatrix& counts, bool withcounts, int32_t& count) {
  for (int32_t s = 1; s <= n; ++s) {
    const int64_t k = number[static_cast<size_t>(s)];
    if (withcounts && r <= counts.allocnr && s <= counts.allocnc)
      counts.setvalue(r, s, static_cast<smallint>(std::min<int64_t>(k, 32767)));
    if (k < 1) {
      m.setvalue(r, s, static_cast<float>(n));
      ++count;
    } else {
      m.setvalue(r, s, static_cast<float>(static_cast<double>(sum[static_cast<size_t>(s)]) / static_cast<double>(k)));
    }
  }
}

bool sizemeans(smatrix& m, int32_t n) {
  if (m.allocnr >= n && m.allocnc >= n) return true;
  return m.allocsize(n, n) == 0;
}

template <class Walk>
void enumerate(const int2way& lists, smatrix& m, simatrix& counts, int32_t& count, Walk walk) {
  count = 0;
  const int32_t n = std::max<int32_t>(static_cast<int32_t>(lists.size()) - 1, 0);
  if (!sizemeans(m, n)) return;
  const bool withcounts = counts.hasval();
  std::vector<int64_t> sum(static_cast<size_t>(n) + 1), number(static_cast<size_t>(n) + 1);
  for (int32_t r = 1; r <= n; ++r) {
    std::fill(sum.begin(), sum.end(), 0);
    std::fill(number.begin(), number.end(), 0);
    walk(r, n, sum, number);
    storemeans(r, n, sum, number, m, counts, withcounts, count);
  }
}
}  // namespace

void avgpathlengths(const int2way& lists, smatrix& m, simatrix& counts, int32_t& count) {
  std::vector<unsigned char> onpath;
  std::vector<frame> stack;
  enumerate(lists, m, counts, count,
            [&](int32_t r, int32_t n, std::vector<int64_t>& sum, std::vector<int64_t>& number) {
              onpath.assign(static_cast<size_t>(n) + 1, 0);
              // Entering x at depth d: the path of d steps from r ends at x.
              auto enter = [&](int32_t x) {
                onpath[static_cast<size_t>(x)] = 1;
                sum[static_cast<size_t>(x)] += static_cast<int64_t>(stack.size());
                ++number[static_cast<size_t>(x)];
                stack.push_back({x, 1});
              };
              enter(r);
              while (!stack.empty()) {
                frame& f = stack.back();
                const auto& row = lists[static_cast<size_t>(f.node)];
                if (f.next > listcount(row)) {
                  onpath[static_cast<size_t>(f.node)] = 0;
                  stack.pop_back();
                  continue;
                }
                const int32_t y = row[static_cast<size_t>(f.next++)];
                if (y >= 1 && y <= n && !onpath[static_cast<size_t>(y)]) enter(y);
              }
            });
}

void avgtraillengths(const int2way& lists, smatrix& m, simatrix& counts, int32_t& count) {
  // The ties used so far, marked in both directions; cleared again by the
  // time each walk ends.
  const size_t w = lists.empty() ? 1 : lists.size();
  // Out of memory reaches the caller, as in avgpathlengths.
  std::vector<unsigned char> used(w * w, 0);
  auto tie = [&](int32_t x, int32_t y) -> unsigned char& {
    return used[static_cast<size_t>(x) * w + static_cast<size_t>(y)];
  };
  std::vector<frame> stack;
  enumerate(lists, m, counts, count,
            [&](int32_t r, int32_t n, std::vector<int64_t>& sum, std::vector<int64_t>& number) {
              auto enter = [&](int32_t x) {
                sum[static_cast<size_t>(x)] += static_cast<int64_t>(stack.size());
                ++number[static_cast<size_t>(x)];
                stack.push_back({x, 1});
              };
              enter(r);
              while (!stack.empty()) {
                frame& f = stack.back();
                const auto& row = lists[static_cast<size_t>(f.node)];
                if (f.next > listcount(row)) {
                  const int32_t y = f.node;
                  stack.pop_back();
                  if (!stack.empty()) {  // release the tie that led here
                    const int32_t x = stack.back().node;
                    tie(x, y) = 0;
                    tie(y, x) = 0;
                  }
                  continue;
                }
                const int32_t x = f.node;
                const int32_t y = row[static_cast<size_t>(f.next++)];
                if (y >= 1 && y <= n && !tie(x, y)) {
                  tie(x, y) = 1;
                  tie(y, x) = 1;
                  enter(y);
                }
              }
            });
}

}  // namespace vt
