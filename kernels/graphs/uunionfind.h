#pragma once
// Disjoint sets of the nodes 1..n (union by size, path halving): the merges
// of a graph taken tie by tie, as the k-cores and the valued components use
// them to follow a partition as ties are added. Each operation is
// O(alpha(n)) amortised; memory O(n). Nothing fails beyond the allocation.
#include <cstdint>
#include <utility>
#include <vector>

namespace vt {

class unionfind {
 public:
  explicit unionfind(std::int32_t n = 0) { reset(n); }

  // Every node alone again.
  void reset(std::int32_t n) {
    n_ = n < 0 ? 0 : n;
    parent_.resize(static_cast<std::size_t>(n_) + 1);
    size_.assign(static_cast<std::size_t>(n_) + 1, 1);
    for (std::int32_t v = 0; v <= n_; ++v) parent_[static_cast<std::size_t>(v)] = v;
    sets_ = n_;
  }
  std::int32_t find(std::int32_t v) {
    while (parent_[static_cast<std::size_t>(v)] != v) {
      std::int32_t& p = parent_[static_cast<std::size_t>(v)];
      p = parent_[static_cast<std::size_t>(p)];
      v = p;
    }
    return v;
  }
  // True when a and b were in different sets.
  bool unite(std::int32_t a, std::int32_t b) {
    a = find(a);
    b = find(b);
    if (a == b) return false;
    if (size_[static_cast<std::size_t>(a)] < size_[static_cast<std::size_t>(b)]) std::swap(a, b);
    parent_[static_cast<std::size_t>(b)] = a;
    size_[static_cast<std::size_t>(a)] += size_[static_cast<std::size_t>(b)];
    --sets_;
    return true;
  }
  std::int32_t sets() const { return sets_; }
  // Set numbers 1, 2, ... in the order of each set's lowest node (entry 0
  // unused), as the component labellings number them.
  std::vector<std::int32_t> labels() {
    std::vector<std::int32_t> label(static_cast<std::size_t>(n_) + 1, 0), ofroot(label.size(), 0);
    std::int32_t next = 0;
    for (std::int32_t v = 1; v <= n_; ++v) {
      std::int32_t& r = ofroot[static_cast<std::size_t>(find(v))];
      if (r == 0) r = ++next;
      label[static_cast<std::size_t>(v)] = r;
    }
    return label;
  }

 private:
  std::int32_t n_ = 0, sets_ = 0;
  std::vector<std::int32_t> parent_, size_;
};

}  // namespace vt
