/*
 * Asks for the two datasets and the options of the old QAP correlation, and repeats dialog and run
 * until a run completes or the user cancels. The form only lays out its controls; the asking
 * function fills it from the remembered settings and reads it back after OK. Both steps work on
 * one settings object held by reference, so the next opening shows the last answers.
 */
#include "workbench/analysis/statistics/qap/xqapcorroldform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/statistics/qap/xqapcorrold.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// True on OK with the answers stored, false on Cancel (or OK on a dataset
// that does not exist, which closes the dialog as cancelled).
bool askqapcorrelationold(qapcorroldsettings& s) {
  TQAPDialog d;
  std::string t;
  showdefaultfn(t, s.observed, "");
  d.InputData->settext(t);
  d.InputStruct->settext(s.structure);
  d.NoPerms->settext(intstr(s.nperm));
  d.Diagonal->settext(s.diagonal ? "YES" : "NO");
  randomize();
  // The new seed is stored before the dialog shows, so it changes even on Cancel; the other
  // answers change only on OK.
  s.seed = 1 + static_cast<std::int32_t>(randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  // A count or seed that does not read shows the dialog again as typed.
  std::int32_t nperm = s.nperm, seed = s.seed;
  do
    if (!askmodal(d) || !dsexists(d.InputData->text())) return false;
  while (strtoint(*d.NoPerms, nperm, true, nperm, 0, INT32_MAX) != 0 || strtoint(*d.RandomSeed, seed, true, seed) != 0);
  s.structure = d.InputStruct->text();
  s.nperm = nperm;
  strtobool(d.Diagonal->text(), s.diagonal, true, false);
  s.seed = seed;
  s.observed = d.InputData->text();
  return true;
}

}  // namespace

TQAPDialog::TQAPDialog() : tform("TQAPDialog", "QAP") {
  auto* g = add<tgroupbox>("SettingsGroup", "");
  // Three columns: a row without a browse button needs its spacer label in the third cell, or the
  // rows below would shift.
  g->setflow(tflow::grid, 3);
  InputData = datasetrow(*g, "1st data matrix:", "InputData", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  InputStruct = datasetrow(*g, "2nd data matrix:", "InputStruct", "SpeedButton2", SpeedButton2, browsekind::datasetin);
  NoPerms = plainrow(*g, {"NoPermsLabel", "Number of permutations:", "Spacer1"}, "NoPerms");
  RandomSeed = plainrow(*g, {"RandomSeedLabel", "Random Number Seed:", "Spacer2"}, "RandomSeed");
  Diagonal = comborow(*g, {"DiagonalLabel", "Treat diagonals as valid:", "Spacer3"}, "Diagonal", tcombostyle::dropdown,
                      {"Yes", "No"});
  addokcancelhelp(*this);
  activecontrol = InputData;
  // HelpBtn is not set in this constructor itself, so addokcancelhelp has to come first.
  HelpBtn->onclick = [] { showhelpcontext(3100); };
}

std::string runqapcorrelationold() {
  qapcorroldsettings& s = qapcorroldsettingsnow();
  std::string name;
  // name stays empty when no pass completed.
  if (repeatdialogrun([&] { return askqapcorrelationold(s); }, [&] { return qapcorroldpass(s); })) name = s.observed;
  return name;
}

}  // namespace vt
