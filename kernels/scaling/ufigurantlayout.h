#pragma once
// The small scaling of the Figurant export: a 2-D picture whose city-block
// distances fit the geodesic distances of the symmetrised network.
//
// The start places the two most distant actors on the x axis, a third
// anchor by its excess over that pair, and every other actor by its
// distances to the pair. Each trial step moves the best configuration by a
// tenth of the last displacement, computes the new displacement and the
// stress sqrt(sum (t - d)^2 / sum t) over all pairs, and keeps the trial
// when its stress is lower; it stops after 50 steps (25 beyond 50 actors)
// or when the stress changes by less than 0.001.
//
// Matrices are row-major and 0-based here: d is n x n, c is n x 2 (x, y).
// The displacement of each actor is summed over its partners in one fixed
// order, so the rows run on every core with results identical to one core.
#include <cstdint>
#include <vector>

namespace vt {

class simatrix;

// d(i, j): the steps between i and j over the ties of net in either
// direction (a cell above 0), n when none leads there; 0 on the diagonal.
void figurantdistances(const simatrix& net, std::vector<float>& d);

void figurantstart(const std::vector<float>& d, std::int32_t n, std::vector<float>& c);
// x := c + 0.1 g, cell by cell.
void figurantmove(const std::vector<float>& c, const std::vector<float>& g, std::vector<float>& x);
// g := the displacement at x; returns the stress at x.
double figurantgradient(const std::vector<float>& d, std::int32_t n, const std::vector<float>& x,
                        std::vector<float>& g);
void figurantkeepbest(const std::vector<float>& x, std::vector<float>& c);

struct figurantrun {
  std::int32_t steps = 0;  // trial steps taken
  double stress = 1E37;    // the best stress, that of c
};
// c := the best configuration found. One actor stands at the origin, two
// on the x axis at their distance, centred.
figurantrun figurantlayout(const std::vector<float>& d, std::int32_t n, std::vector<float>& c);

// The iteration limit for n actors.
inline std::int32_t figurantsteplimit(std::int32_t n) { return n <= 50 ? 50 : 25; }

}  // namespace vt
