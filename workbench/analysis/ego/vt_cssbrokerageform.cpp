/*
 * Builds the dialog for the CSS brokerage command and turns its controls into one
 * cssbrokeragesettings value. OK calls run(), which holds a formrun while settings() is read and
 * runcssbrokerage does the work, so the progress bar and Cancel button serve that one run. The
 * radio groups list their items in the order settings() decodes, so the item arrays, the starting
 * indexes and settings() have to change together.
 */
#include "workbench/analysis/ego/vt_cssbrokerageform.h"

#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

namespace {
template <std::size_t N>
std::vector<std::string> cssitems(const char* const (&items)[N]) {
  // N is deduced from the array, so a group can't get more or fewer items than its array holds.
  return {std::begin(items), std::end(items)};
}
}  // namespace

TCssBrokerage::TCssBrokerage() : tform("TCssBrokerage", " CSS Brokerage") {
  auto* files = add<tpanel>("FilesPanel");
  files->setflow(tflow::grid, 2);
  CssFn = labeledfilerow(*files, "Dataset containing individual perceived networks (CSS):", "CssFn", "SpeedButton1",
                         SpeedButton1);
  CssFn->sethint("Multidimensional dataset containing a perceived network for each actor. Should be n by n by n");
  TrueFn = labeledfilerow(*files, "True Network:", "TrueFn", "SpeedButton2", SpeedButton2);
  TrueFn->sethint("Dataset containing network regarded as the true or objective network, such as an LAS");
  OutputFn =
      labeledfilerow(*files, "Output Measures:", "OutputFn", "SpeedButton3", SpeedButton3, "CSS Brokerage Counts");
  EgoAlter = add<tradiogroup>("EgoAlter", "What is Ego to Alter tie?", cssitems(cssegoalteritems), 0);
  AlterMethod = add<tradiogroup>("AlterMethod", "Define Alter based on ...", cssitems(cssaltermethoditems), 2);
  AlterMethod->sethint("Method of defining the ego network");
  output = add<tradiogroup>("output", "Output", cssitems(cssoutputitems), 0);
  AlterAlter = add<tradiogroup>("AlterAlter", "What is Alter to Alter tie?", cssitems(cssalteralteritems), 1);
  Progress = add<tprogressbar>("Progress", 100);
  OKBtn = buttons().add<tbutton>("OKBtn", "OK");
  CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
  CancelBtn->setcancel(true);
  HelpBtn = buttons().add<tbutton>("HelpBtn", "Help");
  activecontrol = CssFn;
  SpeedButton1->onclick = [this] { browsedatasetinlabeled(*CssFn); };
  SpeedButton2->onclick = [this] { browsedatasetinlabeled(*TrueFn); };
  SpeedButton3->onclick = [this] { browsedatasetoutlabeled(*OutputFn); };
  outputnamebox(*OutputFn);
  OKBtn->onclick = [this] { run(); };
  HelpBtn->onclick = [] { showhelpcontext(4135); };
}

cssbrokeragesettings TCssBrokerage::settings() const {
  cssbrokeragesettings s;
  s.cssfn = CssFn->text();
  s.truefn = TrueFn->text();
  s.outputfn = OutputFn->text();
  // An index below 0 (no item chosen) falls back to the defaults of cssbrokeragesettings, 0 here
  // and 2 for altermethod. The two flags below need no such test: -1 equals neither 1 nor 0, so
  // both come out false.
  s.egoalter = EgoAlter->itemindex() < 0 ? 0 : EgoAlter->itemindex();
  s.altermethod = AlterMethod->itemindex() < 0 ? 2 : AlterMethod->itemindex();
  s.proportions = output->itemindex() == 1;
  s.reciprocated = AlterAlter->itemindex() == 0;
  return s;
}

void TCssBrokerage::run() {
  formrun running(*this, Progress, CancelBtn);
  try {
    runcssbrokerage(settings());
  } catch (const forms::escript&) {
    // Passed on unreported; this handler stands first so that the broader one below can't take the
    // exception.
    throw;
  } catch (const std::exception& e) {
    sys::reportfailure(e);
  }
}

TCssBrokerage& cssbrokerageform() { return keptform<TCssBrokerage>(); }

}  // namespace vt
