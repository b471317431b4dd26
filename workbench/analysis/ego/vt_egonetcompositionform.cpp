/*
 * Sets up the two composition dialogs on top of tegoattributeform, whose commonsettings both of
 * them use. Each constructor passes its captions and output suffix to the base and ends with
 * finish, which is given the command to run. The controls are read inside that command, so a run
 * takes what they show at that time.
 */
#include "workbench/analysis/ego/vt_egonetcompositionform.h"

#include <string>
#include <vector>

#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TEgoNetStrength::TEgoNetStrength()
    : tegoattributeform("TEgoNetStrength", "  Ego Network Composition -- Continuous Attributes",
                        "Output Strength Dataset:", "-EgoStrength", 0) {
  WeightedTies = add<tradiogroup>("WeightedTies", "Valued tie data",
                                  std::vector<std::string>{"Ignore tie strengths", "Weight by strengths"}, 1);
  FilterAlters = add<tcheckbox>("FilterAlters", "Filter alters", false);
  FilterOptions = add<tgroupbox>("FilterOptions", "Filter alters to retain those ...");
  StdDeviations = FilterOptions->add<tlabelededit>("StdDeviations", " standard deviations", "0");
  AboveMean = FilterOptions->add<tradiobutton>("AboveMean", "above the mean", true);
  BelowMean = FilterOptions->add<tradiobutton>("BelowMean", "below the mean", false);
  FilterAlters->onclick = [this] { FilterAltersClick(); };
  // The options are brought in line on activation too, which catches a box that was changed by
  // other means than a click. The direct call below does the same for the new form.
  onactivate = [this] { FilterAltersClick(); };
  FilterAltersClick();
  finish(4129, [this] { runegonetstrength(settings()); });
}

void TEgoNetStrength::FilterAltersClick() { FilterOptions->setenabled(FilterAlters->checked()); }

egonetstrengthsettings TEgoNetStrength::settings() const {
  egonetstrengthsettings s;
  // The cast assigns the base part alone; the fields that belong to this form are filled in one by
  // one below.
  static_cast<egoattributesettings&>(s) = commonsettings();
  s.weighted = WeightedTies->itemindex() == 1;
  s.weightedcaption = WeightedTies->itemindex() == 0 ? "Ignore tie strengths" : "Weight by strengths";
  s.filter = FilterAlters->checked();
  s.stddevs = StdDeviations->text();
  // Read from the "below" button, so "above" also holds if neither button is set.
  s.above = !BelowMean->checked();
  s.filtercaption = s.above ? "above the mean" : "below the mean";
  return s;
}

TEgoNetComposition::TEgoNetComposition()
    : tegoattributeform("TEgoNetComposition", "Ego Network Composition", "Output Measures Dataset:", "-EgoComposition",
                        0) {
  // There are no controls of its own here, so the common settings are all the run needs.
  finish(4128, [this] { runegonetcomposition(commonsettings()); });
}

TEgoNetStrength& egonetstrengthform() { return keptform<TEgoNetStrength>(); }
TEgoNetComposition& egonetcompositionform() { return keptform<TEgoNetComposition>(); }

}  // namespace vt
