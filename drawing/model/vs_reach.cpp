/*
 * Scores nodes by how far they reach through the network and by what their removal or adoption
 * would change, then writes the scores as node attributes. Both entry points build an adjacency
 * list, turn the chosen attributes into one number per row, compute the requested measures and
 * finally size the nodes by one of them. Rows of the list are not node numbers: adj.rdsl maps a
 * row to its node, both when values are read and when scores are written. Messages for the user
 * collect in said and are returned rather than shown here.
 */
#include "drawing/model/vs_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvec.h"
#include "drawing/model/utgraph2.h"
#include "kernels/graphs/usourceblocks.h"
#include "kernels/graphs/utadjlist.h"

namespace vt::drawing {

const char* const alphawarning = "Warning: Alpha parameter should be more than 0 and less than 1.";
const char* const shorteningmessage = "Shortening Potential has no computation behind it: nothing was written for it.";
const char* const noadoptionmessage = "You did not select an adoption/friendliness index";
// Not an attribute name but a choice: prospectsandlevers compares against it and then takes 1
// minus the rescaled adoption.
const char* const oneminusadoption = "*1 minus Adoption*";
// The order of these two lists matters, because the sizing choice is compared with their entries
// by index to find the attribute to size by.
const char* const zintrelmeasures[3] = {"Alpha Attenuation", "Fragmentation Potential", "Shortening Potential"};
const char* const prospectmeasures[3] = {"Prospects", "Levers", "Alpha Levers"};

namespace {

// The whole text as a number, else fallback.
double vsreach_number(const std::string& s, double fallback) {
  const char* b = s.c_str();
  char* e = nullptr;
  const double v = std::strtod(b, &e);
  // Nothing parsed gives the fallback, and so does any text left after trailing blanks: "0.5 "
  // reads 0.5, "0.5x" the fallback.
  if (e == b) return fallback;
  while (*e == ' ') ++e;
  return *e == '\0' ? v : fallback;
}

std::int32_t vsreach_find(const TGraph& g, const std::string& name) {
  for (std::size_t a = 0; a < g.alist.size(); ++a)
    if (g.alist[a] == name) return static_cast<std::int32_t>(a);
  return -1;
}

// The rows' values of an attribute as numbers into v. A value that is
// missing or no number would stand for a 0: false, with the refusal naming
// the command, the attribute and the first such node in said.
bool vsreach_values(const TGraph& g, const tadjlist& adj, const std::string& name, const char* command,
                    std::vector<float>& v, std::vector<std::string>& said) {
  // Element 0 is unused, so that a 1-based row indexes the vector directly.
  v.assign(static_cast<std::size_t>(adj.nr) + 1, 0);
  const std::int32_t a = vsreach_find(g, name);
  if (a < 0) return true;
  for (std::int32_t r = 1; r <= adj.nr; ++r) {
    const std::int32_t i = adj.rdsl.getvalue(r);
    // Missing values and unreadable texts both become 1E38, so the one test below refuses either.
    const double x = g.knownattribute(i, a) ? vsreach_number(trimcontrols(g.attribute(i, a)), 1E38) : 1E38;
    if (x >= 1E37) {
      said.push_back(std::string(command) + ": node \"" + g.node(i).key() + "\" has no number in \"" + name +
                     "\"; give every node one or choose another attribute.");
      return false;
    }
    v[static_cast<std::size_t>(r)] = static_cast<float>(x);
  }
  return true;
}

tsvec vsreach_vector(std::int32_t n) {
  tsvec v;
  v.allocsize(n, true);
  v.n = n;
  return v;
}

// sum over the rows reached from i (distance > 0) of alpha^d times w.
double vsreach_attenuated(const tadjlist& adj, std::int32_t i, float alpha, const std::vector<float>& w) {
  tivec d;
  adj.getdistfrom(d, i, true);
  double s = 0;
  for (std::int32_t j = 1; j <= adj.nr; ++j) {
    const std::int32_t dj = d.getvalue(j);
    // With alpha 0.5 and weights of 1, two rows at distance 1 and one at distance 2 give 0.5 + 0.5
    // + 0.25 = 1.25. The row itself adds nothing.
    if (j != i && dj > 0) s += static_cast<float>(std::pow(alpha, dj)) * w[static_cast<std::size_t>(j)];
  }
  return s;
}

// One minus the share of ordered node pairs that lie in the same component. Five rows in
// components of 3 and 2 have 6 + 2 = 8 such pairs out of 20, which gives 0.6; a single component
// gives 0.
float vsreach_fragmentation(const tadjlist& adj) {
  const double n = adj.nr;
  std::int32_t num = 0;
  tivec c;
  if (!adj.getcomponents(num, c)) throw eallocerror();
  std::vector<double> size(static_cast<std::size_t>(num) + 1, 0);
  for (std::int32_t r = 1; r <= adj.nr; ++r) size[static_cast<std::size_t>(c.getvalue(r))] += 1;
  double pairs = 0;
  for (double s : size) pairs += s * (s - 1);
  return static_cast<float>(1 - pairs / (n * (n - 1)));
}

// Written through the row map; a score that is undefined is missing, not
// the "-999" of a hidden node.
void vsreach_write(TGraph& g, const std::string& name, tsvec& v, const tadjlist& adj, bool undefined) {
  if (undefined)
    for (std::int32_t r = 1; r <= v.n; ++r) v.setvalue(r, missingvalue);
  g.addattribute(name, v, adj.rdsl);
}

// The nodes sized by the attribute the chosen measure writes; a measure
// that writes none, or was not run, is said instead of resizing nothing.
void vsreach_sizeby(TGraph& g, const std::string& entry, const std::string& attribute, std::vector<std::string>& said) {
  if (entry.empty()) return;
  if (attribute.empty()) {
    said.push_back("Nodes were not resized: " + entry + " writes no values.");
  } else if (g.GetAttributePosition(attribute, false) < 0) {
    said.push_back("Nodes were not resized: " + entry + " was not calculated.");
  } else {
    g.sizebyattrib(attribute, 2, 20);
  }
}

bool vsreach_badalpha(float a) { return a <= 0 || a > 1; }

}  // namespace

std::vector<std::string> zintrelmetrics(TGraph& g, const zintrelsettings& s) {
  std::vector<std::string> said;
  tadjlist adj;
  if (!g.buildadjlist(adj, false, false, false, false)) return said;
  const std::int32_t n = adj.nr;
  // Weights of 1 make every reached node count alike when no weight attribute is chosen.
  std::vector<float> w(static_cast<std::size_t>(n) + 1, 1);
  // A refused weight ends the run before any attribute is written.
  if (!s.weightattribute.empty() && !vsreach_values(g, adj, s.weightattribute, "Zintrel Metrics", w, said)) return said;
  const auto alpha = static_cast<float>(vsreach_number(s.alpha, 0.5));
  // The warning does not stop the calculation; the scores are still written with this alpha.
  if (vsreach_badalpha(alpha) && s.attenuation) said.emplace_back(alphawarning);
  if (s.attenuation) {
    tsvec a = vsreach_vector(n);
    for (std::int32_t i = 1; i <= n; ++i) a.setvalue(i, vsreach_attenuated(adj, i, alpha, w));
    // The name carries alpha as typed, so runs with different texts keep separate attributes. The
    // sizing step below must build the same name.
    g.addattribute("Alpha_Attenuation_" + s.alpha, a, adj.rdsl);
  }
  if (s.fragmentation) {
    tsvec f = vsreach_vector(n);
    // Fewer than two rows have no pairs to lose: the score is undefined.
    if (n >= 2) {
      // The whole network's fragmentation is the baseline that each node's removal is compared
      // with.
      const float f0 = vsreach_fragmentation(adj);
      // Each node on every core, each worker with its own copy; a copy that
      // cannot be had ends the metrics there.
      struct withoutk {
        tadjlist without;
      };
      struct fragofk {
        bool ok = false;
        float frag = 0;
      };
      bool complete = true;
      eachnodeblock<fragofk>(
          n, [] { return std::make_unique<withoutk>(); },
          [&](withoutk& w, fragofk& r, std::int32_t k) {
            r.ok = adj.copywithout(w.without, k);
            r.frag = r.ok ? vsreach_fragmentation(w.without) : 0;
          },
          [&](std::int32_t k, const fragofk& r) {
            // One failed copy keeps complete false for good, so later results are dropped.
            complete = complete && r.ok;
            // If the network is one component of four nodes and removing k leaves three single
            // nodes, the score is 1 - 0 = 1. It can be negative: removing the isolate beside a
            // tied pair takes fragmentation from 0.667 to 0.
            if (complete) f.setvalue(k, static_cast<float>(r.frag - f0));
          },
          nullptr);
      // Leaving here skips the write, so no half-filled Fragmentation attribute appears; an
      // attenuation already written stays.
      if (!complete) return said;
    }
    vsreach_write(g, "Fragmentation", f, adj, n < 2);
  }
  if (s.shortening) said.emplace_back(shorteningmessage);
  std::string sized;
  if (s.sizeby == zintrelmeasures[0]) sized = "Alpha_Attenuation_" + s.alpha;
  else if (s.sizeby == zintrelmeasures[1]) sized = "Fragmentation";
  vsreach_sizeby(g, s.sizeby, sized, said);
  return said;
}

namespace {

// (v - min) / (max - min) over the rows, the maximum starting at the
// smallest positive float; a range of 0 counts 1.
void vsreach_rescale(std::vector<float>& v) {
  // Values 2, 4 and 6 become 0, 0.5 and 1. When all rows hold 5 the range is 0, and dividing by 1
  // instead makes them all 0.
  float lo = 3.4E38f, hi = std::numeric_limits<float>::min();
  for (std::size_t r = 1; r < v.size(); ++r) {
    lo = std::min(lo, v[r]);
    hi = std::max(hi, v[r]);
  }
  float range = hi - lo;
  if (range == 0) range = 1;
  for (std::size_t r = 1; r < v.size(); ++r) v[r] = (v[r] - lo) / range;
}

}  // namespace

std::vector<std::string> prospectsandlevers(TGraph& g, const prospectsettings& s) {
  std::vector<std::string> said;
  tadjlist adj;
  // The direction is settled once in the list, so all three measures below follow the same
  // s.inward.
  if (!g.buildadjlist(adj, false, s.inward, false, false)) return said;
  if (s.adoption.empty() || vsreach_find(g, s.adoption) < 0) {
    said.emplace_back(noadoptionmessage);
    return said;
  }
  const std::int32_t n = adj.nr;
  std::vector<float> a;
  if (!vsreach_values(g, adj, s.adoption, "Prospects and Levers", a, said)) return said;
  vsreach_rescale(a);
  std::vector<float> na(static_cast<std::size_t>(n) + 1, 0);
  if (!s.nonadoption.empty() && s.nonadoption != oneminusadoption && vsreach_find(g, s.nonadoption) >= 0) {
    if (!vsreach_values(g, adj, s.nonadoption, "Prospects and Levers", na, said)) return said;
    vsreach_rescale(na);
  } else {
    // Taken after the rescaling: an adoption of 0.25 gives a non-adoption of 0.75.
    for (std::int32_t r = 1; r <= n; ++r) na[static_cast<std::size_t>(r)] = 1 - a[static_cast<std::size_t>(r)];
  }
  std::vector<float> w(static_cast<std::size_t>(n) + 1, 1);
  if (!s.importance.empty() && vsreach_find(g, s.importance) >= 0) {
    if (!vsreach_values(g, adj, s.importance, "Prospects and Levers", w, said)) return said;
    double sum = 0;
    for (std::int32_t r = 1; r <= n; ++r) sum += w[static_cast<std::size_t>(r)];
    // Importance is turned into shares of its sum: 1, 1 and 2 become 0.25, 0.25 and 0.5. A sum of
    // 0 or less leaves the values as they are.
    if (sum > 0)
      for (std::int32_t r = 1; r <= n; ++r)
        w[static_cast<std::size_t>(r)] = static_cast<float>(w[static_cast<std::size_t>(r)] / sum);
  }
  const auto alpha = static_cast<float>(vsreach_number(s.alpha, 0.5));
  if (vsreach_badalpha(alpha) && s.alphalevers) said.emplace_back(alphawarning);
  // N(j) W(j) once for every row.
  std::vector<float> need(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t r = 1; r <= n; ++r)
    need[static_cast<std::size_t>(r)] = na[static_cast<std::size_t>(r)] * w[static_cast<std::size_t>(r)];
  if (s.alphalevers) {
    tsvec v = vsreach_vector(n);
    for (std::int32_t i = 1; i <= n; ++i) {
      // An alpha of 0 leaves the score undefined: missing, not a division by 0.
      if (alpha == 0) continue;
      // Dividing by alpha gives direct contacts full weight and those two steps away a weight of
      // alpha. With alpha 0.5, adoption 1, a need of 0.4 at distance 1 and 0.2 at distance 2, the
      // score is (0.2 + 0.05) / 0.5 = 0.5.
      v.setvalue(i,
                 static_cast<float>(vsreach_attenuated(adj, i, alpha, need) * a[static_cast<std::size_t>(i)] / alpha));
    }
    vsreach_write(g, "Alpha_Leverage", v, adj, alpha == 0);
  }
  if (s.levers) {
    tsvec v = vsreach_vector(n);
    for (std::int32_t i = 1; i <= n; ++i) {
      double sum = 0;
      // Only direct alters count here. An adoption of 0.5 with alters needing 0.4 and 0.2 scores
      // 0.3; a row without alters scores 0.
      for (std::int32_t j : adj.altersof(i)) sum += need[static_cast<std::size_t>(j)];
      v.setvalue(i, static_cast<float>(a[static_cast<std::size_t>(i)] * sum));
    }
    g.addattribute("Leverage", v, adj.rdsl);
  }
  if (s.prospects) {
    // Each row passes its adoption on to its alters, so the rows pointing at j are totalled
    // without a reversed list.
    std::vector<double> sum(static_cast<std::size_t>(n) + 1, 0), count(sum);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j : adj.altersof(i)) {
        sum[static_cast<std::size_t>(j)] += a[static_cast<std::size_t>(i)];
        count[static_cast<std::size_t>(j)] += 1;
      }
    tsvec v = vsreach_vector(n);
    for (std::int32_t j = 1; j <= n; ++j) {
      const double c = count[static_cast<std::size_t>(j)];
      // The mean adoption of the rows that have j as an alter, times j's own non-adoption:
      // adoptions of 1 and 0.5 with a non-adoption of 0.4 give 0.3. With no such row the score is
      // 0.
      v.setvalue(
          j, c > 0 ? static_cast<float>(sum[static_cast<std::size_t>(j)] / c * na[static_cast<std::size_t>(j)]) : 0.0f);
    }
    g.addattribute("Prospectness", v, adj.rdsl);
  }
  // These names must match the ones written above. A choice that is none of the three leaves sized
  // empty, which is reported instead of resizing.
  std::string sized;
  if (s.sizeby == prospectmeasures[0]) sized = "Prospectness";
  else if (s.sizeby == prospectmeasures[1]) sized = "Leverage";
  else if (s.sizeby == prospectmeasures[2]) sized = "Alpha_Leverage";
  vsreach_sizeby(g, s.sizeby, sized, said);
  return said;
}

}  // namespace vt::drawing
