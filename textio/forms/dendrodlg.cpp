#include "textio/forms/dendrodlg.h"

#include "core/ucommon.h"
#include "core/ufilenames.h"
#include "textio/forms/shellservices.h"

namespace vt {

using namespace vt::forms;

namespace {

constexpr int dendrodlghelp = 3210, dendrodlgreviewhelp = 3220;

// The row of the field with its browse button, and the three buttons.
template <class F>
void dendrodlgbuild(F& f, const std::string& caption, int help) {
  auto* row = f.template add<tpanel>("Panel1", tflow::horizontal);
  f.Label9 = row->template add<tlabel>("Label9", caption);
  f.InputFn = row->template add<tedit>("InputFn");
  f.InputFn->setminchars(30);
  f.Label9->setfocuscontrol(f.InputFn);
  f.SpeedButton2 = row->template add<tbutton>("SpeedButton2", "...");
  f.OKBtn = f.buttons().template add<tbutton>("OKBtn", "&OK", mrok);
  f.OKBtn->setdefault(true);
  f.CancelBtn = f.buttons().template add<tbutton>("CancelBtn", "&Cancel", mrcancel);
  f.CancelBtn->setcancel(true);
  f.BitBtn1 = f.buttons().template add<tbutton>("BitBtn1", "&Help");
  f.activecontrol = f.InputFn;
  f.OKBtn->onclick = [&f] { f.OKBtnClick(); };
  f.CancelBtn->onclick = [&f] { f.CancelBtnClick(); };
  f.InputFn->ondblclick = [&f] { f.InputFnDblClick(); };
  f.SpeedButton2->onclick = [&f] { f.SpeedButton2Click(); };
  f.BitBtn1->onclick = [help] { shellhelp(help); };
}

}  // namespace

TDendrogramDlg::TDendrogramDlg() : tform("TDendrogramDlg", "Dendrogram / Tree Diagram") {
  dendrodlgbuild(*this, "Input dataset:", dendrodlghelp);
}

void TDendrogramDlg::OKBtnClick() { modalresult = mrok; }
void TDendrogramDlg::CancelBtnClick() { modalresult = mrcancel; }
void TDendrogramDlg::InputFnDblClick() { shellbrowsedatasetin(*InputFn); }

TReloadDendrogramDlg::TReloadDendrogramDlg() : tform("TReloadDendrogramDlg", " Review Dendrogram / Tree Diagram") {
  dendrodlgbuild(*this, "Input bitmap file name:", dendrodlgreviewhelp);
  OpenDialog1 = std::make_unique<topendialog>(nullptr, "OpenDialog1");
  OpenDialog1->filter = "Bitmap files|*.bmp";
  OpenDialog1->defaultext = ".bmp";
  OpenDialog1->options = ofhidereadonly;
}

void TReloadDendrogramDlg::OKBtnClick() { modalresult = mrok; }
void TReloadDendrogramDlg::CancelBtnClick() { modalresult = mrcancel; }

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
