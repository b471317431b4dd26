#include "workbench/analysis/centrality/vt_unfinishedform.h"

#include <exception>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "textio/ulogfile.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TNBetweenness::TNBetweenness() : tform("TNBetweenness", "N-Betweenness") {
  auto* files = add<tpanel>("Files");
  files->setflow(tflow::grid, 2);
  InputFn =
      labeledfilerow(*files, "Network Dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "", boxwidth::natural);
  outputfn = labeledfilerow(*files, "Output densities:", "outputfn", "outputfnBrowse", outputfnBrowse, "N-Betweenness",
                            boxwidth::natural);
  Panel1 = add<tpanel>("Panel1");
  Panel1->add<tlabel>("Panel1Caption", "Calculates number of times a node is along the shortest path of length n");
  addokcancelhelp(*this);
  InputFnBrowse->onclick = [this] { browsedatasetinlabeled(*InputFn); };
  outputfnBrowse->onclick = [this] { browsedatasetoutlabeled(*outputfn); };
  outputnamebox(*outputfn);
  OKBtn->onclick = [this] { run(); };
}

TForm7::TForm7() : tform("TForm7", " Multiple Centrality Measures") {
  NetFn = add<tlabelededit>("NetFn", "Network dataset:", "");
  OutputFn = add<tlabelededit>("OutputFn", "Output Scores:", "-Cent");
  auto* measures = add<tgroupbox>("MeasuresGroup", "Measures");
  CheckListBox1 = measures->add<tlistbox>(
      "CheckListBox1", std::vector<std::string>{"Degree", "Reach", "Closeness", "Betweenness", "Alpha"});
  auto* options = add<tgroupbox>("OutputOptionsGroup", "Output Options");
  CheckBox1 = options->add<tcheckbox>("CheckBox1", "Raw measures", false);
  CheckBox2 = options->add<tcheckbox>("CheckBox2", "Normalized", true);
  CheckBox3 = options->add<tcheckbox>("CheckBox3", "Centralization", true);
  auto* undefined = add<tgroupbox>("UndefinedDistancesGroup", "Replace undefined distances with");
  RadioButton1 = undefined->add<tradiobutton>("RadioButton1", "N (1 + max possible distance)", true);
  RadioButton2 = undefined->add<tradiobutton>("RadioButton2", "N (1 + max observed distance)", false);
  addokcancelhelp(*this);
  NetFn->onchange = [this] { NetFnChange(); };
}

void TForm7::NetFnChange() { OutputFn->settext(suffixedname(NetFn->text(), "-cent")); }

TNCC::TNCC() : tform("TNCC", " Nearest Common Coordinator") {
  NetFn = add<tlabelededit>("NetFn", "Weighted Tie Network:", "");
  OutputFn = add<tlabelededit>("OutputFn", "Output Scores:", "QMZ");
  Method = add<tradiogroup>("Method", "Method", std::vector<std::string>{"Points"}, 0);
  auto* options = add<tgroupbox>("OptionsGroup", "Options");
  Attenuation = options->add<tlabelededit>("Attenuation", "DisAttenuation:", ".8");
  Iterations = options->add<tlabelededit>("Iterations", "Max iterations:", "10");
  discount = options->add<tlabelededit>("discount", "Outgroup discount:", ".5");
  addokcancelhelp(*this);
  OKBtn->onclick = [this] { run(); };
}

TFlowCentrality::TFlowCentrality() : tform("TFlowCentrality", " Flow Centrality") {
  InputFn = add<tlabelededit>("InputFn", "Input Network:", "");
  OutputFn = add<tlabelededit>("OutputFn", "Output Measures:", "");
  Method = add<tradiogroup>("Method", "Method", std::vector<std::string>{"Induced centrality", "Freeman"}, 1);
  auto* report = add<tgroupbox>("ReportGroup", "Report ...");
  Degree = report->add<tcheckbox>("Degree", "Raw scores", true);
  Eigenvector = report->add<tcheckbox>("Eigenvector", "Normalized", true);
  Progress = add<tprogressbar>("Progress", 100);
  addokcancelhelp(*this);
  OKBtn->onclick = [this] { run(); };
}

void TFlowCentrality::run() {
  try {
    logfile log("MULTIPLE CENTRALITY MEASURES", logbanner);
    log.putfn("Input dataset:", InputFn->text());
    log.putfn("Output dataset:", OutputFn->text());
    log.putstr("Method:", Method->itemindex() >= 0 ? Method->items()[static_cast<std::size_t>(Method->itemindex())]
                                                   : std::string());
    log.lf(1);
    log.closelogfile();
  } catch (const forms::escript&) {
    throw;
  } catch (const std::exception&) {
    showerror("Something bad happened. Not sure what, though. Hopefully user error.");
  }
}

TBoundarySpanning::TBoundarySpanning() : tform("TBoundarySpanning", " Boundary-Spanning Metrics") {
  auto* files = add<tgroupbox>("DatasetsGroup", "Datasets:");
  InputFn = files->add<tlabelededit>("InputFn", "Positive tie dataset:", "");
  Eigenvalues = files->add<tlabelededit>("Eigenvalues", "Negative tie dataset:", "");
  rEigenvectors = files->add<tlabelededit>("rEigenvectors", "(Output) First order measures:", "");
  cEigenVectors = files->add<tlabelededit>("cEigenVectors", "(Output) Second order measures:", "");
  LabeledEdit1 = files->add<tlabelededit>("LabeledEdit1", "Categorical attribute dataset:", "");
  ComboBox1 =
      comborow(*files, {"ComboBox1Label", "Which column:", rowend::none}, "ComboBox1", tcombostyle::dropdown, {});
  addokcancelhelp(*this);
  OKBtn->onclick = [this] { run(); };
}

TExchangePower::TExchangePower() : tform("TExchangePower", "  Exchange Power") {
  auto* files = add<tpanel>("Files");
  files->setflow(tflow::grid, 2);
  InputFn = labeledfilerow(*files, "Input Network Dataset:", "InputFn", "InputFnBrowse", InputFnBrowse, "",
                           boxwidth::natural);
  OutputFn = labeledfilerow(*files, "(Output) Centrality/Power dataset", "OutputFn", "OutputFnBrowse", OutputFnBrowse,
                            "", boxwidth::natural);
  addokcancelhelp(*this);
  InputFn->onchange = [this] { InputFnChange(); };
  InputFnBrowse->onclick = [this] { browsedatasetinlabeled(*InputFn); };
  OutputFnBrowse->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  outputnamebox(*OutputFn);
}

void TExchangePower::InputFnChange() { OutputFn->settext(suffixedpath(InputFn->text(), "-exch")); }

Tgroupcentdegtestdlg::Tgroupcentdegtestdlg()
    : Taskparameters1dlg("Tgroupcentdegtestdlg", "Degree Group Centrality - Test a priori group") {
  pteamfn = datasetrow(*GroupBox1, "Central group:", "pteamfn", "SpeedButton4", SpeedButton4, browsekind::datasetin,
                       "dataset dim integer as in 'BestTeam Column 3'");
  pteamfn->settext("bestteam");
  SpeedButton4->setcaption("..");
  pmaxit = plainrow(*GroupBox1, "Number of permutations:", "pmaxit");
}

TNBetweenness& nbetweennessform() { return keptform<TNBetweenness>(); }
TForm7& form7() { return keptform<TForm7>(); }
TNCC& nccform() { return keptform<TNCC>(); }
TFlowCentrality& flowcentralityform() { return keptform<TFlowCentrality>(); }
TBoundarySpanning& boundaryspanningform() { return keptform<TBoundarySpanning>(); }
TExchangePower& exchangepowerform() { return keptform<TExchangePower>(); }
Tgroupcentdegtestdlg& groupcentdegtestform() { return keptform<Tgroupcentdegtestdlg>(); }

}  // namespace vt
