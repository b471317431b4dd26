#include "workbench/analysis/centrality/vt_fragmentationform.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

constexpr const char* fragmentationinputhint = "File containing data to be imported.";
constexpr const char* fragmentationoutputhint = "File to contain converted data.";

}  // namespace

TFragmentationCentrality::TFragmentationCentrality() : tform("TFragmentationCentrality", " Fragmentation Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  InputFn->sethint(fragmentationinputhint);
  OutputFn = datasetrow(*files, "Output measures:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  OutputFn->sethint(fragmentationoutputhint);
  OutputFn->settext("Fragmentation");
  Method =
      add<tradiogroup>("Method", "Method",
                       std::vector<std::string>(std::begin(fragmentationmethods), std::end(fragmentationmethods)), 0);
  addokcancelhelp(*this, "&Ok");
  activecontrol = InputFn;
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

fragmentationsettings TFragmentationCentrality::settings() const {
  fragmentationsettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.method = Method->itemindex() == 1 ? 1 : 0;
  return s;
}

void TFragmentationCentrality::OKBtnClick() {
  {
    formrun running(*this, nullptr, CancelBtn);
    try {
      runfragmentation(settings());
    } catch (const forms::escript&) {
      throw;
    } catch (const std::exception& e) {
      sys::reportfailure(e);
    }
  }
  modalresult = mrok;
}

Tfragmentationcentralitydlg::Tfragmentationcentralitydlg()
    : tform("Tfragmentationcentralitydlg", "Fragmentation Centrality") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn = datasetrow(*files, "Input Network:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  InputFn->sethint(fragmentationinputhint);
  OutputFn = datasetrow(*files, "Output network:", "OutputFn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  OutputFn->sethint(fragmentationoutputhint);
  OutputFn->settext("Fragmentation");
  Measure = comborow(*files, "Measure:", "Measure", tcombostyle::dropdownlist,
                     std::vector<std::string>(std::begin(fragmentationmeasures), std::end(fragmentationmeasures)));
  Measure->setitemindex(0);
  auto* type = add<tgroupbox>("DataTypeGroup", "Type of data:");
  type->sethint("Only binary data permitted at present");
  Binary = type->add<tradiobutton>("Binary", "Binary", true);
  Valued = type->add<tradiobutton>("Valued", "Valued");
  Valued->sethint("Not yet implemented. Coming soon.");
  Valued->setenabled(false);
  addokcancelhelp(*this, "&Ok");
  activecontrol = InputFn;
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Tfragmentationcentralitydlg::OKBtnClick() {
  const int index = Measure->itemindex() == 1 ? 1 : 0;
  runfragmentationcentrality(InputFn->text(), OutputFn->text(), fragmentationmeasures[index], index);
  modalresult = mrok;
}

TFragmentationCentrality& fragmentationcentralityform() { return keptform<TFragmentationCentrality>(); }
Tfragmentationcentralitydlg& fragmentationcentralitydlg() { return keptform<Tfragmentationcentralitydlg>(); }

}  // namespace vt
