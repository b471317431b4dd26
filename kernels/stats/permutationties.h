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
// most the observed value. The tolerance, 1E-9, lies far above the
// rounding of a sum of up to 10^6 terms in double precision (about
// 10^6 * 1.1E-16 at worst) and far below the step between two distinct
// values of whole-number data whose terms sum to less than 10^9. A NaN is
// neither.
#include <cmath>

namespace vt {

inline constexpr double permutationtolerance = 1E-9;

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
