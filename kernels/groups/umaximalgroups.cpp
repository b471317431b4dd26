#include "kernels/groups/umaximalgroups.h"

#include <algorithm>

#include "core/matrices/utimat.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

class maximalgroupsearch {
 public:
  maximalgroupsearch(const timat& m, std::int32_t threshold, std::int32_t diameterlimit, std::int32_t minsize,
                     const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept)
      : m_(m),
        n_(std::min(m.nr, m.nc)),
        words_((static_cast<std::size_t>(n_) + 64) / 64),
        diameterlimit_(diameterlimit),
        minsize_(minsize),
        accept_(accept) {
    joined_.assign(words_ * (static_cast<std::size_t>(n_) + 1), 0);
    for (std::int32_t u = 1; u <= n_; ++u)
      for (std::int32_t v = 1; v <= n_; ++v)
        if (u == v || m.iget(u, v) <= threshold) joined_[row(u) + static_cast<std::size_t>(v) / 64] |= bit(v);
  }

  void run() {
    std::vector<std::int32_t> old(static_cast<std::size_t>(n_) + 1);
    for (std::int32_t v = 1; v <= n_; ++v) old[static_cast<std::size_t>(v)] = v;
    if (n_ > 0) extend(old, 0, n_);
  }

  std::int64_t count = 0;
  bool stopped = false;

 private:
  static std::uint64_t bit(std::int32_t v) { return std::uint64_t{1} << (v % 64); }
  std::size_t row(std::int32_t u) const { return static_cast<std::size_t>(u) * words_; }
  bool joined(std::int32_t u, std::int32_t v) const {
    return (joined_[row(u) + static_cast<std::size_t>(v) / 64] & bit(v)) != 0;
  }

  // old[1..ne] the excluded nodes, old[ne+1..ce] the candidates.
  void extend(std::vector<std::int32_t>& old, std::int32_t ne, std::int32_t ce) {
    // Long stretches can pass without a group accepted: the clock is polled here.
    if (sys::progress().poll()) {
      stopped = true;
      return;
    }
    std::int32_t minimum = ce, steps = 0, start = 0, pivot = 0, position = 0;
    for (std::int32_t i = 1; i <= ce && minimum != 0; ++i) {
      const std::int32_t p = old[static_cast<std::size_t>(i)];
      std::int32_t disconnections = 0;
      for (std::int32_t j = ne + 1; j <= ce && disconnections < minimum; ++j)
        if (!joined(p, old[static_cast<std::size_t>(j)])) {
          ++disconnections;
          position = j;
        }
      if (disconnections < minimum) {
        pivot = p;
        minimum = disconnections;
        if (i <= ne) {
          start = position;
        } else {
          start = i;
          steps = 1;
        }
      }
    }
    std::vector<std::int32_t> next(static_cast<std::size_t>(ce) + 1);
    for (std::int32_t rep = minimum + steps; rep >= 1 && !stopped; --rep) {
      std::swap(old[static_cast<std::size_t>(start)], old[static_cast<std::size_t>(ne) + 1]);
      const std::int32_t s = old[static_cast<std::size_t>(ne) + 1];
      std::int32_t newne = 0;
      for (std::int32_t i = 1; i <= ne; ++i)
        if (joined(s, old[static_cast<std::size_t>(i)]))
          next[static_cast<std::size_t>(++newne)] = old[static_cast<std::size_t>(i)];
      std::int32_t newce = newne;
      for (std::int32_t i = ne + 2; i <= ce; ++i)
        if (joined(s, old[static_cast<std::size_t>(i)]))
          next[static_cast<std::size_t>(++newce)] = old[static_cast<std::size_t>(i)];
      members_.push_back(s);
      if (newce == 0) acceptgroup();
      else if (newne < newce) extend(next, newne, newce);
      members_.pop_back();
      ++ne;
      if (rep > 1) {
        start = ne + 1;
        while (start <= ce && joined(pivot, old[static_cast<std::size_t>(start)])) ++start;
      }
    }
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
          if (dist[b] < 0 && m_.iget(g[u], g[b]) == 1) {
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
    if (diameterlimit_ < 32767 && subgraphdiameter(g) > diameterlimit_) return;
    accept_(g, ++count);
    if (sys::progress().running() && sys::progress().tick()) stopped = true;
  }

  const timat& m_;
  std::int32_t n_;
  std::size_t words_;
  std::int32_t diameterlimit_, minsize_;
  const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept_;
  std::vector<std::uint64_t> joined_;
  std::vector<std::int32_t> members_;
};

}  // namespace

std::int32_t findmaximalgroups(const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                               const timat& m, std::int64_t& count, std::int32_t threshold, std::int32_t diameterlimit,
                               std::int32_t minsize, bool* stopped) {
  maximalgroupsearch search(m, threshold, diameterlimit, minsize, accept);
  search.run();
  count = search.count;
  if (stopped) *stopped = search.stopped;
  return 0;
}

}  // namespace vt
