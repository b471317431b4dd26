/*
 * Connects two dialogs, one for a single attribute and one for a row and a column attribute, to
 * the contingency pass. Each ask function fills its dialog from its own settings, shows it until
 * the numbers read, and stores the answers. The helpers in the unnamed namespace do the common
 * part for both. asknumbers has to come before keepnumbers, which gives up without a message at a
 * number that does not read.
 */
#include "workbench/analysis/statistics/models/xcontingencyform.h"

#include <string>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "foundation/uglobalrandom.h"
#include "workbench/analysis/statistics/models/xcontingency.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

Tloglinear1dlg::Tloglinear1dlg() : tform("Tloglinear1dlg", "Relational Contingency Table Analysis") {
  SettingsGroup = add<tgroupbox>("SettingsGroup", "");
  SettingsGroup->setflow(tflow::grid, 3);
  Inputfn =
      datasetrow(*SettingsGroup, "Input network:", "Inputfn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  rpfn = filerow(*SettingsGroup, "Attribute:", "rpfn", "SpeedButton3", SpeedButton3, "Browse files");
  // The order of the items is the coding of the model setting: index 0 is Undirected and 1 is
  // Directed, and the index is stored as it stands. Reordering them would change the model that is
  // run.
  pmodel = comborow(*SettingsGroup, "Treat symmetric data as ... ", "pmodel", tcombostyle::dropdownlist,
                    {"Undirected", "Directed"});
  pnumperms = plainrow(*SettingsGroup, "Number of permutations:", "pnumperms");
  pseed = plainrow(*SettingsGroup, "Random seed:", "pseed");
  Outputfn = datasetrow(*SettingsGroup, "Output cross-classified frequencies:", "Outputfn", "SpeedButton2",
                        SpeedButton2, browsekind::datasetout);
  pexpfn = datasetrow(*SettingsGroup, "Output expected values:", "pexpfn", "SpeedButton4", SpeedButton4,
                      browsekind::datasetout);
  pratfn = datasetrow(*SettingsGroup, "Output observed/expected:", "pratfn", "SpeedButton5", SpeedButton5,
                      browsekind::datasetout);
  OkBtn = addokbutton(*this, "OK", "OkBtn");
  CancelBtn = addcancelbutton(*this);
  activecontrol = Inputfn;
  SpeedButton3->onclick = [this] { SpeedButton3Click(); };
  // Takes a copy of the button's handler, so the button has to be given its handler first.
  rpfn->ondblclick = SpeedButton3->onclick;
  OkBtn->onclick = [this] { OkBtnClick(); };
}

void Tloglinear1dlg::OkBtnClick() {
  // A network that is not there keeps the dialog open, with its reason.
  if (!editdsexists(Inputfn->text())) checkinputfn(*this, Inputfn->text());
}

void Tloglinear1dlg::SpeedButton3Click() {
  browsedatasetin(*rpfn);
  // Quotes round the name come off before new ones go on, so that it is not quoted twice: demo
  // with or without quotes becomes "demo" COL 1. An empty box stays empty and does not turn into a
  // reference without a name.
  if (!rpfn->text().empty()) rpfn->settext(quotestr(dequote(rpfn->text(), U'"')) + " COL 1");
}

TTwoAttribLoglinAssocDlg::TTwoAttribLoglinAssocDlg()
    : Taskparameters2dlg("TTwoAttribLoglinAssocDlg", "Relational Contingency Table Analysis") {
  Label2->setcaption("Output cross-classified frequencies:");
  prfn = filerow(*GroupBox1, "Row attribute:", "prfn", "SpeedButton3", SpeedButton3, "Browse files");
  pcfn = filerow(*GroupBox1, "Column attribute:", "pcfn", "SpeedButton4", SpeedButton4, "Browse files");
  // As in the one-attribute dialog the index is the stored model, but here 0 is Binary and 1 is
  // Weighted.
  pmodel =
      comborow(*GroupBox1, "Binary or Weighted model:", "pmodel", tcombostyle::dropdownlist, {"Binary", "Weighted"});
  pnumperms = plainrow(*GroupBox1, "Number of permutations:", "pnumperms");
  pseed = plainrow(*GroupBox1, "Random seed:", "pseed");
  pexpfn =
      datasetrow(*GroupBox1, "Output expected values:", "pexpfn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  pratfn = datasetrow(*GroupBox1, "Output observed/expected:", "pratfn", "SpeedButton1", SpeedButton1,
                      browsekind::datasetout);
  SpeedButton3->onclick = [this] { browseopen(*stddialogs().OpenDatasetDlg, *prfn); };
  SpeedButton4->onclick = [this] { browseopen(*stddialogs().OpenDatasetDlg, *pcfn); };
  pexpfn->ondblclick = [this] { OutputfnDblClick(); };
  pratfn->ondblclick = [this] { OutputfnDblClick(); };
}

void TTwoAttribLoglinAssocDlg::OutputfnSpeedButtonClick() {
  Taskparameters2dlg::OutputfnSpeedButtonClick();
  browsedatasetout(*Outputfn);
}

namespace {

// The boxes are those of the observed, expected and ratio tables, in that order. They share one
// type, so the compiler would not notice two of them swapped in a call.
void filloutputs(tedit& o, tedit& e, tedit& r, const contingencysettings& s) {
  std::string t;
  showoutputfn(t, s.observedfn, "");
  o.settext(t);
  showoutputfn(t, s.expectedfn, "");
  e.settext(t);
  showoutputfn(t, s.ratiofn, "");
  r.settext(t);
}

// seed, permutations, the outputs and the model, in the dialog's order; a
// number that does not read leaves the later answers as they were.
void keepnumbers(contingencysettings& s, tedit& seed, tedit& perms, tedit& o, tedit& e, tedit& r,
                 const tcombobox& model) {
  // Each number goes straight into its setting, so a seed that reads is kept even when the
  // permutations after it do not.
  if (strtoint(seed, s.seed, true, s.seed) != 0) return;
  if (strtoint(perms, s.permutations, true, s.permutations, 0, INT32_MAX) != 0) return;
  s.observedfn = datafolderfn(o.text());
  s.expectedfn = datafolderfn(e.text());
  s.ratiofn = datafolderfn(r.text());
  // Anything but the second item, no selection included, is stored as 0.
  s.model = model.itemindex() == 1 ? 1 : 0;
}

// The dialog until its seed and permutations read or it is cancelled: a
// refused box shows the dialog again, so nothing runs on the last answers.
bool asknumbers(tform& d, tedit& seed, tedit& perms) {
  // Only the boxes are checked and no setting is written, so a cancelled dialog leaves the earlier
  // answers in place. A seed that is refused leaves the permutations unchecked until the next
  // round.
  do
    if (!askmodal(d)) return false;
  while (!wholeboxok(seed) || !wholeboxok(perms, 0, INT32_MAX));
  return true;
}

}  // namespace

bool askrelationalcontingency() {
  contingencysettings& s = contingencysettingsnow(false);
  Tloglinear1dlg d;
  std::string t;
  showdefaultfn(t, s.input, s.observedfn);
  d.Inputfn->settext(t);
  showfnedit(t, s.attribute);
  d.rpfn->settext(t);
  filloutputs(*d.Outputfn, *d.pexpfn, *d.pratfn, s);
  d.pnumperms->settext(intstr(s.permutations));
  randomize();
  // Offers a seed from 1 to 32767. It is drawn again for each dialog, so repeating an earlier run
  // means typing in the seed from its log.
  s.seed = 1 + static_cast<std::int32_t>(randombelow(32767));
  d.pseed->settext(intstr(s.seed));
  d.pmodel->setitemindex(s.model);
  if (!asknumbers(d, *d.pseed, *d.pnumperms)) return false;
  s.input = d.Inputfn->text();
  s.attribute = d.rpfn->text();
  // asknumbers has accepted both numbers by now, so keepnumbers should get past them and store the
  // output names and the model as well.
  keepnumbers(s, *d.pseed, *d.pnumperms, *d.Outputfn, *d.pexpfn, *d.pratfn, *d.pmodel);
  return true;
}

bool askrctsymmetric2attrib() {
  // The argument has to be true here and in runrctsymmetric2attrib, or the dialog would fill one
  // settings object and the pass would read the other.
  contingencysettings& s = contingencysettingsnow(true);
  TTwoAttribLoglinAssocDlg d;
  std::string t;
  showdefaultfn(t, s.input, s.observedfn);
  d.Inputfn->settext(t);
  showfnedit(t, s.attribute);
  d.prfn->settext(t);
  showfnedit(t, s.colattribute);
  d.pcfn->settext(t);
  filloutputs(*d.Outputfn, *d.pexpfn, *d.pratfn, s);
  d.pnumperms->settext(intstr(s.permutations));
  randomize();
  // The range offered here is 1 to 32000. The user can still type another whole number over it.
  s.seed = 1 + static_cast<std::int32_t>(randombelow(32000));
  d.pseed->settext(intstr(s.seed));
  d.pmodel->setitemindex(s.model);
  if (!asknumbers(d, *d.pseed, *d.pnumperms)) return false;
  s.input = d.Inputfn->text();
  s.attribute = d.prfn->text();
  s.colattribute = d.pcfn->text();
  keepnumbers(s, *d.pseed, *d.pnumperms, *d.Outputfn, *d.pexpfn, *d.pratfn, *d.pmodel);
  return true;
}

void runrelationalcontingency() {
  // Both false arguments belong together: the inner one picks the settings this dialog has filled,
  // the outer one makes the pass treat them as a one-attribute run.
  repeatdialogrun(askrelationalcontingency, [] { return contingencypass(contingencysettingsnow(false), false); });
}

void runrctsymmetric2attrib() {
  repeatdialogrun(askrctsymmetric2attrib, [] { return contingencypass(contingencysettingsnow(true), true); });
}

}  // namespace vt
