/*
 * Scores groups of nodes by degree and k-step reach, treating a group as a single unit, for each
 * relation of a network. rungroupcentrality turns the indicator's columns into member lists, then
 * loads the relations one after another into a shared adjacency and settles for each whether it is
 * directed. The groupcentralityrun object works on that adjacency through references and appends
 * its columns to the shared result, so the load and the direction must be in place before its
 * methods run. The result has groups as rows, measures as columns and relations as levels.
 */
#include "workbench/analysis/centrality/vt_groupcentrality.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utevent.h"
#include "core/vectors/utsvec.h"
#include "kernels/centrality/reach.h"
#include "kernels/graphs/utnodelistds.h"
#include "textio/ulogfile.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

// Indexed by graphtype; the run tests the same numbers 0 and 1, so the order must not change.
const char* const groupcentralitytypes[3] = {"Directed", "Undirected", "Auto-detect"};

// Collapses the group into reduced node 1, renumbers the others from 2, and counts the distinct
// outside nodes that members send ties to and receive them from.
groupdegreevalues groupdegree(const tnodelist& g, const tevent& group, bool countisolates) {
  const std::int32_t n = g.nr;
  std::vector<std::int32_t> reduced(static_cast<std::size_t>(n) + 1, 0);
  std::int32_t size = 0;
  for (std::int32_t j = 1; j <= group.n; ++j) {
    const std::int32_t m = group.getvalue(j);
    // Numbers outside 1..n and repeats are skipped, so size counts distinct members.
    if (m >= 1 && m <= n && reduced[static_cast<std::size_t>(m)] == 0) {
      reduced[static_cast<std::size_t>(m)] = 1;
      ++size;
    }
  }
  std::int32_t next = 1;
  // With n = 5 and group {2, 4}, nodes 1, 3 and 5 become 2, 3 and 4, and next ends at 4.
  for (std::int32_t i = 1; i <= n; ++i)
    if (reduced[static_cast<std::size_t>(i)] == 0) reduced[static_cast<std::size_t>(i)] = ++next;
  // Only reduced node 1's ties and the touched marks are needed: the other
  // reduced arcs change no count.
  std::vector<char> touched(static_cast<std::size_t>(next) + 1, 0), sent(touched.size(), 0), got(touched.size(), 0);
  // Marks the group even when it has no ties, so the - 1 under maxdeg takes off exactly the group.
  touched[1] = 1;
  groupdegreevalues r;
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t a = reduced[static_cast<std::size_t>(i)];
    for (std::int32_t k = 1; k <= g.getnumalters(i); ++k) {
      const std::int32_t j = g.getjthalter(i, k);
      if (j < 1 || j > n) continue;
      const std::int32_t b = reduced[static_cast<std::size_t>(j)];
      if (a == b) continue;
      touched[static_cast<std::size_t>(a)] = touched[static_cast<std::size_t>(b)] = 1;
      // If members 2 and 4 both name node 5, out still grows by one.
      if (a == 1 && !sent[static_cast<std::size_t>(b)]) {
        sent[static_cast<std::size_t>(b)] = 1;
        ++r.out;
      }
      if (b == 1 && !got[static_cast<std::size_t>(a)]) {
        got[static_cast<std::size_t>(a)] = 1;
        ++r.in;
      }
    }
  }
  // In that example, with one outside node free of ties, maxdeg is 5 - 2 = 3 when isolates count
  // and 2 when they do not.
  r.maxdeg = countisolates ? n - size : static_cast<std::int32_t>(std::count(touched.begin(), touched.end(), 1)) - 1;
  return r;
}

namespace {

// The measures of one relation, loaded in adj, into level r of c.
struct groupcentralityrun {
  // References to rungroupcentrality's locals: the object is made while groups and adj are still
  // empty and sees them as they are filled.
  const groupcentralitysettings& s;
  const std::vector<tevent>& groups;
  tnodelistds& adj;
  tsmat3ds& c;
  bool directed = false;
  std::int32_t kstep = 2;

  void store(std::int32_t r, bool report, const std::string& name, const tsvec& v) {
    if (report) c.storecolumn(r, name, v);
  }

  void degreecolumns(std::int32_t r, bool in, const std::string& rawname, const std::string& normname) {
    const auto ng = static_cast<std::int32_t>(groups.size());
    tsvec raw, norm;
    raw.allocsize(ng, true);
    norm.allocsize(ng, true);
    for (std::int32_t g = 1; g <= ng; ++g) {
      const groupdegreevalues d = groupdegree(adj, groups[static_cast<std::size_t>(g - 1)], s.countisolates);
      const std::int32_t x = in ? d.in : d.out;
      raw.setvalue(g, static_cast<float>(x));
      // 2 contacts out of a possible 3 give 0.667; a group with no possible contacts gets 0 rather
      // than a division by zero.
      norm.setvalue(g, d.maxdeg > 0 ? static_cast<float>(static_cast<double>(x) / d.maxdeg) : 0.0f);
    }
    store(r, s.raw, rawname, raw);
    store(r, s.norm, normname, norm);
  }

  void rundegree(std::int32_t r) {
    // adj is symmetric here, so the in counts would repeat the out counts.
    if (!directed) {
      degreecolumns(r, false, "Degree", "nDegree");
      return;
    }
    degreecolumns(r, false, "OutDeg", "nOutDeg");
    degreecolumns(r, true, "Indeg", "nIndeg");
  }

  void reachcolumns(std::int32_t r, bool in, const std::string& name) {
    const auto ng = static_cast<std::int32_t>(groups.size());
    const std::int32_t n = adj.nr;
    tsvec raw, norm;
    raw.allocsize(ng, true);
    norm.allocsize(ng, true);
    for (std::int32_t g = 1; g <= ng; ++g) {
      const tevent& grp = groups[static_cast<std::size_t>(g - 1)];
      const double x = in ? groupkstepreachin(grp, adj, kstep, false) : groupkstepreach(grp, adj, kstep, false);
      raw.setvalue(g, static_cast<float>(x));
      // Divides by the whole n, members included: a reach of 6 among 8 nodes gives 0.75.
      norm.setvalue(g, n > 0 ? static_cast<float>(x / n) : 0.0f);
    }
    store(r, s.raw, name, raw);
    store(r, s.norm, "n" + name, norm);
  }

  void runkstep(std::int32_t r) {
    const std::string k = intstr(kstep);
    if (!directed) {
      reachcolumns(r, false, k + "StepReach");
      return;
    }
    reachcolumns(r, false, "Out" + k + "StepReach");
    reachcolumns(r, true, "In" + k + "StepReach");
  }
};

// One member list per column of the indicator: row i belongs to group g
// when cell (i, g) > 0 and is not missing.
std::vector<tevent> groupsofindicator(const tsmatds& ind) {
  std::vector<tevent> groups(static_cast<std::size_t>(std::max(ind.nc, 0)));
  for (std::int32_t g = 1; g <= ind.nc; ++g) {
    tevent& e = groups[static_cast<std::size_t>(g - 1)];
    e.id = g;
    std::int32_t count = 0;
    // This pass sizes the list and the next fills it in row order; the two conditions must stay
    // alike or k would not match the allocated length. A row may belong to several groups.
    for (std::int32_t i = 1; i <= ind.nr; ++i)
      if (ind.fget(i, g) > 0 && ind.fget(i, g) < missingthreshold) ++count;
    e.allocsize(count, true);
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= ind.nr; ++i)
      if (ind.fget(i, g) > 0 && ind.fget(i, g) < missingthreshold) e.setvalue(++k, i);
  }
  return groups;
}

}  // namespace

bool rungroupcentrality(const groupcentralitysettings& s) {
  logfile log("GROUP CENTRALITY MEASURES", logbanner);
  const std::int32_t type = s.graphtype >= 0 && s.graphtype <= 2 ? s.graphtype : 2;
  log.putfn("Input network dataset:", s.inputfn);
  log.putfn("Group Indicator dataset:", s.groupfn);
  log.putfn("Output dataset:", s.outputfn);
  log.putstr("Treat data as:", groupcentralitytypes[type]);
  log.putstr("Count isolates:", s.countisolates ? "YES" : "NO");
  log.lf(1);

  tnodelistds adj;
  tsmat3ds c;
  std::vector<tevent> groups;
  groupcentralityrun run{s, groups, adj, c};
  run.kstep = intsetting(s.maxsteps, 2);
  convstatus = 0;
  bool saved = false;
  // An early return leaves just the lambda, so the datasets are still closed and the log shown
  // below, with saved false.
  [&] {
    if (!adj.loadhdr(s.inputfn)) return;
    if (adj.nr != adj.nc) {
      showerror(notsquaremessage(s.inputfn));
      log.writeline(notsquaremessage(s.inputfn));
      return;
    }
    const std::int32_t n = adj.nr, nm = std::max(adj.nm, 1);
    tsmatds dirmat;
    if (!dirmat.allocsize(nm, 1) || !dirmat.alloclabels(0)) return;
    for (std::int32_t r = 1; r <= nm; ++r) dirmat.rdvn.setvalue(r, adj.getmatlabel(r));
    dirmat.cdvn.setvalue(1, "Directed");
    {
      tsmatds ind;
      if (!ind.load(s.groupfn) || ind.nr != n) return;  // the run ends after the parameter lines
      groups = groupsofindicator(ind);
      const auto ng = static_cast<std::int32_t>(groups.size());
      if (!c.allocsize(ng, 30, nm)) return;
      // Cells start as missing, so OutDeg stays missing at a relation that was treated as
      // undirected.
      c.fill(true, missingvalue);
      c.alloclabels(0);
      c.rdvn.copy(ind.cdvn);
      c.mdvn.copy(adj.mdvn);
      c.cdvn.n = 0;
      c.nc = 0;  // storecolumn appends the names as they come
    }
    if (const std::int64_t missing = countmissingtiesin(s.inputfn); missing > 0) {
      log.writeline(missingnottiesline(missing));
      log.lf(1);
    }
    for (std::int32_t r = 1; r <= nm; ++r) {
      if (!adj.loaddat()) return;  // nothing of a partly read input is printed or saved
      try {
        adj.removereflexiveties();
        if (type == 0) {
          run.directed = true;
        } else if (type == 1) {
          adj.symunion();
          run.directed = false;
        } else {
          // Decided anew for each relation; with several, the dirmat table after the loop reports
          // it instead of this line.
          run.directed = !adj.issymmetric();
          if (nm == 1) log.writeline(run.directed ? "Network is directed." : "Network is undirected");
        }
        dirmat.fput(r, 1, run.directed ? 1 : 0);
        if (s.degree) run.rundegree(r);
        if (s.kstep) run.runkstep(r);
      } catch (const std::exception& e) {
        log.writeline("Problem with matrix " + intstr(r) + ": " + e.what());
        showerror("Problem with matrix " + intstr(r));
        return;
      }
    }
    if (nm > 1) {
      dirmat.title = "Matrix Type: Directed or Undirected";
      writematrix(log, dirmat, pagesize, 10, 0, 1, "0", dirmat.title);
    }
    log.lf(1);
    // Set to 0 before the loop, the column count now takes the number of names storecolumn
    // appended, ahead of printing and saving.
    c.nc = c.cdvn.n;
    c.title = "Centrality Measures";
    writematrixlevels(log, c, pagesize, 8, decimals, 1, "0");
    saved = c.save(s.outputfn);
    if (!saved) {
      log.lf(1);
      log.writeline("ERROR: The output dataset " + s.outputfn + " could not be saved.");
    }
  }();
  adj.ds.closeall();
  log.browse();
  return saved;
}

}  // namespace vt
