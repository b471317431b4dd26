#pragma once
// Matrices and datasets from literal values, for every test program: a
// tsmat filled from rows written in the test, a dataset saved from levels of
// such rows (with labels when given), and a dataset read back whole as
// plain values.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmatds.h"

namespace vt::test {

using matrixrows = std::vector<std::vector<double>>;
using levels = std::vector<matrixrows>;

// m := the rows (all of one length), sized to them.
inline void fillmatrix(tsmat& m, const matrixrows& rows) {
  const auto nr = static_cast<std::int32_t>(rows.size());
  const auto nc = nr > 0 ? static_cast<std::int32_t>(rows[0].size()) : 0;
  ASSERT_TRUE(m.allocsize(nr, nc));
  for (std::int32_t i = 1; i <= nr; ++i) {
    ASSERT_EQ(rows[static_cast<std::size_t>(i - 1)].size(), static_cast<std::size_t>(nc));
    for (std::int32_t j = 1; j <= nc; ++j)
      m.fput(i, j, rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
  }
}

// A dataset as values: cells[k][i][j] 0-based, labels empty when not stored.
struct dsvalues {
  std::int32_t nr = 0, nc = 0, nm = 0;
  levels cells;
  std::vector<std::string> rows, cols, mats;
  datatype dt = nodt;
  double at(std::int32_t k, std::int32_t i, std::int32_t j) const {
    return cells.at(static_cast<std::size_t>(k - 1))
        .at(static_cast<std::size_t>(i - 1))
        .at(static_cast<std::size_t>(j - 1));
  }
};

// The levels as the dataset name (a path without extension); labels when
// given; stored as dt (single precision when nodt).
inline void writeliteraldataset(const std::string& name, const levels& cells, const std::vector<std::string>& rows = {},
                                const std::vector<std::string>& cols = {}, const std::vector<std::string>& mats = {},
                                datatype dt = nodt) {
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
  if (dt != nodt) m.ds.outfile.dt = dt;
  for (const auto& level : cells) {
    for (std::int32_t i = 1; i <= nr; ++i)
      for (std::int32_t j = 1; j <= nc; ++j)
        m.fput(i, j, level.at(static_cast<std::size_t>(i - 1)).at(static_cast<std::size_t>(j - 1)));
    ASSERT_TRUE(m.savedat(name, 0));
  }
  ASSERT_TRUE(m.savehdr(name));
}

// Every level of the dataset name; nm 0 when it cannot be read.
inline dsvalues readliteraldataset(const std::string& name) {
  dsvalues v;
  tsmatds m;
  if (!m.loadhdr(name)) return v;
  v.nr = m.nr;
  v.nc = m.nc;
  v.dt = m.ds.infile.dt;
  for (std::int32_t i = 1; i <= m.nr; ++i) v.rows.push_back(m.rdvn.hasval(i) ? m.getrowlabel(i) : "");
  for (std::int32_t j = 1; j <= m.nc; ++j) v.cols.push_back(m.cdvn.hasval(j) ? m.getcollabel(j) : "");
  for (std::int32_t k = 1; k <= m.nm; ++k) v.mats.push_back(m.mdvn.hasval(k) ? m.getmatlabel(k) : "");
  const std::int32_t nm = m.nm;
  for (std::int32_t k = 1; k <= nm; ++k) {
    if (!m.loaddat()) return dsvalues();
    matrixrows level;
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

}  // namespace vt::test
