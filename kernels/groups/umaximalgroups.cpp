#include "kernels/groups/umaximalgroups.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/matrices/utimat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

// Above this many nodes the joined bits would take more than 32 MB; the
// sorted lists answer instead.
constexpr std::int32_t bitrowlimit = 16384;

// The joined bits pay when the lists are long: on a sparse graph the n^2 / 8
// bytes, fresh memory to zero and fill, cost more than the searches of
// short lists they spare. Bits when they are at most 16 bytes an arc.
bool joinedbits(const packedarcs& arcs) {
  const auto n = static_cast<std::int64_t>(arcs.n);
  return arcs.n <= bitrowlimit && n * n <= 128 * std::max<std::int64_t>(arcs.arccount(), 1);
}

// A search below a node whose array is at most this long answers its joins
// from bits of its own nodes (at most 2 MB), which its arcs fill in time
// linear in their number.
constexpr std::int32_t localbitlimit = 4096;

class maximalgroupsearch {
 public:
  // The arcs are the joined pairs u != v, each list ascending; the matrix,
  // when given, is what the diameter test reads.
  maximalgroupsearch(const packedarcs& arcs, const timat* m, std::int32_t diameterlimit, std::int32_t minsize,
                     const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept)
      : arcs_(arcs),
        m_(m),
        n_(arcs.n),
        words_(joinedbits(arcs) ? (static_cast<std::size_t>(n_) + 64) / 64 : 0),
        diameterlimit_(diameterlimit),
        minsize_(minsize),
        accept_(accept) {
    if (words_ > 0) {
      joined_.assign(words_ * (static_cast<std::size_t>(n_) + 1), 0);
      for (std::int32_t u = 1; u <= n_; ++u) {
        joined_[row(u) + static_cast<std::size_t>(u) / 64] |= bit(u);
        for (const std::int32_t* p = arcs.begin(u); p != arcs.end(u); ++p)
          joined_[row(u) + static_cast<std::size_t>(*p) / 64] |= bit(*p);
      }
    }
    pos_.assign(static_cast<std::size_t>(n_) + 1, 0);
    local_.assign(static_cast<std::size_t>(n_) + 1, -1);
  }

  void run() {
    std::vector<std::int32_t> old(static_cast<std::size_t>(n_) + 1);
    for (std::int32_t v = 1; v <= n_; ++v) {
      old[static_cast<std::size_t>(v)] = v;
      pos_[static_cast<std::size_t>(v)] = v;
    }
    if (n_ > 0) extend(old, 0, n_, 0);
  }

  std::int64_t count = 0;
  bool stopped = false;

 private:
  // Work arrays of one recursion depth, kept for the run.
  struct level {
    std::vector<std::int32_t> next, from;
  };

  static std::uint64_t bit(std::int32_t v) { return std::uint64_t{1} << (v % 64); }
  std::size_t row(std::int32_t u) const { return static_cast<std::size_t>(u) * words_; }
  bool joined(std::int32_t u, std::int32_t v) const {
    if (inlocal_) {
      const auto a = static_cast<std::size_t>(local_[static_cast<std::size_t>(u)]);
      const std::int32_t b = local_[static_cast<std::size_t>(v)];
      return (localbits_[a * localwords_ + static_cast<std::size_t>(b) / 64] & bit(b)) != 0;
    }
    if (words_ > 0) return (joined_[row(u) + static_cast<std::size_t>(v) / 64] & bit(v)) != 0;
    return u == v || std::binary_search(arcs_.begin(u), arcs_.end(u), v);
  }
  // The position of v in the array old[1..ce], or 0 when it is not there.
  std::int32_t at(const std::vector<std::int32_t>& old, std::int32_t ce, std::int32_t v) const {
    const std::int32_t q = pos_[static_cast<std::size_t>(v)];
    return q >= 1 && q <= ce && old[static_cast<std::size_t>(q)] == v ? q : 0;
  }

  // The disconnections of p among the candidates old[ne+1..ce]; once they
  // reach limit the count stops there.
  std::int32_t disconnections(const std::vector<std::int32_t>& old, std::int32_t ne, std::int32_t ce, std::int32_t p,
                              bool candidate, std::int32_t limit) const {
    const std::int32_t candidates = ce - ne;
    if (!inlocal_ && arcs_.degree(p) < candidates) {
      std::int32_t tied = candidate ? 1 : 0;  // a candidate is joined to itself
      for (const std::int32_t* a = arcs_.begin(p); a != arcs_.end(p); ++a)
        if (*a != p && at(old, ce, *a) > ne) ++tied;
      return candidates - tied;
    }
    std::int32_t d = 0;
    for (std::int32_t j = ne + 1; j <= ce && d < limit; ++j)
      if (!joined(p, old[static_cast<std::size_t>(j)])) ++d;
    return d;
  }

  // Swaps two places of the current array, keeping the positions.
  void swapat(std::vector<std::int32_t>& old, std::int32_t a, std::int32_t b) {
    std::swap(old[static_cast<std::size_t>(a)], old[static_cast<std::size_t>(b)]);
    pos_[static_cast<std::size_t>(old[static_cast<std::size_t>(a)])] = a;
    pos_[static_cast<std::size_t>(old[static_cast<std::size_t>(b)])] = b;
  }

  // old[1..ne] the excluded nodes, old[ne+1..ce] the candidates; pos_ holds
  // their positions.
  void extend(std::vector<std::int32_t>& old, std::int32_t ne, std::int32_t ce, std::size_t depth) {
    // Long stretches can pass without a group accepted: the clock is polled here.
    if (sys::progress().poll()) {
      stopped = true;
      return;
    }
    std::int32_t minimum = ce, steps = 0, start = 0, pivot = 0;
    bool excludedpivot = false;
    for (std::int32_t i = 1; i <= ce && minimum != 0; ++i) {
      const std::int32_t p = old[static_cast<std::size_t>(i)];
      const std::int32_t d = disconnections(old, ne, ce, p, i > ne, minimum);
      if (d < minimum) {
        pivot = p;
        minimum = d;
        excludedpivot = i <= ne;
        if (!excludedpivot) {
          start = i;
          steps = 1;
        }
      }
    }
    // An excluded pivot starts at the last candidate it is not joined to.
    if (excludedpivot && minimum > 0)
      for (start = ce; start > ne && joined(pivot, old[static_cast<std::size_t>(start)]);) --start;
    if (levels_.size() <= depth) levels_.resize(depth + 1);
    for (std::int32_t rep = minimum + steps; rep >= 1 && !stopped; --rep) {
      swapat(old, start, ne + 1);
      const std::int32_t s = old[static_cast<std::size_t>(ne) + 1];
      // The new excluded nodes and candidates: those of old joined to s, in
      // array order; from keeps their places in old.
      level& l = levels_[depth];
      l.from.clear();
      if (!inlocal_ && arcs_.degree(s) < ce / 8) {
        for (const std::int32_t* a = arcs_.begin(s); a != arcs_.end(s); ++a) {
          const std::int32_t q = at(old, ce, *a);
          if (q != 0 && q != ne + 1) l.from.push_back(q);
        }
        std::sort(l.from.begin(), l.from.end());
      } else {
        for (std::int32_t i = 1; i <= ce; ++i)
          if (i != ne + 1 && joined(s, old[static_cast<std::size_t>(i)])) l.from.push_back(i);
      }
      const auto newce = static_cast<std::int32_t>(l.from.size());
      const auto newne =
          static_cast<std::int32_t>(std::lower_bound(l.from.begin(), l.from.end(), ne + 1) - l.from.begin());
      members_.push_back(s);
      if (newce == 0) {
        acceptgroup();
      } else if (newne < newce) {
        l.next.resize(static_cast<std::size_t>(newce) + 1);
        for (std::int32_t k = 1; k <= newce; ++k) {
          const std::int32_t v = old[static_cast<std::size_t>(l.from[static_cast<std::size_t>(k - 1)])];
          l.next[static_cast<std::size_t>(k)] = v;
          pos_[static_cast<std::size_t>(v)] = k;
        }
        // The deeper level reuses its own arrays, never these.
        std::vector<std::int32_t> next;
        next.swap(l.next);
        // Every deeper array holds only nodes of next: their joins come from
        // bits of their own, the same answers as the lists give.
        const bool entered = !inlocal_ && words_ == 0 && newce <= localbitlimit;
        if (entered) enterlocal(next, newce);
        extend(next, newne, newce, depth + 1);
        if (entered) leavelocal(next, newce);
        level& back = levels_[depth];
        for (const std::int32_t q : back.from) pos_[static_cast<std::size_t>(old[static_cast<std::size_t>(q)])] = q;
        next.swap(back.next);
      }
      members_.pop_back();
      ++ne;
      if (rep > 1) {
        start = ne + 1;
        while (start <= ce && joined(pivot, old[static_cast<std::size_t>(start)])) ++start;
      }
    }
  }

  // The joins among next[1..k] as bit rows of their places there.
  void enterlocal(const std::vector<std::int32_t>& next, std::int32_t k) {
    localwords_ = (static_cast<std::size_t>(k) + 63) / 64;
    localbits_.assign(localwords_ * static_cast<std::size_t>(k), 0);
    for (std::int32_t a = 1; a <= k; ++a) local_[static_cast<std::size_t>(next[static_cast<std::size_t>(a)])] = a - 1;
    for (std::int32_t a = 1; a <= k; ++a) {
      const std::int32_t u = next[static_cast<std::size_t>(a)];
      std::uint64_t* row = localbits_.data() + static_cast<std::size_t>(a - 1) * localwords_;
      row[static_cast<std::size_t>(a - 1) / 64] |= bit(a - 1);
      for (const std::int32_t* p = arcs_.begin(u); p != arcs_.end(u); ++p) {
        const std::int32_t b = local_[static_cast<std::size_t>(*p)];
        if (b >= 0) row[static_cast<std::size_t>(b) / 64] |= bit(b);
      }
    }
    inlocal_ = true;
  }
  void leavelocal(const std::vector<std::int32_t>& next, std::int32_t k) {
    for (std::int32_t a = 1; a <= k; ++a) local_[static_cast<std::size_t>(next[static_cast<std::size_t>(a)])] = -1;
    inlocal_ = false;
  }

  // The largest distance among the members over their cells equal to 1;
  // a pair not connected there counts as beyond every limit.
  std::int64_t subgraphdiameter(const std::vector<std::int32_t>& g) const {
    const std::size_t k = g.size();
    std::int64_t largest = 0;
    std::vector<std::int32_t> dist(k), queue;
    for (std::size_t a = 0; a < k; ++a) {
      std::fill(dist.begin(), dist.end(), -1);
      dist[a] = 0;
      queue.assign(1, static_cast<std::int32_t>(a));
      for (std::size_t q = 0; q < queue.size(); ++q) {
        const auto u = static_cast<std::size_t>(queue[q]);
        for (std::size_t b = 0; b < k; ++b)
          if (dist[b] < 0 && m_->iget(g[u], g[b]) == 1) {
            dist[b] = dist[u] + 1;
            queue.push_back(static_cast<std::int32_t>(b));
          }
      }
      for (std::size_t b = 0; b < a; ++b) largest = std::max<std::int64_t>(largest, dist[b] < 0 ? INT64_MAX : dist[b]);
    }
    return largest;
  }

  void acceptgroup() {
    if (static_cast<std::int32_t>(members_.size()) < minsize_) return;
    std::vector<std::int32_t> g(members_);
    std::sort(g.begin(), g.end());
    if (m_ && diameterlimit_ < 32767 && subgraphdiameter(g) > diameterlimit_) return;
    accept_(g, ++count);
    if (sys::progress().running() && sys::progress().tick()) stopped = true;
  }

  const packedarcs& arcs_;
  const timat* m_;
  std::int32_t n_;
  std::size_t words_;
  std::int32_t diameterlimit_, minsize_;
  const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept_;
  std::vector<std::uint64_t> joined_;
  std::vector<std::int32_t> pos_, members_;
  // While inlocal_, node v's place among the nodes of the search below, or
  // -1, and their joins as rows of localwords_ words.
  bool inlocal_ = false;
  std::vector<std::int32_t> local_;
  std::vector<std::uint64_t> localbits_;
  std::size_t localwords_ = 0;
  std::vector<level> levels_;
};

}  // namespace

std::int32_t findmaximalgroups(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                               const timat& m, std::int64_t& count, std::int32_t threshold, std::int32_t diameterlimit,
                               std::int32_t minsize, bool* stopped) {
  const std::int32_t n = std::min(m.nr, m.nc);
  packedarcs arcs;
  arcs.fromcells(n, [&m, threshold](std::int32_t u, std::int32_t v) { return u != v && m.iget(u, v) <= threshold; });
  maximalgroupsearch search(arcs, &m, diameterlimit, minsize, accept);
  search.run();
  count = search.count;
  if (stopped) *stopped = search.stopped;
  return 0;
}

std::int32_t findmaximalcliques(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                                const packedarcs& joined, std::int64_t& count, std::int32_t minsize, bool* stopped) {
  maximalgroupsearch search(joined, nullptr, 32767, minsize, accept);
  search.run();
  count = search.count;
  if (stopped) *stopped = search.stopped;
  return 0;
}

}  // namespace vt
