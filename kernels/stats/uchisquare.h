#pragma once
// Upper-tail probability of the chi-square distribution: P(X >= x) for X
// with df degrees of freedom, the regularised upper incomplete gamma
// Q(df / 2, x / 2) (series below a + 1, Lentz's continued fraction above;
// Numerical Recipes, 6.2). Cost: at most a few hundred terms.
// x below 2e-7 gives 1. df below 1 with a positive x gives 1 and status 1;
// otherwise status is 0.
#include <cstdint>

namespace vt {

double chisquareprob(double x, std::int32_t df, std::int32_t& status);

}  // namespace vt
