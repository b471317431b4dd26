#pragma once
// Network > Cohesion > DenVar Clumpiness: the mean and the standard deviation
// of the densities of many random sets of g nodes, for every relation.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

class tmat;
class tivec;

// The density of the ties among the first g entries of sample (ordered pairs
// of distinct positions, sum over g(g - 1)); missing cells count 0.
double denvargriddensity(const tmat& x, const tivec& sample, std::int32_t g);
// s draws: each shuffles sample in place on the global generator (not
// reseeded) and takes the density of its first g nodes; mean and population
// deviation of the s densities.
void denvarsample(const tmat& x, tivec& sample, std::int32_t g, std::int32_t s, double& mean, double& stddev);

struct denvarsettings {
  std::string inputfn, outputfn;
  std::int32_t gridsize = 5, samples = 1000;
};

// Log, load, sample, print and save; no window. True when the result was saved.
bool rundenvar(const denvarsettings& s);

}  // namespace vt
