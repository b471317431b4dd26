#pragma once
// Random graphs G(n, m) for the benchmarks against igraph, and the same
// graph on igraph's side.
#include <igraph.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace vt::bench {

using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// m distinct undirected edges between n nodes (1-based), no loops, from a fixed seed.
inline edges randomedges(std::int32_t n, std::int64_t m, std::uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::uniform_int_distribution<std::int32_t> pick(1, n);
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  edges e;
  while (static_cast<std::int64_t>(e.size()) < m) {
    std::int32_t a = pick(gen), b = pick(gen);
    if (a == b) continue;
    if (a > b) std::swap(a, b);
    if (seen.insert({a, b}).second) e.push_back({a, b});
  }
  return e;
}

// The graph in igraph (0-based, undirected).
struct peergraph {
  igraph_t g;
  peergraph(std::int32_t n, const edges& e) {
    igraph_vector_int_t v;
    igraph_vector_int_init(&v, static_cast<igraph_integer_t>(2 * e.size()));
    for (std::size_t k = 0; k < e.size(); ++k) {
      VECTOR(v)[2 * k] = e[k].first - 1;
      VECTOR(v)[2 * k + 1] = e[k].second - 1;
    }
    igraph_create(&g, &v, n, IGRAPH_UNDIRECTED);
    igraph_vector_int_destroy(&v);
  }
  ~peergraph() { igraph_destroy(&g); }
  peergraph(const peergraph&) = delete;
  peergraph& operator=(const peergraph&) = delete;
};

}  // namespace vt::bench
