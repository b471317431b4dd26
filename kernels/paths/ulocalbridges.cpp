#include "kernels/paths/ulocalbridges.h"

#include <memory>

#include "kernels/graphs/usourceblocks.h"

namespace vt {

namespace {

// A worker's search state; marks carry the number of the search that set
// them, so nothing is cleared between searches.
struct localbridgesearch {
  std::vector<std::uint32_t> mark;
  std::vector<std::int32_t> dist, queue;
  std::uint32_t stamp = 0;
};

std::int32_t localbridgedistance(localbridgesearch& st, const packedarcs& g, std::int32_t i, std::int32_t j) {
  const std::int32_t n = g.n;
  const std::vector<std::int32_t>& first = g.off;
  const std::vector<std::int32_t>& heads = g.head;
  if (++st.stamp == 0) {
    std::fill(st.mark.begin(), st.mark.end(), 0);
    st.stamp = 1;
  }
  st.queue.clear();
  st.queue.push_back(i);
  st.mark[static_cast<std::size_t>(i)] = st.stamp;
  st.dist[static_cast<std::size_t>(i)] = 0;
  for (std::size_t q = 0; q < st.queue.size(); ++q) {
    const std::int32_t u = st.queue[q];
    const std::int32_t du = st.dist[static_cast<std::size_t>(u)] + 1;
    for (std::int32_t a = first[static_cast<std::size_t>(u)]; a < first[static_cast<std::size_t>(u) + 1]; ++a) {
      const std::int32_t v = heads[static_cast<std::size_t>(a)];
      if (st.mark[static_cast<std::size_t>(v)] == st.stamp) continue;
      if (v == j) {
        if (u == i) continue;  // the arc taken out
        return du;
      }
      st.mark[static_cast<std::size_t>(v)] = st.stamp;
      st.dist[static_cast<std::size_t>(v)] = du;
      st.queue.push_back(v);
    }
  }
  return n;
}

}  // namespace

bool localbridgeextents(const packedarcs& g, std::vector<std::int32_t>& ext) {
  const std::int32_t n = g.n;
  const std::vector<std::int32_t>& first = g.off;
  const std::vector<std::int32_t>& heads = g.head;
  ext.assign(heads.size(), 0);
  struct none {};
  auto newstate = [n] {
    auto st = std::make_unique<localbridgesearch>();
    st->mark.assign(static_cast<std::size_t>(n) + 1, 0);
    st->dist.assign(static_cast<std::size_t>(n) + 1, 0);
    return st;
  };
  return eachsourceblock<none>(
      n, nodesourceblock, newstate, [](none&) {},
      [&](localbridgesearch& st, none&, std::int32_t i) {
        for (std::int32_t a = first[static_cast<std::size_t>(i)]; a < first[static_cast<std::size_t>(i) + 1]; ++a) {
          const std::int32_t j = heads[static_cast<std::size_t>(a)];
          ext[static_cast<std::size_t>(a)] = j == i ? 0 : localbridgedistance(st, g, i, j);
        }
      },
      [](std::int32_t, std::int32_t, const none&) {}, true);
}

}  // namespace vt
