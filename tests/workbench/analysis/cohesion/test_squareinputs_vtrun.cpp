// The commands on one network refuse a rectangular dataset with the shared
// box, once, and write nothing, where they used to take its square corner.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/workbench/analysis/analysistest.h"

namespace vt::test {
namespace {

class squareinputsvtrun : public analysisvtrun {
 protected:
  std::set<std::string> workfiles() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path("work")))
      names.insert(e.path().filename().string() + ":" + readfile(e.path().string()));
    return names;
  }
};

TEST_F(squareinputsvtrun, RectangleIsRefusedOnce) {
  // 3 x 5: its 3 x 3 corner is the path 1 -> 2 -> 3 (density 1/3, or 1.667
  // when the five columns were counted over three nodes).
  writedataset("wide", {{{0, 1, 0, 1, 1}, {0, 0, 1, 1, 1}, {0, 0, 0, 1, 1}},
                        {{0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 0, 0, 0}},
                        {{0, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}}});
  const std::set<std::string> before = workfiles();
  struct command {
    std::string handler, form, box, press = "OK";
  };
  const std::vector<command> commands = {
      {"Multiplecohesionmeasures1Click", "TCohesionDlg", "Input Dataset:"},
      {"CSS5Click", "TCss", "InputNetFn"},
      {"CSS3Click", "TCss", "InputNetFn"},
      {"TriadCensus1Click", "TTriadCensus", "Input Network:"},
      {"Binarygraphs1Click", "TbComponents", "Input dataset:"},
      {"SimmelianEmbeddedties1Click", "TSimmelianTiesDlg", "Input Dataset:"},
      {"Paths1Click", "TTracePaths", "Input Dataset:", "Run\npress Close"},
      {"Valuedgraphs1Click", "TValuedComponents", "Input dataset:"},
  };
  for (const command& c : commands) {
    const result r =
        runanswers("form " + c.form + "\nset \"" + c.box + "\" = wide\npress " + c.press + "\n", {c.handler});
    EXPECT_EQ(r.code, 0) << c.handler << "\n" << r.out << r.err;
    std::size_t boxes = 0;
    for (std::size_t at = r.out.find("=== message "); at != std::string::npos; at = r.out.find("=== message ", at + 1))
      ++boxes;
    EXPECT_EQ(boxes, 1u) << c.handler << "\n" << r.out;
    EXPECT_TRUE(has(r.out, "=== message ERROR: File wide does not contain a square matrix.\n")) << c.handler << "\n"
                                                                                                << r.out;
    EXPECT_EQ(workfiles(), before) << c.handler;
  }
}

// A missing cell is no tie: each command that reads the network says once
// how many it left out (here (1, 3) and (3, 1) of the path 1-2-3; in the
// 2 x 3 incidence matrix, (1, 1) and (2, 3), which a count over the square
// part off the diagonal would miss). One driver runs the whole table; each
// command's log holds the line once.
TEST_F(squareinputsvtrun, MissingCellsLeftOutAreSaidOnce) {
  writedataset("gap", {{{0, 1, 1E38}, {1, 0, 1}, {1E38, 1, 0}}});
  writedataset("none", {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}});
  writedataset("part", {{{1}, {1}, {2}}});
  writedataset("grp", {{{1}, {1}, {0}}});
  writedataset("aff", {{{1E38, 1, 1}, {1, 1, 1E38}}});
  struct command {
    std::string handler, form, box, more = "", press = "OK", data = "gap";
  };
  const std::vector<command> commands = {
      {"GeodesicDistances1Click", "TGeodesicDistances", "Input dataset:"},
      {"Binarygraphs1Click", "TbComponents", "Input dataset:"},
      {"MultipleMeasuresNew1Click", "TMultipleCentrality", "Input Network:"},
      {"TriadCensus1Click", "TTriadCensus", "Input Network:"},
      {"SimmelianEmbeddedties1Click", "TSimmelianTiesDlg", "Input Dataset:"},
      {"Multiplecohesionmeasures1Click", "TCohesionDlg", "Input Dataset:"},
      {"GirvanNewman1Click", "TGirvanNewman", "Input dataset:"},
      {"Fragmentation1Click", "TFragmentationCentrality", "Input Network:"},
      {"Contribution1Click", "TContributionCentrality", "Input Network Dataset:"},
      {"otalCentralitydecomposition1Click", "TTotalCentrality", "Input Network:"},
      {"KrackhardtGTD1Click", "Tkrackhardtgtddlg", "Input dataset:"},
      {"Paths1Click", "TTracePaths", "Input Dataset:", "", "Run\npress Close"},
      {"Geodesics1Click", "TGeoCountDlg", "Input dataset:"},
      {"GeodesicCube1Click", "TGeodesicCubeDlg", "Input Network:"},
      {"Test1Click", "TGroupCentrality",
       "Input Network:", "set \"Input Groups: (actor by group indicator matrix)\" = grp\n"},
      {"Find1Click", "TGroupCentDegFindDlg", "Input Dataset: ", "set \"Desired group size:\" = 2\n"},
      {"Reachcentrality1Click", "TReachCentralityDlg", "Input dataset:"},
      {"Clique1Click", "TCliqueDlg", "Input dataset:", "set \"Minimum size:\" = 2\n"},
      {"cliques1Click", "TCliqueNDlg", "Input dataset:", "set \"Minimum size:\" = 2\n"},
      {"NClans1Click", "TNClanDlg", "Input dataset:", "set \"Minimum size:\" = 2\n"},
      {"KPlex1Click", "TKPlexDlg", "Input dataset:", "set \"Minimum size:\" = 2\n"},
      {"PointConnectivity1Click", "TMaxFlowDlg", "Input dataset:"},
      {"Degree1Click", "TFreeDegDlg", "Input dataset:"},
      {"Closeness1Click", "Taskcloseness", "Input Dataset: "},
      {"Nodes1Click", "TFreeBetweenDlg", "Input dataset:"},
      {"Lines1Click", "Taskedgebetweenness", "Input Dataset: "},
      {"HierarchicalReduction1Click", "Taskhierbet", "Input Dataset: "},
      {"FlowBetweenness1Click", "TFlowBetweenDlg", "Input dataset:"},
      {"Information1Click", "TZeLenDlg", "Input dataset:"},
      {"Transitivity1Click", "TTransitDlg", "Input dataset:"},
      {"ransitivitynew1Click", "TNetworkTransitivity", "Input Network:"},
      {"ClusteringCoefficient1Click", "TclusteringcoefficientDlg", "Input network dataset:"},
      {"newOverallDensity1Click", "TNetworkDensity", "Network Dataset:"},
      {"EIIndex1Click", "TEiIndexDialog", "Input Dataset: ", "set \"Attribute:\" = part col 1\n"},
      {"klocalbridges1Click", "Tklocalbridges", "Input Network Dataset:"},
      {"MarkovClustering1Click", "TMarkovClustering", "Input Dataset"},
      {"Valuedgraphs1Click", "TValuedComponents", "Input dataset:"},
      {"StructuralHoles2Click", "TStructuralHolesDlg",
       "Input dataset:", "set \"Method:\" = Ego network model -- ties beyond egonet have no effect\n"},
      {"StructuralHoles2Click", "TStructuralHolesDlg",
       "Input dataset:", "set \"Method:\" = Whole network model -- includes alter ties outside of egonet\n"},
      {"StructuralHoles1Click", "THolesDlg", "Input dataset:"},
      {"Optimization5Click", "TFactionsDlg", "Input dataset:", "set \"Number of blocks:\" = 2\n"},
      {"Density2Click", "TEgoNetDialog", "Input network:"},
      {"Simplegraphs1Click", "TComponentsDlg", "Input dataset:"},
      {"newDensitybygroups1Click", "TNetworkDensityByGroups",
       "Network Dataset:", "set \"Dataset containing Row Partition (defining groups of nodes):\" = part\n"},
      {"HomophilyClick", "TNetworkHomophily",
       "Network Dataset:", "set \"Dataset containing Node Partition (defining groups of nodes):\" = part\n"},
      {"EgonetDensity1Click", "TEgonetDensity", "Input dataset:", "", "OK\npress Cancel"},
      {"EgonetHomophily1Click", "TEgoNetHomophily",
       "Input Network Dataset:", "set \"Input Attribute dataset:\" = part\n", "OK\npress Cancel"},
      {"EgonetStrength1Click", "TEgoNetStrength", "Input Network Dataset:", "set \"Input Attribute dataset:\" = part\n",
       "OK\npress Cancel"},
      {"EgonetComposition1Click", "TEgoNetComposition",
       "Input Network Dataset:", "set \"Input Attribute dataset:\" = part\n", "OK\npress Cancel"},
      {"Concentration1Click", "TTargetedEgoDensity",
       "Input Network Dataset:", "set \"Input Attribute dataset:\" = part\n", "OK\npress Cancel"},
      {"Honestbrokerindex1Click", "THonestBrokerIndex", "(Input) Network dataset:", "", "OK\npress Cancel"},
      {"N2ModeCentrality1Click", "TTwoModeCentrality", "Input 2-mode matrix:", "", "OK", "aff"},
      {"N25Click", "TTwoModeCohesion", "Input 2-mode incidence matrix:", "", "OK", "aff"},
      {"Partition1Click", "TSimpleCoreDlg", "Input dataset:"},
      {"Binary1Click", "TSBMbDlg", "Input dataset:", "set \"Number of blocks:\" = 2\n"},
      {"MaxSim2Click", "TMaxsimDlg", "Input dataset:"},
      {"Optimization4Click", "TTabuSearch2Dlg", "Input dataset:", "set \"Number of blocks:\" = 2\n"},
      {"Optimization2Click", "TTabuSearchDlg",
       "Input dataset:", "set \"Number of blocks:\" = 2\nset \"For binary data: Convert to geodesic dists:\" = No\n"},
      {"P11Click", "TP1Dialog", "Input dataset:"},
      {"Balancecounter1Click", "TBalanceCounter",
       "Positive Network:", "set \"Negative Network:\" = none\nset \"Attribute dataset:\" = part\n"},
  };
  std::string answers;
  std::vector<std::string> handlers;
  for (const command& c : commands) {
    answers += "form " + c.form + "\nset \"" + c.box + "\" = " + c.data + "\n" + c.more + "press " + c.press + "\n";
    handlers.push_back(c.handler);
  }
  const result r = runanswers(answers, handlers);
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  const std::string line = "2 missing cells are not ties and were left out.\n";
  std::size_t saying = 0;
  for (int k = 1;; ++k) {
    const std::string log = logtext(r.out, k);
    if (log.empty()) break;
    const std::size_t times = occurrences(log, line);
    EXPECT_LE(times, 1u) << log;
    saying += times;
  }
  EXPECT_EQ(saying, commands.size()) << r.out;
}

}  // namespace
}  // namespace vt::test
