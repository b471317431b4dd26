#pragma once
// Tools > Profit: each attribute of a set of objects fitted as a direction
// in a configuration of those objects (least squares through the origin),
// with its multiple correlation and a permutation p-value; the coordinates
// go out extended by the origin and one end point per attribute.
#include <cstdint>
#include <string>

namespace vt {

class tsmat;
namespace sys {
class progressmonitor;
}

struct profitsettings {
  std::string inputfn;       // the configuration: objects x dimensions, two at least
  std::string attribfn;      // objects x attributes, rows as in inputfn
  std::string permutations;  // as typed; 0 when it is no integer
  std::string outputfn;      // the extended coordinates
  std::string statsfn;       // "Multiple R", "R-square", "P-Value" per attribute
};

// The fit of every column of a on x (n x d): stats (p x 3) and the unit
// directions (p x d), labelled by a's columns. Objects whose value of an
// attribute is missing are left out of that attribute's fit and its
// permutations. A permutation count of 1 or less leaves the p-values
// missing; a constant attribute, or one with fewer values than d, leaves R,
// R-square and p missing. False when x cannot be decomposed (fewer rows
// than columns) or the monitor (when given) was stopped during the
// permutations.
bool profitfitall(const tsmat& x, const tsmat& a, std::int32_t permutations, tsmat& stats, tsmat& directions,
                  sys::progressmonitor* progress = nullptr);

// The number of objects whose value of attribute k is missing.
std::int32_t profitmissing(const tsmat& a, std::int32_t k);

// Log, load, fit, save both outputs and hand them to the viewer. False when
// nothing was saved.
bool runprofit(const profitsettings& s);

}  // namespace vt
