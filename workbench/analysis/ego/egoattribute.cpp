#include "workbench/analysis/ego/egoattribute.h"

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

const char* const egonettypeitems[4] = {"Both incoming and outgoing ties", "Outgoing ties only", "Incoming ties only",
                                        "Reciprocal ties only"};

void egoattributepicker::build(tcontainer& parent, const std::string& browsename) {
  auto* attr = parent.add<tpanel>("PanelAttr", tflow::horizontal);
  InputAttrFn = attr->add<tlabelededit>("InputAttrFn", "Input Attribute dataset:");
  widennamebox(*InputAttrFn);
  browse = attr->add<tbutton>(browsename, "...");
  auto* dim = parent.add<tpanel>("PanelDim", tflow::horizontal);
  Dimension = dim->addlabelled<tcombobox>("LabelDim", "Dimension:", "Dimension", tcombostyle::dropdownlist,
                                          std::vector<std::string>{"Column", "Row"});
  Dimension->setitemindex(0);
  DimensionValue = dim->addlabelled<tcombobox>("LabelValue", "Value:", "DimensionValue", tcombostyle::dropdownlist);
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
  const bool rows = dimension() == 1;
  const std::int32_t count = rows ? h.nr : h.nc;
  for (std::int32_t i = 1; i <= count; ++i) labels.push_back(rows ? h.getrowlabel(i) : h.getcollabel(i));
  DimensionValue->setitems(labels);
  if (!labels.empty()) DimensionValue->setitemindex(0);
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

bool getegoattribute(const std::string& name, std::int32_t dimension, std::int32_t k, std::vector<double>& attr) {
  if (dimension != 0 && dimension != 1) return true;
  tsmatds a;
  if (!a.load(name)) return false;
  const std::int32_t count = dimension == 0 ? a.nr : a.nc;
  if (k < 1 || k > (dimension == 0 ? a.nc : a.nr)) return false;
  attr.assign(static_cast<std::size_t>(count), 0);
  for (std::int32_t i = 1; i <= count; ++i)
    attr[static_cast<std::size_t>(i - 1)] = static_cast<double>(dimension == 0 ? a.fget(i, k) : a.fget(k, i));
  return true;
}

bool prepareegonetmatrix(tmat& m, std::int32_t type, bool checksquare) {
  if (checksquare && (type == egoboth || type == egoreciprocal) && m.nr != m.nc) {
    showerror("Network matrix must be square.");
    return false;
  }
  switch (type) {
    case egoboth:
      m.symmetrize(1);
      return true;
    case egoincoming:
      return m.transposesquarematrix();
    case egoreciprocal:
      m.symmetrize(2);
      return true;
    default:
      return true;
  }
}

}  // namespace vt
