#include "workbench/analysis/statistics/dyadic/xp1form.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/statistics/dyadic/xp1.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TP1Dialog::TP1Dialog() : tform("TP1Dialog", "P1") {
  tgroupbox* g = add<tgroupbox>("SettingsGroup", "");
  g->setflow(tflow::grid, 3);
  InputFn = filerow(*g, "Input dataset:", "InputFn", "SpeedButton1", SpeedButton1, "Browse files");
  OutputPar = filerow(*g, "Output alpha && beta:", "OutputPar", "SpeedButton3", SpeedButton3, "Browse files");
  OutputExp = filerow(*g, "Output expected values:", "OutputExp", "SpeedButton2", SpeedButton2, "Browse files");
  OutputRes = filerow(*g, "Output residuals:", "OutputRes", "SpeedButton4", SpeedButton4, "Browse files");
  OutputPart = filerow(*g, "Output partition:", "OutputPart", "SpeedButton5", SpeedButton5, "Browse files");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  SpeedButton1->onclick = [this] { browsedatasetin(*InputFn); };
  InputFn->ondblclick = SpeedButton1->onclick;
  SpeedButton3->onclick = [this] { browsedatasetout(*OutputPar); };
  outputnamebox(*OutputPar);
  OutputPar->ondblclick = SpeedButton3->onclick;
  SpeedButton2->onclick = [this] { browsedatasetout(*OutputExp); };
  outputnamebox(*OutputExp);
  OutputExp->ondblclick = SpeedButton2->onclick;
  SpeedButton4->onclick = [this] { browsedatasetout(*OutputRes); };
  outputnamebox(*OutputRes);
  OutputRes->ondblclick = SpeedButton4->onclick;
  SpeedButton5->onclick = [this] { browsedatasetout(*OutputPart); };
  outputnamebox(*OutputPart);
  // As the program has it, double-clicking the partition box browses for the residuals.
  OutputPart->ondblclick = SpeedButton4->onclick;
}

namespace {

// True on OK with the answers stored, false on Cancel.
bool askp1(std::string& input, p1settings& s) {
  TP1Dialog d;
  if (fullpathnames) {
    d.InputFn->settext(input);
    d.InputFn->setselstart(static_cast<int>(input.size()));
  } else {
    d.InputFn->settext(barename(input));
  }
  auto shown = [](const std::string& name) { return fullpathnames ? name : barename(name); };
  d.OutputPar->settext(shown(s.alphabeta));
  d.OutputExp->settext(shown(s.expected));
  d.OutputRes->settext(shown(s.residuals));
  d.OutputPart->settext(shown(s.partition));
  if (!askmodal(d)) return false;
  input = d.InputFn->text();
  s.alphabeta = datafolderfn(d.OutputPar->text());
  s.expected = datafolderfn(d.OutputExp->text());
  s.residuals = datafolderfn(d.OutputRes->text());
  s.partition = datafolderfn(d.OutputPart->text());
  return true;
}

}  // namespace

std::string runp1(std::string input) {
  p1settings& s = p1settingsnow();
  repeatdialogrun([&] { return askp1(input, s); }, [&] { return p1pass(input, s); });
  return input;
}

}  // namespace vt
