#include "workbench/analysis/cohesion/vt_networktransitivity.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utdmatds.h"
#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

const char* const transitivitygraphtypes[3] = {"Directed", "Undirected", "Auto-detect"};
const char* const transitivitymodels[2] = {"Ordered triads", "Unordered triads"};

double transitivitycounts::ratio() const {
  return base == 0 ? static_cast<double>(missingvalue) : static_cast<double>(closed) / static_cast<double>(base);
}

void marknonties(tsmat& x, double cutoff) {
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= x.nr; ++i)
    for (std::int32_t j = 1; j <= x.nc; ++j) {
      if (i == j && i <= n) continue;
      const double v = x.getvalue(i, j);
      if (!(v > cutoff) || v >= 1E37) x.setvalue(i, j, static_cast<float>(missingvalue));
    }
}

void symmetrizebymaximum(tsmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) {
      const float a = x.getvalue(i, j), b = x.getvalue(j, i);
      const bool ma = static_cast<double>(a) >= 1E37, mb = static_cast<double>(b) >= 1E37;
      const float v = ma ? b : mb ? a : std::max(a, b);
      x.setvalue(i, j, v);
      x.setvalue(j, i, v);
    }
}

namespace {

// Each leg of a path looked up among the tail's ties.
class transitivitytriples {
 public:
  transitivitytriples(const transitivitygraph& g, double strongcut, transitivitydefinition def)
      : g_(g), strongcut_(strongcut), def_(def) {}

  // x(a, b) when a -> b is a valid tie, else 1E38.
  double cell(std::int32_t a, std::int32_t b) const { return g_.value(a, b, static_cast<double>(missingvalue)); }
  bool valid(std::int32_t a, std::int32_t b) const { return cell(a, b) < 1E37; }
  // The path i -> j -> k: 0 vacuous, 1 open, 2 closed.
  int path(std::int32_t i, std::int32_t j, std::int32_t k) const {
    const double ij = cell(i, j), jk = cell(j, k);
    const bool premise = def_ == transitivitydefinition::granovetter
                             ? ij < 1E37 && jk < 1E37 && ij > strongcut_ && jk > strongcut_
                             : ij < 1E37 && jk < 1E37;
    if (!premise) return 0;
    const double ik = cell(i, k);
    if (ik >= 1E37) return 1;
    if (def_ == transitivitydefinition::ultrametric && ik < std::min(ij, jk)) return 1;
    return 2;
  }

 private:
  const transitivitygraph& g_;
  double strongcut_;
  transitivitydefinition def_;
};

void transitivityadd(transitivitycounts& c, int result) {
  if (result == 1) ++c.open;
  else if (result == 2) ++c.closed;
}

// The ties of a node as a range of its list.
struct transitivityrange {
  const std::int32_t *first, *last;
  const std::int32_t* begin() const { return first; }
  const std::int32_t* end() const { return last; }
  std::size_t size() const { return static_cast<std::size_t>(last - first); }
  std::int32_t operator[](std::size_t i) const { return first[i]; }
};
transitivityrange transitivityouts(const transitivitygraph& g, std::int32_t v) {
  return {g.out.head.data() + g.out.off[static_cast<std::size_t>(v)],
          g.out.head.data() + g.out.off[static_cast<std::size_t>(v) + 1]};
}
transitivityrange transitivityins(const transitivitygraph& g, std::int32_t v) {
  return {g.in.head.data() + g.in.off[static_cast<std::size_t>(v)],
          g.in.head.data() + g.in.off[static_cast<std::size_t>(v) + 1]};
}

// The ordered neighbours in either direction of j.
void transitivityneighbours(const transitivitygraph& g, std::int32_t j, std::vector<std::int32_t>& nb) {
  nb.clear();
  const transitivityrange o = transitivityouts(g, j), i = transitivityins(g, j);
  std::merge(o.begin(), o.end(), i.begin(), i.end(), std::back_inserter(nb));
  nb.erase(std::unique(nb.begin(), nb.end()), nb.end());
}

}  // namespace

namespace {

// The ordered modes without a search per leg: for each middle j, the values
// x(j, k) of its out-ties are marked, the premises counted from the lists'
// lengths, and the closed paths i -> j -> k found by walking the out-list
// of every tail i against the marks: O(sum of degree^2). Undirected data
// take each pair i < k of j's ties once.
void transitivityordered(const transitivitygraph& g, double strongcut, transitivitydefinition def, bool undirected,
                         transitivitycounts& c) {
  const bool granovetter = def == transitivitydefinition::granovetter;
  const bool ultrametric = def == transitivitydefinition::ultrametric;
  auto premiseleg = [&](double x) { return !granovetter || x > strongcut; };
  std::vector<double> mark(static_cast<std::size_t>(g.n) + 1, static_cast<double>(missingvalue));
  std::int64_t premises = 0, closed = 0;
  for (std::int32_t j = 1; j <= g.n; ++j) {
    const std::int32_t ob = g.out.off[static_cast<std::size_t>(j)], oe = g.out.off[static_cast<std::size_t>(j) + 1];
    std::int64_t outlegs = 0;
    for (std::int32_t p = ob; p < oe; ++p) {
      const double x = g.out.value[static_cast<std::size_t>(p)];
      mark[static_cast<std::size_t>(g.out.head[static_cast<std::size_t>(p)])] = x;
      if (premiseleg(x)) ++outlegs;
    }
    // The tails i of the first leg with x(i, j).
    const std::int32_t* tails =
        undirected ? g.out.head.data() + ob : g.in.head.data() + g.in.off[static_cast<std::size_t>(j)];
    const double* tailvalues =
        undirected ? g.out.value.data() + ob : g.in.value.data() + g.in.off[static_cast<std::size_t>(j)];
    const std::int32_t ntails =
        undirected ? oe - ob : g.in.off[static_cast<std::size_t>(j) + 1] - g.in.off[static_cast<std::size_t>(j)];
    if (undirected) {
      premises += outlegs * (outlegs - 1) / 2;
    } else {
      std::int64_t inlegs = 0, both = 0;  // both: a tail that is also a head, the path i -> j -> i
      for (std::int32_t t = 0; t < ntails; ++t)
        if (premiseleg(tailvalues[t])) {
          ++inlegs;
          const double back = mark[static_cast<std::size_t>(tails[t])];
          if (back < 1E37 && premiseleg(back)) ++both;
        }
      premises += inlegs * outlegs - both;
    }
    for (std::int32_t t = 0; t < ntails; ++t) {
      const std::int32_t i = tails[t];
      const double ij = tailvalues[t];
      if (!premiseleg(ij)) continue;
      for (std::int32_t p = g.out.off[static_cast<std::size_t>(i)]; p < g.out.off[static_cast<std::size_t>(i) + 1];
           ++p) {
        const std::int32_t k = g.out.head[static_cast<std::size_t>(p)];
        if (k == j || (undirected && k < i)) continue;
        const double jk = mark[static_cast<std::size_t>(k)];
        if (!(jk < 1E37) || !premiseleg(jk)) continue;
        if (ultrametric && g.out.value[static_cast<std::size_t>(p)] < std::min(ij, jk)) continue;
        ++closed;
      }
    }
    for (std::int32_t p = ob; p < oe; ++p)
      mark[static_cast<std::size_t>(g.out.head[static_cast<std::size_t>(p)])] = missingvalue;
  }
  c.closed = closed;
  c.open = premises - closed;
}

}  // namespace

transitivitygraph transitivitygraphof(const tsmat& x) {
  return valuedtiesof(x, [](double v) { return v < 1E37; });
}

transitivitycounts counttransitivity(const tsmat& x, double strongcut, transitivitydefinition def,
                                     transitivitymode mode) {
  return counttransitivity(transitivitygraphof(x), strongcut, def, mode);
}

transitivitycounts counttransitivity(const transitivitygraph& g, double strongcut, transitivitydefinition def,
                                     transitivitymode mode) {
  transitivitycounts c;
  if (mode == transitivitymode::directedordered || mode == transitivitymode::undirectedordered) {
    transitivityordered(g, strongcut, def, mode == transitivitymode::undirectedordered, c);
    c.base = c.open + c.closed;
    return c;
  }
  const transitivitytriples t(g, strongcut, def);
  std::vector<std::int32_t> nb;
  for (std::int32_t j = 1; j <= g.n; ++j) {
    switch (mode) {
      case transitivitymode::directedordered:
      case transitivitymode::undirectedordered:
        break;
      case transitivitymode::undirectedunordered:
      case transitivitymode::directedunordered: {
        // Every set with a premise has a node tied to the other two. A set
        // whose three pairs are all tied is met from each node: taken only
        // from its smallest.
        const bool directed = mode == transitivitymode::directedunordered;
        transitivityneighbours(g, j, nb);
        for (std::size_t a = 0; a < nb.size(); ++a)
          for (std::size_t b = a + 1; b < nb.size(); ++b) {
            const std::int32_t i = nb[a], k = nb[b];
            if ((t.valid(i, k) || t.valid(k, i)) && j > i) continue;
            const std::int32_t lo = std::min(i, j), mid = std::max(i, std::min(j, k)), hi = std::max(j, k);
            int best = 0;
            if (directed) {
              const std::int32_t order[6][3] = {{lo, mid, hi}, {lo, hi, mid}, {mid, lo, hi},
                                                {mid, hi, lo}, {hi, lo, mid}, {hi, mid, lo}};
              for (const auto& o : order) best = std::max(best, t.path(o[0], o[1], o[2]));
            } else {
              best = std::max({t.path(lo, mid, hi), t.path(lo, hi, mid), t.path(mid, lo, hi)});
            }
            transitivityadd(c, best);
          }
        break;
      }
    }
  }
  c.base = c.open + c.closed;
  return c;
}

// ---- the command ------------------------------------------------------------

namespace {

double transitivitycutoff(const std::string& text) {
  const std::string t = trimset(text, " \t");
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  return !t.empty() && end && *end == '\0' ? v : 0;
}

template <std::size_t k>
const char* transitivitycaption(const char* const (&items)[k], std::int32_t i) {
  return i >= 0 && static_cast<std::size_t>(i) < k ? items[i] : "";
}

bool transitivitysymmetric(const tsmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j)
      if (x.getvalue(i, j) != x.getvalue(j, i)) return false;
  return true;
}

bool transitivityvalued(const tsmat& x) {
  const std::int32_t n = std::min(x.nr, x.nc);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double v = x.getvalue(i, j);
      if (i != j && v < 1E37 && v != 0 && v != 1) return true;
    }
  return false;
}

}  // namespace

bool runnetworktransitivity(const transitivitysettings& s) {
  logfile log("NETWORK TRANSITIVITY", logbanner);
  log.putfn("Input dataset:", s.inputfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Treat data as:", transitivitycaption(transitivitygraphtypes, s.graphtype));
  log.putstr("Model for undirected data:", transitivitycaption(transitivitymodels, s.model));
  log.putstr("Tie definition: ", "Greater than " + s.weakcutoff);
  log.putstr("Strong tie definition: ", "Greater than " + s.strongcutoff);
  log.lf(1);

  bool saved = false;
  tsmatds net;
  tdmatds tables[3];
  [&] {
    const double cv = transitivitycutoff(s.weakcutoff), cs = transitivitycutoff(s.strongcutoff);
    if (!net.loadhdr(s.inputfn) || !squareinput(s.inputfn, net.nr, net.nc)) return;
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    const std::int32_t nm = net.nm;
    const char* const titles[3] = {"Standard Transitivity Statistics", "Granovetter Transitivity Statistics",
                                   "Ultrametric Transitivity Statistics"};
    const char* const prefixes[3] = {"", "g", "u"};
    const char* const rows[4] = {"Base", "Open", "Closed", "Transitivity"};
    for (int t = 0; t < 3; ++t) {
      tdmatds& m = tables[t];
      if (!m.allocsize(4, nm) || !m.alloclabels(0)) return;
      m.title = titles[t];
      for (std::int32_t r = 1; r <= 4; ++r) {
        m.rdvn.setvalue(r, std::string(prefixes[t]) + rows[r - 1]);
        for (std::int32_t k = 1; k <= nm; ++k) m.fput(r, k, t == 0 ? 0 : missingvalue);
      }
      for (std::int32_t k = 1; k <= nm; ++k)
        m.cdvn.setvalue(k, nm == 1 ? std::string("Statistics") : net.getmatlabel(k));
    }
    auto store = [&](int t, std::int32_t k, const transitivitycounts& c) {
      tables[t].fput(1, k, static_cast<extended>(c.base));
      tables[t].fput(2, k, static_cast<extended>(c.open));
      tables[t].fput(3, k, static_cast<extended>(c.closed));
      tables[t].fput(4, k, c.ratio());
    };
    bool somevalued = false, finished = true;
    for (std::int32_t k = 1; k <= nm; ++k) {
      if (nm > 1) {
        log.writeline("MATRIX: " + net.getmatlabel(k));
        log.lf(1);
      }
      if (!net.loaddat()) {
        finished = false;  // the tables as far as they were filled
        break;
      }
      marknonties(net, cv);
      bool directed = s.graphtype == 0;
      if (s.graphtype == 1) symmetrizebymaximum(net);
      else if (s.graphtype != 0) directed = !transitivitysymmetric(net);
      log.writeline(directed ? "-- Using directed model." : "-- Using undirected model.");
      const bool valued = transitivityvalued(net);
      somevalued = somevalued || valued;
      log.writeline(valued ? "-- Data are valued." : "-- Data are dichotomous.");
      log.lf(1);
      const bool ordered = s.model == 0;
      const transitivitymode mode =
          directed ? (ordered ? transitivitymode::directedordered : transitivitymode::directedunordered)
                   : (ordered ? transitivitymode::undirectedordered : transitivitymode::undirectedunordered);
      const transitivitygraph tg = transitivitygraphof(net);
      if (s.standard) store(0, k, counttransitivity(tg, cs, transitivitydefinition::standard, mode));
      if (valued && s.granovetter) store(1, k, counttransitivity(tg, cs, transitivitydefinition::granovetter, mode));
      if (valued && s.ultrametric) store(2, k, counttransitivity(tg, cs, transitivitydefinition::ultrametric, mode));
    }
    if (s.standard) writematrix(log, tables[0], pagesize, -1, 3, 1, "0", ".");
    if (somevalued && s.granovetter) writematrix(log, tables[1], pagesize, -1, 3, 1, "0", ".");
    if (somevalued && s.ultrametric) writematrix(log, tables[2], pagesize, -1, 3, 1, "0", ".");
    if (!finished) return;

    // The three tables one under the other; singles unless a count needs more.
    tdmatds out;
    if (!out.allocsize(12, nm) || !out.alloclabels(0)) return;
    out.title = "Network Transitivity";
    bool large = false;
    for (int t = 0; t < 3; ++t)
      for (std::int32_t r = 1; r <= 4; ++r) {
        out.rdvn.setvalue(4 * t + r, tables[t].getrowlabel(r));
        for (std::int32_t k = 1; k <= nm; ++k) {
          const extended v = tables[t].fget(r, k);
          out.fput(4 * t + r, k, v);
          large = large || (r < 4 && v < 1E37L && v > 16777216.0L);
        }
      }
    for (std::int32_t k = 1; k <= nm; ++k) out.cdvn.setvalue(k, tables[0].getcollabel(k));
    saved = out.save(s.outputfn, large ? doubledt : singledt);
    if (saved) log.outfile("Transitivity statistics saved as dataset: ", s.outputfn);
  }();
  net.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
