#pragma once
// The stress of one point of a two-dimensional configuration against the
// others, the objective that the point-by-point layouts minimise for every
// node with the simplex: the others stay where they are while the point
// moves, so their positions and targets are copied once, contiguously, and
// each trial position costs one sweep. The terms are computed several at a
// time; the sums are taken in the others' order, so a value is the one a
// term-by-term loop gives, bit for bit.
#include <cstdint>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

enum class nodestressform : std::int32_t {
  // sum (d - t)^2 / sum d^2, d the distance to the other, t its target
  distances,
  // sum (0.5 / b + (sqrt b - t)^2) / sum b, b = max(d^2, 3E-4)
  repulsion,
  // sum over t != 0 of ((sqrt b - t) / t)^2 / sum d^2
  equaledges,
  // sum over w != 0 of w (sqrt b - t)^2 / sum d^2, w the other's weight
  weighted,
};

class nodestress {
 public:
  void clear();
  // Another point at (x, y) with target t and weight w (weighted form only).
  void add(double x, double y, double t, double w = 0) {
    ox_.push_back(x);
    oy_.push_back(y);
    ot_.push_back(t);
    ow_.push_back(w);
  }
  std::size_t size() const { return ox_.size(); }
  // sqrt(num / den) at (cx, cy), 0 when den < 1E-7.
  extended value(nodestressform form, double cx, double cy) const;

 private:
  std::vector<double> ox_, oy_, ot_, ow_;
};

// For tests: the widest vector path value may take (4 or 1 lanes).
void nodestresslanes(std::int32_t lanes);

}  // namespace vt
