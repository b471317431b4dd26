#pragma once
// Network > Extras > Transitivity (experimental): open and closed triples of
// every relation under three definitions (standard; Granovetter, strong legs
// demanding a valid closing tie; ultrametric, the closing tie at least as
// strong as the weaker leg), for directed or undirected data with ordered or
// unordered triads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernels/cohesion/ucohesiongraph.h"

namespace vt {

class tsmat;

enum class transitivitydefinition { standard, granovetter, ultrametric };
enum class transitivitymode { directedordered, directedunordered, undirectedordered, undirectedunordered };

struct transitivitycounts {
  std::int64_t base = 0, open = 0, closed = 0;
  double ratio() const;  // closed / base; 1E38 when base is 0
};

// A relation's valid ties (cells below 1E37) with their values.
using transitivitygraph = valuedties;
transitivitygraph transitivitygraphof(const tsmat& x);

// Counts on the leading n x n part of x, in which every non-tie is already
// missing (at least 1E37): a valid tie is a cell below 1E37, a strong tie one
// also above strongcut. The undirected modes expect x symmetric. Triples are
// found from each node's ties (O(sum of degree^2)), never by running over
// all n^3 triples; a triple without a premise counts nowhere.
transitivitycounts counttransitivity(const tsmat& x, double strongcut, transitivitydefinition def,
                                     transitivitymode mode);
transitivitycounts counttransitivity(const transitivitygraph& g, double strongcut, transitivitydefinition def,
                                     transitivitymode mode);
// Every off-diagonal cell not above cutoff (missing cells included) becomes
// 1E38.
void marknonties(tsmat& x, double cutoff);
// x(i, j) := max of the pair, a missing cell taking its mirror's value.
void symmetrizebymaximum(tsmat& x);

// The captions of the dialog's choices, which the log repeats.
extern const char* const transitivitygraphtypes[3];
extern const char* const transitivitymodels[2];

struct transitivitysettings {
  std::string inputfn, outputfn;
  std::int32_t graphtype = 2;  // directed, undirected, auto-detect
  std::int32_t model = 1;      // ordered, unordered
  std::string weakcutoff = "0", strongcutoff = "0";
  bool standard = true, granovetter = true, ultrametric = true;
};

// Log, load, count, print and save; no window. True when the tables were
// saved: one dataset of 12 rows (the standard, Granovetter and ultrametric
// tables one under the other) and one column per relation.
bool runnetworktransitivity(const transitivitysettings& s);

}  // namespace vt
