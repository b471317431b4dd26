/*
 * Builds the two dialogs that ask for a single file name, a dataset to draw or a bitmap to review.
 * A shared base lays out the box and buttons and wires their events; the derived classes pass it
 * their texts and help number and supply the browse step. Double-clicking the box and pressing the
 * browse button both end in InputFnDblClick, which leaves the chosen name in InputFn.
 */
#include "textforms/dendrodlg.h"

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "platform/forms/formrows.h"
#include "textforms/shellservices.h"

namespace vt {

using namespace vt::forms;

tdendrofiledlg::tdendrofiledlg(const std::string& classname, const std::string& caption, const std::string& label,
                               int help)
    : tform(classname, caption) {
  auto* row = add<tpanel>("InputPanel", tflow::horizontal);
  InputFn =
      filerow(*row, {"Label9", label, {}, &Label9}, "InputFn", "SpeedButton2", SpeedButton2, "", boxwidth::natural);
  InputFn->setminchars(30);
  OKBtn = buttons().add<tbutton>("OKBtn", "&OK", mrok);
  OKBtn->setdefault(true);
  CancelBtn = buttons().add<tbutton>("CancelBtn", "&Cancel", mrcancel);
  CancelBtn->setcancel(true);
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "&Help");
  activecontrol = InputFn;
  OKBtn->onclick = [this] { OKBtnClick(); };
  CancelBtn->onclick = [this] { CancelBtnClick(); };
  // The virtual call is made on the event, after construction, so it reaches the derived class's
  // browse step.
  InputFn->ondblclick = [this] { InputFnDblClick(); };
  SpeedButton2->onclick = [this] { SpeedButton2Click(); };
  // Captured by value, since the handler outlives the constructor's argument.
  BitBtn1->onclick = [help] { shellhelp(help); };
}

void tdendrofiledlg::OKBtnClick() { modalresult = mrok; }
void tdendrofiledlg::CancelBtnClick() { modalresult = mrcancel; }

TDendrogramDlg::TDendrogramDlg()
    : tdendrofiledlg("TDendrogramDlg", "Dendrogram / Tree Diagram", "Input dataset:", 3210) {}

void TDendrogramDlg::InputFnDblClick() { shellbrowsedatasetin(*InputFn); }

TReloadDendrogramDlg::TReloadDendrogramDlg()
    : tdendrofiledlg("TReloadDendrogramDlg", " Review Dendrogram / Tree Diagram", "Input bitmap file name:", 3220) {
  OpenDialog1 = std::make_unique<topendialog>(nullptr, "OpenDialog1");
  OpenDialog1->filter = "Bitmap files|*.bmp";
  OpenDialog1->defaultext = ".bmp";
  OpenDialog1->options = ofhidereadonly;
}

// Folder and name are set anew at each call, so a changed working folder is followed. A cancel
// returns before the box is touched.
void TReloadDendrogramDlg::InputFnDblClick() {
  OpenDialog1->initialdir = workingfolder;
  OpenDialog1->filename = InputFn->text();
  if (!OpenDialog1->execute()) return;
  if (fullpathnames) {
    InputFn->settext(OpenDialog1->filename);
    InputFn->setselstart(static_cast<int>(InputFn->text().size()));
  } else {
    InputFn->settext(nameonly(OpenDialog1->filename));
  }
}

}  // namespace vt
