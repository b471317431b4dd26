#pragma once
// The data-management tests' harness: datasets written straight into the
// driver's working folder from literal values, the driver run on answers
// given as text, the datasets read back whole and the logs picked out of its
// output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/ucommon.h"
#include "core/utsmatds.h"
#include "tests/workbench/exchange/vtrunner.h"

namespace vt::test {

// A dataset as values: cells[k][i][j] 0-based, labels empty when not stored.
struct dsvalues {
  std::int32_t nr = 0, nc = 0, nm = 0;
  std::vector<std::vector<std::vector<double>>> cells;
  std::vector<std::string> rows, cols, mats;
  datatype dt = nodt;
  double at(std::int32_t k, std::int32_t i, std::int32_t j) const {
    return cells.at(static_cast<std::size_t>(k - 1)).at(static_cast<std::size_t>(i - 1)).at(static_cast<std::size_t>(j - 1));
  }
};

using levels = std::vector<std::vector<std::vector<double>>>;

class dmvtrun : public vtrunner {
 protected:
  // The levels (rows of values) as dataset work/name; labels when given;
  // stored as dt (single precision when nodt).
  void writedataset(const std::string& name, const levels& cells, const std::vector<std::string>& rows = {},
                    const std::vector<std::string>& cols = {}, const std::vector<std::string>& mats = {},
                    datatype dt = nodt) const {
    const auto nr = static_cast<std::int32_t>(cells.at(0).size());
    const auto nc = static_cast<std::int32_t>(cells.at(0).at(0).size());
    tsmatds m;
    ASSERT_TRUE(m.allocsize(nr, nc));
    m.nm = static_cast<std::int32_t>(cells.size());
    if (!rows.empty()) {
      ASSERT_TRUE(m.alloclabels(2));
      for (std::size_t i = 0; i < rows.size(); ++i) m.rdvn.setvalue(static_cast<std::int32_t>(i + 1), rows[i]);
    }
    if (!cols.empty()) {
      ASSERT_TRUE(m.alloclabels(1));
      for (std::size_t j = 0; j < cols.size(); ++j) m.cdvn.setvalue(static_cast<std::int32_t>(j + 1), cols[j]);
    }
    if (!mats.empty()) {
      ASSERT_TRUE(m.alloclabels(3));
      for (std::size_t k = 0; k < mats.size(); ++k) m.mdvn.setvalue(static_cast<std::int32_t>(k + 1), mats[k]);
    }
    const std::string target = path("work/" + name);
    if (dt != nodt) m.ds.outfile.dt = dt;
    for (const auto& level : cells) {
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t j = 1; j <= nc; ++j)
          m.fput(i, j, level.at(static_cast<std::size_t>(i - 1)).at(static_cast<std::size_t>(j - 1)));
      ASSERT_TRUE(m.savedat(target, 0));
    }
    ASSERT_TRUE(m.savehdr(target));
  }
  // An n x n matrix of zeros with the given ties set to 1 (1-based).
  static levels graph(std::int32_t n, const std::vector<std::pair<int, int>>& ties) {
    levels l(1, std::vector<std::vector<double>>(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0)));
    for (const auto& [i, j] : ties) l[0][static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = 1;
    return l;
  }

  // Every level of work/name; nm 0 when it cannot be read.
  dsvalues readdataset(const std::string& name) const {
    dsvalues v;
    tsmatds m;
    if (!m.loadhdr(path("work/" + name))) return v;
    v.nr = m.nr;
    v.nc = m.nc;
    v.dt = m.ds.infile.dt;
    for (std::int32_t i = 1; i <= m.nr; ++i) v.rows.push_back(m.rdvn.hasval(i) ? m.getrowlabel(i) : "");
    for (std::int32_t j = 1; j <= m.nc; ++j) v.cols.push_back(m.cdvn.hasval(j) ? m.getcollabel(j) : "");
    for (std::int32_t k = 1; k <= m.nm; ++k) v.mats.push_back(m.mdvn.hasval(k) ? m.getmatlabel(k) : "");
    const std::int32_t nm = m.nm;
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (!m.loaddat()) return dsvalues();
      std::vector<std::vector<double>> level;
      for (std::int32_t i = 1; i <= m.nr; ++i) {
        level.emplace_back();
        for (std::int32_t j = 1; j <= m.nc; ++j) level.back().push_back(static_cast<double>(m.fget(i, j)));
      }
      v.cells.push_back(level);
    }
    v.nm = nm;
    m.ds.closeall();
    return v;
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path("work/" + name + ".##h")); }

  // The driver on answers given as text, running the handlers.
  result runanswers(const std::string& answers, const std::vector<std::string>& handlers) const {
    {
      std::ofstream f(path("answers.txt"));
      f << answers;
    }
    result r = run(path("answers.txt"), handlers);
    if (std::getenv("VT_SHOWOUT")) std::fprintf(stderr, "%s\n%s\n", r.out.c_str(), r.err.c_str());
    return r;
  }
  // The text of the n-th log (1-based) in the driver's output; empty when none.
  static std::string logtext(const std::string& out, int n) {
    std::size_t at = 0;
    for (int k = 0; k < n; ++k) {
      at = out.find("=== log ", at);
      if (at == std::string::npos) return {};
      at += 8;
    }
    const std::size_t end = out.find("\n=== ", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

}  // namespace vt::test
