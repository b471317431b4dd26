#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/analysis/subgroups/xcliquesform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/firstgen/ubmatrix.h"
#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "core/firstgen/usmatrix.h"
#include "core/matrices/utsmat.h"
#include "kernels/graphs/ugraphsearch.h"
#include "kernels/groups/umaximalgroups.h"
#include "platform/system/messages.h"
#include "platform/system/progress.h"
#include "textforms/plotclus.h"
#include "textforms/shellservices.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/cohesion/xconnectivity.h"
#include "workbench/analysis/subgroups/xgroups.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/waitingform.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

cliquesettings& cliqueoptions() {
  static cliquesettings s;
  return s;
}

TCliqueDlg::TCliqueDlg() : tform("TCliqueDlg", "Cliques") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  MinSize = plainrow(*g, "Minimum size:", "MinSize");
  Analyse = comborow(*g, "Analyze pattern of overlaps:", "Analyse", tcombostyle::dropdown, {"Yes", "No"});
  OutputClique = datasetrow(*g, "(Output) Clique indicator matrix:", "OutputClique", "SpeedButton3", SpeedButton3,
                            browsekind::datasetout);
  OutputCo = datasetrow(*g, "(Output) Co-membership matrix:", "OutputCo", "SpeedButton2", SpeedButton2,
                        browsekind::datasetout);
  OutputPar = datasetrow(*g, "(Output) Partition indicator matrix:", "OutputPar", "SpeedButton5", SpeedButton5,
                         browsekind::datasetout);
  OutputProx = datasetrow(*g, "(Output) Clique proximities:", "OutputProx", "SpeedButton4", SpeedButton4,
                          browsekind::datasetout);
  DiagramType = comborow(*g, "Diagram type:", "DiagramType", tcombostyle::dropdown, {"Dendrogram", "Tree Diagram"});
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // The button beside the partition box fills that box, as its double-click does.
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

// False on Cancel or an entry that does not convert (its message shown).
bool askcliques(std::string& name, cliquesettings& s) {
  TCliqueDlg d;
  d.InputFn->settext(fullpathnames ? name : nameonly(name));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(name.size()));
  d.MinSize->settext(intstr(s.minsize, 0));
  d.Analyse->settext(s.analyse ? "YES" : "NO");
  d.OutputClique->settext(s.cliquefn);
  d.OutputCo->settext(s.analyse ? s.cofn : "NONE");
  d.OutputPar->settext(s.analyse ? s.partfn : "NONE");
  d.OutputProx->settext(s.participationfn);
  d.DiagramType->settext(s.diagramtype);
  if (d.showmodal() != mrok) return false;
  name = d.InputFn->text();
  s.cliquefn = datafolderfn(d.OutputClique->text());
  smallint v = 0;
  if (strtosmallint(*d.MinSize, v, true, s.minsize, 1) != 0) return false;
  if (v < 1) {
    showerror("Minimum size must be at least 1.");
    return false;
  }
  s.minsize = v;
  strtobool(d.Analyse->text(), s.analyse, true, s.analyse);
  if (convstatus != 0) return false;
  if (s.analyse) {
    s.cofn = datafolderfn(d.OutputCo->text());
    s.partfn = datafolderfn(d.OutputPar->text());
  }
  s.participationfn = d.OutputProx->text();
  s.diagramtype = d.DiagramType->text();
  return true;
}

// The body of one pass; true when it ran to its end, drawn when the actor
// partitions were saved.
bool stoppedbeforetheend(logfile& log) {
  log.lf(1);
  log.writeline(stoppedlogline);
  return false;
}

// The network of name as loadgroupnetwork reads and checks it, without
// holding its cells: a keeps the sizes and labels, ties the reciprocated
// ties off the diagonal, ascending in each row.
bool loadcliquenetwork(const std::string& name, bmatrix& a, packedarcs& ties, bool& binary, bool& symmetric) {
  // The non-zero cells off the diagonal, packed row after row, their values
  // beside them (a byte each: the cells of a large network are many).
  valuedarcs<std::uint8_t> cells;
  std::int32_t closed = 0;  // rows 1..closed are packed
  auto closerows = [&](std::int32_t upto) {
    for (; closed < upto; ++closed) cells.closerow(closed + 1);
  };
  binary = true;
  if (a.loadnonzerorows(name, [&](std::int32_t i, const std::int32_t* cols, const std::uint8_t* v, std::int32_t count) {
        if (a.nr != a.nc) return;
        if (cells.arcs.n != a.nr) cells.start(a.nr);
        closerows(i - 1);
        for (std::int32_t k = 0; k < count; ++k) {
          const std::int32_t j = cols[k];
          if (i == j || v[k] == 0) continue;
          cells.add(j, v[k]);
          binary = binary && v[k] == 1;
        }
        closerows(i);
      }) != 0)
    return false;
  if (a.nr != a.nc) {
    showerror(notsquaremessage(name));
    return false;
  }
  const std::int32_t n = a.nr;
  if (cells.arcs.n != n) cells.start(n);
  closerows(n);
  const packedarcs& g = cells.arcs;
  const std::vector<std::uint8_t>& value = cells.value;
  // The cell (j, i) of each listed (i, j): its place in row j, or -1 for 0.
  auto mirror = [&](std::int32_t i, std::int32_t k) -> std::int64_t {
    const std::int32_t j = g.head[static_cast<std::size_t>(k)];
    const std::int32_t* at = std::lower_bound(g.begin(j), g.end(j), i);
    return at != g.end(j) && *at == i ? at - g.head.data() : -1;
  };
  symmetric = true;
  for (std::int32_t i = 1; i <= n && symmetric; ++i)
    for (std::int32_t k = g.off[static_cast<std::size_t>(i)]; k < g.off[static_cast<std::size_t>(i) + 1] && symmetric;
         ++k) {
      const std::int64_t back = mirror(i, k);
      symmetric = back >= 0 && value[static_cast<std::size_t>(back)] == value[static_cast<std::size_t>(k)];
    }
  ties.build(n, [&](auto f) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t k = g.off[static_cast<std::size_t>(i)]; k < g.off[static_cast<std::size_t>(i) + 1]; ++k)
        if (symmetric || mirror(i, k) >= 0) f(i, g.head[static_cast<std::size_t>(k)]);
  });
  return true;
}

// unsaved gets the outputs that the cliques were too many to save, and why.
bool cliquebody(logfile& log, const std::string& name, const cliquesettings& s, bool& drawn,
                std::vector<unsavedoutput>& unsaved, std::string& why) {
  log.putstr("Minimum Set Size:", intstr(s.minsize, 0));
  log.dataset(name);
  log.lf(1);
  bmatrix a;  // the sizes and labels; the cells are read row by row into ties
  bool binary = true, symmetric = true;
  packedarcs ties;
  if (!loadcliquenetwork(name, a, ties, binary, symmetric)) return false;
  if (const std::int64_t missing = countmissingtiesin(name, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  if (datachecking) {
    if (!binary) log.writeline("WARNING: Valued graph. All values > 0 treated as 1");
    if (!symmetric) log.writeline("NOTE: Directed graph. You may prefer to symmetrize first.");
  }
  const std::int32_t n = a.nr;
  groupset groups;
  std::int64_t count = 0;
  bool stopped = false;
  shelladdmemoline("Starting to extract cliques.");
  findmaximalcliques(
      [&](const std::vector<std::int32_t>& m, std::int64_t k) {
        storegroupcolumn(groups, m, k);
        // A search of minutes shows that it moves.
        if (k % 1024 == 0) sys::progress().settext("Extracting cliques: " + intstr(k, 0) + " found");
      },
      ties, count, s.minsize, &stopped);
  shelladdmemoline(stopped ? "Clique extraction stopped." : "Cliques extracted.");
  if (!saveandlistgroups(log, groups, a, s.cliquefn, stopped, "cliques", "cliques", why)) return false;
  // The outputs go together or not at all: the listing is the result.
  if (stopped) return stoppedbeforetheend(log);

  // Participation: the share of each clique's members that a node is tied to
  // (a member counts itself). Row i sums the memberships of i and of its
  // neighbours (the ties are symmetric), so the scores are made and saved a
  // row at a time, never n x cliques at once.
  const auto g = static_cast<std::int32_t>(groups.size());
  const groupmemberships in = membershipsof(groups, n);
  std::vector<std::int32_t> hits(static_cast<std::size_t>(g) + 1), touched;
  // Small networks show the whole table in the log.
  const bool shown = n <= 250 && g > 0;
  smatrix part;
  if (shown) {
    if (part.allocsize(n, g) != 0) return false;
    if (a.rdvn.hasval()) part.rdvn.copy(a.rdvn);
    part.df.nl = 1;
  }
  tsmat def;
  def.nr = n;
  def.nc = g;
  def.title = "Clique Participation Scores: Prop. of clique members that each node is adjacent to";
  if (a.rdvn.hasval()) {
    if (!def.alloclabels(2)) return false;
    for (std::int32_t i = 1; i <= n; ++i) def.rdvn.setvalue(i, a.rdvn.lget(i));
  }
  auto scores = [&](std::int32_t i, float* cells) {
    for (const std::int32_t c : touched) cells[c - 1] = 0;
    touched.clear();
    auto add = [&](std::int32_t v) {
      for (auto k = in.off[static_cast<std::size_t>(v)]; k < in.off[static_cast<std::size_t>(v) + 1]; ++k) {
        const std::int32_t c = in.groups[static_cast<std::size_t>(k)];
        if (hits[static_cast<std::size_t>(c)]++ == 0) touched.push_back(c);
      }
    };
    add(i);
    for (const std::int32_t* v = ties.begin(i); v != ties.end(i); ++v) add(*v);
    for (const std::int32_t c : touched) {
      const auto size = static_cast<double>(groups.members[static_cast<std::size_t>(c - 1)].size());
      cells[c - 1] = static_cast<float>(static_cast<double>(hits[static_cast<std::size_t>(c)]) / size);
      hits[static_cast<std::size_t>(c)] = 0;
    }
    if (shown) std::copy_n(cells, g, part.row(i));
  };
  // The scores have a column for each clique too: past a dataset's columns
  // they are only printed (when small enough to be).
  bool saved = true;
  if (why.empty()) {
    saved = saverowbyrow(s.participationfn, def, singledt, scores);
  } else if (shown) {
    std::vector<float> row(static_cast<std::size_t>(g), 0.0f);
    for (std::int32_t i = 1; i <= n; ++i) scores(i, row.data());
  }
  if (shown) {
    part.title = def.title;
    log.lf(1);
    part.display(log, pagesize, -1, 3);
  }
  if (!saved) return false;

  bool overlapped = false;
  if (s.analyse) {
    const smallint r =
        clustercomembership(log, groups, a, name, "Actor-by-Actor Clique Co-Membership Matrix", s.cofn, s.partfn);
    if (sys::progress().stopped()) return stoppedbeforetheend(log);
    if (r == -1) {
      log.writeline("Unable to run cluster analysis due to lack of memory.");
      log.lf(1);
    } else if (r != 0) {
      return false;
    } else {
      overlapped = true;
    }
  }
  log.lf(1);
  if (why.empty()) {
    log.outfile("Group indicator matrix saved as dataset ", s.cliquefn);
  } else {
    unsaved = {{"Group indicator matrix", s.cliquefn}, {"Clique participation scores", s.participationfn}};
    logunsaved(log, unsaved, why);
  }
  if (overlapped) {
    log.outfile("Actor-by-Actor clique co-membership matrix saved as dataset ", s.cofn);
    log.outfile("Clique co-membership partition-by-actor indicator matrix saved as dataset ", s.partfn);
  }
  if (s.analyse && g >= 2 && g <= 255) {
    smatrix cc;
    if (cc.allocsize(g, g) == 0) {
      for (std::int32_t p1 = 1; p1 <= g; ++p1)
        for (std::int32_t q = 1; q <= g; ++q) cc.fput(p1, q, 0);
      // Shared members by a merge of the sorted member lists.
      for (std::int32_t p1 = 1; p1 <= g; ++p1)
        for (std::int32_t q = 1; q <= p1; ++q) {
          const auto& x = groups.members[static_cast<std::size_t>(p1 - 1)];
          const auto& y = groups.members[static_cast<std::size_t>(q - 1)];
          std::int32_t shared = 0;
          for (std::size_t i = 0, j = 0; i < x.size() && j < y.size();) {
            if (x[i] == y[j]) ++shared, ++i, ++j;
            else if (x[i] < y[j]) ++i;
            else ++j;
          }
          cc.fput(p1, q, shared);
          cc.fput(q, p1, shared);
        }
      cc.title = "Clique-by-Clique Actor Co-membership matrix";
      const bool ok = clusteroverlap(cc, log, s.overlapfn, 2, s.overlappartfn, name) == 0;
      if (sys::progress().stopped()) return stoppedbeforetheend(log);
      log.lf(1);
      if (ok) {
        log.outfile("Clique-by-Clique co-membership matrix saved as dataset ", s.overlapfn);
        log.outfile("Clique by clustering partition matrix saved as dataset ", s.overlappartfn);
      }
    }
  }
  drawn = s.analyse && overlapped && dendrogramfits(log, n);
  return true;
}

// One pass; the log is shown also when the pass stops early or raises an error.
bool cliquepass(const std::string& name, const cliquesettings& s) {
  logfile log("Cliques", logbanner);
  bool drawn = false;
  bool ok = false;
  // Its six datasets are renamed into place together at the end; a run that
  // stops or fails leaves every earlier one whole.
  tsavegroup outputs;
  // The search and the clusterings of the overlaps report here; Stop ends any of them.
  sys::progressscope wait("Extracting cliques", 0);
  std::vector<unsavedoutput> unsaved;
  std::string why;
  try {
    ok = cliquebody(log, name, s, drawn, unsaved, why) && outputs.commit();
    wait.monitor().done();
  } catch (...) {
    // The log so far is shown; the error still ends the command.
    log.browse();
    throw;
  }
  const bool stopped = wait.monitor().stopped();
  if (ok) warnunsaved(unsaved, why);
  log.browse();
  if (stopped) return true;  // the person ended the command; it is not asked again
  if (ok && drawn) drawdendrogramafterlog(s.partfn, std::max(diagramkind(s.diagramtype), 1));
  return ok;
}

}  // namespace

void runcliques(std::string& name) {
  cliquesettings& s = cliqueoptions();
  repeatdialogrun([&] { return askcliques(name, s); }, [&] { return cliquepass(name, s); });
}

}  // namespace vt
