/*
 * Shows a saved cluster diagram picture in a modal window and prints it. reviewdendrogram runs the
 * whole exchange: it asks for a file name, loads the bitmap into a fresh window's image box, and
 * shows that window once the load succeeds. Printing takes the picture back out of the same image
 * box, so it depends on that load having come first.
 */
#include "textforms/plotclus2.h"

#include <memory>

#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/forms/graphics.h"
#include "textforms/dendrodlg.h"
#include "textforms/shellservices.h"

namespace vt {

using namespace vt::forms;

TReviewCluster::TReviewCluster() : tform("TReviewCluster", "Review Cluster Diagram") {
  setsize(639, 440);
  InputFn = add<tedit>("InputFn");
  InputFn->setvisible(false);
  Image1 = add<timage>("Image1");
  BitBtn1 = buttons().add<tbutton>("BitBtn1", "&OK", mrok);
  BitBtn1->setdefault(true);
  PrintBtn = buttons().add<tbutton>("PrintBtn", "Print");
  BitBtn2 = buttons().add<tbutton>("BitBtn2", "&Help");
  BitBtn1->onclick = [this] { BitBtn1Click(); };
  PrintBtn->onclick = [this] { PrintBtnClick(); };
  BitBtn2->onclick = [] { shellhelp(3220); };
  Image1->onresize = [this] { FormResize(); };
}

void TReviewCluster::BitBtn1Click() { modalresult = mrok; }

// The layout places the buttons and the box; what is left is the repaint.
void TReviewCluster::FormResize() { Image1->refresh(); }

void TReviewCluster::PrintBtnClick() {
  shellshowwaiting("Preparing to background print picture ...", 100, 10);
  tprinter& p = printer();
  try {
    p.title = caption();
    p.begindoc();
    const tbitmap& b = Image1->picture();
    // Scaled to fit the page, keeping the picture's proportions.
    const double s =
        std::min(p.pagewidth() / static_cast<double>(b.width()), p.pageheight() / static_cast<double>(b.height()));
    // One factor for both sides, the smaller of the two ratios, keeps the picture on the page. A
    // 600 x 400 bitmap on a 2400 x 3000 page gives min(4, 7.5) = 4 and is drawn 2400 x 1600; small
    // pictures are therefore enlarged as well.
    p.canvas().stretchdraw(0, 0, static_cast<int>(b.width() * s), static_cast<int>(b.height() * s), b);
    p.enddoc();
  } catch (const eprintcancelled&) {
    p.abort();  // the person chose not to print
  } catch (const std::exception&) {
    p.abort();
    errorbox("ERROR: Printing error.");
  }
  // Reached after success, cancellation and a reported error alike, since the handlers above don't
  // return; otherwise the waiting window opened at the top would stay up.
  shellclosewaiting();
}

void reviewdendrogram() {
  for (;;) {
    auto dlg = std::make_unique<TReloadDendrogramDlg>();
    dlg->InputFn->settext("");
    if (dlg->showmodal() != mrok) return;
    const std::string fn = dlg->InputFn->text();
    auto w = std::make_unique<TReviewCluster>();
    // The window has to exist before the load because its own image box does the reading. On
    // failure it is discarded unseen and the loop starts again with a new dialog.
    if (fn.empty() || !w->Image1->loadfromfile(fn)) continue;  // asked again, empty, as always
    w->InputFn->settext(fn);
    w->showmodal();
    return;
  }
}

}  // namespace vt
