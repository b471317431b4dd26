/*
 * Builds the modal dialogs that pick variables and options for the ego-network measures, and those
 * that open and save data, then passes the choices to the functions that do the work. Variables
 * travel as plain text: names come from the grids, linklists and moveselected shift them between
 * list boxes, and the OK handler reads them back with itemsof. Homophily pairs travel the same
 * way, as "ego=alter". OK handlers run inside showmodal, while the form and the function's locals
 * still exist, so they may capture by reference. The continuous choices and the last network's
 * caption are static and outlive their dialogs.
 */
#include "egonet/orb_dialogs.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "coreforms/boxreaders.h"
#include "egonet/orb_measures.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/formrows.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"

namespace vt::egonet {

namespace {

// The continuous measures chosen last, for the rest of the run.
std::array<bool, 4> continuousmodel = {true, true, true, true};

void tellorb(const std::string& s) { sys::messagebox(sys::msgkind::information, s); }

// Without items the list starts empty, as the receiving side of a linklists pair does.
forms::tlistbox* addlist(forms::tcontainer& c, const std::string& name, const std::string& caption,
                         const std::vector<std::string>& items = {}) {
  return forms::listrow(c, {name + "Label", caption, forms::rowend::none}, name, items);
}

// ">" (and "<" when back is set) between two lists, enabled while their source holds entries.
void linklists(forms::tcontainer& c, const std::string& stem, forms::tlistbox* from, forms::tlistbox* to, bool back) {
  // For a one-way pair left stays null, which is why setbuttons and the handler below test it.
  auto* right = c.add<forms::tbutton>(stem + "To", ">");
  forms::tbutton* left = back ? c.add<forms::tbutton>(stem + "From", "<") : nullptr;
  // Captures copies of the pointers: linklists has returned by the time a button is clicked, so
  // references to its parameters and locals would dangle. The two click handlers each hold their
  // own copy of setbuttons for the same reason.
  auto setbuttons = [=] {
    right->setenabled(from->count() > 0);
    if (left) left->setenabled(to->count() > 0);
  };
  right->onclick = [=] {
    moveselected(*from, *to);
    setbuttons();
  };
  if (left)
    left->onclick = [=] {
      moveselected(*to, *from);
      setbuttons();
    };
  // Sets the state before the first click; with an empty receiving list "<" starts disabled.
  setbuttons();
}

std::vector<std::string> itemsof(const forms::tlistbox& l) { return l.items(); }

// The OK button, which closes with sys::mrok after run.
void okbutton(forms::tform& f, const std::function<void()>& run) {
  // The button carries mrok, so a handler that returns early does not by itself keep the form
  // open. One that must do so sets f.modalresult back to mrnone, as the save dialog does when its
  // question is cancelled.
  auto* ok = f.buttons().add<forms::tbutton>("okbutton", "OK", sys::mrok);
  ok->setdefault(true);
  ok->onclick = run;
}

void cancelbutton(forms::tform& f) {
  f.buttons().add<forms::tbutton>("cancelbutton", "Cancel", sys::mrcancel)->setcancel(true);
}

// Shows the report as the workbench shows its logs; false when it cannot.
bool showreport(const std::string& path) { return showintexteditor(path) == 0; }

}  // namespace

// Keeps the part of each name before the first '/': "Age/3" gives "Age". A name without '/' stays
// whole, because find then answers npos and substr takes everything.
std::vector<std::string> listvariables(const tstringdb& grid) {
  std::vector<std::string> v;
  tglobaldata::getvarlist(v, grid);
  for (std::string& s : v) s = s.substr(0, s.find('/'));
  return v;
}

// Moves the selected entries to the end of the other list, both groups keeping their order. The
// source is rewritten only after the loop, so index i means the same entry in items and in the
// list box throughout.
void moveselected(forms::tlistbox& from, forms::tlistbox& to) {
  std::vector<std::string> keep, items = from.items();
  int first = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (from.selected(i)) {
      if (first < 0) first = i;
      to.additem(items[static_cast<std::size_t>(i)]);
    } else {
      keep.push_back(items[static_cast<std::size_t>(i)]);
    }
  }
  // With nothing selected neither list changes.
  if (first < 0) return;
  from.setitems(keep);
  // Selects the entry that now stands where the first moved one stood, so repeated clicks walk
  // down the list. With entries 1 and 3 of five moved, three remain and index 1 is selected, the
  // former entry 2. When the last of three is moved, first is 2 and the limit brings it to 1. An
  // empty list has nothing to select.
  if (!keep.empty()) from.setselected(std::min(first, static_cast<int>(keep.size()) - 1), true);
}

// ---- composition and heterogeneity -------------------------------------------------

bool showcompositiondlg(tglobaldata& gd) {
  // Both analyses draw on the one list of available variables. An entry leaves that list when it
  // is moved, so to change its analysis it has to be sent back first.
  forms::tform f("TCompositionDlg", "Composition");
  auto* pages = f.add<forms::tpagecontrol>("CompositionPages");
  auto* vars = pages->add<forms::ttabsheet>("VariablesTab", "Variables");
  auto* opts = pages->add<forms::ttabsheet>("OptionsTab", "Options");
  auto* avail = addlist(*vars, "AvailableVars", "Available variables:", listvariables(*gd.altersgrid));
  auto* cat = addlist(*vars, "CategoricalVars", "Categorical analysis:");
  linklists(*vars, "categorical", avail, cat, true);
  auto* cont = addlist(*vars, "ContinuousVars", "Continuous variables:");
  linklists(*vars, "continuous", avail, cont, true);
  auto* catgroup = opts->add<forms::tgroupbox>("CategoricalModel", "Categorical Model");
  auto* method = catgroup->add<forms::tradiogroup>(
      "AggregationMethod", "Aggregation Method:", std::vector<std::string>{"Percentages", "Frequences"}, 0);
  auto* contgroup = opts->add<forms::tgroupbox>("ContinuousModel", "Continuous Model");
  static const std::array<const char*, 4> names = {"Average", "Sum", "Minimum", "Maximum"};
  std::array<forms::tcheckbox*, 4> boxes{};
  for (std::size_t i = 0; i < 4; ++i)
    boxes[i] = contgroup->add<forms::tcheckbox>(names[i], names[i], continuousmodel[i]);
  okbutton(f, [&] {
    // The boxes are copied into continuousmodel only on OK and before the run, which reads it.
    // Closing the form another way leaves the earlier choices for the next time.
    for (std::size_t i = 0; i < 4; ++i) continuousmodel[i] = boxes[i]->checked();
    // The method goes on as a flag: true for "Percentages", false only when entry 1, "Frequences",
    // is picked.
    runcomposition(gd, itemsof(*cat), method->itemindex() != 1, itemsof(*cont), continuousmodel);
  });
  return f.showmodal() == sys::mrok;
}

// Alter variables only; the link runs both ways, so a choice can be taken back before OK.
bool showcatheterogeneitydlg(tglobaldata& gd) {
  forms::tform f("TCatHeterogeneityDlg", "Heterogeneity (categorical)");
  auto* avail = addlist(f, "AvailableVars", "Available variables:", listvariables(*gd.altersgrid));
  auto* chosen = addlist(f, "AnalyzeVars", "Vars to Analyze:");
  linklists(f, "categorical", avail, chosen, true);
  okbutton(f, [&] { runcatheterogeneity(gd, itemsof(*chosen)); });
  return f.showmodal() == sys::mrok;
}

// The link is one-way here: a variable moved by mistake returns to the available list only when
// the dialog is opened anew.
bool showcontheterogeneitydlg(tglobaldata& gd) {
  forms::tform f("TContHeterogeneityDlg", "Heterogeneity (continuous variables)");
  auto* avail = addlist(f, "AvailableVars", "Variables Available:", listvariables(*gd.altersgrid));
  auto* chosen = addlist(f, "AnalyzeVars", "Variables to Analyze:");
  linklists(f, "continuous", avail, chosen, false);
  okbutton(f, [&] { runcontheterogeneity(gd, itemsof(*chosen)); });
  return f.showmodal() == sys::mrok;
}

// ---- homophily -----------------------------------------------------------------------

bool showhomophilydlg(tglobaldata& gd) {
  // Works in two stages. An ego variable and an alter variable are first joined into a pair in the
  // middle list, which starts with the pairs automaticpairs proposes; pairs are then moved on to
  // the categorical or continuous list, and only those two lists are read on OK.
  forms::tform f("THomophilyDlg", " Homophily");
  auto* egovars = addlist(f, "EgoVars", "Pick ego variable:", listvariables(*gd.egosgrid));
  auto* altervars = addlist(f, "AlterVars", "Pick alter variable:", listvariables(*gd.altersgrid));
  auto* available = addlist(f, "ListAvailable", "Matching variables", automaticpairs(gd));
  auto* make = f.add<forms::tbutton>("MakeAvailable", ">");
  auto* unmake = f.add<forms::tbutton>("MakeUnavailable", "<");
  make->onclick = [=] {
    // Finds the first selected entry of each list; each loop stops as soon as its index is no
    // longer -1.
    int e = -1, a = -1;
    for (int i = 0; i < egovars->count() && e < 0; ++i)
      if (egovars->selected(i)) e = i;
    for (int i = 0; i < altervars->count() && a < 0; ++i)
      if (altervars->selected(i)) a = i;
    if (e < 0 || a < 0) {
      tellorb("Must select one ego variable and one alter variable.");
      return;
    }
    // The two variables stay in their own lists, so either can also be paired with another one.
    available->additem(egovars->items()[static_cast<std::size_t>(e)] + "=" +
                       altervars->items()[static_cast<std::size_t>(a)]);
  };
  unmake->onclick = [=] {
    std::vector<std::string> keep, items = available->items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
      const std::string& p = items[static_cast<std::size_t>(i)];
      if (!available->selected(i)) {
        keep.push_back(p);
        continue;
      }
      // The first '=' divides the pair: "Sex=Gender" sends "Sex" to the ego list and "Gender" to
      // the alter list. An entry without '=' goes whole to the ego list and nothing goes to the
      // alter list.
      const auto eq = p.find('=');
      egovars->additem(p.substr(0, eq));
      if (eq != std::string::npos) altervars->additem(p.substr(eq + 1));
    }
    available->setitems(keep);
  };
  auto* cat = addlist(f, "ListCategorical", "Categorical analysis:");
  linklists(f, "categorical", available, cat, true);
  auto* cont = addlist(f, "ListContinuous", "");
  linklists(f, "continuous", available, cont, true);
  cancelbutton(f);
  okbutton(f, [&] {
    // The report goes to the current folder, unlike the cross-tabulations, which use
    // gd.outputfile.
    const std::string report = sys::currentfolder() + "/homophily.txt";
    const std::vector<std::string> catpairs = itemsof(*cat);
    std::string why;
    // The order of the tests matters. A failed run shows only its reason; the report is opened
    // only when categorical pairs were chosen; and the message naming the file appears only when
    // the report could not be shown.
    if (!runhomophily(gd, catpairs, itemsof(*cont), report, &why)) sys::messagebox(sys::msgkind::error, why);
    else if (!catpairs.empty() && !showreport(report))
      tellorb("Population-level measures of homophily saved to file homophily.txt");
  });
  return f.showmodal() == sys::mrok;
}

// ---- cross-tabulations ---------------------------------------------------------------

namespace {

// The report file, its head and tables written by run; then shown.
bool writecrosstabreport(tglobaldata& gd, const std::function<void(textfile&)>& run) {
  // The user's own folder may not exist yet on a fresh account.
  const auto slash = gd.outputfile.find_last_of('/');
  // Leaves out a bare file name, which has no folder part, and a file directly under the root: for
  // "/report.txt" slash is 0 and the folder name would be empty.
  if (slash != std::string::npos && slash > 0) sys::createfolder(gd.outputfile.substr(0, slash));
  textfile out;
  out.assign(gd.outputfile);
  // Opened before run is called, so a path that cannot be written is reported before any table is
  // worked out.
  if (out.rewritereplacing() != 0) {
    sys::messagebox(sys::msgkind::error, "Could not write " + gd.outputfile + ".");
    return false;
  }
  // Exceptions from the analysis and from the file both end here as a message box. The file error
  // has its own handler because its text already names the file; the general one adds the name.
  try {
    run(out);
    // Reached only when run has returned normally, so a report that broke off halfway does not
    // replace the old one.
    out.commit();
  } catch (const etextfileerror& e) {
    out.close();  // the old report stays; the text names the file
    sys::messagebox(sys::msgkind::error, e.what());
    return false;
  } catch (const std::exception& e) {
    out.close();  // the old report stays
    sys::messagebox(sys::msgkind::error, "Could not write " + gd.outputfile + ": " + e.what());
    return false;
  }
  // The result is ignored: the report is written by now, and true stands for that, not for its
  // being shown.
  showreport(gd.outputfile);
  return true;
}

}  // namespace

// Ego and alter variables are chosen separately, each through a one-way link, and handed over as
// two lists.
bool showcrosstabsdlg(tglobaldata& gd) {
  forms::tform f("TCrosstabsDlg", "Crosstabs");
  auto* egoavail = addlist(f, "AvailableEgoVars", "Available Ego Variables:", listvariables(*gd.egosgrid));
  auto* egochosen = addlist(f, "SelectedEgoVars", "Selected Ego Vars:");
  linklists(f, "categorical", egoavail, egochosen, false);
  auto* alteravail = addlist(f, "AvailableAlterVars", "Available Alter Variables:", listvariables(*gd.altersgrid));
  auto* alterchosen = addlist(f, "SelectedAlterVars", "Selected Alter Vars:");
  linklists(f, "continuous", alteravail, alterchosen, false);
  okbutton(f, [&] {
    writecrosstabreport(
        gd, [&](textfile& out) { runegoaltercrosstabs(gd, itemsof(*egochosen), itemsof(*alterchosen), out); });
  });
  return f.showmodal() == sys::mrok;
}

// Crosses alter variables with each other, so a single list of choices is enough.
bool showegocrosstabsdlg(tglobaldata& gd) {
  forms::tform f("TEgoCrossTabsDlg", "Within Ego Cross Tabs");
  auto* avail = addlist(f, "AvailableAlterVars", "Available Alter Variables:", listvariables(*gd.altersgrid));
  auto* chosen = addlist(f, "SelectedAlterVars", "Selected Alter Vars:");
  linklists(f, "continuous", avail, chosen, false);
  okbutton(f,
           [&] { writecrosstabreport(gd, [&](textfile& out) { runalteraltercrosstabs(gd, itemsof(*chosen), out); }); });
  return f.showmodal() == sys::mrok;
}

// ---- structural holes ----------------------------------------------------------------

bool showstructuralmeasuresdlg(tglobaldata& gd) {
  // Column 0 alone holds no ties, so the dialog stops before any form is built.
  if (gd.altertiesgrid->colcount() < 2) {
    tellorb("You have not input any ties among alters. It is pointless to continue.");
    return false;
  }
  static const std::string none = "None - all ties same weight";
  forms::tform f("TStructuralMeasuresDlg", " Structural Measures");
  auto* group = f.add<forms::tgroupbox>("TieStrengthGroup", "Tie strength variables");
  // Starts at column 1 because "None" takes index 0. Item i of the box is therefore the name of
  // grid column i for every i from 1 up, and an index of 0 or less means that no variable was
  // chosen.
  auto fill = [&](tstringdb& grid) {
    std::vector<std::string> items{none};
    for (int c = 1; c < grid.colcount(); ++c) items.push_back(grid.getvarname(c));
    return items;
  };
  auto* egoalter =
      forms::comborow(*group, {"egoalterboxLabel", "Variable to use for EGO-ALTER tie strength:", forms::rowend::none},
                      "egoalterbox", forms::tcombostyle::dropdownlist, fill(*gd.altersgrid));
  auto* alteralter = forms::comborow(
      *group, {"alteralterboxLabel", "Variable to use for ALTER-ALTER tie strength:", forms::rowend::none},
      "alteralterbox", forms::tcombostyle::dropdownlist, fill(*gd.altertiesgrid));
  egoalter->setitemindex(0);
  alteralter->setitemindex(0);
  auto* bar = f.add<forms::tprogressbar>("Progress");
  // A text variable cannot weigh ties: back to none.
  auto numericonly = [](forms::tcombobox* box, tclientdataset& ds) {
    // The handler outlives this call, so box is copied. ds refers to a table owned by gd, not to a
    // local, and stays valid while the form is open.
    return [box, &ds] {
      const int i = box->itemindex();
      // 0 is "None" and a negative index is no selection; neither names a field to check.
      if (i <= 0) return;
      const std::string name = box->items()[static_cast<std::size_t>(i)];
      // The box holds grid names and the table has its own field names, so they are matched
      // without regard to case. Only a matching text field is refused; a name that matches no
      // field is left as chosen.
      for (int k = 0; k < ds.fieldcount(); ++k)
        if (asciilower(ds.field(k).name) == asciilower(name) && ds.field(k).kind == data::fieldkind::text) {
          tellorb("Sorry, that's not a numerical variable");
          box->setitemindex(0);
          return;
        }
    };
  };
  egoalter->onchange = numericonly(egoalter, *gd.alters);
  alteralter->onchange = numericonly(alteralter, *gd.alterties);
  okbutton(f, [&] {
    auto chosen = [](forms::tcombobox* b) {
      // "None" is passed on as an empty name.
      return b->itemindex() > 0 ? b->items()[static_cast<std::size_t>(b->itemindex())] : std::string();
    };
    // The header row is not an ego: 13 rows give a range of 0 to 12. With no egos the maximum is
    // raised to 1, so the range never collapses to 0 to 0.
    bar->setrange(0, std::max(1, gd.egosgrid->rowcount() - 1));
    // The callback moves the bar by the count done and ignores its second argument, since the
    // range is already set. The result is a count that, when above 0, is told in a note after the
    // run.
    const int unknown = runstructuralholesperego(gd, chosen(egoalter), chosen(alteralter),
                                                 [bar](int done, int) { bar->setposition(done); });
    if (unknown > 0) tellorb(unknowntiesnote(unknown));
  });
  return f.showmodal() == sys::mrok;
}

// ---- opening and saving --------------------------------------------------------------

namespace {

// Only 1 takes the singular: "1 ego", but "0 egos" and "3 egos".
std::string counted(int k, const char* one, const char* many) {
  return std::to_string(k) + " " + (k == 1 ? one : many);
}

}  // namespace

// Answers the sentence that tells what was saved. It stays empty when the dialog is cancelled or
// saveall fails, so the caller can tell by it whether a file was written.
std::string showsavedatadlg(tglobaldata& gd) {
  forms::tform f("TSaveDataFrm", " Save Data");
  forms::tbutton* browse = nullptr;
  auto* name =
      forms::labeledfilerow(f, "Output File:", "OutputFile", "SpeedButton1", browse, {}, forms::boxwidth::natural);
  outputnamebox(*name);
  auto* kind = f.add<forms::tradiogroup>(
      "TypeOfFile", "Type of File:", std::vector<std::string>{"Excel", "Text", "VANTOR", "VNA"}, 0);
  auto* group = f.add<forms::tgroupbox>("DataToSave", "Type of Data to Save:");
  auto* egodata = group->add<forms::tcheckbox>("EgoData", "Ego data (ego attributes and network measures)", true);
  auto* alterdata =
      group->add<forms::tcheckbox>("AlterData", "Alter data (ties with alters and attributes of alters)", false);
  auto* tiedata = group->add<forms::tcheckbox>("AlterAlterData", "Alter-Alter data (ties among alters)", false);
  alterdata->setenabled(false);
  tiedata->setenabled(false);
  // Puts the mark back whenever it is removed. Because the box is then checked again, a second
  // entry into this handler would return at its first line.
  egodata->onclick = [egodata] {
    if (egodata->checked()) return;
    egodata->setchecked(true);
    tellorb(
        "Sorry, ego data is always saved. If you just want to save something else, go to that tab and select Edit "
        "from the menu.");
  };
  browse->onclick = [&f, name, &gd] {
    forms::tsavedialog d(&f, "SaveDataDialog");
    d.title = "Save (filtered) data to file";
    d.filter = "Excel workbook|*.xlsx|Text file|*.txt|VANTOR dataset|*.##h|VNA file|*.vna";
    d.defaultext = ".vna";
    d.initialdir = gd.folder;
    if (d.execute()) name->settext(d.filename);
  };
  std::string said;
  cancelbutton(f);
  okbutton(f, [&] {
    // Whatever the format, a save under a filter says so and asks what to keep.
    auto scope = tglobaldata::savescope::all;
    // Entry 2, VANTOR, is not asked about and goes on with savescope::all.
    if (gd.anyfilter() && kind->itemindex() != 2) {
      int a = sys::messagebox(sys::msgkind::confirmation,
                              "A filter is on: " + gd.filtersummary() +
                                  ".\nSave all the data?\n\nYes: every ego, alter and alter-alter tie.\n"
                                  "No: only the records shown, without the alters and ties of the egos filtered out.",
                              sys::mbyes | sys::mbno | sys::mbcancel, sys::mryes);
      // Back to the dialog with its entries intact; without the reset the OK button's mrok would
      // close it with nothing saved.
      if (a == sys::mrcancel) {
        f.modalresult = sys::mrnone;
        return;
      }
      // Only an explicit No narrows the save; Yes keeps the scope at all.
      if (a == sys::mrno) scope = tglobaldata::savescope::shown;
    }
    tglobaldata::savecounts n;
    std::string fn;  // the file written
    // On failure said is still empty. fn is filled by saveall, so the sentence names the file it
    // reports and not the text typed in the box.
    if (!saveall(gd, name->text(), kind->itemindex(), scope, &n, &fn)) return;
    said = "Saved " + counted(n.egos, "ego", "egos");
    // Only entry 3, VNA, also tells the alters and ties, for example "Saved 3 egos, 12 alters and
    // 1 alter-alter tie to net.vna."
    if (kind->itemindex() == 3)
      said += ", " + counted(n.alters, "alter", "alters") + " and " +
              counted(n.alterties, "alter-alter tie", "alter-alter ties");
    said += " to " + fn + ".";
  });
  f.showmodal();
  return said;
}

void showwholenetdlg(tglobaldata& gd, const std::function<void()>& imported) {
  static std::string caption = " Load Whole Network";  // the last network's name, once one was loaded
  forms::tform f("TImportWholeNetworkFrm", caption);
  forms::tbutton* netbrowse = nullptr;
  auto* netfn = forms::labeledfilerow(f, "Name of input NETWORK file:", "NetFn", "NetFnBrowse", netbrowse, {},
                                      forms::boxwidth::natural);
  // The order of the entries is a contract: the index goes unchanged to loadfromvantor as nettype,
  // where 0 is outgoing, 1 incoming and 2 both.
  auto* nettype = f.add<forms::tradiogroup>(
      "pNetworkType",
      "Definition of ego network:", std::vector<std::string>{"Outgoing ties only", "Incoming ties only", "Both"}, 0);
  auto* tiegroup = f.add<forms::tgroupbox>("TieGroup", "Definition of a tie:");
  auto* cutoff = tiegroup->add<forms::tlabelededit>("pCutoff", "Any value > ", "0");
  f.add<forms::tradiogroup>("typeofnetfile", "Type of Files:", std::vector<std::string>{"VANTOR"}, 0);
  forms::tbutton* attribbrowse = nullptr;
  auto* attribfn = forms::labeledfilerow(f, "Name of input ATTRIBUTE file:", "attribfn", "attribfnBrowse", attribbrowse,
                                         {}, forms::boxwidth::natural);
  // Shared by the network and attribute rows; each button's handler holds its own copy together
  // with the box to fill.
  auto browse = [&f, &gd](forms::tlabelededit* target) {
    forms::topendialog d(&f, "OpenDatasetDialog");
    d.filter = "All VANTOR datasets|*.##h;*.vtr|VANTOR 4-6 datasets|*.##h|VANTOR 7 datasets|*.vtr";
    d.defaultext = ".##h";
    d.initialdir = gd.folder;
    if (!d.execute()) return;
    target->settext(d.filename);
    // Remembered at once, even if the import is then cancelled, so browsing for the attribute file
    // starts in the network's folder.
    gd.folder = std::filesystem::path(d.filename).parent_path().string();
  };
  netbrowse->onclick = [browse, netfn] { browse(netfn); };
  attribbrowse->onclick = [browse, attribfn] { browse(attribfn); };
  cancelbutton(f);
  okbutton(f, [&] {
    double cut = 0;
    // The cutoff is read first, so a value that cannot be read ends the handler before any table
    // is touched.
    if (!readrealbox(f, *cutoff, cut)) return;
    const std::string fn = netfn->text();
    // The comparison is strict: with the default cutoff of 0 a value of 1 is a tie and 0 is not.
    // On failure the caption stays as it was and imported is not called.
    if (!gd.loadfromvantor(fn, attribfn->text(), static_cast<float>(cut), nettype->itemindex())) return;
    caption = "Orbita -- " + barename(fn);
    f.setcaption(caption);
    // An empty std::function throws when called, so a caller may pass none.
    if (imported) imported();
  });
  f.showmodal();
}

void showopenfiledlg(tglobaldata& gd, const std::function<bool(const std::string&)>& load,
                     const std::function<void()>& imported) {
  // Asks for the layout of the data first, then hands over to the dialog for that layout.
  // Column-wise and whole-network data have their own functions; the row-wise form is built below.
  forms::tform f("TOpenFileFrm", " Open Data File");
  auto* kind = f.add<forms::tradiogroup>(
      "TypeOfData", "Type of Data:",
      std::vector<std::string>{
          "Row-Wise (each alter has its own record of data) [currently vna files only]",
          "Column-Wise (each record is an ego, and each alter's data is appended as additional column) [currently xls "
          "files only]",
          "Whole Network (socio-centric design in which all alters are also egos) [currently VANTOR system files "
          "only]"},
      0);
  cancelbutton(f);
  // Nothing to run: the choice is read after showmodal returns.
  okbutton(f, [] {});
  if (f.showmodal() != sys::mrok) return;
  if (kind->itemindex() == 1) {
    showcolumnwisedlg(gd, imported);
    return;
  }
  if (kind->itemindex() == 2) {
    showwholenetdlg(gd, imported);
    return;
  }
  forms::tform r("TImportRowWiseFrm", " Load Row-Wise Data File");
  forms::tbutton* browse = nullptr;
  auto* name = forms::labeledfilerow(r, "Name of input network file:", "InputFile", "InputFileBrowse", browse, {},
                                     forms::boxwidth::natural);
  r.add<forms::tradiogroup>("TypeOfFile", "Type of File:", std::vector<std::string>{"VNA"}, 0);
  browse->onclick = [&r, name, &gd] {
    forms::topendialog d(&r, "OpenGridDialog");
    d.title = "Load Grid from File";
    d.filter = "Text files|*.vna;*.txt;*.dat|VNA only|*.vna|All files|*.*";
    d.defaultext = ".vna";
    d.initialdir = gd.folder;
    if (d.execute()) name->settext(d.filename);
  };
  cancelbutton(r);
  // The row-wise path reads the file through the caller's load and does not call imported, so
  // whatever has to follow a successful load is up to load itself. The caption changes only when
  // load answers true.
  okbutton(r, [&] {
    if (load(name->text())) r.setcaption("Orbita -- " + name->text());
  });
  r.showmodal();
}

}  // namespace vt::egonet
