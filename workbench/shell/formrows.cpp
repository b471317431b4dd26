#include "workbench/shell/formrows.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "platform/system/files.h"

#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace forms;

void browseinto(tedit& box, browsekind kind, unsigned options) {
  switch (kind) {
    case browsekind::datasetin:
      browsedatasetin(box, options);
      break;
    case browsekind::datasetout:
      browsedatasetout(box, options);
      break;
    case browsekind::textin:
      browsetextin(box, options);
      break;
    case browsekind::textout:
      browsetextout(box, options);
      break;
  }
}

void wirebrowse(tedit& box, tbutton* button, browsekind kind, unsigned options) {
  tedit* e = &box;
  if (kind == browsekind::datasetout) outputnamebox(box);
  box.ondblclick = [e, kind, options] { browseinto(*e, kind, options); };
  if (button) wirebrowsebutton(box, *button, kind, options);
}

void wirebrowsebutton(tedit& box, tbutton& button, browsekind kind, unsigned options) {
  tedit* e = &box;
  if (kind == browsekind::datasetout) outputnamebox(box);
  button.onclick = [e, kind, options] { browseinto(*e, kind, options); };
  returnpressesdefault(button);
}

tedit* datasetrow(tcontainer& grid, const rowcaption& caption, const std::string& editname,
                  const std::string& buttonname, tbutton*& button, browsekind kind, const std::string& hint,
                  boxwidth width) {
  tedit* edit = filerow(grid, caption, editname, buttonname, button, hint, width);
  wirebrowse(*edit, button, kind);
  return edit;
}

tlabelededit* labeledrow(tcontainer& grid, const std::string& caption, const std::string& editname,
                         const std::string& buttonname, tbutton*& button, browsekind kind, const std::string& text) {
  tlabelededit* edit = labeledfilerow(grid, caption, editname, buttonname, button, text);
  wirebrowsebutton(*edit, *button, kind);
  return edit;
}

void appenddatasetnames(forms::tmemo& list, bool sorted) {
  topendialog& d = *stddialogs().OpenDatasetDlg;
  const unsigned oldoptions = d.options;
  const std::string oldfilter = d.filter;
  d.options |= ofallowmultiselect;
  d.filter = "Datasets|*.##h";
  const bool chosen = d.execute();
  d.options = oldoptions;
  d.filter = oldfilter;
  if (!chosen) return;
  namespace fs = std::filesystem;
  const fs::path start = fs::path(d.initialdir.empty() ? sys::currentfolder() : d.initialdir).lexically_normal();
  std::vector<std::string> files = d.files;
  if (sorted) std::sort(files.begin(), files.end());
  for (const std::string& file : files) {
    // A file of the starting folder by its bare name; any other by its full
    // name, so that the run finds it again.
    const fs::path folder = fs::path(file).parent_path().lexically_normal();
    list.addline(folder == start || folder.empty() ? barename(file) : stripext(file));
  }
}

}  // namespace vt
