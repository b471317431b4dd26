/*
 * Runs the commands that compare ego networks between the two levels of one stack. Each run writes
 * its settings to a log, loads the stack through loadtwoperiods, hands it to a statistics object's
 * setup and then calls that object's run. Three commands go ego by ego, copy the results into
 * tables and save those inside one tsavegroup that is committed last. The hole change runs without
 * an ego loop and repeats its count with a shuffled attribute. A stop or a failed load or save
 * ends a run early, with the log shown.
 */
#include "workbench/analysis/ego/vt_egochange.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "foundation/uglobalrandom.h"
#include "kernels/stats/permutationties.h"
#include "platform/system/progress.h"
#include "textio/ufreqtable.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/analysis/ego/utegochangestats.h"
#include "workbench/analysis/ego/utegoundirtriadchangestats.h"
#include "workbench/analysis/ego/utegoundirtriadchangewithattribs.h"
#include "workbench/analysis/ego/utholeschangewithattribs.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/waitingform.h"

namespace vt {

namespace {

// The input's row labels (when it has them) as the rows of m.
void copyrowlabels(const tmat& from, tmat& m) {
  if (from.rdvn.hasval(0)) m.rdvn.copy(from.rdvn);
}

std::string egoitemtext(std::int32_t item) { return tieitemtext(egotieitems, 4, item); }
// The item number of the ego list is itself the tie code that setup takes, whereas an item of this
// two-item list has to go through altertiecode first; only the text lookups are alike.
std::string alteritemtext(std::int32_t item) { return tieitemtext(altertieitems, 2, item); }

// ---- Egonet Change ----------------------------------------------------------

struct changeclass {
  // Also used for the column labels, the matrix label, the log's legend and the suffix of the
  // saved dataset, so a changed name changes the output names too.
  const char* name;  // "New", "Lost", "Kept", "Never"
  const char* title;
  const char* saved;  // the closing line's words
};
// The order is fixed by the run: entry c describes sets[c] (gained, lost, kept, never), titles
// classes[c] and goes with summary column 3 + c. So c = 1 is Lost, column 4, LostTies; a reordered
// entry would put the wrong names on the counts.
const changeclass changeclasses[4] = {
    {"New", "Stats on NEW ties present in T2 but not in T1", "Stats on NEW ties saved as dataset "},
    {"Lost", "Stats on LOST ties present in T1 but not in T2", "Stats on LOST ties saved as dataset "},
    {"Kept", "Stats on KEPT ties present in both time periods", "Stats on KEPT ties saved as dataset "},
    {"Never", "Stats on ties ABSENT in both time periods", "Stats on NEVER ties saved as dataset "}};

void printchange(logfile& log, const tsmatds& m) { writematrix(log, m, pagesize, 9, -1, 1, "0", "."); }

}  // namespace

void runegonetchange(const egonetchangesettings& s) {
  logfile log("Egonet Change", logbanner);
  log.putfn("Input Network:", s.inputfn);
  log.putstr("Defining ego-alter ties:", egoitemtext(s.egodef));
  log.putstr("Defining alter-alter ties:", egoitemtext(s.alterdef));
  log.putstr("Ignore reflexive ties:", s.ignorereflexive ? "YES" : "NO");
  log.putfn("(Output) Prefix for output datasets:", s.outputfn);
  log.lf(1);
  tsmat3ds z;
  if (!loadtwoperiods(log, s.inputfn, z)) {
    log.browse();
    return;
  }
  const std::int32_t n = z.nr;
  // Zeroing has to come before stats.setup, so that the statistics are set up on a stack without
  // self-ties. Only the loaded copy changes, not the input dataset. nr bounds rows and columns
  // alike, which needs square levels.
  if (s.ignorereflexive)
    for (std::int32_t t = 1; t <= z.nm; ++t)
      for (std::int32_t i = 1; i <= n; ++i) z.setvalue(t, i, i, 0);
  tsmatds classes[4], summary;
  for (std::int32_t c = 0; c < 4; ++c) {
    tsmatds& m = classes[c];
    const std::string x = changeclasses[c].name;
    m.allocsize(n, 5);
    m.alloclabels(0);
    // Starts as missing rather than zero, so a row not yet filled can't be taken for an ego with
    // no alters in the class.
    m.nafill(true);
    copyrowlabels(z, m);
    const std::string labels[5] = {"Num" + x, "NumFoFa", "FoFa/" + x, "NumFoFt", "DenFoFt"};
    for (std::int32_t j = 1; j <= 5; ++j) m.cdvn.setvalue(j, labels[j - 1]);
    m.mdvn.setvalue(1, x);
    m.title = changeclasses[c].title;
  }
  summary.allocsize(n, 6);
  summary.alloclabels(0);
  summary.nafill(true);
  copyrowlabels(z, summary);
  const char* const summarylabels[6] = {"T1Size", "T2Size", "NewTies", "LostTies", "KeptTies", "AbsentTies"};
  for (std::int32_t j = 1; j <= 6; ++j) summary.cdvn.setvalue(j, summarylabels[j - 1]);
  summary.mdvn.setvalue(1, "ChangeSummary");
  summary.title = "Summary of changes between T1 and T2";

  // Opened before the first save and committed after the last one. A stop, or a save that fails,
  // returns without the commit, and the closing lines naming the datasets are written only once it
  // has succeeded.
  tsavegroup outputs;
  tegochangestats stats;
  stats.setup(z, s.egodef, s.alterdef);
  {
    sys::progressscope bar("Egonet change", n, n);
    for (std::int32_t i = 1; i <= n; ++i) {
      if (bar.monitor().step(i)) {
        log.writeline(stoppedlogline);
        log.browse();
        return;
      }
      stats.run(i);
      // The sets belong to stats and describe the ego of the last run, so their figures must be
      // copied into the tables here, before the loop moves on. The order of row[] below is that of
      // the five column labels.
      const tnodeset* sets[4] = {&stats.gained, &stats.lost, &stats.kept, &stats.never};
      for (std::int32_t c = 0; c < 4; ++c) {
        const tnodeset& set = *sets[c];
        const float row[5] = {static_cast<float>(set.size()), static_cast<float>(set.itx.numfofa), set.itx.fofabyNS,
                              static_cast<float>(set.itx.numfoft), set.itx.foftdensity};
        for (std::int32_t j = 1; j <= 5; ++j) classes[c].setvalue(i, j, row[j - 1]);
        summary.setvalue(i, 3 + c, static_cast<float>(set.size()));
      }
      summary.setvalue(i, 1, static_cast<float>(stats.t1.size()));
      summary.setvalue(i, 2, static_cast<float>(stats.t2.size()));
    }
  }
  if (!summary.save(s.outputfn)) {
    log.browse();
    return;
  }
  printchange(log, summary);
  for (const char* line :
       {"T1Size = Number of ties at T1", "T2Size = Number of ties at T2", "NewTies = Number of NEW ties added at T2",
        "LostTies = Number of LOST ties that were present at T1 and not at T2",
        "KeptTies = Number of ties present at both time periods", "AbsentTies = Number of ABSENT at both time periods"})
    log.writeline(line);
  log.lf(1);
  std::string names[4];
  for (std::int32_t c = 0; c < 4; ++c) {
    const std::string x = changeclasses[c].name;
    // An output of "friends-EC" gives "friends-EC-Lost" for the second class. The names are kept
    // because the closing lines need them after the commit.
    names[c] = stripext(s.outputfn) + "-" + x;
    if (!classes[c].save(names[c])) {
      log.browse();
      return;
    }
    printchange(log, classes[c]);
    log.writeline("Num" + x + " = Number of ties of " + x + " type.");
    log.writeline("NumFoFa = Number of " + x + " alters with T1 ties to T1 alters.");
    log.writeline("FoFa/" + x + " = NumFoFa divided by number Num" + x);
    log.writeline("NumFoFt = Number of T1 ties between " + x + " nodes and T1 alters.");
    log.writeline("DenFoFt = NumFoFt divided by max possible (NumT1*Num" + x + ")");
    log.lf(1);
  }
  if (!outputs.commit()) {
    log.browse();
    return;
  }
  log.lf(1);
  log.writeline("Overall stats saved as as dataset " + s.outputfn);
  for (std::int32_t c = 0; c < 4; ++c) log.writeline(changeclasses[c].saved + names[c]);
  log.browse();
}

// ---- triad change -----------------------------------------------------------

namespace {

// The end of both triad change runs: the log names the saved datasets, or
// shows what it has when a save failed.
void finishtriadchange(logfile& log, bool saved, const triadchangesettings& s) {
  if (saved) {
    log.lf(1);
    log.writeline("Overall changes saved as dataset " + s.networklevelfn);
    log.writeline("Node-level changes saved as dataset " + s.nodelevelfn);
  }
  log.browse();
}

const char* const triadlegend[6] = {"E0A0 = Null triads (no ties)",
                                    "E0A1 = Ego has not ties but the two potential alters are tied.",
                                    "E1A0 = Ego has tie to one alter; other potential alter is isolate.",
                                    "E1A1 = Ego has tie to one alter, who is tied to the other potential alter.",
                                    "E2A0 = (Brokerage) Ego has ties to both alters, who are not tied to each other.",
                                    "E2A1 = (No brokerage) Ego has ties to both alters, who are tied to each other."};

constexpr const char* nodeleveltitle = "Node-Level Changes in Triad types from T1 to T2 (rows are T1, cols are T2)";
constexpr const char* networkleveltitle =
    "Network-level Changes in Triad types from T1 to T2 (rows are T1, cols are T2)";

// The triad tables print counts at the "Decimals" setting in width 6; a
// count of 10 or more at 3 decimals needs more, so the width grows to the
// widest cell and a blank.
tdisplayoptions triadtableoptions() { return {.pw = pagesize, .w = 6, .d = -1, .widen = true}; }

void triadheader(logfile& log, const triadchangesettings& s, bool attribute) {
  log.putfn("Input Network:", s.inputfn);
  if (attribute) {
    log.putfn("Input Attribute dataset:", s.attribfn);
    log.putstr("Attribute:", s.attribtext);
  }
  log.putstr("Defining ego-alter ties:", egoitemtext(s.egodef));
  log.putstr("Defining alter-alter ties:", alteritemtext(s.alteritem));
}

// The node-level stack (types x types x n, first all missing) and the
// network-level table (zero), labelled by the type names.
void preparetriadtables(const tsmat3ds& z, const std::vector<std::string>& types, tsmat3ds& nodes, tsmatds& network) {
  const auto k = static_cast<std::int32_t>(types.size());
  const std::int32_t n = z.nr;
  // Sizes are given as rows, columns, levels, but setvalue and getvalue take the level first: with
  // 6 types and 40 egos the last cell is (40, 6, 6).
  nodes.allocsize(k, k, n);
  nodes.alloclabels(0);
  nodes.nafill(true);
  network.allocsize(k, k);
  network.alloclabels(0);
  // Zero and not missing, since storetriadlevel adds each ego's counts to what the table already
  // holds.
  network.zerofill(true);
  for (std::int32_t r = 1; r <= k; ++r)
    for (tmat* m : {static_cast<tmat*>(&nodes), static_cast<tmat*>(&network)}) {
      m->rdvn.setvalue(r, types[static_cast<std::size_t>(r - 1)]);
      m->cdvn.setvalue(r, types[static_cast<std::size_t>(r - 1)]);
    }
  // A level stands for one ego, so the input's row labels become the level labels.
  if (z.rdvn.hasval(0)) nodes.mdvn.copy(z.rdvn);
  nodes.title = nodeleveltitle;
  network.title = networkleveltitle;
}

// Level k of the stack from the ego's counts, added to the network table.
template <class countof>
void storetriadlevel(tsmat3ds& nodes, tsmatds& network, std::int32_t k, std::int32_t types, countof count) {
  for (std::int32_t r = 1; r <= types; ++r)
    for (std::int32_t c = 1; c <= types; ++c) {
      // count takes type numbers from 1, the row for T1 and the column for T2. An ego must be
      // stored just once: a second call would merely overwrite its level, but would add its counts
      // to the network table again.
      const auto x = static_cast<float>(count(r, c));
      nodes.setvalue(k, r, c, x);
      network.setvalue(r, c, network.getvalue(r, c) + x);
    }
}

}  // namespace

void runtriadchange(const triadchangesettings& s) {
  logfile log("Egonet Change", logbanner);
  triadheader(log, s, false);
  log.putfn("(Output) Node-level measures:", s.nodelevelfn);
  log.putfn("(Output) Network-level measures:", s.networklevelfn);
  log.lf(1);
  tsmat3ds z;
  if (!loadtwoperiods(log, s.inputfn, z)) {
    log.browse();
    return;
  }
  const std::int32_t n = z.nr;
  const std::vector<std::string> types(std::begin(triadtypelabels), std::end(triadtypelabels));
  tsmat3ds nodes;
  tsmatds network, paths;
  preparetriadtables(z, types, nodes, network);
  paths.allocsize(n, 7);
  paths.alloclabels(0);
  paths.zerofill(true);
  copyrowlabels(z, paths);
  // A column named f plus a type holds the pairs that came from that type at T1, for example
  // fE1A0; the seventh adds up the six.
  for (std::int32_t c = 1; c <= 6; ++c) paths.cdvn.setvalue(c, std::string("f") + triadtypelabels[c - 1]);
  paths.cdvn.setvalue(7, "Total");
  paths.title = "Paths to brokerage in T2";

  tsavegroup outputs;
  tegoundirtriadchangestats stats;
  stats.setup(z, s.egodef, altertiecode(s.alteritem));
  {
    sys::progressscope bar("Triad change", n, n);
    for (std::int32_t k = 1; k <= n; ++k) {
      if (bar.monitor().step(k)) {
        log.writeline(stoppedlogline);
        log.browse();
        return;
      }
      stats.run(k);
      storetriadlevel(nodes, network, k, ntriadtypes, [&stats](std::int32_t r, std::int32_t c) {
        return stats.xtab[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      });
    }
  }
  writematrix(log, network, triadtableoptions());
  for (const char* line : triadlegend) log.writeline(line);
  if (!network.save(s.networklevelfn)) {
    log.browse();
    return;
  }
  writematrixlevels(log, nodes, triadtableoptions());
  if (!nodes.save(s.nodelevelfn)) {
    log.browse();
    return;
  }
  log.lf(1);
  // Row r: the ego's pairs of type r at T1 that are brokerage triads at T2.
  for (std::int32_t k = 1; k <= n; ++k) {
    // An ego whose column 5 reads 2, 0, 3, 1, 4, 0 down the rows gets those six values and a total
    // of 10. The 4 counts pairs that were brokerage at both times, so the total covers all the
    // ego's brokerage triads at T2, not only the new ones.
    float total = 0;
    for (std::int32_t r = 1; r <= 6; ++r) {
      const float x = nodes.getvalue(k, r, 5);
      paths.setvalue(k, r, x);
      total += x;
    }
    paths.setvalue(k, 7, total);
  }
  writematrix(log, paths, triadtableoptions());
  finishtriadchange(log, paths.save("paths2brokerage") && outputs.commit(), s);
}

namespace {

// The attribute column of the settings, checked against n; the messages in
// the log. netword is the last word of the length message.
bool loadattribute(logfile& log, const triadchangesettings& s, std::int32_t n, const std::string& netword, tivec& v) {
  // Covers the prompt at item 0 and an index of -1 alike; columns count from 1, so the item number
  // is the column number.
  if (s.attribcolumn < 1) {
    log.writeline("ERROR: No attribute selected.");
    return false;
  }
  if (!loadrowcolvec(v, s.attribfn, 'C', s.attribcolumn)) return false;
  // The values belong to nodes by position, so a vector of another length could not be matched to
  // the rows of the stack.
  if (v.n != n) {
    log.writeline("Attribute vector doesn't have same number of nodes as the " + netword + ".");
    return false;
  }
  return true;
}

}  // namespace

void runtriadchangewithattributes(const triadchangesettings& s) {
  logfile log("Egonet Change", logbanner);
  triadheader(log, s, true);
  log.putfn("(Output) Node-level measures:", s.nodelevelfn);
  log.putfn("(Output) Network-level measures:", s.networklevelfn);
  log.lf(1);
  tsmat3ds z;
  tivec v;
  // loadattribute needs z.nr, so it has to stand second; the || skips it when the stack didn't
  // load.
  if (!loadtwoperiods(log, s.inputfn, z) || !loadattribute(log, s, z.nr, "network", v)) {
    log.browse();
    return;
  }
  const std::int32_t n = z.nr;
  tegoundirtriadchangewithattribs stats;
  stats.setup(z, v, s.egodef, altertiecode(s.alteritem));
  tsmat3ds nodes;
  tsmatds network;
  preparetriadtables(z, stats.combos, nodes, network);
  tsavegroup outputs;
  {
    sys::progressscope bar("Triad change", n, n);
    for (std::int32_t k = 1; k <= n; ++k) {
      if (bar.monitor().step(k)) {
        log.writeline(stoppedlogline);
        log.browse();
        return;
      }
      stats.run(k);
      storetriadlevel(nodes, network, k, stats.nvars,
                      [&stats](std::int32_t r, std::int32_t c) { return stats.count(r, c); });
    }
  }
  writematrix(log, network, triadtableoptions());
  if (!network.save(s.networklevelfn)) {
    log.browse();
    return;
  }
  for (const char* line :
       {"E0A0 = Null triads (no ties)", "E0A1 = Ego has not ties but the two potential alters are tied.",
        "E1A0 = Ego has tie to one alter; other potential alter is isolate.",
        "E1A1 = Ego has tie to one alter (a broker), who is tied to the other potential alter.",
        "x-y-z = (E2A0. i.e., brokerage) Ego has ties to both alters, who are not tied to each other.",
        "        x is attribute value of first alter", "        y is attribute value of ego (the broker)",
        "        z is attribute value of second alter",
        "E2A1 = (No brokerage) Ego has ties to both alters, who are tied to each other."})
    log.writeline(line);
  log.lf(2);
  writematrixlevels(log, nodes, triadtableoptions());
  finishtriadchange(log, nodes.save(s.nodelevelfn) && outputs.commit(), s);
}

// ---- hole change ------------------------------------------------------------

namespace {

// One analysis: the observed table, and with p > 1 the expected values and
// p-values over the observed table and p - 1 permutations of the attribute.
// False when stopped.
bool holeanalysis(logfile& log, tholeschangewithattribs& h, const tivec& attribute, std::int32_t t1, std::int32_t t2,
                  std::int32_t p) {
  // The observed table needs the attribute in its given order, so the caller must hand over h with
  // h.v unshuffled. It is copied because each later run writes h.counts again.
  h.run(t1, t2);
  tsmatds observed, expected, pvalues;
  observed.copy(h.counts);
  expected.copy(h.counts);
  const std::int32_t rows = h.ntypes, cols = h.nvars;
  // Flat arrays in row order: with 4 columns, row 2, column 3 is at (2 - 1) * 4 + 3 - 1 = 6. sum
  // starts from the observed table, which is the first of the p tables the mean is taken over.
  std::vector<double> sum(static_cast<std::size_t>(rows * cols)), ge(sum.size(), 0), le(sum.size(), 0);
  for (std::int32_t r = 1; r <= rows; ++r)
    for (std::int32_t c = 1; c <= cols; ++c)
      sum[static_cast<std::size_t>((r - 1) * cols + c - 1)] = observed.getvalue(r, c);
  bool stopped = false;
  {
    sys::progressscope bar("Permutations", p, std::max<std::int64_t>(1, p / 100));
    // q starts at 2 as the observed table is number 1: p = 1000 makes 999 shuffles, and p = 1
    // makes none.
    for (std::int32_t q = 2; q <= p && !stopped; ++q) {
      if ((stopped = bar.monitor().step(q))) break;
      // Each round shuffles h.v from where the last one left it, which is why it is restored after
      // the loop. remap has to follow every change of h.v before run counts again.
      h.v.randomlypermute(false);
      h.remap();
      h.run(t1, t2);
      for (std::int32_t r = 1; r <= rows; ++r)
        for (std::int32_t c = 1; c <= cols; ++c) {
          const auto at = static_cast<std::size_t>((r - 1) * cols + c - 1);
          const float x = h.counts.getvalue(r, c), o = observed.getvalue(r, c);
          // Counts: their own size.
          if (permutationatleast(x, o, permutationsizescale(x, o))) ge[at] += 1;
          if (permutationatmost(x, o, permutationsizescale(x, o))) le[at] += 1;
          sum[at] += x;
        }
    }
  }
  // The next analysis starts from the attribute as given.
  h.v.copy(attribute);
  h.remap();
  // Checked after the restore, so h is left with its given attribute on a stop as well.
  if (stopped) {
    log.writeline(stoppedlogline);
    return false;
  }
  writematrix(log, observed, pagesize, 10, -1, 1, "0", "");
  log.lf(1);
  if (p < 2) return true;
  pvalues.copy(observed);
  for (std::int32_t r = 1; r <= rows; ++r)
    for (std::int32_t c = 1; c <= cols; ++c) {
      const auto at = static_cast<std::size_t>((r - 1) * cols + c - 1);
      // The observed table is in the sum, so an observed 10 and 999 shuffled counts adding up to
      // 4990 give 5000 / 1000 = 5.
      const double mean = sum[at] / p;
      expected.setvalue(r, c, static_cast<float>(mean));
      // The mean is cast to float so that the comparison uses the very value written to expected.
      // A count above it takes the upper tail; one below or equal takes the lower tail with a
      // minus sign, which the note under the table explains.
      pvalues.setvalue(
          r, c, static_cast<float>(observed.getvalue(r, c) > static_cast<float>(mean) ? ge[at] / p : -le[at] / p));
    }
  writematrix(log, expected, pagesize, 10, -1, 1, "0", "Expected values");
  log.lf(1);
  writematrix(log, pvalues, pagesize, 10, -1, 1, "0", "Significance -- P-Values");
  log.writeline("NOTE: a negative p-value simply indicates the observed value is *smaller* than expected.");
  log.lf(1);
  return true;
}

}  // namespace

void runholeschange(const holeschangesettings& s) {
  logfile log("Change in holes, by attribute", logbanner);
  triadheader(log, s, true);
  if (s.permtest) log.putstr("No. of permutations:", s.permtext);
  log.putfn("(Output) Node-level measures:", s.nodelevelfn);
  log.putfn("(Output) Network-level measures:", s.networklevelfn);
  log.lf(1);
  tsmat3ds z;
  tivec v;
  if (!loadtwoperiods(log, s.inputfn, z) || !loadattribute(log, s, z.nr, "network", v)) {
    log.browse();
    return;
  }
  // 1 stands for the observed table alone, so an unticked test, or a number of 0 or less, leaves
  // out the shuffles.
  const std::int32_t p = s.permtest ? std::max(1, s.permutations) : 1;
  tholeschangewithattribs h;
  h.setup(z, v, s.egodef, altertiecode(s.alteritem));
  writefrequencytable(log, h.freq.dvn, h.freq.f, h.freq.tot, "Frequencies", "Value", "Freq", "Prop", 12);
  randomize();
  log.writeline("HOLE CHANGE");
  log.lf(1);
  if (holeanalysis(log, h, v, 1, 2, p)) {
    const char* const formation[4] = {"fT2Broker", "pUnchanged", "pFormed", "pOpened"};
    // These names belong to the reverse direction. They are set on h.counts because holeanalysis
    // makes its printed tables as copies of it, and only now because any earlier they would head
    // the first report.
    for (std::int32_t c = 1; c <= 4; ++c) h.counts.cdvn.setvalue(c, formation[c - 1]);
    log.lf(1);
    log.writeline("HOLE FORMATION");
    // The levels are swapped to trace T2 holes back to T1. The result isn't needed: a stop has
    // already been written to the log, which is shown next either way.
    holeanalysis(log, h, v, 2, 1, p);
  }
  log.browse();
}

}  // namespace vt
