/*
 * Collects a list of DL files in a memo and hands it to one of two imports when OK is pressed.
 * Browsing appends names to the memo, which can also be emptied, and files() turns its lines into
 * the list. The radio choice drives both the visibility of the output name row and the branch
 * taken on OK, so the order of its two items matters. The constructor builds the controls first
 * and connects the handlers last, since the handlers use those controls.
 */
#include "workbench/exchange/ximportmultipledlform.h"

#include <algorithm>
#include <memory>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utvt5dataset.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "formats/dl/udldataset.h"
#include "formats/dl/udlheader.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"
#include "workbench/shell/formrows.h"

namespace vt {

using namespace vt::forms;

// ---- the form -------------------------------------------------------------------

Timportmultipledl::Timportmultipledl() : tform("Timportmultipledl", "Import Multiple DL Files") {
  GroupBox1 = add<tgroupbox>("GroupBox1", "Input Files");
  Memo1 = GroupBox1->add<tmemo>("Memo1");
  // Keeps a long path on one line of the memo, where a line stands for a file.
  Memo1->setwordwrap(false);
  Edit1 = GroupBox1->add<tedit>("Edit1");
  Edit1->setvisible(false);
  auto* row = GroupBox1->add<tpanel>("FileButtonsPanel");
  row->setflow(tflow::horizontal);
  AddButton = row->add<tbutton>("AddButton", "Browse");
  Button1 = row->add<tbutton>("Button1", "Clear");
  GroupBox2 = add<tgroupbox>("GroupBox2", "Output Files");
  RadioGroup1 = GroupBox2->add<tradiogroup>(
      "RadioGroup1", "Option",
      std::vector<std::string>{"Load all data into a single dataset with multiple relations",
                               "Load each file into a separate dataset"},
      1);
  auto* name = GroupBox2->add<tpanel>("OutputNamePanel");
  name->setflow(tflow::horizontal);
  poutput = filerow(*name, {"Label1", "Name of combined dataset:", {}, &Label1}, "poutput", "outputbrowsebutton",
                    outputbrowsebutton, "", boxwidth::natural);
  poutput->settext("Multiple");
  outputnamebox(*poutput);
  OkButton = buttons().add<tbutton>("OkButton", "OK", mrok);
  OkButton->setdefault(true);
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "Cancel", mrcancel);
  BitBtn3->setcancel(true);
  BitBtn4 = buttons().add<tbutton>("BitBtn4", "Help");

  onactivate = [this] { FormActivate(); };
  RadioGroup1->onclick = [this] { RadioGroup1Click(); };
  AddButton->onclick = [this] { AddButtonClick(); };
  Button1->onclick = [this] { Button1Click(); };
  outputbrowsebutton->onclick = [this] { outputbrowsebuttonClick(); };
  OkButton->onclick = [this] { OkButtonClick(); };
  BitBtn4->onclick = [] { showhelpcontext(0); };  // the command names no topic of its own
  // Brings the output name row into step with the initial choice before any click.
  RadioGroup1Click();
}

void Timportmultipledl::FormActivate() {
  RadioGroup1Click();
  // The dialog comes from stddialogs() and is not this form's own, so its filter is set again at
  // each activation.
  stddialogs().OpenTextDlg->filter = "Text files|*.txt;*.prn;*.dl|All files|*.*";
}

// The combined name is passed on only for item 0, so its box, label and button are hidden for any
// other choice.
void Timportmultipledl::RadioGroup1Click() {
  const bool one = RadioGroup1->itemindex() == 0;
  poutput->setvisible(one);
  Label1->setvisible(one);
  outputbrowsebutton->setvisible(one);
}

void Timportmultipledl::AddButtonClick() {
  stddialogs().OpenTextDlg->initialdir = sys::currentfolder();
  // The hidden box carries the dialog's answer. Emptied first, it cannot add the previous
  // selection again when nothing is chosen.
  Edit1->settext("");
  browsetextin(*Edit1, ofallowmultiselect);
  const std::string chosen = Edit1->text();
  if (chosen.empty()) return;
  for (const auto& f : splitcommatext(chosen)) Memo1->addline(f);
}

void Timportmultipledl::Button1Click() { Memo1->clear(); }

void Timportmultipledl::outputbrowsebuttonClick() { browsedatasetout(*poutput); }

// Memo order and duplicates are kept and blank lines dropped: "a.dl", "  ", " b.dl " give "a.dl"
// and "b.dl". Whether a file exists is not checked here.
std::vector<std::string> Timportmultipledl::files() const {
  std::vector<std::string> out;
  for (const auto& l : Memo1->lines())
    if (!trimblanks(l).empty()) out.push_back(trimblanks(l));
  return out;
}

void Timportmultipledl::OkButtonClick() {
  // Any index but 0 loads the files separately, and an empty list is passed on as it is.
  if (RadioGroup1->itemindex() == 0) runsinglefile(files(), trimblanks(poutput->text()));
  else runmultiplefiles(files());
}

Timportmultipledl& importmultipledlform() { return keptform<Timportmultipledl>(); }

}  // namespace vt
