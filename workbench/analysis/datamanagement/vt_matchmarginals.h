#pragma once
// Transform > Match Marginals: a matrix rescaled by iterative proportional
// fitting until its row and column sums are those of a second matrix,
// keeping its pattern of relative values.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tmat;

struct matchmarginalssettings {
  std::string inputfn, marginalfn, outputfn = "MatchedMarginals";
};

// barename(input) + "-MatchedMarg".
std::string matchmarginalsoutputname(const std::string& input);

// The row and column sums of m's current level, missing cells left out.
void cellmarginals(const tmat& m, std::vector<double>& r, std::vector<double>& c);

// Iterative proportional fitting in place ("On a least squares adjustment of
// a sampled frequency table when the expected marginal totals are known",
// Annals of Mathematical Statistics 11, 1940): each
// cycle scales the rows to r (not in the first cycle, whose kept row sums
// are 0), stops when the column sums meet c, scales the columns to c, and
// stops when the row sums meet r; sums meet within 0.0003 and a sum near 0
// scales nothing. The column step is the last scaling of a cycle, so after
// maxcycles the column sums are exact. Cost: O(maxcycles nr nc). The cycles
// run.
std::int32_t matchmarginalsipf(tmat& m, const std::vector<double>& r, const std::vector<double>& c,
                               std::int32_t maxcycles);

// Log, fit, save; true when saved. Targets of another size than the matrix
// are refused with a message.
bool runmatchmarginals(const matchmarginalssettings& s);

}  // namespace vt
