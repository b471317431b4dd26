#pragma once
// The eigenvalue tables of the decomposition reports (factor analysis,
// eigenvector centrality, the SVD), printed from the values a kernel
// returned.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

namespace vt {

// The eigenvalue table: FACTOR, VALUE, PERCENT, CUM %, RATIO for the first
// k values, percents of the sum of absolute values. The lines go to out, or
// to anything with writeline (a text file, an output log).
void printeigentable(const linesink& out, const evector& values, const std::string& title, std::int32_t k);
// The same with PRE and CUM PRE of a two-mode decomposition with row scores
// r and column scores c (unit vectors). Every share is of the first k
// factors, so a k of the rank makes them shares of the whole matrix.
void printeigentablepre(const linesink& out, const smatrix& r, const smatrix& c, std::int32_t k,
                        const std::string& title, const evector& values);

template <class textout>
requires requires(textout& f, std::string_view s) { f.writeline(s); }
void printeigentable(textout& f, const evector& values, const std::string& title, std::int32_t k) {
  printeigentable(linesink([&f](std::string_view s) { f.writeline(s); }), values, title, k);
}
template <class textout>
requires requires(textout& f, std::string_view s) { f.writeline(s); }
void printeigentablepre(textout& f, const smatrix& r, const smatrix& c, std::int32_t k, const std::string& title,
                        const evector& values) {
  printeigentablepre(linesink([&f](std::string_view s) { f.writeline(s); }), r, c, k, title, values);
}

}  // namespace vt
