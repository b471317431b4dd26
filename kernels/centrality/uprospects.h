#pragma once
// Prospects and levers: for every node i and a categorical friendliness c,
// the influence it exerts and receives, split by whether the other end is of
// its own class. With w(i -> j) the influence of i on j and sums over j != i:
//   Influencer = sum w(i -> j)                Influenced = sum w(j -> i)
//   fProspect  = sum_{c(j) != c(i)} w(j -> i)  fLever     = sum_{c(j) != c(i)} w(i -> j)
//   fSafe      = sum_{c(j) = c(i)} w(j -> i)   fDefender  = sum_{c(j) = c(i)} w(i -> j)
//   NetVul     = fProspect - fSafe
//   pProspect, pSafe = fProspect, fSafe / Influenced; pLever, pDefender =
//   fLever, fDefender / Influencer; 0 when the total is 0.
// Missing cells (1E37 and above) are skipped. Cost O(n^2) per level.
#include <array>
#include <cstdint>
#include <vector>

namespace vt {

inline constexpr int prospectcolumns = 11;
extern const char* const prospectlabels[prospectcolumns];

// w: n x n row-major, w[i n + j] = w(i -> j); cls: n classes. One row of 11
// values per node, in the order of prospectlabels.
std::vector<std::array<double, prospectcolumns>> prospectslevers(std::int32_t n, const std::vector<double>& w,
                                                                 const std::vector<std::int32_t>& cls);

}  // namespace vt
