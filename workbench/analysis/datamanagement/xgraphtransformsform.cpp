/*
 * Three dialogs for deriving one network from another, each paired with a function that shows it
 * and runs the transform. A run function hands repeatdialogrun two callbacks: the first fills a
 * new dialog from the command's settings and reads the answers back, the second passes the input
 * name and those settings to the dataset routine. The settings objects outlive the dialogs, so a
 * repeated dialog starts from the last answers. The input name is not a setting: it travels
 * through the caller's string, which is both changed and returned.
 */
#include "workbench/analysis/datamanagement/xgraphtransformsform.h"

#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {

// The largest whole value a dataset's cell (a float) holds exactly.
constexpr std::int32_t wholecellmax = 16777216;

tgroupbox* graphtransformgrid(tform& f) {
  auto* g = f.add<tgroupbox>("ParametersGroup", "");
  g->setflow(tflow::grid, 3);
  return g;
}

std::string shownname(const std::string& name) { return fullpathnames ? name : nameonly(name); }

// The flags of the dialog; false when one is no truth word (the command ends).
bool readflag(const tcombobox& box, bool& flag) {
  // The current flag is handed in as the fallback as well as the result, and the outcome is read
  // from the global convstatus, so no other conversion may come between these two lines.
  strtobool(box.text(), flag, true, flag);
  return convstatus == 0;
}

}  // namespace

TLineGraphDlg::TLineGraphDlg() : tform("TLineGraphDlg", "Line Graph") {
  auto* g = graphtransformgrid(*this);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  SelfLoops = comborow(*g, "Include self-loops:", "SelfLoops", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // HelpBtn is not set by any line of this constructor before addokcancelhelp, so the handler has
  // to be attached after that call.
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

TMultiGraphDlg::TMultiGraphDlg() : tform("TMultiGraphDlg", "Incidence (Multigraph)") {
  auto* g = graphtransformgrid(*this);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  // The list offers the first five entries of multigraphitems, while runmultigraph fills in a
  // keyword and decodes whatever text is left there with multigraphoperator.
  Split = comborow(*g, "Splitting operator:", "Split", tcombostyle::dropdown,
                   std::vector<std::string>(multigraphitems, multigraphitems + 5));
  SelfLoops = comborow(*g, "Include self-loops:", "SelfLoops", tcombostyle::dropdown, {"Yes", "No"});
  CountZeros = comborow(*g, "Count zeros as valid relationships:", "CountZeros", tcombostyle::dropdown, {"Yes", "No"});
  OutputFn = datasetrow(*g, "Output dataset:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  addokcancelhelp(*this);
  activecontrol = InputFn;
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

THyperDlg::THyperDlg() : tform("THyperDlg", " Incidence / HyperGraph Representation") {
  auto* g = graphtransformgrid(*this);
  InputFn = datasetrow(*g, "Input dataset:", "InputFn", "InputBtn", InputBtn, browsekind::datasetin);
  Direct = comborow(*g, "Treat data as directed:", "Direct", tcombostyle::dropdown, {"Yes", "No"});
  Direct->sethint("If YES then recripal ties will occur twice in incidence matrix.");
  // The answer is read as text and not by position, so listing No first here does not alter its
  // meaning.
  SelfLoops = comborow(*g, "Include self loops:", "SelfLoops", tcombostyle::dropdown, {"No", "Yes"});
  SelfLoops->sethint("If NO self loop ties will be ignored.");
  OutputFn = datasetrow(*g, "Output Filename:", "OutputFn", "OutputBtn", OutputBtn, browsekind::datasetout);
  auto* v = add<tgroupbox>("ValueGroup", "Value indicating:");
  v->setflow(tflow::grid, 3);
  SourceVal = plainrow(*v, "Source", "SourceVal");
  TargetVal = plainrow(*v, "Target", "TargetVal");
  addokcancelhelp(*this);
  activecontrol = InputFn;
  // Choosing No for directed data puts 1 into the source value; choosing Yes leaves both values as
  // they are.
  Direct->onselect = [this] {
    if (Direct->text() == "No") SourceVal->settext("1");
  };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

std::string runlinegraph(std::string& name) {
  linegraphsettings& s = linegraphcommandsettings();
  repeatdialogrun(
      [&] {
        TLineGraphDlg d;
        d.InputFn->settext(shownname(name));
        d.SelfLoops->settext(yesno(s.selfloops));
        d.OutputFn->settext(s.outputfn);
        if (!askmodal(d)) return false;
        // An answer that is no truth word ends the command here, before the input name and output
        // name are taken over.
        if (!readflag(*d.SelfLoops, s.selfloops)) {
          return false;
        }
        name = d.InputFn->text();
        s.outputfn = datafolderfn(d.OutputFn->text());
        return true;
      },
      [&] { return linegraphdataset(name, s); });
  return name;
}

std::string runmultigraph(std::string& name) {
  multigraphsettings& s = multigraphcommandsettings();
  repeatdialogrun(
      [&] {
        TMultiGraphDlg d;
        d.InputFn->settext(shownname(name));
        // Operators count from 1 and the keyword table from 0, so operator 3 shows
        // multigraphkeywords[2]; a number outside 1 to 5 shows EQ instead of reading past the
        // table.
        d.Split->settext(s.op >= 1 && s.op <= 5 ? multigraphkeywords[s.op - 1] : "EQ");
        d.SelfLoops->settext(yesno(s.selfloops));
        d.CountZeros->settext(yesno(s.countzeros));
        d.OutputFn->settext(s.outputfn);
        if (!askmodal(d)) return false;
        const std::int32_t op = multigraphoperator(d.Split->text());
        // Text that names no operator gives 0, and the previous operator then stays in force.
        if (op != 0) s.op = op;
        if (!readflag(*d.SelfLoops, s.selfloops) || !readflag(*d.CountZeros, s.countzeros)) {
          return false;
        }
        name = d.InputFn->text();
        s.outputfn = datafolderfn(d.OutputFn->text());
        return true;
      },
      [&] { return multigraphdataset(name, s); });
  return name;
}

std::string runincidence(std::string& name) {
  incidencesettings& s = incidencecommandsettings();
  repeatdialogrun(
      [&] {
        THyperDlg d;
        d.InputFn->settext(shownname(name));
        d.Direct->settext(s.directed ? "Yes" : "No");
        d.SelfLoops->settext(s.selfloops ? "Yes" : "No");
        d.OutputFn->settext(s.outputfn);
        // Filled after Direct, so the stored source value is what the dialog shows even if setting
        // Direct has run its handler.
        d.SourceVal->settext(std::to_string(s.sourcevalue));
        d.TargetVal->settext(std::to_string(s.targetvalue));
        // Both numbers stay in locals until every answer has been read, so Cancel or a bad flag
        // leaves the stored values alone.
        std::int32_t source = s.sourcevalue, target = s.targetvalue;
        do
          if (!askmodal(d)) return false;
        // A rejected number shows the same dialog again with its entries intact; the target is
        // checked only once the source is accepted. The bounds keep the values exact in a float
        // cell: 16777217 would be stored as 16777216.
        while (strtoint(*d.SourceVal, source, true, source, -wholecellmax, wholecellmax) != 0 ||
               strtoint(*d.TargetVal, target, true, target, -wholecellmax, wholecellmax) != 0);
        name = d.InputFn->text();
        s.outputfn = datafolderfn(d.OutputFn->text());
        if (!readflag(*d.Direct, s.directed) || !readflag(*d.SelfLoops, s.selfloops)) {
          return false;
        }
        s.sourcevalue = source;
        s.targetvalue = target;
        return true;
      },
      [&] { return incidencedataset(name, s); });
  return name;
}

}  // namespace vt
