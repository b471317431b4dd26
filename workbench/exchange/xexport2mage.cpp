#include "workbench/exchange/xexport2mage.h"
#include "workbench/exchange/xexport2mageform.h"

#include <algorithm>
#include <functional>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/firstgen/usmatrix.h"
#include "kernels/scaling/uscaling.h"
#include "textforms/loutput.h"
#include "workbench/exchange/ulaunchers.h"
#include "workbench/shell/stddialogs.h"

namespace vt {

using namespace vt::forms;

export2magesettings export2mage;

namespace {

tedit* xexport2magerow(tgroupbox& g, const std::string& label, const std::string& name,
                       const std::function<void(tedit&)>& browse) {
  auto* l = g.add<tlabel>(name + "Label", label);
  auto* e = g.add<tedit>(name);
  l->setfocuscontrol(e);
  if (browse) {
    widennamebox(*e);
    auto* b = g.add<tbutton>(name + "Browse", "...");
    b->sethint("Browse files");
    b->onclick = [browse, e] { browse(*e); };
    e->ondblclick = [browse, e] { browse(*e); };
  } else {
    g.add<tlabel>(name + "Spacer", "");
  }
  return e;
}

}  // namespace

Taskexp2mage::Taskexp2mage() : Taskparameters0dlg("Taskexp2mage", "Export Network to Mage") {
  tgroupbox& g = *GroupBox1;
  InputNetFn = xexport2magerow(g, "Network dataset (if any):", "InputNetFn", [this](tedit& e) {
    browsedatasetin(e);
    OutputFn->settext(stripext(e.text()) + ".kin");
  });
  InputCoordFn =
      xexport2magerow(g, "Coordinate dataset (if any):", "InputCoordFn", [](tedit& e) { browsedatasetin(e); });
  NodeAtt = xexport2magerow(g, "Node attributes (if any):", "NodeAtt", [](tedit& e) { browsedatasetin(e); });
  NodeAtt->sethint("Enter <dataset> COLS <list of columns>. E.g., ATTRIB COLS 1 TO 3, 8 10");
  BallSizeStr = xexport2magerow(g, "Ball size:", "BallSizeStr", nullptr);
  LineWidthStr = xexport2magerow(g, "Line thickness:", "LineWidthStr", nullptr);
  ArrowRadiusStr = xexport2magerow(g, "Arrow size:", "ArrowRadiusStr", nullptr);
  ArrowAngleStr = xexport2magerow(g, "Arrow angle:", "ArrowAngleStr", nullptr);
  FontSizeStr = xexport2magerow(g, "Font size:", "FontSizeStr", nullptr);
  OutputFn = xexport2magerow(g, "Output file:", "OutputFn", [](tedit& e) { browsetextout(e); });
  for (tedit* e : {BallSizeStr, LineWidthStr, ArrowRadiusStr, ArrowAngleStr, FontSizeStr})
    e->ondblclick = [this] { browsetextout(*OutputFn); };
  auto* l = g.add<tlabel>("pLaunchLabel", "Launch Mage on exit?");
  pLaunch = g.add<tcombobox>("pLaunch", tcombostyle::dropdown, std::vector<std::string>{"Yes", "No"});
  l->setfocuscontrol(pLaunch);
  g.add<tlabel>("pLaunchSpacer", "");
  activecontrol = InputNetFn;
  InputNetFn->onchange = [this] { OutputFn->settext(stripext(InputNetFn->text()) + ".kin"); };
  InputCoordFn->onchange = [this] {
    if (trimblanks(InputNetFn->text()).empty()) OutputFn->settext(stripext(InputCoordFn->text()) + ".kin");
  };
  onactivate = [this] {
    const std::string name = stripext(InputNetFn->text()) + ".kin";
    OutputFn->settext(name == ".kin" ? "FromVANTOR.kin" : name);
  };
}

void runexport2mage() {
  export2magesettings& s = export2mage;
  magestyle& m = magesettings;
  statuscode = 1;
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
    if (d.showmodal() != mrok) return;
    s.netfn = d.InputNetFn->text();
    s.coordfn = d.InputCoordFn->text();
    s.attribtext = d.NodeAtt->text();
    // A text that is not a number keeps the previous value.
    float v = 0;
    if (strtosingle(trimblanks(d.BallSizeStr->text()), v, false, m.ballsize) == 0) m.ballsize = v;
    if (strtosingle(trimblanks(d.LineWidthStr->text()), v, false, m.linewidth) == 0) m.linewidth = v;
    if (strtosingle(trimblanks(d.ArrowRadiusStr->text()), v, false, m.arrowsize) == 0) m.arrowsize = v;
    if (strtosingle(trimblanks(d.ArrowAngleStr->text()), v, false, m.arrowangle) == 0) m.arrowangle = v;
    std::int32_t fs = 0;
    if (strtoint(trimblanks(d.FontSizeStr->text()), fs, false, m.fontsize) == 0) m.fontsize = fs;
    s.outputfn = datafolderfn(trimblanks(d.OutputFn->text()));
    const std::string launch = ucase(trimblanks(d.pLaunch->text()));
    s.launch = !launch.empty() && (launch[0] == 'Y' || launch[0] == 'T');
  }
  smatrix net, crd;
  const bool hasnet = !trimblanks(s.netfn).empty();
  if (hasnet && net.load(s.netfn) != 0) return;
  const std::string coord = trimblanks(s.coordfn);
  if (!coord.empty() && ucase(coord) != "NONE") {
    if (loadscaledcoordinates(crd, s.coordfn, 3) != 0) return;
  } else if (hasnet && net.square()) {
    graphlayoutcoordinates(net, crd, 3);
  } else if (hasnet) {
    if (randomconfiguration(crd, net.nr, 3) != 0) return;
  } else {
    showerror("Error: Name a network dataset or a coordinate dataset.");
    statuscode = 1;
    return;
  }
  if (!hasnet) {
    if (net.allocsize(crd.nr, crd.nr) != 0) return;
    if (crd.rdvn.hasval()) {
      net.rdvn.copy(crd.rdvn);
      net.cdvn.copy(crd.rdvn);
    }
  }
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
    if (loadcoordmatrix(attr, s.attribtext) != 0) return;
    rc = writemagegroups(s.outputfn, net, crd, attr);
  } else if (net.nr + net.nc == crd.nr) {
    rc = writemage2mode(s.outputfn, net, crd);
  } else {
    rc = writemage(s.outputfn, net, crd);
  }
  if (rc != 0 || statuscode != 0) return;
  magefile = s.outputfn;
  if (s.launch) launchmage();
  else showlogoutput(s.outputfn, s.outputfn);
}

}  // namespace vt
