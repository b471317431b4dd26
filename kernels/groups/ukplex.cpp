#include "kernels/groups/ukplex.h"

#include "core/matrices/utimat.h"
#include "platform/system/progress.h"

namespace vt {

namespace {

class kplexgrower {
 public:
  kplexgrower(const timat& m, std::int32_t minsize, std::int32_t k,
              const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept)
      : n_(m.nr),
        minsize_(minsize),
        k_(k),
        accept_(accept),
        words_(static_cast<std::size_t>(n_) / 64 + 1),
        tie_(static_cast<std::size_t>(n_ + 1) * words_),
        member_(static_cast<std::size_t>(n_) + 2),
        within_(static_cast<std::size_t>(n_) + 2),
        in_(static_cast<std::size_t>(n_) + 1) {
    for (std::int32_t u = 1; u <= n_; ++u)
      for (std::int32_t v = 1; v <= n_; ++v)
        if (u != v && m.iget(u, v) > 0) tie_[row(u) + static_cast<std::size_t>(v) / 64] |= bit(v);
  }

  void run() { extend(0, 0); }

  std::int64_t count = 0;
  bool stopped = false;

 private:
  static std::uint64_t bit(std::int32_t v) { return std::uint64_t{1} << (v % 64); }
  std::size_t row(std::int32_t u) const { return static_cast<std::size_t>(u) * words_; }
  bool tied(std::int32_t u, std::int32_t v) const {
    return (tie_[row(u) + static_cast<std::size_t>(v) / 64] & bit(v)) != 0;
  }

  // Whether node added to members 1 .. size - 1 leaves a k-plex of size
  // members; within_ holds each member's ties inside the set so far.
  bool iskplex(std::int32_t node, std::int32_t size) const {
    const std::int32_t need = size - k_;
    std::int32_t own = 0;
    for (std::int32_t i = 1; i < size; ++i) {
      const std::int32_t m = member_[static_cast<std::size_t>(i)];
      const bool t = tied(m, node);
      own += t ? 1 : 0;
      if (within_[static_cast<std::size_t>(i)] + (t ? 1 : 0) < need) return false;
    }
    return own >= need;
  }

  void push(std::int32_t node, std::int32_t size) {
    std::int32_t own = 0;
    for (std::int32_t i = 1; i < size; ++i)
      if (tied(member_[static_cast<std::size_t>(i)], node)) {
        ++within_[static_cast<std::size_t>(i)];
        ++own;
      }
    member_[static_cast<std::size_t>(size)] = node;
    within_[static_cast<std::size_t>(size)] = own;
    in_[static_cast<std::size_t>(node)] = 1;
  }

  void pop(std::int32_t size) {
    const std::int32_t node = member_[static_cast<std::size_t>(size)];
    for (std::int32_t i = 1; i < size; ++i)
      if (tied(member_[static_cast<std::size_t>(i)], node)) --within_[static_cast<std::size_t>(i)];
    in_[static_cast<std::size_t>(node)] = 0;
  }

  bool ismaximal(std::int32_t size) const {
    for (std::int32_t v = 1; v <= n_; ++v)
      if (!in_[static_cast<std::size_t>(v)] && iskplex(v, size + 1)) return false;
    return true;
  }

  void extend(std::int32_t last, std::int32_t size) {
    ++size;
    if (size > n_) return;
    for (std::int32_t b = last + 1; b <= n_ && !stopped; ++b) {
      if (!iskplex(b, size)) continue;
      marker_ = size;
      push(b, size);
      extend(b, size);
      if (!stopped && marker_ == size && size >= minsize_ && ismaximal(size)) {
        std::vector<std::int32_t> g(member_.begin() + 1, member_.begin() + size + 1);
        accept_(g, ++count);
        if (sys::progress().running() && sys::progress().tick()) stopped = true;
      }
      pop(size);
    }
  }

  std::int32_t n_, minsize_, k_;
  const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept_;
  std::size_t words_;
  std::vector<std::uint64_t> tie_;
  std::vector<std::int32_t> member_, within_;
  std::vector<char> in_;
  // The deepest size reached since this level's last extension began.
  std::int32_t marker_ = 0;
};

}  // namespace

std::int32_t kplexsearch(const timat& ties, std::int64_t& count, std::int32_t minsize, std::int32_t k,
                         const std::function<void(const std::vector<std::int32_t>&, std::int64_t)>& accept,
                         bool* stopped) {
  kplexgrower g(ties, minsize, k, accept);
  g.run();
  count = g.count;
  if (stopped) *stopped = g.stopped;
  return 0;
}

}  // namespace vt
