#include "workbench/exchange/exchangehandlers.h"

#include "core/ucommon.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/exchange/xexport2metis.h"
#include "workbench/exchange/xexportdl.h"
#include "workbench/exchange/ximportdl.h"
#include "workbench/exchange/ximportmultipledl.h"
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
  // Data > Export > Metis: the network exported becomes lastoutput.
  publishcommand("Metis1Click", nodataset([](TMainForm&) { runexport2metis(); }));
  registerlaunchers();
}

}  // namespace vt
