/*
 * Asks for a network and a plain or weighted form, writes the network as a METIS graph file and
 * shows the result. runexport2metis keeps its entries in export2metis, loads the cells as whole
 * numbers and hands one of two writers to writetextfile. Both writers use the same symmetric
 * adjacency test as the edge count, which keeps the header and the neighbour lists in agreement.
 */
#include "workbench/exchange/xexport2metis.h"
#include "workbench/exchange/xexport2metisform.h"

#include <algorithm>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/ulmatrix.h"
#include "textforms/loutput.h"
#include "textio/utextfile.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/xcommandframe.h"

namespace vt {

using namespace vt::forms;

export2metissettings export2metis;

namespace {

bool xexport2metisadjacent(const matrix& m, std::int32_t i, std::int32_t j) {
  return i != j && (m.iget(i, j) > 0 || m.iget(j, i) > 0);
}

// Each pair is counted once, though the lists name it on both nodes' lines. Ties 1-2 and 2-3 among
// three nodes give the header "3 2" and the lists "2", "1 3" and "2".
std::int64_t xexport2metisedges(const matrix& m, std::int32_t n) {
  std::int64_t edges = 0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = i + 1; j <= n; ++j) edges += xexport2metisadjacent(m, i, j) ? 1 : 0;
  return edges;
}

}  // namespace

void writemetisplain(textfile& f, const matrix& m, std::int32_t n) {
  f.writeline(intstr(n) + " " + intstr(xexport2metisedges(m, n)));
  // A line's position is its node number, so a node without neighbours still gets its empty line.
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string line;
    for (std::int32_t j = 1; j <= n; ++j)
      if (xexport2metisadjacent(m, i, j)) line += " " + intstr(j);
    f.writeline(line);
  }
}

void writemetisweighted(textfile& f, const matrix& m, std::int32_t n) {
  // The trailing 1 tells METIS that a weight follows each neighbour.
  f.writeline(intstr(n) + " " + intstr(xexport2metisedges(m, n)) + " 1");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::string line;
    for (std::int32_t j = 1; j <= n; ++j)
      if (xexport2metisadjacent(m, i, j)) line += " " + intstr(j) + " " + intstr(std::max(m.iget(i, j), m.iget(j, i)));
    f.writeline(line);
  }
}

TAskExport2Metis::TAskExport2Metis() : Taskparamvtform("TAskExport2Metis", "Export to Metis") {
  TypeOfDataFrm = comborow(*GroupBox1, {"TypeOfDataFrmLabel", "Type of data:", "Spacer3"}, "TypeOfDataFrm",
                           tcombostyle::dropdownlist, {"Binary", "Valued"});
}

void runexport2metis() {
  export2metissettings& s = export2metis;
  {
    TAskExport2Metis d;
    std::string t;
    showfnedit(t, s.inputfn);
    d.Inputfn->settext(t);
    showoutputfn(t, "", s.outputfn);
    d.Outputfn->settext(t);
    // Formats 1 and 2 are items 0 and 1 of the box; the clamp keeps a stored value outside that
    // range from selecting no item.
    d.TypeOfDataFrm->setitemindex(std::clamp(s.format, 1, 2) - 1);
    if (d.showmodal() != mrok) return;
    s.inputfn = d.Inputfn->text();
    s.outputfn = datafolderfn(trimblanks(d.Outputfn->text()));
    const std::string type = ucase(d.TypeOfDataFrm->text());
    s.format = !type.empty() && (type[0] == 'B' || type[0] == 'D') ? 1 : 2;
  }
  // Weights on 32 bits, as METIS reads them: a tie of 100000 is written as
  // itself, and one past 32 bits is refused by its cell.
  lmatrix m;
  if (loadwholecounts(s.inputfn, m) != 0 || !squareinput(s.inputfn, m.nr, m.nc)) return;
  const std::int32_t n = m.nr;
  auto write = [&](textfile& f) {
    if (s.format == 1) writemetisplain(f, m, n);
    else writemetisweighted(f, m, n);
  };
  if (writetextfile(s.outputfn, write) != 0) return;
  lastoutput = s.inputfn;
  showlogoutput(s.outputfn);
}

}  // namespace vt
