#include "kernels/cluster/uhiercluster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <new>
#include <vector>

#include "core/datasets/ufile.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

using hcemit = std::function<void(std::int32_t level, const std::vector<std::int32_t>& member)>;

constexpr std::int32_t hcmaxnodes = 32767;

// The node count of a usable proximity matrix, or -1.
std::int32_t hcnodes(const smatrix& m) {
  const std::int32_t n = m.nc;
  if (n < 0 || n > hcmaxnodes || m.nr < n || m.allocnr < n || m.allocnc < n) return -1;
  return n;
}

bool hclevelsready(svector& levels, std::int32_t n) {
  if (levels.hasval() && levels.allocn >= n) return true;
  return levels.allocsize(std::max(n, 1)) == 0;
}

void hcemptyrdsl(smatrix& m) {
  m.rdsl.dealloc();
  m.rdsl.n = 0;
}

struct hcrowbest {
  float v;
  std::int32_t c;  // 0: no column beat the start value
};

class johnsonrun {
 public:
  johnsonrun(smatrix& m, std::int32_t n, bool sim, smallint method)
      : m_(m), n_(n), sim_(sim), method_(method), start_(sim ? -1E37f : 1E38f) {}

  void run(svector& levels, std::int32_t& K, const hcemit& emit) {
    std::vector<std::int32_t> size(n_ + 1, 1), member(n_ + 1);
    active_.resize(n_);
    for (std::int32_t i = 1; i <= n_; ++i) member[i] = active_[i - 1] = i;
    best_.assign(n_ + 1, hcrowbest{start_, 0});
    for (std::int32_t r : active_) rescan(r);
    K = 0;
    float last = 1E37f;
    for (std::int32_t step = 1; step < n_; ++step) {
      // A stop ends the merges; the caller sees it in the monitor and drops the result.
      if (sys::progress().running() && sys::progress().tick()) return;
      std::int32_t a = 0;
      float v = start_;
      for (std::int32_t r : active_)
        if (best_[r].c != 0 && better(best_[r].v, v)) {
          v = best_[r].v;
          a = r;
        }
      std::int32_t b;
      if (a == 0) {  // nothing beat the start value (missing or NaN cells): the first pair
        a = active_[1];
        b = active_[0];
        v = cell(a, b);
      } else {
        b = best_[a].c;
      }
      if (K == 0 || v != last) {
        ++K;
        if (K > 1) emit(K - 1, member);
        last = v;
        levels.at(K) = v;
      }
      for (std::int32_t i = 1; i <= n_; ++i)
        if (member[i] == b) member[i] = a;
      active_.erase(std::lower_bound(active_.begin(), active_.end(), b));
      const std::int32_t sa = size[a], sb = size[b];
      // The method chosen once per merge, its sizes converted once.
      const extended ea = sa, eb = sb, es = sa + sb;
      switch (method_) {
        case singlelink:
          if (sim_) merge(a, b, [](float pa, float pb) { return std::max(pa, pb); });
          else merge(a, b, [](float pa, float pb) { return std::min(pa, pb); });
          break;
        case completelink:
          if (sim_) merge(a, b, [](float pa, float pb) { return std::min(pa, pb); });
          else merge(a, b, [](float pa, float pb) { return std::max(pa, pb); });
          break;
        case weightedaverage:
          merge(a, b, [=](float pa, float pb) { return static_cast<float>((ea * pa + eb * pb) / es); });
          break;
        default:
          merge(a, b, [](float pa, float pb) { return static_cast<float>((static_cast<extended>(pa) + pb) / 2); });
      }
      size[a] = sa + sb;
      rescan(a);
    }
    emit(K, member);
  }

 private:
  float& cell(std::int32_t i, std::int32_t j) { return m_.row(i)[j - 1]; }
  bool better(float x, float y) const { return sim_ ? x > y : x < y; }

  // The first active column below r with the best value of row r.
  void rescan(std::int32_t r) {
    hcrowbest rb{start_, 0};
    const float* row = m_.row(r);
    for (std::int32_t c : active_) {
      if (c >= r) break;
      const float x = row[c - 1];
      if (better(x, rb.v)) rb = {x, c};
    }
    best_[r] = rb;
  }

  // Row r's best column lost has just left (b) or changed (a, which is
  // above b) in a merge into a. The columns below lost were worse than the
  // old best and the others no better, and only a's cell changed: a wins
  // when now better; otherwise the first column from lost on still at the
  // old best is the answer (in rows of tied values the next one), and only
  // when none is the whole row is scanned.
  void refind(std::int32_t r, std::int32_t lost, std::int32_t a) {
    const float v = best_[r].v;
    const float* row = m_.row(r);
    if (a < r && better(row[a - 1], v)) {
      best_[r] = {row[a - 1], a};
      return;
    }
    for (auto c = std::lower_bound(active_.begin(), active_.end(), lost); c != active_.end() && *c < r; ++c)
      if (row[*c - 1] == v) {
        best_[r] = {row[*c - 1], *c};
        return;
      }
    rescan(r);
  }

  // b has left the active list. The merged proximities of a and every
  // other active row, and with each row's cell the row's best pair: a row
  // below a reads only its cell in column a, which is already written, so
  // one pass reads and writes each column cell once.
  template <class L>
  void merge(std::int32_t a, std::int32_t b, L link) {
    float* ra = m_.row(a);
    const float* rb = m_.row(b);
    // Column a of the rows ahead asked for early: each is a line of its own
    // row, so waiting for it in turn would be most of the merge.
    constexpr std::size_t ahead = 32;
    const std::size_t count = active_.size();
    for (std::size_t k = 0; k < std::min(ahead, count); ++k) __builtin_prefetch(&cell(active_[k], a), 1);
    for (std::size_t k = 0; k < count; ++k) {
      if (k + ahead < count) __builtin_prefetch(&cell(active_[k + ahead], a), 1);
      const std::int32_t r = active_[k];
      if (r == a) continue;
      const float x = link(ra[r - 1], rb[r - 1]);
      ra[r - 1] = x;
      cell(r, a) = x;
      if (r > a) {
        hcrowbest& best = best_[r];
        if (best.c == a || best.c == b) refind(r, best.c, a);
        else if (better(x, best.v) || (best.c != 0 && x == best.v && a < best.c)) best = {x, a};
      } else if (r > b && best_[r].c == b) {
        refind(r, b, a);
      }
    }
  }

  smatrix& m_;
  std::int32_t n_;
  bool sim_;
  smallint method_;
  float start_;
  std::vector<std::int32_t> active_;  // active labels, ascending
  std::vector<hcrowbest> best_;       // by label
};

smallint johnsoncluster(smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method,
                        const std::function<bool(std::int32_t n)>& prepare, const hcemit& emit) {
  K = 0;
  const std::int32_t n = hcnodes(m);
  if (n < 0 || method < singlelink || method > simpleaverage) return 1;
  if (n < 2) {
    hcemptyrdsl(m);
    return 0;
  }
  try {
    if (!hclevelsready(levels, n) || !prepare(n)) return 1;
    johnsonrun(m, n, sim, method).run(levels, K, emit);
  } catch (const std::bad_alloc&) {
    K = 0;
    return 1;
  }
  hcemptyrdsl(m);
  return 0;
}

bool hcpartready(simatrix& part, std::int32_t n) {
  if (!part.hasval() || part.allocnr == 0) return part.allocsize(n, n) == 0;
  return part.allocnr >= n - 1 && part.allocnc >= n;
}

void hcputrow(simatrix& part, std::int32_t level, const std::vector<std::int32_t>& member) {
  const std::int32_t n = static_cast<std::int32_t>(member.size()) - 1;
  std::int16_t* row = part.row(level);
  for (std::int32_t i = 1; i <= n; ++i) row[i - 1] = static_cast<std::int16_t>(member[i]);
}

// ---- modularity ----------------------------------------------------------------

struct modtie {
  std::int32_t i, j;
  float w;
};

struct modentry {
  std::int32_t d;
  float e;
};

// What both ways of keeping e share: e as sparse rows of tied cluster pairs
// (out_[c] holds e(c, d), in_[c] holds e(d, c), d ascending), a(c), the
// gains, the scan of every pair and the levels. Rows hold the shares, or,
// with rawrows, the tie sums that become shares as they are read.
class modularitystate {
 protected:
  modularitystate(const smatrix& m, std::int32_t n, bool sim, bool rawrows) : n_(n), sim_(sim), raw_(rawrows) {
    for (std::int32_t i = 1; i <= n; ++i) {
      const float* row = m.row(i);
      for (std::int32_t j = 1; j <= n; ++j) {
        if (i == j) continue;
        total_ += row[j - 1];
        if (row[j - 1] != 0) {
          ties_.push_back({i, j, row[j - 1]});
          if (!(row[j - 1] > 0)) nonnegative_ = false;
        }
      }
    }
    const std::size_t side = static_cast<std::size_t>(n) + 1;
    out_.resize(side);
    in_.resize(side);
    a_.assign(side, 0.0f);
    acc_.assign(side, 0.0f);
    col_.assign(side, 0.0f);
    member_.resize(side);
    active_.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 1; i <= n; ++i)
      member_[static_cast<std::size_t>(i)] = active_[static_cast<std::size_t>(i - 1)] = i;
  }

  // The levels: Q and the best pair of the current partition (prepare and
  // pick of the kernel F), then the merge (join).
  template <class F>
  static void runlevels(F& k, svector& levels, std::int32_t& K, const hcemit& emit) {
    K = 0;
    float last = 1E37f;
    for (std::int32_t step = 1; step < k.n_; ++step) {
      if (sys::progress().running() && sys::progress().tick()) return;
      k.prepare();
      const float q = static_cast<float>(k.modularity());
      std::int32_t a = 0, b = 0;
      k.pick(a, b);
      if (K == 0 || q != last) {
        ++K;
        if (K > 1) emit(K - 1, k.member_);
        last = q;
        levels.at(K) = q;
      }
      for (std::int32_t i = 1; i <= k.n_; ++i)
        if (k.member_[static_cast<std::size_t>(i)] == b) k.member_[static_cast<std::size_t>(i)] = a;
      k.active_.erase(std::lower_bound(k.active_.begin(), k.active_.end(), b));
      k.join(a, b);
    }
    emit(K, k.member_);
  }

  float share(float e) const { return raw_ && total_ > 0 ? static_cast<float>(e / total_) : e; }
  float share(std::int32_t c, std::int32_t d) const {
    const std::vector<modentry>& row = out_[static_cast<std::size_t>(c)];
    auto it = std::lower_bound(row.begin(), row.end(), d, [](const modentry& x, std::int32_t y) { return x.d < y; });
    return it != row.end() && it->d == d ? share(it->e) : 0.0f;
  }
  // a(c) = sum over d ascending of e(c, d); 0 without a positive total.
  void suma(std::int32_t c) {
    float s = 0.0f;
    if (total_ > 0)
      for (const modentry& x : out_[static_cast<std::size_t>(c)]) s += share(x.e);
    a_[static_cast<std::size_t>(c)] = s;
  }
  extended modularity() const {
    extended q = 0;
    for (std::int32_t c : active_)
      q += static_cast<extended>(share(c, c)) -
           static_cast<extended>(a_[static_cast<std::size_t>(c)]) * a_[static_cast<std::size_t>(c)];
    return q;
  }

  // acc_ := row c of e, col_ := column c, over c's tied clusters.
  void loadrow(std::int32_t c) {
    for (const modentry& x : out_[static_cast<std::size_t>(c)]) acc_[static_cast<std::size_t>(x.d)] = share(x.e);
    for (const modentry& x : in_[static_cast<std::size_t>(c)]) col_[static_cast<std::size_t>(x.d)] = share(x.e);
  }
  void clearrow(std::int32_t c) {
    for (const modentry& x : out_[static_cast<std::size_t>(c)]) acc_[static_cast<std::size_t>(x.d)] = 0.0f;
    for (const modentry& x : in_[static_cast<std::size_t>(c)]) col_[static_cast<std::size_t>(x.d)] = 0.0f;
  }
  double gain(std::int32_t c, std::int32_t d) const {
    return static_cast<double>(acc_[static_cast<std::size_t>(d)]) +
           static_cast<double>(col_[static_cast<std::size_t>(d)]) -
           2.0 * static_cast<double>(a_[static_cast<std::size_t>(c)]) *
               static_cast<double>(a_[static_cast<std::size_t>(d)]);
  }
  // Untied pairs gain -2 a(c) a(d) <= 0 with non-negative weights, so a
  // positive best lies among tied pairs.
  bool bytied() const { return sim_ && nonnegative_ && total_ > 0; }

  // The first tied cluster below c with the largest gain (d 0: none).
  std::int32_t besttied(std::int32_t c, double& g) {
    g = -1E37;
    std::int32_t best = 0;
    const std::vector<modentry>& out = out_[static_cast<std::size_t>(c)];
    const std::vector<modentry>& in = in_[static_cast<std::size_t>(c)];
    if (out.empty() && in.empty()) return 0;
    loadrow(c);
    auto o = out.begin();
    auto n = in.begin();
    for (;;) {
      const std::int32_t x = o != out.end() && o->d < c ? o->d : c;
      const std::int32_t y = n != in.end() && n->d < c ? n->d : c;
      const std::int32_t d = std::min(x, y);
      if (d >= c) break;
      const double v = gain(c, d);
      if (v > g) {
        g = v;
        best = d;
      }
      if (x == d) ++o;
      if (y == d) ++n;
    }
    clearrow(c);
    return best;
  }

  // Every pair of active clusters in scan order.
  void fullscan(std::int32_t& a, std::int32_t& b) {
    a = b = 0;
    double best = sim_ ? -1E37 : 1E38;
    for (std::size_t i = 1; i < active_.size(); ++i) {
      const std::int32_t c = active_[i];
      loadrow(c);
      for (std::size_t j = 0; j < i; ++j) {
        const double g = gain(c, active_[j]);
        if (sim_ ? g > best : g < best) {
          best = g;
          a = c;
          b = active_[j];
        }
      }
      clearrow(c);
    }
    if (a == 0) {
      a = active_[1];
      b = active_[0];
    }
  }

  std::int32_t n_;
  bool sim_, raw_;
  extended total_ = 0;
  bool nonnegative_ = true;
  std::vector<modtie> ties_;  // non-zero off-diagonal cells, row by row
  std::vector<std::vector<modentry>> out_, in_;
  std::vector<float> a_, acc_, col_;
  std::vector<std::int32_t> member_, active_;
};

// e rebuilt from the non-zero cells at every step, in the order a sweep over
// every cell would add them, so each share is the float the dense sums give.
class modularityrun : modularitystate {
 public:
  modularityrun(const smatrix& m, std::int32_t n, bool sim) : modularitystate(m, n, sim, false) {
    seen_.assign(static_cast<std::size_t>(n) + 1, 0);
    first_.assign(static_cast<std::size_t>(n) + 2, 0);
  }
  void run(svector& levels, std::int32_t& K, const hcemit& emit) { runlevels(*this, levels, K, emit); }

 private:
  friend class modularitystate;

  void prepare() {
    // The ties grouped by the cluster of their sender, in their own order.
    std::fill(first_.begin(), first_.end(), 0);
    for (const modtie& t : ties_) ++first_[static_cast<std::size_t>(member_[static_cast<std::size_t>(t.i)]) + 1];
    for (std::size_t c = 1; c < first_.size(); ++c) first_[c] += first_[c - 1];
    bysender_.resize(ties_.size());
    fill_.assign(first_.begin(), first_.end() - 1);
    for (std::size_t k = 0; k < ties_.size(); ++k)
      bysender_[static_cast<std::size_t>(
          fill_[static_cast<std::size_t>(member_[static_cast<std::size_t>(ties_[k].i)])]++)] =
          static_cast<std::int32_t>(k);
    for (std::int32_t c : active_) {
      out_[static_cast<std::size_t>(c)].clear();
      in_[static_cast<std::size_t>(c)].clear();
    }
    std::vector<std::int32_t> targets;
    for (std::int32_t c : active_) {
      targets.clear();
      for (std::int32_t p = first_[static_cast<std::size_t>(c)]; p < first_[static_cast<std::size_t>(c) + 1]; ++p) {
        const modtie& t = ties_[static_cast<std::size_t>(bysender_[static_cast<std::size_t>(p)])];
        const std::int32_t d = member_[static_cast<std::size_t>(t.j)];
        if (seen_[static_cast<std::size_t>(d)] != c) {
          seen_[static_cast<std::size_t>(d)] = c;
          acc_[static_cast<std::size_t>(d)] = 0.0f;
          targets.push_back(d);
        }
        acc_[static_cast<std::size_t>(d)] += t.w;
      }
      std::sort(targets.begin(), targets.end());
      for (std::int32_t d : targets) {
        const float x = acc_[static_cast<std::size_t>(d)];
        acc_[static_cast<std::size_t>(d)] = 0.0f;
        out_[static_cast<std::size_t>(c)].push_back({d, total_ > 0 ? static_cast<float>(x / total_) : x});
      }
      suma(c);
    }
    for (std::int32_t c : active_) {
      seen_[static_cast<std::size_t>(c)] = 0;
      for (const modentry& x : out_[static_cast<std::size_t>(c)])
        in_[static_cast<std::size_t>(x.d)].push_back({c, x.e});
    }
  }

  void pick(std::int32_t& a, std::int32_t& b) {
    if (bytied()) {
      double best = -1E37;
      for (std::int32_t c : active_) {
        double g = 0;
        const std::int32_t d = besttied(c, g);
        if (d != 0 && g > best) {
          best = g;
          a = c;
          b = d;
        }
      }
      if (a != 0 && best > 0) return;
    }
    fullscan(a, b);
  }

  void join(std::int32_t, std::int32_t) {}

  std::vector<std::int32_t> seen_, bysender_, first_, fill_;
};

// Integer weights whose absolute sum stays below 2^24 give exact float sums
// in any order, so e can be kept by merging rows instead of being rebuilt:
// each share, each a(c) (summed again, d ascending, for the rows a merge
// touches) and each gain is the float the rebuilt sums give. Each row keeps
// its best tied pair in scan order, and a merge rescans only the rows whose
// gains it changed.
class modularitymerge : modularitystate {
 public:
  static bool exact(const smatrix& m, std::int32_t n) {
    extended sum = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      const float* row = m.row(i);
      for (std::int32_t j = 1; j <= n; ++j) {
        if (i == j || row[j - 1] == 0) continue;
        const float w = row[j - 1];
        if (!(w == std::nearbyint(w))) return false;
        sum += std::fabs(static_cast<extended>(w));
      }
    }
    return sum < 16777216.0L;
  }

  modularitymerge(const smatrix& m, std::int32_t n, bool sim) : modularitystate(m, n, sim, true) {
    for (const modtie& t : ties_) {
      out_[static_cast<std::size_t>(t.i)].push_back({t.j, t.w});
      in_[static_cast<std::size_t>(t.j)].push_back({t.i, t.w});
    }
    ties_.clear();
    stamp_.assign(static_cast<std::size_t>(n) + 1, 0);
    best_.assign(static_cast<std::size_t>(n) + 1, {-1E37, 0});
    for (std::int32_t c : active_) suma(c);
    if (bytied())
      for (std::int32_t c : active_) rescan(c);
  }
  void run(svector& levels, std::int32_t& K, const hcemit& emit) { runlevels(*this, levels, K, emit); }

 private:
  friend class modularitystate;

  struct rowbest {
    double g;
    std::int32_t d;
  };

  void rescan(std::int32_t c) {
    rowbest& rb = best_[static_cast<std::size_t>(c)];
    rb.d = besttied(c, rb.g);
  }

  void prepare() {}

  void pick(std::int32_t& a, std::int32_t& b) {
    double best = -1E37;
    if (bytied())
      for (std::int32_t c : active_) {
        const rowbest& rb = best_[static_cast<std::size_t>(c)];
        if (rb.d != 0 && rb.g > best) {
          best = rb.g;
          a = c;
          b = rb.d;
        }
      }
    if (!(a != 0 && best > 0)) fullscan(a, b);
  }

  // Row x's entry b added into its entry a (exact: integer sums).
  static void relabel(std::vector<modentry>& row, std::int32_t b, std::int32_t a) {
    auto cmp = [](const modentry& x, std::int32_t y) { return x.d < y; };
    auto ib = std::lower_bound(row.begin(), row.end(), b, cmp);
    if (ib == row.end() || ib->d != b) return;
    const float v = ib->e;
    row.erase(ib);
    auto ia = std::lower_bound(row.begin(), row.end(), a, cmp);
    if (ia != row.end() && ia->d == a) ia->e += v;
    else row.insert(ia, {a, v});
  }

  // The union of two rows, b read as a.
  static std::vector<modentry> unite(const std::vector<modentry>& ra, const std::vector<modentry>& rb, std::int32_t b,
                                     std::int32_t a) {
    std::vector<modentry> u;
    u.reserve(ra.size() + rb.size());
    for (const modentry& x : ra) u.push_back({x.d == b ? a : x.d, x.e});
    for (const modentry& x : rb) u.push_back({x.d == b ? a : x.d, x.e});
    std::sort(u.begin(), u.end(), [](const modentry& x, const modentry& y) { return x.d < y.d; });
    std::vector<modentry> r;
    r.reserve(u.size());
    for (const modentry& x : u)
      if (!r.empty() && r.back().d == x.d) r.back().e += x.e;
      else r.push_back(x);
    return r;
  }

  // b has left the active list and the memberships.
  void join(std::int32_t a, std::int32_t b) {
    const std::size_t ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    ++tick_;
    std::vector<std::int32_t> changed{a};  // clusters whose a() changes
    stamp_[ua] = tick_;
    for (const modentry& x : in_[ub])
      if (x.d != a && x.d != b) {
        relabel(out_[static_cast<std::size_t>(x.d)], b, a);
        if (stamp_[static_cast<std::size_t>(x.d)] != tick_) {
          stamp_[static_cast<std::size_t>(x.d)] = tick_;
          changed.push_back(x.d);
        }
      }
    for (const modentry& x : out_[ub])
      if (x.d != a && x.d != b) relabel(in_[static_cast<std::size_t>(x.d)], b, a);
    out_[ua] = unite(out_[ua], out_[ub], b, a);
    in_[ua] = unite(in_[ua], in_[ub], b, a);
    out_[ub].clear();
    in_[ub].clear();
    best_[ub] = {-1E37, 0};
    for (std::int32_t c : changed) suma(c);
    if (!bytied()) return;
    // Gains change for pairs with a changed cluster: rescan those rows and
    // the rows tied to them.
    ++tick_;
    std::vector<std::int32_t> rows;
    auto take = [&](std::int32_t r) {
      if (stamp_[static_cast<std::size_t>(r)] != tick_) {
        stamp_[static_cast<std::size_t>(r)] = tick_;
        rows.push_back(r);
      }
    };
    for (std::int32_t c : changed) {
      take(c);
      for (const modentry& x : out_[static_cast<std::size_t>(c)]) take(x.d);
      for (const modentry& x : in_[static_cast<std::size_t>(c)]) take(x.d);
    }
    for (std::int32_t r : rows)
      if (r != b) rescan(r);
  }

  std::vector<std::int32_t> stamp_;
  std::int32_t tick_ = 0;
  std::vector<rowbest> best_;
};

}  // namespace

smallint hierclustertofile(ufile& f, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method) {
  std::vector<std::int16_t> rec;
  try {
    return johnsoncluster(
        m, sim, levels, K, method,
        [&](std::int32_t n) {
          rec.resize(static_cast<std::size_t>(n));
          return f.isopen;
        },
        [&](std::int32_t, const std::vector<std::int32_t>& member) {
          for (std::size_t i = 1; i < member.size(); ++i) rec[i - 1] = static_cast<std::int16_t>(member[i]);
          f.savetyped(rec.data(), smallintdt, static_cast<std::int64_t>(rec.size()));
        });
  } catch (const einouterror&) {
    hcemptyrdsl(m);
    throw;  // a level that cannot be written ends the command with the file's reason
  }
}

smallint hiercluster(simatrix& part, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint method) {
  return johnsoncluster(
      m, sim, levels, K, method, [&](std::int32_t n) { return hcpartready(part, n); },
      [&](std::int32_t level, const std::vector<std::int32_t>& member) { hcputrow(part, level, member); });
}

smallint modularitycluster(simatrix& part, smatrix& m, bool sim, svector& levels, std::int32_t& K, smallint) {
  K = 0;
  const std::int32_t n = hcnodes(m);
  if (n < 0) return 1;
  if (n < 2) {
    hcemptyrdsl(m);
    return 0;
  }
  try {
    if (!hclevelsready(levels, n) || !hcpartready(part, n)) return 1;
    const hcemit put = [&](std::int32_t level, const std::vector<std::int32_t>& member) {
      hcputrow(part, level, member);
    };
    if (modularitymerge::exact(m, n)) modularitymerge(m, n, sim).run(levels, K, put);
    else modularityrun(m, n, sim).run(levels, K, put);
  } catch (const std::bad_alloc&) {
    K = 0;
    return 1;
  }
  hcemptyrdsl(m);
  return 0;
}

}  // namespace vt
