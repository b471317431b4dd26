#include "workbench/analysis/cohesion/xgeodesiccount.h"
#include "workbench/analysis/cohesion/xgeodesiccountform.h"

#include <algorithm>
#include <cstdio>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/uematrix.h"
#include "core/firstgen/usimatrix.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmat3ds.h"
#include "core/datasets/utsmatds.h"
#include "kernels/centrality/ubetweenness.h"
#include "kernels/graphs/utadjlistds.h"
#include "kernels/graphs/utefficientadjlist.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/xbinaryvalues.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

std::string& geodesiccountoutput() {
  static std::string name = "GeodesicsCount";
  return name;
}

namespace {

// One level's counts: ties are cells above 0 (a missing cell is none),
// values above 1 count as ties. recoded says whether any was above 1.
bool geocountlevel(const smatrix& z, geodesictable& t, bool& recoded) {
  recoded = false;
  const std::int32_t n = z.nr;
  tefficientadjlist g;
  if (!g.allocate(n, n, 1, true, true)) return false;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const extended x = z.fget(i, j);
      if (x <= 0 || x >= missingthreshold) continue;
      if (x > 1) recoded = true;
      g.addarc(i, j);
    }
  return geodesiccounts(g, t);
}

}  // namespace

bool geodesiccountrun(const std::string& input, const std::string& output) {
  logfile log("# of geodesic paths between pairs of points", logbanner);
  log.dataset(input);
  log.lf(1);
  smatrix z;
  if (z.loadhdr(headerfilename(input)) != 0) return false;
  if (!z.square()) {
    showerror(notsquaremessage(input));
    return false;
  }
  if (datachecking && !checkbinaryvalues(input))
    sys::messagebox(sys::msgkind::warning, "WARNING: File " + input + " should only contain binary values.");
  const std::int32_t n = z.nr, levels = std::max<std::int32_t>(1, z.df.nl);
  if (const std::int64_t missing = countmissingtiesin(input); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  // The cell type must be known before the first level is written: a first
  // pass finds the largest count.
  double largest = 0;
  geodesictable t;
  bool recoded = false;
  for (std::int32_t k = 1; k <= levels; ++k) {
    if (z.loaddata(datafilename(input)) != 0 || !geocountlevel(z, t, recoded)) return false;
    for (const double c : t.count) largest = std::max(largest, c);
  }
  z.closeinfile();
  // 16-bit cells while every count fits, as the counts were always kept;
  // extended cells (exact to 2^64) past that.
  const bool small = largest <= 32767;
  std::unique_ptr<matrix> b;
  if (small) b = std::make_unique<simatrix>();
  else b = std::make_unique<ematrix>();
  if (b->allocsize(n, n) != 0) return false;
  b->rdvn.copy(z.rdvn);
  b->cdvn.copy(z.cdvn);
  b->df.setnl(levels);
  b->df.ldvn.copy(z.df.ldvn);
  b->title = "# of Geodesic Paths";
  for (std::int32_t k = 1; k <= levels; ++k) {
    if (z.loaddata(datafilename(input)) != 0 || !geocountlevel(z, t, recoded)) return false;
    if (recoded) log.writeline("WARNING: All values greater than 1 have been recoded to 1.");
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) b->fput(i, j, t.geodesics(i, j));
    if (b->savedata(output) != 0) return false;
    if (n <= displaylimit) b->display(log, pagesize, 0, 0);
  }
  z.closeinfile();
  if (b->closeoutfile() != 0 || b->savehdr(output) != 0) return false;
  if (small) log.writeline("Every count fits in 16 bits: the counts are saved as 16-bit integers.");
  else log.writeline("Some count exceeds 32767: the counts are saved as extended reals.");
  log.writeline("Output matrix of geodesic counts saved as dataset " + output);
  log.browse();
  return true;
}

TGeoCountDlg::TGeoCountDlg() : tform("TGeoCountDlg", " Number of Geodesics") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "Browse files");
  OutputFn = filerow(*g, "Output Filename:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, "Browse files");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  wirebrowsebutton(*InputFn, *InputFnBrowse, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *OutputFnBrowse, browsekind::datasetout);
  InputFn->ondblclick = [this] { browsedatasetin(*InputFn); };
  OutputFn->ondblclick = [this] { browsedatasetout(*OutputFn); };
  outputnamebox(*OutputFn);
  HelpBtn->onclick = [] { showhelpcontext(4388); };
  OKBtn->onclick = [this] {
    if (checknamegiven(*this, *InputFn, "input dataset")) checknamegiven(*this, *OutputFn, "output dataset");
  };
}

std::string rungeodesiccount(std::string& name) {
  TGeoCountDlg d;
  d.InputFn->settext(fullpathnames ? name : nameonly(name));
  d.OutputFn->settext(geodesiccountoutput());
  if (!askmodal(d)) return {};
  name = d.InputFn->text();
  geodesiccountoutput() = datafolderfn(d.OutputFn->text());
  // A read that fails half-way reaches the command's frame, which names it
  // and shows the log so far.
  if (geodesiccountrun(name, geodesiccountoutput())) return geodesiccountoutput();
  return {};
}

// ---- the cube -----------------------------------------------------------------

bool rungeodesiccube(const std::string& input, const std::string& output) {
  logfile log("GEODESIC CUBE", logbanner);
  log.dataset(input);
  log.outfile("Output dataset:", output);
  log.lf(1);
  tadjlistds g;
  if (!g.load(input) || !squareinput(input, g.nr, g.nc)) return false;
  if (const std::int64_t missing = countmissingtiesin(input, 1); missing > 0) {
    log.writeline(missingnottiesline(missing));
    log.lf(1);
  }
  tsmat3ds cube;
  std::string refusal;
  if (!geodesiccube(g, cube, &refusal)) {
    if (!refusal.empty()) showerror(refusal);
    return false;
  }
  if (!cube.save(output)) return false;
  const std::int32_t n = cube.nm;
  std::string line;
  for (std::int32_t i = 1; i <= n; ++i) {
    log.writeline("Via node " + std::to_string(i));
    log.lf(1);
    for (std::int32_t j = 1; j <= cube.nr; ++j) {
      line.clear();
      for (std::int32_t k = 1; k <= cube.nc; ++k) line += " " + realstr(5, 1, cube.getvalue(i, j, k));
      log.writeline(line);
    }
    log.lf(1);
  }
  log.browse();
  return true;
}

TGeodesicCubeDlg::TGeodesicCubeDlg() : tform("TGeodesicCubeDlg", " Geodesic Cube") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input Network:", "InputFn", "InputFnBrowse", InputFnBrowse, "");
  InputFn->sethint("File containing data to be imported.");
  OutputFn = filerow(*g, "Output network:", "OutputFn", "OutputFnBrowse", OutputFnBrowse, "");
  OutputFn->settext("GeodesicCube");
  OutputFn->sethint("File to contain converted data.");
  addokcancelhelp(*this, "&Ok");
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  wirebrowsebutton(*InputFn, *InputFnBrowse, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *OutputFnBrowse, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(4389); };
  OKBtn->onclick = [this] {
    if (!checknamegiven(*this, *InputFn, "input dataset") || !checknamegiven(*this, *OutputFn, "output dataset"))
      return;
    rungeodesiccube(InputFn->text(), OutputFn->text());
  };
}

void TGeodesicCubeDlg::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-gCube")); }

TGeodesicCubeDlg& geodesiccubeform() { return keptform<TGeodesicCubeDlg>(); }

}  // namespace vt
