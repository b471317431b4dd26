#pragma once
// The fixtures the core tests share: a clean status, default settings and an
// empty message record before each test; for the file tests also a fresh folder
// and the clock held at 5 March 2024, 10:20:30, so dated headers are fixed bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/ufile.h"
#include "core/firstgen/umatrix.h"
#include "core/matrices/utsmat.h"
#include "core/vectors/utstrvec.h"
#include "core/vectors/utvec.h"
#include "core/firstgen/uvector.h"
#include "platform/system/clock.h"
#include "platform/system/messages.h"
#include "tests/core/testbytes.h"
#include "tests/support/testsupport.h"

namespace vt::test {

// The missing value the vectors write.
inline constexpr extended NA = 1E38L;
// The same as a double, as the real matrices give it back.
inline constexpr extended NAD = static_cast<double>(1E38L);

using rows = std::vector<std::vector<double>>;

// The cells of a first-generation matrix, row by row.
inline rows valuesof(const matrix& m) {
  rows v(static_cast<std::size_t>(m.nr), std::vector<double>(static_cast<std::size_t>(m.nc)));
  for (std::int32_t i = 1; i <= m.nr; ++i)
    for (std::int32_t j = 1; j <= m.nc; ++j) v[i - 1][j - 1] = static_cast<double>(m.fget(i, j));
  return v;
}

// Labels 1..n of a first-generation label list.
inline void setlabels(lvector& v, const std::vector<std::string>& l) {
  ASSERT_EQ(v.allocsize(static_cast<std::int32_t>(l.size())), 0);
  for (std::size_t k = 0; k < l.size(); ++k) v.sput(static_cast<std::int32_t>(k + 1), l[k]);
}

// Row i of a matrix of singles.
inline std::vector<float> rowof(const tsmat& m, std::int32_t i) {
  std::vector<float> r;
  for (std::int32_t j = 1; j <= m.nc; ++j) r.push_back(m.getvalue(i, j));
  return r;
}

// The values and the texts of the cells 1..n of a vector.
inline std::vector<extended> values(const tvec& v) {
  std::vector<extended> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.fget(i));
  return r;
}
inline std::vector<extended> values(const vector& v) {
  std::vector<extended> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.fget(i));
  return r;
}
inline std::vector<std::string> texts(const vector& v) {
  std::vector<std::string> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.sget(i));
  return r;
}
inline std::vector<std::string> texts(const tstrvec& v) {
  std::vector<std::string> r;
  for (std::int32_t i = 1; i <= v.n; ++i) r.push_back(v.getvalue(i));
  return r;
}

// Labels 1..n of a label list.
inline void setlabels(tstrvec& v, const std::vector<std::string>& l) {
  v.allocsize(static_cast<std::int32_t>(l.size()), true);
  for (std::size_t k = 0; k < l.size(); ++k) v.setvalue(static_cast<std::int32_t>(k + 1), l[k]);
}

// A stored 2 x 3 matrix of singles, 1 2 3 / 4.5 missing 6, for the row and
// column loads.
class singlesfile : public ::testing::Test {
 protected:
  explicit singlesfile(const std::string& stem) : dir(stem) {}
  tempfolder dir;
  std::string fn;
  void SetUp() override {
    fn = dir.file("m.##d");
    ufile f;
    ASSERT_EQ(f.open(fn, 'W'), 0);
    f.dt = singledt;
    float m[6] = {1, 2, 3, 4.5f, 1E38f, 6};
    f.savetyped(m, singledt, 6);
    f.closeufile();
  }
};

class coretest : public ::testing::Test {
 protected:
  void SetUp() override {
    statuscode = 0;
    resetsettings();
    sys::scriptedhandler().clear();
  }
  // The texts of the messages shown so far.
  std::vector<std::string> shown() const { return shownmessages(); }
};

class corefiletest : public coretest {
 protected:
  explicit corefiletest(const std::string& stem, bool fixedclock = true) : dir(stem), clocked_(fixedclock) {}
  tempfolder dir;
  void SetUp() override {
    coretest::SetUp();
    if (clocked_) sys::setfixedclock(sys::datetime{2024, 3, 5, 10, 20, 30, 0});
  }
  void TearDown() override {
    if (clocked_) sys::clearfixedclock();
  }
  std::string ds(const std::string& name) const { return dir.file(name); }
  // The names in the folder, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> n;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  // The body m writes in datatype d (through its lists when dsl).
  template <class M>
  bytes body(M& m, datatype d, bool dsl = false) {
    std::string fn = dir.file("body.bin");
    ufile f;
    EXPECT_EQ(f.open(fn, 'W'), 0);
    f.dt = d;
    EXPECT_TRUE(dsl ? m.savematdsl(f) : m.savemat(f));
    f.closeufile();
    return readbytes(fn);
  }
  // Loads m's rows from a file holding b in datatype d.
  template <class M>
  bool loadfrom(M& m, const bytes& b, datatype d) {
    std::string fn = dir.file("load.bin");
    writebytes(fn, b);
    ufile f;
    EXPECT_EQ(f.open(fn, 'R'), 0);
    f.dt = d;
    return m.loadmat(f);
  }

 private:
  bool clocked_;
};

}  // namespace vt::test
