#include "drawing/app/vs_optionwindows.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/general/ugeneral.h"
#include "coreforms/boxreaders.h"
#include "core/names/uregistry.h"
#include "drawing/model/utgraph2.h"
#include "platform/system/messages.h"

namespace vt::drawing {

using namespace forms;

bool usablezoomfactor(const std::string& text, double& v) {
  if (ismissingstr(text)) return false;
  extended x = 0;
  if (strtoextended(text, x, false, 0) != 0) return false;
  if (!std::isfinite(static_cast<double>(x)) || std::fabs(static_cast<double>(x)) > 1000) return false;
  v = static_cast<double>(x);
  return true;
}

namespace {

std::string vsoptionwindows_zoomtext(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

TPropertiesDlg::TPropertiesDlg(TGraph& g) : tform("TPropertiesDlg", "Properties"), g_(g) {
  auto* pages = add<tpagecontrol>("PropertiesPages");
  auto* canvas = pages->add<ttabsheet>("CanvasTab", "Canvas");
  pages->add<ttabsheet>("NodesTab", "Nodes");
  pages->add<ttabsheet>("TiesTab", "Ties");
  pLeftMargin = canvas->add<tlabelededit>("pLeftMargin", "Left Margin:");
  pRightMargin = canvas->add<tlabelededit>("pRightMargin", "Right Margin:");
  pTopMargin = canvas->add<tlabelededit>("pTopMargin", "Top Margin:");
  pBottomMargin = canvas->add<tlabelededit>("pBottomMargin", "Bottom Margin:");
  pZoomX = canvas->add<tlabelededit>("pZoomX", "Zoom Factor X:");
  pZoomY = canvas->add<tlabelededit>("pZoomY", "Zoom Factor Y:");
  ApplyBtn = canvas->add<tbutton>("ApplyBtn", "Apply");
  ApplyBtn->setdefault(true);
  ApplyBtn->onclick = [this] { apply(); };
  auto margin = [](tlabelededit* e, std::int32_t& m) {
    e->onchange = [e, &m] {
      std::int32_t v = 0;
      if (strtoint(e->text(), v, false, 2147483647) == 0 && v >= 0 && v <= marginmax) m = v;
    };
  };
  tdrawsettings& d = g_.settings;
  margin(pLeftMargin, d.leftmargin);
  margin(pRightMargin, d.rightmargin);
  margin(pTopMargin, d.topmargin);
  margin(pBottomMargin, d.bottommargin);
  pZoomX->onchange = [this] {
    double v = 0;
    if (usablezoomfactor(pZoomX->text(), v)) g_.settings.zoomfactorx = v;
  };
  pZoomY->onchange = [this] {
    double v = 0;
    if (usablezoomfactor(pZoomY->text(), v)) g_.settings.zoomfactory = v;
  };
  onactivate = [this] { refill(); };
}

void TPropertiesDlg::refill() {
  // The fields' change handling reads the texts back: the zoom factors are
  // kept from before, so showing three decimals does not round them.
  const tdrawsettings keep = g_.settings;
  pLeftMargin->settext(std::to_string(keep.leftmargin));
  pRightMargin->settext(std::to_string(keep.rightmargin));
  pTopMargin->settext(std::to_string(keep.topmargin));
  pBottomMargin->settext(std::to_string(keep.bottommargin));
  pZoomX->settext(vsoptionwindows_zoomtext(keep.zoomfactorx));
  pZoomY->settext(vsoptionwindows_zoomtext(keep.zoomfactory));
  g_.settings.zoomfactorx = keep.zoomfactorx;
  g_.settings.zoomfactory = keep.zoomfactory;
}

bool TPropertiesDlg::apply() {
  // The margins follow the boxes as they are typed; one that holds no whole
  // number is refused here, as is a zoom factor out of range.
  for (tedit* e : {pLeftMargin, pRightMargin, pTopMargin, pBottomMargin})
    if (!wholeboxok(*e, 0, marginmax)) return false;
  double x = 0, y = 0;
  if (!readrealbox(*pZoomX, x, -1000, 1000) || !readrealbox(*pZoomY, y, -1000, 1000)) return false;
  g_.settings.zoomfactorx = x;
  g_.settings.zoomfactory = y;
  g_.repositiontofillscreen(false, true);
  if (redraw) redraw();
  return true;
}

TDisplayOptions::TDisplayOptions(TGraph& g) : tform("TDisplayOptions", "Allow"), g_(g) {
  NodeLabels = add<tcheckbox>("NodeLabels", "Node Labels");
  LinkWeights = add<tcheckbox>("LinkWeights", "Link Weights");
  Arrowheads = add<tcheckbox>("Arrowheads", "Arrowheads");
  for (tcheckbox* b : {NodeLabels, LinkWeights, Arrowheads}) {
    b->setallowgrayed(true);
    b->setgrayed();
    b->onclick = [this] { changed(); };
  }
}

void TDisplayOptions::changed() {
  // Ticked and grayed both leave it to each node's or link's own setting.
  auto allowed = [](const tcheckbox* b) { return b->checked() || b->grayed(); };
  g_.settings.shownodelabels = allowed(NodeLabels);
  g_.settings.showlinkweights = allowed(LinkWeights);
  g_.settings.showarrowheads = allowed(Arrowheads);
  if (redraw) redraw();
}

std::string aboutversiontext() { return "Version " + versionstring(); }

TAboutBoxDlg::TAboutBoxDlg() : tform("TAboutBoxDlg", "About Vistane") {
  add<tlabel>("ProductName", "Vistane");
  Version = add<tlabel>("Version", aboutversiontext());
  add<tlabel>("Copyright", "Network visualization software, provided as is, without warranty of any kind.");
  add<tlabel>("Comments", "Thanks to everyone who reported problems and suggested improvements.");
  add<tlabel>("Citation", "Please cite as: Vistane " + versionstring() + ", network visualization software.");
  tbutton* ok = buttons().add<tbutton>("OKButton", "OK", mrok);
  ok->setdefault(true);
  onactivate = [this] {
    firsttime = false;
    Version->setcaption(aboutversiontext());
  };
}

}  // namespace vt::drawing
