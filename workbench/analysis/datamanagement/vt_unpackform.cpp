/*
 * Fills a fresh Unpack dialog from the settings kept for the program run, writes the accepted
 * answers back to them, and hands them to unpackdataset, repeating through repeatdialogrun. Since
 * both steps share the one settings object, a repeated round opens with the previous answers.
 */
#include "workbench/analysis/datamanagement/vt_unpackform.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "workbench/analysis/datamanagement/dmframeform.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TUnPackDlg::TUnPackDlg() : tform("TUnPackDlg", "Unpack") {
  auto* g = add<tpanel>("FilesPanel");
  g->setflow(tflow::grid, 3);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  InputFn->sethint("Enter name of file containing input network.");
  WhichRels = plainrow(*g, {"WhichRelsLabel", "Which relations to unpack:", rowend::none}, "WhichRels");
  WhichRels->sethint("Enter list of numbers such as \"1 3 5\" or \"2 to 7\"");
  WhichRelsL = g->add<tbutton>("WhichRelsL", "L");
  WhichRelsL->sethint("Select Labels");
  // The handler reads InputFn when clicked, so the labels offered belong to the dataset named at
  // that moment.
  WhichRelsL->onclick = [this] { picklabels(*WhichRels, InputFn->text(), "M"); };
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

std::string rununpack() {
  unpacksettings& s = unpackcommandsettings();
  repeatdialogrun(
      [&s] {
        TUnPackDlg d;
        d.InputFn->settext(s.inputfn);
        d.WhichRels->settext(s.relations);
        // Cancel leaves before anything is stored, so the kept answers stay as they were.
        if (!askmodal(d)) return false;
        s.inputfn = stripext(d.InputFn->text());
        s.relations = d.WhichRels->text();
        return true;
      },
      [&s] { return unpackdataset(s); });
  return {};
}

}  // namespace vt
