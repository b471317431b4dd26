#include "workbench/analysis/ego/egoattributeform.h"

#include <exception>
#include <iterator>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

void egoattributepicker::build(tcontainer& parent, const std::string& browsename) {
  auto* attr = parent.add<tpanel>("PanelAttr", tflow::horizontal);
  InputAttrFn = labeledfilerow(*attr, "Input Attribute dataset:", "InputAttrFn", browsename, browse);
  auto* dim = parent.add<tpanel>("PanelDim", tflow::horizontal);
  Dimension = comborow(*dim, {"LabelDim", "Dimension:", rowend::none}, "Dimension", tcombostyle::dropdownlist,
                       {"Column", "Row"});
  Dimension->setitemindex(0);
  DimensionValue =
      comborow(*dim, {"LabelValue", "Value:", rowend::none}, "DimensionValue", tcombostyle::dropdownlist, {});
  InputAttrFn->onchange = [this] { InputAttrFnChange(); };
  Dimension->onchange = [this] { DimensionChange(); };
  browse->onclick = [this] { browsedatasetinlabeled(*InputAttrFn); };
}

void egoattributepicker::setlabels() {
  DimensionValue->setitems({});
  const std::string name = InputAttrFn->text();
  if (!dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) return;
  std::vector<std::string> labels;
  if (!firstitem.empty()) labels.push_back(firstitem);
  const bool rows = dimension() == 1;
  const std::int32_t count = rows ? h.nr : h.nc;
  for (std::int32_t i = 1; i <= count; ++i) labels.push_back(rows ? h.getrowlabel(i) : h.getcollabel(i));
  DimensionValue->setitems(labels);
  const auto first = firstitem.empty() ? std::size_t{0} : std::size_t{1};
  if (labels.size() > first) DimensionValue->setitemindex(static_cast<int>(first));
}

void egoattributepicker::InputAttrFnChange() {
  if (dsexists(InputAttrFn->text())) setlabels();
}

void egoattributepicker::DimensionChange() {
  if (dsexists(InputAttrFn->text())) setlabels();
  else showerror("Need to enter valid attribute filename.");
}

std::int32_t egoattributepicker::dimension() const {
  const std::string d = Dimension->text();
  return d == "Column" ? 0 : d == "Row" ? 1 : -1;
}

std::string egoattributepicker::describe() const {
  return InputAttrFn->text() + " " + Dimension->text() + " " + std::to_string(DimensionValue->itemindex()) + ":" +
         DimensionValue->text();
}

tegoattributeform::tegoattributeform(const std::string& name, const std::string& caption,
                                     const std::string& outputlabel, const std::string& suffix,
                                     std::int32_t defaulttype)
    : tform(name, caption) {
  auto* net = add<tpanel>("InputNetPanel", tflow::horizontal);
  InputNetFn = labeledfilerow(*net, "Input Network Dataset:", "InputNetFn", "SpeedButton1", SpeedButton1);
  attribute.build(*this, "SpeedButton2");
  auto* out = add<tpanel>("OutputPanel", tflow::horizontal);
  OutputFn = labeledfilerow(*out, outputlabel, "OutputFn", "SpeedButton3", SpeedButton3);
  EgoNetType =
      add<tradiogroup>("EgoNetType", "Definition of Ego Network",
                       std::vector<std::string>(std::begin(egonettypeitems), std::end(egonettypeitems)), defaulttype);
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this, suffix] { OutputFn->settext(suffixedpath(InputNetFn->text(), suffix)); };
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*InputNetFn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  outputnamebox(*OutputFn);
}

void tegoattributeform::finish(std::int32_t helptopic, std::function<void()> run) {
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  OKBtn = buttons().add<tbutton>("OKBtn", "OK");
  CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "Help");
  OKBtn->onclick = [this, run] { guarded(run); };
  HelpBtn->onclick = [helptopic] { showhelpcontext(helptopic); };
}

void tegoattributeform::guarded(const std::function<void()>& run) {
  formrun running(*this, ProgressBar1, CancelBtn);
  try {
    run();
  } catch (const forms::escript&) {
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

egoattributesettings tegoattributeform::commonsettings() const {
  egoattributesettings s;
  s.inputfn = InputNetFn->text();
  s.attrfn = attribute.InputAttrFn->text();
  s.dimension = attribute.dimension();
  s.value = attribute.DimensionValue->itemindex() + 1;
  s.attrdescription = attribute.describe();
  s.egotype = EgoNetType->itemindex() < 0 ? 0 : EgoNetType->itemindex();
  s.egotypecaption = egonettypeitems[s.egotype];
  s.outputfn = OutputFn->text();
  return s;
}

}  // namespace vt
