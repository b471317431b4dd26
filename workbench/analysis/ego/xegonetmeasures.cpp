/*
 * Works out fourteen measures of every node's ego network in a tie matrix. egonetmeasurestable
 * turns the matrix into out- and in-lists once, then for each ego picks the alters from those
 * lists, counts the two-step reach and copies the ties among the alters into two small matrices.
 * The one holding the alters alone gives the weak components and then the distances; the other
 * adds ego and goes to nodebetweenness. The matrix must be square, with cells of 0 or 1, before
 * the call.
 */
#include "workbench/analysis/ego/xegonetmeasures.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/vectors/utvec.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/paths/upathalgebra.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

egonetmeasuressettings& egonetmeasuressettingsofrun() {
  static egonetmeasuressettings s;
  return s;
}

namespace {

// The order is the column order: entry 0 labels column 1, and so on. It has to agree with the
// column numbers given to fput in egonetmeasurestable and with the legend that runegonetmeasures
// prints.
const char* const egonetmeasurelabels[14] = {"Size",     "Ties",      "Pairs",      "Density",    "AvgDist",
                                             "Diameter", "nWeakComp", "pWeakComp",  "2StepReach", "ReachEffic",
                                             "Broker",   "nBroker",   "EgoBetween", "nEgoBetween"};

// Out- and in-neighbours of every node, ascending, self-loops kept.
struct egonetlists {
  std::vector<std::vector<std::int32_t>> out, in;
};

egonetlists egonetneighbours(const bmatrix& m) {
  const std::int32_t n = m.nr;
  egonetlists l;
  // The extra element lets node numbers from 1 serve as indexes; element 0 stays empty. Because i
  // and j both rise, the in-lists come out ascending like the out-lists, which egonetunion depends
  // on.
  l.out.assign(static_cast<std::size_t>(n) + 1, {});
  l.in.assign(static_cast<std::size_t>(n) + 1, {});
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint8_t* r = m.row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (r[j - 1] != 0) {
        l.out[static_cast<std::size_t>(i)].push_back(j);
        l.in[static_cast<std::size_t>(j)].push_back(i);
      }
  }
  return l;
}

// f(j) for every j in the union of two ascending lists, once each.
template <class F>
void egonetunion(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b, F f) {
  std::size_t x = 0, y = 0;
  while (x < a.size() || y < b.size()) {
    std::int32_t v;
    // The smaller head goes first and equal heads advance both lists, so {2, 5} and {3, 5} give 2,
    // 3, 5. The size tests stand before the element reads so that an exhausted list is not
    // indexed.
    if (y >= b.size() || (x < a.size() && a[x] < b[y])) v = a[x++];
    else if (x >= a.size() || b[y] < a[x]) v = b[y++];
    else {
      v = a[x++];
      ++y;
    }
    f(v);
  }
}

}  // namespace

void egonetmeasurestable(const bmatrix& m, const std::string& egotype, smatrix& result) {
  const std::int32_t n = m.nr;
  result.allocsize(n, 14);
  result.rdvn.copy(m.rdvn);
  for (std::int32_t j = 1; j <= 14; ++j) result.cdvn.sput(j, egonetmeasurelabels[j - 1]);
  // An empty type becomes a blank, which matches no branch below and leaves every ego with size 0.
  const char type = egotype.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(egotype[0])));
  const egonetlists lists = egonetneighbours(m);
  // seen[v] holds the last ego for which v was counted. Egos run from 1 and the start value is 0,
  // so moving to the next ego makes the old stamps stale without clearing the vector.
  std::vector<std::int32_t> seen(static_cast<std::size_t>(n) + 1, 0), compof;
  std::vector<std::int32_t> alters, stack;
  const float na = static_cast<float>(missingvalue);
  for (std::int32_t i = 1; i <= n; ++i) {
    alters.clear();
    auto add = [&](std::int32_t j) {
      if (j != i) alters.push_back(j);
    };
    const auto& out = lists.out[static_cast<std::size_t>(i)];
    const auto& in = lists.in[static_cast<std::size_t>(i)];
    if (type == 'I') std::for_each(in.begin(), in.end(), add);
    else if (type == 'O') std::for_each(out.begin(), out.end(), add);
    else if (type == 'U') egonetunion(out, in, add);
    const auto k = static_cast<std::int32_t>(alters.size());
    result.fput(i, 1, k);
    if (k == 0) continue;
    double ties = 0, pairs = 0, broker = 0, degsum = 0;
    // The two-step set: the alters and their neighbours other than ego.
    std::int32_t reach = 0;
    auto mark = [&](std::int32_t v) {
      if (seen[static_cast<std::size_t>(v)] != i) {
        seen[static_cast<std::size_t>(v)] = i;
        ++reach;
      }
    };
    for (const std::int32_t a : alters) {
      mark(a);
      // degsum counts a node once per alter that touches it, reach once per ego. With n = 4, ego 1
      // tied both ways to 2 and 3, and both of these to 4, reach is 3 and degsum 2: 2StepReach is
      // 100 and ReachEffic 100 * 3 / (2 + 2) = 75.
      egonetunion(lists.out[static_cast<std::size_t>(a)], lists.in[static_cast<std::size_t>(a)], [&](std::int32_t v) {
        if (v == i) return;
        mark(v);
        ++degsum;
      });
    }
    bmatrix alter;
    simatrix egonet;
    alter.allocsize(k, k);
    alter.zerofill();
    egonet.allocsize(k + 1, k + 1);
    egonet.zerofill();
    for (std::int32_t h = 1; h <= k; ++h) {
      const std::uint8_t* r = m.row(alters[static_cast<std::size_t>(h - 1)]);
      for (std::int32_t q = 1; q <= k; ++q) {
        if (q == h) continue;
        pairs += 1;
        const std::uint8_t x = r[alters[static_cast<std::size_t>(q - 1)] - 1];
        // The cell itself is added, so a 3 would count as three ties. Three alters with a single
        // tie among them give ties 1, pairs 6 and broker 5, halved below to 2.5; Density is then
        // 16.67 and nBroker 0.83.
        ties += x;
        if (x == 0) broker += 1;
        else {
          alter.row(h)[q - 1] = 1;
          egonet.row(h)[q - 1] = 1;
        }
      }
      // Ego takes the last place, k + 1, which is index k within a row. Its betweenness is
      // therefore read from row k + 1 of table.
      egonet.row(k + 1)[h - 1] = m.row(i)[alters[static_cast<std::size_t>(h - 1)] - 1];
      egonet.row(h)[k] = m.row(alters[static_cast<std::size_t>(h - 1)])[i - 1];
    }
    broker /= 2;
    result.fput(i, 2, ties);
    result.fput(i, 3, pairs);
    result.fput(i, 4, pairs > 0 ? 100 * ties / pairs : na);
    result.fput(i, 9, n > 1 ? 100.0 * reach / (n - 1) : 0);
    result.fput(i, 10, degsum > 0 ? 100.0 * reach / (k + degsum) : na);
    result.fput(i, 11, broker);
    result.fput(i, 12, pairs > 0 ? 2 * broker / pairs : na);
    // Weak components of the alter graph, by an explicit stack.
    compof.assign(static_cast<std::size_t>(k) + 1, 0);
    std::int32_t comps = 0;
    for (std::int32_t s = 1; s <= k; ++s) {
      if (compof[static_cast<std::size_t>(s)] != 0) continue;
      // A node is labelled as it is pushed, not when popped, so it enters the stack only once.
      compof[static_cast<std::size_t>(s)] = ++comps;
      stack.assign(1, s);
      while (!stack.empty()) {
        const std::int32_t v = stack.back();
        stack.pop_back();
        for (std::int32_t w = 1; w <= k; ++w)
          if (compof[static_cast<std::size_t>(w)] == 0 && (alter.row(v)[w - 1] != 0 || alter.row(w)[v - 1] != 0)) {
            compof[static_cast<std::size_t>(w)] = comps;
            stack.push_back(w);
          }
      }
    }
    result.fput(i, 7, comps);
    result.fput(i, 8, 100.0 * comps / k);
    smatrix table;
    // No monitor runs here: false is a lack of work space.
    if (!nodebetweenness(egonet, table)) throw eallocerror();
    result.fput(i, 13, table.fget(k + 1, 1));
    result.fput(i, 14, table.fget(k + 1, 2));
    result.fput(i, 5, na);
    result.fput(i, 6, na);
    if (comps == 1) {
      std::int32_t unreached = 0;
      // This call replaces the ties in alter with distances, so the components have to be found
      // before it. One weak component is not enough: with a lone tie a -> b, b cannot reach a.
      if (bgeodistcount(alter, unreached, false, true) == 0 && unreached == 0) {
        double sum = 0, top = 0;
        for (std::int32_t h = 1; h <= k; ++h)
          for (std::int32_t q = 1; q <= k; ++q)
            if (q != h) {
              sum += alter.row(h)[q - 1];
              top = std::max<double>(top, alter.row(h)[q - 1]);
            }
        // A single alter makes no pairs; the sum is then 0 and is stored undivided, which avoids 0
        // / 0.
        result.fput(i, 5, pairs > 0 ? sum / pairs : sum);
        result.fput(i, 6, top);
      }
    }
  }
}

}  // namespace vt
