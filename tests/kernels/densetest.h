/*
 * Builds small matrices from literal lists or a seeded generator, and splits a written file into
 * lines for comparison. The fillers size the matrix first, then store cells by 1-based row and
 * column, narrowed to float.
 */
#pragma once
// Helpers of the dense-numerics tests: seeded matrices, products and the
// lines of a written text file.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "tests/support/testsupport.h"

namespace vt::test {

// v is read row by row and must hold at least nr * nc values, as nothing here checks its end: 2 x
// 3 with {1, 2, 3, 4, 5, 6} puts 4 at (2,1).
inline void setcells(smatrix& m, std::int32_t nr, std::int32_t nc, std::initializer_list<double> v) {
  m.allocsize(nr, nc);
  auto it = v.begin();
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(i, j, static_cast<float>(*it++));
}

inline void settsmat(tsmat& m, std::int32_t nr, std::int32_t nc, std::initializer_list<double> v) {
  m.allocsize(nr, nc);
  auto it = v.begin();
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(i, j, static_cast<float>(*it++));
}

// Uniform cells in -1..1 from a fixed seed.
inline void randomcells(smatrix& m, std::int32_t nr, std::int32_t nc, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  m.allocsize(nr, nc);
  for (std::int32_t i = 1; i <= nr; ++i)
    for (std::int32_t j = 1; j <= nc; ++j) m.setvalue(i, j, static_cast<float>(u(gen)));
}

inline std::vector<std::string> filelines(const std::string& name) {
  std::istringstream in(readfile(name));
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) {
    // getline drops only the newline, so a line ended by CR LF still carries its carriage return
    // here.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    lines.push_back(s);
  }
  return lines;
}

}  // namespace vt::test
