// The centrality commands with several outputs save them as one: a run
// whose last output cannot be replaced keeps the earlier ones as they were.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "tests/support/outputgroup.h"
#include "workbench/analysis/centrality/vt_politicalindependence.h"
#include "workbench/analysis/centrality/vt_totalcentrality.h"
#include "workbench/analysis/centrality/vt_twomodecentrality.h"
#include "workbench/analysis/centrality/x2modecoreperiphery.h"
#include "workbench/analysis/centrality/xcoreness.h"

namespace vt::test {
namespace {

class centralityoutputs : public scriptedformtest {
 protected:
  centralityoutputs() : scriptedformtest("centralityoutputs") {}
};

TEST_F(centralityoutputs, ALastOutputThatCannotBeReplacedKeepsTheEarlierOnes) {
  writeliteraldataset(file("path"), {{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}}});
  writeliteraldataset(file("twomode"), {{{1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}}});
  const multioutput commands[] = {
      {"total centrality",
       {file("tc"), file("tcd")},
       [&] {
         totalcentralitysettings s;
         s.inputfn = file("path");
         s.outputfn = file("tc");
         s.depfn = file("tcd");
         return runtotalcentrality(s);
       }},
      {"2-mode centrality",
       {file("rows"), file("cols")},
       [&] {
         twomodecentralitysettings s;
         s.inputfn = file("twomode");
         s.rowfn = file("rows");
         s.colfn = file("cols");
         return runtwomodecentrality(s);
       }},
      {"political independence",
       {file("pli"), file("partials")},
       [&] {
         politicalindependencesettings s;
         s.netfn = file("path");
         s.outputfn = file("pli");
         s.partialsfn = file("partials");
         s.diagnostics = true;
         return runpoliticalindependence(s) == plioutcome::saved;
       }},
      {"2-mode core/periphery",
       {file("rowcp"), file("colcp")},
       [&] {
         twomodecpsettings s;
         s.inputfn = file("twomode");
         s.rowfn = file("rowcp");
         s.colfn = file("colcp");
         return twomodecppass(s);
       }},
  };
  for (const multioutput& c : commands) expectoutputsalltogether(c);
}

// A save refused in the middle of the run (the concentration table, into a
// folder that is not there) ends it with its one box: the scores and the
// partition, which it would have committed, stay as they were.
TEST_F(centralityoutputs, ACorenessSaveRefusedMidwayKeepsEveryOutput) {
  writeliteraldataset(file("path"), {{{0, 1, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 0}}});
  writeliteraldataset(file("core"), {{{7}}});
  writeliteraldataset(file("corepart"), {{{8}}});
  const std::string core = readfile(file("core.##h")), part = readfile(file("corepart.##h"));
  sys::scriptedhandler().clear();
  corenesssettings s;
  s.inputfn = file("path");
  s.outputfn = file("core");
  s.partitionfn = file("corepart");
  s.concentrationfn = file("nofolder/conc");
  EXPECT_FALSE(corenesspass(s));
  EXPECT_EQ(shownmessages().size(), 1u);
  EXPECT_EQ(readfile(file("core.##h")), core);
  EXPECT_EQ(readfile(file("corepart.##h")), part);
}

}  // namespace
}  // namespace vt::test
