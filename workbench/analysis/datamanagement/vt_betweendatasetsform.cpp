#include "workbench/analysis/datamanagement/vt_betweendatasetsform.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

Tbetweendatasetaggregations::Tbetweendatasetaggregations()
    : tform("Tbetweendatasetaggregations", "Matrix Operations Between Datasets") {
  add<tlabel>("InputsLabel", "Input Datasets:");
  Memo1 = add<tmemo>("Memo1");
  BrowseBtn = add<tbutton>("BrowseBtn", "Browse");
  ClearBtn = add<tbutton>("ClearBtn", "Clear");
  auto* g = add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  pOperation = comborow(*g, "Function:", "pOperation", tcombostyle::dropdownlist, betweenfunctions);
  pOutputfn = datasetrow(*g, "Output Dataset:", "pOutputfn", "OutputBtn", OutputBtn, browsekind::datasetout, "",
                         boxwidth::natural);
  auto* o = add<tgroupbox>("OptionsGroup", "Options");
  pBooleanMath = o->add<tcheckbox>("pBooleanMath", "Use boolean math");
  pdiagonal = o->add<tcheckbox>("pdiagonal", "Ignore diagonal in square matrices");
  pMissing = o->add<tcheckbox>("pMissing", "Data may contain missing values", true);
  pMissing->sethint("Some operations are faster if data are guaranteed not to have missing values");
  Progress = add<tprogressbar>("Progress");
  addokcancelhelp(*this, "OK", "Cancel");
  // The shared open dialog fills a box; a hidden one takes its choice.
  tedit* scratch = add<tedit>("BrowseChoice");
  scratch->setvisible(false);
  BrowseBtn->onclick = [this, scratch] {
    browsedatasetin(*scratch);
    if (!scratch->text().empty()) Memo1->addline(scratch->text());
    scratch->settext("");
  };
  ClearBtn->onclick = [this] { Memo1->clear(); };
  pOperation->onchange = [this] { proposeoutput(); };
  pOperation->onexit = [this] { proposeoutput(); };
  onactivate = [this] {
    pOperation->setitemindex(0);
    proposeoutput();
  };
  OKBtn->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Tbetweendatasetaggregations::proposeoutput() { pOutputfn->settext("bda-" + pOperation->text()); }

void Tbetweendatasetaggregations::BitBtn1Click() {
  betweensettings s;
  s.outputfn = datafolderfn(pOutputfn->text());
  pOutputfn->settext(s.outputfn);
  s.inputs = Memo1->lines();
  s.function = std::max(pOperation->itemindex(), 0);
  s.booleanmath = pBooleanMath->checked();
  s.ignorediagonal = pdiagonal->checked();
  s.maybemissing = pMissing->checked();
  runbetweenaggregations(s);
}

Tbetweendatasetaggregations& betweenaggregationsform() { return keptform<Tbetweendatasetaggregations>(); }

Tbetweendatasetcombinationsdlg::Tbetweendatasetcombinationsdlg()
    : tform("Tbetweendatasetcombinationsdlg", "Boolean Combinations Between Datasets ") {
  static const char* const opnames[] = {"pOperator1", "poperator2", "pOperator3"};
  static const char* const valuenames[] = {"pValue1", "pvalue2", "pValue3"};
  auto* g = add<tgroupbox>("IfGroup", "If ...");
  g->add<tlabel>("NoteLabel", "Note: Expressions evaluated in the order they are given.");
  auto* rows = g->add<tpanel>("ConditionsPanel");
  rows->setflow(tflow::grid, 5);
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    pCondition[k] = rows->add<tcheckbox>("pCondition" + n, "");
    pRelation[k] = rows->add<tedit>("pRelation" + n);
    pRelation[k]->settext("Dataset name");
    RelationBtn[k] = rows->add<tbutton>("RelationBtn" + n, "...");
    pOperator[k] = rows->add<tcombobox>(opnames[k], tcombostyle::dropdownlist,
                                        std::vector<std::string>{"Operator", ">", ">=", "=", "<=", "<"});
    pOperator[k]->setitemindex(0);
    pValue[k] = rows->add<tedit>(valuenames[k]);
    pValue[k]->settext("Value");
    if (k < 2) {
      rows->skip();
      pBoolean[k] = rows->add<tcombobox>("pBoolean" + n, tcombostyle::dropdownlist,
                                         std::vector<std::string>{"Boolean:", "AND", "OR"});
      pBoolean[k]->setitemindex(1);
      rows->skip();
      rows->skip();
      rows->skip();
    }
    wirebrowsebutton(*pRelation[k], *RelationBtn[k], browsekind::datasetin);
    pRelation[k]->onchange = [this, k] {
      pCondition[k]->setchecked(true);
      if (pOperator[k]->itemindex() <= 0) pOperator[k]->setitemindex(1);
      if (pValue[k]->text() == "Value") pValue[k]->settext("0");
    };
    pRelation[k]->onenter = [this, k] {
      if (pRelation[k]->text() == "Dataset name") pRelation[k]->settext("");
    };
  }
  auto* t = add<tgroupbox>("ThenGroup", "Then ...");
  t->setflow(tflow::grid, 3);
  pThenValue = plainrow(*t, {"pThenValueLabel", "=", rowend::skip}, "pThenValue", "1");
  pElseValue = plainrow(*t, {"pElseValueLabel", "Else =", rowend::skip}, "pElseValue", "0");
  Outputfn =
      datasetrow(*t, "Output:", "Outputfn", "OutputBtn", OutputBtn, browsekind::datasetout, "", boxwidth::natural);
  Outputfn->settext("BooleanCombo");
  addokcancelhelp(*this, "OK", "Cancel");
  OKBtn->onclick = [this] { BitBtn1Click(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void Tbetweendatasetcombinationsdlg::BitBtn1Click() {
  if (!realboxok(*this, *pThenValue) || !realboxok(*this, *pElseValue)) return;
  booleansettings s;
  for (int k = 0; k < 3; ++k) {
    s.cond[k].checked = pCondition[k]->checked();
    s.cond[k].dataset = pRelation[k]->text();
    s.cond[k].op = pOperator[k]->text();
    s.cond[k].value = pValue[k]->text();
  }
  for (int k = 0; k < 2; ++k) s.joiner[k] = pBoolean[k]->text();
  s.thenvalue = pThenValue->text();
  s.elsevalue = pElseValue->text();
  s.outputfn = Outputfn->text();
  const int r = runbooleancombinations(s);
  if (r == 1) modalresult = mrcancel;
  if (r == 2) modalresult = mrnone;
}

Tbetweendatasetcombinationsdlg& booleancombinationsform() { return keptform<Tbetweendatasetcombinationsdlg>(); }

}  // namespace vt
