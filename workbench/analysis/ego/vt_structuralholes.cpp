#include "workbench/analysis/ego/vt_structuralholes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/datasets/utrowsave.h"
#include "core/datasets/utsmatds.h"
#include "core/matrices/utsmat3.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/ucentralitymeasures.h"
#include "kernels/holes/uegonetstructuralholes.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "kernels/holes/uwholenetworkholes.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/holesreport.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

namespace {
// Row i of m for writing (the matrix keeps its writable rows to itself).
inline float* shholesrow(tsmat& m, std::int32_t i) {
  return m.cell.data() + static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(m.allocnc);
}
}  // namespace

using namespace vt::forms;

const char* const holesmethods[2] = {"Whole network model -- includes alter ties outside of egonet",
                                     "Ego network model -- ties beyond egonet have no effect"};
const char* const holesdefinitions[3] = {"Outgoing ties only", "Incoming ties only", "Both"};

namespace {

const char* const egoholescolumns[9] = {"Degree",          "EffSize",        "Efficiency", "Constraint", "Hierarchy",
                                        "Ego Betweenness", "Ln(Constraint)", "Indirects",  "Density"};

void memoline(const structuralholessettings& s, const std::string& line) {
  if (s.memo) s.memo(line);
}

}  // namespace

namespace {
template <class rowof>
void buildneighbours(egoneighbours& nb, std::int32_t n, rowof row) {
  nb.out.assign(static_cast<std::size_t>(n) + 1, {});
  nb.in.assign(static_cast<std::size_t>(n) + 1, {});
  for (std::int32_t i = 1; i <= n; ++i) {
    const float* zi = row(i);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i && iscelltie(zi[j - 1])) {
        nb.out[static_cast<std::size_t>(i)].push_back(j);
        nb.in[static_cast<std::size_t>(j)].push_back(i);
      }
  }
}
}  // namespace

void egoneighbours::build(const tsmat3& z, std::int32_t level) {
  buildneighbours(*this, z.calcn(), [&z, level](std::int32_t i) { return z.levelrow(level, i); });
}

void egoneighbours::build(const egocells& z) {
  const std::int32_t n = z.arcs.n;
  out.assign(static_cast<std::size_t>(n) + 1, {});
  in.assign(static_cast<std::size_t>(n) + 1, {});
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t c = z.arcs.off[static_cast<std::size_t>(i)]; c < z.arcs.off[static_cast<std::size_t>(i) + 1];
         ++c) {
      const std::int32_t j = z.arcs.head[static_cast<std::size_t>(c)];
      if (j != i && z.value[static_cast<std::size_t>(c)] > 0) {
        out[static_cast<std::size_t>(i)].push_back(j);
        in[static_cast<std::size_t>(j)].push_back(i);
      }
    }
}

bool egocells::read(tsmatrowload& in, std::int32_t nodes) {
  return read(nodes, [&in] { return in.next(); });
}

bool egocells::read(std::int32_t nodes, const std::function<const float*()>& nextrow) {
  // A -0 is a cell; a missing one is not.
  return packfloatrows(*this, nodes, nextrow,
                       [](std::int32_t, std::int32_t, float x) { return !(static_cast<double>(x) >= 1E37); });
}

std::vector<std::int32_t> identifyegonet(const egoneighbours& z, std::int32_t r, std::int32_t definition) {
  std::vector<std::int32_t> members{r};
  const auto& out = z.out[static_cast<std::size_t>(r)];
  const auto& in = z.in[static_cast<std::size_t>(r)];
  if (definition == 0) members.insert(members.end(), out.begin(), out.end());
  else if (definition == 1) members.insert(members.end(), in.begin(), in.end());
  else if (definition == 2) std::set_union(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(members));
  else if (definition == 3)
    std::set_intersection(out.begin(), out.end(), in.begin(), in.end(), std::back_inserter(members));
  return members;
}

namespace {
// The measures of ego network egonet (the ego first) into row.
void egoholesofnet(const tsmat& egonet, double undefined, egoholesrow& row);
}  // namespace

void egoholesmeasures(const egocells& z, const egoneighbours& nb, std::int32_t r, std::int32_t definition,
                      double undefined, egoholesrow& row) {
  row.members = identifyegonet(nb, r, definition);
  const auto k = static_cast<std::int32_t>(row.members.size());
  tsmat egonet;
  egonet.allocsize(k, k);
  // Each member's row scattered by member position; absent cells stay 0.
  thread_local std::vector<std::int32_t> position;
  const std::int32_t n = z.arcs.n;
  if (position.size() < static_cast<std::size_t>(n) + 1) position.assign(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t a = 1; a <= k; ++a)
    position[static_cast<std::size_t>(row.members[static_cast<std::size_t>(a - 1)])] = a;
  for (std::int32_t a = 1; a <= k; ++a) {
    const auto i = static_cast<std::size_t>(row.members[static_cast<std::size_t>(a - 1)]);
    float* ea = shholesrow(egonet, a);
    for (auto c = static_cast<std::size_t>(z.arcs.off[i]); c < static_cast<std::size_t>(z.arcs.off[i + 1]); ++c)
      if (const std::int32_t b = position[static_cast<std::size_t>(z.arcs.head[c])]; b > 0) ea[b - 1] = z.value[c];
  }
  for (const std::int32_t m : row.members) position[static_cast<std::size_t>(m)] = 0;
  egoholesofnet(egonet, undefined, row);
}

namespace {
void egoholesofnet(const tsmat& egonet, double undefined, egoholesrow& row) {
  tegonetstructuralholes holes;
  holes.run(egonet, 1);
  egoholerecord rec;
  egonetholemeasures(egonet, 1, rec);
  row.redundancy = holes.pm;
  row.constraint = holes.dc;
  row.redundancy[1] = row.constraint[1] = 0;
  float bet = 0;
  row.betweennessfailed = false;
  try {
    tefficientadjlist adj;
    adj.copyfromtsmat(egonet, 0, false);
    tsvec b;
    if (!egonetbetweenness(b, adj, nullptr)) throw efailure("betweenness");
    bet = static_cast<float>(b.getvalue(1));
  } catch (const std::exception&) {
    row.betweennessfailed = true;
  }
  const bool nodegree = holes.degree == 0;
  float* c = row.cells;
  c[0] = static_cast<float>(rec.alters);
  c[1] = static_cast<float>(rec.effsize);
  c[2] = static_cast<float>(nodegree ? undefined : rec.efficiency);
  c[3] = static_cast<float>(nodegree ? undefined : rec.constraint);
  c[4] = static_cast<float>(rec.hierarchy);
  c[5] = bet;
  c[6] = static_cast<float>(holes.constraint > 0 && !nodegree ? std::log(holes.constraint) : undefined);
  c[7] = static_cast<float>(holes.indirect);
  c[8] = static_cast<float>(holes.density);
}
}  // namespace

// ---- whole network ----------------------------------------------------------

bool runwholenetwork(const structuralholessettings& s) {
  logfile log("Structural Holes", logbanner);
  log.dataset(s.inputfn);
  log.putstr("Method:", "Whole Network");
  log.outfile("Output dataset:", s.outputfn);
  log.lf(1);
  // The input is read a block of rows at a time as the ties are gathered:
  // z holds its header alone.
  tsmat z;
  tsmatrowload in;
  if (!in.begin(s.inputfn, z)) return false;  // the load said why; the log closes unseen
  if (!z.IsSquare()) {
    in.close();
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t n = z.nr;
  if (const std::int64_t missing = countmissingtiesin(s.inputfn, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // The three datasets are renamed into place together at the end; a run
  // that stops or fails leaves every earlier one whole.
  tsavegroup outputs;
  bool stopped = false;
  auto stop = [&stopped] { return stopped = stopped || sys::progress().checkstop(); };
  wholeholesreport report{log, n};
  wholenetworkholes h;
  h.densepm = false;  // the rows of tied pairs serve; no n x n P and M
  h.prepare(n);
  if (!stop()) {
    if (!h.build(n, [&in] { return in.next(); })) return false;
    in.close();
    memoline(s, "P and M matrices constructed");
  }
  // The dyadic matrices go to their datasets row by row as they come.
  if (!stop() && h.built()) {
    if (!report.savedyadicrows(
            z, "Dyadic redundancy", s.outputrfn, [&h](std::int32_t i, float* row) { h.redundancyrow(i, row); },
            "Display of dyadic redundancy matrix automatically suppressed due to large size."))
      return false;
    memoline(s, "Redundancy calculated");
  }
  if (!stop() && h.built()) {
    if (!report.savedyadicrows(
            z, "Dyadic Constraint", s.outputcfn, [&h](std::int32_t i, float* row) { h.constraintrow(i, row); },
            "Display of dyadic constraint matrix automatically suppressed due to large size."))
      return false;
    memoline(s, "Constraint calculated");
  }
  if (stop()) {
    log.writeline(stoppedlogline);
    log.browse();
    return false;
  }
  if (!report.savenodes(h, z, s.outputfn, true) || !outputs.commit()) return false;
  log.writeline("Structural hole measures saved as dataset " + s.outputfn);
  if (n < displaylimit) {
    log.writeline("Dyadic redundancy measures saved as dataset " + s.outputrfn);
    log.writeline("Dyadic constraint measures saved as dataset " + s.outputcfn);
  }
  log.browse();
  return true;
}

// ---- ego networks -----------------------------------------------------------

bool runegonetwork(const structuralholessettings& s) {
  logfile log("Structural Holes", logbanner);
  log.dataset(s.inputfn);
  log.putstr("Method:", "Ego Network -- connections 2 links beyond ego are ignored");
  log.outfile("Output dataset:", s.outputfn);
  log.lf(1);
  const double undefined = static_cast<double>(strtoextdef(s.undefined, missingvalue));
  // The input is read a level at a time by rows into its ties; z holds its
  // header alone.
  tsmat z;
  tsmatrowload in;
  tsmatds nodes, red, con;
  // The levels of the three outputs wait in the group until the headers are
  // written; a run that stops or fails leaves every earlier dataset whole.
  tsavegroup outputs;
  const bool saved = [&] {
    if (!in.begin(s.inputfn, z)) return false;
    if (!z.IsSquare()) {
      showerror(notsquaremessage(s.inputfn));
      return false;
    }
    const std::int32_t n = z.nr, levels = std::max<std::int32_t>(1, z.nm);
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    // The dyadic matrices go to their datasets row by row as the egos come;
    // they are held whole only when small enough to print.
    const bool shown = n < displaylimit;
    if (!nodes.allocsize(n, 9)) return false;
    if (shown && (!red.allocsize(n, n) || !con.allocsize(n, n))) return false;
    red.nr = red.nc = con.nr = con.nc = n;
    for (tsmatds* m : {&nodes, &red, &con}) {
      m->nm = levels;
      if (!m->alloclabels(0)) return false;
      if (z.rdvn.hasval(0)) m->rdvn.copy(z.rdvn);
      if (z.mdvn.hasval(0)) m->mdvn.copy(z.mdvn);
    }
    if (z.rdvn.hasval(0)) red.cdvn.copy(z.rdvn);
    if (z.cdvn.hasval(0)) con.cdvn.copy(z.cdvn);
    for (std::int32_t j = 1; j <= 9; ++j) nodes.cdvn.setvalue(j, egoholescolumns[j - 1]);
    nodes.title = "Structural Hole Measures";
    red.title = "Dyadic Redundancy";
    con.title = "Dyadic Constraint";
    tsmatrowsave redout, conout;
    if (!redout.begin(s.outputrfn, red, levels) || !conout.begin(s.outputcfn, con, levels)) return false;
    sys::progressscope bar("Structural holes", static_cast<std::int64_t>(n) * levels,
                           static_cast<std::int64_t>(n) * levels);
    bool stopped = false;
    std::int64_t done = 0;
    egoholesrow row;
    egoneighbours nb;
    egocells cells;
    std::vector<std::int32_t> last;  // the members of the row before, whose cells the rows keep
    for (std::int32_t level = 1; level <= levels; ++level) {
      if (!cells.read(in, n)) return false;
      nb.build(cells);
      if (shown) {
        red.zerofill(true);
        con.zerofill(true);
      }
      nodes.zerofill(true);
      for (std::int32_t r = 1; r <= n && !stopped; ++r) {
        stopped = bar.monitor().step(++done);
        egoholesmeasures(cells, nb, r, s.definition, undefined, row);
        float* rr = redout.cells();
        float* cr = conout.cells();
        for (const std::int32_t node : last) rr[node - 1] = cr[node - 1] = 0;
        for (std::size_t q = 1; q < row.members.size() + 1; ++q) {
          const std::int32_t node = row.members[q - 1];
          rr[node - 1] = static_cast<float>(row.redundancy[q]);
          cr[node - 1] = static_cast<float>(row.constraint[q]);
        }
        last = row.members;
        if (shown) {
          std::copy_n(rr, n, shholesrow(red, r));
          std::copy_n(cr, n, shholesrow(con, r));
        }
        if (!redout.append() || !conout.append()) return false;
        if (row.betweennessfailed) sys::messagebox(sys::msgkind::plain, "ego " + std::to_string(r));
        for (std::int32_t j = 1; j <= 9; ++j) shholesrow(nodes, r)[j - 1] = row.cells[j - 1];
      }
      if (stopped) {
        log.writeline(stoppedlogline);
        return false;
      }
      nodes.currentmat = red.currentmat = con.currentmat = level;
      if (!nodes.savedat(s.outputfn, 0)) return false;
      writematrix(log, nodes, pagesize, 10, 3, 1, "0", ".");
      if (shown) writematrix(log, red, pagesize, columnwidth, 2, 1, "0", ".");
      else log.writeline("Display of dyadic restraint matrix automatically suppressed due to large size.");
      if (shown) writematrix(log, con, pagesize, columnwidth, 2, 1, "0", ".");
      else log.writeline("Display of dyadic constraint matrix automatically suppressed due to large size.");
    }
    if (!nodes.savehdr(s.outputfn) || !redout.finish() || !conout.finish() || !outputs.commit()) return false;
    log.writeline("Structural hole measures saved as dataset " + s.outputfn);
    return true;
  }();
  in.close();
  log.browse();
  return saved;
}

}  // namespace vt
