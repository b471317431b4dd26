#include "workbench/analysis/cohesion/xreachability.h"
#include "workbench/analysis/cohesion/xreachabilityform.h"

#include <algorithm>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/paths/upathalgebra.h"
#include "platform/system/progress.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

reachabilitysettings& reachabilityoptions() {
  static reachabilitysettings s;
  return s;
}

namespace {

const char* const reachabilitywords[] = {"ADJACENCY", "STRENGTHS", "COSTS", "PROBABILITIES"};
const std::vector<std::string> reachabilitypatterns = {"A|n", "S|ca", "C|d", "P"};
constexpr std::int32_t reachabilityprintlimit = 250;

// Warshall's closure on bit rows: pos(j) holds the tied columns (missing
// cells included), set(j) the cells the closure wrote 1 into.
void reachabilityclosure(smatrix& x) {
  const std::int32_t n = x.nr;
  const std::size_t words = (static_cast<std::size_t>(n) + 64) / 64;
  std::vector<std::uint64_t> pos(words * (static_cast<std::size_t>(n) + 1), 0), set(pos.size(), 0);
  auto bit = [words](std::vector<std::uint64_t>& b, std::int32_t j, std::int32_t k) -> std::uint64_t& {
    return b[static_cast<std::size_t>(j) * words + static_cast<std::size_t>(k) / 64];
  };
  auto mask = [](std::int32_t k) { return std::uint64_t{1} << (k % 64); };
  for (std::int32_t j = 1; j <= n; ++j)
    for (std::int32_t k = 1; k <= n; ++k)
      if (j != k && x.fget(j, k) > 0) bit(pos, j, k) |= mask(k);
  sys::progressscope bar("Calculating ...", 100, 10);
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::uint64_t* pi = &pos[static_cast<std::size_t>(i) * words];
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j == i || !(bit(pos, j, i) & mask(i))) continue;
      std::uint64_t* pj = &pos[static_cast<std::size_t>(j) * words];
      std::uint64_t* sj = &set[static_cast<std::size_t>(j) * words];
      // k runs over pos(i) without i (never in it) and without j.
      for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t add = pi[w];
        if (w == static_cast<std::size_t>(j) / 64) add &= ~mask(j);
        pj[w] |= add;
        sj[w] |= add;
      }
    }
    bar.monitor().setposition(static_cast<std::int64_t>(i) * 100 / std::max(n, 1));
  }
  for (std::int32_t j = 1; j <= n; ++j)
    for (std::int32_t k = 1; k <= n; ++k)
      if (bit(set, j, k) & mask(k)) x.fput(j, k, 1);
}

}  // namespace

const char* reachabilitytypeword(std::int32_t type) {
  return type >= 1 && type <= 4 ? reachabilitywords[type - 1] : "";
}

std::int32_t reachabilitytypeof(const std::string& text) { return matchkeyword(text, reachabilitypatterns, 4); }

void reachabilitytransform(smatrix& x, std::int32_t type) {
  const std::int32_t n = std::min(x.nr, x.nc);
  if (type == 1) {
    bool bin = true;
    x.binarize(bin, false);
    reachabilityclosure(x);
    return;
  }
  sys::progressscope bar("Calculating ...", 100, 10);
  if (type == 3) {
    pathalgebra(x, rmin, pathsum);
    return;
  }
  // A missing cell would win every "larger" choice: it is no tie here.
  std::vector<std::uint8_t> wasmissing(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t j = 1; j <= n; ++j)
    for (std::int32_t k = 1; k <= n; ++k)
      if (j != k && x.isna(j, k)) {
        wasmissing[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(k)] = 1;
        x.fput(j, k, 0);
      }
  pathalgebra(x, rmax, type == 2 ? rmin : pathproduct);
  for (std::int32_t j = 1; j <= n; ++j)
    for (std::int32_t k = 1; k <= n; ++k)
      if (wasmissing[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(n) + static_cast<std::size_t>(k)] &&
          x.fget(j, k) == 0)
        x.fput(j, k, missingvalue);
}

TReachabilityDlg::TReachabilityDlg() : tform("TReachabilityDlg", "Reachability") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "Browse files");
  TypeData = comborow(*g, {"TypeDataLabel", "Type of data:", "Spacer2"}, "TypeData", tcombostyle::dropdown,
                      {"Adjacency", "Strengths", "Costs", "Probabilities"});
  Output = filerow(*g, "Output dataset:", "Output", "OutputBrowse", OutputBrowse, "Browse files");
  addokcancelhelp(*this);
  wirebrowse(*InputFn, InputFnBrowse, browsekind::datasetin);
  wirebrowse(*Output, OutputBrowse, browsekind::datasetout);
  OKBtn->onclick = [this] {
    if (!checkdataset(InputFn->text())) modalresult = mrnone;
  };
  HelpBtn->onclick = [] { showhelpcontext(4010); };
}

namespace {

// Dialog to settings; false on Cancel.
bool askreachability(reachabilitysettings& s) {
  TReachabilityDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  std::string word = reachabilitytypeword(s.type);
  for (std::size_t c = 1; c < word.size(); ++c) word[c] = static_cast<char>(word[c] - 'A' + 'a');
  d.TypeData->settext(word);
  showoutputfn(t, s.outputfn, "");
  d.Output->settext(t);
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.Output->text());
  s.type = reachabilitytypeof(d.TypeData->text());
  return true;
}

// One pass; true when it ended normally.
bool reachabilitypass(const reachabilitysettings& s) {
  logfile log("Reachability", logbanner);
  log.putstr("Type of data:", reachabilitytypeword(s.type));
  log.dataset(s.inputfn);
  log.lf(1);
  switch (s.type) {
    case 1:
      log.writeline("For each pair of nodes, the algorithm finds whether there exists a path of any");
      log.writeline("length that connects them.");
      break;
    case 2:
      log.writeline("The strength of a path is equal to the strength of its weakest link.");
      log.writeline("The algorithm finds the strength of the strongest path between each pair of nodes.");
      break;
    case 3:
      log.writeline("The cost of a path is equal to the sum of the costs of all its edges.");
      log.writeline("The algorithm finds the cost of the cheapest path between each pair of nodes.");
      break;
    case 4:
      log.writeline("The probability of a path is equal to the product of the probabilities of its edges.");
      log.writeline("The algorithm finds the probability of the most probable path between each pair of nodes.");
      break;
    default:
      return false;
  }
  smatrix x;
  if (x.loadhdr(s.inputfn) != 0) return false;
  if (!x.square()) {
    showerror(notsquaremessage(s.inputfn));
    return false;
  }
  const std::int32_t levels = std::max<std::int32_t>(x.df.nl, 1);
  for (std::int32_t m = 1; m <= levels; ++m) {
    if (levels > 1) {
      log.writeline("Matrix #" + intstr(m, 0));
      log.lf(1);
    }
    if (x.loaddata(s.inputfn) != 0) {
      x.closeinfile();
      return false;
    }
    // Adjacency takes a missing cell as a tie (it is above 0).
    if (s.type == 1)
      if (const std::int64_t missing = countmissingties(x); missing > 0) log.writeline(missingtiesline(missing));
    reachabilitytransform(x, s.type);
    if (x.nr <= reachabilityprintlimit) x.display(log, pagesize, -1, -1);
    if (x.savedata(s.outputfn) != 0) {
      x.closeinfile();
      return false;
    }
  }
  x.closeinfile();
  if (x.closeoutfile() != 0 || x.savehdr(s.outputfn) != 0) return false;
  log.browse();
  lastoutput = s.outputfn;
  return true;
}

}  // namespace

void runreachability() {
  reachabilitysettings& s = reachabilityoptions();
  while (askreachability(s))
    if (reachabilitypass(s)) return;
}

}  // namespace vt
