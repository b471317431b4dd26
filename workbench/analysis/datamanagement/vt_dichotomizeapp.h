#pragma once
// Transform > Dichotomize interactive: the distribution of a matrix's values
// and, for every distinct value taken as the cutoff, what a dichotomization
// there gives (the count of ones, the density and the separation: the
// correlation of the 0/1 result with the values); the chosen cutoff is then
// applied and saved. No log.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class tmat;

// The window's comparisons, in item order: x > c, x >= c, |x - c| < 0.0003, x <= c, x < c.
enum dichotomizeappcomp : std::int32_t { dagt, dage, daeq, dale, dalt };
extern const char* const dichotomizeappoperators[5];
extern const char* const dichotomizeappdiagonals[3];  // ignore, include, set to 0

bool dichotomizeapppasses(std::int32_t comp, extended x, extended cut);

// One distinct value v and a dichotomization at v; the has... flags are
// false where the grid shows an empty cell.
struct dichotomizationrow {
  double value = 0, zscore = 0, separation = 0, density = 0;
  std::int64_t frequency = 0, ones = 0;
  bool haszscore = false, hasseparation = false, hasdensity = false;
};
struct dichotomizationtable {
  std::vector<dichotomizationrow> rows;  // ascending by value
  double mean = 0, sd = 0, min = 0, max = 0;
  std::int64_t n = 0;
  bool whole = true;  // every value a whole number
};

// The cells below 1E37 of x, the diagonal only when diagok (or x is not
// square). The separation is Pearson's r of y with the values, empty when no
// cell counts or either variance is below 1e-7. The cells are sorted once and
// each cutoff's passing set is a range of them, so the table costs
// O(N log N) for N cells, not O(N) per distinct value.
dichotomizationtable dichotomizationscan(const tmat& x, bool diagok, std::int32_t comp);

// The counted cells (as above) become 1 when they pass and 0 otherwise
// (nothing is recoded without a cutoff); missing and left-out diagonal cells
// keep their values. zerodiagonal: a square matrix's diagonal becomes 0 after.
void dichotomizationapply(tmat& x, bool diagok, std::int32_t comp, bool hascut, extended cut, bool zerodiagonal);

// The five statistics lines: "Avg = ", "SD  = ", "Min = ", "Max = ", "N   = ".
std::vector<std::string> dichotomizationstatlines(const dichotomizationtable& t);

}  // namespace vt
