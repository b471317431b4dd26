/*
 * Lets the user enter the files and parameters of a Markov clustering run and starts it. Changing
 * the input proposes an output name; OK checks the names, then the boxes, then the complete
 * settings, and only then calls runmarkovclustering. The ranges come from the constants that the
 * run itself uses, so form and run cannot disagree about a limit. The parameters stay text all the
 * way, which lets a refusal quote what was typed.
 */
#include "workbench/analysis/subgroups/vt_markovclusteringform.h"

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TMarkovClustering::TMarkovClustering() : tform("TMarkovClustering", " Markov Clustering") {
  auto* files = add<tgroupbox>("Files", "Files");
  files->setflow(tflow::grid, 2);
  InputFn = labeledrow(*files, "Input Dataset", "InputFn", "Inputfnbtn", Inputfnbtn, browsekind::datasetin);
  OutputFn =
      labeledrow(*files, "(Output) Clustering partition", "OutputFn", "evalbtn", evalbtn, browsekind::datasetout);
  auto* options = add<tgroupbox>("Options", "Parameters");
  options->setflow(tflow::vertical);
  // The start values of the parameter boxes repeat the defaults of markovsettings; change them in
  // both places, or a run without the form will differ from an untouched form.
  GammaParam = options->add<tlabelededit>("GammaParam", "Gamma Inflation Factor:", "2");
  GammaParam->sethint("Lower gamma to find fewer, bigger clusters. ");
  LoopGainParam = options->add<tlabelededit>("LoopGainParam", "Diagonal Value:", "1");
  MaxResidualParam = options->add<tlabelededit>("MaxResidualParam", "Maximum Residual:", "0.001");
  PruningThreshholdParam = options->add<tlabelededit>("PruningThreshholdParam", "Pruning Threshhold:", "0.001");
  MaxitParam = options->add<tlabelededit>("MaxitParam", "Maximum Iterations:", "25");
  LumpSingletons = options->add<tcheckbox>("LumpSingletons", "Lump singletons together", true);
  UseSparse = options->add<tcheckbox>("UseSparse", "Use sparse matrix methods", false);
  // The box is hidden but settings() still reads it. It starts unticked, so the form asks for the
  // dense branch unless code ticks it.
  UseSparse->setvisible(false);
  OKBtn = addokbutton(*this, "&OK", "OKBtn");
  CancelBtn = buttons().add<tbutton>("CancelBtn", "&Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "&Help");
  activecontrol = InputFn;

  InputFn->onchange = [this] { InputFnChange(); };
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

// Overwrites the output box on each change of the input, including a name typed there by hand.
void TMarkovClustering::InputFnChange() { OutputFn->settext(suffixedname(InputFn->text(), "-mcl")); }

markovsettings TMarkovClustering::settings() const {
  markovsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  // Blanks around a number are cut here, so the check, the log and the run all see the same text;
  // " 2 " becomes "2".
  s.gamma = trimblanks(GammaParam->text());
  s.loopgain = trimblanks(LoopGainParam->text());
  s.maxresidual = trimblanks(MaxResidualParam->text());
  s.pruning = trimblanks(PruningThreshholdParam->text());
  s.maxit = trimblanks(MaxitParam->text());
  s.lumpsingletons = LumpSingletons->checked();
  s.sparse = UseSparse->checked();
  return s;
}

void TMarkovClustering::OKBtnClick() {
  if (!checkinputfn(*this, InputFn->text()) || !checknamegiven(*this, *OutputFn, "output dataset")) return;
  // A parameter that is no number in its range keeps the form open with
  // what was typed.
  for (const auto& [box, r] :
       {std::pair{GammaParam, markovgamma}, std::pair{LoopGainParam, markovloopgain},
        std::pair{MaxResidualParam, markovresidual}, std::pair{PruningThreshholdParam, markovpruning}})
    if (!realboxok(*this, *box, r.lo, r.hi, false, r.loopen)) return;
  if (!wholeboxok(*this, *MaxitParam, markovmaxitlo, INT32_MAX)) return;
  // Tests the very record that the run will get, after the boxes were tested one by one. Resetting
  // modalresult keeps the OK button from closing the form when this check refuses.
  if (std::string bad; !markovnumbersvalid(settings(), bad)) {
    showerror(bad);
    modalresult = mrnone;
    return;
  }
  // The result is not needed here, because the run reports its own failures.
  runmarkovclustering(settings());
}

TMarkovClustering& markovclusteringform() { return keptform<TMarkovClustering>(); }

}  // namespace vt
