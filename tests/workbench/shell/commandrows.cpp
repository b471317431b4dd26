#include "tests/workbench/shell/commandrows.h"

#include <sstream>

namespace vt::test::cmdrows {
namespace {

// clang-format off
const commandrow table[] = {
    {"SetDefaultDir1Click", none, "", false, "", "asks for a folder only"},
    {"New1Click", none, "", false, "", ""},
    {"Copy1Click", net, "", false, "lin", ""},
    {"RenameVantorFile1Click", none, "", false, "", ""},
    {"DeleteVantorFile1Click", net, "", false, "lin", ""},
    {"PrintSetup1Click", none, "", false, "", "the printer set-up only"},
    {"LoadAsciiFile1Click", none, "", false, "", "starts the text editor"},
    {"OpenPreviousLogFile1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"LaunchMage1Click", none, "", false, "", ""},
    {"LaunchPajek1Click", none, "", false, "", ""},
    {"Exit1Click", none, "", false, "", "ends the program"},
    {"edit1Click", none, "", false, "", "opens the matrix editor window"},
    {"Listeditor1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"DLEditor1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"Makestargraph1Click", none, "range:pNumNodes=0:32767", false, "", ""},
    {"Matrix1Click", none, "seed:Seed range:NoRows=1:32767 range:NoCols=1:32767 range:NoLevels=1:32767", false, "", ""},
    // tie:random: each run draws anew from the clock.
    {"Matrixwfixedmarginals1Click", net, "tie:random range:pNmat=1:", true, "-", ""},
    {"Matrixwfixedcolumnmarginals1Click", net, "range:pNmats=1: range:pNrows=1:32767", false, "inv", ""},
    // not units: random matrices, no statistic of data.
    {"Sociometric1Click", none, "seed:RandSeed range:NoNodes=1:32767 range:NoGraphs=1:32767", false, "", ""},
    {"Bernoulli1Click", net, "seed:RandSeed range:NoNodes=1:32767 range:NoGraphs=1:32767 range:NoTrials=0: range:ProbTie=0:1", false, "inv", ""},
    {"Multinomial1Click", net, "seed:RandSeed range:NoNodes=1:32767 range:NoGraphs=1:32767 range:NoTrials=0:", false, "inv", ""},
    {"ErdosRenyirandomgraph1Click", none, "range:pNumNodes=0:32767 range:pDensity=0:1 range:pNumGraphs=0:32767", false, "", ""},
    // attmiss:none: it draws at random, so the run without bob draws other
    // numbers and no run gives its result.
    // tie:carry, tie:random: a missing cell stays missing; each run draws anew
    // (so only the sizes of what it writes are compared).
    {"IndividualChangeSimulator1Click", net | attr, "attmiss:none tie:carry tie:random range:constantk=1:32767", false, "-", ""},
    {"Excelmultipleformats1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"Excel1Click", net, "", false, "lin", ""},
    {"DL1Click", net, "", false, "lin", ""},
    {"MultipleDLfiles1Click", none, "", true, "", ""},
    {"VNA1Click", net, "", true, "lin", ""},
    {"Pajek2Click", net, "", true, "lin", ""},
    {"Figurant1Click", none, "", true, "", ""},
    {"Negopy1Click", net, "range:Nrelstr=1:25", false, "lin", ""},
    {"Newrawmatrixreader1Click", net, "set:InputFn=raw.txt range:Mats=1:268435456", false, "inv", ""},
    // nrf: typing the columns copies them into the rows box, which is read first.
    {"Raw1Click", net, "set:InputFn=raw.txt then:nrf=4 range:nrf=1:32767 range:ncf=1:32767", false, "inv", ""},
    {"DescribeTextFile1Click", none, "", false, "", ""},
    {"DL2Click", net, "range:pcutoff=: range:DecPlaces=-32768:32767 range:PageWidth=1:", false, "lin", ""},
    // attmiss:export: a missing value is "?" on its actor line.
    {"Figurant2Click", net | attr, "attmiss:export", false, "lin", ""},
    {"Mage1Click", net | attr, "range:BallSizeStr=: range:LineWidthStr=: range:ArrowRadiusStr=: range:ArrowAngleStr=: range:FontSizeStr=1:100", false, "lin", ""},
    // attmiss:export: Pajek's code for an unknown value, said in a message.
    {"Network2Click", net | attr, "num:dichvalfrm attmiss:export range:dichvalfrm=:", false, "-", ""},
    // attmiss:export, partmiss:export: Pajek's code for an unknown value, said in the log.
    {"Clustering1Click", attr | part, "attmiss:export partmiss:export range:pDecimals=0:40", false, "-", ""},
    // attmiss:export: Pajek's code for an unknown value, said in the log.
    {"QuantitativeAttribute1Click", attr, "attmiss:export range:pDecimals=0:40", false, "lin", ""},
    {"Metis1Click", net, "", false, "lin", ""},
    {"Raw2Click", net, "range:pcutoff=: range:DecPlaces=-32768:32767 range:PageWidth=1:", false, "lin", ""},
    {"Rawmatrixnew1Click", net, "range:DecimalPlaces=0:40 range:WidthText=1:255", false, "lin", ""},
    {"Excel2Click", net, "", false, "lin", ""},
    {"CSS5Click", net, "range:CutoffValue=0:100", false, "inv", ""},
    // tie:carry: a cell with no known report stays missing.
    {"CSS1Click", net, "tie:carry", false, "lin", ""},
    {"Browse1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"Display1Click", net | part | list, "text:DispDSZerosAs part:col range:ScaleStr=:", false, "lin", ""},
    {"Describe1Click", net, "", false, "lin", ""},
    {"FilterrowsviaSQL1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"ExtractSubgraph1Click", net | attr, "tie:carry range:Cutoff=:", false, "lin", ""},
    {"Extractmaincomponent1Click", net, "tie:carry", false, "lin", ""},
    // text: the focal nodes are a list, which a kept run may leave a number.
    {"Egonet1Click", net | list, "text:focalnodes", false, "lin", ""},
    // Keeps everything: an earlier run's kept choice may leave out the cell.
    {"Extract1Click", net | list, "set:KeepDelete=KEEP set:Rows=ALL set:Cols=ALL set:Mats=ALL tie:carry", false, "lin", ""},
    {"MainDiagonal1Click", net, "", false, "lin", ""},
    {"Removeisolates1Click", net, "tie:carry", false, "lin", ""},
    {"Removependants1Click", net, "", false, "lin", ""},
    {"Unpack1Click", net | list, "tie:carry", false, "lin", ""},
    {"Join1Click", none, "", false, "", ""},
    {"MatchNetworkandAttribdatasets1Click", net | attr, "", false, "lin", ""},
    {"MatchMultipleDatasets1Click", net, "tie:carry", true, "lin", ""},
    {"Sortnew1Click", net, "tie:carry", false, "lin", ""},
    // attmiss:none: its criterion box takes "<dataset> COL <n>", which the
    // fixture gives no attribute box; a sort keeps every node, bob too.
    {"Sort2Click", net | attr, "attmiss:none", false, "lin", ""},
    {"Permute1Click", net | list, "set:ApplyTo=Rows", false, "lin", ""},
    {"Transpose1Click", net, "tie:carry", false, "lin", ""},
    {"Attribute2Click", attr, "", false, "inv", ""},
    {"Affiliations2Click", net, "", false, "sq", ""},
    {"MatrixtoVector1Click", net, "tie:carry", false, "inv *:c3=lin", ""},
    {"Subgraphsfrompartitions1Click", net | part, "part:col", true, "lin", ""},
    {"Sets1Click", net, "", false, "lin", ""},
    // attmiss:zero: a node whose value is missing is no member of the set.
    {"Select1Click", attr, "text:Argument2 set:Argument2=3 attmiss:zero", false, "-", ""},
    // Its sizes as the network's, which an earlier run's settings may not keep.
    {"Reshape1Click", net, "set:Rows=4 set:Cols=4 set:Mats=1 tie:carry range:Rows=1:32767 range:Cols=1:32767 range:Mats=1:32767", false, "lin", ""},
    {"Block1Click", net | part | list, "part:col", true, "lin", ""},
    {"Collapse1Click", net, "tie:carry", false, "lin", ""},
    {"MovingWindows1Click", net, "tie:carry range:SlicesPerWindow=1:", false, "lin", ""},
    {"CSS3Click", net, "range:CutoffValue=0:100", false, "inv", ""},
    // tie:carry: a cell with no known report stays missing.
    {"CSS2Click", net, "tie:carry", false, "lin", ""},
    {"Dichotomize1Click", net, "range:CutoffValue=: range:ThenValue=: range:ElseValue=:", false, "inv", ""},
    {"Dichotomizeinteractive1Click", none, "", false, "", ""},
    {"Symmetrize1Click", net, "", false, "lin", ""},
    {"ransitiviz1Click", net, "tie:carry", false, "-", ""},
    {"ranspose1Click", net, "tie:carry", false, "lin", ""},
    {"Normalize1Click", net, "tie:carry range:Zeros=: range:Tolerence=(0: range:MaxIt=0:", false, "inv", ""},
    {"MatchMarginals1Click", net, "tie:carry", false, "lin", ""},
    // The schedule: values 1 to 1 become 2.
    // tie:carry: a missing cell stays missing.
    {"Recode1Click", net | list, "set:Tabs=Recode set:x1=1 set:y1=1 set:z1=2 press:AddBtn set:Tabs=Files tie:carry", false, "-", ""},
    {"Reverse1Click", net, "tie:carry", false, "lin", ""},
    {"GetDiagonal1Click", net, "", false, "lin", ""},
    {"SetDiagonal1Click", net, "tie:carry range:Constant=:", false, "lin", ""},
    {"Diagonal1Click", net, "text:NewVal tie:carry", true, "lin", ""},
    {"Double1Click", net, "range:pMinVal=:", false, "lin", ""},
    // tie:random: it draws on from wherever the runs before left the
    // program's generator.
    {"Rewire1Click", net, "tie:carry tie:random", false, "-", ""},
    {"Withindataset1Click", none, "", false, "", "does nothing"},
    {"Aggregations1Click", net, "", false, "lin", ""},
    {"ransformations1Click", net, "tie:carry range:constant1=: range:constant2=: range:Constant3=:", false, "lin", ""},
    {"Betweendatasets1Click", none, "", false, "", ""},
    {"Booleancombinations1Click", net, "set:pRelation1=net set:pValue1=0 set:pRelation2=net set:pvalue2=0 set:pRelation3=net set:pValue3=0 range:pThenValue=: range:pElseValue=:", false, "inv", ""},
    // not units: a product of two datasets, no statistic.
    {"MakeInteractionTermforRegression1Click", net, "tie:dropcell", false, "lin shift out=sq", ""},
    {"Bipartite1Click", net, "tie:carry range:fvalue=:", false, "lin", ""},
    {"Incidence1Click", net, "range:SourceVal=-16777216:16777216 range:TargetVal=-16777216:16777216", false, "inv", ""},
    {"Linegraph1Click", net, "", false, "-", ""},
    {"Multigraph1Click", net, "tie:carry", false, "-", ""},
    {"Multiplex1Click", net, "", false, "inv", ""},
    {"Semigroup1Click", net, "range:MaxLen=0:255", true, "inv", ""},
    {"Union1Click", none, "", true, "", ""},
    {"Intersection1Click", none, "", false, "", ""},
    {"imeStack1Click", none, "", true, "", ""},
    {"Egotize1Click", net, "", false, "lin", ""},
    {"Buildtiechangematrices1Click", net, "", false, "lin", ""},
    // set:permutations=1: its permutations draw from the generator as the
    // run before left it, so that two runs draw alike only without them.
    // attmiss:ownrow: bob's own row of the output is his coordinates.
    // tie:random: each run draws anew from the clock.
    {"Profit1Click", net | attr, "set:permutations=1 attmiss:ownrow tie:random range:permutations=0:", true, "inv -profit=any", ""},
    {"ConsensusAnalysis1Click", net, "tie:dropcell", true, "-", ""},
    {"Hierarchical1Click", net, "range:pSuppress=0:16383", true, "inv", ""},
    {"Optimization1Click", net, "seed:RandomSeed range:NoClusters=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767", false, "inv", ""},
    {"Clusteradequacy1Click", net | part, "tie:dropcell", false, "inv", ""},
    // tie:dropcell: a missing proximity is the middle of the known ones' range.
    {"Metric2Click", net, "tie:dropcell range:NoDims=-32768:32767", false, "inv", ""},
    {"NonMetric1Click", net, "range:NoDims=1:32767", false, "inv", ""},
    {"FactorAnalysis1Click", net, "tie:dropcell range:NoFactors=1:32767 range:MinEigenStr=:", true, "inv shift", ""},
    // tie:mean: a missing cell is the mean of the known cells, as its warning says.
    {"Correspondence1Click", net, "tie:mean range:NoFactors=1:32767", true, "inv", ""},
    {"EigenvectorsEigenvalues1Click", net, "", true, "inv", ""},
    // tie:mean: a missing cell is the mean of the known cells, as its warning says.
    {"SVD1Click", net, "tie:mean range:NoFactors=1:32767", true, "inv Eigen=lin", ""},
    {"Correlationsamongcolumnsacrossdatasets1Click", none, "", false, "inv", ""},
    {"Similarities1Click", net, "tie:dropcell", false, "inv shift", ""},
    {"Dissimilarities1Click", net, "tie:dropcell", false, "lin", ""},
    // tie:carry: a missing coordinate gives its node missing distances.
    {"SphericaldistancesfromGISGPScoordinates1Click", net, "tie:carry", false, "-", ""},
    {"Univariate1Click", net, "tie:dropcell", false, "lin *:r4=sq *:r5=sq *:r6=sq *:r10=inv", ""},
    // notie: a missing cell is a category of its own, whose row counts it.
    {"Frequencies1Click", net, "notie", false, "-", ""},
    {"Countcombinations1Click", net, "", false, "inv", ""},
    {"Regression2Click", net | list, "seed:RandomSeed text:DepCol range:NoPerms=0:", true, "inv", ""},
    {"Anova1Click", attr | part | list, "seed:RSeed part:col attmiss:log range:NoPerms=0:", false, "inv", ""},
    {"TTest1Click", attr | part | list, "seed:RSeed part:col attmiss:log range:NoPerms=0:", false, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"JoinCount1Click", net | attr | part, "seed:RandomSeed partmiss:unread range:NumPerms=0:", false, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"CategoricalAttributes1Click", net | attr | part, "seed:Seed partmiss:unread range:NoPerms=0:", true, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    // not units: ties present or absent, or whole counts; no unit.
    {"RCTanalysis1Click", net | attr | part, "seed:pseed partmiss:unread range:pnumperms=0:", true, "-", ""},
    // partmiss:unread: its classes are read from the attribute box.
    // not units: its ties are whole counts (read as 16-bit integers), as
    // in the relational contingency table; they have no unit.
    {"Symmetricdata2attributes1Click", net | attr | part, "seed:pseed partmiss:unread range:pnumperms=0:", true, "-", ""},
    {"IntervalAttributes1Click", net | attr, "seed:RandomSeed range:NumPerms=0:", false, "sq", ""},
    {"QAPCorrelation2Click", none, "seed:pRandomSeed range:pNumPerm=0:", false, "inv", ""},
    {"QAPCorrelation1Click", net, "seed:RandomSeed range:NoPerms=0:", false, "inv", ""},
    {"QAPRelationalCrosstabs1Click", none, "seed:pRandomSeed range:pNumPerm=0:", false, "inv", ""},
    {"NewSemiPartiallingMRQAP1Click", net | part, "seed:randomseed set:inputdep=net set:InputInd=sym range:noperms=1:", true, "inv net-mrcoef:r2c1=any net-mrpred=lin", ""},
    {"DekkerPartialling1Click", net, "seed:RandomSeed range:NoPerms=1:", false, "inv", ""},
    {"FullPartialling1Click", net, "seed:RandomSeed range:NoPerms=1:", false, "inv", ""},
    {"QAPRegressionwmissing1Click", net, "seed:RandomSeed range:NoPerms=1:", false, "inv", ""},
    {"MatrixAlgebra1Click", none, "", false, "", "opens the algebra window, whose lines the algebra tests run"},
    {"Scatterplot2Click", none, "", false, "", ""},
    {"Viewer1Click", none, "", false, "", "a window that is not modal, which the runner cannot answer"},
    {"Draw1Click", none, "", false, "", "does nothing"},
    {"ReviewScatterplot1Click", none, "", false, "", "does nothing"},
    {"Draw2Click", net, "", false, "inv", ""},
    {"ReviewDendrogram1Click", net, "", false, "inv", ""},
    {"Draw3Click", net, "", false, "inv", ""},
    {"ReviewTreeDiagram1Click", net, "", false, "inv", ""},
    {"Experimental1Click", none, "", false, "", "does nothing"},
    {"Clean1Click", none, "", false, "", "an experiment on fixed files, with no form"},
    {"MakeSample1Click", none, "", false, "", "an experiment on fixed files, with no form"},
    {"MakeSequence1Click", none, "", false, "", "an experiment on fixed files, with no form"},
    {"ExternalMeasures1Click", none, "", false, "", "does nothing"},
    {"InternalMeasures1Click", none, "", false, "", "an experiment on fixed files, with no form"},
    {"MakeExecSample1Click", none, "", false, "", "an experiment on fixed files, with no form"},
    {"Multiplecohesionmeasures1Click", net, "", false, "inv", ""},
    {"newOverallDensity1Click", net, "tie:dropcell", false, "-", ""},
    {"newDensitybygroups1Click", net | part, "tie:dropcell", true, "lin", ""},
    {"Density1Click", net | part | list, "part:col", true, "lin", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"EIIndex1Click", net | attr | part, "seed:Seed partmiss:unread range:NoPerms=0:", false, "-", ""},
    {"Transitivity1Click", net, "", false, "inv", ""},
    {"ClusteringCoefficient1Click", net, "", true, "inv", ""},
    {"Reciprocity1Click", net | part | list, "part:col", true, "inv", ""},
    {"HomophilyClick", net | part, "", false, "inv", ""},
    {"KrackhardtGTD1Click", net, "", false, "inv", ""},
    {"SimmelianEmbeddedties1Click", net, "", false, "inv", ""},
    // A grid no larger than the fixture's four nodes.
    // tie:random: its samples are drawn from the clock, anew each run.
    {"DenVarClumpiness1Click", net, "set:GridSize=2 tie:random range:GridSize=2:32767 range:NumSamples=1:", false, "-", ""},
    {"GeodesicDistances1Click", net, "", false, "inv", ""},
    // tie:astie: its definition counts a missing cell as a tie, and says how many.
    {"Distance1Click", net, "tie:astie", true, "inv", ""},
    {"Reachability1Click", net, "", false, "inv", ""},
    {"Geodesics1Click", net, "", false, "inv", ""},
    {"GeodesicCube1Click", net, "", false, "inv", ""},
    {"klocalbridges1Click", net, "", true, "inv", ""},
    {"MaximumFlow1Click", net, "", false, "lin", ""},
    {"PointConnectivity1Click", net, "", false, "inv", ""},
    {"MultipleNetworklevelCohesionMeasures1Click", net, "", false, "inv", ""},
    {"Binarygraphs1Click", net, "", false, "inv", ""},
    {"Simplegraphs1Click", net, "range:MinSize=1:32767", true, "inv", ""},
    {"Valuedgraphs1Click", net, "", false, "inv", ""},
    {"Blocks1Click", net, "", true, "inv", ""},
    {"KCore1Click", net, "range:pLabelLength=0:16383", false, "inv", ""},
    {"Clique1Click", net, "range:MinSize=1:32767", true, "inv", ""},
    {"cliques1Click", net, "range:ValueN=1:32767 range:MinSize=1:32767", true, "inv", ""},
    {"NClans1Click", net, "range:ValueN=1:32767 range:MinSize=1:32767", true, "inv", ""},
    {"KPlex1Click", net, "range:ValueK=1: range:MinSize=1:", true, "inv", ""},
    {"Lambda1Click", net, "", true, "inv LambdaSetsFlow=lin", ""},
    // tie:dropcell: its fit counts a missing cell neither as a tie nor as none.
    {"Optimization5Click", net, "seed:RandomSeed tie:dropcell range:NoFactions=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767", true, "inv", ""},
    {"GirvanNewman1Click", net, "range:MaxClus=1:", false, "inv", ""},
    // tie:dropcell: a missing cell stays missing and is left out of the tie
    // levels and their counts, yet joins its two nodes in the group search,
    // as its definition says.
    {"FGroups1Click", net, "tie:dropcell range:CutOff=:", true, "inv", ""},
    {"MarkovClustering1Click", net, "range:GammaParam=(1: range:LoopGainParam=: range:MaxResidualParam=(0: range:PruningThreshholdParam=0:1 range:MaxitParam=1:", true, "-", ""},
    {"Paths1Click", net, "num:pCutoff set:FromNode=a set:ToNode=c ok:BitBtn1 range:pCutoff=1:", false, "inv", ""},
    {"EgonetDensity1Click", net, "range:IncomingCut=: range:OutgoingCut=:", false, "inv", ""},
    {"Density2Click", net, "", false, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    // tie:dropcell: an alter whose tie is missing is left out of ego's table.
    {"EgonetHomophily1Click", net | attr | part, "partmiss:unread tie:dropcell", false, "-", ""},
    // attmiss:ownrow: bob's own row stands on his alters' values.
    {"EgonetStrength1Click", net | attr, "attmiss:ownrow", false, "lin *:c6=inv", ""},
    // attmiss:ownrow: bob's own row stands on his alters' values.
    {"EgonetComposition1Click", net | attr, "attmiss:ownrow", false, "-", ""},
    // attmiss:masked: an alter pair with a missing value leaves the ego's
    // sum and ratio missing.
    {"Concentration1Click", net | attr, "attmiss:masked", false, "inv", ""},
    {"StructuralHoles2Click", net, "", true, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"Brokerage1Click", net | attr | part, "partmiss:unread", true, "-", ""},
    {"Honestbrokerindex1Click", net, "", false, "inv", ""},
    {"Longitudinal1Click", net, "net:stack", true, "inv", ""},
    {"CSSBrokerage1Click", net, "net:css", false, "inv", ""},
    {"EgonetChange1Click", net, "net:stack", false, "inv", ""},
    {"EgonetUndirectedTriadChange1Click", net, "net:stack", true, "inv", ""},
    // miss:none: reads a stack of two waves, which the six-node fixture has not.
    {"EgonetUndirectedTriadChangewithattributes1Click", net | attr | part, "net:stack miss:none", true, "-", ""},
    {"Brokerageelasticity1Click", net, "net:stack", true, "inv", ""},
    {"MultipleMeasuresNew1Click", net, "range:MaxSteps=1:", false, "inv", ""},
    {"MultipleMeasures1Click", net, "", false, "inv", ""},
    {"Degree1Click", net, "", false, "inv *:c1=lin *:c2=lin", ""},
    {"Eigenvector1Click", net, "", false, "inv", ""},
    // tie:random: each run draws anew from the clock.
    {"Prestige1Click", net, "tie:random range:maxitf=1:", false, "-", ""},
    {"Power1Click", net, "range:pBeta=:", false, "inv *:c1=lin", ""},
    {"Katz1Click", net, "range:AttFactor=:", true, "-", ""},
    {"HubsAuthorities1Click", net, "range:dimensions=1:", false, "inv", ""},
    {"Closeness1Click", net, "range:gradient=:", false, "inv", ""},
    {"Reachcentrality1Click", net, "", true, "inv", ""},
    {"Information1Click", net, "", false, "inv", ""},
    {"Betweenness1Click", none, "", false, "", "does nothing"},
    {"Nodes1Click", net, "", false, "inv", ""},
    {"HierarchicalReduction1Click", net, "", true, "inv", ""},
    {"Lines1Click", net, "", false, "inv", ""},
    {"DistanceWeightedBetweenness1Click", net, "range:BetaValue=:", false, "inv", ""},
    // attmiss:nought: bob stays on the paths between the others while his
    // pairs weigh nothing, as with a value of 0 when the values are not
    // divided by their mean (set:normalization=0).
    {"AttributeWeightedBetweenness1Click", net | attr, "set:normalization=0 attmiss:nought", false, "sq", ""},
    {"ProximalBetweenness2Click", net, "", false, "inv", ""},
    {"FlowBetweenness1Click", net, "", true, "inv old-FlowBetweenness:c1=lin", ""},
    {"Fragmentation1Click", net, "", false, "inv", ""},
    {"Contribution1Click", net, "range:kvalue=0:", false, "inv", ""},
    {"otalCentralitydecomposition1Click", net, "range:MaxSteps=1:", true, "inv", ""},
    {"N2ModeCentrality1Click", net, "", true, "inv", ""},
    {"Test1Click", net, "range:MaxSteps=1:", false, "inv", ""},
    // A group no larger than the fixture's four nodes.
    // tie:random: its search starts are drawn from the clock, anew each run.
    {"Find1Click", net, "set:pgroupsize=2 tie:random range:pgroupsize=1:32767 range:pMaxit=0: range:pmaxstarts=0:", false, "-", ""},
    {"Partition1Click", net, "num:Density range:Density=0:1 range:MaxIterations=1: range:PopulationSize=1:", true, "inv", ""},
    {"Coreness1Click", net, "range:MaxIteration=0:", true, "inv expected=lin Concentration:c6=lin", ""},
    // notie: a missing cell is left out of the two profiles it falls in, as
    // every similarity measure leaves out a pair with an unknown end.
    {"Profile2Click", net, "notie", true, "lin shift SEPart=inv", ""},
    // notie: the form reads its boxes on a button of its own.
    {"Standard1Click", net, "notie", false, "inv", ""},
    // notie: the first correlations leave out a pair with an unknown end, as
    // Profile does.
    {"CONCOR2Click", net, "notie range:MaxSplit=1:32767 range:Convergence=(0: range:MaxIteration=1:32767", true, "inv shift", ""},
    {"Binary1Click", net, "seed:RandomSeed range:NoBlocks=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767", true, "inv", ""},
    // tie:dropcell: a missing cell is left out of the block means and the fit.
    {"Valued1Click", net, "seed:RandomSeed tie:dropcell range:NoBlocks=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767", true, "inv", ""},
    {"MaxSim2Click", net, "", true, "inv", ""},
    {"AllPermutations1Click", net, "confirm:TLongTimeDlg", true, "inv", ""},
    {"Optimization2Click", net, "seed:RandomSeed range:NoBlocks=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767", true, "inv", ""},
    {"Maxsim1Click", net | part, "part:row set:WhichPart=1 range:WhichPart=1:32767", true, "-", ""},
    {"REGE2Click", net, "range:MaxIteration=0:", true, "inv", ""},
    {"CATREGE2Click", net | part, "part:row num:WhichPart set:WhichPart=1 range:WhichPart=1:32767", true, "-", ""},
    {"Optimization4Click", net, "seed:RandomSeed range:NoBlocks=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767 range:CutOff=:", true, "-", ""},
    {"TriadCensus1Click", net, "", false, "inv", ""},
    // not units: its ties are whole counts of a few values; no unit.
    {"P11Click", net, "", true, "-", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"Balancecounter1Click", net | attr | part, "partmiss:unread", true, "-", ""},
    {"Pairedsamenodes1Click", net, "range:nsdlg=1:", false, "inv", ""},
    {"Independentdifferentnodes1Click", net, "range:nsdlg=1: range:paramdlg=:", false, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"Partition2Click", net | attr | part, "part:col partmiss:unread range:Permutations=0:", false, "inv", ""},
    // tie:dropcell: a missing cell is left out of the group means.
    {"OverlappingGroups1Click", net, "net:css set:Partition=ind tie:dropcell range:Permutations=0:", false, "lin", ""},
    {"N25Click", net, "", false, "inv", ""},
    {"N2ModeFactions1Click", net, "", true, "inv", ""},
    {"N2ModeCentrality2Click", net, "", true, "inv", ""},
    {"CategoricalCorePeriphery1Click", net, "", true, "inv", ""},
    {"Trajectories1Click", net, "", false, "inv", ""},
    {"SimpleRegularBlockmodel1Click", net, "seed:RandomSeed range:NoBlocks=1:32767 range:MaxIterations=0:32767 range:Penalty=0:32767 range:RandomStarts=0:32767 range:CutOff=:", true, "-", ""},
    // notie: a missing cell takes the value of its mirror cell, and is left
    // out of the levels when that is missing too.
    {"ContinuousTrophicLevel1Click", net, "notie range:MaxIteration=1:", true, "inv", ""},
    // miss:none: reads a stack of two waves, which the six-node fixture has
    // not. tie:dropcell: a case with a missing cell is left out.
    {"ICTIndividualChangeTendencies1Click", net | attr, "net:stack miss:none tie:dropcell range:constantk=1:32767", false, "inv", ""},
    {"OCTOverallChangeTendencies1Click", none, "", false, "", "says it is not yet implemented"},
    {"ransitivitynew1Click", net, "range:WeakCutoff=: range:StrongCutoff=:", false, "inv", ""},
    {"Halvardsmultipleeigenvector1Click", none, "", false, "", ""},
    {"TamselsmultipleCP1Click", none, "", true, "", ""},
    // miss:none: reads a stack of two waves, which the six-node fixture has not.
    {"OhFenwyx1Click", net | attr | part, "net:stack miss:none range:NumPermDesired=0:", false, "-", ""},
    {"Corvathpower1Click", net | attr, "num:Iterations net:sym range:Attenuation=: range:Iterations=0: range:discount=: range:xDiscount=:", true, "inv", ""},
    // notie: copies every cell as stored; a missing cell stays missing.
    {"Converthtovtrdb1Click", net, "notie", false, "lin", ""},
    {"Projectnetworkanalysis1Click", net, "range:CutoffValue=:", false, "inv", ""},
    {"Brannicshelper1Click", none, "ok:RunBtn range:FirstRespRow=1: range:RespIdColumn=1: range:QuestionRow=1: range:ListofaltersRow=1: range:SheetNum=1:", false, "", ""},
    {"Scatter2Click", none, "", false, "", "a picture window with no boxes"},
    // partmiss:unread: its classes are read from the attribute box.
    {"ProspectsLevers1Click", net | attr | part, "partmiss:unread", false, "-", ""},
    // notie: a test bed that writes nothing; its attribute boxes are not read.
    {"ester1Click", net, "notie", false, "inv", ""},
    {"Draw4Click", none, "", false, "", "starts the drawing program, whose table is its own"},
    {"Mage2Click", none, "", false, "", ""},
    {"Pajek3Click", none, "", false, "", ""},
    {"DataChecking1Click", none, "", false, "", "a setting that flips"},
    {"DisplayGraphicalDendrograms1Click", none, "", false, "", "a setting that flips"},
    {"DisplayFullPathnames1Click", none, "", false, "", "a setting that flips"},
    {"SmartDefaultNames1Click", none, "", false, "", "a setting that flips"},
    {"LongLabels1Click", none, "", false, "", "a setting that flips"},
    {"Decimalplaces1Click", none, "range:LabeledEdit1=0:40", false, "", ""},
    {"Widthofcolumns1Click", none, "", false, "", "asks in an input box, checked by the shell tests"},
    {"PageSize1Click", none, "range:Size=1:", false, "", ""},
    {"ScratchFolder1Click", none, "", false, "", ""},
    {"Outputfolder1Click", none, "", false, "", ""},
    {"HelperApplications1Click", none, "", false, "", ""},
    {"test2Click", net, "tie:dropcell", false, "lin", ""},
    {"Repeat1Click", none, "", false, "", "runs the last command again"},
    {"HelpTopics1Click", none, "", false, "", "opens the help"},
    {"Tutorial1Click", none, "", false, "", "opens the tutorial"},
    {"Technicalsupport1Click", none, "", false, "", "shows text only"},
    {"About1Click", none, "", false, "", "shows text only"},
    {"SetDefClick", none, "", false, "", "asks for a folder only"},
    {"SpeedPrintClick", none, "", false, "", "prints the log"},
    {"Print1Click", none, "", false, "", "does nothing"},
    {"SaveAs1Click", none, "", false, "", "does nothing"},
    {"ResetLockFile1Click", none, "", false, "", "does nothing"},
    {"DirectoryListBox1Change", none, "", false, "", "the folder box"},
    {"CurrentDirectoryDropDown", none, "", false, "", "the folder box"},
    {"CopyLogFile1Click", none, "", false, "", ""},
    {"Append1Click", none, "", false, "", ""},
    {"LogFileOptions1Click", none, "", false, "", "a choice of options only"},
    {"magebuttonClick", none, "", false, "", ""},
    {"PajekButtonClick", none, "", false, "", ""},
    {"Allpaths1Click", none, "", false, "", "a run of the closeness form on the kept settings, with no form"},
    // Its stopping criterion is a number; it reads no attribute.
    {"Walks1Click", net, "range:MaxLen=1:32767", false, "inv", ""},
    // attmiss:none: its criterion box takes "<dataset> COL <n>", which the
    // fixture gives no attribute box; a sort keeps every node, bob too.
    {"Sort1Click", net | attr, "attmiss:none", false, "lin", ""},
    // Keeps everything: an earlier run's kept choice may leave out the cell.
    {"Subgraph1Click", net | list, "set:KeepDelete=KEEP set:Rows=ALL set:Cols=ALL set:Mats=ALL tie:carry", false, "lin", ""},
    // tie:carry: a cell with no known report stays missing.
    {"Pooled1Click", net, "tie:carry", false, "lin", ""},
    {"ProfileSimilarity1Click", net, "tie:dropcell", true, "lin shift SEPart=inv", ""},
    {"Catij1Click", net, "range:MinLoading=:", true, "inv", ""},
    {"GeodesicEquivalence1Click", net, "", true, "inv", ""},
    {"Dissimilatities1Click", net, "tie:dropcell", false, "lin", ""},
    {"Statistics1Click", net, "tie:dropcell", false, "lin *:r4=sq *:r5=sq *:r6=sq *:r10=inv", ""},
    {"Hubbell1Click", net, "range:AttFactor=:", true, "-", ""},
    {"Automorphic1Click", net, "", true, "inv", ""},
    // notie: reads an undirected network.
    {"PLI21Click", net | attr, "num:Iterations notie range:Attenuation=: range:Iterations=0: range:discount=:", true, "lin", ""},
    {"Rank1Click", net, "", false, "-", ""},
    {"SplitClick", net | part, "part:col", false, "lin", ""},
    {"StructuralHoles1Click", net, "", true, "inv", ""},
    // partmiss:unread: its classes are read from the attribute box.
    {"LogLinear1Click", net | attr | part, "seed:pseed partmiss:unread range:pnumperms=0:", true, "-", ""},
    {"Freeman1Click", none, "", false, "", "a run of the closeness form on the kept settings, with no form"},
    {"NewNonMetricMDS1Click", net, "range:NoDims=1:32767", false, "inv", ""},
};
// clang-format on

}  // namespace

std::span<const commandrow> commandrows() { return table; }

std::string tablefold(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

const commandrow* findrow(const std::string& handler) {
  for (const commandrow& r : table)
    if (tablefold(r.handler) == tablefold(handler)) return &r;
  return nullptr;
}

bool hasword(const std::string& words, const std::string& w) {
  std::istringstream in(words);
  for (std::string x; in >> x;)
    if (x == w) return true;
  return false;
}

std::optional<boxrange> declaredrange(const std::string& boxes, const std::string& name) {
  std::istringstream words(boxes);
  for (std::string w; words >> w;)
    if (w.starts_with("range:" + name + "=")) {
      std::string spec = w.substr(7 + name.size());
      boxrange r;
      if (spec.starts_with("(")) {
        r.loopen = true;
        spec.erase(0, 1);
      }
      const std::size_t colon = spec.find(':');
      r.lo = spec.substr(0, colon);
      r.hi = colon == std::string::npos ? "" : spec.substr(colon + 1);
      return r;
    }
  return std::nullopt;
}

}  // namespace vt::test::cmdrows
