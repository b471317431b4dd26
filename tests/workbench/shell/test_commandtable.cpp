// Every command of the workbench's menus, and the handlers that no item is
// bound to, has one row here: what it reads, the boxes whose whole 32-bit
// range is meaningful, whether it writes more than one dataset (the save
// group's kill test applies) and whether its statistics do not depend on
// the unit of its data (the units test runs a case for exactly these rows,
// unitshandlers.h; a statistic of no unit says why beside its row). A
// command that cannot take part says why. The rows are checked against the
// menu table itself, so a new handler without a row fails.
//
// The invariants run each command in one process through the same handler
// and forms layer as the test driver, each run answered as an answers file
// would answer it, on a working folder of small datasets restored after
// every run:
// - boxes: every numeric box of the command's form (a box showing a number
//   when the form opens) refuses "abc", "1,5", "nan", "inf" and a value
//   past either end of its range, and a whole-number box "2.5", each in
//   exactly one message that names the box, with the folder byte for byte
//   as before; "" is refused so or does what the number it showed does;
//   " 12 " does what "12" does; a count's range is its own, not the 32-bit
//   range;
// - codes: a partition (or an attribute read as classes) holding 1.4 or 1.5
//   is refused in a message that names the dataset and the value, and a
//   typed list holding "1.4", "?" or "abc" in one that names it, with
//   nothing written;
// - unknown attribute: an attribute with every value missing is refused by
//   name with nothing written, or every number written is missing;
// - unknown tie: a graph command of the Network menu given a network with
//   one cell missing refuses it by name, or its log or a message says how
//   many cells it left out.
// A fault another change is mending now is listed in `pending` with its
// owner ("open": found here, owned by none yet): it is reported, not
// failed, and an entry that no longer fails is reported so that it can be
// struck.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keptforms.h"
#include "platform/forms/script.h"
#include "tests/support/literalds.h"
#include "tests/workbench/shell/savekills.h"
#include "tests/workbench/shell/shelltest.h"
#include "tests/workbench/unitshandlers.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// What a command reads besides its boxes.
enum : unsigned { none = 0, net = 1, attr = 2, part = 4, list = 8 };

struct commandrow {
  const char* handler;
  unsigned inputs;  // network, attribute or partition dataset, typed list
  // How its boxes are read: "seed:Name" a box whose whole 32-bit range is
  // meaningful, "num:Name" a numeric box that opens empty, "text:Name" a box
  // that opens with a number but takes text, "skip:Name" a box the fixture
  // cannot reach (said beside the row), "set:Name=text" an answer the form
  // needs first, "ok:Name" the button that reads the boxes, "part:row" a
  // partition given as a row, "part:col" one named "<dataset> COL 1",
  // "nocodes" a partition, "noattr" an attribute, "notie" a network and
  // "nolist" a typed list the fixture cannot reach, or a network whose missing
  // cells the command does not take as no ties (said beside the row).
  const char* boxes;
  bool saves;          // writes more than one dataset
  bool units;          // statistics that ignore the data's unit (unitshandlers.h)
  const char* exempt;  // not empty: why the command takes no part in the box and code checks
};

// clang-format off
const commandrow table[] = {
    {"SetDefaultDir1Click", none, "", false, false, "asks for a folder only"},
    {"New1Click", none, "", false, false, ""},
    {"Copy1Click", net, "", false, false, ""},
    {"RenameVantorFile1Click", none, "", false, false, ""},
    {"DeleteVantorFile1Click", net, "", false, false, ""},
    {"PrintSetup1Click", none, "", false, false, "the printer set-up only"},
    {"LoadAsciiFile1Click", none, "", false, false, "starts the text editor"},
    {"OpenPreviousLogFile1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"LaunchMage1Click", none, "", false, false, ""},
    {"LaunchPajek1Click", none, "", false, false, ""},
    {"Exit1Click", none, "", false, false, "ends the program"},
    {"edit1Click", none, "", false, false, "opens the matrix editor window"},
    {"Listeditor1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"DLEditor1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"Makestargraph1Click", none, "", false, false, ""},
    {"Matrix1Click", none, "seed:Seed", false, false, ""},
    {"Matrixwfixedmarginals1Click", net, "", true, false, ""},
    {"Matrixwfixedcolumnmarginals1Click", net, "", false, false, ""},
    // not units: random matrices, no statistic of data.
    {"Sociometric1Click", none, "seed:RandSeed", false, false, ""},
    {"Bernoulli1Click", net, "seed:RandSeed", false, false, ""},
    {"Multinomial1Click", net, "seed:RandSeed", false, false, ""},
    {"ErdosRenyirandomgraph1Click", none, "", false, false, ""},
    {"IndividualChangeSimulator1Click", net | attr, "", false, false, ""},
    {"Excelmultipleformats1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"Excel1Click", net, "", false, false, ""},
    {"DL1Click", net, "", false, false, ""},
    {"MultipleDLfiles1Click", none, "", true, false, ""},
    {"VNA1Click", net, "", true, false, ""},
    {"Pajek2Click", net, "", true, false, ""},
    {"Figurant1Click", none, "", true, false, ""},
    {"Negopy1Click", net, "", false, false, ""},
    // Mats: read only once a text file of the size typed is found.
    {"Newrawmatrixreader1Click", net, "skip:Mats", false, false, ""},
    // ncf: typing the columns copies them into the rows box, which is read first.
    {"Raw1Click", net, "skip:ncf", false, false, ""},
    {"DescribeTextFile1Click", none, "", false, false, ""},
    {"DL2Click", net, "", false, false, ""},
    {"Figurant2Click", net | attr, "", false, false, ""},
    {"Mage1Click", net | attr, "", false, false, ""},
    {"Network2Click", net | attr, "num:dichvalfrm", true, false, ""},
    {"Clustering1Click", attr | part, "", false, false, ""},
    {"QuantitativeAttribute1Click", attr, "", false, false, ""},
    {"Metis1Click", net, "", false, false, ""},
    {"Raw2Click", net, "", false, false, ""},
    {"Rawmatrixnew1Click", net, "", false, false, ""},
    {"Excel2Click", net, "", false, false, ""},
    {"CSS5Click", net, "", false, false, ""},
    {"CSS1Click", net, "", false, false, ""},
    {"Browse1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"Display1Click", net | part | list, "text:DispDSZerosAs part:col", false, false, ""},
    {"Describe1Click", net, "", false, false, ""},
    {"FilterrowsviaSQL1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"ExtractSubgraph1Click", net | attr, "", false, false, ""},
    {"Extractmaincomponent1Click", net, "", false, false, ""},
    {"Egonet1Click", net | list, "", false, false, ""},
    {"Extract1Click", net | list, "", false, false, ""},
    {"MainDiagonal1Click", net, "", false, false, ""},
    {"Removeisolates1Click", net, "", false, false, ""},
    {"Removependants1Click", net, "", false, false, ""},
    {"Unpack1Click", net | list, "", false, false, ""},
    {"Join1Click", none, "", false, false, ""},
    {"MatchNetworkandAttribdatasets1Click", net | attr, "", false, false, ""},
    {"MatchMultipleDatasets1Click", net, "", true, false, ""},
    {"Sortnew1Click", net, "", false, false, ""},
    {"Sort2Click", net | attr, "", false, false, ""},
    {"Permute1Click", net, "", false, false, ""},
    {"Transpose1Click", net, "", false, false, ""},
    {"Attribute2Click", attr, "", false, false, ""},
    {"Affiliations2Click", net, "", false, false, ""},
    {"MatrixtoVector1Click", net, "", false, false, ""},
    {"Subgraphsfrompartitions1Click", net | part, "part:col", true, false, ""},
    {"Sets1Click", net, "", false, false, ""},
    {"Select1Click", attr, "text:Argument2", false, false, ""},
    {"Reshape1Click", net, "", false, false, ""},
    {"Block1Click", net | part | list, "part:col", true, false, ""},
    {"Collapse1Click", net, "", false, false, ""},
    {"MovingWindows1Click", net, "", false, false, ""},
    {"CSS3Click", net, "", false, false, ""},
    {"CSS2Click", net, "", false, false, ""},
    {"Dichotomize1Click", net, "", false, false, ""},
    {"Dichotomizeinteractive1Click", none, "", false, false, ""},
    {"Symmetrize1Click", net, "", false, false, ""},
    {"ransitiviz1Click", net, "", false, false, ""},
    {"ranspose1Click", net, "", false, false, ""},
    {"Normalize1Click", net, "", false, false, ""},
    {"MatchMarginals1Click", net, "", false, false, ""},
    // nolist: its lists are read only once the recode tab is filled.
    {"Recode1Click", net | list, "nolist", false, false, ""},
    {"Reverse1Click", net, "", false, false, ""},
    {"GetDiagonal1Click", net, "", false, false, ""},
    {"SetDiagonal1Click", net, "", false, false, ""},
    {"Diagonal1Click", net, "text:NewVal", true, false, ""},
    {"Double1Click", net, "", true, false, ""},
    {"Rewire1Click", net, "", false, false, ""},
    {"Withindataset1Click", none, "", false, false, "does nothing"},
    {"Aggregations1Click", net, "", false, false, ""},
    {"ransformations1Click", net, "", false, false, ""},
    {"Betweendatasets1Click", none, "", false, false, ""},
    {"Booleancombinations1Click", net, "set:pRelation1=net set:pValue1=0 set:pRelation2=net set:pvalue2=0 set:pRelation3=net set:pValue3=0", false, false, ""},
    // not units: a product of two datasets, no statistic.
    {"MakeInteractionTermforRegression1Click", net, "", false, false, ""},
    {"Bipartite1Click", net, "", true, false, ""},
    {"Incidence1Click", net, "", false, false, ""},
    {"Linegraph1Click", net, "", false, false, ""},
    {"Multigraph1Click", net, "", false, false, ""},
    {"Multiplex1Click", net, "", false, false, ""},
    {"Semigroup1Click", net, "", true, false, ""},
    {"Union1Click", none, "", true, false, ""},
    {"Intersection1Click", none, "", false, false, ""},
    {"imeStack1Click", none, "", true, false, ""},
    {"Egotize1Click", net, "", false, false, ""},
    {"Buildtiechangematrices1Click", net, "", false, false, ""},
    {"Profit1Click", net | attr, "", true, true, ""},
    {"ConsensusAnalysis1Click", net, "", true, false, ""},
    {"Hierarchical1Click", net, "", true, false, ""},
    {"Optimization1Click", net, "seed:RandomSeed", false, false, ""},
    {"Clusteradequacy1Click", net | part, "", false, false, ""},
    {"Metric2Click", net, "", false, true, ""},
    {"NonMetric1Click", net, "", false, true, ""},
    {"FactorAnalysis1Click", net, "", true, true, ""},
    {"Correspondence1Click", net, "", true, true, ""},
    {"EigenvectorsEigenvalues1Click", net, "", true, true, ""},
    {"SVD1Click", net, "", true, true, ""},
    {"Correlationsamongcolumnsacrossdatasets1Click", none, "", false, true, ""},
    {"Similarities1Click", net, "", false, true, ""},
    {"Dissimilarities1Click", net, "", false, false, ""},
    {"SphericaldistancesfromGISGPScoordinates1Click", net, "", false, false, ""},
    {"Univariate1Click", net, "", false, false, ""},
    {"Frequencies1Click", net, "", false, false, ""},
    {"Countcombinations1Click", net, "", false, false, ""},
    {"Regression2Click", net | list, "seed:RandomSeed text:DepCol", true, true, ""},
    {"Anova1Click", attr | part | list, "seed:RSeed part:col", false, true, ""},
    {"TTest1Click", attr | part | list, "seed:RSeed part:col", false, true, ""},
    {"JoinCount1Click", net | attr | part, "seed:RandomSeed", false, false, ""},
    {"CategoricalAttributes1Click", net | attr | part, "seed:Seed", true, true, ""},
    // not units: ties present or absent, or whole counts; no unit.
    {"RCTanalysis1Click", net | attr | part, "seed:pseed", true, false, ""},
    // not units: its ties are whole counts (read as 16-bit integers), as
    // in the relational contingency table; they have no unit.
    {"Symmetricdata2attributes1Click", net | attr | part, "seed:pseed", true, false, ""},
    {"IntervalAttributes1Click", net | attr, "seed:RandomSeed", false, true, ""},
    {"QAPCorrelation2Click", none, "seed:pRandomSeed", false, true, ""},
    {"QAPCorrelation1Click", net, "seed:RandomSeed", false, true, ""},
    {"QAPRelationalCrosstabs1Click", none, "seed:pRandomSeed", false, true, ""},
    // noperms, randomseed, nocodes: read only once independents are listed.
    {"NewSemiPartiallingMRQAP1Click", net | part, "seed:randomseed skip:noperms skip:randomseed nocodes", true, true, ""},
    {"DekkerPartialling1Click", net, "seed:RandomSeed", false, true, ""},
    {"FullPartialling1Click", net, "seed:RandomSeed", false, true, ""},
    {"QAPRegressionwmissing1Click", net, "seed:RandomSeed", false, true, ""},
    {"MatrixAlgebra1Click", none, "", false, false, "opens the algebra window, whose lines the algebra tests run"},
    {"Scatterplot2Click", none, "", false, false, ""},
    {"Viewer1Click", none, "", false, false, "a window that is not modal, which the runner cannot answer"},
    {"Draw1Click", none, "", false, false, "does nothing"},
    {"ReviewScatterplot1Click", none, "", false, false, "does nothing"},
    {"Draw2Click", net, "", false, false, ""},
    {"ReviewDendrogram1Click", net, "", false, false, ""},
    {"Draw3Click", net, "", false, false, ""},
    {"ReviewTreeDiagram1Click", net, "", false, false, ""},
    {"Experimental1Click", none, "", false, false, "does nothing"},
    {"Clean1Click", none, "", false, false, "an experiment on fixed files, with no form"},
    {"MakeSample1Click", none, "", false, false, "an experiment on fixed files, with no form"},
    {"MakeSequence1Click", none, "", false, false, "an experiment on fixed files, with no form"},
    {"ExternalMeasures1Click", none, "", false, false, "does nothing"},
    {"InternalMeasures1Click", none, "", false, false, "an experiment on fixed files, with no form"},
    {"MakeExecSample1Click", none, "", false, false, "an experiment on fixed files, with no form"},
    {"Multiplecohesionmeasures1Click", net, "", false, false, ""},
    {"newOverallDensity1Click", net, "", false, false, ""},
    {"newDensitybygroups1Click", net | part, "", true, false, ""},
    {"Density1Click", net | part | list, "part:col", true, false, ""},
    {"EIIndex1Click", net | attr | part, "seed:Seed", false, false, ""},
    {"Transitivity1Click", net, "", false, false, ""},
    {"ClusteringCoefficient1Click", net, "", true, false, ""},
    {"Reciprocity1Click", net | part | list, "part:col", true, false, ""},
    {"HomophilyClick", net | part, "", false, false, ""},
    {"KrackhardtGTD1Click", net, "", false, false, ""},
    {"SimmelianEmbeddedties1Click", net, "", false, false, ""},
    // notie: its grid needs more nodes than the fixture has.
    {"DenVarClumpiness1Click", net, "notie", false, false, ""},
    {"GeodesicDistances1Click", net, "", false, false, ""},
    {"Distance1Click", net, "", true, false, ""},
    {"Reachability1Click", net, "", false, false, ""},
    {"Geodesics1Click", net, "", false, false, ""},
    {"GeodesicCube1Click", net, "", false, false, ""},
    {"klocalbridges1Click", net, "", true, false, ""},
    {"MaximumFlow1Click", net, "", false, false, ""},
    {"PointConnectivity1Click", net, "", false, false, ""},
    {"MultipleNetworklevelCohesionMeasures1Click", net, "", false, false, ""},
    {"Binarygraphs1Click", net, "", false, false, ""},
    {"Simplegraphs1Click", net, "", true, false, ""},
    {"Valuedgraphs1Click", net, "", false, false, ""},
    {"Blocks1Click", net, "", true, false, ""},
    {"KCore1Click", net, "", false, false, ""},
    {"Clique1Click", net, "", true, false, ""},
    {"cliques1Click", net, "", true, false, ""},
    {"NClans1Click", net, "", true, false, ""},
    {"KPlex1Click", net, "", true, false, ""},
    {"Lambda1Click", net, "", true, false, ""},
    {"Optimization5Click", net, "seed:RandomSeed", true, false, ""},
    {"GirvanNewman1Click", net, "", true, false, ""},
    {"FGroups1Click", net, "", true, false, ""},
    {"MarkovClustering1Click", net, "", true, false, ""},
    // notie: the form reads its boxes on a button of its own.
    {"Paths1Click", net, "notie", false, false, ""},
    {"EgonetDensity1Click", net, "", false, false, ""},
    {"Density2Click", net, "", false, false, ""},
    {"EgonetHomophily1Click", net | attr | part, "", false, false, ""},
    {"EgonetStrength1Click", net | attr, "", false, false, ""},
    {"EgonetComposition1Click", net | attr, "", false, false, ""},
    {"Concentration1Click", net | attr, "", false, false, ""},
    {"StructuralHoles2Click", net, "", true, false, ""},
    {"Brokerage1Click", net | attr | part, "", true, false, ""},
    {"Honestbrokerindex1Click", net, "", false, false, ""},
    // notie: reads a stack of two waves.
    {"Longitudinal1Click", net, "notie", true, false, ""},
    // notie: reads a stack of two waves.
    {"CSSBrokerage1Click", net, "notie", false, false, ""},
    // notie: reads a stack of two waves.
    {"EgonetChange1Click", net, "notie", false, false, ""},
    // notie: reads a stack of two waves.
    {"EgonetUndirectedTriadChange1Click", net, "notie", true, false, ""},
    // nocodes, noattr: the attribute is read only after a stack of two waves is found.
    // notie: reads a stack of two waves.
    {"EgonetUndirectedTriadChangewithattributes1Click", net | attr | part, "nocodes noattr notie", true, false, ""},
    // notie: reads a stack of two waves.
    {"Brokerageelasticity1Click", net, "notie", true, false, ""},
    {"MultipleMeasuresNew1Click", net, "", false, false, ""},
    {"MultipleMeasures1Click", net, "", false, false, ""},
    {"Degree1Click", net, "", false, false, ""},
    {"Eigenvector1Click", net, "", false, false, ""},
    {"Prestige1Click", net, "", false, false, ""},
    {"Power1Click", net, "", false, false, ""},
    {"Katz1Click", net, "", true, false, ""},
    {"HubsAuthorities1Click", net, "", true, false, ""},
    {"Closeness1Click", net, "", false, false, ""},
    {"Reachcentrality1Click", net, "", true, false, ""},
    {"Information1Click", net, "", false, false, ""},
    {"Betweenness1Click", none, "", false, false, "does nothing"},
    {"Nodes1Click", net, "", false, false, ""},
    {"HierarchicalReduction1Click", net, "", true, false, ""},
    {"Lines1Click", net, "", false, false, ""},
    {"DistanceWeightedBetweenness1Click", net, "", false, false, ""},
    {"AttributeWeightedBetweenness1Click", net | attr, "", false, false, ""},
    {"ProximalBetweenness2Click", net, "", false, false, ""},
    {"FlowBetweenness1Click", net, "", true, false, ""},
    {"Fragmentation1Click", net, "", false, false, ""},
    {"Contribution1Click", net, "", false, false, ""},
    {"otalCentralitydecomposition1Click", net, "", true, false, ""},
    {"N2ModeCentrality1Click", net, "", true, false, ""},
    {"Test1Click", net, "", false, false, ""},
    // notie: its group needs more nodes than the fixture has.
    {"Find1Click", net, "notie", false, false, ""},
    {"Partition1Click", net, "num:Density", true, false, ""},
    {"Coreness1Click", net, "", true, false, ""},
    // notie: a missing cell is left out of the two profiles it falls in, as
    // every similarity measure leaves out a pair with an unknown end.
    {"Profile2Click", net, "notie", true, false, ""},
    // notie: the form reads its boxes on a button of its own.
    {"Standard1Click", net, "notie", false, false, ""},
    // notie: the first correlations leave out a pair with an unknown end, as
    // Profile does.
    {"CONCOR2Click", net, "notie", true, false, ""},
    {"Binary1Click", net, "seed:RandomSeed", true, false, ""},
    {"Valued1Click", net, "seed:RandomSeed", true, false, ""},
    {"MaxSim2Click", net, "", true, false, ""},
    // notie: asks more than the form.
    {"AllPermutations1Click", net, "notie", true, false, ""},
    {"Optimization2Click", net, "seed:RandomSeed", true, false, ""},
    {"Maxsim1Click", net | part, "part:row set:WhichPart=1", true, false, ""},
    {"REGE2Click", net, "", true, false, ""},
    {"CATREGE2Click", net | part, "part:row num:WhichPart set:WhichPart=1", true, false, ""},
    {"Optimization4Click", net, "seed:RandomSeed", true, false, ""},
    {"TriadCensus1Click", net, "", false, false, ""},
    // not units: its ties are whole counts of a few values; no unit.
    {"P11Click", net, "", true, false, ""},
    {"Balancecounter1Click", net | attr | part, "", true, false, ""},
    // notie: reads two networks.
    {"Pairedsamenodes1Click", net, "notie", false, true, ""},
    // notie: reads two networks.
    {"Independentdifferentnodes1Click", net, "notie", false, true, ""},
    {"Partition2Click", net | attr | part, "part:col", false, true, ""},
    // notie: reads a group indicator matrix.
    {"OverlappingGroups1Click", net, "notie", false, true, ""},
    {"N25Click", net, "", false, false, ""},
    {"N2ModeFactions1Click", net, "", true, false, ""},
    {"N2ModeCentrality2Click", net, "", true, false, ""},
    {"CategoricalCorePeriphery1Click", net, "", true, false, ""},
    {"Trajectories1Click", net, "", false, false, ""},
    {"SimpleRegularBlockmodel1Click", net, "seed:RandomSeed", true, false, ""},
    // notie: a missing cell takes the value of its mirror cell, and is left
    // out of the levels when that is missing too.
    {"ContinuousTrophicLevel1Click", net, "notie", true, false, ""},
    // constantk, noattr: read only after a stack of two waves is found.
    // notie: reads a stack of two waves.
    {"ICTIndividualChangeTendencies1Click", net | attr, "skip:constantk noattr notie", false, true, ""},
    {"OCTOverallChangeTendencies1Click", none, "", false, false, "says it is not yet implemented"},
    {"ransitivitynew1Click", net, "", false, false, ""},
    {"Halvardsmultipleeigenvector1Click", none, "", false, false, ""},
    {"TamselsmultipleCP1Click", none, "", true, false, ""},
    // nocodes, noattr: the attribute is read only after a stack of two waves is found.
    // notie: reads a stack of two waves.
    {"OhFenwyx1Click", net | attr | part, "nocodes noattr notie", true, false, ""},
    // notie: reads an undirected network.
    {"Corvathpower1Click", net | attr, "num:Iterations notie", true, false, ""},
    // notie: copies every cell as stored; a missing cell stays missing.
    {"Converthtovtrdb1Click", net, "notie", false, false, ""},
    {"Projectnetworkanalysis1Click", net, "", false, false, ""},
    {"Brannicshelper1Click", none, "ok:RunBtn", false, false, ""},
    {"Scatter2Click", none, "", false, false, "a picture window with no boxes"},
    {"ProspectsLevers1Click", net | attr | part, "", false, false, ""},
    // notie: a test bed that writes nothing; its attribute boxes are not read.
    {"ester1Click", net, "notie", false, false, ""},
    {"Draw4Click", none, "", false, false, "starts the drawing program, whose table is its own"},
    {"Mage2Click", none, "", false, false, ""},
    {"Pajek3Click", none, "", false, false, ""},
    {"DataChecking1Click", none, "", false, false, "a setting that flips"},
    {"DisplayGraphicalDendrograms1Click", none, "", false, false, "a setting that flips"},
    {"DisplayFullPathnames1Click", none, "", false, false, "a setting that flips"},
    {"SmartDefaultNames1Click", none, "", false, false, "a setting that flips"},
    {"LongLabels1Click", none, "", false, false, "a setting that flips"},
    {"Decimalplaces1Click", none, "", false, false, ""},
    {"Widthofcolumns1Click", none, "", false, false, "asks in an input box, checked by the shell tests"},
    {"PageSize1Click", none, "", false, false, ""},
    {"ScratchFolder1Click", none, "", false, false, ""},
    {"Outputfolder1Click", none, "", false, false, ""},
    {"HelperApplications1Click", none, "", false, false, ""},
    {"test2Click", net, "", false, false, ""},
    {"Repeat1Click", none, "", false, false, "runs the last command again"},
    {"HelpTopics1Click", none, "", false, false, "opens the help"},
    {"Tutorial1Click", none, "", false, false, "opens the tutorial"},
    {"Technicalsupport1Click", none, "", false, false, "shows text only"},
    {"About1Click", none, "", false, false, "shows text only"},
    {"SetDefClick", none, "", false, false, "asks for a folder only"},
    {"SpeedPrintClick", none, "", false, false, "prints the log"},
    {"Print1Click", none, "", false, false, "does nothing"},
    {"SaveAs1Click", none, "", false, false, "does nothing"},
    {"ResetLockFile1Click", none, "", false, false, "does nothing"},
    {"DirectoryListBox1Change", none, "", false, false, "the folder box"},
    {"CurrentDirectoryDropDown", none, "", false, false, "the folder box"},
    {"CopyLogFile1Click", none, "", false, false, ""},
    {"Append1Click", none, "", false, false, ""},
    {"LogFileOptions1Click", none, "", false, false, "a choice of options only"},
    {"magebuttonClick", none, "", false, false, ""},
    {"PajekButtonClick", none, "", false, false, ""},
    {"Allpaths1Click", none, "", false, false, "a run of the closeness form on the kept settings, with no form"},
    {"Walks1Click", net | attr, "", false, false, ""},
    {"Sort1Click", net | attr, "", false, false, ""},
    {"Subgraph1Click", net | list, "", false, false, ""},
    {"Pooled1Click", net, "", false, false, ""},
    {"ProfileSimilarity1Click", net, "", true, false, ""},
    {"Catij1Click", net, "", true, false, ""},
    {"GeodesicEquivalence1Click", net, "", true, false, ""},
    {"Dissimilatities1Click", net, "", false, false, ""},
    {"Statistics1Click", net, "", false, false, ""},
    {"Hubbell1Click", net, "", true, false, ""},
    {"Automorphic1Click", net, "", true, false, ""},
    {"PLI21Click", net | attr, "num:Iterations", true, false, ""},
    {"Rank1Click", net, "", false, false, ""},
    {"SplitClick", net | part, "part:col", false, false, ""},
    {"StructuralHoles1Click", net, "", true, false, ""},
    {"LogLinear1Click", net | attr | part, "seed:pseed", true, false, ""},
    {"Freeman1Click", none, "", false, false, "a run of the closeness form on the kept settings, with no form"},
    {"NewNonMetricMDS1Click", net, "", false, true, ""},
};
// clang-format on

// A fault that another change is mending now: reported, not failed.
struct pendingfault {
  const char* owner;    // the change mending it; "open": found here, for a change to come
  const char* handler;  // the row
  const char* box;      // the box (or dataset) it concerns
  const char* checks;   // the checks it fails, blank-separated ("abc 1,5 range")
  const char* what;
};

// Empty while no change is mending a fault the table found.
// clang-format off
const std::vector<pendingfault> pending = {
};
// clang-format on

std::string tablefold(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

const commandrow* findrow(const std::string& handler) {
  for (const commandrow& r : table)
    if ((tablefold(r.handler) == tablefold(handler))) return &r;
  return nullptr;
}

bool hasword(const std::string& words, const std::string& w) {
  std::istringstream in(words);
  for (std::string x; in >> x;)
    if (x == w) return true;
  return false;
}

// A text that is a number as a person would type it.
bool shownumber(const std::string& text) {
  const std::string t = trimblanks(text);
  if (t.empty()) return false;
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0' && t.find_first_of("0123456789") != std::string::npos;
}

const std::string experimental = "This is an experimental routine";

struct editbox {
  std::string name, caption, text;
  bool usable = false;
};

struct formseen {
  std::string formclass;
  std::vector<editbox> edits;
};

// What a run left: its messages, whether it was cut short by a form
// without an answer, and the files of the working folder that changed.
struct outcome {
  std::vector<std::string> messages;
  std::string stopped;
  std::vector<std::string> changed;
  bool allmissing = true;                   // no dataset written holds a known number
  std::map<std::string, dsvalues> written;  // each dataset written, by its name
  std::string logs;
  std::string text() const {
    std::string s;
    for (const auto& m : messages) s += " message \"" + m + "\";";
    for (const auto& c : changed) s += " changed " + c + ";";
    if (!stopped.empty()) s += " stopped: " + stopped;
    return s.empty() ? " nothing" : s;
  }
};

class commandtable : public shelltest {
 protected:
  // The commands may leave the program's shared file dialogs set for the
  // rest of the session (the Multiple DL files form narrows the text
  // filter); the tests after these find them as the program starts them.
  void TearDown() override {
    for (const dialogstate& k : dialogs_) {
      k.dlg->filter = k.kept.filter;
      k.dlg->defaultext = k.kept.defaultext;
      k.dlg->options = k.kept.options;
    }
    shelltest::TearDown();
  }
  struct keptdialog {
    std::string filter, defaultext;
    unsigned options = 0;
  };
  void keepdialogs() {
    TStdDialogs& d = stddialogs();
    for (forms::tfiledialog* f :
         {static_cast<forms::tfiledialog*>(d.OpenDatasetDlg), static_cast<forms::tfiledialog*>(d.SaveDatasetDlg),
          static_cast<forms::tfiledialog*>(d.OpenTextDlg), static_cast<forms::tfiledialog*>(d.SaveTextDlg),
          static_cast<forms::tfiledialog*>(d.NewSaveTextDlg)})
      dialogs_.push_back({f, {f->filter, f->defaultext, f->options}});
  }
  void SetUp() override {
    shelltest::SetUp();
    keepdialogs();
    registerworkbenchcommands();
    const std::vector<std::string> nodes{"a", "b", "c", "d"};
    writeliteraldataset(path("work/net"), {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes, nodes);
    writeliteraldataset(path("work/att"), {{{1}, {2}, {3}, {5}}}, nodes, {"v"});
    writeliteraldataset(path("work/part"), {{{1}, {1}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/frac14"), {{{1}, {1.4}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/frac15"), {{{1}, {1.5}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/attnone"), {{{missingvalue}, {missingvalue}, {missingvalue}, {missingvalue}}}, nodes,
                        {"v"});
    writeliteraldataset(path("work/netmiss"), {{{0, missingvalue, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}},
                        nodes, nodes);
    writeliteraldataset(path("work/partr"), {{{1, 1, 2, 2}}}, {"g"}, nodes);
    writeliteraldataset(path("work/frac14r"), {{{1, 1.4, 2, 2}}}, {"g"}, nodes);
    writeliteraldataset(path("work/frac15r"), {{{1, 1.5, 2, 2}}}, {"g"}, nodes);
    for (const auto& e : fs::directory_iterator(path("work")))
      fixture_[e.path().filename().string()] = readall(e.path().string());
    start();
  }

  // Puts the working folder back as the fixture wrote it; the files that
  // were added, removed or changed.
  std::vector<std::string> restore() {
    std::vector<std::string> changed;
    std::set<std::string> present;
    for (const auto& e : fs::directory_iterator(path("work"))) {
      const std::string name = e.path().filename().string();
      present.insert(name);
      const auto it = fixture_.find(name);
      if (it == fixture_.end()) {
        changed.push_back(name);
        fs::remove_all(e.path());
      } else if (!e.is_regular_file() || readall(e.path().string()) != it->second) {
        changed.push_back(name);
        fs::remove_all(e.path());
      }
    }
    for (const auto& [name, bytes] : fixture_)
      if (!present.count(name) || std::find(changed.begin(), changed.end(), name) != changed.end()) {
        if (!present.count(name)) changed.push_back(name);
        std::ofstream(path("work/" + name), std::ios::binary) << bytes;
      }
    return changed;
  }

  // Runs the handler; the first modal form is answered by answer, the
  // forms after it are cancelled, message boxes take their default.
  outcome run(const std::string& handler, const std::function<int(forms::tform&)>& answer) {
    forms::dropkeptforms();
    forms::resetscript();
    sys::scriptedhandler().clear();
    sys::setcurrentfolder(path("work"));
    setdefaultfile("");
    forms::queue(forms::answerform("", answer));
    for (int k = 0; k < 3; ++k) forms::queue(forms::answerform("", [](forms::tform&) { return sys::mrcancel; }));
    outcome o;
    try {
      form->runhandler(handler);
    } catch (const forms::escript& x) {
      o.stopped = x.what();
    }
    o.messages = shownmessages();
    // The logs the run showed, as text (a UTF-16 log with its zero bytes
    // dropped, which keeps its ASCII).
    for (const auto& r : sys::startrecords()) {
      std::vector<std::string> files = r.args;
      files.push_back(r.program);  // a document opened by the desktop
      for (const auto& a : files)
        if (fs::is_regular_file(a)) {
          std::string t = readall(a);
          std::erase(t, '\0');
          o.logs += t;
        }
    }

    // The warning some experimental commands give on every run.
    std::erase_if(o.messages, [](const std::string& m) { return m.starts_with(experimental); });
    // Whether every number of the datasets written is missing.
    for (const auto& e : fs::directory_iterator(path("work")))
      if (e.path().extension() == ".##h" && !fixture_.count(e.path().filename().string())) {
        const dsvalues v = readliteraldataset((e.path().parent_path() / e.path().stem()).string());
        for (const auto& level : v.cells)
          for (const auto& r : level)
            for (double x : r) o.allmissing = o.allmissing && ismissing(x);
        o.written.emplace(e.path().stem().string(), v);
      }
    o.changed = restore();
    forms::resetscript();
    return o;
  }

  formseen discover(const std::string& handler) {
    formseen seen;
    run(handler, [&](forms::tform& f) {
      seen.formclass = f.classname();
      for (const auto& c : f.components())
        if (const auto* e = dynamic_cast<const forms::tedit*>(c.get()))
          seen.edits.push_back({e->name, forms::captionfor(*e), e->text(), e->usable()});
      return sys::mrcancel;
    });
    return seen;
  }

  // The datasets that empty input boxes are given: a partition's box the
  // partition, an attribute's the attribute, any other the network; an
  // empty output box a name of its own.
  static std::string fillfor(const editbox& e, const std::string& partition) {
    const std::string c = tablefold(e.caption + " " + e.name);
    if (c.find("output") != std::string::npos || c.find("prefix") != std::string::npos ||
        c.find("suffix") != std::string::npos)
      return "out";
    if (c.find("attrib") != std::string::npos || c.find("vector") != std::string::npos ||
        c.find("friendliness") != std::string::npos || c.find("variable") != std::string::npos ||
        c.find("criterion") != std::string::npos)
      return partition == "part" || partition == "netmiss" ? "att" : partition;
    if (c.find("partition") != std::string::npos || c.find("blocking") != std::string::npos ||
        c.find("groups") != std::string::npos || c.find("classes") != std::string::npos ||
        c.find("starting position") != std::string::npos)
      return partition == "attnone" || partition == "netmiss" ? "part" : partition;
    return partition == "netmiss" ? "netmiss" : "net";
  }

  // A name this table gave a box, which an older command's settings keep
  // for the next run.
  static bool ours(const std::string& text) {
    static const std::set<std::string> names{"netmiss", "netmissr", "attnoner", "attnone", "net",     "att", "part",
                                             "partr",   "frac14",   "frac15",   "frac14r", "frac15r", "out"};
    const std::string t = trimblanks(text);
    if (t == "1 1.4 2 2" || t == "1 ? 2 2" || t == "1 abc 2 2") return true;  // the typed lists
    return names.count(t.substr(0, t.find(' '))) > 0;
  }

  // A dataset box holding a name that an earlier test's run left in the
  // command's settings: a single word naming no dataset here, under a
  // caption that asks for one, which is not one of the words a box offers.
  bool foreign(const editbox& e) const {
    static const std::set<std::string> offered{"all", "min",       "none",   "automatic", "auto",    "unlimited", "yes",
                                               "no",  "freefield", "actors", "relations", "dataset", "value"};
    const std::string t = trimblanks(e.text), c = tablefold(e.caption);
    if (t.empty() || t[0] == '-' || t.find(' ') != std::string::npos || offered.count(tablefold(t)) || shownumber(t))
      return false;  // a suffix, a phrase, a word offered or a number
    if (c.find("output") != std::string::npos) return false;
    for (const char* w : {"dataset", "network", "input", "matrix", "partition", "attribute", "vector"})
      if (c.find(w) != std::string::npos) return !fs::exists(path("work/" + t + ".##h"));
    return false;
  }

  // A partition as the row wants it named: "part:row" its codes in a row
  // (the datasets ending in "r"), "part:col" the column named after it.
  static std::string named(const std::string& dataset, const std::string& boxes) {
    if (dataset == "net" || dataset == "att" || dataset == "out") return dataset;
    if (hasword(boxes, "part:row")) return dataset + "r";
    if (hasword(boxes, "part:col")) return dataset + " COL 1";
    return dataset;
  }

  // Fills the form's empty boxes, types text into box and presses OK; a
  // refused OK (the form stays open) is then cancelled.
  std::function<int(forms::tform&)> typing(const formseen& seen, const std::string& boxes, const std::string& box,
                                           const std::string& text, const std::string& partition = "part") {
    return [=, this](forms::tform& f) {
      // Every box as the form first showed it: an older form's settings
      // keep what an earlier run accepted.
      for (const editbox& e : seen.edits)
        if (e.usable && e.name != box && !e.name.empty())
          f.set(e.name, !trimblanks(e.text).empty() && !ours(e.text) && !foreign(e) ? e.text
                        : hasword(boxes, "num:" + e.name)                           ? "2"
                                                          : named(fillfor(e, partition), boxes));
      std::string ok = "OK";
      std::istringstream words(boxes);
      for (std::string w; words >> w;)
        if (w.starts_with("set:")) f.set(w.substr(4, w.find('=') - 4), w.substr(w.find('=') + 1));
        else if (w.starts_with("ok:")) ok = w.substr(3);
      if (!box.empty()) f.set(box, text);
      const int r = f.press(ok);
      return r == sys::mrnone ? sys::mrcancel : r;
    };
  }

  // The faults seen, each as handler, box, check and what was seen.
  struct fault {
    std::string handler, box, check, what;
  };
  void saw(const std::string& handler, const std::string& box, const std::string& check, const std::string& what) {
    faults_.push_back({handler, box, check, what});
  }
  // Fails on every fault not pending; reports the pending ones and the
  // entries that no longer fail.
  void judge(const std::string& invariant, const std::set<std::string>& rowsrun) {
    std::set<const pendingfault*> used;
    for (const fault& f : faults_) {
      const pendingfault* p = nullptr;
      for (const pendingfault& q : pending)
        if ((tablefold(q.handler) == tablefold(f.handler)) && f.box == q.box && hasword(q.checks, f.check)) p = &q;
      const std::string line = f.handler + ": " + invariant + ": box " + f.box + ", check " + f.check + ":" + f.what;
      if (p) {
        used.insert(p);
        std::cout << "PENDING " << p->owner << " (" << p->what << ") " << line << "\n";
      } else {
        ADD_FAILURE() << line;
      }
    }
    for (const pendingfault& q : pending)
      if (!used.count(&q) && rowsrun.count(tablefold(q.handler)) && invariant == checkname(q.checks))
        std::cout << "NO LONGER FAILS " << q.owner << " " << q.handler << " " << q.box << " " << q.checks << "\n";
    faults_.clear();
  }
  static std::string checkname(const std::string& checks) {
    if (hasword(checks, "allmissing")) return "unknown attribute";
    if (hasword(checks, "list1.4") || hasword(checks, "list?") || hasword(checks, "listabc")) return "typed lists";
    if (hasword(checks, "unknowntie")) return "unknown tie";
    return hasword(checks, "code1.4") || hasword(checks, "code1.5") ? "codes" : "boxes";
  }

  std::map<std::string, std::string> fixture_;
  std::vector<fault> faults_;
  struct dialogstate {
    forms::tfiledialog* dlg;
    keptdialog kept;
  };
  std::vector<dialogstate> dialogs_;
};

// Every handler of the menu table and every name the recent-commands box
// runs has one row, and every row is a handler of the table.
TEST_F(commandtable, EveryHandlerOfTheMenusHasOneRow) {
  std::set<std::string> rows;
  for (const commandrow& r : table) {
    EXPECT_TRUE(rows.insert(tablefold(r.handler)).second) << r.handler << " has two rows";
    EXPECT_NE(findmenuentry(r.handler), nullptr) << r.handler << " has a row but is no handler of the menu table";
  }
  for (const menuentry& e : menutable()) {
    if (*e.handler) {
      EXPECT_NE(findrow(e.handler), nullptr) << e.handler << " (" << menupathtext(e) << ") has no row in the table";
    }
    // What the recent-commands box runs again is the handler's own name.
    if (*e.record) {
      const menuentry* target = findmenuentry(e.record);
      EXPECT_TRUE(target != nullptr && findrow(target->handler) != nullptr)
          << e.handler << " records \"" << e.record << "\", which no row runs";
    }
  }
}

// The rows that the kill test stops at every rename of their save group
// are those the table says write more than one dataset.
TEST_F(commandtable, EveryCommandTheKillTestStopsWritesSeveralDatasets) {
  for (const std::string& h : savekillhandlers()) {
    const commandrow* r = findrow(h);
    ASSERT_NE(r, nullptr) << h << " is killed by the save test but has no row";
    EXPECT_TRUE(r->saves) << h << " is killed by the save test, yet its row says it writes one dataset";
  }
}

// The rows flagged as statistics that ignore the data's unit are the
// handlers the units test runs a case for, no more and no fewer.
TEST_F(commandtable, TheRowsFlaggedUnitsAreTheUnitsTestsCases) {
  std::set<std::string> cases;
  for (const std::string_view h : unitshandlers) {
    cases.insert(tablefold(std::string(h)));
    const commandrow* r = findrow(std::string(h));
    ASSERT_NE(r, nullptr) << h << " has a case in the units test but no row";
    EXPECT_TRUE(r->units) << h << " has a case in the units test, yet its row is not flagged units";
  }
  for (const commandrow& r : table)
    EXPECT_TRUE(!r.units || cases.count(tablefold(r.handler)))
        << r.handler << " is flagged units but the units test has no case for it";
}

// The caption as a refusal begins with it.
std::string captionstem(std::string c) {
  c = trimblanks(c);
  while (!c.empty() && (c.back() == ':' || c.back() == ' ')) c.pop_back();
  return c;
}

TEST_F(commandtable, EveryNumericBoxRefusesBadTextByNameAndWritesNothing) {
  std::set<std::string> rowsrun;
  int commands = 0, boxes = 0;
  for (const commandrow& row : table) {
    if (*row.exempt) continue;
    const formseen seen = discover(row.handler);
    if (seen.formclass.empty()) continue;
    rowsrun.insert(tablefold(row.handler));
    bool any = false;
    for (const editbox& box : seen.edits) {
      const bool numeric =
          shownumber(box.text) ? !hasword(row.boxes, "text:" + box.name) : hasword(row.boxes, "num:" + box.name);
      if (!box.usable || box.name.empty() || !numeric || hasword(row.boxes, "skip:" + box.name)) continue;
      const std::string shown = shownumber(box.text) ? box.text : "2";
      any = true;
      ++boxes;
      const std::string stem = captionstem(box.caption);
      auto refusal = [&](outcome o, const std::string& text, const std::string& check) {
        const bool one = o.messages.size() == 1 && !stem.empty() &&
                         tablefold(o.messages[0]).find(tablefold(stem)) != std::string::npos &&
                         o.messages[0].find(trimblanks(text)) != std::string::npos;
        if (!one || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, box.name, check, o.text());
        return one;
      };
      const outcome first = run(row.handler, typing(seen, row.boxes, box.name, "abc"));
      if (!refusal(first, "abc", "abc")) continue;
      const std::string& said = first.messages[0];
      const bool whole = said.find("not a whole number from ") != std::string::npos;
      // An empty box is refused, or is the default it shows.
      const outcome blank = run(row.handler, typing(seen, row.boxes, box.name, ""));
      if (!(blank.messages.size() == 1 && blank.messages[0].find(stem) != std::string::npos && blank.changed.empty())) {
        const outcome shownrun = run(row.handler, typing(seen, row.boxes, box.name, shown));
        if (blank.messages != shownrun.messages || blank.changed != shownrun.changed)
          saw(row.handler, box.name, "empty", blank.text() + " where \"" + shown + "\" gave" + shownrun.text());
      }
      std::vector<std::pair<std::string, std::string>> texts{{"1,5", "1,5"}, {"nan", "nan"}, {"inf", "inf"}};
      if (whole) {
        texts.push_back({"2.5", "2.5"});
        long long lo = INT32_MIN, hi = INT32_MAX;
        std::sscanf(said.c_str() + said.find("not a whole number from ") + 24, "%lld to %lld", &lo, &hi);
        if (lo == INT32_MIN && hi == INT32_MAX && !hasword(row.boxes, "seed:" + box.name))
          saw(row.handler, box.name, "range", " the range is the 32-bit range");
        texts.push_back({lo > INT32_MIN ? std::to_string(lo - 1) : "-2147483649", "below"});
        texts.push_back({hi < INT32_MAX ? std::to_string(hi + 1) : "2147483648", "above"});
      }
      for (const auto& [text, check] : texts)
        refusal(run(row.handler, typing(seen, row.boxes, box.name, text)), text, check);
      // Blanks around a number are no part of it.
      outcome padded = run(row.handler, typing(seen, row.boxes, box.name, " 12 "));
      const outcome plain = run(row.handler, typing(seen, row.boxes, box.name, "12"));
      // A message may quote the text as typed.
      auto unblank = [](std::vector<std::string> ms) {
        for (auto& m : ms) std::erase(m, ' ');
        return ms;
      };
      if (unblank(padded.messages) != unblank(plain.messages) || padded.changed != plain.changed)
        saw(row.handler, box.name, "padded", padded.text() + " where \"12\" gave" + plain.text());
    }
    commands += any;
  }
  std::cout << "boxes: " << boxes << " numeric boxes of " << commands << " commands\n";
  judge("boxes", rowsrun);
}

// With every value of the attribute missing, a command refuses it by name
// and writes nothing, or every number it writes is missing.
TEST_F(commandtable, AnAttributeWithEveryValueMissingIsRefusedOrGivesMissingResults) {
  std::set<std::string> rowsrun;
  int commands = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & attr) || hasword(row.boxes, "noattr")) continue;
    const formseen seen = discover(row.handler);
    if (seen.formclass.empty()) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    const outcome o = run(row.handler, typing(seen, row.boxes, "", "", "attnone"));
    bool named = false;
    for (const auto& m : o.messages) named = named || m.find("attnone") != std::string::npos;
    const bool refused = named && o.changed.empty();
    const bool missing = !o.changed.empty() && o.allmissing;
    if ((!refused && !missing) || !o.stopped.empty()) saw(row.handler, "attnone", "allmissing", o.text());
  }
  std::cout << "unknown attribute: " << commands << " commands\n";
  judge("unknown attribute", rowsrun);
}

// With one cell of the network missing, a graph command refuses it by name
// and writes nothing, or says (in its log or a message) how many cells it
// left out.
TEST_F(commandtable, AnUnknownTieIsRefusedOrCountedInTheLog) {
  std::set<std::string> rowsrun;
  int commands = 0;
  for (const commandrow& row : table) {
    // The graph commands of the Network menu; data management carries a
    // missing cell along as it is, and the statistics keep it missing.
    const menuentry* e = findmenuentry(row.handler);
    if (*row.exempt || !(row.inputs & net) || hasword(row.boxes, "notie") || !e ||
        !std::string(e->path).starts_with("&Network"))
      continue;
    const formseen seen = discover(row.handler);
    if (seen.formclass.empty()) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    const outcome o = run(row.handler, typing(seen, row.boxes, "", "", "netmiss"));
    bool named = false;
    for (const auto& m : o.messages) named = named || m.find("netmiss") != std::string::npos;
    std::string log = tablefold(o.logs);
    for (const auto& m : o.messages) log += tablefold(m);
    const bool counted = log.find("1 missing") != std::string::npos || log.find("missing cell") != std::string::npos ||
                         log.find("missing value") != std::string::npos;
    if (!(named && o.changed.empty()) && !counted) saw(row.handler, "netmiss", "unknowntie", o.text());
  }
  std::cout << "unknown tie: " << commands << " commands\n";
  judge("unknown tie", rowsrun);
}

// A typed list (a partition, classes, node numbers) is read by the rule of
// a dataset: "1.4", "?" or "abc" among its numbers is refused in a message
// that names it, and nothing is written.
TEST_F(commandtable, EveryTypedListRefusesWhatIsNoWholeNumberByName) {
  std::set<std::string> rowsrun;
  int commands = 0, boxes = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & list) || hasword(row.boxes, "nolist")) continue;
    const formseen seen = discover(row.handler);
    if (seen.formclass.empty()) continue;
    rowsrun.insert(tablefold(row.handler));
    bool any = false;
    for (const editbox& box : seen.edits) {
      const std::string c = tablefold(box.caption);
      bool listbox = false;
      for (const char* w : {"which rows", "which columns", "which matrices", "which relations", "focal", "column #",
                            "partition", "blocking", "to recode", "(x) variable"})
        listbox = listbox || c.find(w) != std::string::npos;
      if (!box.usable || box.name.empty() || !listbox) continue;
      any = true;
      ++boxes;
      for (const auto& [text, odd, check] :
           {std::tuple{"1 1.4 2 2", "1.4", "list1.4"}, std::tuple{"1 ? 2 2", "?", "list?"},
            std::tuple{"1 abc 2 2", "abc", "listabc"}}) {
        const outcome o = run(row.handler, typing(seen, row.boxes, box.name, text));
        bool named = false;
        for (const auto& m : o.messages) named = named || m.find(odd) != std::string::npos;
        if (!named || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, box.name, check, o.text());
      }
    }
    commands += any;
  }
  std::cout << "typed lists: " << boxes << " boxes of " << commands << " commands\n";
  judge("typed lists", rowsrun);
}

// A class code must be a whole number: a partition (or an attribute read
// as classes) holding 1.4 or 1.5 is refused in a message naming the dataset
// and the value, and nothing is written.
TEST_F(commandtable, EveryFractionalClassCodeIsRefusedByName) {
  std::set<std::string> rowsrun;
  int commands = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & part) || hasword(row.boxes, "nocodes")) continue;
    const formseen seen = discover(row.handler);
    if (seen.formclass.empty()) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    for (const auto& [dataset, value, check] :
         {std::tuple{"frac14", "1.4", "code1.4"}, std::tuple{"frac15", "1.5", "code1.5"}}) {
      const outcome o = run(row.handler, typing(seen, row.boxes, "", "", dataset));
      bool named = false;
      for (const auto& m : o.messages)
        named = named || (m.find(dataset) != std::string::npos && m.find(value) != std::string::npos);
      if (!named || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, dataset, check, o.text());
    }
  }
  std::cout << "codes: " << commands << " commands\n";
  judge("codes", rowsrun);
}

}  // namespace
}  // namespace vt::test
