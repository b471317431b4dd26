#pragma once
// Small graphs for the adjacency-list tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/general/ucommon.h"
#include "kernels/graphs/utadjlist.h"

namespace vt::test {

using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// n nodes; each pair an arc, or an edge (both arcs) when undirected.
template <class lists>
void build(lists& g, std::int32_t n, const edges& e, bool undirected) {
  ASSERT_TRUE(g.allocsize(n, n));
  for (auto [i, j] : e) {
    if (undirected) g.addedge(i, j);
    else g.addarc(i, j);
  }
}

inline std::vector<std::int32_t> listof(const tadjlist& g, std::int32_t i) {
  auto a = g.altersof(i);
  return {a.begin(), a.end()};
}

inline std::vector<std::int32_t> valuesof(const tivec& v) {
  std::vector<std::int32_t> r;
  for (std::int32_t k = 1; k <= v.n; ++k) r.push_back(v.getvalue(k));
  return r;
}

}  // namespace vt::test
