/*
 * Runs a file of drawing commands against a session, one command a line. Each line is split into a
 * command word and its arguments; the word is looked up in a pattern table, and its position there
 * selects the action on the session's graph. A failing command sets the session's status and the
 * run goes on with the next line, while an exception ends the reading. Messages go to a log that
 * is built beside its final name and takes that name only after it was written whole. The graph
 * borrows a canvas for the run when the caller gives none, and gets its former one back at the
 * end.
 */
#include "drawing/app/vs_batch.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <cmath>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "core/matrices/utimat.h"
#include "core/names/ufilenames.h"
#include "drawing/app/vs_pictures.h"
#include "drawing/app/vs_session.h"
#include "drawing/app/vs_styledialogs.h"
#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_analyses.h"
#include "drawing/model/vs_datasetfiles.h"
#include "drawing/model/vs_egonet.h"
#include "drawing/model/vs_styling.h"
#include "drawing/model/vs_vnafiles.h"
#include "drawing/model/vs_xml.h"
#include "kernels/holes/uholes.h"
#include "platform/forms/graphics.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "textio/uquickparser.h"

namespace vt::drawing {

namespace {

// In table order; the first match wins.
const std::array<const char*, 29> vsbatch_table = {
    "unk",
    "loadv|openv",
    "savemeta",
    "nodesize",
    "nodeshape",
    "nodecolor",
    "labelsize",
    "imd",
    "savevantornet",
    "savevtratt|savevantoratt",
    "lay|runlay",
    "colorbyattr|colornodebyattr|colornodesbyattr|color_node_by_attr",
    "close|exit|quit",
    "savejpg",
    "selectrel",
    "drawego",
    "egomeas|egonetmeas",
    "outattr|outputattr",
    "dyadiccon|outputcon|outcon|outputdyadic",
    "centrality",
    "@labels",
    "limitnodesto|filternodesto",
    "sizebyattr|sizenodebyattr|sizenodesbyattr",
    "savevna",
    "saveties|savelinks",
    "savenodes",
    "shapebyattr|shapenodeby|shapenodesby",
    "labelbyattr|labelnodesby|labelnodeby",
    "defaultfolder|folder|dir|defaultdir",
};

constexpr std::int32_t vsbatch_maxsize = nodesizemax;

bool vsbatch_delimiter(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The cast matters: where char is signed, bytes of UTF-8 letters are negative and would count as
// blanks.
std::string vsbatch_stripleading(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
  return s.substr(i);
}

// Trimmed first, so that blanks around the quotes do not hide them from dequote.
std::string vsbatch_unquote(const std::string& s) { return dequote(trimcontrols(s), U'"'); }

// The attribute's position, letter case ignored; -1 when none.
std::int32_t vsbatch_findattribute(const TGraph& g, const std::string& name) {
  // Folded once here and compared with each folded name; of two names that differ only in case the
  // first in the list is found.
  const std::string folded = asciilower(name);
  for (std::size_t a = 0; a < g.alist.size(); ++a)
    if (asciilower(g.alist[a]) == folded) return static_cast<std::int32_t>(a);
  return -1;
}

// Compares beginnings only, so "directed" and "dir" both match the prefix "dir"; an empty word
// matches none of the prefixes used here.
bool vsbatch_startsany(const std::string& word, std::initializer_list<const char*> prefixes) {
  const std::string w = asciilower(word);
  for (const char* p : prefixes)
    if (w.rfind(p, 0) == 0) return true;
  return false;
}

// A text that reads as a number below 1E37; a missing value reads as none.
bool vsbatch_number(const std::string& s, extended& v) {
  const std::string t = trimcontrols(s);
  if (t.empty() || !isnumeric(t)) return false;
  // v can be overwritten even when the answer is false, as for a missing value, so callers use it
  // only after true.
  strtoextended(t, v, false, 0);
  return v < 1E37L;
}

// Carries out the lines of one command file. It holds references only, so the session, log and
// canvas must outlive it, and g_ is the session's own graph, not a copy.
class vsbatch_run {
 public:
  vsbatch_run(tdrawsession& s, std::ostream& log, forms::tbitmap& canvas)
      : s_(s), g_(s.graph), log_(log), canvas_(canvas) {}

  // The first failed write to the log (errno), or 0.
  int logfailure = 0;
  // A line into the log, a failed write kept in logfailure.
  void record(const std::string& text) {
    // Cleared so that an older error is not blamed on this write. The flush forces the text out
    // now, which makes a full disk show at this line; EIO stands in when the stream fails without
    // setting errno.
    errno = 0;
    log_ << text << "\n";
    log_.flush();
    if (!log_ && logfailure == 0) logfailure = errno != 0 ? errno : EIO;
  }

  // Taking the word also shortens args to what follows it: "sizebyattr deg 4 30" leaves "deg 4
  // 30". A line that is empty or starts with a delimiter has an empty word and is passed over.
  void line(const std::string& text) {
    std::string args = text;
    const std::string word = batchnextword(args);
    if (word.empty()) return;
    // The case numbers are positions in vsbatch_table counted from 0, so an entry inserted or
    // moved there shifts the cases after it and both must change together.
    switch (batchentry(word)) {
      case 1:
        loadv(args);
        break;
      case 2: {
        const std::string caption = s_.files.vnafile;
        // Without a name the picture is called after the network file with the ending added:
        // "net.vna" gives "net.vna.emf".
        const std::string name = args.empty() ? caption + ".emf" : args;
        if (std::string why; !savemetafile(g_, name, caption, &why)) savefailed(why);
        break;
      }
      case 7:
        imd();
        break;
      case 8:
        saved(args, [&] { return savebinarynetwork(g_, args); });
        break;
      case 9:
        saved(args, [&] { return saveattributedataset(g_, args); });
        break;
      case 10:
        layout();
        break;
      case 11:
        colorbyattr(vsbatch_unquote(args));
        break;
      case 12:
        // Only raises the flag for the session; the reading loop does not look at it, so the lines
        // that follow still run.
        s_.closerequested = true;
        break;
      case 13:
        savejpg(args);
        break;
      case 14:
        selectrel(batchnextword(args));
        break;
      case 15:
        drawego(args);
        break;
      case 16:
        if (!networkholes(g_)) s_.status = 1;
        break;
      case 17:
        outattr(args);
        break;
      case 18:
        dyadiccon(batchnextword(args));
        break;
      case 19: {
        const std::string kind = batchnextword(args);
        // The 0 is the value the centrality window passes for "Compute within component". A word
        // with none of these beginnings, or no word, gives the undirected family.
        if (vsbatch_startsany(kind, {"dir", "asym", "nonsym"})) directedcentrality(g_, nullptr, 0);
        else undirectedcentrality(g_, nullptr, 0);
        break;
      }
      case 20: {
        // A word with any other beginning, or none, switches the labels off. Inactive nodes keep
        // the setting they had.
        const bool on = vsbatch_startsany(batchnextword(args), {"on", "yes", "true"});
        for (std::int32_t i = 1; i <= g_.np; ++i)
          if (g_.node(i).active) g_.node(i).labelvisible = on;
        break;
      }
      case 21:
        limitnodesto(args);
        break;
      case 22:
        sizebyattr(args);
        break;
      case 23:
        s_.files.vnafile = args;
        saved(args, [&] { return savevna(g_, args, vnaall, 1); });
        break;
      case 24:
        if (std::string why; !savetiesxml(g_, args, 0, &why)) savefailed(why);
        break;
      case 25:
        if (std::string why; !savenodesxml(g_, args, false, &why)) savefailed(why);
        break;
      case 26:
        shapebyattr(vsbatch_unquote(args));
        break;
      case 27:
        labelbyattr(args);
        break;
      case 28:
        setdefaultfolder(s_, args);
        break;
      default:  // 0, 3 to 6 and unknown words
        break;
    }
  }

 private:
  void note(const std::string& text) {
    record(text);
    if (s_.headless) std::cerr << text << "\n";
  }
  void fail(const std::string& text) {
    // The status stays 1 for the rest of the run, so runbatchfile returns false even if later
    // lines succeed.
    s_.status = 1;
    note(text);
  }
  // A file the run was told to write and did not: the exit status of a
  // refused save as well.
  void savefailed(const std::string& text) {
    sys::notesaverefused();
    fail(text);
  }
  // A save whose writer says why it failed in an error box: the box is held
  // and its text is the log's one line (the name alone when it said none).
  void saved(const std::string& name, const std::function<bool()>& save) {
    std::vector<std::string> why;
    bool ok = false;
    {
      sys::helderrors held;
      ok = save();
      // Copied out while held still exists; it ends with this block, before the failure is
      // reported.
      why = held.texts;
    }
    if (ok) return;
    std::string text;
    // Several held texts become one line, joined by single blanks.
    for (const std::string& w : why) text += (text.empty() ? "" : " ") + w;
    savefailed(text.empty() ? "Unable to save " + name : text);
  }

  // The picture as the window would show it by now, the whole network in
  // it: a network reaching past the canvas (places from a larger window)
  // is drawn fitted to it, as the window fits it to its size; the
  // network's own places stay as they were.
  void savejpg(const std::string& name) {
    bool outside = false;
    const std::int32_t w = canvas_.width(), h = canvas_.height();
    for (std::int32_t i = 1; i <= g_.np && !outside; ++i) {
      const tnode& p = g_.node(i);
      // Places run from 0 to w - 1 and h - 1, so a node at x = 800 on a canvas 800 wide is
      // outside. The search stops at the first such node.
      outside = p.available() && (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h);
    }
    TGraph fitted;
    TGraph* shown = &g_;
    // The copy is made only when a node lies outside; if copying fails, the graph itself is drawn
    // unfitted. Settings and canvas are then handed over separately, before the refit that needs
    // them.
    if (outside && fitted.copy(g_)) {
      fitted.settings = g_.settings;
      fitted.settings.drawrect = {0, 0, w, h};
      fitted.canvas = g_.canvas;
      fitted.repositiontofillscreen(false, true);
      shown = &fitted;
    }
    shown->draw(true);
    std::string why;
    const bool ok = savejpeg(*shown, canvas_, name, "", &why);
    // The canvas was only lent to the copy, so it is taken back before the copy goes out of scope.
    fitted.canvas = nullptr;
    // The copy drew through the same canvas, so the network is drawn again at its own places.
    if (shown != &g_) g_.draw(true);
    if (!ok) savefailed(why);
  }

  void loadv(const std::string& name) {
    s_.files.vnafile = name;
    // A session without a load hook fails the line just as a failed load does.
    if (!s_.hooks.loadvna || !s_.hooks.loadvna(s_, name)) fail("Unable to load " + name);
  }

  void layout() {
    // Without a layout hook the nodes keep their places and the line does not count as failed.
    if (s_.hooks.mdslayout) s_.hooks.mdslayout(s_, true, 2, 3, 0);
  }

  std::int32_t attribute(const std::string& name) {
    const std::int32_t a = vsbatch_findattribute(g_, name);
    // The failure is reported here, so callers just return on a negative position.
    if (a < 0) fail("Can't find attribute " + name);
    return a;
  }

  void colorbyattr(const std::string& name) {
    const std::int32_t a = attribute(name);
    if (a < 0) return;
    g_.colorbyattrib(a);
    // Has to follow colorbyattrib, so that white is the final colour of the nodes that are not
    // available.
    for (std::int32_t i = 1; i <= g_.np; ++i)
      if (!g_.node(i).available()) g_.node(i).color = colors::white;
  }

  void shapebyattr(const std::string& name) {
    const std::int32_t a = attribute(name);
    if (a < 0) return;
    g_.shapebyattrib(a);
    for (std::int32_t i = 1; i <= g_.np; ++i)
      if (!g_.node(i).available()) g_.node(i).shape = shplus;
  }

  // The whole number a line gives as its word: def when the word is left
  // out; a word that is no whole number in lo..hi fails the line, said by
  // what it is and the range.
  bool whole(const std::string& what, const std::string& word, std::int32_t def, std::int32_t lo, std::int32_t hi,
             std::int32_t& v) {
    const std::string t = trimcontrols(word);
    // Set before the test, so a word left out succeeds with the default: "sizebyattr deg 4" gives
    // sizes 4 and 20.
    v = def;
    if (t.empty() || strtointrange(what, t, v, lo, hi, false, def) == 0) return true;
    fail(intrangemessage(what, t, lo, hi));
    return false;
  }

  void sizebyattr(std::string args) {
    const std::int32_t a = attribute(vsbatch_unquote(batchnextword(args)));
    if (a < 0) return;
    std::int32_t lo = 0, hi = 0;
    // Within what a VNA file may set: a larger size freezes the canvas, and
    // the two added overflow.
    if (!whole("sizebyattr minimum size", batchnextword(args), 6, 0, vsbatch_maxsize, lo) ||
        !whole("sizebyattr maximum size", batchnextword(args), 20, 0, vsbatch_maxsize, hi))
      return;
    g_.sizebyattrib(a, lo, hi);
  }

  void labelbyattr(std::string args) {
    const std::int32_t a = attribute(vsbatch_unquote(batchnextword(args)));
    if (a < 0) return;
    std::int32_t decimals = 0;
    if (!whole("labelbyattr decimals", batchnextword(args), 2, 0, reportdecimalsmax, decimals)) return;
    g_.labelbyattrib(a, decimals);
  }

  void selectrel(const std::string& name) {
    std::int32_t rel = 0;
    // Relations are numbered from 1, one above their list position, which leaves 0 free to mean
    // not found and to stop the loop at the first match.
    for (std::size_t r = 0; r < g_.rlist.size() && rel == 0; ++r)
      if (asciilower(g_.rlist[r]) == asciilower(name)) rel = static_cast<std::int32_t>(r) + 1;
    if (rel == 0) {
      fail("Can't find relation " + name);
      return;
    }
    std::int32_t count = 0;
    for (std::int32_t k = 1; k <= g_.nl; ++k) {
      TLink& l = g_.link(k);
      const bool on = l.istie(rel, 1, 0);
      // Both flags are rewritten for each link, so links switched off by an earlier selection come
      // back if they are ties here. Only links that linkavail accepts after this are counted.
      l.active = l.alive = on;
      if (g_.linkavail(k)) ++count;
    }
    note("Number of ties in relation " + name + ": " + std::to_string(count));
  }

  void drawego(const std::string& name) {
    const std::int32_t i = g_.findid(name, false);
    if (i <= 0) {
      fail("could not find egonet " + name + " perhaps case is wrong?");
      return;
    }
    if (!showegonet(g_, i)) s_.status = 1;
  }

  void limitnodesto(const std::string& args) {
    Tquickparser words;
    words.setbuffer(args);
    const bool any = !words.bufferisempty();
    // With names given, all nodes go off first and the named ones come back on; without names all
    // nodes become active, which lifts an earlier limit. A name not found is skipped.
    for (std::int32_t i = 1; i <= g_.np; ++i) g_.node(i).active = !any;
    while (!words.bufferisempty()) {
      const std::int32_t i = g_.findid(words.getnextword(), true);
      if (i > 0) g_.node(i).active = true;
    }
  }

  void outattr(std::string args) {
    const std::string name = batchnextword(args);
    // The ending is replaced whatever it was: "result.txt" is written as "result.vna".
    const std::string fn = stripext(name) + ".vna";
    std::vector<std::string> names;
    Tquickparser words;
    words.setbuffer(args);
    while (!words.bufferisempty()) names.push_back(words.getnextword());
    if (names.empty())
      for (std::size_t a = 1; a < g_.alist.size(); ++a) names.push_back(g_.alist[a]);
    if (const std::string why = savetextfile(fn, attributetabletext(g_, names)); !why.empty()) savefailed(why);
  }

  void dyadiccon(const std::string& word) {
    const std::string fn = word.empty() ? std::string("DyadicConstraint.txt") : word;
    timat a;
    tstructuralholes h;
    // The steps run left to right and stop at the first failure. An empty matrix skips the
    // computation and still leads to a written file.
    if (!g_.getadjacencymatrix(a, false) || h.allocate(a.nr) != 0 || (a.nr > 0 && h.run(a) != 0)) {
      s_.status = 1;
      return;
    }
    h.con.copylabels(a);
    h.con.rdvn = h.con.cdvn;
    std::ostringstream out;
    h.con.writecsv(out);
    if (const std::string why = savetextfile(fn, out.str()); !why.empty()) savefailed(why);
  }

  void imd() {
    TGraph& g = g_;
    g.putstr(100, 100, s_.files.vnafile);
    g.settings.defaultfontsize = 18;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).available()) g.node(i).font.size = 18;
    layout();
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.linkavail(k)) g.link(k).usearrows = false;
    // Sizes from position 8: a node without a number there gets size 0.
    extended lo = 1E38L, hi = -1E36L, v = 0;
    for (std::int32_t i = 1; i <= g.np; ++i)
      if (g.node(i).alive && vsbatch_number(g.attribute(i, 8), v)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    for (std::int32_t i = 1; i <= g.np; ++i) {
      tnode& p = g.node(i);
      if (!p.alive) continue;
      // Covers no values at all and values all alike, which would otherwise divide by zero below.
      // Sizes then run from 8 to 20: with values 2 to 10, a 5 gives 12 * 3 / 8 = 4.5, rounded to
      // 5, so size 13.
      if (!(hi - lo > 0)) p.size = g.settings.defaultnodesize;
      else if (vsbatch_number(g.attribute(i, 8), v))
        p.size = 8 + static_cast<std::int32_t>(std::lround(static_cast<double>(12 * (v - lo) / (hi - lo))));
      else p.size = 0;
    }
    static const tcolorref palette[6] = {colors::white, colors::red,  colors::yellow,
                                         colors::green, colors::blue, colors::purple};
    for (std::int32_t i = 1; i <= g.np; ++i) {
      tnode& p = g.node(i);
      if (!p.alive) continue;
      // A text that is no whole number reads as 0 and so becomes white. The range test below keeps
      // the index inside the palette: 3 gives green, 6 gives white.
      const std::int32_t c = strtointdef(trimcontrols(g.attribute(i, 7)), 0);
      p.color = c >= 1 && c <= 5 ? palette[c] : colors::white;
      const std::int32_t sh = strtointdef(trimcontrols(g.attribute(i, 3)), 0);
      p.shape = sh == 1 ? shcircle : sh == 2 ? shsquare : shuptriangle;
    }
    // Widths from the first relation's known values: a missing one stays
    // out of the range and its line keeps the default width.
    lo = 1E38L;
    hi = -1E36L;
    for (std::int32_t k = 1; k <= g.nl; ++k)
      if (g.linkavail(k) && !ismissing(g.link(k).getweight(1))) {
        lo = std::min<extended>(lo, g.link(k).getweight(1));
        hi = std::max<extended>(hi, g.link(k).getweight(1));
      }
    for (std::int32_t k = 1; k <= g.nl; ++k) {
      if (!g.linkavail(k)) continue;
      TLink& l = g.link(k);
      // Equal weights would divide by zero, so they take the default width. Otherwise widths run
      // from 1 to 4: with weights 1 to 7, a 3 gives 2 * 3 / 6 = 1, plus 1, so width 2.
      if (!valuesdiffer(static_cast<double>(lo), static_cast<double>(hi)) || ismissing(l.getweight(1)))
        l.size = g.settings.defaultlinksize;
      else
        l.size = static_cast<std::int32_t>(std::lround(static_cast<double>((l.getweight(1) - lo) * 3 / (hi - lo)))) + 1;
    }
  }

  tdrawsession& s_;
  TGraph& g_;
  std::ostream& log_;
  forms::tbitmap& canvas_;
};

}  // namespace

// Gives the table position of the first matching pattern. An empty and an unknown word both give
// -1, which the switch in line ignores.
std::int32_t batchentry(const std::string& word) {
  if (word.empty()) return -1;
  for (std::size_t e = 0; e < vsbatch_table.size(); ++e)
    if (matchesany(word, vsbatch_table[e], true)) return static_cast<std::int32_t>(e);
  return -1;
}

// Cuts the first word off text and leaves the remainder there, so repeated calls walk through the
// arguments: "deg 4 30" returns "deg" and leaves "4 30".
std::string batchnextword(std::string& text) {
  std::size_t end = 0;
  while (end < text.size() && !vsbatch_delimiter(text[end])) ++end;
  const std::string word = text.substr(0, end);
  text = vsbatch_stripleading(text.substr(end));
  return word;
}

// Builds the table in memory with one row for each node, available or not. Names that are no
// attribute are dropped without a message, and the header shows a name as it was asked for, not as
// the graph spells it.
std::string attributetabletext(const TGraph& g, const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::int32_t>> columns;
  for (const auto& n : names)
    if (const std::int32_t a = vsbatch_findattribute(g, n); a >= 0) columns.emplace_back(n, a);
  std::ostringstream out;
  out << "\"ID\"";
  for (const auto& c : columns) out << ',' << doublequoted(c.first);
  out << '\n';
  for (std::int32_t i = 1; i <= g.np; ++i) {
    // The separator after the ID has a blank and the later ones have none, as in "a", "1","2".
    out << doublequoted(g.node(i).key());
    for (std::size_t c = 0; c < columns.size(); ++c)
      out << (c == 0 ? ", " : ",") << doublequoted(trimcontrols(g.attribute(i, columns[c].second)));
    out << '\n';
  }
  return out.str();
}

bool runbatchfile(tdrawsession& s, const std::string& commandfile, forms::tbitmap* canvas) {
  std::ifstream in(commandfile, std::ios::binary);
  if (!in) {
    // Headless, standard error says it once; in the window, a box.
    if (s.headless) std::cerr << "Unable to open the command file " << commandfile << "\n";
    else s.fail("Unable to open the command file " + commandfile);
    // Status 2 marks a run that never started, against 1 for a run in which something failed.
    s.status = 2;
    return false;
  }
  // The log lies beside the command file: "jobs.txt" gives "jobs.log".
  const std::string logname = stripext(commandfile) + ".log";
  // Headless, standard error says it once; in the window, a box.
  auto say = [&](const std::string& text, std::int32_t status) {
    if (s.headless) std::cerr << text << "\n";
    else s.fail(text);
    s.status = status;
  };
  // The log goes to a temporary file renamed over the old log at the end
  // of the run, so a killed run leaves the previous log whole (the next run
  // removes what it left) and a log cut short is said.
  if (sys::writeprotected(logname)) {
    // Asked for explicitly, because a rename can replace a file that is itself write-protected.
    say("Unable to open the log " + logname + ": " + sys::errortext(sys::ewriteprotected), 2);
    return false;
  }
  sys::removestaletemps(logname);
  const std::string logtemp = sys::tempbeside(logname);
  errno = 0;
  std::ofstream log(logtemp, std::ios::binary | std::ios::trunc);
  if (!log) {
    say("Unable to open the log " + logname + (errno != 0 ? ": " + sys::errortext(errno) : std::string()), 2);
    return false;
  }
  // Without a window the run draws on a picture of the canvas size.
  std::unique_ptr<forms::tbitmap> own;
  // Declared after the bitmap so that it is destroyed before it, since it draws on it.
  std::unique_ptr<forms::tbitmappainter> painter;
  // Remembered because the painter made here ends with this function, while the graph lives on.
  forms::tpainter* lent = s.graph.canvas;
  if (!canvas) {
    own = std::make_unique<forms::tbitmap>(s.canvaswidth(), s.canvasheight());
    painter = std::make_unique<forms::tbitmappainter>(*own);
    painter->font.name = "DejaVu Sans";  // the same picture on every machine
    s.graph.canvas = painter.get();
    canvas = own.get();
  }
  vsbatch_run run(s, log, *canvas);
  bool ok = true;
  try {
    std::string text;
    while (std::getline(in, text)) {
      // The file is read in binary mode, so the carriage return of a CR LF line ending is still
      // there and would become part of the last argument.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      run.line(text);
    }
  } catch (const std::exception& e) {
    // An exception ends the commands but not the function: the log is still completed and the
    // canvas handed back.
    run.record(e.what());
    s.fail(e.what());
    ok = false;
  }
  // Drawn before the canvas is returned, so the picture of the run shows the final state.
  s.graph.draw(true);
  s.graph.canvas = lent;
  int why = run.logfailure;
  errno = 0;
  log.close();
  // Closing writes out what is still buffered and can fail too. An error kept from an earlier line
  // takes precedence, and the rename happens only when there was none.
  if (why == 0 && log.fail()) why = errno != 0 ? errno : EIO;
  if (why == 0 && !sys::replacefile(logtemp, logname)) why = errno;
  // The temporary file is removed and the previous log stays in place; the commands' own effects
  // are not undone.
  if (why != 0) {
    ::unlink(logtemp.c_str());
    say("Unable to write the log " + logname + ": " + sys::errortext(why), 1);
    return false;
  }
  // True only if no exception came and the status is 0, so a failure status already set before the
  // run also gives false.
  return ok && s.status == 0;
}

}  // namespace vt::drawing
