#include "workbench/analysis/datamanagement/dmframe.h"
#include "workbench/analysis/datamanagement/dmframeform.h"

#include <algorithm>
#include <sstream>

#include "core/datasets/utdsformat.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utmat.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "platform/system/resources.h"
#include "textio/ulogfile.h"
#include "textio/utlogfile.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/selectlabels.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

void setselectionlist(tdsl& list, const std::vector<std::int32_t>& positions) {
  list.n = 0;
  for (std::int32_t v : positions) list.iappend(v);
}

std::string referencewithoutext(const std::string& spec) {
  const std::string t = trimblanks(spec);
  std::size_t end = 0;
  if (!t.empty() && t[0] == '"') {
    end = t.find('"', 1);
    end = end == std::string::npos ? t.size() : end + 1;
  } else {
    end = std::min(t.find(' '), t.size());
  }
  const std::string first = t.substr(0, end);
  if (isnumeric(first)) return t;
  return stripext(first) + t.substr(end);
}

void logtable(tlogfile& log, const tmat& m, std::int32_t w) {
  std::ostringstream s;
  m.displayasmatrix(s, w < 0 ? columnwidth : w, decimals);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.put(line);
}

void logtable(logfile& log, const tmat& m, std::int32_t w) {
  std::ostringstream s;
  m.displayasmatrix(s, w < 0 ? columnwidth : w, decimals);
  std::istringstream lines(s.str());
  for (std::string line; std::getline(lines, line);) log.writeline(line);
}

void copystoredlabels(tstrvec& to, const tstrvec& from, std::int32_t n) {
  for (std::int32_t j = 1; j <= n; ++j)
    if (from.hasval(j)) to.safesetvalue(j, from.getvalue(j));
}

bool printable(std::int32_t nr, std::int32_t nc, bool atmost) {
  const std::int32_t n = std::min(nr, nc);
  return atmost ? n <= displaylimit : n < displaylimit;
}

bool refuseblankname(forms::tform& form, const std::string& name, const std::string& what) {
  if (name.find_first_not_of(" \t") != std::string::npos) return false;
  showerror("Please enter a name for the " + what + ".");
  form.modalresult = forms::mrnone;
  return true;
}

bool randomsizeboxesok(forms::tform& form, std::initializer_list<forms::tedit*> sizes, forms::tedit* trials,
                       forms::tedit& seed) {
  for (forms::tedit* box : sizes)
    if (!wholeboxok(form, *box, 1, maxdssize)) return false;
  if (trials && !wholeboxok(form, *trials, 0, INT32_MAX)) return false;
  return wholeboxok(form, seed);
}

bool randomgraphsallowed(const std::string& command, std::int32_t n, std::int32_t graphs, std::int64_t membytes,
                         std::int64_t diskbytes, const std::string& outputfn) {
  // A size no dataset can hold is said before anything is drawn.
  if (const std::string why = checkdssizes(n, n, graphs); !why.empty()) {
    showerror("ERROR: " + command + ": " + why + "; " + outputfn + " was not made.");
    return false;
  }
  const auto nn = static_cast<std::uint64_t>(std::max<std::int32_t>(n, 0));
  const auto g = static_cast<std::uint64_t>(std::max<std::int32_t>(graphs, 0));
  return sys::resourcesallowed(command, sys::saturatedproduct(nn, nn, static_cast<std::uint64_t>(membytes)),
                               sys::saturatedproduct(nn, nn, g, static_cast<std::uint64_t>(diskbytes)), outputfn, true);
}

std::string nametoken(const std::string& text) {
  std::string s = text;
  std::replace(s.begin(), s.end(), '.', 'p');
  return s;
}

void wiredatasetboxes(forms::tedit& input, forms::tbutton& inputbrowse, forms::tedit& output,
                      forms::tbutton& outputbrowse) {
  wirebrowse(input, &inputbrowse, browsekind::datasetin);
  wirebrowse(output, &outputbrowse, browsekind::datasetout);
}

void browsevectorreference(forms::tedit& box, bool quote, const std::string& suffix) {
  const std::string before = box.text();
  box.settext("");
  browsedatasetin(box);
  const std::string name = box.text();
  if (name.empty()) {
    box.settext(before);
    return;
  }
  box.settext((quote ? "\"" + stripext(name) + "\"" : stripext(name)) + suffix);
}

void picklabels(forms::tedit& box, const std::string& input, const std::string& kind) {
  TSelectLabelsDlg& d = selectlabelsdlg();
  d.FName = headerfilename(input);
  d.LabType = kind;
  if (d.Run() == forms::mrok) box.settext(d.Result);
}

}  // namespace vt
