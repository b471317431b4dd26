#include "workbench/analysis/ego/utrajectories.h"

#include <algorithm>
#include <numeric>

#include "core/general/ucommon.h"
#include "core/matrices/utmat.h"

namespace vt {

const char* const trajectorylabels[trajectorycolumns] = {
    "fOriginator",  "fTransmitter", "fTerminator", "fBlackHole",  "fInvolvement", "pOriginator",
    "pTransmitter", "pTerminator",  "pBlackHole",  "lOriginator", "lTransmitter", "lTerminator",
    "lBlackHole",   "lInvolvement", "Position",    "RelPosition", "Betweenness"};

const char* const trajectorylegend[trajectorycolumns] = {
    "No. of trajectories in which \"job\" is first node",
    "No. of trajectories in which \"job\" is an interior node",
    "No. of trajectories in which \"job\" is last node",
    "No. of trajectories in which \"job\" is first and last node",
    "No. of trajectories in which \"job\" is involved",
    "Prop. of trajectories in which \"job\" is first node",
    "Prop. of trajectories in which \"job\" is an interior node",
    "Prop. of trajectories in which \"job\" is last node",
    "Prop. of trajectories in which \"job\" is first and last node",
    "Length of trajectories in which \"job\" is first node",
    "Length of trajectories in which \"job\" is an interior node",
    "Length of trajectories in which \"job\" is last node",
    "Length of trajectories in which \"job\" is first and last node",
    "Length of trajectories in which \"job\" is involved",
    "Avg. position of job in trajectories that involve it",
    "Avg. relative position of job in trajectories that involve it (if trajectory has n nodes, relative position "
    "is 100*(position-1)/(n-1)",
    "Total betweenness"};

void tTrajectory::clear() {
  idlist.clear();
  valuelist.clear();
  n = 0;
  readytoanalyze = false;
  complete = false;
}

void tTrajectory::addcase(std::int32_t id, float value, std::int32_t eot) {
  if (eot < 0) eot = eotid;
  if (id == eot) {
    complete = true;
    return;
  }
  idlist.push_back(id);
  valuelist.push_back(value);
  ++n;
  readytoanalyze = false;
}

void tTrajectory::finalize() {
  std::vector<std::size_t> order(idlist.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t a, std::size_t b) { return valuelist[a] < valuelist[b]; });
  std::vector<std::int32_t> ids;
  std::vector<float> values;
  ids.reserve(order.size());
  values.reserve(order.size());
  for (std::size_t o : order) {
    ids.push_back(idlist[o]);
    values.push_back(valuelist[o]);
  }
  idlist.swap(ids);
  valuelist.swap(values);
  readytoanalyze = true;
}

void tTrajectory::calc(tmat& m) {
  if (!readytoanalyze) finalize();
  const auto add = [&m](std::int32_t p, std::int32_t col, extended x) { m.fput(p, col, m.fget(p, col) + x); };
  const extended len = n;
  for (std::int32_t k = 1; k <= n; ++k) {
    const std::int32_t p = idlist[static_cast<std::size_t>(k - 1)];
    add(p, 5, 1);
    add(p, 14, len);
    add(p, 15, k);
    if (n < 2) {
      m.fput(p, 16, missingvalue);
    } else {
      add(p, 16, 100.0L * (k - 1) / (n - 1));
      add(p, 17, static_cast<extended>(k - 1) * (n - k));
    }
    std::int32_t role = 2;  // transmitter
    if (n == 1) role = 4;   // black hole
    else if (k == 1) role = 1;
    else if (k == n) role = 3;
    add(p, role, 1);
    add(p, role + 9, len);
  }
}

void finishtrajectories(tmat& m) {
  for (std::int32_t p = 1; p <= m.nr; ++p) {
    const extended f = m.fget(p, 5);
    if (f == 0) {
      for (std::int32_t c = 6; c <= 16; ++c) m.fput(p, c, missingvalue);
      continue;
    }
    for (std::int32_t c = 1; c <= 4; ++c) {
      const extended count = m.fget(p, c);
      m.fput(p, c + 5, count / f);
      if (count > 0) m.fput(p, c + 9, m.fget(p, c + 9) / count);
    }
    m.fput(p, 14, m.fget(p, 14) / f);
    m.fput(p, 15, m.fget(p, 15) / f);
    if (!ismissing(m.fget(p, 16))) m.fput(p, 16, m.fget(p, 16) / f);
  }
}

}  // namespace vt
