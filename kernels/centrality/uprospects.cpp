/*
 * Adds up each node's given and received influence in one sweep along row i and down column i of
 * w, splitting both by class. Six running sums then yield the eleven output values.
 */
#include "kernels/centrality/uprospects.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vt {

const char* const prospectlabels[prospectcolumns] = {"Influencer", "Influenced", "fProspect", "fLever",
                                                     "fSafe",      "fDefender",  "NetVul",    "pProspect",
                                                     "pLever",     "pSafe",      "pDefender"};

std::vector<std::array<double, prospectcolumns>> prospectslevers(std::int32_t n, const std::vector<double>& w,
                                                                 const std::vector<std::int32_t>& cls) {
  const std::size_t m = static_cast<std::size_t>(n);
  std::vector<std::array<double, prospectcolumns>> out(m);
  // A total of zero or less gives 0, so a node without influence gets proportions of 0, not NaN.
  auto share = [](double part, double total) { return total > 0 ? part / total : 0.0; };
  for (std::size_t i = 0; i < m; ++i) {
    double out_ = 0, in_ = 0, fprospect = 0, flever = 0, fsafe = 0, fdefender = 0;
    for (std::size_t j = 0; j < m; ++j) {
      if (j == i) continue;
      const bool same = cls[i] == cls[j];
      const double give = w[i * m + j], take = w[j * m + i];
      // The two directions are tested apart: a missing w(i -> j) still leaves w(j -> i) to be
      // counted.
      if (give < 1E37) {
        out_ += give;
        (same ? fdefender : flever) += give;
      }
      if (take < 1E37) {
        in_ += take;
        (same ? fsafe : fprospect) += take;
      }
    }
    // The order must match prospectlabels. Receiving 3 from other classes and 1 from its own gives
    // NetVul 2, pProspect 0.75, pSafe 0.25.
    out[i] = {out_,
              in_,
              fprospect,
              flever,
              fsafe,
              fdefender,
              fprospect - fsafe,
              share(fprospect, in_),
              share(flever, out_),
              share(fsafe, in_),
              share(fdefender, out_)};
  }
  return out;
}

}  // namespace vt
