#pragma once
// Random graphs the graph benchmarks share.
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace vtbench {

using edges = std::vector<std::pair<std::int32_t, std::int32_t>>;

// m distinct edges between n nodes (1-based, a < b), no loops, from a fixed seed.
inline edges randomgraph(std::int32_t n, std::int64_t m, std::uint64_t seed) {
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

}  // namespace vtbench
