/*
 * Connects menu and button names to the editor windows. Registration publishes a small lambda
 * under each name, and the lambda opens its window when the command is run. The matrix editor and
 * browser are shown and then activated by an explicit call, while several others run as modal
 * dialogs.
 */
#include "workbench/editors/editorhandlers.h"

#include "platform/system/files.h"
#include "workbench/editors/vt_describedataset.h"
#include "workbench/editors/vt_devforms.h"
#include "workbench/editors/vt_importexcel.h"
#include "workbench/editors/vt_listeditor.h"
#include "workbench/editors/matbrowser.h"
#include "workbench/editors/ssheet.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"

namespace vt {

// The editor opens in the process's current folder (the toolbar button has
// moved there first).
void showmatrixeditor() {
  // The folder is read at every opening, so the file dialog follows a change made since the last
  // one.
  TSpreadsheet& s = spreadsheet();
  s.OpenDialog1->initialdir = sys::currentfolder();
  s.show();
  s.FormActivate();
}

void showmatrixbrowser() {
  TMatrixBrowser& b = matrixbrowser();
  b.show();
  b.FormActivate();
}

void registereditorhandlers() {
  // The folder change must come before showmatrixeditor, which reads the current folder; an empty
  // directory box leaves it alone.
  publishcommand("edit1Click", nodataset([](TMainForm& f) {
                   const std::string here = f.CurrentDirectory->text();
                   if (!here.empty()) changedirsafe(here);
                   showmatrixeditor();
                 }));
  publishcommand("Browse1Click", nodataset([](TMainForm&) { showmatrixbrowser(); }));
  publishcommand("DLEditor1Click", nodataset([](TMainForm&) { showdleditor(); }));
  publishcommand("Excelmultipleformats1Click", nodataset([](TMainForm&) { showdleditor(); }));
  publishcommand("Listeditor1Click", nodataset([](TMainForm&) { showlisteditor(); }));
  publishcommand("Describe1Click", nodataset([](TMainForm&) {
                   TDescribeDataset& d = describedataset();
                   d.showmodal();
                   d.m.reset();  // the header lives from one showing to its end
                 }));
  publishcommand("Scatter2Click", nodataset([](TMainForm&) { tempscatter().showmodal(); }));
  publishcommand("ester1Click", nodataset([](TMainForm&) { testbed().showmodal(); }));
  publishhandler("SpeedButton2Click", [](TMainForm&) { testunicode().showmodal(); });
  // Calls made through this hook reach the routine only once registration has run.
  displaydatasetlog = displaydatasetlogroutine;
}

}  // namespace vt
