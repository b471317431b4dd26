#include "workbench/analysis/subgroups/xfactionsform.h"

#include <cctype>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "foundation/uglobalrandom.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

TFactionsDlg::TFactionsDlg() : tform("TFactionsDlg", " Factions") {
  Pages = add<tpagecontrol>("Pages");
  Parameters = Pages->add<ttabsheet>("Parameters", "Parameters");
  Additional = Pages->add<ttabsheet>("Additional", "Additional");
  Parameters->setflow(tflow::grid, 3);
  Additional->setflow(tflow::grid, 3);
  InputFn = datasetrow(*Parameters, "Input dataset:", "InputFn", "SpeedButton3", SpeedButton3, browsekind::datasetin);
  NoFactions = plainrow(*Parameters, "Number of blocks:", "NoFactions");
  OutputSets = datasetrow(*Parameters, "Output sets dataset:", "OutputSets", "SpeedButton2", SpeedButton2,
                          browsekind::datasetout);
  OutputFn = datasetrow(*Parameters, "Output partition dataset:", "OutputFn", "SpeedButton1", SpeedButton1,
                        browsekind::datasetout);
  MaxIterations = plainrow(*Additional, "Max # of iterations in series:", "MaxIterations");
  MaxIterations->sethint("Normal values are n/3 to 5n.");
  RandomSeed = plainrow(*Additional, "Random number seed:", "RandomSeed");
  Penalty = plainrow(*Additional, "Length of time in penalty box:", "Penalty");
  Penalty->sethint("Anti-cycling parameter. Normal range is from 4 to 8.");
  RandomStarts = plainrow(*Additional, "Number of random starts:", "RandomStarts");
  RandomStarts->sethint("# of times to run algorithm using different starting positions.");
  pMeasure =
      comborow(*Additional, "Measure of fit:", "pMeasure", tcombostyle::dropdown, {"Hamming", "Phi", "Modularity"});
  BitBtn2 = addokbutton(*this, "&OK", "BitBtn2");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "&Cancel", mrcancel);
  BitBtn1->setcancel(true);
  BitBtn3 = buttons().add<tbutton>("BitBtn3", "&Help");
  Pages->setactivepageindex(0);
  activecontrol = InputFn;
}

namespace {

// A count of the search, from lo (1, or 0 for a penalty box of no length
// and for no iteration or random start, which keeps the start) to the 16-bit end the
// settings keep.
bool factionsnumber(tedit& box, std::int32_t& v, std::int32_t lo = 1) {
  std::int32_t x = 0;
  const bool ok = strtoint(box, x, true, 0, lo, 32767) == 0;
  v = x;
  return ok;
}

std::string factionslower(std::string t) {
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return t;
}

}  // namespace

bool askfactions(factionssettings& s) {
  TFactionsDlg d;
  d.InputFn->settext(fullpathnames ? s.inputfn : nameonly(s.inputfn));
  if (fullpathnames) d.InputFn->setselstart(static_cast<int>(s.inputfn.size()));
  d.NoFactions->settext(intstr(s.k));
  d.OutputSets->settext(s.setsfn);
  d.OutputFn->settext(s.outputfn);
  d.MaxIterations->settext(intstr(s.maxiterations));
  randomize();
  s.seed = static_cast<std::int32_t>(1 + randombelow(1000));
  d.RandomSeed->settext(intstr(s.seed));
  d.Penalty->settext(intstr(s.penalty));
  d.RandomStarts->settext(intstr(s.randomstarts));
  d.pMeasure->settext(s.measuretext);
  if (!askmodal(d)) return false;
  s.inputfn = d.InputFn->text();
  s.setsfn = datafolderfn(d.OutputSets->text());
  s.outputfn = datafolderfn(d.OutputFn->text());
  s.measuretext = d.pMeasure->text();
  s.measure = -1;
  const std::vector<std::string> items = {"hamming", "phi", "modularity"};
  for (std::size_t i = 0; i < items.size(); ++i)
    if (factionslower(s.measuretext) == items[i]) s.measure = static_cast<std::int32_t>(i);
  return factionsnumber(*d.NoFactions, s.k) && factionsnumber(*d.MaxIterations, s.maxiterations, 0) &&
         strtoint(*d.RandomSeed, s.seed, true, s.seed) == 0 && factionsnumber(*d.Penalty, s.penalty, 0) &&
         factionsnumber(*d.RandomStarts, s.randomstarts, 0);
}

void runfactions() {
  factionssettings& s = factionsoptions();
  if (askfactions(s)) factionspass(s);
}

}  // namespace vt
