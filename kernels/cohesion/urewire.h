#pragma once
// Rewiring a 0/1 network, one tie at a time with the number of ties fixed,
// to raise or lower its clustering coefficient, its geodesic distance, or
// both (towards or away from a small world; "Collective dynamics of
// 'small-world' networks", Nature 393, 1998).
//
// Definitions (missing, 1E38, when undefined):
// - density of a node set S: ordered pairs u != v of S with a tie u -> v over
//   |S|(|S| - 1); undefined for |S| < 2.
// - N(i): the nodes j with a tie i -> j; p(i) = |N(i)|(|N(i)| - 1) / 2.
// - weighted clustering: sum of density(N(i)) p(i) over sum of p(i);
//   unweighted: the mean of the defined densities. Both only when every
//   node is reachable from node 1 (otherwise a move that splits the network
//   could improve them).
// - total distance: the sum of the breadth-first distances over ordered
//   pairs, undefined when any pair is unreachable.
// Ties are out-neighbours and counted, not summed, so the measures differ
// from the cohesion command's clustering coefficient on valued or
// asymmetric data.
//
// A move removes a tie {i, j} and adds a non-tie {k, l}, i > j and k > l,
// both cells at once; t(n(n - 1)/2 - t) candidates a pass for t ties, at
// most 15 passes. The measures are kept across moves: a candidate
// recounts the neighbourhoods of the moved pairs' ends and of the nodes tied
// to both ends of one, and updates the distances only from the sources for
// which the removed tie was on every shortest path to a node or the added
// tie is a shortcut; a single objective prices a candidate by its measure
// alone. The values are those of a full count, bit for bit. Memory O(n^2).
#include <cstdint>
#include <vector>

namespace vt {

struct rewiregraph {
  std::int32_t n = 0;
  std::vector<std::uint8_t> a;  // n x n, row-major: 1 where i -> j
  rewiregraph() = default;
  explicit rewiregraph(std::int32_t nodes) : n(nodes), a(static_cast<std::size_t>(nodes) * nodes, 0) {}
  bool tie(std::int32_t i, std::int32_t j) const {
    return a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] != 0;
  }
  void set(std::int32_t i, std::int32_t j, bool on) {
    a[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(j - 1)] = on ? 1 : 0;
  }
  std::int64_t ties() const;
};

double rewireclustering(const rewiregraph& g, bool weighted);
double rewiretotaldistance(const rewiregraph& g);

// Objectives in the dialog's order: 1 max CC, 2 min CC, 3 max distance,
// 4 min distance, 5 min CC and min distance, 6 min CC and max distance,
// 7 max CC and min distance, 8 max CC and max distance.
struct rewireoptions {
  std::int32_t objective = 1;
  bool weighted = true;
  std::int64_t maxchanges = 2147483647;
  std::int32_t maxpasses = 15;
};

struct rewireoutcome {
  double cc = 0, distance = 0;  // the measures reached
  std::int64_t candidates = 0;  // moves tried
  std::int64_t accepted = 0;
  std::int32_t passes = 0;
  bool stopped = false;  // the current progress monitor asked to stop
};

// Optimises g in place. Single objective: a move is kept when the score was
// missing, or it is defined and strictly better; the distinct removed pairs
// are counted against maxchanges. Two objectives: a move is kept only when
// both measures are defined and both move the chosen way; the accepted moves
// of a pass are counted against maxchanges. The shuffles draw from the
// global generator. The stop request is asked once per candidate (tick of
// the current progress monitor); the network reached is kept.
rewireoutcome rewire(rewiregraph& g, const rewireoptions& o);

}  // namespace vt
