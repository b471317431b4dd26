#include "workbench/analysis/datamanagement/datamanagementhandlers.h"

#include "workbench/analysis/datamanagement/vt_dichotomize.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeform.h"
#include "workbench/analysis/datamanagement/vt_betweendatasetsform.h"
#include "workbench/analysis/datamanagement/vt_cssform.h"
#include "workbench/analysis/datamanagement/vt_combinegraphsform.h"
#include "workbench/analysis/datamanagement/vt_diagonalsform.h"
#include "workbench/analysis/datamanagement/vt_dichotomizeappform.h"
#include "workbench/analysis/datamanagement/vt_egonetwork.h"
#include "workbench/analysis/datamanagement/vt_filterrowsform.h"
#include "workbench/analysis/datamanagement/vt_matchdatasetsform.h"
#include "workbench/analysis/datamanagement/vt_removenodesform.h"
#include "workbench/analysis/datamanagement/vt_sortform.h"
#include "workbench/analysis/datamanagement/vt_subgraphbyattributeform.h"
#include "workbench/analysis/datamanagement/vt_unpack.h"
#include "workbench/analysis/datamanagement/xaffiliations.h"
#include "workbench/analysis/datamanagement/xattribute.h"
#include "workbench/analysis/datamanagement/xbernoulli.h"
#include "workbench/analysis/datamanagement/xblockimage.h"
#include "workbench/analysis/datamanagement/xcollapse.h"
#include "workbench/analysis/datamanagement/vt_housekeeping.h"
#include "workbench/analysis/datamanagement/vt_matrixvectorform.h"
#include "workbench/analysis/datamanagement/vt_housekeepingform.h"
#include "workbench/analysis/datamanagement/vt_permuteform.h"
#include "workbench/analysis/datamanagement/vt_nodesetsform.h"
#include "workbench/analysis/datamanagement/vt_partitionsetsform.h"
#include "workbench/analysis/datamanagement/vt_partitionsubgraphsform.h"
#include "workbench/analysis/datamanagement/vt_poolingform.h"
#include "workbench/analysis/datamanagement/vt_reshapeform.h"
#include "workbench/analysis/datamanagement/vt_splitform.h"
#include "workbench/analysis/datamanagement/vt_randomgraphsform.h"
#include "workbench/analysis/datamanagement/xrandomdataform.h"
#include "workbench/analysis/datamanagement/xgraphtheoretic.h"
#include "workbench/analysis/datamanagement/vt_fixedmarginalsform.h"
#include "workbench/analysis/datamanagement/vt_rescaleform.h"
#include "workbench/analysis/datamanagement/vt_reverseform.h"
#include "workbench/analysis/datamanagement/vt_rewireform.h"
#include "workbench/analysis/datamanagement/vt_transitivizeform.h"
#include "workbench/analysis/datamanagement/vt_withindatasetform.h"
#include "workbench/analysis/datamanagement/xextract.h"
#include "workbench/analysis/datamanagement/xgraphtransformsform.h"
#include "workbench/analysis/datamanagement/xjoin.h"
#include "workbench/analysis/datamanagement/xnormalize.h"
#include "workbench/analysis/datamanagement/xolddiagonal.h"
#include "workbench/analysis/datamanagement/xrecode.h"
#include "workbench/analysis/datamanagement/xrecodeform.h"
#include "workbench/analysis/datamanagement/xsymmetrize.h"
#include "workbench/analysis/datamanagement/xsymmetrizeform.h"
#include "workbench/analysis/datamanagement/xtranspose.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registerdatamanagementhandlers() {
  // The three kept forms, shown modally; the menu table records and passes on.
  publishcommand("DeleteVantorFile1Click", nodataset([](TMainForm&) { deletedatasetsform().showmodal(); }));
  publishcommand("Decimalplaces1Click", nodataset([](TMainForm&) { decimalplacesform().showmodal(); }));
  publishcommand("DescribeTextFile1Click", nodataset([](TMainForm&) { textfiledescform().showmodal(); }));
  // Transform menu: the kept form runs the command from its OK button.
  publishcommand("Bernoulli1Click", nodataset([](TMainForm&) { runbernoulli(); }));
  // Data > Filter/Extract > Submatrix and its menu-less twin.
  publishcommand("Extract1Click", nodataset([](TMainForm&) { runextract(); }));
  publishcommand("Subgraph1Click", nodataset([](TMainForm&) { runextract(); }));
  publishcommand("Join1Click", [](TMainForm&) { return runjoin(); });
  publishcommand("Normalize1Click", nodataset([](TMainForm&) { runnormalize(); }));
  publishcommand("Recode1Click", nodataset([](TMainForm& f) { runrecode(f.Memo1); }));
  publishcommand("Symmetrize1Click", nodataset([](TMainForm& f) { runsymmetrize(f.Memo1); }));
  publishcommand("Dichotomize1Click", nodataset([](TMainForm&) { dichotomizeform().showmodal(); }));
  publishcommand("Dichotomizeinteractive1Click", nodataset([](TMainForm&) { dichotomizationappform().showmodal(); }));
  // Both transposes leave their output in lastoutput; the table records each.
  publishcommand("Transpose1Click", nodataset([](TMainForm&) { runtranspose(); }));
  publishcommand("ranspose1Click", nodataset([](TMainForm&) { runtranspose(); }));
  publishcommand("ransitiviz1Click", nodataset([](TMainForm&) { transitivizeform().showmodal(); }));
  publishcommand("Permute1Click", nodataset([](TMainForm&) { permuteform().showmodal(); }));
  publishcommand("Reverse1Click", nodataset([](TMainForm&) { reverseform().showmodal(); }));
  publishcommand("GetDiagonal1Click", nodataset([](TMainForm&) { getdiagonalform().showmodal(); }));
  publishcommand("SetDiagonal1Click", nodataset([](TMainForm&) { setdiagonalform().showmodal(); }));
  publishcommand("MainDiagonal1Click", nodataset([](TMainForm&) { extractdiagonalform().showmodal(); }));
  publishcommand("Diagonal1Click", [](TMainForm&) { return runolddiagonal(""); });
  publishcommand("Collapse1Click", [](TMainForm&) { return runcollapse(""); });
  publishcommand("Block1Click", nodataset([](TMainForm&) { runblock(); }));
  publishcommand("Affiliations2Click", [](TMainForm&) { return runoldaffiliations(); });
  publishcommand("Attribute2Click", nodataset([](TMainForm&) { runattributetomatrix(); }));
  publishcommand("Aggregations1Click", nodataset([](TMainForm&) { withinaggregationsform().showmodal(); }));
  publishcommand("ransformations1Click", nodataset([](TMainForm&) { withintransformationsform().showmodal(); }));
  publishcommand("Betweendatasets1Click", nodataset([](TMainForm&) { betweenaggregationsform().showmodal(); }));
  publishcommand("Booleancombinations1Click", nodataset([](TMainForm&) { booleancombinationsform().showmodal(); }));
  publishcommand("MatrixtoVector1Click", nodataset([](TMainForm&) { matrixtovectorform().showmodal(); }));
  publishcommand("MakeInteractionTermforRegression1Click",
                 nodataset([](TMainForm&) { interactiontermform().showmodal(); }));
  publishcommand("Removeisolates1Click", nodataset([](TMainForm&) { removeisolatesform().showmodal(); }));
  publishcommand("Removependants1Click", nodataset([](TMainForm&) { removependantsform().showmodal(); }));
  publishcommand("Extractmaincomponent1Click", nodataset([](TMainForm&) { extractmaincomponentform().showmodal(); }));
  publishcommand("Egonet1Click", nodataset([](TMainForm&) { runegonetwork(); }));
  publishcommand("Unpack1Click", [](TMainForm&) { return rununpack(); });
  publishcommand("Sort2Click", [](TMainForm&) { return runsortbyattribute(""); });
  publishcommand("Sort1Click", [](TMainForm&) { return runsortbyattribute(""); });
  publishcommand("FilterrowsviaSQL1Click", nodataset([](TMainForm&) { filterrowsform().show(); }));
  publishcommand("ExtractSubgraph1Click", nodataset([](TMainForm&) { extractsubgraphform().showmodal(); }));
  publishcommand("MatchNetworkandAttribdatasets1Click",
                 nodataset([](TMainForm&) { matchdatafilesform().showmodal(); }));
  // Transform > Graph Theoretic: the input chosen becomes the default file.
  publishcommand("Linegraph1Click", [](TMainForm&) {
    std::string name;
    return runlinegraph(name);
  });
  publishcommand("Multigraph1Click", [](TMainForm&) {
    std::string name;
    return runmultigraph(name);
  });
  publishcommand("Incidence1Click", [](TMainForm&) {
    std::string name;
    return runincidence(name);
  });
  publishcommand("Multiplex1Click", nodataset([](TMainForm&) { multiplexform().showmodal(); }));
  publishcommand("Double1Click", nodataset([](TMainForm&) { doubleform().showmodal(); }));
  publishcommand("MatchMarginals1Click", nodataset([](TMainForm&) { matchmarginalsform().showmodal(); }));
  publishcommand("Rewire1Click", nodataset([](TMainForm&) { rewireform().showmodal(); }));
  publishcommand("Union1Click", nodataset([](TMainForm&) { unionform().showmodal(); }));
  publishcommand("imeStack1Click", nodataset([](TMainForm&) { timestackform().showmodal(); }));
  publishcommand("Intersection1Click", nodataset([](TMainForm&) { intersectionform().showmodal(); }));
  publishcommand("MatchMultipleDatasets1Click", nodataset([](TMainForm&) { matchmultipledatasetsform().showmodal(); }));
  publishcommand("Sortnew1Click", nodataset([](TMainForm&) { sortalphabeticallyform().showmodal(); }));
  publishcommand("Subgraphsfrompartitions1Click", nodataset([](TMainForm&) { partitionsubgraphsform().showmodal(); }));
  publishcommand("Sets1Click", nodataset([](TMainForm&) { runpartitiontosets(); }));
  publishcommand("Select1Click", [](TMainForm&) { return runcreatenodesets(""); });
  publishcommand("Reshape1Click", [](TMainForm&) { return runreshape(""); });
  // Split and Pool have no menu item: they run by name from the recent-commands box.
  publishcommand("SplitClick", [](TMainForm&) { return runsplit(""); });
  publishcommand("Pooled1Click", [](TMainForm&) { return runpool(""); });
  // The newer CSS command, from the Data menu and the Transform menu.
  publishcommand("CSS5Click", nodataset([](TMainForm&) { cssform().showmodal(); }));
  publishcommand("CSS3Click", nodataset([](TMainForm&) { cssform().showmodal(); }));
  publishcommand("CSS1Click", [](TMainForm&) { return runoldcss(""); });
  // The Transform menu's item keeps its input between runs.
  publishcommand("CSS2Click", nodataset([](TMainForm&) {
                   static std::string last;
                   last = runoldcss(last);
                 }));
  // Data > Random and the star graph.
  publishcommand("Makestargraph1Click", nodataset([](TMainForm&) { stargraphform().showmodal(); }));
  publishcommand("ErdosRenyirandomgraph1Click", nodataset([](TMainForm&) { erdosrenyiform().showmodal(); }));
  publishcommand("Matrix1Click", nodataset([](TMainForm&) { runrandommatrix(); }));
  publishcommand("Sociometric1Click", nodataset([](TMainForm&) { runsociometric(); }));
  publishcommand("Multinomial1Click", nodataset([](TMainForm&) { runmultinomial(); }));
  publishcommand("Matrixwfixedmarginals1Click", nodataset([](TMainForm&) { fixedmarginalsform().showmodal(); }));
  publishcommand("Matrixwfixedcolumnmarginals1Click",
                 nodataset([](TMainForm&) { fixedcolumnmarginalsform().showmodal(); }));
  // Transform > Graph Theoretic.
  publishcommand("Bipartite1Click", [](TMainForm&) { return runbipartite(""); });
  publishcommand("Semigroup1Click", [](TMainForm&) { return runsemigroup(""); });
}

}  // namespace vt
