#include "workbench/analysis/centrality/xinfluenceform.h"

#include <cfloat>
#include <charconv>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TInfluenceDlg::TInfluenceDlg() : tform("TInfluenceDlg", "Influence") {
  auto* rows = add<tpanel>("SettingsPanel");
  rows->setflow(tflow::grid, 3);
  InputFn = datasetrow(*rows, {"InputFnLabel", "Input dataset:", {}, &InputFnLabel}, "InputFn", "SpeedButton1",
                       SpeedButton1, browsekind::datasetin);
  CompMethod = comborow(*rows, {"CompMethodLabel", "Computational Method:", "Spacer1", &CompMethodLabel}, "CompMethod",
                        tcombostyle::dropdown, {"Hubbel", "Katz", "Taylor"});
  AttFactor =
      plainrow(*rows, {"AttFactorLabel", "Attenuation Factor (Beta):", "Spacer2", &AttFactorLabel}, "AttFactor");
  AttFactor->sethint("This values should be < reciprocal of the absolute value of the dominant eigenvalue.");
  Divide = comborow(*rows, {"DivideLabel", "Divide matrix by overall sum?:", "Spacer3", &DivideLabel}, "Divide",
                    tcombostyle::dropdown, {"No", "Yes"});
  Divide->sethint("Yes guarentees that the series will converge.");
  Output = datasetrow(*rows, {"OutputLabel", "(output) Dyadic influence:", {}, &OutputLabel}, "Output", "SpeedButton3",
                      SpeedButton3, browsekind::datasetout);
  outputvec = datasetrow(*rows, {"outputvecLabel", "(output) Overall influence:", {}, &outputvecLabel}, "outputvec",
                         "SpeedButton2", SpeedButton2, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = OKBtn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
  OKBtn->onclick = [this] {
    if (!checknamegiven(*this, *InputFn, "input dataset")) return;
    // A beta that is no number is refused here rather than run as 1E38.
    if (!realboxok(*this, *AttFactor, -FLT_MAX, FLT_MAX)) AttFactor->setfocus();
  };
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
  strtosingle(*d.AttFactor, s.beta, true, missingvalue);
  strtobool(d.Divide->text(), s.divide, true, false);
  s.dyadicfn = datafolderfn(d.Output->text());
  s.nodefn = datafolderfn(d.outputvec->text());
  return true;
}

void runinfluence() {
  repeatdialogrun([] { return getinfluenceparams(); }, [] { return influencepass(influenceoptions()); });
}

}  // namespace vt
