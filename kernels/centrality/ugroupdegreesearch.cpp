#include "kernels/centrality/ugroupdegreesearch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernels/random/urangen.h"

namespace vt {

std::int32_t groupreachfitness(const packedarcs& g, const std::vector<char>& member) {
  std::vector<char> marked(static_cast<std::size_t>(g.n) + 1, 0);
  for (std::int32_t i = 1; i <= g.n; ++i) {
    if (!member[static_cast<std::size_t>(i)]) continue;
    marked[static_cast<std::size_t>(i)] = 1;
    for (const std::int32_t* p = g.begin(i); p != g.end(i); ++p) marked[static_cast<std::size_t>(*p)] = 1;
  }
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= g.n; ++i) count += marked[static_cast<std::size_t>(i)];
  return count;
}

void randomgroup(std::vector<char>& member, std::int32_t n, std::int32_t k) {
  member.assign(static_cast<std::size_t>(n) + 1, 0);
  std::int32_t made = 0;
  while (made < k) {
    const std::int32_t v = randint(1, n);
    if (!member[static_cast<std::size_t>(v)]) {
      member[static_cast<std::size_t>(v)] = 1;
      ++made;
    }
  }
}

namespace {

// The reach of a group kept up to date under single membership changes.
struct groupreachcounts {
  const packedarcs& g;
  std::vector<char>& member;
  std::vector<std::int32_t> tiedfrom;  // members with an arc to the node (the node itself not counted)
  std::int32_t reached = 0;

  groupreachcounts(const packedarcs& graph, std::vector<char>& m)
      : g(graph), member(m), tiedfrom(static_cast<std::size_t>(graph.n) + 1, 0) {
    for (std::int32_t i = 1; i <= g.n; ++i)
      if (member[static_cast<std::size_t>(i)])
        for (const std::int32_t* p = g.begin(i); p != g.end(i); ++p)
          if (*p != i) ++tiedfrom[static_cast<std::size_t>(*p)];
    for (std::int32_t i = 1; i <= g.n; ++i) reached += marked(i) ? 1 : 0;
  }
  bool marked(std::int32_t v) const {
    return member[static_cast<std::size_t>(v)] || tiedfrom[static_cast<std::size_t>(v)] > 0;
  }
  void set(std::int32_t v, bool in) {
    const bool was = marked(v);
    member[static_cast<std::size_t>(v)] = in ? 1 : 0;
    reached += static_cast<std::int32_t>(marked(v)) - static_cast<std::int32_t>(was);
    const std::int32_t delta = in ? 1 : -1;
    for (const std::int32_t* p = g.begin(v); p != g.end(v); ++p) {
      if (*p == v) continue;
      const bool before = marked(*p);
      tiedfrom[static_cast<std::size_t>(*p)] += delta;
      reached += static_cast<std::int32_t>(marked(*p)) - static_cast<std::int32_t>(before);
    }
  }
  void swap(std::int32_t a, std::int32_t b) {
    const bool ina = member[static_cast<std::size_t>(a)] != 0;
    // The one leaving first, so a count never goes below zero.
    if (ina) {
      set(a, false);
      set(b, true);
    } else {
      set(b, false);
      set(a, true);
    }
  }
};

}  // namespace

groupclimb climbgroup(const packedarcs& g, std::vector<char>& member, std::int32_t maxpasses) {
  groupreachcounts counts(g, member);
  groupclimb r;
  r.fitness = counts.reached;
  for (std::int32_t pass = 0; pass < maxpasses; ++pass) {
    ++r.passes;
    bool improved = false;
    for (std::int32_t j = 2; j <= g.n; ++j)
      for (std::int32_t i = 1; i < j; ++i) {
        if (member[static_cast<std::size_t>(i)] == member[static_cast<std::size_t>(j)]) continue;
        counts.swap(i, j);
        if (counts.reached > r.fitness) {
          r.fitness = counts.reached;
          improved = true;
        } else {
          counts.swap(i, j);
        }
      }
    if (!improved) break;
  }
  return r;
}

}  // namespace vt
