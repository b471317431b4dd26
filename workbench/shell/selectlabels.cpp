/*
 * Fills a multi-select list with one dimension's labels from a dataset header and turns the
 * selected rows into a string of positions. The caller sets FName and LabType before Run, and
 * reads Result after it.
 */
#include "workbench/shell/selectlabels.h"

#include <cctype>
#include <memory>

#include "core/datasets/utsmatds.h"
#include "platform/system/messages.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/shell/vtcommandframe.h"

namespace vt {

using namespace vt::forms;

TSelectLabelsDlg::TSelectLabelsDlg() : tform("TSelectLabelsDlg", "Select Labels") {
  ulabels = add<tlistbox>("ulabels");
  ulabels->setmultiselect(true);
  OKBtn = addokbutton(*this);
  OKBtn->onclick = [this] { OKBtnClick(); };
}

int TSelectLabelsDlg::Run() {
  // Cleared before any early return, so picks from an earlier run can't be taken for new ones.
  Result.clear();
  ulabels->clear();
  if (FName.empty() || FName == ".##H" || FName == "SCRATCH.##H") return mrnone;
  // The cast keeps toupper defined for bytes above 127; a blank kind matches no dimension.
  const char kind = LabType.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(LabType[0])));
  tsmatds m;
  if (m.loadhdr(FName)) {
    const tstrvec* v = nullptr;
    if (kind == 'B' || kind == 'C') v = &m.cdvn;
    else if (kind == 'M') v = &m.mdvn;
    else if (kind == 'R') v = &m.rdvn;
    // Only the labels the header holds; a count beyond the storage is cut.
    if (v && v->hasval(0)) {
      std::vector<std::string> items;
      for (std::int32_t i = 1; i <= v->n && i <= v->getallocn(); ++i) {
        const std::string& s = v->getvalue(i);
        // An empty label shows its number, keeping list row i - 1 tied to position i.
        items.push_back(s.empty() ? std::to_string(i) : s);
      }
      ulabels->setitems(items);
    }
  }
  if (ulabels->count() == 0) {
    sys::messagebox(sys::msgkind::information, "Error: File does not contain labels.");
    return mrnone;
  }
  return showmodal();
}

void TSelectLabelsDlg::OKBtnClick() {
  Result.clear();
  // Rows 0 and 2 selected give "1 3 ".
  for (int i = 0; i < ulabels->count(); ++i)
    if (ulabels->selected(i)) Result += std::to_string(i + 1) + " ";
}

TSelectLabelsDlg& selectlabelsdlg() { return keptform<TSelectLabelsDlg>(); }

}  // namespace vt
