#pragma once
// The harness of the group finders' end-to-end tests: undirected networks
// written from their edges and the groups read back from an indicator dataset.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/literalds.h"
#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {

using edges = std::vector<std::pair<int, int>>;
using groups = std::vector<std::vector<int>>;

class groupsvtrun : public analysisvtrun {
 protected:
  // An n x n matrix with every edge tied both ways.
  static levels symmetric(std::int32_t n, const edges& e) {
    edges both;
    for (auto [i, j] : e) {
      both.push_back({i, j});
      both.push_back({j, i});
    }
    return graph(n, both);
  }
  // The groups of an indicator dataset (a column each), members ascending.
  groups groupsof(const std::string& name) const {
    const dsvalues d = readdataset(name);
    groups g(static_cast<std::size_t>(d.nc));
    for (int c = 1; c <= d.nc; ++c)
      for (int i = 1; i <= d.nr; ++i)
        if (d.at(1, i, c) == 1) g[static_cast<std::size_t>(c - 1)].push_back(i);
    return g;
  }
};

}  // namespace vt::test
