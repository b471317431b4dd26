#pragma once
// Network > Cohesion > Clustering Coefficient: for every node of every
// relation the density of ties among its neighbours, and per relation their
// plain average and the average weighted by the number of neighbour pairs.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;

// The dialog's last answers, kept for the whole program run.
struct clusteringsettings {
  std::string inputfn;
  std::string outputfn = "ClusteringCoefficients";
};
clusteringsettings& clusteringcoefficientsettings();

// The node coefficients of the leading n x n part of x. The neighbours of i
// are the j <> i with a tie either way (a cell above 0 and below 1E37); the
// coefficient is the sum of x(a, b) over the ordered pairs of distinct
// neighbours (missing cells adding 0) over k(k - 1), 1E38 when k < 2;
// pairs gets k(k - 1) / 2. O(n^2 + sum of k^2).
void clusteringcoefficients(const tsmat& x, std::vector<double>& coefficient, std::vector<double>& pairs);
// The mean of the defined coefficients (1E38 when none is defined) and the
// average weighted by pairs (0 when no node has two neighbours).
void overallclustering(const std::vector<double>& coefficient, const std::vector<double>& pairs, double& unweighted,
                       double& weighted);

// The command: the dialog, then one pass; Cancel writes no log.
void runclusteringcoefficient();
// One pass with the current answers. True when every result was saved.
bool clusteringcoefficientpass(const clusteringsettings& s);

}  // namespace vt
