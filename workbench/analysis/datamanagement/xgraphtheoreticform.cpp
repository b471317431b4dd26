#include "workbench/analysis/datamanagement/xgraphtheoreticform.h"

#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- bipartite -----------------------------------------------------------

TBipartiteDlg::TBipartiteDlg() : tform("TBipartiteDlg", "Bipartite") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input 2-mode dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "",
                       boxwidth::natural);
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                        boxwidth::natural);
  fvalue = plainrow(*g, {"fvalueLabel", "Value to fill within-mode ties:", rowend::skip}, "fvalue");
  SymStr = comborow(*g, {"SymStrLabel", "Make result symmetric?", rowend::skip}, "SymStr", tcombostyle::dropdown,
                    std::vector<std::string>{"No", "Yes"});
  SymStr->sethint(
      "If Yes, bottom left quadrant of bipartite adj matrix will be transpose of input data. If No, it will be "
      "zeros.");
  rPrefix = plainrow(*g, {"rPrefixLabel", "Prefix for row entities:", rowend::skip}, "rPrefix");
  cPrefix = plainrow(*g, {"cPrefixLabel", "Prefix for column entities::", rowend::skip}, "cPrefix");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  InputFn->onchange = [this] { OutputFn->settext(bipartiteoutputname(InputFn->text())); };
  onactivate = [this] { OutputFn->settext(bipartiteoutputname(InputFn->text())); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool askbipartite() {
  bipartitesettings& s = bipartitecommandsettings();
  TBipartiteDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.outputfn);
  d.InputFn->settext(t);
  d.fvalue->settext(static_cast<extended>(s.fill) >= missingthreshold ? "MISSING" : realstr(0, 6, s.fill));
  d.SymStr->settext(s.symmetric ? "Yes" : "No");
  d.rPrefix->settext(s.rowprefix);
  d.cPrefix->settext(s.colprefix);
  // A refused fill value shows the dialog again, so nothing runs on it.
  float fill = s.fill;
  do
    if (!askmodal(d)) return false;
  while (strtosingleormissing(*d.fvalue, fill, true, fill) != 0);
  s.inputfn = d.InputFn->text();
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.rowprefix = d.rPrefix->text();
  s.colprefix = d.cPrefix->text();
  s.fill = fill;
  bool sym = false;
  if (strtobool(d.SymStr->text(), sym, true, false) != 0) sym = false;
  s.symmetric = sym;
  return true;
}

}  // namespace

std::string runbipartite(const std::string& name) {
  bipartitesettings& s = bipartitecommandsettings();
  if (!name.empty()) s.inputfn = name;
  return repeatdialogrun([] { return askbipartite(); }, [&s] { return bipartiteconversion(s); }) ? s.outputfn
                                                                                                 : std::string();
}

// ---- semigroup -----------------------------------------------------------

TSemigroupsDlg::TSemigroupsDlg() : tform("TSemigroupsDlg", "Semigroups") {
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin, "", boxwidth::natural);
  InputFn->sethint("Name of dataset containing generator relations.");
  Save = comborow(*g, {"SaveLabel", "Save elements of semigroup?:", rowend::skip}, "Save", tcombostyle::dropdown,
                  std::vector<std::string>{"Yes", "No"});
  Save->sethint("If YES, all matrices in semigroup will be saved in a dataset.");
  OutputMult = datasetrow(*g, "Output multiplication table:", "OutputMult", "OutputMultBtn", OutputMultBtn,
                          browsekind::datasetout, "", boxwidth::natural);
  OutputMult->sethint("Name of dataset to contain semigroup multiplication table.");
  OutputSemi = datasetrow(*g, "Output semigroup:", "OutputSemi", "OutputSemiBtn", OutputSemiBtn, browsekind::datasetout,
                          "", boxwidth::natural);
  MaxLen = plainrow(*g, {"MaxLenLabel", "Maximum length of \"words\":", rowend::skip}, "MaxLen");
  MaxLen->sethint("If wordlength is too short, the result may not be a semigroup. Max is 255.");
  addokcancelhelp(*this, "OK", "Cancel");
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

namespace {

bool asksemigroup(const std::string& shown) {
  semigroupsettings& s = semigroupcommandsettings();
  TSemigroupsDlg d;
  d.InputFn->settext(fullpathnames ? shown : nameonly(shown));
  d.Save->settext(s.save ? "Yes" : "No");
  d.OutputMult->settext(s.multablefn);
  d.OutputSemi->settext(s.semigroupfn);
  d.MaxLen->settext(intstr(s.maxlen));
  std::int32_t len = s.maxlen;
  do
    if (!askmodal(d)) return false;
  while (strtoint(*d.MaxLen, len, true, len, 0, 255) != 0);
  s.inputfn = d.InputFn->text();
  s.multablefn = datafolderfn(d.OutputMult->text());
  s.semigroupfn = datafolderfn(d.OutputSemi->text());
  s.maxlen = len;
  bool save = s.save;
  strtobool(d.Save->text(), save, true, s.save);
  s.save = save;
  return true;
}

}  // namespace

std::string runsemigroup(const std::string& name) {
  semigroupsettings& s = semigroupcommandsettings();
  std::string shown = name;
  const bool done = repeatdialogrun(
      [&shown, &s] {
        const bool asked = asksemigroup(shown);
        shown = s.inputfn;
        return asked;
      },
      [&s] { return semigroupanalysis(s); });
  return done ? s.inputfn : std::string();
}

}  // namespace vt
