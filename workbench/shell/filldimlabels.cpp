#include "workbench/shell/filldimlabels.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"
#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"
#include "core/vectors/utstrvec.h"
#include "platform/forms/controls.h"

namespace vt {

void filldimlabels(forms::tcombobox& box, const std::string& name, const std::string& dim, int index) {
  if (name.empty() || !dsexists(name)) return;
  tsmatds h;
  if (!h.loadhdr(name)) return;
  const char letter = dim.empty() ? 'c' : static_cast<char>(std::tolower(static_cast<unsigned char>(dim[0])));
  tstrvec* labels = &h.cdvn;
  std::int32_t count = h.nc;
  if (letter == 'r') {
    labels = &h.rdvn;
    count = h.nr;
  } else if (letter == 'l' || letter == 'm') {
    labels = &h.mdvn;
    count = h.nm;
  }
  const std::string prefix(1, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
  labels->prefix = prefix;
  bool numeric = true;
  for (std::int32_t j = 1; j <= count && j <= labels->n; ++j)
    if (!isnumeric(labels->sget(j))) numeric = false;
  std::vector<std::string> items;
  items.reserve(static_cast<std::size_t>(count));
  for (std::int32_t j = 1; j <= count; ++j) {
    const bool stored = j <= labels->n && !labels->sget(j).empty();
    if (!stored) items.push_back(prefix + std::to_string(j));
    else if (numeric) items.push_back(prefix + labels->sget(j));
    else items.push_back(labels->sget(j));
  }
  box.setitems(items);
  if (index >= 0 && index < static_cast<int>(items.size())) box.setitemindex(index);
}

}  // namespace vt
