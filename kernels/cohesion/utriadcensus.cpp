#include "kernels/cohesion/utriadcensus.h"

#include <memory>
#include <vector>

#include "kernels/cohesion/ucohesiongraph.h"
#include "kernels/graphs/usourceblocks.h"

namespace vt {

const char* const triadtypenames[16] = {"003",  "012",  "102", "021D", "021U", "021C", "111D", "111U",
                                        "030T", "030C", "201", "120D", "120U", "120C", "210",  "300"};

const std::int32_t triadcodetable[64] = {
    1, 2, 2, 3, 2, 4, 6,  8,  2, 6, 5, 7,  3, 8,  7,  11, 2, 6, 4, 8,  5, 9,  9,  13, 6, 10, 9,  14, 7,  14, 12, 15,
    2, 5, 6, 7, 6, 9, 10, 14, 4, 9, 9, 12, 8, 13, 14, 15, 3, 7, 8, 11, 7, 12, 14, 15, 8, 14, 13, 15, 11, 15, 15, 16};

const char* const triaddescriptions[16] = {
    "003 = A,B,C, the empty subgraph.",
    "012 = A->B, C, subgraph with a single directed edge.",
    "102 = A<->B, C, the subgraph with a mutual connection between two vertices.",
    "021D = A<-B->C, the out-star.",
    "021U = A->B<-C, the in-star.",
    "021C = A->B->C, directed line.",
    "111D = A<->B<-C.",
    "111U = A<->B->C.",
    "030T = A->B<-C, A->C.",
    "030C = A<-B<-C, A->C.",
    "201 = A<->B<->C.",
    "120D = A<-B->C, A<->C.",
    "120U = A->B<-C, A<->C.",
    "120C = A->B->C, A<->C.",
    "210 = A->B<->C, A<->C.",
    "300 = A<->B<->C, A<->C, complete subgraph."};

std::int64_t triplecount(std::int64_t n) {
  if (n < 3) return 0;
  // One factor of the product is even and one of any three consecutive is a
  // multiple of 3: divide early so the product stays in 64 bits longer.
  std::int64_t a = n, b = n - 1, c = n - 2;
  if (a % 2 == 0) a /= 2;
  else b /= 2;
  if (a % 3 == 0) a /= 3;
  else if (b % 3 == 0) b /= 3;
  else c /= 3;
  return a * b * c;
}

namespace {

struct triadcensusstate {
  std::vector<std::int32_t> mark;  // the pair (v, u) that last listed a node
  std::vector<std::int32_t> third;
};

std::int32_t triadcensuscode(const cohesiongraph& g, std::int32_t v, std::int32_t u, std::int32_t w) {
  return (g.arc(v, u) ? 1 : 0) + (g.arc(u, v) ? 2 : 0) + (g.arc(v, w) ? 4 : 0) + (g.arc(w, v) ? 8 : 0) +
         (g.arc(u, w) ? 16 : 0) + (g.arc(w, u) ? 32 : 0);
}

}  // namespace

triadcounts counttriads(const cohesiongraph& g) {
  triadcounts all{};
  const std::int32_t n = g.n;
  eachsourceblock<triadcounts>(
      n, nodesourceblock,
      [n] {
        auto st = std::make_unique<triadcensusstate>();
        st->mark.assign(static_cast<std::size_t>(n) + 1, 0);
        return st;
      },
      [](triadcounts& part) { part.fill(0); },
      [&g, n](triadcensusstate& st, triadcounts& part, std::int32_t v) {
        for (const std::int32_t* pu = g.nbbegin(v); pu != g.nbend(v); ++pu) {
          const std::int32_t u = *pu;
          if (u <= v) continue;
          // The third nodes: neighbours of v or u other than both, each once.
          // A node is marked with u, unique for this pair within worker and v.
          st.third.clear();
          auto take = [&](std::int32_t w) {
            if (w == v || w == u) return;
            std::int32_t& m = st.mark[static_cast<std::size_t>(w)];
            if (m == u) return;
            m = u;
            st.third.push_back(w);
          };
          for (const std::int32_t* p = g.nbbegin(v); p != g.nbend(v); ++p) take(*p);
          for (const std::int32_t* p = g.nbbegin(u); p != g.nbend(u); ++p) take(*p);
          const bool mutual = g.arc(v, u) && g.arc(u, v);
          part[mutual ? 2 : 1] += static_cast<std::int64_t>(n) - static_cast<std::int64_t>(st.third.size()) - 2;
          for (const std::int32_t w : st.third)
            if (u < w || (v < w && w < u && !g.tied(v, w)))
              ++part[static_cast<std::size_t>(triadcodetable[triadcensuscode(g, v, u, w)] - 1)];
          // Marks of this u must not survive to a later v that meets u again.
          for (const std::int32_t w : st.third) st.mark[static_cast<std::size_t>(w)] = 0;
        }
      },
      [&all](std::int32_t, std::int32_t, const triadcounts& part) {
        for (std::size_t t = 0; t < 16; ++t) all[t] += part[t];
      });
  std::int64_t connected = 0;
  for (std::size_t t = 1; t < 16; ++t) connected += all[t];
  all[0] = triplecount(n) - connected;
  return all;
}

}  // namespace vt
