#include "workbench/exchange/exchangehandlers.h"

#include "core/general/ucommon.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/xexport2mage.h"
#include "workbench/exchange/xexport2metis.h"
#include "workbench/exchange/xexport2pajek.h"
#include "workbench/exchange/xexportdl.h"
#include "workbench/exchange/vt_convertexcelcss.h"
#include "workbench/exchange/vt_convertexcelcssform.h"
#include "workbench/exchange/rankdlg.h"
#include "workbench/exchange/vt_importexceldlg.h"
#include "workbench/exchange/vt_importexceldlgform.h"
#include "workbench/exchange/vt_importvnadlg.h"
#include "workbench/exchange/vt_importvnadlgform.h"
#include "workbench/exchange/vt_saveasdb.h"
#include "workbench/exchange/vt_saveasdbform.h"
#include "platform/system/files.h"
#include "workbench/exchange/xexportrawfile.h"
#include "workbench/exchange/xexportrawfileform.h"
#include "workbench/exchange/xfigurant.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportdlform.h"
#include "workbench/exchange/ximportnegopy.h"
#include "workbench/exchange/ximportraw.h"
#include "workbench/exchange/ximportrawform.h"
#include "workbench/exchange/ximppajek.h"
#include "workbench/exchange/ximportmultipledl.h"
#include "workbench/exchange/ximportmultipledlform.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"

namespace vt {

void registerexchangehandlers() {
  // Data > Import text file > DL ...: the handler then offers the dataset it wrote.
  publishcommand("DL1Click", nodataset([](TMainForm& f) { runimportdl(f.Memo1); }));
  publishcommand("MultipleDLfiles1Click", nodataset([](TMainForm&) { importmultipledlform().showmodal(); }));
  // Data > Export > DL ... and Raw ...: the dataset exported is handed back.
  publishcommand("DL2Click", [](TMainForm&) { return runexportdl(); });
  publishcommand("Raw2Click", [](TMainForm&) { return runexportraw(); });
  // Data > Export > Mage.
  publishcommand("Mage1Click", nodataset([](TMainForm&) { runexport2mage(); }));
  // Data > Export > Metis: the network exported becomes lastoutput.
  publishcommand("Metis1Click", nodataset([](TMainForm&) { runexport2metis(); }));
  // Data > Export > Pajek: the quantitative export leaves its attribute
  // dataset in lastoutput.
  publishcommand("Network2Click", nodataset([](TMainForm&) { runexport2pajek(); }));
  publishcommand("Clustering1Click", nodataset([](TMainForm&) { runexport2pajekclu(); }));
  // Data > Import text file > Pajek: the network saved becomes lastoutput.
  publishcommand("Pajek2Click", nodataset([](TMainForm&) { runimportpajek(); }));
  publishcommand("QuantitativeAttribute1Click", nodataset([](TMainForm&) { runexport2pajekvec(); }));
  // Data > Import Excel > Full matrix w/ multiple sheets: the import leaves
  // its dataset in lastoutput; Data > Export > Excel hands back nothing.
  publishcommand("Excel1Click", nodataset([](TMainForm&) { importexcelform().showmodal(); }));
  publishcommand("Excel2Click", nodataset([](TMainForm&) { export2excelform().showmodal(); }));
  // Network > Extras > Brannic's little helper: the form starts its dialogs
  // in the main window's folder.
  publishcommand("Brannicshelper1Click", nodataset([](TMainForm&) {
                   TConvertExcelCSS& f = convertexcelcssform();
                   f.folder = sys::currentfolder();
                   f.showmodal();
                 }));
  // Data > Import text file > VNA.
  publishcommand("VNA1Click", nodataset([](TMainForm&) { importvnaform().showmodal(); }));
  // Lists to ranks, by name only: the shell's default dataset in, the input
  // handed back as the new default.
  publishcommand("Rank1Click", [](TMainForm&) { return runlist2ranks(lastoutput); });
  // Network > Extras > Convert ##h to vtrdb.
  publishcommand("Converthtovtrdb1Click", nodataset([](TMainForm&) { saveasdbform().showmodal(); }));
  // Data > Import text file > Raw matrix, Negopy and Figurant: the imports
  // that run leave their dataset in lastoutput; Data > Export > Raw matrix
  // (new) and Figurant hand back nothing.
  publishcommand("Raw1Click", nodataset([](TMainForm&) { runimportraw(); }));
  publishcommand("Newrawmatrixreader1Click", nodataset([](TMainForm&) { importrawmatrixform().showmodal(); }));
  publishcommand("Rawmatrixnew1Click", nodataset([](TMainForm&) { exportrawfileform().showmodal(); }));
  publishcommand("Negopy1Click", nodataset([](TMainForm&) { runimportnegopy(); }));
  publishcommand("Figurant1Click", nodataset([](TMainForm&) { runimportfigurant(); }));
  publishcommand("Figurant2Click", nodataset([](TMainForm&) { runexportfigurant(); }));
  registerlaunchers();
}

}  // namespace vt
