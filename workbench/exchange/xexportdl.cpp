/*
 * Supplies the settings, format names, field-width reading and message texts for exporting a
 * network as a DL file. The functions work on their arguments alone and write no file, so the
 * caller does the export and passes in the counts to be reported.
 */
#include "workbench/exchange/xexportdl.h"

#include <charconv>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "core/datasets/utsmatds.h"
#include "textforms/loutput.h"
#include "textio/utextfile.h"
#include "formats/dl/udlheader.h"
#include "formats/dl/udlwriter.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

exportrawdlsettings exportrawdl;

const std::vector<std::string>& exportformatitems() {
  static const std::vector<std::string> items = {"Full matrix", "Lower half", "Upper half", "Nodelist1",
                                                 "Nodelist1B",  "Nodelist2",  "Edgelist1",  "Edgelist2"};
  return items;
}

// A first letter A gives -1 and F gives 0, in either case; other text must parse as a number. On
// failure width keeps its old value, because the number is read into a local first.
bool exportfieldwidth(const std::string& text, smallint& width) {
  if (!text.empty() && (text[0] == 'A' || text[0] == 'a')) {
    width = -1;
    return true;
  }
  if (!text.empty() && (text[0] == 'F' || text[0] == 'f')) {
    width = 0;
    return true;
  }
  smallint w = 0;
  // The width is typed in the box "Field width:" only.
  if (strtosmallint("Field width:", text, w, true, 0) != 0) return false;
  width = w;
  return true;
}

std::string exportcutofftext(float cutoff) {
  char buf[64];
  // to_chars gives the shortest text that reads back as the same float, so 0.1f shows as 0.1. It
  // adds no terminating null, hence the string is built from both ends.
  auto r = std::to_chars(buf, buf + sizeof buf, cutoff, std::chars_format::general);
  return std::string(buf, r.ptr);
}

std::string exportleftouttext(std::int64_t count, float cutoff, const std::string& file) {
  return intstr(count) +
         (count == 1 ? " tie with a value below the cut-off " : " ties with values below the cut-off ") +
         exportcutofftext(cutoff) + (count == 1 ? " was" : " were") + " left out of " + file + ".";
}

std::string exporthalftext(std::int64_t pairs, std::int32_t format, const std::string& dataset,
                           const std::string& file) {
  // Any format other than dllowerhalf is worded as the upper half, so callers must pass one of the
  // two half formats.
  const bool lower = format == dllowerhalf;
  return "Export DL: " + intstr(pairs) + (pairs == 1 ? " pair of cells of " : " pairs of cells of ") + dataset +
         (pairs == 1 ? " differs from its mirror; " : " differ from their mirrors; ") + dlformatname(format) +
         " writes only the " + (lower ? "lower" : "upper") + " half to " + file + ", which reads back as symmetric.";
}

}  // namespace vt
