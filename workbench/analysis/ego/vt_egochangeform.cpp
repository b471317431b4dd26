/*
 * Builds the dialogs of the two-period ego change commands and starts the runs. Choosing a network
 * derives the output names from it; OK gathers the controls into a settings value and calls the
 * command through runwithform, which ties it to the form's progress bar and Cancel button and
 * reports failures. The triad dialogs share one base class that creates the controls, those for
 * the attribute and permutations only on request, and each derived constructor adds the
 * explanatory text and the OK action.
 */
#include "workbench/analysis/ego/vt_egochangeform.h"

#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "workbench/analysis/ego/egoperiods.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// Sets the caller's own pointers, so a handler can be attached to a button only after this call.
// helpname is a parameter because the dialogs name that button HelpBtn or BitBtn3.
void egochangebuttons(tform& f, tbutton*& ok, tbutton*& cancel, tbutton*& help, const char* helpname) {
  ok = addokbutton(f, "OK", "BitBtn1");
  cancel = f.buttons().add<tbutton>("BitBtn2", "Cancel", mrcancel);
  cancel->setcancel(true);
  help = f.buttons().add<tbutton>(helpname, "Help");
}

// The run inside the form's run (its bar, Esc stopping it); what escapes
// becomes the box naming the command, then the log so far.
void runwithform(tform& f, tprogressbar* bar, tbutton* cancel, const std::function<void()>& run) {
  formrun running(f, bar, cancel);
  try {
    run();
  } catch (const forms::escript&) {
    // Passed on unreported, and listed first so that the broader handler below can't take it.
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

// The pointer has lost the array's length, so n must not exceed it; the callers pass 4 for
// egotieitems and 2 for altertieitems.
std::vector<std::string> itemsof(const char* const* items, std::size_t n) { return {items, items + n}; }

}  // namespace

// ---- Egonet Change ----------------------------------------------------------

TEgonetChange::TEgonetChange() : tform("TEgonetChange", " Egonet Change") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*files, "(Input) Network dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  SimpleFn = datasetrow(*files, "(Output) Measures:", "SimpleFn", "SpeedButton5", SpeedButton5, browsekind::datasetout);
  Ego2Alter = add<tradiogroup>("Ego2Alter", "Define egonet by", itemsof(egotieitems, 4), 0);
  New2Old = add<tradiogroup>("New2Old", "New to old ties", itemsof(egotieitems, 4), 1);
  IgnoreReflexive = add<tcheckbox>("IgnoreReflexive", "Ignore reflexive ties", true);
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  Memo1->setwordwrap(true);
  Memo1->settext(
      "For each node as ego, compares its ego network at time 1 (the first matrix) with time 2 (the second): "
      "which alters are new, lost, kept or absent, and how tied each group was at time 1 to the ego's time 1 "
      "alters.");
  Progress = add<tprogressbar>("Progress", 100);
  egochangebuttons(*this, BitBtn1, BitBtn2, HelpBtn, "HelpBtn");
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
}

// Runs on each change of the input name and replaces whatever the output box holds, so a name of
// the user's own has to be entered after the input.
void TEgonetChange::InputFnChange() { SimpleFn->settext(suffixedpath(InputFn->text(), "-EC")); }

egonetchangesettings TEgonetChange::settings() const {
  egonetchangesettings s;
  s.inputfn = InputFn->text();
  s.outputfn = SimpleFn->text();
  s.egodef = Ego2Alter->itemindex();
  s.alterdef = New2Old->itemindex();
  s.ignorereflexive = IgnoreReflexive->checked();
  return s;
}

void TEgonetChange::BitBtn1Click() {
  runwithform(*this, Progress, BitBtn2, [this] { runegonetchange(settings()); });
  // Reached after a reported failure too, since runwithform keeps that exception; a script's
  // exception leaves before this line.
  modalresult = mrok;
}

TEgonetChange& egonetchangeform() { return keptform<TEgonetChange>(); }

// ---- the triad dialogs ------------------------------------------------------

ttriadchangeform::ttriadchangeform(const std::string& name, const std::string& caption, bool attribute)
    : tform(name, caption) {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 3);
  InputFn =
      datasetrow(*files, "(Input) Network dataset:", "InputFn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  if (attribute) {
    attribfn = datasetrow(*files, "(Input) Dataset containing categorical attribute", "attribfn", "SpeedButton3",
                          SpeedButton3, browsekind::datasetin);
    // The grid has three columns: this empty label, the list and the empty spacer fill one row, so
    // the next dataset row starts in the first column.
    files->add<tlabel>("AttributeLabel", "");
    ComboBox1 = files->add<tcombobox>("ComboBox1", tcombostyle::dropdownlist);
    ComboBox1->settext("Select Attribute:");
    files->add<tlabel>("Spacer1", "");
    attribfn->onchange = [this] { attribfnChange(); };
  }
  nodelevelfn = datasetrow(*files, "(Output) Node-level measures:", "nodelevelfn", "SpeedButton5", SpeedButton5,
                           browsekind::datasetout);
  networklevelfn = datasetrow(*files, "(Output) Network-level measures:", "networklevelfn", "SpeedButton2",
                              SpeedButton2, browsekind::datasetout);
  if (attribute) {
    nodelevelfn->settext("CTTANode");
    networklevelfn->settext("CTTANet");
  }
  Ego2Alter = add<tradiogroup>("Ego2Alter", "Define egonet by", itemsof(egotieitems, 4), 0);
  New2Old = add<tradiogroup>("New2Old", "Alter-Alter ties ", itemsof(altertieitems, 2), 1);
  if (attribute) {
    // Shown as the dialog has them; only the hole change reads the permutation box.
    TriadsGroup = add<tgroupbox>("TriadsGroup", "Triads to count");
    CheckBox1 = TriadsGroup->add<tcheckbox>("CheckBox1", "Brokerage (intransitive)", true);
    PermTestGroup = add<tgroupbox>("PermTestGroup", "Permutation Test");
    IncludePermTest = PermTestGroup->add<tcheckbox>("IncludePermTest", "Include permutation test", false);
    NumPermDesired = PermTestGroup->add<tlabelededit>("NumPermDesired", "No. of permutations:", "10000");
    // Off for the plain attribute dialog; TTriadChangeWithAttributesPermTest switches it on once
    // this constructor has run, ticks the test and replaces 10000 with 1000.
    PermTestGroup->setenabled(false);
  }
  Memo1 = add<tmemo>("Memo1");
  Memo1->setreadonly(true);
  Memo1->setwordwrap(true);
  ProgressBar1 = add<tprogressbar>("ProgressBar1", 100);
  egochangebuttons(*this, BitBtn1, BitBtn2, BitBtn3, "BitBtn3");
  activecontrol = InputFn;
  InputFn->onchange = [this] { InputFnChange(); };
}

void ttriadchangeform::InputFnChange() {
  nodelevelfn->settext(suffixedpath(InputFn->text(), "-CTTANod"));
  networklevelfn->settext(suffixedpath(InputFn->text(), "-CTTANet"));
}

void ttriadchangeform::attribfnChange() {
  const std::string name = attribfn->text();
  // Runs on every change of the name, so a half-typed or unreadable one returns quietly and leaves
  // the current list and choice.
  if (!dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) return;
  h.ds.closeall();
  // The prompt takes item 0, which makes item j column j. A dataset of 3 columns gives 4 items
  // with the first column chosen; one without columns stays on the prompt, which the run refuses
  // as no attribute selected.
  std::vector<std::string> items{"Select Attribute:"};
  for (std::int32_t j = 1; j <= h.nc; ++j) items.push_back(h.getcollabel(j));
  ComboBox1->setitems(items);
  ComboBox1->setitemindex(items.size() > 1 ? 1 : 0);
}

triadchangesettings ttriadchangeform::triadsettings() const {
  triadchangesettings s;
  s.inputfn = InputFn->text();
  s.nodelevelfn = nodelevelfn->text();
  s.networklevelfn = networklevelfn->text();
  s.egodef = Ego2Alter->itemindex();
  s.alteritem = New2Old->itemindex();
  // Has to be null in the dialog without an attribute; attribcolumn then keeps its default 0, and
  // runtriadchange reads none of the attribute fields.
  if (ComboBox1) {
    s.attribfn = attribfn->text();
    s.attribcolumn = ComboBox1->itemindex();
    s.attribtext = ComboBox1->text();
  }
  return s;
}

void ttriadchangeform::runinform(const std::function<void()>& run) { runwithform(*this, ProgressBar1, BitBtn2, run); }

TEgonetUndirTriadChange::TEgonetUndirTriadChange()
    : ttriadchangeform("TEgonetUndirTriadChange", " Changes in Undirected Triads with Egonets", false) {
  Memo1->settext(
      "For each node as ego, counts how the undirected triads it forms with every pair of nodes change from "
      "time 1 (the first matrix) to time 2 (the second), by the ego's ties to the pair and the pair's own tie.");
  // The base leaves the OK button without an action, since each dialog starts a different command;
  // mrok is set only after the run returns.
  BitBtn1->onclick = [this] {
    runinform([this] { runtriadchange(triadsettings()); });
    modalresult = mrok;
  };
}

void TEgonetUndirTriadChange::InputFnChange() {
  // The suffixes differ from those of the attribute dialogs, so both kinds can be run on one
  // network under the offered names without sharing outputs.
  nodelevelfn->settext(suffixedpath(InputFn->text(), "-ETCNod"));
  networklevelfn->settext(suffixedpath(InputFn->text(), "-ETCNet"));
}

TEgonetUndirTriadChange& egonetundirtriadchangeform() { return keptform<TEgonetUndirTriadChange>(); }

TUndirTriadChangeWithAttributes::TUndirTriadChangeWithAttributes()
    : ttriadchangeform("TUndirTriadChangeWithAttributes", " Changes in Triads Over Time, with Categorical Attribute",
                       true) {
  Memo1->settext(
      "Counts how each ego's triads change from time 1 to time 2, with the brokerage triads split by the "
      "categorical attribute of the two alters and of the ego.");
  BitBtn1->onclick = [this] {
    runinform([this] { runtriadchangewithattributes(triadsettings()); });
    modalresult = mrok;
  };
}

TUndirTriadChangeWithAttributes& undirtriadchangewithattributesform() {
  return keptform<TUndirTriadChangeWithAttributes>();
}

TTriadChangeWithAttributesPermTest::TTriadChangeWithAttributesPermTest()
    : ttriadchangeform("TTriadChangeWithAttributesPermTest", " Change in Intransitive Triads", true) {
  PermTestGroup->setenabled(true);
  IncludePermTest->setchecked(true);
  NumPermDesired->settext("1000");
  Memo1->settext(
      "Follows every structural hole (an ego tied to two alters who are not tied) from time 1 to time 2, and "
      "traces every hole at time 2 back to time 1, by the attribute values of the alters and the ego, with a "
      "permutation test of the attribute.");
  BitBtn1->onclick = [this] { BitBtn1Click(); };
}

void TTriadChangeWithAttributesPermTest::BitBtn1Click() {
  // Cleared first, so that a missing dataset or a refused permutation number returns without an
  // mrok left from an earlier click.
  modalresult = mrnone;
  if (!dsexists(InputFn->text()) || !dsexists(attribfn->text())) {
    sys::messagebox(sys::msgkind::plain, "Unable to find data file(s)");
    return;
  }
  holeschangesettings s;
  // Fills only the base part; the permutation fields keep their defaults until the lines below set
  // them.
  static_cast<triadchangesettings&>(s) = triadsettings();
  s.permtest = IncludePermTest->checked();
  s.permtext = NumPermDesired->text();
  // The number is read only when the test is ticked; otherwise runholeschange uses p = 1 whatever
  // permutations holds. Any result but 0 gives up the run before a log is started.
  if (s.permtest && strtoint(*NumPermDesired, s.permutations, true, 1, 0, INT32_MAX) != 0) return;
  // s is captured by reference, which holds because runinform calls the function before it
  // returns.
  runinform([&s] { runholeschange(s); });
  modalresult = mrok;
}

TTriadChangeWithAttributesPermTest& triadchangewithattributespermtestform() {
  return keptform<TTriadChangeWithAttributesPermTest>();
}

}  // namespace vt
