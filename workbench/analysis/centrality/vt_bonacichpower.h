#pragma once
// Network > Centrality and Power > Bonacich Power (Beta centrality):
// c(beta) = (I - beta A)^-1 A 1, exactly through a pseudo-inverse (singular
// values of 3e-4 and below dropped) or as the walk series
// sum_{k=0..K} beta^k A^(k+1) 1, with an optional sign flip and a
// normalised second column. "Power and centrality: a family of measures",
// American Journal of Sociology 92, 1987.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class tsmat;

extern const char* const bonacichmethods[2];         // the "Computational Method:" items
extern const char* const bonacichnormalizations[3];  // the "Normalization method" items

struct bonacichpowersettings {
  std::string inputfn;
  std::string outputfn = "BonacichPower-Exact";
  std::string betastr = "0";
  std::string walklength = "10";
  std::int32_t method = 0;  // 0 exact, 1 iterative
  bool positivize = false;
  std::int32_t normalization = 2;  // 0 none, 1 euclid. norm = n, 2 ssq = n
};

// The walk length the iterative method takes: the box's count, 10 for an
// empty box.
constexpr std::int32_t bonacichdefaultwalk = 10;
std::int32_t bonacichwalklength(const bonacichpowersettings& s);

// Log, load, compute, save, show the log. True when the result was saved.
bool runbonacichpower(const bonacichpowersettings& s);

// The largest real part among the eigenvalues of a (n x n, missing cells
// as 0) with Get Beta's window lines; beta := 0.995 / eigenvalue with 7
// decimals, empty when the eigenvalue is 0.
std::vector<std::string> bonacichgetbeta(const tsmat& a, double& eigen, std::string& beta);

}  // namespace vt
