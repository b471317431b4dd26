/*
 * Asks for a network, node coordinates, attributes and drawing sizes, then writes them as a
 * kinemage file for Mage. runexport2mage fills the dialog from export2mage and the shared
 * magesettings, and stores the entries back on OK. It then settles the coordinates, makes them and
 * the network agree in size, and picks one of three writers. The steps that can refuse the input
 * come before the writer, so a refused export writes nothing.
 */
#include "workbench/exchange/xexport2mage.h"
#include "coreforms/boxreaders.h"
#include "workbench/exchange/xexport2mageform.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/scaling/uscaling.h"
#include "platform/system/messages.h"
#include "textforms/loutput.h"
#include "textio/unumlist.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/shell/formrows.h"
#include "workbench/shell/missingcells.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

namespace {
// A kinemage font size in points: larger ones no viewer draws.
constexpr std::int32_t magefontsizemax = 100;
}  // namespace

export2magesettings export2mage;

Taskexp2mage::Taskexp2mage() : Taskparameters0dlg("Taskexp2mage", "Export Network to Mage") {
  tgroupbox& g = *GroupBox1;
  tbutton* button = nullptr;
  InputNetFn = filerow(g, "Network dataset (if any):", "InputNetFn", "InputNetFnBrowse", button, "Browse files");
  // The network row is wired by hand because browsing must also rename the output. button is
  // handed to the next row helper too, so its handler is attached before that call.
  wirebrowse(*InputNetFn, button, [this] {
    browsedatasetin(*InputNetFn);
    OutputFn->settext(stripext(InputNetFn->text()) + ".kin");
  });
  InputCoordFn = datasetrow(g, "Coordinate dataset (if any):", "InputCoordFn", "InputCoordFnBrowse", button,
                            browsekind::datasetin);
  NodeAtt = datasetrow(g, "Node attributes (if any):", "NodeAtt", "NodeAttBrowse", button, browsekind::datasetin);
  NodeAtt->sethint("Enter <dataset> COLS <list of columns>. E.g., ATTRIB COLS 1 TO 3, 8 10");
  BallSizeStr = plainrow(g, "Ball size:", "BallSizeStr");
  LineWidthStr = plainrow(g, "Line thickness:", "LineWidthStr");
  ArrowRadiusStr = plainrow(g, "Arrow size:", "ArrowRadiusStr");
  ArrowAngleStr = plainrow(g, "Arrow angle:", "ArrowAngleStr");
  FontSizeStr = plainrow(g, "Font size:", "FontSizeStr");
  OutputFn = datasetrow(g, "Output file:", "OutputFn", "OutputFnBrowse", button, browsekind::textout);
  for (tedit* e : {BallSizeStr, LineWidthStr, ArrowRadiusStr, ArrowAngleStr, FontSizeStr})
    e->ondblclick = [this] { browsetextout(*OutputFn); };
  pLaunch = comborow(g, "Launch Mage on exit?", "pLaunch", tcombostyle::dropdown, {"Yes", "No"});
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { OutputFn->settext(stripext(InputNetFn->text()) + ".kin"); };
  InputCoordFn->onchange = [this] {
    if (trimblanks(InputNetFn->text()).empty()) OutputFn->settext(stripext(InputCoordFn->text()) + ".kin");
  };
  // With no network the derived name is just ".kin", and a full file name takes its place.
  // Activation sets the box again, over whatever it held.
  onactivate = [this] {
    const std::string name = stripext(InputNetFn->text()) + ".kin";
    OutputFn->settext(name == ".kin" ? "FromVANTOR.kin" : name);
  };
}

bool runexport2mage() {
  export2magesettings& s = export2mage;
  magestyle& m = magesettings;
  {
    Taskexp2mage d;
    std::string t;
    showfnedit(t, s.netfn);
    d.InputNetFn->settext(t);
    showoutputfn(t, "", s.coordfn);
    d.InputCoordFn->settext(t);
    d.NodeAtt->settext(s.attribtext);
    d.BallSizeStr->settext(realstr(0, 3, m.ballsize));
    d.LineWidthStr->settext(realstr(0, 0, m.linewidth));
    d.ArrowRadiusStr->settext(realstr(0, 3, m.arrowsize));
    d.ArrowAngleStr->settext(realstr(0, 3, m.arrowangle));
    d.FontSizeStr->settext(intstr(m.fontsize));
    d.pLaunch->settext(s.launch ? "Yes" : "No");
    // A size that is no number shows the dialog again as typed.
    std::int32_t fs = m.fontsize;
    // The size boxes are read into copies, and the shared style changes only after all five have
    // parsed, so Cancel leaves it as it was.
    float ball = m.ballsize, line = m.linewidth, arrow = m.arrowsize, angle = m.arrowangle;
    do
      if (d.showmodal() != mrok) return false;
    while (strtosingle(*d.BallSizeStr, ball, true, ball) != 0 || strtosingle(*d.LineWidthStr, line, true, line) != 0 ||
           strtosingle(*d.ArrowRadiusStr, arrow, true, arrow) != 0 ||
           strtosingle(*d.ArrowAngleStr, angle, true, angle) != 0 ||
           strtoint(*d.FontSizeStr, fs, true, fs, 1, magefontsizemax) != 0);
    m.fontsize = fs;
    m.ballsize = ball;
    m.linewidth = line;
    m.arrowsize = arrow;
    m.arrowangle = angle;
    // Stored before anything is loaded, so the next dialog starts from these entries even when the
    // export fails below.
    s.netfn = d.InputNetFn->text();
    s.coordfn = d.InputCoordFn->text();
    s.attribtext = d.NodeAtt->text();
    s.outputfn = datafolderfn(trimblanks(d.OutputFn->text()));
    const std::string launch = ucase(trimblanks(d.pLaunch->text()));
    s.launch = !launch.empty() && (launch[0] == 'Y' || launch[0] == 'T');
  }
  smatrix net, crd;
  const bool hasnet = !trimblanks(s.netfn).empty();
  if (hasnet && net.load(s.netfn) != 0) return false;
  const std::string coord = trimblanks(s.coordfn);
  // A named dataset comes first, then a layout of a square network, then random points for the
  // rows of a rectangular one. The word NONE, in any case, counts as a blank box.
  if (!coord.empty() && ucase(coord) != "NONE") {
    if (loadscaledcoordinates(crd, s.coordfn, 3) != 0) return false;
  } else if (hasnet && net.square()) {
    graphlayoutcoordinates(net, crd, 3);
  } else if (hasnet) {
    if (randomconfiguration(crd, net.nr, 3) != 0) return false;
  } else {
    showerror("Error: Name a network dataset or a coordinate dataset.");
    return false;
  }
  if (!hasnet) {
    // With coordinates alone, a square network with one node per coordinate row is made, so the
    // later steps need no case of their own. Its rows and columns take the coordinate labels.
    if (net.allocsize(crd.nr, crd.nr) != 0) return false;
    if (crd.rdvn.hasval()) {
      net.rdvn.copy(crd.rdvn);
      net.cdvn.copy(crd.rdvn);
    }
  }
  // A network of 5 rows and 3 columns may have 5 coordinate rows, or 8 when its columns are placed
  // too. Other counts are cut to the smaller one: a 10 by 10 network with 8 coordinate rows
  // becomes 8 by 8.
  if (crd.nr != net.nr && crd.nr != net.nr + net.nc) {
    errorbox(
        "Number of rows in coordinate file does not match number of rows in adjacency dataset.The smaller of the "
        "two is used, but the results MAY NOT BE CORRECT.");
    const std::int32_t k = std::min(crd.nr, net.nr);
    crd.setsize(k, crd.nc);
    net.setsize(k, std::min(k, net.nc));
  }
  if (crd.nc > 3) crd.setsize(crd.nr, 3);
  smallint rc = 0;
  if (!trimblanks(s.attribtext).empty()) {
    smatrix attr;
    if (loadcoordmatrix(attr, s.attribtext) != 0) return false;
    // The groups are the values' classes, and a missing value is none: it
    // would head a group of its own under a number standing for it.
    const std::int32_t nodes = std::min(attr.nr, std::max({net.nr, net.nc, crd.nr}));
    // Attribute rows beyond the largest node count are not checked. The buffer takes a full column
    // before it is judged, because the message is built from the whole column.
    std::vector<extended> cells(static_cast<std::size_t>(std::max(nodes, 0)));
    for (std::int32_t c = 1; c <= attr.nc; ++c) {
      bool missing = false;
      for (std::int32_t i = 1; i <= nodes; ++i) {
        cells[static_cast<std::size_t>(i - 1)] = attr.fget(i, c);
        missing = missing || ismissing(attr.fget(i, c));
      }
      if (missing) {
        showerror(uncodedcellsmessage(cells.data(), nodes, trimblanks(s.attribtext), 'C', c));
        return false;
      }
    }
    rc = writemagegroups(s.outputfn, net, crd, attr);
  } else if (net.nr + net.nc == crd.nr) {
    rc = writemage2mode(s.outputfn, net, crd);
  } else {
    rc = writemage(s.outputfn, net, crd);
  }
  if (rc != 0) return false;
  if (const std::int64_t missing = countmissingcells(net); missing > 0)
    sys::messagebox(sys::msgkind::information,
                    missingleftoutnote("Export Network to Mage", missing, s.netfn, s.outputfn));
  // The shared path changes only after a successful write, and before launchmage, which gets no
  // argument.
  magefile = s.outputfn;
  if (s.launch) launchmage();
  else showlogoutput(s.outputfn, s.outputfn);
  return true;
}

}  // namespace vt
