#pragma once
// The one comparison of every permutation test: is a permuted statistic s
// as large as, or as small as, the observed one o?
//
// A statistic that another permutation (an automorphism of the network, a
// swap of equal values) forms from the same terms in another order, or by
// another route (blocked products, shifted sums), differs from o by
// rounding only. That rounding is a few units in the last place of the sum
// of the terms' magnitudes, not of the value, which may be near 0 after
// cancellation. So s and o are tied when
//   |s - o| <= permutationtolerance * scale,
// scale the sum of the magnitudes of the terms both were formed from (s's
// and o's together), or a bound of it; a tie counts as at least and as at
// most the observed value. A NaN is neither. The tolerance, 1E-10, is about
// the worst rounding of a sum of 10^6 terms in double precision (10^6 times
// 1.1E-16) and a thousand times its usual one (the root of 10^6 times
// that); the tied sums of the tests differ by a few 1E-16 of their scale.
// It stays below the step between two distinct values of whole-number data
// while the scale is below 10^10, and tells apart two values of a statistic
// whose terms are 10^6 times its size (an R-square of values far from 0)
// when they differ by more than 2E-4 of it.
#include <cmath>

namespace vt {

inline constexpr double permutationtolerance = 1E-10;

inline bool permutationtied(double s, double o, double scale) {
  return std::fabs(s - o) <= permutationtolerance * std::fabs(scale);
}
inline bool permutationatleast(double s, double o, double scale) { return s >= o || permutationtied(s, o, scale); }
inline bool permutationatmost(double s, double o, double scale) { return s <= o || permutationtied(s, o, scale); }

// The scale of a statistic normalised to at most 1 in size (a correlation,
// a share, a standardised coefficient): its centred terms' magnitudes over
// the normaliser sum to at most 1 on each side (Cauchy-Schwarz), and the
// division rounds relative to the value's own size.
inline double permutationunitscale(double s, double o) { return 2 + std::fabs(s) + std::fabs(o); }
// The scale of a sum of terms of one sign (a distance, a chi-square, a
// count): the values' own sizes.
inline double permutationsizescale(double s, double o) { return std::fabs(s) + std::fabs(o); }

}  // namespace vt
