#pragma once
// A DL file read matrix by matrix as the import command (first generation)
// and the DL dataset class (second generation) read it, for the tests of
// the data readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/firstgen/ugenconvert.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlmatrix.h"
#include "formats/dl/udlsource.h"

namespace vt::test {

struct dlreadresult {
  smallint status = 0;
  std::vector<std::vector<float>> levels;  // row after row
  std::vector<std::string> rows, cols, mats;
  std::string problem;
  std::vector<std::string> warnings;
};

inline std::vector<std::string> labels(const lvector& v) {
  std::vector<std::string> r;
  if (v.hasval())
    for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.sget(i));
  return r;
}
inline std::vector<std::string> labels(const tstrvec& v) {
  std::vector<std::string> r;
  if (v.hasval(0))
    for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}
template <class Mx>
inline std::vector<float> cells(const Mx& m) {
  std::vector<float> r;
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(static_cast<float>(m.fget(i, j)));
  return r;
}

// The file read as the import command reads it: header into the matrix,
// then each matrix filled and read in turn.
inline dlreadresult readfirst(const std::string& path, float fill) {
  dlreadresult out;
  textfile f;
  EXPECT_EQ(opentextfile(f, path, 'R', true), 0);
  smatrix m;
  dlrecord r;
  EXPECT_EQ(readdlheader(f, m, r), 0) << path;
  EXPECT_EQ(m.allocsize(m.nr, m.nc), 0);
  dlsource src(f, r.dataline);
  for (std::int32_t k = 1; k <= m.df.nl; ++k) {
    for (std::int32_t i = 1; i <= m.nr; ++i)
      for (std::int32_t j = 1; j <= m.nc; ++j) m.fput(i, j, fill);
    out.status = readdlmatrix(src, m, k, r.format, r.symmet, r.ell, r.ecl, r.erl, r.diagonal);
    out.levels.push_back(cells(m));
    if (out.status != 0) break;
  }
  out.rows = labels(m.rdvn);
  out.cols = labels(m.cdvn);
  out.mats = labels(m.df.ldvn);
  out.problem = src.problem;
  out.warnings = src.warnings;
  return out;
}

// The same through the second generation, as the DL dataset class reads.
inline dlreadresult readsecond(const std::string& path, float fill) {
  dlreadresult out;
  textfile f;
  EXPECT_EQ(opentextfile(f, path, 'R', true), 0);
  smatrix h;
  dlrecord r;
  EXPECT_EQ(readdlheader(f, h, r), 0) << path;
  tsmat t;
  EXPECT_TRUE(t.allocsize(h.nr, h.nc));
  lvectortotstrvec(t.rdvn, h.rdvn);
  lvectortotstrvec(t.cdvn, h.cdvn);
  tstrvec mlab;
  lvectortotstrvec(mlab, h.df.ldvn);
  dlsource src(f, r.dataline);
  for (std::int32_t k = 1; k <= h.df.nl; ++k) {
    t.fill(true, fill);
    out.status = readdltmat(src, t, mlab, r.symmet, r.format, r.ell, r.ecl, r.erl, r.diagonal, k);
    out.levels.push_back(cells(t));
    if (out.status != 0) break;
  }
  out.rows = labels(t.rdvn);
  out.cols = labels(t.cdvn);
  out.mats = labels(mlab);
  out.problem = src.problem;
  out.warnings = src.warnings;
  return out;
}

}  // namespace vt::test
