/*
 * Turns a network, its coordinates and attribute columns into the text of Pajek files, and builds
 * the file names and messages that go with them. pajekkeptnodes comes first: its list of row
 * numbers fixes the vertex numbering, and the network and column writers must be given the same
 * list for their lines to match. The writers take an open text file and leave loading, checking
 * and naming to the caller.
 */
#include "workbench/exchange/xexport2pajek.h"

#include <algorithm>
#include <cmath>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "formats/pajek/upajek.h"
#include "kernels/scaling/uscaling.h"
#include "textforms/loutput.h"
#include "textio/ulogfile.h"
#include "textio/unumlist.h"
#include "textio/uparser.h"
#include "textio/utextfile.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

export2pajeksettings export2pajek;

// Without deletion tie starts true, so the inner loop is skipped and the node is kept. Otherwise
// the scan stops at the first tie. Cell (j, i) is read as well, so the matrix must be square. A
// tie to itself does not keep a node.
std::vector<std::int32_t> pajekkeptnodes(const smatrix& m, bool deleteisolates) {
  std::vector<std::int32_t> kept;
  kept.reserve(static_cast<std::size_t>(m.nr));
  for (std::int32_t i = 1; i <= m.nr; ++i) {
    bool tie = !deleteisolates;
    for (std::int32_t j = 1; j <= m.nc && !tie; ++j)
      tie = j != i && (iscelltie(m.fget(i, j)) || iscelltie(m.fget(j, i)));
    if (tie) kept.push_back(i);
  }
  return kept;
}

void writepajeknet(textfile& f, const smatrix& m, const smatrix& x, const std::vector<std::int32_t>& kept) {
  const std::int32_t dims = std::min(x.nc, 3);
  f.writeline("*Vertices      " + intstr(static_cast<std::int64_t>(kept.size())));
  for (std::size_t k = 0; k < kept.size(); ++k) {
    // i finds the node's label and coordinates, while k + 1 is its number in the file. With rows
    // 1, 3 and 4 kept, a tie from row 3 to row 4 becomes an arc from 2 to 3.
    const std::int32_t i = kept[k];
    std::vector<double> coords;
    for (std::int32_t c = 1; c <= dims; ++c) coords.push_back(static_cast<double>(x.fget(i, c)));
    f.writeline(pajekvertexline(static_cast<std::int64_t>(k + 1), m.rdvn.sget(i), coords));
  }
  f.writeline("*Arcs");
  for (std::size_t k = 0; k < kept.size(); ++k)
    for (std::size_t l = 0; l < kept.size(); ++l) {
      // A missing cell is not known to be a tie: Pajek has no code for it.
      const extended v = m.fget(kept[k], kept[l]);
      if (iscelltie(v))
        f.writeline(
            pajekarcline(static_cast<std::int64_t>(k + 1), static_cast<std::int64_t>(l + 1), nonzerorealstr(9, 4, v)));
    }
}

std::int64_t writepajekcolumn(textfile& f, const smatrix& a, std::int32_t c, const std::vector<std::int32_t>& rows,
                              std::int32_t decimals) {
  f.writeline("*vertices " + intstr(static_cast<std::int64_t>(rows.size())));
  std::int64_t missing = 0;
  for (std::int32_t i : rows) {
    const extended v = a.fget(i, c);
    // An empty line would shift every later vertex's value up by one.
    if (ismissing(v)) {
      ++missing;
      f.writeline(realstr(10, decimals, pajekmissingcode));
    } else {
      f.writeline(realstr(10, decimals, v));
    }
  }
  return missing;
}

std::string pajekfractionalclass(const smatrix& a, const std::string& dataset) {
  for (std::int32_t c = 1; c <= a.nc; ++c)
    for (std::int32_t i = 1; i <= a.nr; ++i) {
      // Truncation leaves 2 or -2 unchanged but turns 1.5 into 1, which marks it as fractional.
      // Missing values pass, since they are written as a code.
      const extended v = a.fget(i, c);
      if (!ismissing(v) && v != std::trunc(v))
        return "ERROR: " + dataset + " (column " + a.cdvn.sget(c) + ") holds " + storedvaluetext(v) + " in row " +
               intstr(i) + ", and a class of a Pajek partition is a whole number; nothing was written. " +
               "Export it as a Pajek vector (.vec) file.";
    }
  return "";
}

std::string pajekmissingnote(const std::string& dataset, const std::string& label, std::int64_t count,
                             const std::string& file) {
  return pajekmissingwritten(dataset + " (column " + label + ")", count, file);
}

std::string pajekcolumnfile(const std::string& name, const std::string& label, std::int32_t c, std::int32_t ncols,
                            const std::string& ext) {
  // The automatic name comes from the label alone, without a number. Otherwise "out.clu" gives
  // "out.clu" for a single column, and "out-2.clu" for the second of several.
  if (ucase(trimblanks(name)) == "AUTOMATIC") return safefilename(label) + ext;
  return stripext(name) + (ncols == 1 ? std::string() : "-" + intstr(c)) + ext;
}

}  // namespace vt
