// Every entry of the drawing program's dispatch table (its menu items and
// toolbar buttons) has one row here: what it reads and, where the batch
// language has a line for it, that line's command, by which a run needs no
// window. The rows are checked against the dispatch table itself, so an
// entry without a row fails. The numeric boxes of these entries' dialogs and
// tool windows are checked by the drawing program's box test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "drawing/app/vs_mainform.h"
#include "tests/drawing/app/vsapptest.h"

namespace vt::drawing {
namespace {

struct vsentryrow {
  const char* entry;  // the dispatch table's name
  const char* reads;  // "nothing", "network", "network | attribute"
  const char* batch;  // the batch line's command; empty when it has none
};

// clang-format off
const vsentryrow vsentryrows[] = {
    {"New1", "nothing", ""},
    {"OpenNetwork1", "nothing", ""},
    {"Open2ModeNetwork1", "nothing", ""},
    {"OpenAttributeData1", "nothing", ""},
    {"OpenCoordinates1", "nothing", ""},
    {"OpenDLNetwork1", "nothing", ""},
    {"OpenDL2ModeNetwork1", "nothing", ""},
    {"OpenDLAttributes1", "nothing", ""},
    {"OpenPajekNetwork1", "nothing", ""},
    {"OpenPajekAttributes1", "nothing", ""},
    {"OpenVnaComplete1", "nothing", ""},
    {"OpenVnaAttributes1", "nothing", ""},
    {"Random1", "network", ""},
    {"Metafile1", "network", ""},
    {"Bitmap1", "network", ""},
    {"Jpeg1", "network", "savejpg"},
    {"PajekNetFile1", "network", ""},
    {"PajekCluFile1", "network", ""},
    {"PajekVecFile1", "network", ""},
    {"SaveMage1", "network", ""},
    {"SaveBinaryNetwork1", "network", ""},
    {"SaveValuedNetwork1", "network", ""},
    {"SaveAttributes1", "network | attribute", ""},
    {"SaveVna1", "network", "savevna"},
    {"LaunchMage1", "nothing", ""},
    {"LaunchPajek1", "nothing", ""},
    {"Print1", "network", ""},
    {"PrinterSetup1", "nothing", ""},
    {"DefaultFolder1", "nothing", ""},
    {"Batch1", "nothing", ""},
    {"Exit1", "nothing", "exit"},
    {"Copy1", "network", ""},
    {"SpringEmbedding1", "network", ""},
    {"MDS1", "network", ""},
    {"Gower1", "network", ""},
    {"PrincipalComponents1", "network", ""},
    {"ScalingOrdination1", "network", ""},
    {"Attribsascoordinates1", "network | attribute", ""},
    {"CategoricalAttribute1", "network | attribute", ""},
    {"ContinuousAttribute1", "network | attribute", ""},
    {"Circle1", "network", ""},
    {"Random2", "network", ""},
    {"CrossedLines1", "network", ""},
    {"EgoNetworksnew1", "network", ""},
    {"EgoNetworkssimple1", "network", ""},
    {"PembysChart1", "network", ""},
    {"MoveRotate1", "network", ""},
    {"Resize1", "network", ""},
    {"Recenter1", "network", ""},
    {"Refresh1", "network", ""},
    {"Isolates1", "network", ""},
    {"Components1", "network", ""},
    {"BlocksCutpoints1", "network", ""},
    {"Kcores1", "network", ""},
    {"Blockbased1", "network", ""},
    {"HiclusofGeoDistances1", "network", ""},
    {"Factions1", "network", ""},
    {"GirvanNewman1", "network", ""},
    {"Polish1", "network", ""},
    {"Consensus1", "network", ""},
    {"Centralitymeasures1", "network", "centrality"},
    {"ProspectsandLevers1", "network", ""},
    {"Zintrelmetrics1", "network", ""},
    {"EgoNetworkModel1", "network", ""},
    {"WholeNetworkmodel1", "network", ""},
    {"PREmeasures1", "network", ""},
    {"Reciprocalties1", "network", ""},
    {"LinkEditor1", "network", ""},
    {"Nodeattributeeditor1", "network | attribute", ""},
    {"EditnodedatainExcel1", "network", ""},
    {"Simmelianties1", "network", ""},
    {"Symmetrize1", "network", ""},
    {"ReverseDirectionsofties1", "network", ""},
    {"Reversevalues1", "network", ""},
    {"Scalaradjustment1", "network", ""},
    {"CreateNewRelation1", "network", ""},
    {"Combinerelations1", "network", ""},
    {"AttributeRelation1", "network | attribute", ""},
    {"CollapseNodesbyattribute1", "network | attribute", ""},
    {"RestoreNodes1", "network", ""},
    {"RestoreTies1", "network", ""},
    {"Restorealldeletions1", "network", ""},
    {"NodeColorGeneral1", "network", ""},
    {"NodeColorAttrib1", "network | attribute", ""},
    {"NodeSizeGeneral1", "network", ""},
    {"NodeSizeAttrib1", "network | attribute", ""},
    {"NodeShapeGeneral1", "network", ""},
    {"NodeShapeAttrib1", "network | attribute", ""},
    {"LabelsVisible1", "network", ""},
    {"LabelText1", "network", ""},
    {"LabelColorGeneral1", "network", ""},
    {"LabelColorAttrib1", "network | attribute", ""},
    {"LabelSizeGeneral1", "network", ""},
    {"LabelSizeAttrib1", "network | attribute", ""},
    {"LabelPosition1", "network", ""},
    {"LabelPlacement1", "network", ""},
    {"LabelRepaint1", "network", ""},
    {"RimColorGeneral1", "network", ""},
    {"RimColorAttrib1", "network | attribute", ""},
    {"RimSize1", "network", ""},
    {"Multirelationselection1", "network", ""},
    {"LineColorGeneral1", "network", ""},
    {"LineColorRelation1", "network", ""},
    {"LineColorAttrib1", "network | attribute", ""},
    {"LineColorStrength1", "network", ""},
    {"LineSizeAll1", "network", ""},
    {"LineSizeStrength1", "network", ""},
    {"LineStyleAll1", "network", ""},
    {"LineStyleRelation1", "network", ""},
    {"ArrowsVisible1", "network", ""},
    {"ArrowColor1", "network", ""},
    {"ArrowSizeGeneral1", "network", ""},
    {"ArrowSizeStrength1", "network", ""},
    {"ArrowSharpness1", "network", ""},
    {"LineLabelsVisible1", "network", ""},
    {"BackgroundColor1", "network", ""},
    {"General1", "network", ""},
    {"Movie1", "network", ""},
    {"DisplayOptions1", "network", ""},
    {"OptPrintersetup1", "nothing", ""},
    {"DefNodeColor1", "network", ""},
    {"DefNodeSize1", "network", ""},
    {"DefLabelColor1", "network", ""},
    {"DefLabelSize1", "network", ""},
    {"DefLabelPosition1", "network", ""},
    {"DefRimColor1", "network", ""},
    {"DefRimSize1", "network", ""},
    {"DefLineColor1", "network", ""},
    {"DefLineSize1", "network", ""},
    {"DefArrowColor1", "network", ""},
    {"DefArrowSize1", "network", ""},
    {"DefArrowSharpness1", "network", ""},
    {"Partitioncolors1", "network | attribute", ""},
    {"Test1", "network", ""},
    {"OptProperties1", "network", ""},
    {"About1", "nothing", ""},
    {"SpeedButton4", "network", ""},
    {"LoadVantorBtn", "network", ""},
    {"OpenFileBtn", "network", ""},
    {"OpenAttrBtn", "network", ""},
    {"ResizeButton", "network", ""},
    {"MoveButton", "network", ""},
    {"ZoomInBtn", "network", ""},
    {"SpeedButton2", "network", ""},
    {"SpeedButton3", "network", ""},
    {"MdsNrPlusEel", "network", ""},
    {"IsolatesButton", "network", ""},
    {"PendantsButton", "network", ""},
    {"SelfLoopsButton", "network", ""},
    {"SpeedButton5", "network", ""},
    {"EgonetButton", "network", ""},
    {"SpeedButton8", "network", ""},
    {"RestoreAllButton", "network", ""},
    {"ColorSelectorButton", "network", ""},
    {"ShapeSelectorButton", "network", ""},
    {"TextSelectorButton", "network", ""},
    {"IncreaseNodeLabelSize", "network", ""},
    {"DecreaseNodeLabelSize", "network", ""},
    {"IncreaseSymbolSize", "network", ""},
    {"DecreaseSymbolSize", "network", ""},
    {"nodesymbolsizebutton", "network", ""},
    {"LabelsButton", "network", ""},
    {"ArrowHeadsButton", "network", ""},
    {"EdgeWeightButton", "network", ""},
    {"SpeedButton7", "network", ""},
    {"PopAttributes1", "network | attribute", ""},
    {"PopSize1", "network", ""},
    {"PopColor1", "network", ""},
    {"PopLabelVisible1", "network", ""},
    {"PopEgonet1", "network", ""},
    {"PopCoalesce1", "network", ""},
    {"PopDelete1", "network", ""},
    {"PopSameColor1", "network", ""},
    {"PopSameShape1", "network", ""},
    {"PopAddTie1", "network", ""},
    {"PopDeleteLines1", "network", ""},
};
// clang-format on

class vscommandtable : public test::vsapptest {
 protected:
  vscommandtable() : vsapptest("vscommandtable") {}
};

TEST_F(vscommandtable, EveryEntryOfTheMenusAndToolbarHasOneRow) {
  auto m = std::make_unique<TMainForm>(std::vector<std::string>{});
  std::map<std::string, const vsentryrow*> rows;
  for (const vsentryrow& r : vsentryrows) EXPECT_TRUE(rows.emplace(r.entry, &r).second) << r.entry << " has two rows";
  for (const auto& e : m->dispatch()) {
    EXPECT_TRUE(rows.count(e.name)) << e.name << " (" << e.path << ") has no row in the table";
    rows.erase(e.name);
  }
  for (const auto& [name, row] : rows) ADD_FAILURE() << name << " has a row but is no entry of the dispatch table";
}

}  // namespace
}  // namespace vt::drawing
