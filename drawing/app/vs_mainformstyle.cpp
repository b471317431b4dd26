// The main window's Properties menu, the hidden Options > Default properties
// menu and the styling commands the main window does itself.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "core/general/ugeneral.h"
#include "drawing/app/vs_layouttools.h"
#include "drawing/app/vs_mainform.h"

#include "drawing/app/vs_transformwindows.h"
#include "drawing/app/vs_registry.h"
#include "drawing/app/vs_selectorpanels.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/app/vs_stylewindows.h"
#include "drawing/model/vs_styling.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/imagebox.h"
#include "platform/forms/menus.h"
#include "platform/system/messages.h"

namespace vt::drawing {

namespace {

// The colour dialog from start; f gets the colour on OK.
void vsmainformstyle_color(tcolorref start, const std::function<void(tcolorref)>& f) {
  // The dialog opens on start, converted to the forms colour type and back again afterwards. On
  // Cancel f is never called, so a caller that changes something only inside f leaves it
  // untouched.
  forms::tcolordialog d;
  d.color = static_cast<forms::tcolor>(start);
  if (d.execute()) f(static_cast<tcolorref>(d.color));
}

// An input box for an integer; f gets it on OK. Text that is no whole
// number in lo..hi is refused naming the prompt and the range, and the box
// comes back with the text as typed until a number or Cancel.
void vsmainformstyle_int(const char* caption, const char* prompt, std::int32_t start,
                         const std::function<void(std::int32_t)>& f, std::int32_t lo, std::int32_t hi) {
  // The text lives outside the loop so that a refused entry reappears for correction; only the
  // first box shows start.
  std::string text = std::to_string(start);
  while (forms::inputquery(caption, prompt, text)) {
    std::int32_t v = 0;
    // The continue goes back to the loop condition, which opens the box again. With lo 0, typing "
    // 12 " is trimmed and f gets 12, while "-1" is refused and asked again. Cancel ends the loop
    // without calling f.
    if (strtointrange(prompt, trimblanks(text), v, lo, hi, true, 0) != 0) continue;
    f(v);
    return;
  }
}

// Every available link.
void vsmainformstyle_links(TGraph& g, const std::function<void(TLink&)>& f) {
  // Links are numbered from 1 to nl inclusive. A link that is not available is skipped and keeps
  // its old colour, size or sharpness, so it can look different from the rest when it becomes
  // available later.
  for (std::int32_t k = 1; k <= g.nl; ++k)
    if (g.linkavail(k)) f(g.link(k));
}

// The counterpart for nodes: f runs on the available ones among 1 to np, and the others keep their
// settings.
void vsmainformstyle_nodes(TGraph& g, const std::function<void(tnode&)>& f) {
  for (std::int32_t i = 1; i <= g.np; ++i)
    if (g.node(i).available()) f(g.node(i));
}

}  // namespace

// The dialog for p comes from the kept style windows, and runnodeproperty shows by its result
// whether a redraw is needed. The redraw sits inside the try, so a failure in the dialog or in the
// drawing ends in the same error box, and a failed dialog causes no redraw.
void TMainForm::nodeproperty(tnodeproperty p) {
  try {
    if (runnodeproperty(session_.graph, stylewindows().nodeproperty(p))) drawgraph();
  } catch (const std::exception& e) {
    sys::messagebox(sys::msgkind::error, e.what());
  }
}

// The name is that of a toolbar button in the dispatch list, not of the menu item that was
// clicked. The state goes into runswitch through on and comes back in it. If no entry has that
// name, the dialog starts from off and no button state is stored.
void TMainForm::switchfrom(const std::string& name, tswitch w) {
  tdispatchentry* e = findentry(name);
  bool on = e && e->down;
  try {
    if (runswitch(session_.graph, stylewindows().switchdlg(w), on)) drawgraph();
  } catch (const std::exception& x) {
    sys::messagebox(sys::msgkind::error, x.what());
  }
  // This comes after the catch, so the button takes whatever on holds even when the dialog or the
  // redraw failed.
  if (e) e->down = on;
}

// Builds the tree from the top down: each item call returns the parent for the next level. The
// commands run long after this method has returned, yet may hold g and d by reference, because
// both refer to parts of session_, a member of this window. Locals such as the path strings must
// not be captured that way.
void TMainForm::buildpropertiesmenu(forms::tmenuitem* pr) {
  TGraph& g = session_.graph;
  tdrawsettings& d = g.settings;
  // A styling command: the work, the redraw, and any failure in a box.
  auto styled = [this](std::function<void()> body) {
    return tcommand([this, body = std::move(body)] {
      try {
        body();
      } catch (const std::exception& e) {
        sys::messagebox(sys::msgkind::error, e.what());
      }
      // Outside the try, so the picture is redrawn after a success, a cancelled dialog and a
      // failure alike. A body that changed some links before it threw therefore still shows what
      // it did.
      drawgraph();
    });
  };
  auto prop = [this](tnodeproperty p) { return tcommand([this, p] { nodeproperty(p); }); };
  // A group window over the graph, redrawing after each change.
  auto window = [this, &g](std::function<tgroupwindow&()> which, bool modal) {
    return tcommand([this, &g, which, modal] {
      tgroupwindow& w = which();
      w.redraw = [this] { drawgraph(); };
      w.activate(g);
      if (modal) w.showmodal();
      else w.show();
    });
  };

  const std::string np = "Properties > Nodes";
  auto* nodes = item(pr, "Properties", "PropNodes1", "Nodes");
  auto* sym = item(nodes, np, "NodeSymbols1", "&Symbols");
  const std::string sp = np + " > Symbols";
  auto* sc = item(sym, sp, "SymbolColor1", "&Color");
  item(sc, sp + " > Color", "NodeColorGeneral1", "&General - all active nodes", prop(tnodeproperty::nodecolor));
  item(sc, sp + " > Color", "NodeColorAttrib1", "&Attribute-based",
       window([this]() -> tgroupwindow& { return stylewindows().colorwindow(); }, false));
  // The caption and the path are spelled separately: the caption "Si&ze" carries the access key,
  // while the paths of the items below it use plain "Size". Renaming a menu means changing both.
  auto* ss = item(sym, sp, "SymbolSize1", "Si&ze");
  item(ss, sp + " > Size", "NodeSizeGeneral1", "&General - all active nodes", prop(tnodeproperty::nodesize));
  item(ss, sp + " > Size", "NodeSizeAttrib1", "&Attribute-based",
       styled([this, &g] { runnodesizes(g, stylewindows().range(trangekind::nodesize), stylewindows().settings); }));
  auto* sh = item(sym, sp, "SymbolShape1", "Sha&pe");
  item(sh, sp + " > Shape", "NodeShapeGeneral1", "&General - all active nodes", prop(tnodeproperty::nodeshape));
  item(sh, sp + " > Shape", "NodeShapeAttrib1", "&Attribute-based",
       window([this]() -> tgroupwindow& { return stylewindows().shapewindow(); }, false));

  auto* lab = item(nodes, np, "NodeLabels1", "La&bels");
  const std::string lp = np + " > Labels";
  // Goes through the toolbar button's entry, so the menu item and the button share one on/off
  // state.
  item(lab, lp, "LabelsVisible1", "&Visible", tcommand([this] { switchfrom("LabelsButton", tswitch::nodelabels); }));
  item(lab, lp, "LabelText1", "&Text", tcommand([this, &g] {
         auto& w = stylewindows().labeltextwindow();
         w.redraw = [this] { drawgraph(); };
         w.activate(g);
         w.show();
       }));
  auto* lc = item(lab, lp, "LabelColor1", "&Color");
  item(lc, lp + " > Color", "LabelColorGeneral1", "&General -all active nodes", prop(tnodeproperty::fontcolor));
  // Opened modally, unlike the attribute windows for symbol colour and shape, which stay open
  // beside the main window.
  item(lc, lp + " > Color", "LabelColorAttrib1", "&Attribute-based",
       window([this]() -> tgroupwindow& { return stylewindows().labelcolorwindow(); }, true));
  auto* ls = item(lab, lp, "LabelSize1", "&Size");
  item(ls, lp + " > Size", "LabelSizeGeneral1", "&General - all active nodes", prop(tnodeproperty::fontsize));
  item(ls, lp + " > Size", "LabelSizeAttrib1", "&Attribute-based",
       styled([this, &g] { runlabelsizes(g, stylewindows().range(trangekind::labelsize), stylewindows().settings); }));
  // The two flags are the reverse of those that Options > Default properties passes for the same
  // dialog.
  item(lab, lp, "LabelPosition1", "&Position",
       styled([this, &g] { runlabelposition(g, stylewindows().labelposition(), true, false); }));
  item(lab, lp, "LabelPlacement1", "Placement st&yle",
       styled([this, &g] { runlabelstyle(g, stylewindows().labelstyle()); }));
  // Draws the labels of the available nodes onto the existing picture and then refreshes the image
  // control, without going through drawgraph. Lines and symbols are not drawn again.
  item(lab, lp, "LabelRepaint1", "&Repaint", tcommand([this, &g] {
         for (std::int32_t i = 1; i <= g.np; ++i)
           if (g.node(i).available()) g.node(i).drawlabel(g.canvas, g.settings);
         Image1->refresh();
       }));

  auto* rims = item(nodes, np, "NodeRims1", "&Rims");
  const std::string rp = np + " > Rims";
  auto* rc = item(rims, rp, "RimColor1", "&Color");
  item(rc, rp + " > Color", "RimColorGeneral1", "&General - all active nodes", prop(tnodeproperty::rimcolor));
  item(rc, rp + " > Color", "RimColorAttrib1", "&Attributes", tcommand([] {}));
  // The box starts from the default rim size, not from the size of a particular node. The accepted
  // number goes to the available nodes, and the default stays as it was.
  item(rims, rp, "RimSize1", "&Size", styled([&g, &d] {
         vsmainformstyle_int(
             "Node Rim Properties", "Size of rims around nodes (in points):", d.defaultrimsize,
             [&g](std::int32_t v) { vsmainformstyle_nodes(g, [v](tnode& n) { n.rimsize = v; }); }, 0, linewidthmax);
       }));

  const std::string ln = "Properties > Lines";
  auto* lines = item(pr, "Properties", "PropLines1", "Lines");
  // Here show comes before activated, whereas the windows that take the graph are activated first
  // and shown afterwards.
  item(lines, ln, "Multirelationselection1", "Multi-relation selection", tcommand([this] {
         auto& w = layouttools().relations();
         w.show();
         w.activated();
       }));
  auto* lcol = item(lines, ln, "LineColor1", "&Color");
  item(lcol, ln + " > Color", "LineColorGeneral1", "&General", styled([&g, &d] {
         vsmainformstyle_color(d.defaultlinkcolor,
                               [&g](tcolorref c) { vsmainformstyle_links(g, [c](TLink& l) { l.color = c; }); });
       }));
  // relationchoice is evaluated at each click, so the window opens on the tie selection and the
  // number of relations of that moment, not those present when the menu was built.
  item(lcol, ln + " > Color", "LineColorRelation1", "&Relation", tcommand([this, &g] {
         auto& w = stylewindows().relationcolorwindow();
         w.redraw = [this] { drawgraph(); };
         w.activate(g, relationchoice(selectors().ties, g.nr));
         w.show();
       }));
  item(lcol, ln + " > Color", "LineColorAttrib1", "&Node attribute-based", tcommand([this, &g] {
         g.saveactivelinks();
         auto& w = stylewindows().grouplinewindow();
         w.redraw = [this] { drawgraph(); };
         w.activate(g);
         w.show();
       }));
  item(lcol, ln + " > Color", "LineColorStrength1", "&Tie strength",
       styled([this, &g] { runtiecolors(g, stylewindows().range(trangekind::tiecolor), &stylewindows().palette()); }));
  auto* lsz = item(lines, ln, "LineSize1", "&Size");
  // The redraw is handed to runlinesize as a callback, so the command itself does not redraw at
  // its end.
  item(lsz, ln + " > Size", "LineSizeAll1", "&All Active Ties",
       tcommand([this, &g] { runlinesize(g, stylewindows().linesize(), [this] { drawgraph(); }); }));
  item(lsz, ln + " > Size", "LineSizeStrength1", "&Tie Strength",
       styled([this, &g] { runlinewidths(g, stylewindows().range(trangekind::linewidth), stylewindows().settings); }));
  auto* lst = item(lines, ln, "LineStyle1", "St&yle");
  item(lst, ln + " > Style", "LineStyleAll1", "&All active ties",
       styled([this, &g] { runlinestyle(g, stylewindows().linestyle(), [this] { drawgraph(); }); }));
  item(lst, ln + " > Style", "LineStyleRelation1", "&Relation-based", tcommand([this, &g] {
         auto& w = stylewindows().relationstylewindow();
         w.redraw = [this] { drawgraph(); };
         w.activate(g, relationchoice(selectors().ties, g.nr));
         w.show();
       }));
  auto* ah = item(lines, ln, "ArrowHeads1", "Arrow heads");
  const std::string ap = ln + " > Arrow heads";
  item(ah, ap, "ArrowsVisible1", "&Visible", tcommand([this] { switchfrom("ArrowHeadsButton", tswitch::arrowheads); }));
  item(ah, ap, "ArrowColor1", "&Color", styled([&g, &d] {
         vsmainformstyle_color(d.defaultheadcolor,
                               [&g](tcolorref c) { vsmainformstyle_links(g, [c](TLink& l) { l.headcolor = c; }); });
       }));
  auto* asz = item(ah, ap, "ArrowSize1", "&Size");
  // An accepted size is stored as the default as well as in the available links, so the box offers
  // it again next time. The default changes in memory only; nothing here writes it to the
  // registry.
  item(asz, ap + " > Size", "ArrowSizeGeneral1", "&General", styled([&g, &d] {
         vsmainformstyle_int(
             "Arrow Properties", "Size of arrowhead (in points):", d.defaultheadsize,
             [&g, &d](std::int32_t v) {
               d.defaultheadsize = v;
               vsmainformstyle_links(g, [v](TLink& l) { l.headsize = v; });
             },
             0, headsizemax);
       }));
  item(asz, ap + " > Size", "ArrowSizeStrength1", "by &Tie Strength",
       styled([this, &g] { runarrowsizes(g, stylewindows().range(trangekind::arrowsize), stylewindows().settings); }));
  item(ah, ap, "ArrowSharpness1", "S&harpness", styled([&g, &d] {
         vsmainformstyle_int(
             "Arrowhead Properties", "Sharpness of arrow head (in degrees):", d.defaultsharpness,
             [&g, &d](std::int32_t v) {
               d.defaultsharpness = v;
               vsmainformstyle_links(g, [v](TLink& l) { l.sharpness = v; });
             },
             0, sharpnessmax);
       }));
  // Each click flips the default, then copies the new value to the menu entry and to the available
  // links: from false, all three become true. Links are set from the default, not flipped one by
  // one, so mixed states end up equal.
  item(lines, ln, "LineLabelsVisible1", "Labels visible", styled([this, &g, &d] {
         d.defaultlinklabelvisible = !d.defaultlinklabelvisible;
         // Looked up at the click instead of being kept from the build, since a pointer into the
         // dispatch vector can dangle once more entries are added.
         if (tdispatchentry* e = findentry("LineLabelsVisible1")) e->down = d.defaultlinklabelvisible;
         const bool on = d.defaultlinklabelvisible;
         vsmainformstyle_links(g, [on](TLink& l) { l.labelvisible = on; });
       }));

  auto* bg = item(pr, "Properties", "PropBackground1", "Background");
  // The background belongs to the drawing settings, not to nodes or links, so the redraw that
  // styled adds is enough to show it.
  item(bg, "Properties > Background", "BackgroundColor1", "&Color",
       styled([&d] { vsmainformstyle_color(d.backgroundcolor, [&d](tcolorref c) { d.backgroundcolor = c; }); }));
  item(pr, "Properties", "General1", "General", tcommand([this] { transformwindows().properties().show(); }));
}

// Apart from the partition colours, these commands do not redraw and do not go through the
// existing nodes or links to restyle them. They change the settings that other commands read as
// starting values.
void TMainForm::builddefaultsmenu(forms::tmenuitem* defaults) {
  tdrawsettings& d = session_.graph.settings;
  // A default changed in memory, written under its name when it has one.
  auto color = [&d](tcolorref tdrawsettings::*field, const char* name) {
    return tcommand([&d, field, name] {
      try {
        vsmainformstyle_color(d.*field, [&d, field, name](tcolorref c) {
          // Memory is changed before the registry. If the write throws, the error box appears but
          // the new colour stays in use for this run.
          d.*field = c;
          if (*name) regwritecolor(name, c);
        });
      } catch (const std::exception& e) {
        sys::messagebox(sys::msgkind::error, e.what());
      }
    });
  };
  // Works like the colour helper, with the range passed on to the input box. A refused number
  // reaches neither the setting nor the registry.
  auto number = [&d](const char* caption, const char* prompt, std::int32_t tdrawsettings::*field, const char* name,
                     std::int32_t lo, std::int32_t hi) {
    return tcommand([&d, caption, prompt, field, name, lo, hi] {
      try {
        vsmainformstyle_int(
            caption, prompt, d.*field,
            [&d, field, name](std::int32_t v) {
              d.*field = v;
              if (*name) regwriteinteger(name, v);
            },
            lo, hi);
      } catch (const std::exception& e) {
        sys::messagebox(sys::msgkind::error, e.what());
      }
    });
  };
  const std::string dp = "Options > Default properties";
  auto* n = item(defaults, dp, "DefNodes1", "Nodes");
  item(n, dp + " > Nodes", "DefNodeColor1", "Color", color(&tdrawsettings::defaultnodecolor, "NodeColor"));
  item(n, dp + " > Nodes", "DefNodeSize1", "Size",
       number("Node Properties", "Size of nodes (in points):", &tdrawsettings::defaultnodesize, "NodeSize", 0,
              nodesizemax));
  auto* l = item(defaults, dp, "DefNodeLabels1", "Node Labels");
  item(l, dp + " > Node Labels", "DefLabelColor1", "Color", color(&tdrawsettings::defaultfontcolor, "FontColor"));
  // The lower limit is 1 here, while node, rim, line and arrowhead sizes accept 0.
  item(l, dp + " > Node Labels", "DefLabelSize1", "Size",
       number("Label Properties", "Size of font (in points):", &tdrawsettings::defaultfontsize, "FontSize", 1,
              fontsizemax));
  item(l, dp + " > Node Labels", "DefLabelPosition1", "Position", tcommand([this] {
         try {
           runlabelposition(session_.graph, stylewindows().labelposition(), false, true);
         } catch (const std::exception& e) {
           sys::messagebox(sys::msgkind::error, e.what());
         }
       }));
  auto* r = item(defaults, dp, "DefNodeRims1", "Node Rims");
  item(r, dp + " > Node Rims", "DefRimColor1", "Color", color(&tdrawsettings::defaultrimcolor, ""));
  item(r, dp + " > Node Rims", "DefRimSize1", "Size",
       number("Node Rim Properties", "Size of rims around nodes (in points):", &tdrawsettings::defaultrimsize, "", 0,
              linewidthmax));
  auto* li = item(defaults, dp, "DefLines1", "Lines");
  item(li, dp + " > Lines", "DefLineColor1", "Color", color(&tdrawsettings::defaultlinkcolor, ""));
  item(li, dp + " > Lines", "DefLineSize1", "Size",
       number("Link Properties", "Width of line (in points):", &tdrawsettings::defaultlinksize, "", 0, linewidthmax));
  auto* a = item(defaults, dp, "DefArrowheads1", "Arrowheads");
  item(a, dp + " > Arrowheads", "DefArrowColor1", "Color", color(&tdrawsettings::defaultheadcolor, ""));
  item(a, dp + " > Arrowheads", "DefArrowSize1", "Size",
       number("Arrow Properties", "Size of arrowhead (in points):", &tdrawsettings::defaultheadsize, "", 0,
              headsizemax));
  item(a, dp + " > Arrowheads", "DefArrowSharpness1", "Sharpness",
       number("Arrowhead Properties", "Sharpness of arrow head (in degrees):", &tdrawsettings::defaultsharpness, "", 0,
              sharpnessmax));
  // The palette is edited first, then the graph is coloured again by its current attribute so that
  // the new colours show. With currentattr at 0 there is no such colouring, and the picture is
  // left alone.
  item(defaults, dp, "Partitioncolors1", "Partition colors", tcommand([this] {
         runpartitioncolors(stylewindows().palette());
         TGraph& g = session_.graph;
         if (g.currentattr > 0) {
           g.colorbyattrib(g.currentattr);
           drawgraph();
         }
       }));
}

}  // namespace vt::drawing
