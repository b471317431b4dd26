#include "workbench/exchange/ximportdlform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "formats/dl/udlarrays.h"
#include "formats/dl/udlfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udllists.h"
#include "formats/dl/udlmatrix.h"
#include "formats/dl/udlquestions.h"
#include "formats/dl/udlsource.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

// ---- the dialog ---------------------------------------------------------------

TImportdldlg::TImportdldlg() : tform("TImportdldlg", "Import DL Text File") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  InputFn = filerowundercaption(*files, 2, {"Label7", "Input text file in DL format", {}, &Label7}, "InputFn",
                                "SpeedButton1", SpeedButton1, "Browse files");
  InputFn->sethint("File containing data to be imported.");
  OutputFn = filerowundercaption(*files, 2, {"Label1", "Output dataset:", {}, &Label1}, "OutputFn", "SpeedButton2",
                                 SpeedButton2, "Browse files");
  OutputFn->sethint("File to contain converted data.");
  outputnamebox(*OutputFn);
  OutputType = comborow(*files, {"Label2", "Output data type:", rowend::none, &Label2}, "OutputType",
                        tcombostyle::dropdown, {"Byte", "Smallint", "Real"});
  addokcancelhelp(*this);
  OpenDialog1 = add<topendialog>("OpenDialog1");
  OpenDialog1->filter = "Text files|*.txt;;*.prn;*.dat;*.dl|All files|*.*";
  activecontrol = InputFn;

  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };  // the command names no topic of its own
  InputFn->onchange = [this] { InputFnChange(); };
  InputFn->onexit = [this] { InputFnExit(); };
  InputFn->ondblclick = [this] { SpeedButton1Click(); };
  SpeedButton1->onclick = [this] {
    SpeedButton1Click();
    InputFnExit();
  };
  OutputFn->ondblclick = [this] { SpeedButton2Click(); };
  SpeedButton2->onclick = [this] { SpeedButton2Click(); };
}

void TImportdldlg::OKBtnClick() {
  const std::string name = InputFn->text();
  if (!checknamegiven(*this, *InputFn, "input file")) return;
  if (!sys::fileexists(name)) {
    showerror("File " + name + " does not exist.");
    modalresult = mrnone;
    return;
  }
  checknamegiven(*this, *OutputFn, "output dataset");
}

void TImportdldlg::InputFnChange() { OutputFn->settext(barename(InputFn->text())); }

void TImportdldlg::InputFnExit() {
  if (!fullpathnames) {
    InputFnChange();
    return;
  }
  const std::string s = stripext(InputFn->text());
  OutputFn->settext(s);
  OutputFn->setselstart(static_cast<int>(sys::utf8length(s)));
}

void TImportdldlg::SpeedButton1Click() {
  std::string text = InputFn->text();
  if (!OpenDialog1->execute()) return;
  showfncontrol(text, OpenDialog1->filename);
  InputFn->settext(text);
}

void TImportdldlg::SpeedButton2Click() { browsedatasetout(*OutputFn); }

smallint askimportdl() {
  TImportdldlg dlg;
  dlg.InputFn->settext(importdl.inputfn);
  dlg.OutputType->settext(dltypename(importdl.outputtype));
  const std::string output =
      importdl.inputfn != "*.txt" && importdl.outputfn.empty() ? importdl.inputfn : importdl.outputfn;
  std::string shown;
  showoutputfn(shown, "", output);
  dlg.OutputFn->settext(shown);
  if (dlg.showmodal() != mrok) return 1;
  const std::string input = dlg.InputFn->text();
  if (input.empty()) return 1;
  importdl.inputfn = input;
  importdl.outputtype = dltypecode(dlg.OutputType->text());
  importdl.outputfn = datafolderfn(dlg.OutputFn->text());
  return 0;
}

// ---- the run ----------------------------------------------------------------------

namespace {

constexpr smallint alreadyshown = -1;  // the opener showed its own message

// One run: the header matrix that receives every matrix in turn, the source
// of the data, the log and the memo.
struct dlimport {
  dlimport(logfile& l, tmemo* mm) : log(l), memo(mm) {}
  logfile& log;
  tmemo* memo;
  smatrix m;
  dlrecord rec;
  datatype outdt = singledt;
  bool symmetrized = false;
  std::vector<std::string> cellnotes;  // what Byte or Smallint cells changed
  std::string reason;                  // why the data could not be read, as the log says it

  // A line of the log that is also the second line of the error box.
  void fail(const std::string& line) {
    log.writeline(line);
    reason = line;
  }

  void say(const std::string& s) const {
    if (memo) memo->addline(s);
  }
  // What the import passed over: a line of the log and a warning box.
  void warn(const std::string& line) const {
    log.writeline(line);
    sys::messagebox(sys::msgkind::warning, line);
  }
  // datafile: the file the data are read from.
  smallint matrices(dlsource& src, const std::string& datafile);
  // The levels of the matrix formats, and of the list formats.
  smallint readgrids(dlsource& src, std::vector<std::vector<float>>& levels);
  smallint readlists(dlsource& src, const std::string& datafile, std::vector<dllistlevel>& held);
  // 33 (with the reason) when a list that names only usedr x usedc nodes
  // in usedm matrices cannot plausibly hold nr x nc x nm cells (dlcheckunnamed), or they are
  // more than the machine gives; else 0.
  smallint unnamed(std::int32_t nr, std::int32_t nc, std::int32_t nm, std::int32_t usedr, std::int32_t usedc,
                   std::int32_t usedm, const std::string& datafile);
  // The formats of all matrices at once (codes 23, 24, 29, 30).
  smallint arrays(dlsource& src, const std::string& datafile);
  bool asarrays = false;  // no sorting, no output type, symmetrising done
  // The dataset from the levels read in the header's sizes, or from the
  // levels a list reader held (in sizes at least those of the dataset).
  smallint write(std::vector<std::vector<float>>& levels, std::vector<dllistlevel> held = {});
  // Whether every value of the fr x fc cells fits the Byte or Smallint cells
  // asked for; when one does not, the box names the file, the range, the
  // first such value and how many there are, and nothing is saved.
  bool fitsoutputtype(const std::vector<std::vector<float>>& levels, const std::vector<dllistlevel>& held,
                      std::int32_t fr, std::int32_t fc);
};

bool dlimport::fitsoutputtype(const std::vector<std::vector<float>>& levels, const std::vector<dllistlevel>& held,
                              std::int32_t fr, std::int32_t fc) {
  if (outdt != bytedt && outdt != smallintdt) return true;
  integercells cells(outdt);
  const auto look = [&](const float* row) {
    for (std::int32_t j = 0; j < fc; ++j) cells.look(row[j]);
  };
  const std::size_t stride = static_cast<std::size_t>(m.nc);
  for (const auto& v : levels)
    for (std::int32_t i = 0; i < fr && static_cast<std::size_t>(i + 1) * stride <= v.size(); ++i)
      look(v.data() + static_cast<std::size_t>(i) * stride);
  for (const auto& h : held) h.eachrow(fr, fc, [&](std::int32_t, const float* row) { look(row); });
  if (cells.fits()) {
    cellnotes = cells.notes();
    return true;
  }
  const std::string line = cells.refusal(importdl.inputfn);
  fail(line);
  showerror(line);
  return false;
}

// Positions 1..n ordered by their labels, ascending; equal labels keep their order.
std::vector<std::int32_t> labelorder(const std::vector<std::string>& labels) {
  std::vector<std::int32_t> o(labels.size());
  std::iota(o.begin(), o.end(), 1);
  std::stable_sort(o.begin(), o.end(), [&](std::int32_t a, std::int32_t b) {
    return labels[static_cast<std::size_t>(a - 1)] < labels[static_cast<std::size_t>(b - 1)];
  });
  return o;
}

std::vector<std::string> labelsof(const lvector& v, std::int32_t count) {
  std::vector<std::string> r;
  for (std::int32_t i = 1; i <= count; ++i) r.push_back(v.sget(i));
  return r;
}

void setlabels(lvector& v, const std::vector<std::string>& labels) {
  v.allocsize(static_cast<std::int32_t>(labels.size()));
  for (std::size_t i = 0; i < labels.size(); ++i) v.sput(static_cast<std::int32_t>(i + 1), labels[i]);
}

// A square level made symmetric: a pair with both values takes the larger,
// a pair with one value gives it to the missing partner (as the list formats
// store a tie given in either direction in both cells).
void symmetrizelevel(std::vector<float>& v, std::int32_t stride, std::int32_t n) {
  auto at = [&](std::int32_t i, std::int32_t j) -> float& {
    return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(j - 1)];
  };
  // Each pair is visited once, in tiles, so that both of its cells come from
  // the cache on a large level.
  constexpr std::int32_t tile = 64;
  for (std::int32_t ti = 1; ti <= n; ti += tile)
    for (std::int32_t tj = 1; tj <= ti; tj += tile)
      for (std::int32_t i = std::max(ti, 2); i <= std::min(n, ti + tile - 1); ++i)
        for (std::int32_t j = tj; j <= std::min(i - 1, tj + tile - 1); ++j) {
          float& a = at(i, j);
          float& b = at(j, i);
          const bool ha = static_cast<extended>(a) < missingthreshold, hb = static_cast<extended>(b) < missingthreshold;
          if (ha && hb) a = b = std::max(a, b);
          else if (ha) b = a;
          else if (hb) a = b;
        }
}

// RECODENA: the missing values the data gave become 0 too, not only the
// cells they left out.
void zeromissing(float* first, float* last) {
  for (; first != last; ++first)
    if (!(static_cast<extended>(*first) < missingthreshold)) *first = 0;
}

smallint dlimport::matrices(dlsource& src, const std::string& datafile) {
  // Paired comparisons and the QPR1 questionnaires ask about pairs of the nc
  // items: fewer rows give an nc x nc matrix, the added rows without labels.
  if (dlquestionsquares(rec.format) && m.nr < m.nc) {
    if (m.rdvn.hasval()) {
      lvector given;
      given.copy(m.rdvn);
      m.rdvn.allocsize(m.nc);
      for (std::int32_t i = 1; i <= m.nc; ++i) m.rdvn.sput(i, i <= given.n ? given.sget(i) : "");
    }
    m.setsize(m.nc, m.nc);
  }
  const std::int32_t nr = m.nr, nc = m.nc, nl = m.df.nl;
  std::string problem;
  // A list is held by what it names; the sizes are checked once it is read.
  if (dlislistformat(rec.format)) {
    std::vector<std::vector<float>> levels;
    std::vector<dllistlevel> held;
    if (readlists(src, datafile, held) != 0) return 33;
    for (const auto& w : src.warnings) log.writeline(w);
    return write(levels, std::move(held));
  }
  // What the data can hold, before anything is allocated by the header's sizes.
  if (dlcheckdata(rec, nr, nc, nl, datafile, problem) != 0) {
    fail(problem);
    return 33;
  }
  // Read every matrix before anything is written: the sizes may still change.
  std::vector<std::vector<float>> levels;
  if (readgrids(src, levels) != 0) return 33;
  for (const auto& w : src.warnings) log.writeline(w);
  // The square formats take exactly the values the header declares; more
  // are data the dataset would lack without a word.
  if (dlexactformat(rec.format))
    if (const std::string past = dlwordspast(src, datafile, nr, nc, nl); !past.empty()) warn(past);
  return write(levels);
}

smallint dlimport::unnamed(std::int32_t nr, std::int32_t nc, std::int32_t nm, std::int32_t usedr, std::int32_t usedc,
                           std::int32_t usedm, const std::string& datafile) {
  // A square header is one-mode: its highest node may be named at either end.
  if (nr == nc) usedr = usedc = std::max(usedr, usedc);
  std::string problem;
  if (dlcheckunnamed(nr, nc, nm, usedr, usedc, usedm, datafile, problem) != 0 ||
      dlcheckallocation(nr, nc, nm, problem) != 0) {
    fail(problem);
    return 33;
  }
  return 0;
}

smallint dlimport::readlists(dlsource& src, const std::string& datafile, std::vector<dllistlevel>& held) {
  const std::int32_t nr = m.nr, nc = m.nc, nl = m.df.nl;
  const float fill = static_cast<float>(rec.rec2zero ? 0 : missingvalue);
  dllistcells cells;
  cells.rdvn.copy(m.rdvn);
  cells.cdvn.copy(m.cdvn);
  // Declared cells that can be had are filled in place; others are logged
  // until the data have shown which nodes they name.
  bool dense = nr >= 1 && nc >= 1 && nl >= 1 &&
               std::int64_t{nr} * nc * nl * static_cast<std::int64_t>(sizeof(float)) <= dllistcellbytes;
  if (dense) {
    std::string why;
    dense = dlcheckallocation(nr, nc, nl, why) == 0;
  }
  std::int32_t usedr = cells.rdvn.hasval() ? cells.rdvn.n : 0, usedc = cells.cdvn.hasval() ? cells.cdvn.n : 0;
  std::int32_t sizer = 0, sizec = 0;
  bool absentsaid = false;
  for (std::int32_t k = 1; k <= nl; ++k) {
    src.problem.clear();
    src.context = "matrix " + std::to_string(k);
    // Data that end before a declared matrix leave it without a tie.
    if (k > 1 && !absentsaid && src.atend()) {
      absentsaid = true;
      warn(dlmatricesabsent(datafile, k, nl));
    }
    smallint st = rec.ell ? readdlmatrixlabel(src, m.df.ldvn, nl, k) : 0;
    if (st == 0) {
      if (dense) cells.startheld(nr, nc, fill);
      else cells.start(nr, nc, fill);
      st = readdllist(src, cells, rec.format, rec.symmet, rec.erl, rec.ecl);
      src.takenotnumbers(src.context);
      if (st != 0 && src.problem.empty())
        src.problem = "ERROR: The data of matrix " + std::to_string(k) + " could not be read.";
    }
    if (st != 0) {
      fail(src.problem);
      return 33;
    }
    // Logged writes too: write() streams them a block of rows at a time,
    // so a large sparse list is never made whole.
    held.push_back(cells.takelevel());
    usedr = std::max({usedr, cells.maxrow(), cells.rdvn.hasval() ? cells.rdvn.n : 0});
    usedc = std::max({usedc, cells.maxcol(), cells.cdvn.hasval() ? cells.cdvn.n : 0});
    // Sizes that the labels found shrank hold for the dataset.
    sizer = std::max(sizer, cells.nr);
    sizec = std::max(sizec, cells.nc);
    say("Read data for matrix " + m.df.ldvn.sget(k));
  }
  if (sizer < 1 || sizec < 1) {
    fail("ERROR: The data of " + datafile + " name no node.");
    return 33;
  }
  if (unnamed(sizer, sizec, nl, usedr, usedc, nl, datafile) != 0) return 33;
  m.setsize(sizer, sizec);
  m.rdvn.copy(cells.rdvn);
  m.cdvn.copy(cells.cdvn);
  return 0;
}

smallint dlimport::arrays(dlsource& src, const std::string& datafile) {
  const std::int32_t nr = m.nr, nc = m.nc, nm = m.df.nl;
  // Held by what the data name; the sizes are checked once they are read.
  dlstack s;
  s.start(nr, nc, nm, rec.format == dlnorvel ? 2 : 1);
  s.rows.assign(dllabelsof(m.rdvn));
  s.cols.assign(dllabelsof(m.cdvn));
  s.mats.assign(dllabelsof(m.df.ldvn));
  const bool hadrows = m.rdvn.hasval(), hadcols = m.cdvn.hasval(), hadmats = m.df.ldvn.hasval();
  src.context = "the matrices";
  if (!readdlarrays(src, rec.format, s, rec.erl, rec.ell, rec.ecl)) {
    fail(src.problem.empty() ? "ERROR: The data of " + datafile + " could not be read." : src.problem);
    return 33;
  }
  src.takenotnumbers(src.context);
  for (const auto& w : src.warnings) log.writeline(w);
  if (s.nr < 1 || s.nc < 1 || s.nm < 1) {
    fail("ERROR: The data of " + datafile + " name no " + (s.nm < 1 ? "relation." : "node."));
    return 33;
  }
  const std::int32_t usedr = std::max(s.maxrow(), s.rows.size()), usedc = std::max(s.maxcol(), s.cols.size());
  const std::int32_t usedm = std::max(s.maxmat(), s.mats.size());
  if (unnamed(s.nr, s.nc, s.nm, usedr, usedc, usedm, datafile) != 0) return 33;
  std::vector<std::vector<float>> levels = s.levels();
  for (std::vector<float>& v : levels) {
    auto at = [&](std::int32_t i, std::int32_t j) -> float& {
      return v[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(s.nc) + static_cast<std::size_t>(j - 1)];
    };
    // A tie given in one direction only fills its missing mirror.
    if (rec.symmet && s.nr == s.nc)
      for (std::int32_t i = 2; i <= s.nr; ++i)
        for (std::int32_t j = 1; j < i; ++j) {
          float &a = at(i, j), &b = at(j, i);
          const bool ha = a < missingthreshold, hb = b < missingthreshold;
          if (ha && !hb) b = a;
          else if (hb && !ha) a = b;
        }
    if (rec.rec2zero)
      for (float& x : v)
        if (x >= missingthreshold) x = 0;
  }
  symmetrized = rec.symmet;
  auto put = [](lvector& v, const std::vector<std::string>& labels, bool had, std::int32_t n) {
    if (!had && labels.empty()) return;
    v.allocsize(n);
    for (std::int32_t i = 1; i <= n && i <= static_cast<std::int32_t>(labels.size()); ++i)
      v.sput(i, labels[static_cast<std::size_t>(i - 1)]);
  };
  m.setsize(s.nr, s.nc);
  m.df.setnl(s.nm);
  put(m.rdvn, s.rows.labels(), hadrows, s.nr);
  put(m.cdvn, s.cols.labels(), hadcols || (rec.format == dledgearray1 && !s.cols.labels().empty()), s.nc);
  put(m.df.ldvn, s.mats.labels(), hadmats, s.nm);
  for (std::int32_t k = 1; k <= s.nm; ++k) say("Read data for matrix " + m.df.ldvn.sget(k));
  asarrays = true;
  outdt = singledt;
  return write(levels);
}

smallint dlimport::readgrids(dlsource& src, std::vector<std::vector<float>>& levels) {
  const std::int32_t nr = m.nr, nc = m.nc, nl = m.df.nl;
  if (m.allocsize(nr, nc) != 0) {
    fail("ERROR: The matrices do not fit in memory.");
    return 33;
  }
  for (std::int32_t k = 1; k <= nl; ++k) {
    if (rec.format != dlwordlist) {
      const float fill = static_cast<float>(rec.rec2zero ? 0 : missingvalue);
      for (std::int32_t i = 1; i <= nr; ++i) std::fill_n(m.row(i), nc, fill);
    }
    const smallint st = readdlmatrix(src, m, k, rec.format, rec.symmet, rec.ell, rec.ecl, rec.erl, rec.diagonal);
    if (st != 0) {
      for (const auto& w : src.warnings) log.writeline(w);
      fail(src.problem.empty() ? "ERROR: The data of matrix " + std::to_string(k) + " could not be read."
                               : src.problem);
      return 33;
    }
    // A reader may have shrunk the matrix to the labels it found; the labels
    // keep that count, the cells go on in the header's sizes.
    if (m.nr != nr || m.nc != nc) {
      const std::int32_t rn = m.rdvn.n, cn = m.cdvn.n;
      m.setsize(nr, nc);
      m.rdvn.n = rn;
      m.cdvn.n = cn;
    }
    say("Read data for matrix " + m.df.ldvn.sget(k));
    // The last level's cells move out of the reader's matrix rather than
    // being copied; the word lists read each level over the one before.
    if (k == nl) {
      levels.push_back(m.takecells());
    } else {
      std::vector<float> v(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc));
      for (std::int32_t i = 1; i <= nr; ++i)
        std::copy_n(m.row(i), nc, v.begin() + static_cast<std::ptrdiff_t>(i - 1) * nc);
      levels.push_back(std::move(v));
    }
  }
  return 0;
}

smallint dlimport::write(std::vector<std::vector<float>>& levels, std::vector<dllistlevel> held) {
  const std::int32_t nr = m.nr, nc = m.nc, nl = m.df.nl;
  // Final sizes: a label list longer than declared is cut, a shorter one
  // makes its count the size, and the values follow.
  const bool rowlabels = m.rdvn.hasval(), collabels = m.cdvn.hasval();
  std::int32_t fr = nr, fc = nc;
  std::vector<std::string> warnings;
  if (rowlabels && m.rdvn.n != nr) {
    warnings.push_back("WARNING: Data contained " + std::to_string(m.rdvn.n) + " rows when " + std::to_string(nr) +
                       " were expected.");
    fr = std::min(nr, m.rdvn.n);
  }
  if (collabels && m.cdvn.n != nc) {
    warnings.push_back("WARNING: Data contained " + std::to_string(m.cdvn.n) + " columns when " + std::to_string(nc) +
                       " were expected.");
    fc = std::min(nc, m.cdvn.n);
  }
  std::vector<std::string> rlab = rowlabels ? labelsof(m.rdvn, fr) : std::vector<std::string>{};
  std::vector<std::string> clab = collabels ? labelsof(m.cdvn, fc) : std::vector<std::string>{};

  std::vector<std::int32_t> ro(static_cast<std::size_t>(fr)), co(static_cast<std::size_t>(fc));
  std::iota(ro.begin(), ro.end(), 1);
  std::iota(co.begin(), co.end(), 1);
  if (rec.alpha && !asarrays) {
    if (rowlabels) ro = labelorder(rlab);
    if (collabels) co = labelorder(clab);
  }
  auto reorder = [](std::vector<std::string>& labels, const std::vector<std::int32_t>& o) {
    std::vector<std::string> r;
    for (std::int32_t p : o) r.push_back(labels[static_cast<std::size_t>(p - 1)]);
    labels.swap(r);
  };
  if (rowlabels) reorder(rlab, ro);
  if (collabels) reorder(clab, co);
  const bool inorder = std::is_sorted(ro.begin(), ro.end()) && std::is_sorted(co.begin(), co.end());

  // Levels a list reader held go to the file a row at a time as they are
  // made, never filled whole, unless they are to be symmetrized, reordered
  // or shown; then they are made whole here.
  const bool symmetrize = rec.symmet && fr == fc && !asarrays;
  const bool streamed = !held.empty() && !symmetrize && inorder && std::max(fr, fc) > displaylimit;
  if (!streamed) {
    for (auto& h : held) levels.push_back(h.takecells(nr, nc));
    held.clear();
  }
  if (symmetrize) {
    for (auto& v : levels) symmetrizelevel(v, nc, fr);
    symmetrized = true;
  }
  if (rec.rec2zero)
    for (auto& v : levels) zeromissing(v.data(), v.data() + v.size());

  // The dataset: one writer in the final sizes and orders; the header goes
  // last and the save completes only when everything was written.
  // In the read sizes and orders, each level's cells become the writer's
  // own as they are; otherwise they are gathered.
  if (!fitsoutputtype(levels, held, fr, fc)) return alreadyshown;
  // The cells shown are those stored; held levels are saved by the same rule.
  if (outdt == bytedt || outdt == smallintdt)
    for (auto& v : levels)
      for (float& x : v) x = integercells::stored(x);

  const bool asread = !streamed && fr == nr && fc == nc && inorder;
  smatrix out;
  if (!asread && !streamed && out.allocsize(fr, fc) != 0) {
    fail("ERROR: The matrices do not fit in memory.");
    return 33;
  }
  if (asread || streamed) out.setsize(fr, fc);
  out.title = m.title;
  if (rowlabels) setlabels(out.rdvn, rlab);
  if (collabels) setlabels(out.cdvn, clab);
  out.df.setnl(nl);
  if (m.df.ldvn.hasval()) setlabels(out.df.ldvn, labelsof(m.df.ldvn, nl));
  out.df.outdf.dt = outdt;
  smallint status = 0;
  // A failed save says why in its own box; it is held until the save ends
  // so that the log gets it too, and nothing after it reads as a success or
  // as a problem of the read.
  std::vector<std::string> failure;
  {
    sys::helderrors saving;
    for (std::int32_t k = 1; k <= nl && status == 0; ++k) {
      if (!streamed) {
        std::vector<float>& v = levels[static_cast<std::size_t>(k - 1)];
        if (asread) {
          out.adoptcells(fr, fc, std::move(v));
        } else {
          for (std::int32_t i = 1; i <= fr; ++i)
            for (std::int32_t j = 1; j <= fc; ++j)
              out.setvalue(
                  i, j,
                  v[static_cast<std::size_t>(ro[static_cast<std::size_t>(i - 1)] - 1) * static_cast<std::size_t>(nc) +
                    static_cast<std::size_t>(co[static_cast<std::size_t>(j - 1)] - 1)]);
        }
      }
      if (nl > 1) {
        log.lf(1);
        log.writeline("Matrix " + std::to_string(k) + ": " + m.df.ldvn.sget(k));
      }
      if (std::max(fr, fc) > displaylimit) log.writeline("Use DISPLAY to display matrix.");
      else out.display(log, pagesize, -1, decimals);
      say("Did clean-up.");
      smallint saved = 0;
      if (streamed) {
        const dllistlevel& h = held[static_cast<std::size_t>(k - 1)];
        std::vector<float> recoded;
        saved = out.savedatarows(importdl.outputfn, [&](const auto& put) {
          h.eachrow(fr, fc, [&](std::int32_t, const float* row) {
            if (!rec.rec2zero) {
              put(row);
              return;
            }
            recoded.assign(row, row + fc);
            zeromissing(recoded.data(), recoded.data() + recoded.size());
            put(recoded.data());
          });
        });
      } else {
        saved = out.savedata(importdl.outputfn);
      }
      if (saved != 0) status = alreadyshown;
      else say("Wrote data to disk.");
    }
    if (status == 0) {
      for (const auto& w : warnings) log.writeline(w);
      log.lf(1);
      if (out.savehdr(importdl.outputfn) != 0) status = alreadyshown;
      else log.lf(1);
    }
    if (out.closeoutfile() != 0 && status == 0) status = alreadyshown;
    failure = std::move(saving.texts);
  }
  if (status != 0 && failure.empty()) failure.push_back("ERROR: Cannot save dataset " + importdl.outputfn + ".");
  for (const std::string& t : failure) {
    log.writeline(t);
    showerror(t);
  }
  return status;
}

}  // namespace

smallint importdlfile(tmemo* memo) {
  logfile log("Import DL Text File", logbanner);
  log.putstr("Input file:", importdl.inputfn);
  log.putstr("Output datatype:", dltypename(importdl.outputtype));
  log.outfile("Output dataset: ", importdl.outputfn);
  log.lf(1);

  dlimport run(log, memo);
  textfile f;
  std::unique_ptr<dlsource> src;
  std::string datafile = importdl.inputfn;  // the file the data are read from
  smallint status = 0;
  [&] {
    if (opentextfile(f, importdl.inputfn, 'I', true) != 0) {
      status = alreadyshown;
      return;
    }
    run.say("Successfully opened input file.");
    std::vector<std::string> passed;  // the words a header that was read passed over
    {
      // The header reader's reason goes into the one box of status 11 and
      // into the log, so it is neither shown twice nor missing from the log.
      sys::helderrors held;
      if (readdlheader(f, run.m, run.rec) != 0) {
        for (const std::string& t : held.texts) {
          log.writeline(t);
          run.reason += (run.reason.empty() ? "" : "\n") + t;
        }
        status = 11;
        return;
      }
      passed = std::move(held.texts);
    }
    // A header read whole may still have passed words over: said once, in
    // the log and in one box, never dropped.
    if (!passed.empty()) {
      std::string text;
      for (const std::string& t : passed) {
        log.writeline(t);
        text += (text.empty() ? "" : "\n") + t;
      }
      sys::messagebox(sys::msgkind::warning, text);
    }
    run.say("Read header information.");
    if (!run.rec.dfn.empty()) {
      const std::string path = dldatafilepath(importdl.inputfn, run.rec.dfn);
      const std::string existing = sys::resolveexisting(path);
      if (!existing.empty() && sys::fileexists(existing)) {
        closetextfile(f);
        src = std::make_unique<dlsource>();
        if (src->open(existing, true) != 0) {
          status = alreadyshown;
          return;
        }
        datafile = existing;
      } else {
        // The data are then looked for in the rest of the DL file; the log says so too.
        for (const std::string& s : {"File " + run.rec.dfn + " does not exist. If intended name contains",
                                     std::string("spaces, try enclosing it in full quotes. Then rerun IMPORT.")}) {
          run.say(s);
          log.writeline(s);
        }
        src = std::make_unique<dlsource>(f, run.rec.dataline);
        if (src->atend()) {
          run.fail("ERROR: The data file " + path + " named by DATAFILE does not exist.");
          status = 33;
          return;
        }
      }
    }
    if (!src) src = std::make_unique<dlsource>(f, run.rec.dataline);

    switch (importdl.outputtype) {
      case 1:
        run.outdt = bytedt;
        break;
      case 2:
        run.outdt = smallintdt;
        break;
      case 3:
        run.outdt = singledt;
        break;
      default:
        showerror("ERROR: Unknown data type.");
        run.outdt = singledt;
    }

    switch (run.rec.format) {
      case dledgearray1:
      case dledgearray2:
      case dlnorvel:
      case dledgelist3:
        status = run.arrays(*src, datafile);
        break;
      default:
        status = run.matrices(*src, datafile);
    }
    log.lf(1);
  }();

  if (status == 0) {
    for (const std::string& line : run.cellnotes) log.writeline("NOTE: " + line);
    if (!run.cellnotes.empty()) log.lf(1);
    if (run.rec.rec2zero) {
      log.writeline("NOTE: Missing values have been automatically recoded as zeros.");
      log.writeline("      If this is not what you wanted, add the line RECODENA=NO");
      log.writeline("      to the header portion of your DL file and import again.");
      log.lf(1);
    }
    if (run.symmetrized) {
      log.writeline("NOTE: Data automatically symmetrized.");
      log.writeline("      If this is not what you wanted, add the line SYM=NO");
      log.writeline("      to the header portion of your DL file, and import again.");
      log.lf(1);
    }
    if (run.rec.alpha && !run.asarrays && (run.m.rdvn.hasval() || run.m.cdvn.hasval())) {
      log.writeline("NOTE: Matrix rows/columns automatically sorted alphabetically.");
      log.writeline("      If this is not what you wanted, add the line ALPHA=NO");
      log.writeline("      to the header portion of your DL file, and import again.");
      log.lf(1);
    }
    lastoutput = importdl.outputfn;
  }
  switch (status) {
    case 11:
      showerror("Problems reading dl/vt header information." + (run.reason.empty() ? "" : "\n" + run.reason));
      break;
    case 22:
      showerror("Problems saving ##h file.");
      break;
    case 33:
      showerror("Problems reading data portion of input file." + (run.reason.empty() ? "" : "\n" + run.reason));
      break;
    default:
      break;
  }
  log.browse();
  if (src) src->close();
  closetextfile(f);
  return status;
}

void runimportdl(tmemo* memo) {
  if (askimportdl() != 0) return;
  importdlfile(memo);
}

}  // namespace vt
