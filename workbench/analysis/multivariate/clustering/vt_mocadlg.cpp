#include "workbench/analysis/multivariate/clustering/vt_mocadlg.h"

#include <memory>
#include <vector>

#include "core/ufilenames.h"
#include "core/ugeneral.h"
#include "core/utimatds.h"
#include "core/utivec.h"
#include "core/utsmat.h"
#include "core/utsmat3ds.h"
#include "core/utsvec.h"
#include "core/utvfreq.h"
#include "kernels/ustats.h"
#include "platform/system/files.h"
#include "platform/system/parallel.h"
#include "textio/ulogfile.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {

// The sums of one partition over the counted cells.
struct mocatally {
  extended W = 0, B = 0;
  std::vector<extended> row, col;
  std::vector<std::int64_t> size;
  bestimator eta;
};

template <class Cell>
void mocatallycells(mocatally& t, std::int32_t nr, std::int32_t nc, const tivec& part, bool diagvalid,
                    Cell cell) {
  for (std::int32_t i = 1; i <= nr; ++i) {
    const std::int32_t ci = part[i];
    for (std::int32_t j = 1; j <= nc; ++j) {
      if (i == j && !diagvalid) continue;
      const extended x = cell(i, j);
      if (x >= missingthreshold) continue;
      const std::int32_t cj = part[j];
      t.row[static_cast<std::size_t>(ci)] += x;
      t.col[static_cast<std::size_t>(cj)] += x;
      if (ci == cj) {
        t.W += x;
        t.eta.addcase(x, 1);
      } else {
        t.B += x;
        t.eta.addcase(x, 0);
      }
    }
  }
}

extended mocaratio(extended num, extended den) { return den == 0 ? missingvalue : num / den; }

}  // namespace

adequacymeasures mocastats(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid) {
  adequacymeasures r;
  const std::int32_t nr = data.nr, nc = data.nc;
  if (k < 2 || part.n < nr || part.n < nc) return r;
  mocatally t;
  t.row.assign(static_cast<std::size_t>(k) + 1, 0);
  t.col.assign(static_cast<std::size_t>(k) + 1, 0);
  t.size.assign(static_cast<std::size_t>(k) + 1, 0);
  for (std::int32_t i = 1; i <= std::max(nr, nc); ++i) {
    const std::int32_t c = part[i];
    if (c < 1 || c > k) return r;
    ++t.size[static_cast<std::size_t>(c)];
  }
  if (const auto* s = dynamic_cast<const tsmat*>(&data))
    mocatallycells(t, nr, nc, part, diagvalid, [s](std::int32_t i, std::int32_t j) -> extended { return s->row(i)[j - 1]; });
  else
    mocatallycells(t, nr, nc, part, diagvalid, [&data](std::int32_t i, std::int32_t j) { return data.fget(i, j); });

  t.eta.calc();
  r.eta = t.eta.corr >= missingthreshold ? missingvalue : t.eta.corr;
  const extended T = t.W + t.B;
  r.ei = mocaratio(t.B - t.W, t.B + t.W);
  if (T != 0) {
    // Q = sum_c W(c)/T - (Row(c)/T)(Col(c)/T) = W/T - P.
    extended p = 0;
    for (std::int32_t c = 1; c <= k; ++c)
      p += (t.row[static_cast<std::size_t>(c)] / T) * (t.col[static_cast<std::size_t>(c)] / T);
    const extended q = t.W / T - p;
    r.q = q;
    r.qprime = static_cast<extended>(k) * q / static_cast<extended>(k - 1);
    r.kappa = mocaratio(t.W / T - p, 1 - p);
  }
  const extended N = std::max(nr, nc);
  extended sq = 0;
  for (std::int32_t c = 1; c <= k; ++c) {
    const extended s = static_cast<extended>(t.size[static_cast<std::size_t>(c)]);
    sq += s * s;
  }
  const extended between = (N * N - sq) / 2;  // unordered pairs in different clusters
  const extended pairs = N * (N - 1) / 2;
  if (pairs > 0) {
    const extended E = between / pairs * T;
    if (E > 0) r.s = (E - t.B) / E;
  }
  return r;
}

void adequacysums(const tmat& data, const tivec& part, std::int32_t k, bool diagvalid, extended& eta, extended& q,
                  extended& ei) {
  const adequacymeasures m = mocastats(data, part, k, diagvalid);
  eta = m.eta;
  q = m.q;
  ei = m.ei;
}

namespace {

// Column p of parts, recoded by appearance; k its number of clusters.
bool mocapartcolumn(const timat& parts, std::int32_t p, tivec& v, std::int32_t& k) {
  if (!v.allocsize(parts.nr)) return false;
  for (std::int32_t i = 1; i <= parts.nr; ++i) v[i] = parts.getvalue(i, p);
  return recodebyappearanceivec(v, k);
}

void mocafour(const adequacymeasures& m, float* out) {
  out[0] = static_cast<float>(m.eta);
  out[1] = static_cast<float>(m.q);
  out[2] = static_cast<float>(m.qprime);
  out[3] = static_cast<float>(m.ei);
}

}  // namespace

bool clusteradequacy(tsvec& result, const tmat& data, const tivec& part, bool diagvalid) {
  statuscode = 0;
  if (!result.allocsize(4)) return false;
  tivec v;
  if (!v.allocsize(part.n)) return false;
  for (std::int32_t i = 1; i <= part.n; ++i) v[i] = part[i];
  std::int32_t k = 0;
  if (!recodebyappearanceivec(v, k)) return false;
  float four[4];
  mocafour(mocastats(data, v, k, diagvalid), four);
  for (std::int32_t r = 1; r <= 4; ++r) result.setvalue(r, four[r - 1]);
  return statuscode == 0;
}

bool clusteradequacymatrix(tsmat& result, const tmat& data, const timat& parts, bool diagvalid) {
  statuscode = 0;
  const std::int32_t P = parts.nc;
  if (!result.allocsize(4, P) || !result.alloclabels(0)) return false;
  const char* const names[] = {"Eta", "Q", "Q-prime", "E-I"};
  for (std::int32_t r = 1; r <= 4; ++r) result.rdvn.setvalue(r, names[r - 1]);
  for (std::int32_t p = 1; p <= P; ++p) result.cdvn.setvalue(p, parts.getcollabel(p));
  result.title = "Measures of cluster adequacy";
  std::vector<float> cells(static_cast<std::size_t>(P) * 4, static_cast<float>(missingvalue));
  std::vector<char> failed(static_cast<std::size_t>(P), 0);
  sys::blockrunner columns(P);
  columns.run(
      [&](std::int64_t b, int, int) {
        const auto p = static_cast<std::int32_t>(b + 1);
        tivec v;
        std::int32_t k = 0;
        if (!mocapartcolumn(parts, p, v, k)) {
          failed[static_cast<std::size_t>(b)] = 1;
          return;
        }
        mocafour(mocastats(data, v, k, diagvalid), &cells[static_cast<std::size_t>(b) * 4]);
      },
      [](std::int64_t, int) {});
  for (std::int32_t p = 1; p <= P; ++p) {
    if (failed[static_cast<std::size_t>(p - 1)] != 0) {
      statuscode = 1;
      return false;
    }
    for (std::int32_t r = 1; r <= 4; ++r) result.setvalue(r, p, cells[static_cast<std::size_t>(p - 1) * 4 + r - 1]);
  }
  return true;
}

// ---- the command ---------------------------------------------------------

bool TMocaDlg::runmoca() {
  statuscode = 0;
  const std::string inputfn = InputFn->text(), partfn = PartFn->text(), outputfn = OutputFn->text();
  logfile log("Measures of Cluster Adequacy", logbanner);
  log.dataset(inputfn);
  log.outfile("Output measures:", outputfn);
  log.lf(1);

  tsmat3ds prox;
  timatds parts;
  if (!prox.load(inputfn)) return false;
  prox.ds.closeall();
  if (!parts.load(partfn)) return false;
  parts.ds.closeall();
  if (parts.nr != prox.nr) {
    showerror("Partition refers to different number of nodes than found in the network.");
    statuscode = 1;
    return false;
  }
  const std::int32_t P = parts.nc, M = prox.nm, N = prox.nr;
  tsmat3ds result;
  if (!result.allocsize(6, P, M) || !result.alloclabels(0)) return false;
  tsmat level;
  tivec v;
  bool droplast = false;
  for (std::int32_t m = 1; m <= M; ++m) {
    prox.currentmat = m;
    if (!level.allocsize(prox.nr, prox.nc)) return false;
    for (std::int32_t i = 1; i <= prox.nr; ++i)
      for (std::int32_t j = 1; j <= prox.nc; ++j) level.setvalue(i, j, static_cast<float>(prox.fget(i, j)));
    for (std::int32_t q = 1; q <= P; ++q) {
      std::int32_t k = 0;
      if (!mocapartcolumn(parts, q, v, k)) return false;
      std::vector<std::int32_t> sizes(static_cast<std::size_t>(k) + 1, 0);
      for (std::int32_t i = 1; i <= v.n; ++i) ++sizes[static_cast<std::size_t>(v[i])];
      tsmat freq;
      if (!savefrequencytable(freq, k, [&](std::int32_t c) {
            const std::int32_t f = sizes[static_cast<std::size_t>(c)];
            return frequencyrow{f, N > 0 ? static_cast<float>(f) / static_cast<float>(N) : 0.0f, std::to_string(c)};
          }))
        return false;
      writematrix(log, freq, pagesize, 0, 3, 1, "0", ".");
      result.cdvn.setvalue(q, std::to_string(k) + "-clusters");
      result.currentmat = m;
      if (k < 2) {
        for (std::int32_t r = 1; r <= 6; ++r) result.setvalue(m, r, q, static_cast<float>(missingvalue));
        if (q == P && P > 1) droplast = true;
        continue;
      }
      const adequacymeasures a = mocastats(level, v, k, false);
      const extended six[] = {a.eta, a.q, a.qprime, a.ei, a.s, a.kappa};
      for (std::int32_t r = 1; r <= 6; ++r) result.setvalue(m, r, q, static_cast<float>(six[r - 1]));
    }
  }
  if (droplast) result.setsize(6, P - 1);
  const char* const names[] = {"Eta", "Q", "Q-prime", "E-I", "S", "Kappa"};
  for (std::int32_t r = 1; r <= 6; ++r) result.rdvn.setvalue(r, names[r - 1]);
  for (std::int32_t m = 1; m <= M; ++m) result.mdvn.setvalue(m, prox.getmatlabel(m));
  result.title = "Measures of cluster adequacy";
  writematrixlevels(log, result, pagesize, 0, 3, 1, "0");
  log.writeline("For similarity data, we want all measures except EI to be positive. EI should be negative.");
  log.writeline("For dissimilarity data, we want all measures except EI to be negative.");
  if (!result.save(outputfn)) return false;
  log.browse();
  return true;
}

// ---- the form --------------------------------------------------------------

TMocaDlg::TMocaDlg() : tform("TMocaDlg", "  Measures of Cluster Adequacy (MOCA)") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Files:");
  GroupBox1->setflow(tflow::grid, 3);
  auto row = [this](const char* label, const char* name, const char* text, const char* hint, const char* button,
                    tedit*& edit, tbutton*& browse) {
    auto* l = GroupBox1->add<tlabel>(std::string(name) + "Label", label);
    edit = GroupBox1->add<tedit>(name, text);
    edit->sethint(hint);
    widennamebox(*edit);
    l->setfocuscontrol(edit);
    browse = GroupBox1->add<tbutton>(button, "...");
    browse->sethint("Browse files");
  };
  row("Input proximity matrix:", "InputFn", "", "File containing data to be imported.", "SpeedButton1", InputFn,
      SpeedButton1);
  row("Input Partitions:", "PartFn", "", "Enter name of dataset whose columns are partitions", "SpeedButton2",
      PartFn, SpeedButton2);
  row("Output block model:", "OutputFn", "Moca", "Aggregate matrix", "SpeedButton3", OutputFn, SpeedButton3);
  addokcancelhelp(*this, "&Ok", "&Cancel");
  activecontrol = InputFn;
  SpeedButton1->onclick = [this] { browsedatasetin(*InputFn); };
  SpeedButton2->onclick = [this] { browsedatasetin(*PartFn); };
  SpeedButton3->onclick = [this] { browsedatasetout(*OutputFn); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMocaDlg::OKBtnClick() {
  if (!sys::fileexists(headerfilename(InputFn->text()))) {
    modalresult = mrnone;
    return;
  }
  runmoca();
  modalresult = mrok;
}

TMocaDlg& mocadlg() {
  static std::unique_ptr<TMocaDlg> the;
  if (!the) the = std::make_unique<TMocaDlg>();
  return *the;
}

}  // namespace vt
