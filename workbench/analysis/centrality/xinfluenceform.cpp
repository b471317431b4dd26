#include "workbench/analysis/centrality/xinfluenceform.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TInfluenceDlg::TInfluenceDlg() : tform("TInfluenceDlg", "Influence") {
  auto* rows = add<tpanel>("SettingsPanel");
  rows->setflow(tflow::grid, 3);
  InputFnLabel = rows->add<tlabel>("InputFnLabel", "Input dataset:");
  InputFn = rows->add<tedit>("InputFn");
  InputFnLabel->setfocuscontrol(InputFn);
  SpeedButton1 = rows->add<tbutton>("SpeedButton1", "...");
  SpeedButton1->sethint("Browse files");
  CompMethodLabel = rows->add<tlabel>("CompMethodLabel", "Computational Method:");
  CompMethod =
      rows->add<tcombobox>("CompMethod", tcombostyle::dropdown, std::vector<std::string>{"Hubbel", "Katz", "Taylor"});
  CompMethodLabel->setfocuscontrol(CompMethod);
  rows->add<tlabel>("Spacer1", "");
  AttFactorLabel = rows->add<tlabel>("AttFactorLabel", "Attenuation Factor (Beta):");
  AttFactor = rows->add<tedit>("AttFactor");
  AttFactor->sethint("This values should be < reciprocal of the absolute value of the dominant eigenvalue.");
  AttFactorLabel->setfocuscontrol(AttFactor);
  rows->add<tlabel>("Spacer2", "");
  DivideLabel = rows->add<tlabel>("DivideLabel", "Divide matrix by overall sum?:");
  Divide = rows->add<tcombobox>("Divide", tcombostyle::dropdown, std::vector<std::string>{"No", "Yes"});
  Divide->sethint("Yes guarentees that the series will converge.");
  DivideLabel->setfocuscontrol(Divide);
  rows->add<tlabel>("Spacer3", "");
  OutputLabel = rows->add<tlabel>("OutputLabel", "(output) Dyadic influence:");
  Output = rows->add<tedit>("Output");
  OutputLabel->setfocuscontrol(Output);
  SpeedButton3 = rows->add<tbutton>("SpeedButton3", "...");
  SpeedButton3->sethint("Browse files");
  outputvecLabel = rows->add<tlabel>("outputvecLabel", "(output) Overall influence:");
  outputvec = rows->add<tedit>("outputvec");
  outputvecLabel->setfocuscontrol(outputvec);
  SpeedButton2 = rows->add<tbutton>("SpeedButton2", "...");
  SpeedButton2->sethint("Browse files");
  addokcancelhelp(*this);
  activecontrol = OKBtn;
  wirebrowse(*InputFn, SpeedButton1, browsekind::datasetin);
  wirebrowse(*Output, SpeedButton3, browsekind::datasetout);
  wirebrowse(*outputvec, SpeedButton2, browsekind::datasetout);
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (!checknamegiven(*this, *InputFn, "input dataset")) return;
    // A beta that is no number is refused here rather than run as 1E38.
    float b = 0;
    if (strtosingle(AttFactor->text(), b, false, missingvalue) != 0 || b >= missingthreshold) {
      showerror("Not a valid floating point value: " + AttFactor->text());
      AttFactor->setfocus();
      modalresult = mrnone;
    }
  };
  widennamebox(*InputFn);
  widennamebox(*Output);
  widennamebox(*outputvec);
}

namespace {

// Beta shown as it was read: with 2 decimals when they give the same value
// back, else the shortest text that does (0.004 must not reopen as 0.00).
std::string betatext(float beta) {
  const std::string two = realstr(0, 2, beta);
  float back = 0;
  if (strtosingle(two, back, false, missingvalue) == 0 && back == beta) return two;
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, beta, std::chars_format::fixed);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : two;
}

}  // namespace

bool getinfluenceparams() {
  influencesettings& s = influenceoptions();
  TInfluenceDlg d;
  std::string t;
  showdefaultfn(t, s.inputfn, s.dyadicfn);
  d.InputFn->settext(t);
  d.CompMethod->settext(influencemethodname(s.method));
  d.AttFactor->settext(betatext(s.beta));
  d.Divide->settext(yesno(s.divide));
  d.Output->settext(s.dyadicfn);
  d.outputvec->settext(s.nodefn);
  if (d.showmodal() != mrok) return false;
  s.inputfn = d.InputFn->text();
  s.method = influencemethodcode(d.CompMethod->text());
  strtosingle(d.AttFactor->text(), s.beta, true, missingvalue);
  strtobool(d.Divide->text(), s.divide, true, false);
  s.dyadicfn = datafolderfn(d.Output->text());
  s.nodefn = datafolderfn(d.outputvec->text());
  return true;
}

void runinfluence() {
  repeatdialogrun([] { return getinfluenceparams(); }, [] { return influencepass(influenceoptions()); });
}

}  // namespace vt
