// vtrun: runs the workbench headless in scripted mode, for tests. It starts
// the workbench logic (settings, first activation) without showing a window,
// runs each handler as its menu item would, prints every output log that
// would have opened in the text editor, every message box and every program
// start, then shuts down as the program does. See README.md beside it.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "core/datasets/utsmatds.h"
#include "platform/forms/forms.h"
#include "platform/system/clock.h"
#include "platform/system/failures.h"
#include "platform/system/files.h"
#include "platform/system/messages.h"
#include "platform/system/process.h"
#include "platform/system/scripted.h"
#include "tests/workbench/shell/commandrows.h"
#include "textio/ulogfile.h"
#include "textio/utextfile.h"
#include "workbench/analysis/statistics/algebra/forms/algebrawindow.h"
#include "workbench/shell/askparamforms.h"
#include "workbench/shell/dispatch.h"
#include "workbench/shell/mainform.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/shellsettings.h"
#include "workbench/workbenchcommands.h"

using namespace vt;
using namespace vt::forms;

namespace {

const char* const usagetext =
    "usage: vtrun [--cwd DIR] [--config DIR] [--answers FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "             [--algebra FILE|-] HANDLER ...\n"
    "       vtrun [--cwd DIR] [--config DIR] [--answers FILE] --describe HANDLER\n";

// The published handlers a mistyped name comes nearest to, by the menu path
// or the handler's own words, so a script learns what to call instead.
std::string nearhandlers(const std::string& wanted) {
  auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  std::string want = lower(wanted);
  if (want.size() > 6 && want.compare(want.size() - 6, 6, "1click") == 0) want.resize(want.size() - 6);
  // Edit distance of the wanted name to the closest stretch of a candidate.
  auto distance = [&](const std::string& cand) {
    std::vector<std::size_t> prev(want.size() + 1), cur(want.size() + 1);
    for (std::size_t i = 0; i <= want.size(); ++i) prev[i] = i;
    std::size_t best = want.size();
    for (char c : cand) {
      cur[0] = 0;
      for (std::size_t i = 1; i <= want.size(); ++i)
        cur[i] = std::min({prev[i] + 1, cur[i - 1] + 1, prev[i - 1] + (want[i - 1] == c ? 0 : 1)});
      best = std::min(best, cur[want.size()]);
      std::swap(prev, cur);
    }
    return best;
  };
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const auto& name : publishedhandlers().names()) {
    std::string shown = name;
    std::size_t d = distance(lower(name));
    if (const menuentry* e = findmenuentry(name); e && e->path && *e->path) {
      std::string path = menupathtext(*e);
      d = std::min(d, distance(lower(path)));
      shown += " (" + path + ")";
    }
    ranked.emplace_back(d, shown);
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (std::size_t i = 0; i < ranked.size() && i < 8 && ranked[i].first <= want.size() / 2; ++i)
    out += "  " + ranked[i].second + "\n";
  return out.empty() ? std::string() : "vtrun: the nearest published handlers:\n" + out;
}

int usage(const std::string& why) {
  std::cerr << "vtrun: " << why << "\n" << usagetext;
  return 1;
}

std::string absolute(const std::string& p) {
  std::error_code ec;
  auto a = std::filesystem::absolute(std::filesystem::path(p), ec);
  return ec ? p : a.lexically_normal().string();
}

bool parseclock(const std::string& s, sys::datetime& t) {
  char tail = 0;
  int n =
      std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &tail);
  return n == 6 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour < 24 &&
         t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

// A log as a person reads it (the log viewer's reading): UTF-16 logs as
// UTF-8, byte-order marks dropped, LF line ends. Its blocks go straight to
// the descriptor, after what was printed before them has been flushed.
void printlog(const std::string& path) {
  std::cout.flush();
  std::fflush(stdout);
  std::string failure;
  const bool read = eachtextfileblock(path, [&failure](std::string_view text) {
    while (!text.empty() && failure.empty()) {
      const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
      if (n > 0) text.remove_prefix(static_cast<std::size_t>(n));
      else if (n == 0) failure = "nothing was written";
      else if (errno != EINTR) failure = std::strerror(errno);
    }
  });
  if (!failure.empty()) std::cerr << "vtrun: cannot print the log " << path << ": " << failure << "\n";
  if (!read) std::cerr << "vtrun: cannot read the log " << path << "\n";
}

bool istextfile(const std::string& path) {
  std::string ext = ucase(path.size() >= 4 ? path.substr(path.size() - 4) : std::string());
  return ext == ".TXT" && sys::fileexists(path);
}

// Prints the events in the order they happen. Program starts are recorded by
// the platform; they are taken in whenever something else is printed.
class printer {
 public:
  void message(const std::string& text) {
    if (holding) {
      held.push_back(text);
      return;
    }
    takestarts();
    std::cout << "=== message " << text << "\n";
  }
  // While an algebra line runs, messages wait until its pane text is printed.
  bool holding = false;
  std::vector<std::string> held;
  void release() {
    holding = false;
    for (const auto& m : held) message(m);
    held.clear();
    takestarts();
  }
  void takestarts() {
    const auto& starts = sys::startrecords();
    for (; seen_ < starts.size(); ++seen_) {
      const sys::startrecord& s = starts[seen_];
      std::string editor = sys::findprogram(trimset(texteditor, " "));
      std::string logpath;
      // The log viewer shows any text file, whatever its extension.
      if (s.viewer && sys::fileexists(s.program)) logpath = s.program;
      else if (s.document && istextfile(s.program)) logpath = s.program;
      else if (!s.document && !editor.empty() && s.program == editor && s.args.size() == 1 && istextfile(s.args[0]))
        logpath = s.args[0];
      if (!logpath.empty()) {
        std::cout << "=== log " << nameonly(logpath) << "\n";
        printlog(logpath);
        continue;
      }
      std::cout << "=== start " << s.program;
      for (const auto& a : s.args) std::cout << " " << a;
      std::cout << "\n";
    }
  }

 private:
  std::size_t seen_ = 0;
};

printer out;

// Passes every message box on to the forms layer's handler after printing it.
class echomessages : public sys::messagehandler {
 public:
  explicit echomessages(sys::messagehandler& inner) : inner_(inner) {}
  int show(const sys::messagerequest& r) override {
    out.message(r.text);
    return inner_.show(r);
  }

 private:
  sys::messagehandler& inner_;
};

// ---- the test-only command ------------------------------------------------
// A small command in the newer form: a dialog made once that keeps its
// answers, an input check on OK, a log and a saved dataset.

class TTestDriverDlg : public tform {
 public:
  TTestDriverDlg() : tform("TTestDriverDlg", "Test Driver") {
    setflow(tflow::grid, 2);
    OutputFn = addlabelled<tedit>("Label1", "Output dataset:", "OutputFn", "testdriver");
    Nodes = addlabelled<tspinedit>("Label2", "Nodes:", "Nodes", 3, 1, 100);
    Value = addlabelled<tedit>("Label3", "Value:", "Value", "1");
    OKBtn = buttons().add<tbutton>("OKBtn", "OK", mrok);
    OKBtn->setdefault(true);
    CancelBtn = buttons().add<tbutton>("CancelBtn", "Cancel", mrcancel);
    CancelBtn->setcancel(true);
    OKBtn->onclick = [this] {
      if (!checknamegiven(*this, *OutputFn, "output dataset")) return;
      extended v = 0;
      if (strtoextended(Value->text(), v, true, 0) != 0) modalresult = mrnone;
    };
  }
  tedit* OutputFn;
  tspinedit* Nodes;
  tedit* Value;
  tbutton* OKBtn;
  tbutton* CancelBtn;
};

std::unique_ptr<TTestDriverDlg>& testdriverdlg() {
  static std::unique_ptr<TTestDriverDlg> d;
  return d;
}

// Every cell off the diagonal holds the value.
void runtestdriver(const std::string& name, std::int32_t n, extended value) {
  logfile log("Test driver", logbanner);
  log.putstr("Nodes:", std::to_string(n));
  log.putstr("Value:", realstr(0, -3, value));
  tsmatds m;
  m.allocsize(n, n);
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) m.fput(i, j, i == j ? 0 : value);
  m.title = "Test driver";
  if (m.save(name)) {
    log.outfile("Output dataset:", name);
    lastoutput = name;
  }
  log.browse();
}

void publishtestdriver() {
  publishhandler("TestDriver1Click", [](TMainForm& f) {
    auto& dlg = testdriverdlg();
    if (!dlg) dlg = std::make_unique<TTestDriverDlg>();
    if (dlg->showmodal() == mrok) {
      extended v = 0;
      strtoextended(dlg->Value->text(), v, false, 0);
      runtestdriver(trimset(dlg->OutputFn->text(), " "), dlg->Nodes->value(), v);
    }
    f.setlastprocedure("testdriver1click");
    setdefaultfile(lastoutput);
  });
}

}  // namespace

// ---- --describe -------------------------------------------------------------
// What a command asks: its form and every control a script can set or press,
// each with its kind and what it holds when the form opens.

std::string kindof(const tcomponent& c, std::string& value) {
  auto items = [](const std::vector<std::string>& v) {
    std::string t;
    for (const auto& i : v) t += (t.empty() ? "" : " | ") + i;
    return t;
  };
  if (const auto* e = dynamic_cast<const tedit*>(&c)) {
    value = e->text();
    return "box";
  }
  if (const auto* b = dynamic_cast<const tcheckbox*>(&c)) {
    value = b->grayed() ? "grayed" : b->checked() ? "yes" : "no";
    return "check box";
  }
  if (const auto* r = dynamic_cast<const tradiobutton*>(&c)) {
    value = r->checked() ? "yes" : "no";
    return "radio button";
  }
  if (const auto* g = dynamic_cast<const tradiogroup*>(&c)) {
    value = g->itemindex() >= 0 ? g->items()[static_cast<std::size_t>(g->itemindex())] : "";
    return "choice of " + items(g->items());
  }
  if (const auto* k = dynamic_cast<const tcombobox*>(&c)) {
    value = k->text();
    return "list of " + items(k->items());
  }
  if (const auto* l = dynamic_cast<const tlistbox*>(&c)) {
    value.clear();
    for (int i = 0; i < l->count(); ++i)
      if (l->selected(i)) value += (value.empty() ? "" : ", ") + l->items()[static_cast<std::size_t>(i)];
    return std::string(l->multiselect() ? "several of " : "one of ") + items(l->items());
  }
  if (const auto* m = dynamic_cast<const tmemo*>(&c)) {
    value = m->text();
    return "lines";
  }
  if (const auto* s = dynamic_cast<const tspinedit*>(&c)) {
    value = std::to_string(s->value());
    return "whole number";
  }
  if (dynamic_cast<const tbutton*>(&c)) return "button";
  if (dynamic_cast<const tpagecontrol*>(&c)) return "pages";
  return c.canpress() ? "button" : "control";
}

// What the command table's row says of the command as a whole.
std::string describerow(const test::cmdrows::commandrow& row) {
  using namespace test::cmdrows;
  std::string reads;
  auto add = [&](unsigned bit, const char* what) {
    if (row.inputs & bit) reads += (reads.empty() ? "" : ", ") + std::string(what);
  };
  add(net, "a network");
  add(attr, "an attribute");
  add(part, "a partition");
  add(list, "a typed list");
  std::string out = "reads " + (reads.empty() ? std::string("no dataset") : reads) + "\n";
  if (row.saves) out += "writes several datasets, all or none\n";
  const std::string units = row.units;
  if (units == "-") out += "its results are not compared across units\n";
  else if (!units.empty()) {
    std::string how;
    std::istringstream words(units);
    for (std::string w; words >> w;) {
      std::string v = w == "inv"     ? "the same in any unit"
                      : w == "lin"   ? "times the unit"
                      : w == "sq"    ? "times its square"
                      : w == "shift" ? "unchanged when the data are shifted"
                                     : w;
      how += (how.empty() ? "" : "; ") + v;
    }
    out += "results follow the unit of the data: " + how + "\n";
  }
  if (*row.exempt) out += "not checked by the command table: " + std::string(row.exempt) + "\n";
  return out;
}

// What the command table's row says of a box: its meaning and range.
std::string boxmeaning(const test::cmdrows::commandrow* row, const std::string& name) {
  if (!row || name.empty()) return {};
  using test::cmdrows::hasword;
  const std::string boxes = row->boxes;
  if (hasword(boxes, "seed:" + name)) return "seed, any whole number of 32 bits";
  if (auto r = test::cmdrows::declaredrange(boxes, name)) {
    std::string t = "number";
    if (!r->lo.empty()) t += (r->loopen ? " above " : ", at least ") + r->lo;
    if (!r->hi.empty()) t += (r->lo.empty() ? ", at most " : " and at most ") + r->hi;
    return t;
  }
  if (hasword(boxes, "num:" + name)) return "number";
  if (hasword(boxes, "text:" + name)) return "text";
  return {};
}

std::string describeform(const tform& f, const test::cmdrows::commandrow* row) {
  std::string out = "form " + f.classname() + " " + quotetext(trimset(f.caption(), " ")) + "\n";
  std::string outputs;
  for (const auto& c : f.components()) {
    if (!c->canset() && !c->canpress()) continue;
    std::string caption = trimset(stripaccel(c->caption()), " ");
    if (const auto* t = dynamic_cast<const tcontrol*>(c.get()); t && caption.empty()) caption = captionfor(*t);
    if (c->name.empty() && caption.empty()) continue;
    std::string value;
    std::string kind = kindof(*c, value);
    out += "  " + (c->name.empty() ? std::string("-") : c->name);
    if (!caption.empty()) out += " " + quotetext(caption);
    out += ": " + kind;
    std::string meaning = boxmeaning(row, c->name);
    if (const auto* e = dynamic_cast<const tedit*>(c.get()); e && e->namesoutput) {
      meaning = "names an output";
      outputs += (outputs.empty() ? "" : ", ") + quotetext(caption.empty() ? c->name : caption);
    }
    if (!meaning.empty()) out += " (" + meaning + ")";
    if (kind != "button" && kind != "pages") out += " = " + quotetext(value);
    if (const auto* t = dynamic_cast<const tcontrol*>(c.get()); t && !t->usable()) out += " (disabled)";
    out += "\n";
  }
  out += "outputs: " + (outputs.empty() ? std::string("none named by a box") : outputs) + "\n";
  return out;
}

// The lines of an algebra script; "-" is standard input.
bool readalgebrascript(const std::string& file, std::vector<std::string>& lines) {
  auto take = [&](std::istream& in) {
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
  };
  if (file == "-") {
    take(std::cin);
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  take(in);
  return true;
}

int main(int argc, char** argv) {
  std::string cwd, config, answersfile, clock, algebrafile, describe;
  bool algebra = false;
  std::vector<std::string> handlers;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--cwd") {
      if (!value(cwd)) return usage("--cwd needs a folder");
    } else if (a == "--config") {
      if (!value(config)) return usage("--config needs a folder");
    } else if (a == "--answers") {
      if (!value(answersfile)) return usage("--answers needs a file");
    } else if (a == "--clock") {
      if (!value(clock)) return usage("--clock needs a time");
    } else if (a == "--algebra") {
      if (!value(algebrafile)) return usage("--algebra needs a file or -");
      algebra = true;
    } else if (a == "--describe") {
      if (!value(describe)) return usage("--describe needs a handler");
      handlers.push_back(describe);
    } else if (a == "--help" || a == "-h") {
      std::cout << usagetext;
      return 0;
    } else if (a.rfind("--", 0) == 0) {
      return usage("unknown option " + a);
    } else {
      handlers.push_back(a);
    }
  }

  if (!config.empty()) {
    config = absolute(config);
    sys::createfolder(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  std::vector<std::string> algebralines;
  if (algebra && !readalgebrascript(algebrafile, algebralines))
    return usage("cannot read the algebra script " + algebrafile);
  std::string answers;
  if (!answersfile.empty()) {
    std::ifstream in(answersfile, std::ios::binary);
    if (!in) return usage("cannot read the answers file " + answersfile);
    answers.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (!cwd.empty()) {
    cwd = absolute(cwd);
    if (!sys::setcurrentfolder(cwd)) return usage("cannot enter the folder " + cwd);
  }
  if (!clock.empty()) {
    sys::datetime t;
    if (!parseclock(clock, t)) return usage("--clock wants \"YYYY-MM-DD HH:MM:SS\", not " + clock);
    sys::setfixedclock(t);
  }

  sys::setscriptedmode(true);
  application::ensure();  // Qt sees none of our options
  application::prefillfonts();
  echomessages echo(sys::currentmessagehandler());
  sys::setmessagehandler(&echo);
  try {
    queueanswers(answers);
  } catch (const escript& e) {
    std::cerr << "vtrun: " << e.what() << "\n";
    return 2;
  }
  publishtestdriver();
  registerworkbenchcommands();
  if (!describe.empty()) {
    if (handlers.size() != 1) return usage("--describe takes one handler and nothing else");
    if (const menuentry* e = findmenuentry(describe); e && e->path && *e->path)
      std::cout << "command " << e->handler << " (" << menupathtext(*e) << ")\n";
    const test::cmdrows::commandrow* row = test::cmdrows::findrow(describe);
    if (row) std::cout << describerow(*row);
    // The command's first form after the given answers: described, then cancelled.
    queue(answerform("", [row](tform& f) {
      std::cout << describeform(f, row);
      return static_cast<int>(mrcancel);
    }));
  }

  int code = 0;
  TMainForm& main = createmainform();
  auto guarded = [&](auto&& step) {
    try {
      step();
    } catch (const escript& e) {  // no answer for a modal form, or an answer that does not fit
      std::cerr << "vtrun: " << e.what() << "\n";
      code = 2;
    } catch (const std::exception& e) {  // the platform shows what a command let escape
      showerror(e.what());
    }
  };
  guarded([&] {
    main.FormActivate();
    // The working folder as if typed into the folder box after the start.
    if (!cwd.empty()) main.RunChangeDir(cwd);
  });
  for (const auto& h : handlers) {
    if (code != 0) break;
    guarded([&] {
      if (!main.runhandler(h)) {
        std::cerr << "vtrun: no handler is published as " << h << "\n" << nearhandlers(h);
        code = 2;
      }
    });
    out.takestarts();
  }
  // Each algebra line as if typed into the command box and Enter pressed:
  // the pane's new lines, then the messages of the line.
  if (algebra && code == 0) {
    guarded([&] { showalgebrawindow(); });
    std::size_t shown = 0;
    for (const auto& line : algebralines) {
      if (code != 0) break;
      out.holding = true;
      guarded([&] { commanddlg().enterline(line); });
      const auto& pane = commanddlg().session.pane;
      for (; shown < pane.size(); ++shown) std::cout << pane[shown] << "\n";
      out.release();
    }
  }
  out.takestarts();
  std::cout.flush();
  // A save refused (by the disk, or for its name) ends the run with its own status.
  if (code == 0 && sys::savesrefused() > 0) code = sys::exitsaverefused;
  if (code == 0 && pendinganswers() > 0)
    std::cerr << "vtrun: warning: " << pendinganswers() << " answers were not used\n";

  destroymainform();
  testdriverdlg().reset();
  sys::setmessagehandler(nullptr);
  return code;
}
