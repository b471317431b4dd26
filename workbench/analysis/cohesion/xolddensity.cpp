#include "workbench/analysis/cohesion/xolddensity.h"
#include "workbench/analysis/cohesion/xolddensityform.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"
#include "kernels/cluster/ublockimage.h"
#include "textio/ulogfile.h"
#include "textio/umatrixprinters.h"
#include "textio/unumlist.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

olddensitysettings& olddensitysettingsofrun() {
  static olddensitysettings s;
  return s;
}

namespace {

bool olddensityidentity(const std::string& text) { return ucase(text) == "IDENTITY"; }

// The answer "NONE" (or nothing) writes no pre-image.
bool olddensitywantspreimage(const std::string& name) { return !name.empty() && name != "NONE"; }

std::string olddensitylabel(const lvector& labels, std::int32_t i) {
  const std::string s = labels.hasval() && i <= labels.n ? labels.sget(i) : std::string();
  return s.empty() ? std::to_string(i) : s;
}

// Row or column labels of a table: the input's own for Identity, else the
// partition's old codes.
void olddensitytablelabels(lvector& out, const std::string& text, const lvector& input, const sivector& translation,
                           std::int32_t n) {
  if (olddensityidentity(text)) {
    for (std::int32_t i = 1; i <= n; ++i) out.sput(i, olddensitylabel(input, i));
    return;
  }
  for (std::int32_t c = 1; c <= translation.n; ++c) out.sput(c, std::to_string(translation[c]));
}

}  // namespace

smallint readolddensitypartition(const std::string& text, std::int32_t n, sivector& part, sivector& translation) {
  if (text.empty()) {
    const smallint s = part.allocsize(n);
    if (s != 0) return s;
    for (std::int32_t i = 1; i <= n; ++i) part[i] = 1;
  } else if (parsevectorspec(part, text, n) != 0) {
    return 1;
  }
  return recodeascending(part, translation);
}

void writeolddensitypartition(logfile& log, const std::string& heading, const sivector& part,
                              const sivector& translation, const lvector& labels) {
  log.writeline(heading);
  log.writeline(padleft("Block", 5) + padleft("Old Code", 9) + padleft("  Members:", 15));
  log.writeline(dashes(5) + padleft(dashes(8), 9) + "   " + dashes(15));
  const std::int32_t k = translation.n;
  // The members of every block in one pass over the items.
  std::vector<std::vector<std::int32_t>> members(static_cast<std::size_t>(std::max(k, 0)) + 1);
  for (std::int32_t i = 1; i <= part.n; ++i) {
    const std::int32_t c = part[i];
    if (c >= 1 && c <= k) members[static_cast<std::size_t>(c)].push_back(i);
  }
  for (std::int32_t c = 1; c <= k; ++c) {
    std::string line = intstr(c, 5) + intstr(translation[c], 8) + "   ";
    for (const std::int32_t i : members[static_cast<std::size_t>(c)]) line += " " + olddensitylabel(labels, i);
    log.writeline(line);
  }
  log.lf(1);
}

bool olddensityrun(const std::string& input, olddensitysettings& s) {
  logfile log("Block densities or averages", logbanner);
  log.dataset(input);
  log.lf(1);
  // Its datasets are renamed into place together at the end; a run that
  // fails leaves every earlier one whole.
  tsavegroup outputs;
  smatrix x;
  if (x.loadhdr(headerfilename(input)) != 0) return false;
  const std::int32_t nr = x.nr, nc = x.nc, levels = std::max<std::int32_t>(1, x.df.nl);
  sivector rowpart, rowcodes, colpart, colcodes;
  if (readolddensitypartition(s.rowpart, nr, rowpart, rowcodes) != 0) return false;
  writeolddensitypartition(log, "Row", rowpart, rowcodes, x.rdvn);
  if (readolddensitypartition(s.colpart, nc, colpart, colcodes) != 0) return false;
  writeolddensitypartition(log, "Column", colpart, colcodes, x.cdvn);
  if (rowpart.n != nr) {
    showerror("ERROR: Row partition refers to " + std::to_string(rowpart.n) + " nodes but the data matrix has " +
              std::to_string(nr) + ".");
    return false;
  }
  if (colpart.n != nc) {
    showerror("ERROR: Column partition refers to " + std::to_string(colpart.n) + " nodes but the data matrix has " +
              std::to_string(nc) + ".");
    return false;
  }
  // Off a square matrix there is no diagonal to leave out.
  if (nr != nc) s.diagonal = true;
  const std::int32_t kr = rowcodes.n, kc = colcodes.n;
  smatrix den, sd;
  if (den.allocsize(kr, kc) != 0 || sd.allocsize(kr, kc) != 0) return false;
  for (smatrix* t : {&den, &sd}) {
    olddensitytablelabels(t->rdvn, s.rowpart, x.rdvn, rowcodes, kr);
    olddensitytablelabels(t->cdvn, s.colpart, x.cdvn, colcodes, kc);
    t->df.setnl(levels);
    t->df.ldvn.copy(x.df.ldvn);
  }
  den.title = "Density / average value within blocks";
  sd.title = "Standard Deviations within blocks";
  const bool preimage = olddensitywantspreimage(s.prefn);
  const bool oneblock = kr == 1 && kc == 1;
  for (std::int32_t r = 1; r <= levels; ++r) {
    if (x.loaddata(datafilename(input)) != 0) return false;
    log.lf(1);
    log.writeline("Relation: " + x.df.ldvn.sget(r));
    log.lf(1);
    if (!oneblock && nr < 200 && nc < 200) {
      const std::string title = x.title;
      x.title = " ";
      writepartitionedmatrix(log, x, rowpart, " ", 1, decimals, columnwidth, pagesize, colpart);
      x.title = title;
    }
    if (densitysdtable(x, den, sd, rowpart, colpart, kr, kc, s.diagonal) != 0) return false;
    if (oneblock) {
      log.writeline("Density (matrix average) = " + realstr(0, 4, den.fget(1, 1)));
      log.writeline("Standard deviation = " + realstr(0, 4, sd.fget(1, 1)));
    } else {
      den.display(log, pagesize, 0, 4);
      sd.display(log, pagesize, 0, 4);
    }
    log.lf(1);
    if (den.savedata(s.densityfn) != 0 || sd.savedata(s.sdfn) != 0) return false;
    if (preimage) {
      const bool skipdiag = nr == nc && !s.diagonal;
      for (std::int32_t i = 1; i <= nr; ++i)
        for (std::int32_t j = 1; j <= nc; ++j)
          if (!(skipdiag && i == j)) x.fput(i, j, den.fget(rowpart[i], colpart[j]));
      if (x.savedata(s.prefn) != 0) return false;
    }
  }
  x.closeinfile();
  if (den.closeoutfile() != 0 || sd.closeoutfile() != 0 || den.savehdr(s.densityfn) != 0 || sd.savehdr(s.sdfn) != 0)
    return false;
  if (preimage) {
    x.title = "Matrix values replaced with block densities/averages";
    if (x.closeoutfile() != 0 || x.savehdr(s.prefn) != 0) return false;
  }
  if (!outputs.commit()) return false;
  log.writeline("Use MATRIX>TRANSFORM>DICHOTOMIZE procedure to get binary image matrix.");
  log.writeline("Density table(s) saved as dataset " + s.densityfn);
  log.writeline("Standard deviations saved as dataset " + s.sdfn);
  log.writeline("Actor-by-actor pre-image matrix saved as dataset " + s.prefn);
  log.browse();
  return true;
}

TDensityDlg::TDensityDlg() : tform("TDensityDlg", "Density") {
  auto* g = add<tgroupbox>("ParametersGroup", "Parameters");
  g->setflow(tflow::grid, 4);
  // Four columns: a "*" or an empty cell after each row's "...".
  const std::string hint = "Browse files";
  InputFn = datasetrow(*g, {"LabelInputFn", "Input dataset:"}, "InputFn", "inputfnspeedbutton", inputfnspeedbutton,
                       browsekind::datasetin);
  g->add<tlabel>("Spacer1", "");
  Diagonal = comborow(*g, {"LabelDiagonal", "Utilize diagonal values?:", "Spacer2"}, "Diagonal", tcombostyle::dropdown,
                      {"No", "Yes"});
  g->add<tlabel>("Spacer3", "");
  RowP =
      filerow(*g, {"LabelRowP", "Row partitioning/blocking (if any):"}, "RowP", "RowSpeedButton", RowSpeedButton, hint);
  SpeedButton2 = g->add<tbutton>("SpeedButton2", "*");
  ColP = filerow(*g, {"LabelColP", "Col partitioning/blocking (if any):"}, "ColP", "ColumnSpeedButton",
                 ColumnSpeedButton, hint);
  SpeedButton5 = g->add<tbutton>("SpeedButton5", "*");
  OutputDen = datasetrow(*g, {"LabelOutputDen", "Output densities:"}, "OutputDen", "SpeedButton1", SpeedButton1,
                         browsekind::datasetout);
  g->add<tlabel>("Spacer4", "");
  OutputStd = datasetrow(*g, {"LabelOutputStd", "Output standard deviations:"}, "OutputStd", "SpeedButton3",
                         SpeedButton3, browsekind::datasetout);
  g->add<tlabel>("Spacer5", "");
  OutputPre = datasetrow(*g, {"LabelOutputPre", "Output pre-image matrix:"}, "OutputPre", "SpeedButton4", SpeedButton4,
                         browsekind::datasetout);
  g->add<tlabel>("Spacer6", "");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  auto partitionbrowse = [](tedit& e) {
    browsedatasetin(e);
    const std::string name = e.text();
    if (!name.empty()) e.settext("\"" + name + "\" col 1");
  };
  RowSpeedButton->onclick = [this, partitionbrowse] { partitionbrowse(*RowP); };
  ColumnSpeedButton->onclick = [this, partitionbrowse] { partitionbrowse(*ColP); };
  SpeedButton2->onclick = [this] { RowP->settext("Identity"); };
  SpeedButton5->onclick = [this] { ColP->settext("Identity"); };
  // The columns follow the rows until set apart.
  RowP->onchange = [this] { ColP->settext(RowP->text()); };
  HelpBtn->onclick = [] { showhelpcontext(4350); };
}

std::string rundensity(std::string& name) {
  olddensitysettings& s = olddensitysettingsofrun();
  repeatdialogrun(
      [&] {
        TDensityDlg d;
        d.InputFn->settext(fullpathnames ? name : nameonly(name));
        if (fullpathnames) d.InputFn->setselstart(static_cast<int>(name.size()));
        d.Diagonal->settext(yesno(s.diagonal));
        d.RowP->settext(s.rowpart);
        d.ColP->settext(s.colpart);
        d.OutputDen->settext(s.densityfn);
        d.OutputStd->settext(s.sdfn);
        d.OutputPre->settext(s.prefn);
        if (!askmodal(d)) return false;
        name = d.InputFn->text();
        strtobool(d.Diagonal->text(), s.diagonal, false, s.diagonal);
        s.rowpart = d.RowP->text();
        s.colpart = d.ColP->text();
        s.densityfn = datafolderfn(d.OutputDen->text());
        s.sdfn = datafolderfn(d.OutputStd->text());
        const std::string pre = d.OutputPre->text();
        s.prefn = olddensitywantspreimage(pre) ? datafolderfn(pre) : pre;
        return true;
      },
      [&] { return olddensityrun(name, s); });
  return name;
}

}  // namespace vt
