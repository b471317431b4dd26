/*
 * Builds the dialog of the raw matrix export, keeps its boxes in step with each other and runs the
 * export on OK. Typing in a text box selects the radio button it belongs to, and a matrix
 * separator switches the end-of-line marker on through checkendofline. OK checks the number boxes
 * first and then passes the result of settings, read from the boxes at that moment, to
 * exportrawfile.
 */
#include "workbench/exchange/xexportrawfileform.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmat3ds.h"
#include "platform/system/localenumbers.h"
#include "platform/system/process.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "coreforms/boxreaders.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form --------------------------------------------------------------------

TExportRawDataFile::TExportRawDataFile() : tform("TExportRawDataFile", "  Export VANTOR Dataset as Raw Text File") {
  auto* files = add<tgroupbox>("FilesGroup", "Files");
  files->setflow(tflow::grid, 3);
  InputFn = filerow(*files, "VANTOR dataset:", "InputFn", "InputBtn", InputBtn, "");
  OutputFn = filerow(*files, "Text file to output:", "OutputFn", "OutputBtn", OutputBtn, "");
  auto* values = add<tgroupbox>("ValuesGroup", "");
  values->setflow(tflow::grid, 2);
  MissingText = plainrow(*values, {"MissingTextLabel", "Write missing values as:", rowend::none}, "MissingText", "NA");
  DecimalPlaces = plainrow(*values, {"DecimalPlacesLabel", "Decimal places:", rowend::none}, "DecimalPlaces", "3");
  auto* mats = add<tgroupbox>("MatrixSepGroup", "Separate matrices with ...");
  MatrixSep = mats->add<tradiogroup>("MatrixSep", "", std::vector<std::string>{"Nothing", "Other"}, 0);
  MatrixSepText = mats->add<tedit>("MatrixSepText");
  EndOfLine = mats->add<tcheckbox>("EndOfLine", "End-of-line marker", false);
  auto* nums = add<tgroupbox>("NumberSepGroup", "Separate numbers with ...");
  NumberSep =
      nums->add<tradiogroup>("NumberSep", "", std::vector<std::string>{"Nothing", "Blank space", "Tab", "Other"}, 0);
  NumberSepText = nums->add<tedit>("NumberSepText");
  auto* widths = add<tgroupbox>("FieldWidthGroup", "Field width");
  FieldWidth = widths->add<tradiogroup>("FieldWidth", "", std::vector<std::string>{"Variable", "Fixed"}, 1);
  WidthText = widths->add<tedit>("WidthText", "8");
  WidthText->boxcaption = "Field width:";
  FormatHelp = add<tbutton>("FormatHelp", "Number format strings ...");
  addokcancel(*this, "&OK", "&Cancel");

  wirebrowsebutton(*InputFn, *InputBtn, browsekind::datasetin);
  // The output name follows each change of the input, so a name typed there earlier is replaced.
  InputFn->onchange = [this] { OutputFn->settext(barename(InputFn->text()) + ".txt"); };
  FieldWidth->onclick = [this] {
    // Variable fields have no padding to keep numbers apart: 1.000 and 2.000 would run together as
    // 1.0002.000. The blank is therefore selected, though another separator can still be chosen
    // afterwards.
    if (FieldWidth->itemindex() == 0) NumberSep->setitemindex(1);
    checkendofline();
  };
  WidthText->onchange = [this] {
    if (FieldWidth->itemindex() != 1) FieldWidth->setitemindex(1);
    const std::string t = trimblanks(WidthText->text());
    // The text is set only when trimming changed it, so a handler called again by this line finds
    // nothing left to do.
    if (t != WidthText->text()) WidthText->settext(t);
  };
  MatrixSepText->onchange = [this] {
    if (MatrixSep->itemindex() != 1) MatrixSep->setitemindex(1);
    checkendofline();
  };
  NumberSepText->onchange = [this] {
    // Other is item 3 here but item 1 in MatrixSep.
    if (NumberSep->itemindex() != 3) NumberSep->setitemindex(3);
  };
  NumberSep->onclick = [this] {
    if (NumberSep->itemindex() == 3) checkendofline();
  };
  onactivate = [this] { checkendofline(); };
  FormatHelp->onclick = [] { sys::opendocument("https://en.cppreference.com/w/c/io/fprintf"); };
  OKBtn->onclick = [this] {
    // A width is read only where the fields are fixed.
    if (!wholeboxok(*this, *DecimalPlaces, 0, reportdecimalsmax) ||
        (FieldWidth->itemindex() == 1 && !wholeboxok(*this, *WidthText, 1, reportwidthmax)))
      return;
    exportrawfile(settings());
  };
}

// This only switches the marker on. Going back to Nothing does not clear it, and text left in the
// separator box counts even while Nothing is selected.
void TExportRawDataFile::checkendofline() {
  if (MatrixSep->itemindex() == 1 || !MatrixSepText->text().empty()) EndOfLine->setchecked(true);
}

exportrawfilesettings TExportRawDataFile::settings() const {
  exportrawfilesettings s;
  s.inputfn = InputFn->text();
  s.outputfn = OutputFn->text();
  s.missingtext = MissingText->text();
  if (!standardint(trimblanks(DecimalPlaces->text()), s.decimals)) s.decimals = 0;
  s.fixed = FieldWidth->itemindex() == 1;
  // With variable fields OK does not check this box, so it may hold no number. The 0 is then not
  // used, because the export reads the width only when fixed is set.
  if (!standardint(trimblanks(WidthText->text()), s.width)) s.width = 0;
  // The cases follow the order of the items given to NumberSep in the constructor, so a new item
  // has to be added in both places.
  switch (NumberSep->itemindex()) {
    case 1:
      s.numbersep = " ";
      break;
    case 2:
      s.numbersep = "\t";
      break;
    case 3:
      s.numbersep = NumberSepText->text();
      break;
    default:
      s.numbersep.clear();
      break;
  }
  s.othermatrixsep = MatrixSep->itemindex() == 1;
  // The text is copied whatever the radio button says; othermatrixsep decides whether it is
  // written.
  s.matrixsep = MatrixSepText->text();
  s.endofline = EndOfLine->checked();
  return s;
}

TExportRawDataFile& exportrawfileform() { return keptform<TExportRawDataFile>(); }

}  // namespace vt
