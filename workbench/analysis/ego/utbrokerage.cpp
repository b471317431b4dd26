/*
 * Counts how often each node brokers between two others, by role, and compares the counts with
 * those expected from group sizes. countbrokerage lists the in- and out-steps of every node, then
 * pairs them at each broker. brokerageexpectedtotals gives the role totals from the sizes alone,
 * and brokeragerelative scales these to each broker's own total before dividing.
 */
#include "workbench/analysis/ego/utbrokerage.h"

#include <new>

namespace vt {

namespace {

// Groups 1,1,2 (source, broker, recipient) give representative, 1,2,2 gatekeeper, 1,2,1 consultant
// and 1,2,3 liaison. The last line relies on the broker already differing from both ends.
std::int32_t brokerrole(std::int32_t ga, std::int32_t gb, std::int32_t gc) {
  if (ga == gb) return gb == gc ? brcoordinator : brrepresentative;
  if (gb == gc) return brgatekeeper;
  return ga == gc ? brconsultant : brliaison;
}

}  // namespace

bool countbrokerage(const std::vector<std::int16_t>& cells, std::int32_t n, const std::vector<std::int32_t>& group,
                    std::int32_t g, bool weighted, bool withflow, brokeragecounts& out) {
  out.n = n;
  out.g = g;
  const auto nn = static_cast<std::size_t>(n);
  const auto gg = static_cast<std::size_t>(g);
  auto cell = [&](std::int32_t i, std::int32_t j) {
    return cells[static_cast<std::size_t>(i) * nn + static_cast<std::size_t>(j)];
  };
  try {
    out.raw.assign(nn * 6, 0.0);
    out.flow.clear();
    if (withflow) out.flow.assign(nn * gg * gg, 0.0);
    // Path steps only: cells equal to 1 off the diagonal (0-based here).
    std::vector<std::vector<std::int32_t>> in(nn), outs(nn);
    for (std::int32_t i = 0; i < n; ++i)
      for (std::int32_t j = 0; j < n; ++j)
        if (i != j && cell(i, j) == 1) {
          outs[static_cast<std::size_t>(i)].push_back(j);
          in[static_cast<std::size_t>(j)].push_back(i);
        }
    std::vector<std::int32_t> brokers;
    // A first pass finds how many brokers serve each ordered pair (a, c). It applies the same
    // conditions as the main pass, so the divisor there is at least 1; a pair with 4 brokers gives
    // each of them 0.25.
    if (weighted) {
      brokers.assign(nn * nn, 0);
      for (std::int32_t b = 0; b < n; ++b)
        for (std::int32_t a : in[static_cast<std::size_t>(b)])
          for (std::int32_t c : outs[static_cast<std::size_t>(b)])
            if (a != c && cell(a, c) == 0) ++brokers[static_cast<std::size_t>(a) * nn + static_cast<std::size_t>(c)];
    }
    for (std::int32_t b = 0; b < n; ++b) {
      double* row = out.raw.data() + static_cast<std::size_t>(b) * 6;
      const std::int32_t gb = group[static_cast<std::size_t>(b)];
      for (std::int32_t a : in[static_cast<std::size_t>(b)]) {
        const std::int32_t ga = group[static_cast<std::size_t>(a)];
        for (std::int32_t c : outs[static_cast<std::size_t>(b)]) {
          // A direct tie of any non-zero value rules the pair out, even one such as 2 that is no
          // path step itself.
          if (a == c || cell(a, c) != 0) continue;
          const std::int32_t gc = group[static_cast<std::size_t>(c)];
          const double w =
              weighted ? 1.0 / brokers[static_cast<std::size_t>(a) * nn + static_cast<std::size_t>(c)] : 1.0;
          row[brokerrole(ga, gb, gc)] += w;
          row[brtotal] += w;
          if (withflow)
            out.flow[(static_cast<std::size_t>(b) * gg + static_cast<std::size_t>(ga - 1)) * gg +
                     static_cast<std::size_t>(gc - 1)] += w;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    // Nothing half counted is left behind, though out.n and out.g stay set; the caller must not
    // read at or flowat after false.
    out.raw.clear();
    out.flow.clear();
    return false;
  }
  return true;
}

// Sizes {2, 1} give n = 3, s2 = 5 and s3 = 9: coordinator 0, the three mixed roles 2 each, liaison
// 27 - 45 + 18 = 0, total 6. The five roles add up to the total.
std::array<double, 6> brokerageexpectedtotals(const std::vector<std::int32_t>& sizes) {
  double n = 0, s2 = 0, s3 = 0;
  for (std::int32_t s : sizes) {
    const double x = s;
    n += x;
    s2 += x * x;
    s3 += x * x * x;
  }
  std::array<double, 6> e{};
  double mixed = 0;  // sum over groups of s(s - 1)(n - s): two in one group, one outside
  for (std::int32_t s : sizes) {
    const double x = s;
    e[brcoordinator] += x * (x - 1) * (x - 2);
    mixed += x * (x - 1) * (n - x);
  }
  e[brgatekeeper] = e[brrepresentative] = e[brconsultant] = mixed;
  // From all n^3 triples, 3 * n * s2 removes those where two positions share a group. Triples
  // within one group are thereby removed three times, so 2 * s3 puts two of these back.
  e[brliaison] = n * n * n - 3 * n * s2 + 2 * s3;  // ordered triples of three distinct groups
  e[brtotal] = n * (n - 1) * (n - 2);
  return e;
}

void brokeragerelative(const brokeragecounts& c, const std::array<double, 6>& totals, std::vector<double>& expected,
                       std::vector<double>& relative) {
  const auto nn = static_cast<std::size_t>(c.n);
  expected.assign(nn * 6, 0.0);
  relative.assign(nn * 6, 0.0);
  for (std::size_t b = 0; b < nn; ++b) {
    const double total = c.raw[b * 6 + brtotal];
    for (std::size_t r = 0; r < 6; ++r) {
      // With a role total of 2 out of 6, a broker whose own total is 3 is expected to hold 1; a
      // raw count of 2 then gives a relative value of 2. For brtotal the expected value is the
      // broker's own total.
      const double e = totals[r] > 0 && totals[brtotal] > 0 ? totals[r] * total / totals[brtotal] : 0.0;
      const double raw = c.raw[b * 6 + r];
      expected[b * 6 + r] = e;
      relative[b * 6 + r] = e > 1E-7 ? raw / e : raw;
    }
  }
}

}  // namespace vt
