/*
 * Takes an incidence dataset and an output name and runs the two-mode cohesion command on OK. The
 * constructor wires the events, a change of input proposes a new output name, and BitBtn1Click
 * checks both boxes and calls runtwomodecohesion with the names directly.
 */
#include "workbench/analysis/cohesion/vt_twomodecohesionform.h"

#include <algorithm>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/datasets/utsmatds.h"
#include "textio/ulogfile.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

// ---- the form ---------------------------------------------------------------

TTwoModeCohesion::TTwoModeCohesion() : tform("TTwoModeCohesion", " 2-Mode Cohesion") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  ifn =
      labeledrow(*files, "Input 2-mode incidence matrix:", "ifn", "SpeedButton1", SpeedButton1, browsekind::datasetin);
  ofn = labeledrow(*files, "Output cohesion measures:", "ofn", "SpeedButton2", SpeedButton2, browsekind::datasetout);
  NoteLabel = add<tlabel>("NoteLabel", "Note: This routine is intended for binary data.");
  ProgressLabel = add<tlabel>("ProgressLabel", "Progress:");
  ProgressBar1 = add<tprogressbar>("ProgressBar1");
  BitBtn1 = addokbutton(*this, "OK", "BitBtn1");
  BitBtn2 = addcancelbutton(*this);
  activecontrol = ifn;

  ifn->onchange = [this] { ifnChange(); };
  BitBtn1->onclick = [this] { BitBtn1Click(); };
}

// The proposal overwrites the output box at each input change: a bare name "davis" gives
// "davis-2coh".
void TTwoModeCohesion::ifnChange() { ofn->settext(barename(ifn->text()) + "-2coh"); }

void TTwoModeCohesion::BitBtn1Click() {
  // The input is checked first, and a failure there skips the output check. Nothing runs unless
  // both pass.
  if (!checkinputfn(*this, ifn->text()) || !checknamegiven(*this, *ofn, "output dataset")) return;
  ProgressBar1->setposition(0);
  // The braces fill twomodesettings by position, input first; swapping its two fields would
  // compile and exchange the names.
  runtwomodecohesion({ifn->text(), datafolderfn(ofn->text())});
}

TTwoModeCohesion& twomodecohesionform() { return keptform<TTwoModeCohesion>(); }

}  // namespace vt
