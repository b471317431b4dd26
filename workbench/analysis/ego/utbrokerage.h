#pragma once
// Brokerage roles of a partitioned directed network: for each broker b
// between a source a and a recipient c (a, b, c distinct, a -> b and b -> c
// path steps, no direct tie a -> c) the role set by the three groups:
// coordinator (all one group), gatekeeper (broker with the recipient),
// representative (broker with the source), consultant (source with the
// recipient), liaison (three groups). A path step is a cell equal to 1; a
// direct tie is any non-zero cell, so valued input counts its exact-1 ties.
//
// The count runs over each broker's in- and out-steps, O(sum in_b * out_b).
// Weighted: a pair's credit 1 is shared equally among its m brokers.
#include <array>
#include <cstdint>
#include <vector>

namespace vt {

enum brokeragerole : std::int32_t { brcoordinator, brgatekeeper, brrepresentative, brconsultant, brliaison, brtotal };

struct brokeragecounts {
  std::int32_t n = 0, g = 0;
  std::vector<double> raw;   // n x 6, row b - 1: the five roles and the total
  std::vector<double> flow;  // n x g x g: (b - 1, G(a) - 1, G(c) - 1), when asked for
  double at(std::int32_t b, std::int32_t role) const {
    return raw[static_cast<std::size_t>(b - 1) * 6 + static_cast<std::size_t>(role)];
  }
  double flowat(std::int32_t b, std::int32_t ga, std::int32_t gc) const {
    return flow[(static_cast<std::size_t>(b - 1) * static_cast<std::size_t>(g) + static_cast<std::size_t>(ga - 1)) *
                    static_cast<std::size_t>(g) +
                static_cast<std::size_t>(gc - 1)];
  }
};

// cells: n x n row after row; group[i] in 1..g for node i + 1. False when the
// work space cannot be had (nothing counted).
bool countbrokerage(const std::vector<std::int16_t>& cells, std::int32_t n, const std::vector<std::int32_t>& group,
                    std::int32_t g, bool weighted, bool withflow, brokeragecounts& out);

// The role totals over all ordered triples of distinct nodes given the group
// sizes, in role order, the last n(n - 1)(n - 2).
std::array<double, 6> brokerageexpectedtotals(const std::vector<std::int32_t>& sizes);

// expected(b, r) = E_r * total_b / E_total (0 when E_r is 0); relative =
// raw / expected where expected > 1E-7, else the raw value. Both n x 6.
void brokeragerelative(const brokeragecounts& c, const std::array<double, 6>& totals, std::vector<double>& expected,
                       std::vector<double>& relative);

}  // namespace vt
