#include "workbench/analysis/ego/vt_longitudinalbroker.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/matrices/utsmat.h"
#include "core/matrices/utsmat3.h"
#include "core/names/ufilenames.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

constexpr float longmissing = 1E38F;

const char* const simplecolumns[12] = {"T1Size", "T1Opps", "T1Brok",   "T1Pct",    "T2Size",   "T2Opps",
                                       "T2Brok", "T2Pct",  "DiffSize", "DiffOpps", "DiffBrok", "DiffPct"};
const char* const detailedcolumns[12] = {"OppsKept",   "OppsLost",  "OppsGained", "OppsNever", "BrokKept",  "BrokLost",
                                         "BrokGained", "BrokNever", "PctKept",    "PctLost",   "PctGained", "PctNever"};
const char* const nodecolumns[10] = {"HolesAdded", "HolesRemoved", "NodesAdded", "NodesRemoved", "AvgAdded",
                                     "AvgRemoved", "T1_Holes",     "T2_Holes",   "T1_Hpct",      "T2_Hpct"};

// An n x c table labelled by z's rows and the given columns.
bool preparetable(const tsmat3& z, std::int32_t c, const char* const* columns, tsmat& m) {
  if (!m.allocsize(z.nr, c) || !m.alloclabels(0)) return false;
  if (z.rdvn.hasval(0)) m.rdvn.copy(z.rdvn);
  for (std::int32_t j = 1; j <= c; ++j) m.cdvn.setvalue(j, columns[j - 1]);
  return true;
}

// 0 = kept (both times), 1 = lost (T1 only), 2 = gained (T2 only), 3 = never.
int changeclass(bool t1, bool t2) { return t1 ? (t2 ? 0 : 1) : (t2 ? 2 : 3); }

// A missing cell is no tie.
bool nottied(float v) { return !(static_cast<double>(v) < missingthreshold) || std::fabs(v) < 0.0003F; }

bool savefailed(logfile& log, const std::string& name) {
  log.writeline("ERROR: Dataset " + name + " could not be saved.");
  log.browse();
  return true;
}

}  // namespace

// ---- longitudinal honest broker ---------------------------------------------

bool honestbrokerlongtables(const tsmat3& z, bool egotrust, tsmat& simple, tsmat& detailed) {
  const std::int32_t n = z.nr;
  if (!preparetable(z, 12, simplecolumns, simple) || !preparetable(z, 12, detailedcolumns, detailed)) return false;
  detailed.fill(true, 0);
  for (std::int32_t e = 1; e <= n; ++e) {
    if (sys::progress().step(e)) return false;
    for (std::int32_t j = 1; j <= 12; ++j) simple.setvalue(e, j, longmissing);
    std::int32_t size[2] = {0, 0};
    for (std::int32_t t = 1; t <= 2; ++t)
      for (std::int32_t i = 1; i <= n; ++i)
        if (i != e && iscelltie(z.getvalue(t, i, e)) && (!egotrust || iscelltie(z.getvalue(t, e, i)))) ++size[t - 1];
    std::int64_t opps[4] = {0, 0, 0, 0}, brok[4] = {0, 0, 0, 0};
    for (std::int32_t i = 2; i <= n; ++i) {
      if (i == e) continue;
      for (std::int32_t j = 1; j < i; ++j) {
        if (j == e) continue;
        bool opp[2], brk[2];
        for (std::int32_t t = 1; t <= 2; ++t) {
          opp[t - 1] = iscelltie(z.getvalue(t, i, e)) && iscelltie(z.getvalue(t, j, e));
          brk[t - 1] = opp[t - 1] && nottied(z.getvalue(t, i, j)) && nottied(z.getvalue(t, j, i));
        }
        ++opps[changeclass(opp[0], opp[1])];
        ++brok[changeclass(brk[0], brk[1])];
      }
    }
    const auto f = [](std::int64_t x) { return static_cast<float>(x); };
    const std::int64_t t1opps = opps[0] + opps[1], t1brok = brok[0] + brok[1];
    const std::int64_t t2opps = opps[0] + opps[2], t2brok = brok[0] + brok[2];
    const std::int64_t diffopps = opps[2] - opps[1], diffbrok = brok[2] - brok[1];
    simple.setvalue(e, 1, f(size[0]));
    simple.setvalue(e, 2, f(t1opps));
    simple.setvalue(e, 3, f(t1brok));
    if (t1opps > 0) simple.setvalue(e, 4, f(t1brok) / f(t1opps));
    simple.setvalue(e, 5, f(size[1]));
    simple.setvalue(e, 6, f(t2opps));
    simple.setvalue(e, 7, f(t2brok));
    if (t2opps > 0) simple.setvalue(e, 8, f(t2brok) / f(t2opps));
    simple.setvalue(e, 9, f(size[1] - size[0]));
    simple.setvalue(e, 10, f(diffopps));
    simple.setvalue(e, 11, f(diffbrok));
    if (diffopps != 0) simple.setvalue(e, 12, f(diffbrok) / f(diffopps));
    for (int c = 0; c < 4; ++c) {
      detailed.setvalue(e, 1 + c, f(opps[c]));
      detailed.setvalue(e, 5 + c, f(brok[c]));
      if (opps[c] > 0) detailed.setvalue(e, 9 + c, f(brok[c]) / f(opps[c]));
    }
  }
  return true;
}

void runhonestbrokerlong(const honestbrokerlongsettings& s) {
  logfile log("Honest Broker Index", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Ego must trust alters?", s.egotrust ? "YES" : "NO");
  log.putfn("(Output) Simple stats:", s.simplefn);
  log.putfn("(Output) Detailed stats:", s.detailedfn);
  log.lf(1);
  tsmat3ds z;
  if (!loadtwoperiods(log, s.inputfn, z)) {
    log.browse();
    return;
  }
  tsmatds simple, detailed;
  bool made = false;
  {
    sys::progressscope bar("Honest broker longitudinal", z.nr, z.nr);
    made = honestbrokerlongtables(z, s.egotrust, simple, detailed);
  }
  if (!made) {
    log.writeline(stoppedlogline);
    log.browse();
    return;
  }
  tsavegroup outputs;
  simple.title = "Honest Broker Indices";
  if (!simple.save(s.simplefn) && savefailed(log, s.simplefn)) return;
  writematrix(log, simple, pagesize, 9, decimals, 1, "0", simple.title);
  log.lf(1);
  detailed.title = "Longitudinal Honest Broker Indices";
  if (!detailed.save(s.detailedfn) && savefailed(log, s.detailedfn)) return;
  writematrix(log, detailed, pagesize, 9, decimals, 1, "0", detailed.title);
  if (!outputs.commit()) {
    log.browse();
    return;
  }
  log.writeline("Ego networks are defined by incoming ties.");
  log.browse();
}

// ---- brokerage elasticity ---------------------------------------------------

bool brokerageelasticitytables(const tsmat3& z, std::int32_t egodef, std::int32_t alteritem, tsmat& add, tsmat& drop,
                               tsmat& nodes, tsmat& changes) {
  const std::int32_t n = z.nr;
  periodties ego, alter;
  ego.build(z, egodef);
  alter.build(z, altertiecode(alteritem));
  // The ego-alter tie of a to b at t (never to itself).
  const auto egotie = [&](std::int32_t t, std::int32_t a, std::int32_t b) { return a != b && ego.tie(t, a, b); };
  for (tsmat* m : {&add, &drop, &changes}) {
    if (!m->allocsize(n, n) || !m->alloclabels(0)) return false;
    if (z.rdvn.hasval(0)) m->rdvn.copy(z.rdvn);
    if (z.cdvn.hasval(0)) m->cdvn.copy(z.cdvn);
  }
  add.nafill(true);
  drop.nafill(true);
  changes.fill(true, 0);
  if (!preparetable(z, 10, nodecolumns, nodes)) return false;
  nodes.fill(true, 0);
  for (std::int32_t a = 1; a <= n; ++a)
    for (std::int32_t b = 1; b <= n; ++b)
      changes.setvalue(a, b, static_cast<float>(int{egotie(2, a, b)} - int{egotie(1, a, b)}));
  std::vector<std::int32_t> list[2];
  // The members of l that have no alter-alter tie at t to j (j itself not counted).
  const auto untied = [&](std::int32_t t, const std::vector<std::int32_t>& l, std::int32_t j) {
    std::int64_t c = 0;
    for (const std::int32_t k : l)
      if (k != j && !alter.tie(t, k, j)) ++c;
    return c;
  };
  for (std::int32_t e = 1; e <= n; ++e) {
    if (sys::progress().step(e)) return false;
    std::int64_t holes[2] = {0, 0};
    for (std::int32_t t = 1; t <= 2; ++t) {
      std::vector<std::int32_t>& l = list[t - 1];
      l.clear();
      for (std::int32_t j = 1; j <= n; ++j)
        if (egotie(t, e, j)) l.push_back(j);
      for (std::size_t p = 1; p < l.size(); ++p)
        for (std::size_t q = 0; q < p; ++q)
          if (!alter.tie(t, l[p], l[q])) ++holes[t - 1];
      const auto d = static_cast<double>(l.size());
      nodes.setvalue(e, 7 + (t - 1), static_cast<float>(holes[t - 1]));
      if (l.size() > 1) nodes.setvalue(e, 9 + (t - 1), static_cast<float>(2.0 * holes[t - 1] / (d * (d - 1))));
    }
    // Adding j to the T1 list makes a hole with every member it is not tied
    // to; dropping a member closes the holes it had. Always the T1 ties.
    std::int64_t holesadded = 0, holesremoved = 0, nodesadded = 0, nodesremoved = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == e) continue;
      if (egotie(1, e, j)) {
        const std::int64_t change = -untied(1, list[0], j);
        drop.setvalue(e, j, static_cast<float>(change));
        if (!egotie(2, e, j)) {
          holesremoved += change;
          ++nodesremoved;
        }
      } else {
        const std::int64_t change = untied(1, list[0], j);
        add.setvalue(e, j, static_cast<float>(change));
        if (egotie(2, e, j)) {
          holesadded += change;
          ++nodesadded;
        }
      }
    }
    nodes.setvalue(e, 3, static_cast<float>(nodesadded));
    nodes.setvalue(e, 4, static_cast<float>(nodesremoved));
    if (nodesadded == 0) {
      nodes.setvalue(e, 1, longmissing);
      nodes.setvalue(e, 5, longmissing);
    } else {
      nodes.setvalue(e, 1, static_cast<float>(holesadded));
      nodes.setvalue(e, 5, static_cast<float>(static_cast<double>(holesadded) / static_cast<double>(nodesadded)));
    }
    if (nodesremoved == 0) {
      nodes.setvalue(e, 2, longmissing);
      nodes.setvalue(e, 6, longmissing);
    } else {
      nodes.setvalue(e, 2, static_cast<float>(holesremoved));
      nodes.setvalue(e, 6, static_cast<float>(static_cast<double>(holesremoved) / static_cast<double>(nodesremoved)));
    }
  }
  return true;
}

void runbrokerageelasticity(const brokerageelasticitysettings& s) {
  logfile log("Egonet Change", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Defining ego-alter ties:", tieitemtext(egotieitems, 4, s.egodef));
  log.putstr("Defining alter-alter ties:", tieitemtext(altertieitems, 2, s.alteritem));
  log.putfn("(Output) Dyadic elasticity matrix for adding ties:", s.addfn);
  log.putfn("(Output) Dyadic elasticity matrix for dropping ties:", s.dropfn);
  log.putfn("(Output) Node-level net brokerage change matrix:", s.nodefn);
  log.lf(1);
  tsmat3ds z;
  if (!loadtwoperiods(log, s.inputfn, z)) {
    log.browse();
    return;
  }
  tsmatds add, drop, nodes, changes;
  bool made = false;
  {
    sys::progressscope bar("Brokerage elasticity", z.nr, z.nr);
    made = brokerageelasticitytables(z, s.egodef, s.alteritem, add, drop, nodes, changes);
  }
  if (!made) {
    log.writeline(stoppedlogline);
    log.browse();
    return;
  }
  add.title = "ADD Matrix: Changes in row node's brokerage as a function of adding col node to ego network";
  drop.title = "DROP Matrix: Changes in row node's brokerage as a function of removing col node to ego network";
  nodes.title = "Changes in brokerage as a result of adding or removing moving nodes from ego network";
  z.mdvn.prefix = barename(s.inputfn);
  add.mdvn.setvalue(1, z.mdvn.lget(1) + "-add");
  drop.mdvn.setvalue(1, z.mdvn.lget(2) + "-drop");
  tsavegroup outputs;
  if (!changes.save("changemat", integerdt) && savefailed(log, "changemat")) return;
  writematrix(log, add, pagesize, columnwidth, decimals, 1, "0", add.title);
  if (!add.save(s.addfn) && savefailed(log, s.addfn)) return;
  writematrix(log, drop, pagesize, columnwidth, decimals, 1, "0", drop.title);
  if (!drop.save(s.dropfn) && savefailed(log, s.dropfn)) return;
  writematrix(log, nodes, pagesize, 10, decimals, 1, "0", nodes.title);
  if (!nodes.save(s.nodefn) && savefailed(log, s.nodefn)) return;
  if (!outputs.commit()) {
    log.browse();
    return;
  }
  for (const char* line : {"HolesADDED   = Total increase in structural holes due to adding ties in T2",
                           "HolesREMOVED = Total loss in structural holes due to dropping ties in T2",
                           "NodesADDED   = No. of ties added in T2", "NodesREMOVED = No. of ties dropped in T2",
                           "AvgADDED     = Average change in brokerage incurred adding ties in T2",
                           "AvgREMOVED   = Average change in brokerage incurred dropping ties in T2"})
    log.writeline(line);
  log.lf(1);
  log.writeline("Node by node Add matrix saved as dataset " + s.addfn);
  log.writeline("Node by node Drop matrix saved as dataset " + s.dropfn);
  log.writeline("Net node-level changes saved as dataset " + s.nodefn);
  log.browse();
}

}  // namespace vt
