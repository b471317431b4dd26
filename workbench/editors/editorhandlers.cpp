#include "workbench/editors/editorhandlers.h"

#include "platform/system/files.h"
#include "workbench/editors/matbrowser.h"
#include "workbench/editors/ssheet.h"
#include "workbench/shell/dispatch.h"

namespace vt {

void registereditorhandlers() {
  // The editor opens in the process's current folder (the toolbar button
  // has moved there first).
  publishcommand("edit1Click", nodataset([](TMainForm&) {
                   TSpreadsheet& s = spreadsheet();
                   s.OpenDialog1->initialdir = sys::currentfolder();
                   s.show();
                   s.FormActivate();
                 }));
  publishcommand("Browse1Click", nodataset([](TMainForm&) {
                   TMatrixBrowser& b = matrixbrowser();
                   b.show();
                   b.FormActivate();
                 }));
}

}  // namespace vt
