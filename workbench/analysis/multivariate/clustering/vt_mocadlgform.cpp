/*
 * Builds the cluster adequacy dialog and starts its run. The constructor makes three file rows,
 * then the closing buttons, and only then attaches handlers, since these need the controls to
 * exist. OK passes control to runmoca, which reads the names back from the same boxes, so the form
 * itself is the only state the two share.
 */
#include "workbench/analysis/multivariate/clustering/vt_mocadlgform.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utimatds.h"
#include "core/vectors/utivec.h"
#include "core/matrices/utsmat.h"
#include "core/datasets/utsmat3ds.h"
#include "core/vectors/utsvec.h"
#include "core/vectors/utvfreq.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "textio/upartitionrecode.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form --------------------------------------------------------------

TMocaDlg::TMocaDlg() : tform("TMocaDlg", "  Measures of Cluster Adequacy (MOCA)") {
  FilesGroup = add<tgroupbox>("FilesGroup", "Files:");
  FilesGroup->setflow(tflow::grid, 3);
  // The edit and button come in by reference, so each call also sets the form's own member
  // pointers, which the focus and browse wiring below rely on.
  auto row = [this](const char* label, const char* name, const char* text, const char* hint, const char* button,
                    tedit*& edit, tbutton*& browse) {
    edit = filerow(*FilesGroup, label, name, button, browse, "Browse files");
    edit->settext(text);
    edit->sethint(hint);
  };
  row("Input proximity matrix:", "InputFn", "", "File containing data to be imported.", "SpeedButton1", InputFn,
      SpeedButton1);
  row("Input Partitions:", "PartFn", "", "Enter name of dataset whose columns are partitions", "SpeedButton2", PartFn,
      SpeedButton2);
  row("Output block model:", "OutputFn", "Moca", "Aggregate matrix", "SpeedButton3", OutputFn, SpeedButton3);
  addokcancelhelp(*this, "&Ok", "&Cancel");
  activecontrol = InputFn;
  // The first two boxes name datasets to read and the third one to write, so the browse kind
  // differs.
  wirebrowsebutton(*InputFn, *SpeedButton1, browsekind::datasetin);
  wirebrowsebutton(*PartFn, *SpeedButton2, browsekind::datasetin);
  wirebrowsebutton(*OutputFn, *SpeedButton3, browsekind::datasetout);
  OKBtn->onclick = [this] { OKBtnClick(); };
  HelpBtn->onclick = [] { showhelpcontext(0); };
}

void TMocaDlg::OKBtnClick() {
  // Only the input's header is tested here; a partition dataset that fails to load is found by
  // runmoca. The test comes first because mrnone leaves the dialog up for another name, while a
  // run ends in mrok.
  if (!sys::fileexists(headerfilename(InputFn->text()))) {
    modalresult = mrnone;
    return;
  }
  runmoca();
  modalresult = mrok;
}

// The same form comes back on each call, so the constructor's starting texts, such as Moca for the
// output, are set once and not again at each opening.
TMocaDlg& mocadlg() { return keptform<TMocaDlg>(); }

}  // namespace vt
