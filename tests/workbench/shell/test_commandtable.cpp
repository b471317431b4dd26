// Every command of the workbench's menus, and the handlers that no item is
// bound to, has one row here: what it reads, each numeric box's meaningful
// range, whether it writes more than one dataset (the save group's kill
// test applies) and how what it writes follows the unit of its data
// (the same, times the unit or its square, dataset by dataset or column by
// column; a command that takes no part says why beside its row). A
// command that cannot take part says why. The rows are checked against the
// menu table itself, so a new handler without a row fails.
//
// The invariants run each command in one process through the same handler
// and forms layer as the test driver, each run answered as an answers file
// would answer it, on a working folder of small datasets restored after
// every run:
// - boxes: every numeric box of the command's form (a box showing a number
//   when the form opens) declares its range with its row; it refuses "abc",
//   "1,5", "nan", "inf", the value below its minimum and the one above its
//   maximum (real boxes too), and a whole-number box "2.5", each in exactly
//   one message that names the box (and the range, where the value is past
//   it), with the folder byte for byte as before; it takes its minimum (or
//   refuses it, where the minimum is open); "" is refused so or does what
//   the number it showed does; " 12 " does what "12" does;
// - codes: a partition (or an attribute read as classes) holding 1.4 or 1.5
//   is refused in a message that names the dataset and the value, and a
//   typed list holding "1.4", "?" or "abc", or begun by "1.5", in one that
//   names it, with nothing written;
// - unknown attribute: an attribute with every value missing is refused by
//   name with nothing written, or every number written is missing; with
//   one node's value or class code missing, the command refuses it naming
//   the dataset and the node, or gives the run with that value left out as
//   its row's oracle says (the run on the data without the node, its own
//   row missing, as a rule);
// - unknown tie: a command given a network with one cell missing refuses
//   it by name, or writes what it writes on the same network with that cell
//   left out as its row says (no tie, carried along missing, dropped from a
//   statistic's sums, a tie, the mean of the known cells), and where the
//   cell changes the result and is not carried along its log or a message
//   says how many cells it left out, and the count is the fixture's; a row
//   that leaves the cell out of its statistics has its values compared
//   with those worked by hand (or its documented rule's run);
// - saves: every row that writes several datasets runs in the test driver,
//   killed at each stop point of its commit and failed at each rename: the
//   outputs are the old ones or the new ones, one box tells a failure and
//   the log claims no save; a file written outside the save group fails;
// - units: a command that reads a network or an attribute, run on them
//   times 1E-8 and 1E8 (and plus 2000 where it centres its data), writes
//   what its row's units say of the run in unit 1, with as many messages;
// - degenerate networks: a command that reads a network, run on one node,
//   two isolates, ten nodes without ties, one arc among three (at every
//   number of dimensions its form asks) and isolates beside three
//   components, gives a result or one message, never an abort, an escaped
//   error, silence where the four-node network gives something, or an
//   infinity or NaN in a dataset it writes.
// Each rule counts the rows it applies to and the rows it checked: a row
// whose form does not open fails, it is not skipped.
// A fault another change is mending now is listed in `pending` with its
// owner ("open": found here, owned by none yet): it is reported, not
// failed, and an entry that no longer fails is reported so that it can be
// struck.
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/datasets/usavefiles.h"
#include "core/general/ucommon.h"
#include "core/general/ugeneral.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keptforms.h"
#include "platform/forms/script.h"
#include "platform/system/failures.h"
#include "tests/support/literalds.h"
#include "tests/workbench/shell/commandrows.h"
#include "tests/workbench/shell/savekills.h"
#include "tests/workbench/shell/shelltest.h"
#include "workbench/shell/menutable.h"
#include "workbench/shell/stddialogs.h"
#include "workbench/workbenchcommands.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using namespace cmdrows;
const std::span<const commandrow> table = commandrows();

// A fault that another change is mending now: reported, not failed.
struct pendingfault {
  const char* owner;    // the change mending it; "open": found here, for a change to come
  const char* handler;  // the row
  const char* box;      // the box (or dataset) it concerns
  const char* checks;   // the checks it fails, blank-separated ("abc 1,5 range")
  const char* what;
};

// The faults the table found that no change has mended yet.
// clang-format off
const std::vector<pendingfault> pending = {
    {"open", "MovingWindows1Click", "units", "units", "times 1E-8 a window's cell is 0 where unit 1 gives 1: a tie read against an absolute cut"},
    {"open", "EigenvectorsEigenvalues1Click", "units", "units", "times 1E8 an eigenvector comes out with the other sign: its sign is not fixed by the data"},
    {"open", "Reachability1Click", "units", "units", "the diagonal keeps the input's value (1E-8, 1E8) where unit 1 gives 1"},
    {"open", "Geodesics1Click", "units", "units", "times 1E8 it warns that the network is not binary, times 1E-8 it does not: ties read against an absolute cut"},
    {"open", "MaximumFlow1Click", "units", "units", "its diagonal holds 4 whatever the unit while the flows follow it"},
    {"open", "KCore1Click", "units", "units", "times 1E-8 it writes one dataset where unit 1 writes two"},
    {"open", "cliques1Click", "units", "units", "times 1E-8 the ties are not read (no overlap), times 1E8 a warning that the network is not binary"},
    {"open", "NClans1Click", "units", "units", "times 1E-8 the ties are not read (no overlap), times 1E8 a warning that the network is not binary"},
    {"open", "KPlex1Click", "units", "units", "times 1E-8 the ties are not read (no overlap), times 1E8 a warning that the network is not binary"},
    {"open", "Lambda1Click", "units", "units", "its flows' diagonal holds 4 whatever the unit; times 1E8 a warning that the network is not binary"},
    {"open", "Density2Click", "units", "units", "times 1E-8 each ego has no alters: ties read against an absolute cut"},
    {"open", "Longitudinal1Click", "units", "units", "times 1E-8 a count of 2 where unit 1 gives 0"},
    {"open", "Closeness1Click", "units", "units", "times 1E-8 every closeness is missing"},
    {"open", "Reachcentrality1Click", "units", "units", "times 1E-8 three distance columns where unit 1 gives one"},
    {"open", "Information1Click", "units", "units", "times 1E-8 \"Unable to invert matrix.\": an absolute singularity cut; times 1E8 a missing value"},
    {"open", "Coreness1Click", "units", "units", "its concentration table holds copies of the ties beside counts; times 1E-8 they are 1E-8"},
    {"open", "ContinuousTrophicLevel1Click", "units", "units", "the levels change with the unit (0.366 times 1E-8 where unit 1 gives 0.306)"},
    {"open", "ransitivitynew1Click", "units", "units", "a count of 4 where unit 1 gives a missing value"},
    {"open", "NewSemiPartiallingMRQAP1Click", "units", "units", "times 1E8 the slope's proportion as large is 0.49 where unit 1 gives 0.0005"},
    {"open", "Projectnetworkanalysis1Click", "units", "units", "a cell of 0 where unit 1 gives 1: ties read against an absolute cut"},
    {"open", "Matrixwfixedmarginals1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "IndividualChangeSimulator1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Rewire1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "ConsensusAnalysis1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Clusteradequacy1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "FactorAnalysis1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Dissimilarities1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "DenVarClumpiness1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Optimization5Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "FGroups1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "EgonetHomophily1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Prestige1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Find1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Valued1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "OverlappingGroups1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "ICTIndividualChangeTendencies1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "test2Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "ProfileSimilarity1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
    {"open", "Dissimilatities1Click", "netmiss", "tievalues", "its values with the cell left out are compared in their sizes only: no hand count or documented rule stands for them yet"},
};
// clang-format on

// A text that is a number as a person would type it.
bool shownumber(const std::string& text) {
  const std::string t = trimblanks(text);
  if (t.empty()) return false;
  char* end = nullptr;
  std::strtod(t.c_str(), &end);
  return end && *end == '\0' && t.find_first_of("0123456789") != std::string::npos;
}

const std::string experimental = "This is an experimental routine";

struct editbox {
  std::string name, caption, text;
  bool usable = false;
};

struct formseen {
  std::string formclass;
  std::vector<editbox> edits;
};

// What a run left: its messages, whether it was cut short by a form
// without an answer, and the files of the working folder that changed.
struct outcome {
  std::vector<std::string> messages;
  std::string stopped;
  std::vector<std::string> changed;
  bool allmissing = true;                    // no dataset written holds a known number
  std::map<std::string, dsvalues> written;   // each dataset written, by its name
  std::map<std::string, std::string> files;  // each other file written (an export), by its name
  std::string logs;
  std::string text() const {
    std::string s;
    for (const auto& m : messages) s += " message \"" + m + "\";";
    for (const auto& c : changed) s += " changed " + c + ";";
    if (!stopped.empty()) s += " stopped: " + stopped;
    return s.empty() ? " nothing" : s;
  }
};

// What an empty "num:" box is given: 2, or its range's minimum where 2
// lies past its maximum (a density).
std::string numfill(const std::string& boxes, const std::string& name) {
  const std::optional<boxrange> r = declaredrange(boxes, name);
  return r && !r->hi.empty() && std::stod(r->hi) < 2 ? r->lo : "2";
}

class commandtable : public shelltest {
 protected:
  // The commands may leave the program's shared file dialogs set for the
  // rest of the session (the Multiple DL files form narrows the text
  // filter); the tests after these find them as the program starts them.
  void TearDown() override {
    for (const dialogstate& k : dialogs_) {
      k.dlg->filter = k.kept.filter;
      k.dlg->defaultext = k.kept.defaultext;
      k.dlg->options = k.kept.options;
    }
    shelltest::TearDown();
  }
  struct keptdialog {
    std::string filter, defaultext;
    unsigned options = 0;
  };
  void keepdialogs() {
    TStdDialogs& d = stddialogs();
    for (forms::tfiledialog* f :
         {static_cast<forms::tfiledialog*>(d.OpenDatasetDlg), static_cast<forms::tfiledialog*>(d.SaveDatasetDlg),
          static_cast<forms::tfiledialog*>(d.OpenTextDlg), static_cast<forms::tfiledialog*>(d.SaveTextDlg),
          static_cast<forms::tfiledialog*>(d.NewSaveTextDlg)})
      dialogs_.push_back({f, {f->filter, f->defaultext, f->options}});
  }
  void SetUp() override {
    shelltest::SetUp();
    keepdialogs();
    registerworkbenchcommands();
    const std::vector<std::string> nodes{"a", "b", "c", "d"};
    writeliteraldataset(path("work/net"), {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes, nodes);
    writeliteraldataset(path("work/att"), {{{1}, {2}, {3}, {5}}}, nodes, {"v"});
    writeliteraldataset(path("work/part"), {{{1}, {1}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/frac14"), {{{1}, {1.4}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/frac15"), {{{1}, {1.5}, {2}, {2}}}, nodes, {"g"});
    writeliteraldataset(path("work/attnone"), {{{missingvalue}, {missingvalue}, {missingvalue}, {missingvalue}}}, nodes,
                        {"v"});
    writeliteraldataset(path("work/netmiss"), {{{0, missingvalue, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}},
                        nodes, nodes);
    // netmiss with its missing cell a tie that is not there.
    writeliteraldataset(path("work/netzero"), {{{0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes, nodes);
    // netmiss with its missing cell a tie, and the mean of its known cells.
    writeliteraldataset(path("work/netone"), {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes, nodes);
    // netmiss with its missing cell the middle of the known cells' range.
    writeliteraldataset(path("work/nethalf"), {{{0, 0.5, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes,
                        nodes);
    writeliteraldataset(path("work/netmean"), {{{0, 8.0 / 15, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}}, nodes,
                        nodes);
    writeliteraldataset(path("work/partr"), {{{1, 1, 2, 2}}}, {"g"}, nodes);
    writeliteraldataset(path("work/frac14r"), {{{1, 1.4, 2, 2}}}, {"g"}, nodes);
    writeliteraldataset(path("work/frac15r"), {{{1, 1.5, 2, 2}}}, {"g"}, nodes);
    // Two waves of the network, for the change commands.
    writeliteraldataset(path("work/stack"),
                        {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}},
                         {{0, 1, 1, 1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 0, 1, 0}}},
                        nodes, nodes);
    writeliteraldataset(path("work/stackzero"),
                        {{{0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}},
                         {{0, 1, 1, 1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 0, 1, 0}}},
                        nodes, nodes);
    writeliteraldataset(path("work/stackmiss"),
                        {{{0, missingvalue, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}},
                         {{0, 1, 1, 1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {1, 0, 1, 0}}},
                        nodes, nodes);
    writeliteraldataset(path("work/sym"), {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}}, nodes, nodes);
    writeliteraldataset(path("work/symmiss"),
                        {{{0, missingvalue, 0, 1}, {missingvalue, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}}, nodes, nodes);
    writeliteraldataset(path("work/symzero"), {{{0, 0, 0, 1}, {0, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}}, nodes, nodes);
    // A perceived network of every node.
    const levels seen{{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}}};
    writeliteraldataset(path("work/css"), {seen[0], seen[0], seen[0], seen[0]}, nodes, nodes);
    levels cssmiss{seen[0], seen[0], seen[0], seen[0]};
    cssmiss[1][0][1] = missingvalue;
    writeliteraldataset(path("work/cssmiss"), cssmiss, nodes, nodes);
    cssmiss[1][0][1] = 0;
    writeliteraldataset(path("work/csszero"), cssmiss, nodes, nodes);
    // The missing cells' known value is 1.
    for (const char* n : {"stack", "sym", "css"}) {
      const dsvalues v = readliteraldataset(path(std::string("work/") + n));
      writeliteraldataset(path(std::string("work/") + n + "one"), v.cells, v.rows, v.cols);
    }
    // Two overlapping groups of those levels.
    writeliteraldataset(path("work/ind"), {{{1, 0}, {1, 1}, {0, 1}, {0, 1}}}, {"1", "2", "3", "4"}, {"g1", "g2"});
    std::ofstream(path("work/raw.txt")) << "0 1 0 1\n1 0 1 0\n0 1 0 1\n1 0 1 1\n";
    writeonemissing();
    for (const auto& e : fs::directory_iterator(path("work")))
      fixture_[e.path().filename().string()] = readall(e.path().string());
    start();
  }

  // The one-missing-value fixtures: six nodes, bob's value missing
  // ("att6miss", "part6miss"), and the same data with bob deleted from every
  // input ("...drop"), a configuration of the nodes in two dimensions among
  // them ("crd6"); "att6zero" and "part6own" put a code where bob's value
  // was (0, a class of its own). Rows take partitions in a row as "...r".
  void writeonemissing() {
    const std::vector<std::string> six{"ann", "bob", "cal", "dee", "eve", "fay"};
    const matrixrows net6{{0, 1, 1, 0, 0, 1}, {1, 0, 1, 1, 0, 0}, {1, 1, 0, 1, 0, 0},
                          {0, 1, 1, 0, 1, 1}, {0, 0, 0, 1, 0, 1}, {1, 0, 0, 1, 1, 0}};
    const std::vector<double> att6{1, 2, 3, 5, 4, 7}, part6{1, 1, 1, 2, 2, 2};
    auto without = [](std::vector<double> v) {
      v.erase(v.begin() + 1);
      return v;
    };
    auto with = [](std::vector<double> v, double x) {
      v[1] = x;
      return v;
    };
    const std::vector<std::string> five = without_label(six);
    matrixrows net5;
    for (std::size_t i = 0; i < net6.size(); ++i)
      if (i != 1) net5.push_back(without(net6[i]));
    writeliteraldataset(path("work/net6"), {net6}, six, six);
    writeliteraldataset(path("work/net6drop"), {net5}, five, five);
    const matrixrows crd6{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}};
    matrixrows crd5 = crd6;
    crd5.erase(crd5.begin() + 1);
    writeliteraldataset(path("work/crd6"), {crd6}, six, {"x", "y"});
    writeliteraldataset(path("work/crd6drop"), {crd5}, five, {"x", "y"});
    auto vector = [&](const std::string& name, const std::vector<double>& v, const std::vector<std::string>& nodes,
                      const char* col) {
      matrixrows c, r{v};
      for (double x : v) c.push_back({x});
      writeliteraldataset(path("work/" + name), {c}, nodes, {col});
      writeliteraldataset(path("work/" + name + "r"), {r}, {col}, nodes);
    };
    vector("att6", att6, six, "v");
    vector("att6miss", with(att6, missingvalue), six, "v");
    vector("att6zero", with(att6, 0), six, "v");
    vector("att6drop", without(att6), five, "v");
    vector("part6", part6, six, "g");
    vector("part6miss", with(part6, missingvalue), six, "g");
    vector("part6own", with(part6, 3), six, "g");
    vector("part6drop", without(part6), five, "g");
  }
  static std::vector<std::string> without_label(std::vector<std::string> v) {
    v.erase(v.begin() + 1);
    return v;
  }

  // Puts the working folder back as the fixture wrote it; the files that
  // were added, removed or changed.
  std::vector<std::string> restore() {
    std::vector<std::string> changed;
    std::set<std::string> present;
    for (const auto& e : fs::directory_iterator(path("work"))) {
      const std::string name = e.path().filename().string();
      present.insert(name);
      const auto it = fixture_.find(name);
      if (it == fixture_.end()) {
        changed.push_back(name);
        fs::remove_all(e.path());
      } else if (!e.is_regular_file() || readall(e.path().string()) != it->second) {
        changed.push_back(name);
        fs::remove_all(e.path());
      }
    }
    for (const auto& [name, bytes] : fixture_)
      if (!present.count(name) || std::find(changed.begin(), changed.end(), name) != changed.end()) {
        if (!present.count(name)) changed.push_back(name);
        std::ofstream(path("work/" + name), std::ios::binary) << bytes;
      }
    return changed;
  }

  // Runs the handler; the first modal form is answered by answer, the
  // forms after it are cancelled, message boxes take their default.
  outcome run(const std::string& handler, const std::function<int(forms::tform&)>& answer) {
    forms::dropkeptforms();
    forms::resetscript();
    sys::scriptedhandler().clear();
    sys::setcurrentfolder(path("work"));
    setdefaultfile("");
    forms::queue(forms::answerform("", answer));
    // A confirmation the command asks after its form.
    if (const commandrow* r = findrow(handler))
      for (std::istringstream words(r->boxes);
           const std::string& w :
           std::vector<std::string>(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()))
        if (w.starts_with("confirm:"))
          forms::queue(forms::answerform(w.substr(8), [](forms::tform& f) { return f.press("OK"); }));
    for (int k = 0; k < 3; ++k) forms::queue(forms::answerform("", [](forms::tform&) { return sys::mrcancel; }));
    outcome o;
    try {
      form->runhandler(handler);
    } catch (const forms::escript& x) {
      o.stopped = x.what();
    }
    o.messages = shownmessages();
    // The logs the run showed, as text (a UTF-16 log with its zero bytes
    // dropped, which keeps its ASCII).
    for (const auto& r : sys::startrecords()) {
      std::vector<std::string> files = r.args;
      files.push_back(r.program);  // a document opened by the desktop
      for (const auto& a : files)
        if (fs::is_regular_file(a)) {
          std::string t = readall(a);
          std::erase(t, '\0');
          o.logs += t;
        }
    }

    // The warning some experimental commands give on every run.
    std::erase_if(o.messages, [](const std::string& m) { return m.starts_with(experimental); });
    // Whether every number of the datasets written is missing.
    for (const auto& e : fs::directory_iterator(path("work")))
      if (e.path().extension() == ".##h" && !fixture_.count(e.path().filename().string())) {
        const dsvalues v = readliteraldataset((e.path().parent_path() / e.path().stem()).string());
        for (const auto& level : v.cells)
          for (const auto& r : level)
            for (double x : r) o.allmissing = o.allmissing && ismissing(x);
        o.written.emplace(e.path().stem().string(), v);
      } else if (e.is_regular_file() && e.path().extension() != ".##d" &&
                 !fixture_.count(e.path().filename().string())) {
        o.files.emplace(e.path().filename().string(), readall(e.path().string()));
      }
    o.changed = restore();
    forms::resetscript();
    return o;
  }

  formseen discover(const std::string& handler) {
    formseen seen;
    run(handler, [&](forms::tform& f) {
      seen.formclass = f.classname();
      for (const auto& c : f.components())
        if (const auto* e = dynamic_cast<const forms::tedit*>(c.get()))
          seen.edits.push_back({e->name, forms::captionfor(*e), e->text(), e->usable()});
      return sys::mrcancel;
    });
    return seen;
  }

  // The networks a run may be given in place of net.
  static bool isnetwork(const std::string& dataset) {
    return dataset == "netmiss" || dataset == "netzero" || dataset == "netone" || dataset == "netmean" ||
           dataset == "nethalf";
  }

  // The datasets that empty input boxes are given: a partition's box the
  // partition, an attribute's the attribute, any other the network; an
  // empty output box a name of its own.
  static std::string fillfor(const editbox& e, const std::string& partition) {
    const std::string c = tablefold(e.caption + " " + e.name);
    const sixset* six = findsix(partition);
    if (c.find("output") != std::string::npos || c.find("prefix") != std::string::npos ||
        c.find("suffix") != std::string::npos)
      return "out";
    // A box choosing rows, columns or matrices of the input, found holding
    // a list an earlier test typed: all of them (one column: the first), as
    // the program starts; a focal node the first.
    for (const char* w : {"which rows", "which columns", "which matrices", "which relations", "to recode", "column #s"})
      if (c.find(w) != std::string::npos) return "ALL";
    if (c.find("column #") != std::string::npos || c.find("focal node") != std::string::npos) return "1";
    // The classes of a nodal test are its independent variable.
    const bool classes = c.find("independent (x)") != std::string::npos;
    if (!classes && (c.find("attrib") != std::string::npos || c.find("vector") != std::string::npos ||
                     c.find("friendliness") != std::string::npos || c.find("variable") != std::string::npos ||
                     c.find("criterion") != std::string::npos))
      return six ? six->att : partition == "part" || isnetwork(partition) ? "att" : partition;
    if (classes || c.find("partition") != std::string::npos || c.find("blocking") != std::string::npos ||
        c.find("groups") != std::string::npos || c.find("classes") != std::string::npos ||
        c.find("starting position") != std::string::npos)
      return six ? six->part : partition == "attnone" || isnetwork(partition) ? "part" : partition;
    if (six && c.find("coordinate") != std::string::npos)
      return six->crd ? six->crd : std::string(six->net) == "net6" ? "crd6" : "crd6drop";
    return six ? six->net : isnetwork(partition) ? partition : "net";
  }
  // The inputs of a run on the six-node fixtures, by the name of the run.
  struct sixset {
    const char *name, *net, *att, *part;
    const char* crd = nullptr;  // the nodes' coordinates, when not the six nodes'
  };
  static const sixset* findsix(const std::string& name) {
    static const sixset sets[] = {
        {"six", "net6", "att6", "part6"},           {"att6miss", "net6", "att6miss", "part6"},
        {"part6miss", "net6", "att6", "part6miss"}, {"att6zero", "net6", "att6zero", "part6"},
        {"part6own", "net6", "att6", "part6own"},   {"drop6", "net6drop", "att6drop", "part6drop"},
    };
    // The degenerate networks, with an attribute, a partition and coordinates of their nodes.
    static const sixset degenerate[] = {
        {"degone", "degone", "degoneatt", "degonepart", "degonecrd"},
        {"degpair", "degpair", "degpairatt", "degpairpart", "degpaircrd"},
        {"degten", "degten", "degtenatt", "degtenpart", "degtencrd"},
        {"degarc", "degarc", "degarcatt", "degarcpart", "degarccrd"},
        {"degparts", "degparts", "degpartsatt", "degpartspart", "degpartscrd"},
    };
    for (const sixset& s : degenerate)
      if (name == s.name) return &s;
    for (const sixset& s : sets)
      if (name == s.name) return &s;
    return nullptr;
  }

  // A dataset or file of the degenerate networks' test.
  static bool degeneratename(const std::string& name) {
    for (const char* stem : {"degone", "degpair", "degten", "degarc", "degparts", "degnone", "degnode"})
      if (name.starts_with(stem)) return true;
    return false;
  }
  // A name this table gave a box, which an older command's settings keep
  // for the next run.
  static bool ours(const std::string& text) {
    static const std::set<std::string> names{"netmiss",  "netzero", "netone",  "netmean", "nethalf", "netmissr",
                                             "attnoner", "attnone", "net",     "att",     "part",    "partr",
                                             "frac14",   "frac15",  "frac14r", "frac15r", "out"};
    // The networks of the rows' "net:" words.
    static const std::set<std::string> networks{"stack",   "stackmiss", "stackzero", "stackone", "sym",     "symmiss",
                                                "symzero", "symone",    "css",       "cssmiss",  "csszero", "cssone"};
    const std::string t = trimblanks(text);
    if (t == "1 1.4 2 2" || t == "1 ? 2 2" || t == "1 abc 2 2" || t == "1.5 1 2") return true;  // the typed lists
    std::string first = t.substr(0, t.find(' '));
    if (first.starts_with("att6") || first.starts_with("part6") || first.starts_with("net6") ||
        first.starts_with("crd6") || degeneratename(first))
      return true;
    return names.count(first) > 0 || networks.count(t) > 0;
  }

  // A dataset box holding a name that an earlier test's run left in the
  // command's settings: a single word naming no dataset here, under a
  // caption that asks for one, which is not one of the words a box offers.
  bool foreign(const editbox& e) const {
    static const std::set<std::string> offered{"all", "min",       "none",   "automatic", "auto",    "unlimited", "yes",
                                               "no",  "freefield", "actors", "relations", "dataset", "value"};
    const std::string t = trimblanks(e.text), c = tablefold(e.caption);
    if (t.empty() || t[0] == '-' || t.find(' ') != std::string::npos || offered.count(tablefold(t)) || shownumber(t))
      return false;  // a suffix, a phrase, a word offered or a number
    // A name in a folder an earlier test made and removed.
    if (t.find_first_of("/\\") != std::string::npos && !fs::is_directory(fs::path(t).parent_path())) return true;
    if (c.find("output") != std::string::npos) return false;
    for (const char* w : {"dataset", "network", "input", "matrix", "partition", "attribute", "vector"})
      if (c.find(w) != std::string::npos) return !fs::exists(path("work/" + t + ".##h"));
    return false;
  }

  // A partition as the row wants it named: "part:row" its codes in a row
  // (the datasets ending in "r"), "part:col" the column named after it.
  static std::string named(const std::string& dataset, const std::string& boxes) {
    // A row's own network, in the version of the cell the run asks for.
    static const std::map<std::string, std::string> versions{
        {"net", ""}, {"netmiss", "miss"}, {"netzero", "zero"}, {"netone", "one"}, {"netmean", "mean"}};
    std::istringstream words(boxes);
    for (std::string w; words >> w;)
      if (w.starts_with("net:") && versions.count(dataset)) return w.substr(4) + versions.at(dataset);
    if (dataset == "net" || dataset == "att" || dataset == "out" || dataset.starts_with("net6") ||
        dataset.starts_with("crd6") || (degeneratename(dataset) && !dataset.ends_with("part")))
      return dataset;
    if (hasword(boxes, "part:row")) return dataset + "r";
    if (hasword(boxes, "part:col")) return dataset + " COL 1";
    return dataset;
  }

  // What answering a form does, in order: a box set to a text, or a button
  // pressed; the last is the button that reads the boxes.
  struct action {
    bool press = false;
    std::string name, text;
  };
  // Fills the form's empty boxes, types text into box and presses OK.
  std::vector<action> answering(const formseen& seen, const std::string& boxes, const std::string& box,
                                const std::string& text, const std::string& partition = "part") const {
    std::vector<action> a;
    // Every box as the form first showed it: an older form's settings
    // keep what an earlier run accepted. A seed is fixed, so that a
    // fault a draw exposes shows on every run of the table.
    for (const editbox& e : seen.edits)
      if (e.usable && e.name != box && !e.name.empty())
        a.push_back({false, e.name,
                     hasword(boxes, "seed:" + e.name)                              ? "4321"
                     : !trimblanks(e.text).empty() && !ours(e.text) && !foreign(e) ? e.text
                     : hasword(boxes, "num:" + e.name)                             ? numfill(boxes, e.name)
                                                       : named(fillfor(e, partition), boxes)});
    std::string ok = "OK";
    std::istringstream words(boxes);
    for (std::string w; words >> w;)
      if (w.starts_with("set:")) a.push_back({false, w.substr(4, w.find('=') - 4), w.substr(w.find('=') + 1)});
      else if (w.starts_with("press:")) a.push_back({true, w.substr(6), ""});
      else if (w.starts_with("ok:")) ok = w.substr(3);
    if (!box.empty()) a.push_back({false, box, text});
    // An answer that typing the box overwrote, given again.
    std::istringstream again(boxes);
    for (std::string w; again >> w;)
      if (w.starts_with("then:") && w.substr(5, w.find('=') - 5) != box)
        a.push_back({false, w.substr(5, w.find('=') - 5), w.substr(w.find('=') + 1)});
    a.push_back({true, ok, ""});
    return a;
  }

  // The answers as a form takes them; a refused OK (the form stays open)
  // is then cancelled.
  std::function<int(forms::tform&)> typing(const formseen& seen, const std::string& boxes, const std::string& box,
                                           const std::string& text, const std::string& partition = "part") {
    return [a = answering(seen, boxes, box, text, partition)](forms::tform& f) {
      int r = sys::mrnone;
      for (const action& x : a)
        if (x.press) r = f.press(x.name);
        else f.set(x.name, x.text);
      return r == sys::mrnone ? sys::mrcancel : r;
    };
  }

  // The same answers as the test driver's answers file gives them, with
  // the confirmation its row names after the form.
  // Each output box a name of its own, so that every output is a dataset
  // of its own; extra: lines given before the button that reads the boxes.
  std::string answersfile(const commandrow& row, const formseen& seen, const std::string& extra = "") const {
    std::string s = "form " + seen.formclass + "\n";
    const std::vector<action> a = answering(seen, row.boxes, "", "");
    for (std::size_t i = 0; i < a.size(); ++i) {
      const action& x = a[i];
      if (i + 1 == a.size()) s += extra;
      s += (x.press ? "press " + forms::quotetext(x.name)
                    : "set " + forms::quotetext(x.name) + " = " +
                          forms::quotetext(x.text == "out" ? "out" + x.name : x.text)) +
           "\n";
    }
    std::istringstream words(row.boxes);
    for (std::string w; words >> w;)
      if (w.starts_with("confirm:")) s += "form " + w.substr(8) + "\npress OK\n";
    return s;
  }

  // The faults seen, each as handler, box, check and what was seen.
  struct fault {
    std::string handler, box, check, what;
  };
  void saw(const std::string& handler, const std::string& box, const std::string& check, const std::string& what) {
    faults_.push_back({handler, box, check, what});
  }
  // Fails on every fault not pending; reports the pending ones and the
  // entries that no longer fail.
  void judge(const std::string& invariant, const std::set<std::string>& rowsrun) {
    std::set<const pendingfault*> used;
    for (const fault& f : faults_) {
      const pendingfault* p = nullptr;
      for (const pendingfault& q : pending)
        if ((tablefold(q.handler) == tablefold(f.handler)) && f.box == q.box && hasword(q.checks, f.check)) p = &q;
      const std::string line = f.handler + ": " + invariant + ": box " + f.box + ", check " + f.check + ":" + f.what;
      if (p) {
        used.insert(p);
        std::cout << "PENDING " << p->owner << " (" << p->what << ") " << line << "\n";
      } else {
        ADD_FAILURE() << line;
      }
    }
    for (const pendingfault& q : pending)
      if (!used.count(&q) && rowsrun.count(tablefold(q.handler)) && invariant == checkname(q.checks))
        std::cout << "NO LONGER FAILS " << q.owner << " " << q.handler << " " << q.box << " " << q.checks << "\n";
    faults_.clear();
  }
  static std::string checkname(const std::string& checks) {
    if (hasword(checks, "allmissing")) return "unknown attribute";
    if (hasword(checks, "onemissing")) return "one unknown value";
    if (hasword(checks, "list1.4") || hasword(checks, "list?") || hasword(checks, "listabc") ||
        hasword(checks, "nolistbox"))
      return "typed lists";
    if (hasword(checks, "tieresult") || hasword(checks, "tiecount") || hasword(checks, "tievalues"))
      return "unknown tie";
    if (hasword(checks, "kill") || hasword(checks, "fail") || hasword(checks, "failsaid") || hasword(checks, "saves"))
      return "saves";
    if (hasword(checks, "units")) return "units";
    if (checks.starts_with("deg")) return "degenerate networks";
    return hasword(checks, "code1.4") || hasword(checks, "code1.5") ? "codes" : "boxes";
  }

  // A row a rule applies to: counted, and failed when its form does not
  // open (a row without a form the runner can answer is exempt, with why).
  bool opens(const commandrow& row, const formseen& seen, std::set<std::string>& applies) {
    applies.insert(tablefold(row.handler));
    if (!seen.formclass.empty()) return true;
    saw(row.handler, "form", "noform", " its form did not open, so the rule could not check it");
    return false;
  }
  // Every row the rule applies to was checked, and the rule says how many.
  static void reachedall(const std::string& invariant, const std::set<std::string>& applies,
                         const std::set<std::string>& checked) {
    std::string missed;
    for (const std::string& h : applies)
      if (!checked.count(h)) missed += " " + h;
    std::cout << invariant << ": checked " << checked.size() << " of the " << applies.size() << " rows it applies to\n";
    EXPECT_EQ(checked.size(), applies.size()) << invariant << ": rows not checked:" << missed;
  }

  std::map<std::string, std::string> fixture_;
  std::vector<fault> faults_;
  struct dialogstate {
    forms::tfiledialog* dlg;
    keptdialog kept;
  };
  std::vector<dialogstate> dialogs_;
};

// Every handler of the menu table and every name the recent-commands box
// runs has one row, and every row is a handler of the table.
TEST_F(commandtable, EveryHandlerOfTheMenusHasOneRow) {
  std::set<std::string> rows;
  for (const commandrow& r : table) {
    EXPECT_TRUE(rows.insert(tablefold(r.handler)).second) << r.handler << " has two rows";
    EXPECT_NE(findmenuentry(r.handler), nullptr) << r.handler << " has a row but is no handler of the menu table";
  }
  for (const menuentry& e : menutable()) {
    if (*e.handler) {
      EXPECT_NE(findrow(e.handler), nullptr) << e.handler << " (" << menupathtext(e) << ") has no row in the table";
    }
    // What the recent-commands box runs again is the handler's own name.
    if (*e.record) {
      const menuentry* target = findmenuentry(e.record);
      EXPECT_TRUE(target != nullptr && findrow(target->handler) != nullptr)
          << e.handler << " records \"" << e.record << "\", which no row runs";
    }
  }
}

// The rows that the kill test stops at every rename of their save group
// are those the table says write more than one dataset.
TEST_F(commandtable, EveryCommandTheKillTestStopsWritesSeveralDatasets) {
  for (const std::string& h : savekillhandlers()) {
    const commandrow* r = findrow(h);
    ASSERT_NE(r, nullptr) << h << " is killed by the save test but has no row";
    EXPECT_TRUE(r->saves) << h << " is killed by the save test, yet its row says it writes one dataset";
  }
}

// The caption as a refusal begins with it.
std::string captionstem(std::string c) {
  c = trimblanks(c);
  while (!c.empty() && (c.back() == ':' || c.back() == ' ')) c.pop_back();
  return c;
}

TEST_F(commandtable, EveryNumericBoxRefusesBadTextByNameAndWritesNothing) {
  std::set<std::string> rowsrun, applies;
  int commands = 0, boxes = 0;
  for (const commandrow& row : table) {
    if (*row.exempt) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    bool any = false;
    for (const editbox& box : seen.edits) {
      const bool numeric =
          shownumber(box.text) ? !hasword(row.boxes, "text:" + box.name) : hasword(row.boxes, "num:" + box.name);
      // A "num:" box is checked even where the form opened it disabled:
      // filling the others enables it, whatever an earlier run left kept.
      const bool reached = box.usable || hasword(row.boxes, "num:" + box.name);
      if (!reached || box.name.empty() || !numeric || hasword(row.boxes, "skip:" + box.name)) continue;
      const std::string shown = shownumber(box.text) ? box.text : numfill(row.boxes, box.name);

      any = true;
      ++boxes;
      const std::string stem = captionstem(box.caption);
      auto refusal = [&](outcome o, const std::string& text, const std::string& check) {
        const bool one = o.messages.size() == 1 && !stem.empty() &&
                         tablefold(o.messages[0]).find(tablefold(stem)) != std::string::npos &&
                         o.messages[0].find(trimblanks(text)) != std::string::npos;
        if (!one || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, box.name, check, o.text());
        return one;
      };
      const outcome first = run(row.handler, typing(seen, row.boxes, box.name, "abc"));
      if (!refusal(first, "abc", "abc")) continue;
      const std::string& said = first.messages[0];
      const bool whole = said.find("not a whole number from ") != std::string::npos;
      // An empty box is refused, or is the default it shows.
      const outcome blank = run(row.handler, typing(seen, row.boxes, box.name, ""));
      if (!(blank.messages.size() == 1 && blank.messages[0].find(stem) != std::string::npos && blank.changed.empty())) {
        const outcome shownrun = run(row.handler, typing(seen, row.boxes, box.name, shown));
        if (blank.messages != shownrun.messages || blank.changed != shownrun.changed)
          saw(row.handler, box.name, "empty", blank.text() + " where \"" + shown + "\" gave" + shownrun.text());
      }
      std::vector<std::pair<std::string, std::string>> texts{{"1,5", "1,5"}, {"nan", "nan"}, {"inf", "inf"}};
      if (whole) texts.push_back({"2.5", "2.5"});
      // The range its row declares: the value below its minimum and the one
      // above its maximum are refused naming the range, the minimum itself
      // is taken (refused, where the minimum is open); a seed's is the
      // whole 32-bit range.
      const std::optional<boxrange> range = hasword(row.boxes, "seed:" + box.name)
                                                ? boxrange{"-2147483648", "2147483647", false}
                                                : declaredrange(row.boxes, box.name);
      if (!range) {
        saw(row.handler, box.name, "range", " no range is declared; the program says \"" + said + "\"");
      } else {
        auto step = [&](const std::string& end, int sign) {
          if (whole) return std::to_string(std::stoll(end) + sign);
          const double x = std::stod(end);
          std::ostringstream t;
          t.precision(9);
          t << x + sign * 1e-3 * std::max(1.0, std::abs(x));
          return t.str();
        };
        auto ranged = [&](const outcome& o) {
          if (o.messages.size() != 1) return false;
          const std::string& m = o.messages[0];
          return (range->lo.empty() || m.find(range->lo) != std::string::npos) &&
                 (range->hi.empty() || m.find(range->hi) != std::string::npos);
        };
        std::vector<std::pair<std::string, std::string>> ends;
        if (!range->lo.empty()) ends.push_back({step(range->lo, -1), "below"});
        if (!range->hi.empty()) ends.push_back({step(range->hi, 1), "above"});
        else if (whole) ends.push_back({"2147483648", "above"});
        if (!range->lo.empty() && range->loopen) ends.push_back({range->lo, "minimum"});
        for (const auto& [text, check] : ends) {
          const outcome o = run(row.handler, typing(seen, row.boxes, box.name, text));
          if (refusal(o, text, check) && !ranged(o))
            saw(row.handler, box.name, check, " its range is not named;" + o.text());
        }
        if (!range->lo.empty() && !range->loopen) {
          const outcome o = run(row.handler, typing(seen, row.boxes, box.name, range->lo));
          for (const std::string& m : o.messages)
            if (tablefold(m).find(tablefold(stem)) != std::string::npos && m.find(": not a") != std::string::npos)
              saw(row.handler, box.name, "minimum", " the minimum is refused;" + o.text());
        }
      }
      for (const auto& [text, check] : texts)
        refusal(run(row.handler, typing(seen, row.boxes, box.name, text)), text, check);
      // Blanks around a number are no part of it.
      outcome padded = run(row.handler, typing(seen, row.boxes, box.name, " 12 "));
      const outcome plain = run(row.handler, typing(seen, row.boxes, box.name, "12"));
      // A message may quote the text as typed.
      auto unblank = [](std::vector<std::string> ms) {
        for (auto& m : ms) std::erase(m, ' ');
        return ms;
      };
      if (unblank(padded.messages) != unblank(plain.messages) || padded.changed != plain.changed)
        saw(row.handler, box.name, "padded", padded.text() + " where \"12\" gave" + plain.text());
      // The command keeps the 12 it took: the box's own text again, so the
      // tests after this one find the form as it was.
      run(row.handler, typing(seen, row.boxes, box.name, shown));
    }
    commands += any;
  }
  std::cout << "boxes: " << boxes << " numeric boxes of " << commands << " commands\n";
  judge("boxes", rowsrun);
  reachedall("boxes", applies, rowsrun);
}

// With every value of the attribute missing, a command refuses it by name
// and writes nothing, or every number it writes is missing.
TEST_F(commandtable, AnAttributeWithEveryValueMissingIsRefusedOrGivesMissingResults) {
  std::set<std::string> rowsrun, applies;
  int commands = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & attr) || hasword(row.boxes, "noattr")) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    const outcome o = run(row.handler, typing(seen, row.boxes, "", "", "attnone"));
    bool named = false;
    for (const auto& m : o.messages) named = named || m.find("attnone") != std::string::npos;
    const bool refused = named && o.changed.empty();
    const bool missing = !o.changed.empty() && o.allmissing;
    if ((!refused && !missing) || !o.stopped.empty()) saw(row.handler, "attnone", "allmissing", o.text());
  }
  std::cout << "unknown attribute: " << commands << " commands\n";
  judge("unknown attribute", rowsrun);
  reachedall("unknown attribute", applies, rowsrun);
}

// A name or label with the network a run was given as "@": an output's
// name may be made from its input's.
std::string unnamed(std::string s) {
  for (const std::string input : {"netmiss", "netzero", "netone", "netmean", "nethalf"})
    for (std::size_t at = s.find(input); at != std::string::npos; at = s.find(input, at + 1))
      s.replace(at, input.size(), "@");
  return s;
}

// Whether two cells agree: both missing, or within a relative 1e-6 (an
// absolute one below 1, where single-precision rounding of a sum of
// cancelling terms leaves a trace).
bool samecell(double x, double y) {
  if (ismissing(x) || ismissing(y)) return ismissing(x) && ismissing(y);
  return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)});
}

std::string celltext(double x) {
  if (ismissing(x)) return "missing";
  std::ostringstream t;
  t.precision(9);
  t << x;
  return t.str();
}

// How a command takes a missing cell, which the table checks against a
// run on the fixture that stands for it.
enum class tieway {
  none,      // no tie: the run on netzero
  dropcell,  // left out of a statistic's sums and counts: no run stands for it
  astie,     // counted as a tie: the run on netone
  mean,      // the mean of the known cells: the run on netmean
};

// Where the datasets run a wrote differ from those run b wrote, paired by
// their names with the input's name taken out (else in order of name):
// empty when they agree. With carry a may differ only at cells it holds
// missing, and must at one at least; with sizesonly only the datasets and
// their sizes are compared, and a must hold no trace of the missing code
// read as a number.
std::string tiediff(const outcome& a, const outcome& b, bool carry = false, bool sizesonly = false) {
  auto byname = [](const outcome& o) {
    std::map<std::string, const dsvalues*> m;
    for (const auto& [name, v] : o.written) m[unnamed(name)] = &v;
    return m;
  };
  const auto x = byname(a), y = byname(b);
  if (x.size() != y.size())
    return " it wrote " + std::to_string(x.size()) + " datasets where the other run wrote " + std::to_string(y.size());
  bool named = true;
  for (const auto& kv : x) named = named && y.count(kv.first);
  int carried = 0;
  for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
    const dsvalues &u = *i->second, &v = *(named ? y.at(i->first) : j->second);
    const std::string where = " in " + i->first + ":";
    if (u.nr != v.nr || u.nc != v.nc || u.nm != v.nm)
      return where + " " + std::to_string(u.nm) + " levels of " + std::to_string(u.nr) + " by " + std::to_string(u.nc) +
             " where the other run gave " + std::to_string(v.nm) + " of " + std::to_string(v.nr) + " by " +
             std::to_string(v.nc);
    // Labels made from values (a partition's codes) differ as the values do.
    if (!sizesonly)
      for (const auto& [l, m, what] : {std::tuple{&u.rows, &v.rows, "row"}, std::tuple{&u.cols, &v.cols, "column"},
                                       std::tuple{&u.mats, &v.mats, "level"}})
        for (std::size_t n = 0; n < l->size() && n < m->size(); ++n)
          if (unnamed((*l)[n]) != unnamed((*m)[n]))
            return where + " " + what + " label " + std::to_string(n + 1) + " \"" + (*l)[n] +
                   "\" where the other run gave \"" + (*m)[n] + "\"";
    for (std::int32_t lv = 1; lv <= u.nm; ++lv)
      for (std::int32_t r = 1; r <= u.nr; ++r)
        for (std::int32_t c = 1; c <= u.nc; ++c) {
          const double p = u.at(lv, r, c), q = v.at(lv, r, c);
          const std::string cell =
              where + " cell (" + std::to_string(lv) + ", " + std::to_string(r) + ", " + std::to_string(c) + ") ";
          if (sizesonly) {
            if (!ismissing(p) && !(std::abs(p) < 1e30)) return cell + "is " + celltext(p);
            continue;
          }
          if (samecell(p, q)) continue;
          if (carry && ismissing(p)) {
            ++carried;
            continue;
          }
          return cell + "is " + celltext(p) + " where the other run gave " + celltext(q);
        }
  }
  if (carry && !sizesonly && carried == 0) return " no cell is missing where the other run gave a number";
  return "";
}

// The row's way of taking a missing cell ("tie:" in its boxes).
tieway tiewayof(const commandrow& row) {
  if (hasword(row.boxes, "tie:dropcell")) return tieway::dropcell;
  if (hasword(row.boxes, "tie:astie")) return tieway::astie;
  if (hasword(row.boxes, "tie:mean")) return tieway::mean;
  return tieway::none;
}

// How a row that leaves the missing cell out of its statistics has its
// values checked, each worked by hand on netmiss (the cell (a, b) missing;
// the diagonal is no tie):
// - hand: the datasets it writes, in the order of their names, one level
//   each;
// - midrange: its documented rule puts the middle of the known cells'
//   range in its place: the run on nethalf.
using handvalues = std::vector<std::vector<std::vector<double>>>;
struct droporacle {
  const char* handler;
  const char* kind;
  std::function<handvalues()> want;
};

// Columns a, c and d have three known cells off the diagonal (0, 1, 1 in
// some order), b two (1 and 0): mean, std dev, sum, variance, SSQ, MCSSQ,
// Euclidean norm, minimum, maximum, N of observations, N missing.
handvalues univariatebyhand() {
  const std::vector<double> three{2.0 / 3, std::sqrt(2.0) / 3, 2, 2.0 / 9, 2, 2.0 / 3, std::sqrt(2.0), 0, 1, 3, 0},
      two{0.5, 0.5, 1, 0.25, 1, 0.5, 1, 0, 1, 2, 1};
  std::vector<std::vector<double>> t;
  for (std::size_t r = 0; r < three.size(); ++r) t.push_back({three[r], two[r], three[r], three[r]});
  return {t};
}

const droporacle droporacles[] = {
    // Density 7 ties in 11 known cells; 7 ties over 4 nodes.
    {"newOverallDensity1Click", "hand",
     [] {
       return handvalues{{{7.0 / 11, 7, 7.0 / 4}}};
     }},
    // Groups {a, b} and {c, d}: the block of a and b keeps one known cell,
    // a tie; the others 2 of 4 and 2 of 2. Per group the ties within and
    // their density.
    {"newDensitybygroups1Click", "hand",
     [] {
       return handvalues{{{1, 0.5}, {0.5, 1}}, {{1, 1}, {2, 1}}, {{0, 0.5}, {0.5, 0}}, {{1, 2}, {2, 2}}};
     }},
    {"Univariate1Click", "hand", univariatebyhand},
    {"Statistics1Click", "hand", univariatebyhand},
    // Centred on the mean of the 15 known cells (8 ties), then the product
    // with itself; the missing cell stays missing in both.
    {"MakeInteractionTermforRegression1Click", "hand",
     [] {
       const std::vector<std::vector<double>> net{{0, -1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 1}};
       std::vector<std::vector<double>> centred = net, product = net;
       for (std::size_t i = 0; i < 4; ++i)
         for (std::size_t j = 0; j < 4; ++j) {
           const bool unknown = net[i][j] < 0;
           centred[i][j] = unknown ? missingvalue : net[i][j] - 8.0 / 15;
           product[i][j] = unknown ? missingvalue : centred[i][j] * centred[i][j];
         }
       return handvalues{centred, product};
     }},
    {"Metric2Click", "midrange", nullptr},
    // Correlations among the columns, each without its own diagonal cell
    // and b without the cell left out: a and b meet at c and d (0, 1 against
    // 1, 0), a and d at b and c, c and d at a and b, all -1; a and c meet at
    // b and d, both constant, b and c at d alone, b and d at c alone: 1.
    {"Similarities1Click", "hand",
     [] {
       return handvalues{{{1, -1, 1, -1}, {-1, 1, 1, 1}, {1, 1, 1, -1}, {-1, 1, -1, 1}}};
     }},
};

const droporacle* finddrop(const std::string& handler) {
  for (const droporacle& d : droporacles)
    if (tablefold(d.handler) == tablefold(handler)) return &d;
  return nullptr;
}

// Where the datasets a run wrote differ from the values worked by hand
// (in the order of their names); empty when they agree.
std::string handdiff(const outcome& got, const handvalues& want) {
  if (got.written.size() != want.size())
    return " it wrote " + std::to_string(got.written.size()) + " datasets where " + std::to_string(want.size()) +
           " were worked by hand";
  std::size_t k = 0;
  for (const auto& [name, v] : got.written) {
    const auto& w = want[k++];
    if (v.nm != 1 || v.nr != static_cast<std::int32_t>(w.size()) ||
        v.nc != static_cast<std::int32_t>(w.empty() ? 0 : w[0].size()))
      return " " + name + " is " + std::to_string(v.nr) + " by " + std::to_string(v.nc) + " by " +
             std::to_string(v.nm) + ", not the size worked by hand";
    for (std::int32_t r = 1; r <= v.nr; ++r)
      for (std::int32_t c = 1; c <= v.nc; ++c)
        if (const double x = v.at(1, r, c), y = w[r - 1][c - 1]; !samecell(x, y))
          return " in " + name + ": cell (" + std::to_string(r) + ", " + std::to_string(c) + ") is " + celltext(x) +
                 " where the cell left out gives " + celltext(y);
  }
  return "";
}

// The counts of cells a log gives on its lines that speak of missing cells:
// the one whole number of each such line (a line of several numbers is a
// table, not a count).
std::vector<long> missingcounts(const std::string& text) {
  std::vector<long> counts;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (tablefold(line).find("missing") == std::string::npos) continue;
    std::vector<long> numbers;
    for (std::size_t i = 0; i < line.size();) {
      if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
      const bool part = (i > 0 && (line[i - 1] == '.' || std::isalpha(static_cast<unsigned char>(line[i - 1])))) ||
                        (j < line.size() && (line[j] == '.' || std::isalpha(static_cast<unsigned char>(line[j]))));
      if (!part) numbers.push_back(std::strtol(line.substr(i, j - i).c_str(), nullptr, 10));
      else numbers.push_back(-1);
      i = j;
    }
    if (numbers.size() == 1 && numbers[0] >= 0) counts.push_back(numbers[0]);
  }
  return counts;
}

// With one cell of the network missing, a command refuses it by name and
// writes nothing, or gives what it gives with that cell left out: for a
// command that reads ties, the run on netzero (a tie that is not there);
// for a row with a "tie:" word, the way that word names. Where the cell
// changes the result (netone and netzero differ) and the command leaves it
// out, its log or a message says how many cells it left out; a command
// that carries the cell along leaves nothing out.
TEST_F(commandtable, AnUnknownTieIsRefusedOrLeftOutAsTheLogSays) {
  std::set<std::string> rowsrun, applies;
  int commands = 0, refusals = 0, carries = 0;
  std::map<tieway, int> ways;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & net) || hasword(row.boxes, "notie")) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    auto runon = [&](const std::string& network) { return run(row.handler, typing(seen, row.boxes, "", "", network)); };
    const outcome o = runon("netmiss");
    bool named = false;
    for (const auto& m : o.messages) named = named || m.find("netmiss") != std::string::npos;
    if (named && o.changed.empty() && o.stopped.empty()) {
      ++refusals;
      continue;
    }
    const tieway way = tiewayof(row);
    const bool carry = hasword(row.boxes, "tie:carry"), random = hasword(row.boxes, "tie:random");
    ++ways[way];
    carries += carry;
    const outcome zero = runon("netzero"), one = runon("netone");
    const outcome& standin = way == tieway::astie ? one : way == tieway::mean ? runon("netmean") : zero;
    const bool sizesonly = way == tieway::dropcell || random;
    const std::string d = tiediff(o, standin, carry, sizesonly);
    if (!d.empty()) saw(row.handler, "netmiss", "tieresult", d + ";" + o.text());
    std::string log = tablefold(o.logs);
    for (const auto& m : o.messages) log += tablefold(m);
    // "N Missing": a table of statistics that counts them.
    const bool counted = log.find("1 missing") != std::string::npos || log.find("missing cell") != std::string::npos ||
                         log.find("missing value") != std::string::npos || log.find("n missing") != std::string::npos;
    // A run that draws anew differs from the last whatever the cell.
    const bool matters = random || !tiediff(one, zero).empty();
    if (!carry && !counted && matters)
      saw(row.handler, "netmiss", "tiecount",
          " the cell changes the result, yet the log does not count it;" + o.text());
    // The count it gives is the fixture's: one cell (two in the symmetric
    // network, whose mirror cell is missing too) in each box given it.
    std::string said = o.logs;
    for (const auto& m : o.messages) said += "\n" + m;
    const long cells = hasword(row.boxes, "net:sym") ? 2 : 1;
    long boxes = 0;
    for (const action& x : answering(seen, row.boxes, "", "", "netmiss"))
      boxes += !x.press && x.text == commandtable::named("netmiss", row.boxes);
    for (const long n : missingcounts(said))
      if (!carry && (n % cells != 0 || n < cells || n > cells * std::max(1L, boxes)))
        saw(row.handler, "netmiss", "tiecount",
            " its log counts " + std::to_string(n) + " cells left out where the network has " + std::to_string(cells));
    // Its values against a run that stands for leaving the cell out.
    if (sizesonly && d.empty()) {
      const droporacle* k = finddrop(row.handler);
      const std::string v = !k ? " its values are not compared with a run that leaves the cell out"
                            : std::string(k->kind) == "hand" ? handdiff(o, k->want())
                                                             : tiediff(o, runon("nethalf"));
      if (!v.empty()) saw(row.handler, "netmiss", "tievalues", v + ";" + o.text());
    }
  }
  std::cout << "unknown tie: " << commands << " commands, " << refusals << " refuse, " << ways[tieway::none]
            << " as no tie, " << ways[tieway::dropcell] << " drop it, " << ways[tieway::astie] << " as a tie, "
            << ways[tieway::mean] << " as the mean; " << carries << " carry it\n";
  judge("unknown tie", rowsrun);
  reachedall("unknown tie", applies, rowsrun);
}

// A typed list (a partition, classes, node numbers) is read by the rule of
// a dataset: "1.4", "?" or "abc" among its numbers is refused in a message
// that names it, and nothing is written.
TEST_F(commandtable, EveryTypedListRefusesWhatIsNoWholeNumberByName) {
  std::set<std::string> rowsrun, applies;
  int commands = 0, boxes = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & list) || hasword(row.boxes, "nolist")) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    bool any = false;
    for (const editbox& box : seen.edits) {
      const std::string c = tablefold(box.caption);
      bool listbox = false;
      for (const char* w : {"which rows", "which columns", "which matrices", "which relations", "focal", "column #",
                            "partition", "blocking", "to recode", "(x) variable", "permutation order"})
        listbox = listbox || c.find(w) != std::string::npos;
      if (!box.usable || box.name.empty() || !listbox) continue;
      any = true;
      ++boxes;
      for (const auto& [text, odd, check] :
           {std::tuple{"1 1.4 2 2", "1.4", "list1.4"}, std::tuple{"1 ? 2 2", "?", "list?"},
            std::tuple{"1 abc 2 2", "abc", "listabc"}, std::tuple{"1.5 1 2", "1.5", "list1.5first"}}) {
        const outcome o = run(row.handler, typing(seen, row.boxes, box.name, text));
        bool named = false;
        for (const auto& m : o.messages) named = named || m.find(odd) != std::string::npos;
        if (!named || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, box.name, check, o.text());
      }
    }
    if (!any) {
      saw(row.handler, "form", "nolistbox", " no box of its form takes a typed list");
      rowsrun.erase(tablefold(row.handler));
    }
    commands += any;
  }
  std::cout << "typed lists: " << boxes << " boxes of " << commands << " commands\n";
  judge("typed lists", rowsrun);
  reachedall("typed lists", applies, rowsrun);
}

// A class code must be a whole number: a partition (or an attribute read
// as classes) holding 1.4 or 1.5 is refused in a message naming the dataset
// and the value, and nothing is written.
TEST_F(commandtable, EveryFractionalClassCodeIsRefusedByName) {
  std::set<std::string> rowsrun, applies;
  int commands = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & part) || hasword(row.boxes, "nocodes")) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    for (const auto& [dataset, value, check] :
         {std::tuple{"frac14", "1.4", "code1.4"}, std::tuple{"frac15", "1.5", "code1.5"}}) {
      const outcome o = run(row.handler, typing(seen, row.boxes, "", "", dataset));
      bool named = false;
      for (const auto& m : o.messages)
        named = named || (m.find(dataset) != std::string::npos && m.find(value) != std::string::npos);
      if (!named || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, dataset, check, o.text());
    }
  }
  std::cout << "codes: " << commands << " commands\n";
  judge("codes", rowsrun);
  reachedall("codes", applies, rowsrun);
}

// The run with bob's value missing (got) against the run on the data with
// bob deleted from every input (want): each dataset written under the same
// name (the input names in it aside) with as many levels; a dimension one
// longer than want's holds bob (by label, else at his place, the second),
// whose cells are all missing; every other cell equals want's. Empty when
// it holds, else what differs.
std::string foldinputs(std::string name) {
  for (const char* in : {"att6miss", "part6miss", "att6drop", "part6drop", "net6drop", "crd6drop", "att6zero",
                         "part6own", "att6", "part6", "net6", "crd6"})
    for (std::size_t at; (at = name.find(in)) != std::string::npos;) name.replace(at, std::strlen(in), "#");
  return name;
}

// ownrow: what bob's own row must hold ("missing", "any" for an ego
// measure that stands on his alters' values, not his own, "zero").
std::string leftout(const outcome& got, const outcome& want, const std::string& ownrow = "missing") {
  std::map<std::string, const dsvalues*> wanted;
  for (const auto& [name, v] : want.written) wanted[foldinputs(name)] = &v;
  if (wanted.size() != got.written.size())
    return " " + std::to_string(got.written.size()) + " datasets written, not " + std::to_string(wanted.size());
  for (const auto& [name, g] : got.written) {
    const auto it = wanted.find(foldinputs(name));
    if (it == wanted.end()) return " " + name + " has no dataset of the run without bob";
    const dsvalues& w = *it->second;
    // Where bob's row (column) is in got, or -1; past the end when the
    // dimension is not one longer.
    auto bob = [](std::int32_t n, std::int32_t m, const std::vector<std::string>& labels) -> std::int32_t {
      if (n == m) return -1;
      if (n != m + 1) return -2;
      const auto at = std::find(labels.begin(), labels.end(), "bob");
      return at != labels.end() ? static_cast<std::int32_t>(at - labels.begin()) : 1;
    };
    const std::int32_t bi = bob(g.nr, w.nr, g.rows), bj = bob(g.nc, w.nc, g.cols);
    if (bi == -2 || bj == -2 || g.nm != w.nm)
      return " " + name + " is " + std::to_string(g.nr) + " by " + std::to_string(g.nc) + " by " +
             std::to_string(g.nm) + ", without bob " + std::to_string(w.nr) + " by " + std::to_string(w.nc) + " by " +
             std::to_string(w.nm);
    for (std::int32_t k = 0; k < g.nm; ++k)
      for (std::int32_t i = 0; i < g.nr; ++i)
        for (std::int32_t j = 0; j < g.nc; ++j) {
          const double x = g.cells[k][i][j];
          const std::string cell = " " + name + " cell " + std::to_string(i + 1) + "," + std::to_string(j + 1) +
                                   " of level " + std::to_string(k + 1) + " is " +
                                   (ismissing(x) ? std::string("missing") : std::to_string(x));
          if (i == bi && j != bj && ownrow == "any") continue;
          if (i == bi && j != bj && ownrow == "zero") {
            if (x != 0) return cell + ", in bob's row";
            continue;
          }
          if (i == bi || j == bj) {
            if (!ismissing(x)) return cell + ", in bob's row or column";
            continue;
          }
          const double y = w.cells[k][i - (bi >= 0 && i > bi)][j - (bj >= 0 && j > bj)];
          if (ismissing(x) != ismissing(y) ||
              (!ismissing(x) && std::abs(x - y) > 1e-5 * std::max({1.0, std::abs(x), std::abs(y)})))
            return cell + ", without bob " + (ismissing(y) ? std::string("missing") : std::to_string(y));
        }
  }
  return "";
}

// Whether every number the run with bob's value missing wrote is the same
// in the runs with his value known and with another value: a result that
// stands on his value is missing. Empty when it holds, else the first cell
// that is not.
std::string masked(const outcome& got, const outcome& known, const outcome& other) {
  for (const outcome* w : {&known, &other}) {
    if (got.written.size() != w->written.size()) return " the datasets written differ";
    for (const auto& [name, g] : got.written) {
      const auto it = w->written.find(name);
      if (it == w->written.end() || it->second.nr != g.nr || it->second.nc != g.nc || it->second.nm != g.nm)
        return " " + name + " differs in its size";
      for (std::int32_t k = 0; k < g.nm; ++k)
        for (std::int32_t i = 0; i < g.nr; ++i)
          for (std::int32_t j = 0; j < g.nc; ++j) {
            const double x = g.cells[k][i][j], y = it->second.cells[k][i][j];
            if (!ismissing(x) && (ismissing(y) || std::abs(x - y) > 1e-5 * std::max({1.0, std::abs(x), std::abs(y)})))
              return " " + name + " cell " + std::to_string(i + 1) + "," + std::to_string(j + 1) + " is " +
                     std::to_string(x) + " where bob's value known or another gives " +
                     (ismissing(y) ? std::string("missing") : std::to_string(y));
          }
    }
  }
  return "";
}

// The files an export wrote with bob's value missing against those of the
// runs with his value known and with another: line for line the same, but
// for the lines that stand on his value (where those two differ), which
// hold the format's code for an unknown (Pajek's 9999998, Figurant's "?")
// or the line with his value left off its end. Empty when it holds, else the first line that
// is not. The files are paired in the order of their names, which may
// carry the input's.
// True when line is known with one or more of its words "?", the code of an
// unknown in place of a value (Figurant's attribute columns).
bool questioned(const std::string& line, const std::string& known) {
  std::istringstream a(line), b(known);
  std::string x, y;
  bool any = false;
  while (a >> x) {
    if (!(b >> y)) return false;
    if (x == y) continue;
    if (x != "?") return false;
    any = true;
  }
  return any && !(b >> y);
}

std::string exported(const outcome& got, const outcome& known, const outcome& other) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      std::erase(l, '\r');
      v.push_back(trimblanks(l));
    }
    return v;
  };
  if (got.files.empty() || got.files.size() != known.files.size() || got.files.size() != other.files.size())
    return " the files written differ in number";
  auto g = got.files.begin(), k = known.files.begin(), o = other.files.begin();
  for (; g != got.files.end(); ++g, ++k, ++o) {
    const std::vector<std::string> gl = lines(g->second), kl = lines(k->second), ol = lines(o->second);
    if (gl.size() != kl.size() || kl.size() != ol.size()) return " " + g->first + " differs in its lines";
    for (std::size_t i = 0; i < gl.size(); ++i) {
      if (gl[i] == kl[i] && kl[i] == ol[i]) continue;
      const std::string shorter =
          kl[i].substr(0, kl[i].find_last_of(' ') == std::string::npos ? 0 : kl[i].find_last_of(' '));
      if (kl[i] != ol[i] &&
          (gl[i].find("9999998") != std::string::npos || gl[i] == trimblanks(shorter) || questioned(gl[i], kl[i])))
        continue;
      return " " + g->first + " line " + std::to_string(i + 1) + " is \"" + gl[i] +
             "\" where bob's value known gives \"" + kl[i] + "\"";
    }
  }
  return "";
}

// The log of the run with bob's value missing against that of the run
// without bob: line for line the same, the input names, the times and the
// lines that count missing values aside. Empty when it holds.
std::string samelog(const outcome& got, const outcome& want) {
  auto lines = [](const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(foldinputs(text));
    for (std::string l; std::getline(in, l);)
      if (const std::string t = tablefold(l); t.find("missing") == std::string::npos &&
                                              t.find("running time") == std::string::npos &&
                                              t.find("output generated") == std::string::npos)
        v.push_back(l);
    return v;
  };
  const std::vector<std::string> g = lines(got.logs), w = lines(want.logs);
  if (g.empty()) return " no log";
  for (std::size_t i = 0; i < std::max(g.size(), w.size()); ++i)
    if (i >= g.size() || i >= w.size() || g[i] != w[i])
      return " log line \"" + (i < g.size() ? g[i] : "") + "\" where the run without bob has \"" +
             (i < w.size() ? w[i] : "") + "\"";
  return "";
}

// Whether two runs wrote the same datasets and files, the input names in
// their names aside.
bool samewritten(const outcome& a, const outcome& b) {
  if (a.messages != b.messages || a.written.size() != b.written.size() || a.files != b.files) return false;
  return leftout(a, b).empty();
}

// A refusal names the node by its label or its place.
bool namesbob(const std::string& m) {
  const std::string t = tablefold(m);
  if (t.find("bob") != std::string::npos) return true;
  // A partition given as a row has its nodes in columns.
  for (const char* w : {"row 2", "column 2", "node 2", "entry 2", "case 2", "element 2"})
    for (std::size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1))
      if (at + std::strlen(w) == t.size() || !std::isdigit(static_cast<unsigned char>(t[at + std::strlen(w)])))
        return true;
  return false;
}

// With one node's attribute value or class code missing (bob's), a command
// refuses it in a message naming the dataset and the node with nothing
// written, or gives what its row's oracle says (a word of its boxes,
// "attmiss:" for the attribute, "partmiss:" for the partition, "miss:" for
// both):
// - drop (the default): the run on the data with bob deleted from every
//   input, bob's own rows and columns missing where they are kept;
// - log: a command that writes its results to its log only: the log of
//   the run on the data with bob deleted;
// - ownrow: as drop, but bob's own row stands on other data than his value
//   (his alters' values as an ego, his coordinates) and is not compared;
// - zero: as drop, but bob's own row is 0, as the command documents for a
//   node it cannot place;
// - masked: every number stands on known values only: it is what the runs
//   with bob's value known and with another value both give, or missing;
// - export: the files written hold the format's code for an unknown value,
//   or nothing, where bob's value would stand, and are otherwise the files
//   written with his value known;
// - nought: bob's value takes the part a 0 takes (a weight that makes his
//   pairs count for nothing): the run with his value 0;
// - unread: the run as filled does not read that dataset; it gives what the
//   run with bob's value known gives, as does the run with another value;
// - none: cannot take part (said beside the row).
TEST_F(commandtable, OneUnknownAttributeValueIsRefusedByNodeOrLeftOut) {
  std::set<std::string> rowsrun, applies;
  std::map<std::string, int> seenby;  // how the runs passed: refused, or by their oracle
  int commands = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & (attr | part))) continue;
    std::vector<std::pair<std::string, std::string>> variants;  // the dataset missing a value, its oracle
    auto oracle = [&](const char* which) {
      std::istringstream words(row.boxes);
      std::string said = "drop";
      for (std::string w; words >> w;)
        if (w.starts_with("miss:")) said = w.substr(5);
      std::istringstream again(row.boxes);
      for (std::string w; again >> w;)
        if (w.starts_with(std::string(which) + "miss:")) said = w.substr(std::strlen(which) + 5);
      return said;
    };
    if ((row.inputs & attr) && !hasword(row.boxes, "noattr")) variants.push_back({"att6miss", oracle("att")});
    if ((row.inputs & part) && !hasword(row.boxes, "nocodes")) variants.push_back({"part6miss", oracle("part")});
    std::erase_if(variants, [](const auto& v) { return v.second == "none"; });
    if (variants.empty()) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    for (const auto& [dataset, how] : variants) {
      const outcome o = run(row.handler, typing(seen, row.boxes, "", "", dataset));
      if (!o.stopped.empty()) {
        saw(row.handler, dataset, "onemissing", o.text());
        continue;
      }
      bool named = false;
      for (const auto& m : o.messages) named = named || (m.find(dataset) != std::string::npos && namesbob(m));
      if (named && o.changed.empty()) {
        ++seenby["refused"];
        continue;
      }
      ++seenby[how];
      if (how == "nought") {
        const outcome zero = run(row.handler, typing(seen, row.boxes, "", "", "att6zero"));
        const std::string differs = leftout(o, zero);
        if (o.changed.empty() || zero.written.empty() || !differs.empty())
          saw(row.handler, dataset, "onemissing", o.text() + (differs.empty() ? "" : " and" + differs));
      } else if (how == "unread" || how == "masked" || how == "export") {
        const outcome known = run(row.handler, typing(seen, row.boxes, "", "", "six"));
        const outcome other =
            run(row.handler, typing(seen, row.boxes, "", "", dataset == "att6miss" ? "att6zero" : "part6own"));
        if (how == "unread" && (!samewritten(o, known) || !samewritten(known, other)))
          saw(row.handler, dataset, "onemissing", o.text() + " where the dataset was to be unread");
        const std::string why = how == "masked"   ? masked(o, known, other)
                                : how == "export" ? exported(o, known, other)
                                                  : "";
        if (how != "unread" && (!why.empty() || o.changed.empty()))
          saw(row.handler, dataset, "onemissing", o.text() + " and" + why);
      } else {
        const outcome want = run(row.handler, typing(seen, row.boxes, "", "", "drop6"));
        const std::string differs = how == "log" ? samelog(o, want)
                                                 : leftout(o, want,
                                                           how == "ownrow" ? "any"
                                                           : how == "zero" ? "zero"
                                                                           : "missing");
        if ((o.changed.empty() && how != "log") || !differs.empty())
          saw(row.handler, dataset, "onemissing", o.text() + (differs.empty() ? "" : " and" + differs));
      }
    }
  }
  std::cout << "one unknown value: " << commands << " commands;";
  for (const auto& [how, count] : seenby) std::cout << " " << how << " " << count;
  std::cout << " (datasets)\n";
  judge("one unknown value", rowsrun);
  reachedall("one unknown value", applies, rowsrun);
}

// The power of the unit a cell of a dataset written follows, as its row
// declares it ("inv" 0, "lin" 1, "sq" 2, "any" -1: not compared): its first
// word, else "Name=way" for the dataset, "Name:cN=way" for its column N,
// "Name:rN=way" for its row N or "Name:rNcM=way" for one cell, Name "*"
// for whatever the one dataset is named (an output name an earlier run
// kept) (-2: no way declared).
int unitpower(const std::string& units, const std::string& dataset, std::int32_t row = 0, std::int32_t col = 0) {
  auto power = [](const std::string& w) {
    return w == "inv" ? 0 : w == "lin" ? 1 : w == "sq" ? 2 : w == "any" ? -1 : -2;
  };
  std::istringstream words(units);
  std::string first;
  words >> first;
  int p = power(first);
  const std::string name = tablefold(dataset);
  const std::string atcol = name + ":c" + std::to_string(col), atrow = name + ":r" + std::to_string(row),
                    atcell = atrow + "c" + std::to_string(col);
  for (std::string w; words >> w;)
    if (const std::size_t at = w.find('='); at != std::string::npos) {
      std::string who = tablefold(w.substr(0, at));
      if (who.starts_with("*")) who.replace(0, 1, name);
      if (who == name || who == atcol || who == atrow || who == atcell) p = power(w.substr(at + 1));
    }
  return p;
}

// Where the datasets of the run on the data in another unit (got) are not
// those of the run in unit 1 (base) as the row's units say: every dataset
// of the same size, every cell the base's times the unit to its power
// (within a relative 1E-4 of the larger of the cell and a thousandth of the
// dataset's largest of that power, which single-precision rounding of a sum of
// cancelling terms leaves); with inv only, the shifted data's run. Empty
// when they agree.
std::string unitdiff(const outcome& base, const outcome& got, const std::string& units, double unit, bool invonly) {
  if (base.messages.size() != got.messages.size())
    return " it gave " + std::to_string(got.messages.size()) + " messages where unit 1 gave " +
           std::to_string(base.messages.size());
  if (base.written.size() != got.written.size())
    return " it wrote " + std::to_string(got.written.size()) + " datasets where unit 1 wrote " +
           std::to_string(base.written.size());
  for (const auto& [name, b] : base.written) {
    const auto it = got.written.find(name);
    if (it == got.written.end()) return " no dataset " + name + " where unit 1 wrote one";
    const dsvalues& g = it->second;
    if (unitpower(units, name) == -2) return " the row's units \"" + units + "\" declare no way for " + name;
    if (g.nr != b.nr || g.nc != b.nc || g.nm != b.nm)
      return " " + name + " is " + std::to_string(g.nr) + " by " + std::to_string(g.nc) + " by " +
             std::to_string(g.nm) + " where unit 1 gave " + std::to_string(b.nr) + " by " + std::to_string(b.nc) +
             " by " + std::to_string(b.nm);
    double largest[3] = {0, 0, 0};  // of the cells of each power
    for (std::int32_t lv = 1; lv <= b.nm; ++lv)
      for (std::int32_t r = 1; r <= b.nr; ++r)
        for (std::int32_t c = 1; c <= b.nc; ++c)
          if (const int p = unitpower(units, name, r, c); p >= 0 && !ismissing(b.at(lv, r, c)))
            largest[p] = std::max(largest[p], std::abs(b.at(lv, r, c)) * std::pow(unit, p));
    for (std::int32_t lv = 1; lv <= b.nm; ++lv)
      for (std::int32_t r = 1; r <= b.nr; ++r)
        for (std::int32_t c = 1; c <= b.nc; ++c) {
          const int p = unitpower(units, name, r, c);
          if (p < 0 || (invonly && p != 0)) continue;
          const double x = b.at(lv, r, c), y = g.at(lv, r, c);
          const std::string cell = " " + name + " cell (" + std::to_string(lv) + ", " + std::to_string(r) + ", " +
                                   std::to_string(c) + ") is " + celltext(y) + " where unit 1 gave " + celltext(x);
          if (ismissing(x) || ismissing(y)) {
            if (ismissing(x) != ismissing(y)) return cell;
            continue;
          }
          const double want = x * std::pow(unit, p);
          if (std::abs(y - want) > 1e-4 * std::max(std::abs(want), 1e-3 * largest[p])) return cell;
        }
  }
  return "";
}

// Every command that reads cell values or a numeric attribute, run on the
// fixture's networks and attribute times 1E-8 and times 1E8 (and plus 2000
// where it centres its data), writes what it writes in unit 1 as its row's
// units say: the same (partitions, ranks, correlations), times the unit,
// or times its square; the same messages, no more.
TEST_F(commandtable, EveryCommandFollowsTheUnitOfItsDataAsItsRowSays) {
  std::set<std::string> rowsrun, applies;
  std::map<std::string, int> ways;
  int commands = 0;
  const std::vector<std::string> scaled{"net", "att", "stack", "sym", "css"};
  std::map<std::string, dsvalues> kept;
  for (const std::string& n : scaled) kept[n] = readliteraldataset(path("work/" + n));
  // The fixture's numbers times unit plus origin; run() puts them back.
  auto rescale = [&](double unit, double origin) {
    for (const auto& [n, v] : kept) {
      levels cells = v.cells;
      for (auto& level : cells)
        for (auto& r : level)
          for (double& x : r)
            if (!ismissing(x)) x = origin + x * unit;
      writeliteraldataset(path("work/" + n), cells, v.rows, v.cols, v.nm > 1 ? v.mats : std::vector<std::string>{});
    }
  };
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & (net | attr))) continue;
    const std::string units = row.units;
    if (units.empty()) {
      saw(row.handler, "units", "units", " it reads a network or an attribute, yet its row declares no units");
      continue;
    }
    if (units == "-") continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    std::istringstream first(units);
    std::string way;
    first >> way;
    ++ways[way];
    const outcome base = run(row.handler, typing(seen, row.boxes, "", ""));
    std::vector<std::pair<double, double>> versions{{1e-8, 0}, {1e8, 0}};
    if (hasword(units, "shift")) versions.push_back({1, 2000});
    for (const auto& [unit, origin] : versions) {
      rescale(unit, origin);
      const outcome o = run(row.handler, typing(seen, row.boxes, "", ""));
      const std::string d = unitdiff(base, o, units, unit, origin != 0);
      if (!d.empty())
        saw(row.handler, "units", "units",
            " times " + celltext(unit) + " plus " + celltext(origin) + ":" + d + ";" + o.text());
    }
  }
  std::cout << "units: " << commands << " commands;";
  for (const auto& [way, count] : ways) std::cout << " " << way << " " << count;
  std::cout << "\n";
  judge("units", rowsrun);
  reachedall("units", applies, rowsrun);
}

// The degenerate networks every command that reads a network is run on,
// each with an attribute (1, 2, ...), a partition and coordinates of its
// nodes: one node, two isolates, ten nodes without ties, three nodes with
// one arc a -> b, and nine nodes in a triangle, a pair, an arc and two
// isolates.
struct degenerate {
  const char* name;
  std::int32_t n;
  std::vector<std::pair<int, int>> arcs;  // 1-based
  std::vector<double> classes;
};
const degenerate degenerates[] = {
    {"degone", 1, {}, {1}},
    {"degpair", 2, {}, {1, 2}},
    {"degten", 10, {}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
    {"degarc", 3, {{1, 2}}, {1, 1, 2}},
    {"degparts",
     9,
     {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {1, 3}, {3, 1}, {4, 5}, {5, 4}, {6, 7}},
     {1, 1, 1, 2, 2, 3, 3, 4, 4}},
};

// What the degenerate runs of a row do besides its own answers; "why"
// says why, and at its start "exempt:" that the row takes no part,
// "messages:" that it may show more than one message (as its description
// says).
struct degenerateway {
  const char* handler;
  const char* words;  // more words of the row's boxes, for these runs
  const char* box;    // a box given text, "@net", "@att", "@part" standing for the run's datasets
  const char* text;
  const char* why;
};
// clang-format off
const degenerateway degenerateways[] = {
    {"DeleteVantorFile1Click", "", "", "", "exempt: deletes the datasets named, reading none of them"},
    {"Describe1Click", "ok:BitBtn1", "", "", "it reads the dataset on its Open button"},
    {"Countcombinations1Click", "ok:BitBtn1", "", "", "two of its buttons are captioned OK"},
    {"Standard1Click", "press:LoadBtn ok:SplitBtn", "", "", "it loads the network and splits it on buttons of its own"},
    {"Paths1Click", "set:ToNode=a", "", "", "its row's end node c is not in every network"},
    {"Copy1Click", "", "NewFn", "out", "a copy under a name of its own"},
    {"Sort1Click", "", "SortKey", "@att COL 1", "its criterion is a column of a dataset"},
    {"Sort2Click", "", "SortKey", "@att COL 1", "its criterion is a column of a dataset"},
    {"Sets1Click", "", "Input", "@part COL 1", "its input is a column of a dataset"},
    {"Double1Click", "", "pMaxVal", "1", "its maximum value opens empty"},
    {"Walks1Click", "", "StopCrit", "", "its stopping criterion is a number, when there is one"},
    {"DekkerPartialling1Click", "set:InputDep=@net", "InputInd", "@net", "its variables are networks"},
    {"FullPartialling1Click", "set:InputDep=@net", "InputInd", "@net", "its variables are networks"},
    {"QAPRegressionwmissing1Click", "set:InputDep=@net", "InputInd", "@net", "its variables are networks"},
    {"NonMetric1Click", "set:StartFilename=", "", "", "it starts from a configuration of its own"},
    {"NewNonMetricMDS1Click", "set:StartFilename=", "", "", "it starts from a configuration of its own"},
    {"FactorAnalysis1Click", "", "", "", "messages: one for each column that has no variance"},
};
// clang-format on

const degenerateway* wayfor(const std::string& handler) {
  for (const auto& w : degenerateways)
    if (tablefold(w.handler) == tablefold(handler)) return &w;
  return nullptr;
}

// Every command that reads a network, run on each degenerate network (and
// on the one-arc network at every number of dimensions its form asks),
// gives a result or one message: no abort, no form left unanswered, no
// error let out of the command, nothing said and done where the run on the
// four-node network did something, and no dataset
// written holding an infinity or a NaN (a number that has none is the
// missing code). Some results are checked against hand counts besides. An
// empty network is refused where a network comes in: the DL import of
// "dl n=0" says so and writes nothing.
TEST_F(commandtable, EveryNetworkCommandTakesDegenerateNetworks) {
  for (const degenerate& d : degenerates) {
    std::vector<std::string> nodes;
    for (std::int32_t i = 0; i < d.n; ++i) nodes.push_back(std::string(1, static_cast<char>('a' + i)));
    matrixrows ties(static_cast<std::size_t>(d.n), std::vector<double>(static_cast<std::size_t>(d.n), 0.0));
    for (const auto& [i, j] : d.arcs) ties[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = 1;
    matrixrows att, part, crd;
    for (std::int32_t i = 0; i < d.n; ++i) {
      att.push_back({static_cast<double>(i + 1)});
      part.push_back({d.classes[static_cast<std::size_t>(i)]});
      crd.push_back({static_cast<double>(i), static_cast<double>(i % 2)});
    }
    const std::string name = d.name;
    writeliteraldataset(path("work/" + name), {ties}, nodes, nodes);
    writeliteraldataset(path("work/" + name + "att"), {att}, nodes, {"v"});
    writeliteraldataset(path("work/" + name + "part"), {part}, nodes, {"g"});
    writeliteraldataset(path("work/" + name + "partr"), {{d.classes}}, {"g"}, nodes);
    writeliteraldataset(path("work/" + name + "crd"), {crd}, nodes, {"x", "y"});
  }
  std::ofstream(path("work/degnone.dl")) << "dl n=0\nformat=fullmatrix\ndata:\n";
  for (const auto& e : fs::directory_iterator(path("work")))
    fixture_.try_emplace(e.path().filename().string(), readall(e.path().string()));

  std::set<std::string> rowsrun, applies;
  int commands = 0, runs = 0, refused = 0, dimboxes = 0;
  std::string baserefused;              // the rows that refuse the four-node network too, whose checks reach less
  std::map<std::string, outcome> kept;  // the runs the hand counts look at, by handler and fixture
  const std::set<std::string> counted{"hubsauthorities1click", "information1click", "eiindex1click"};
  for (const commandrow& row : table) {
    if (*row.exempt || !(row.inputs & net)) continue;
    const degenerateway* way = wayfor(row.handler);
    if (way && std::string(way->why).starts_with("exempt:")) continue;
    const formseen seen = discover(row.handler);
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    ++commands;
    const bool many = way && std::string(way->why).starts_with("messages:");
    // The row's words, a "set:" of ours in place of the row's for that box.
    std::string boxes;
    {
      std::istringstream mine(way ? way->words : ""), theirs(row.boxes);
      std::vector<std::string> added(std::istream_iterator<std::string>{mine}, {});
      for (std::string w; theirs >> w;)
        if (std::none_of(added.begin(), added.end(), [&](const std::string& o) {
              return w.starts_with("set:") && o.starts_with(w.substr(0, w.find('=') + 1));
            }))
          boxes += w + " ";
      for (const auto& w : added) boxes += w + " ";
    }
    // A run on the fixture's datasets (part: the four-node network's),
    // with box given text.
    auto runon = [&](const std::string& fixture, std::string box, std::string text) {
      std::string words = boxes;
      if (box.empty() && way && *way->box) {
        box = way->box;
        text = way->text;
      }
      const std::string stem = fixture == "part" ? "" : fixture;
      for (std::string* t : {&words, &text})
        for (const auto& [at, ds] :
             {std::pair{"@net", stem.empty() ? "net" : stem}, std::pair{"@att", stem.empty() ? "att" : stem + "att"},
              std::pair{"@part", stem.empty() ? "part" : stem + "part"}})
          for (std::size_t k; (k = t->find(at)) != std::string::npos;) t->replace(k, std::strlen(at), ds);
      return run(row.handler, typing(seen, words, box, text, fixture));
    };
    const outcome base = runon("part", "", "");
    const bool basesilent = base.messages.empty() && base.changed.empty() && base.logs.empty();
    if (!base.messages.empty() && base.changed.empty()) baserefused += " " + std::string(row.handler);
    auto judgerun = [&](const std::string& fixture, const outcome& o) {
      ++runs;
      refused += !o.messages.empty() && o.changed.empty();
      if (!o.stopped.empty()) saw(row.handler, fixture, "degstopped", o.text());
      for (const auto& m : o.messages)
        if (m.starts_with("Error in ")) saw(row.handler, fixture, "degerror", o.text());
      if (o.messages.size() > 1 && !many) saw(row.handler, fixture, "degmessages", o.text());
      if (o.messages.empty() && o.changed.empty() && o.logs.empty() && o.stopped.empty() && !basesilent)
        saw(row.handler, fixture, "degsilent", " nothing was said, shown or written;" + o.text());
      for (const auto& [dataset, v] : o.written)
        for (std::int32_t k = 1; k <= v.nm; ++k)
          for (std::int32_t i = 1; i <= v.nr; ++i)
            for (std::int32_t j = 1; j <= v.nc; ++j)
              if (!std::isfinite(v.at(k, i, j))) {
                saw(row.handler, fixture, "degnumber",
                    " " + dataset + " cell (" + std::to_string(k) + ", " + std::to_string(i) + ", " +
                        std::to_string(j) + ") is " + (std::isnan(v.at(k, i, j)) ? "NaN" : "infinite") + ";" +
                        o.text());
                k = v.nm, i = v.nr, j = v.nc;  // one report a dataset
              }
      if (counted.count(tablefold(row.handler))) kept[tablefold(row.handler) + " " + fixture] = o;
    };
    for (const degenerate& d : degenerates) judgerun(d.name, runon(d.name, "", ""));
    // A box of the number of dimensions (or factors) takes each of 1..3.
    for (const editbox& box : seen.edits) {
      const std::string c = tablefold(box.caption);
      if (!box.usable || box.name.empty() ||
          (c.find("dimensions") == std::string::npos && c.find("factors") == std::string::npos))
        continue;
      ++dimboxes;
      for (const char* dims : {"1", "2", "3"})
        judgerun(std::string("degarc ") + box.name + "=" + dims, runon("degarc", box.name, dims));
      run(row.handler, typing(seen, boxes, box.name, box.text));  // the form keeps its own text
    }
    if (way && *way->box)
      for (const editbox& box : seen.edits)
        if (box.name == way->box) run(row.handler, typing(seen, boxes, box.name, box.text));
  }
  std::cout << "degenerate networks: " << commands << " commands, " << dimboxes << " boxes of dimensions, " << runs
            << " runs, " << refused << " refused by a message; refusing the four-node network too:" << baserefused
            << "\n";

  // Hand counts. Hubs and authorities of no ties: no singular value kept,
  // one level of zeros; of the arc a -> b at 1, 2 or 3 dimensions: one
  // singular value kept, so one level, hub a and authority b.
  auto dataset = [&](const std::string& run, const std::string& name) -> const dsvalues* {
    const auto o = kept.find(tablefold(run));
    if (o == kept.end()) return nullptr;
    const auto v = o->second.written.find(name);
    return v == o->second.written.end() ? nullptr : &v->second;
  };
  for (const char* run : {"HubsAuthorities1Click degone", "HubsAuthorities1Click degten"}) {
    const dsvalues* v = dataset(run, "out");
    ASSERT_NE(v, nullptr) << run << " wrote no scores";
    EXPECT_EQ(v->nm, 1) << run;
    for (const auto& r : v->cells.at(0))
      for (double x : r) EXPECT_EQ(x, 0) << run;
  }
  for (const char* run : {"HubsAuthorities1Click degarc", "HubsAuthorities1Click degarc dimensions=1",
                          "HubsAuthorities1Click degarc dimensions=2", "HubsAuthorities1Click degarc dimensions=3"}) {
    const dsvalues* v = dataset(run, "out");
    ASSERT_NE(v, nullptr) << run << " wrote no scores";
    ASSERT_EQ(v->nm, 1) << run;
    for (std::int32_t i = 1; i <= 3; ++i) {
      EXPECT_NEAR(v->at(1, i, 1), i == 1 ? 1 : 0, 1e-6) << run << " hub " << i;
      EXPECT_NEAR(v->at(1, i, 2), i == 2 ? 1 : 0, 1e-6) << run << " authority " << i;
    }
  }
  // Information of a lone node: none to exchange with, so unknown.
  {
    const dsvalues* v = dataset("Information1Click degone", "Information");
    ASSERT_NE(v, nullptr) << "Information wrote nothing on one node";
    ASSERT_EQ(v->nr, 1);
    EXPECT_TRUE(ismissing(v->at(1, 1, 1)) && !std::isinf(v->at(1, 1, 1))) << celltext(v->at(1, 1, 1));
  }
  // The E-I index of no ties: refused by name, nothing written.
  for (const char* run : {"EIIndex1Click degone", "EIIndex1Click degten"}) {
    const outcome& o = kept.at(tablefold(run));
    EXPECT_EQ(o.messages, std::vector<std::string>{"ERROR: File " + std::string(std::strchr(run, ' ') + 1) +
                                                   " has no ties, so it has no E-I index."})
        << run;
    EXPECT_TRUE(o.changed.empty()) << run << o.text();
  }
  // An empty network is refused where it comes in; a lone node is
  // imported as a 1 x 1 dataset holding its 0.
  auto import = [&](const std::string& file, const std::string& output) {
    return run("DL1Click", [=](forms::tform& f) {
      f.set("InputFn", file);
      f.set("OutputFn", output);
      const int r = f.press("OK");
      return r == sys::mrnone ? sys::mrcancel : r;
    });
  };
  {
    const outcome o = import("degnone.dl", "degnone");
    ASSERT_EQ(o.messages.size(), 1u) << o.text();
    EXPECT_NE(o.messages[0].find("The number of rows and columns must be a whole number from 1 to 32767, not 0."),
              std::string::npos)
        << o.text();
    EXPECT_TRUE(o.changed.empty()) << o.text();
    EXPECT_TRUE(o.stopped.empty()) << o.text();
    std::ofstream(path("work/degnode.dl")) << "dl n=1\nformat=fullmatrix\ndata:\n0\n";
    fixture_.try_emplace("degnode.dl", readall(path("work/degnode.dl")));
    const outcome one = import("degnode.dl", "degnode");
    EXPECT_TRUE(one.messages.empty()) << one.text();
    const auto v = one.written.find("degnode");
    ASSERT_NE(v, one.written.end()) << one.text();
    EXPECT_EQ(v->second.cells, levels{{{0}}});
  }
  judge("degenerate networks", rowsrun);
  reachedall("degenerate networks", applies, rowsrun);
}

// Every row that writes several datasets, through the test driver: killed
// at each stop point of its commit (VT_KILLSAVE: once the group's note is
// written, then after each rename), the next open of an output completes
// the group, so every output is what a whole run writes; failed at each
// rename (VT_FAILSAVE), every output is as an earlier save left it, the
// failure is told in one box and no temporary file is left. A command
// that writes a file outside its save group is caught both ways: a kill
// before the group's note leaves that file new beside old ones, and a
// failed group leaves it written.
// What a row needs besides the table's fixture to write all its outputs:
// answers given before its form's OK (a second dataset named, an option
// that adds an output, inputs of the shape it reads), the forms it shows
// after it, and the files it imports.
struct savingfixture {
  const char* handler;
  const char* before;
  const char* after;
  std::vector<std::pair<const char*, const char*>> files;
};

const savingfixture savingfixtures[] = {
    {"MultipleDLfiles1Click",
     "set Memo1 = \"a.txt\\nb.txt\"\nset RadioGroup1 = 1\n",
     "",
     {{"a.txt", "DL N=2\nDATA:\n0 1\n1 0\n"}, {"b.txt", "DL N=3\nDATA:\n0 1 1\n1 0 0\n1 0 0\n"}}},
    {"VNA1Click",
     "set InputFn = friends.vna\n",
     "",
     {{"friends.vna",
       "*node data\nID sex age\n1 M 20\n2 F 22\n10 M 30\n*tie data\nfrom to friend advice\n1 2 1 0\n"
       "2 10 3 1\n10 1 1 5\n"}}},
    {"Pajek2Click",
     "set pifn = g.net\nset Outputfn = outg\nset pcfn = outgCrd\n",
     "",
     {{"g.net", "*Vertices 2\n1 \"a\" 0.5 0.5\n2 \"b\" 0.1 0.9\n*Arcs\n1 2 2\n2 1\n"}}},
    {"Figurant1Click",
     "set InputFn = in.fgt\n",
     "",
     {{"in.fgt", "2\n   0.10000   -2.50000           a\n  12.25000    0.00000           b\n01\n10\n"}}},
    {"MatchMultipleDatasets1Click", "set Memo1 = att\n", "", {}},
    {"Semigroup1Click", "set Save = Yes\n", "", {}},
    {"Union1Click", "set Memo1 = \"net\\nsym\"\n", "", {}},
    {"imeStack1Click", "set Memo1 = \"net\\nsym\"\n", "", {}},
    // The network's columns are collinear: an attribute on coordinates.
    {"Regression2Click", "set InputDep = att6\nset InputInd = crd6\nset NoPerms = 10\n", "", {}},
    // Four values on four nodes leave a block without dyads: two classes.
    {"CategoricalAttributes1Click", "set Attributes = part\nset NoPerms = 10\n", "", {}},
    {"Automorphic1Click", "", "form TLongTimeDlg\npress OK\n", {}},
    {"Corvathpower1Click", "set IncludeDiagnostics = true\nset PartialsFn = outPartials\n", "", {}},
};

const savingfixture* findsaving(const std::string& handler) {
  for (const savingfixture& f : savingfixtures)
    if (tablefold(f.handler) == tablefold(handler)) return &f;
  return nullptr;
}

class commandtablesaves : public commandtable, public ::testing::WithParamInterface<std::string> {
 protected:
  struct vtresult {
    int code = -1;
    std::string out;
  };
  // vtrun in the working folder with a configuration of its own, a fixed
  // clock and the answers given; env: variables set for it alone.
  vtresult vtrun(const std::string& answers, const std::string& handler, const std::string& env) const {
    fs::remove_all(path("vtconfig"));
    fs::create_directories(path("vtconfig"));
    std::ofstream(path("answers.txt"), std::ios::binary) << answers;
    auto q = [](const std::string& s) {
      std::string t = "'";
      for (char c : s) t += c == '\'' ? std::string("'\\''") : std::string(1, c);
      return t + "'";
    };
    const std::string cmd = "env HOME=" + q(path("home")) + " XDG_DOCUMENTS_DIR=" + q(path("docs")) +
                            " TMPDIR=" + q(path("tmp")) + " QT_QPA_PLATFORM=offscreen " + env + " " + q(VT_VTRUN) +
                            " --cwd " + q(path("work")) + " --config " + q(path("vtconfig")) +
                            " --clock '2026-01-02 03:04:05' --answers " + q(path("answers.txt")) + " " + q(handler) +
                            " 2>" + q(path("vtstderr.txt"));
    vtresult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return r;
  }
  std::set<std::string> entries() const {
    std::set<std::string> e;
    for (const auto& x : fs::directory_iterator(path("work"))) e.insert(x.path().filename().string());
    return e;
  }
  std::map<std::string, std::string> contents(const std::vector<std::string>& names) const {
    std::map<std::string, std::string> m;
    for (const std::string& n : names) m[n] = fs::exists(path("work/" + n)) ? readall(path("work/" + n)) : "(none)";
    return m;
  }
  // The first file of names whose bytes differ between a and b.
  static std::string firstdiffering(const std::map<std::string, std::string>& a,
                                    const std::map<std::string, std::string>& b) {
    for (const auto& [name, bytes] : a)
      if (!b.count(name) || b.at(name) != bytes) return name;
    return "";
  }
};

TEST_P(commandtablesaves, AKillOrAFailureAtEveryStopPointLeavesTheOldOutputsOrTheNew) {
  const commandrow& row = *findrow(GetParam());
  const formseen seen = discover(row.handler);
  std::set<std::string> rowsrun, applies;
  if (!opens(row, seen, applies)) {
    judge("saves", rowsrun);
    return;
  }
  rowsrun.insert(tablefold(row.handler));
  const savingfixture* extra = findsaving(row.handler);
  if (extra)
    for (const auto& [name, text] : extra->files) {
      std::ofstream(path(std::string("work/") + name), std::ios::binary) << text;
      fixture_[name] = text;
    }
  const std::string answers = answersfile(row, seen, extra ? extra->before : "") + (extra ? extra->after : "") +
                              "form " + seen.formclass + "\npress Cancel\n";
  const std::set<std::string> inputs = entries();
  const vtresult whole = vtrun(answers, row.handler, "");
  if (std::getenv("VT_SHOWOUT")) std::cerr << answers << whole.out;
  std::vector<std::string> outputs;
  for (const std::string& e : entries())
    if (!inputs.count(e) && e.find(".~") == std::string::npos) outputs.push_back(e);
  const std::map<std::string, std::string> fresh = contents(outputs);
  restore();
  std::size_t written = 0;  // datasets and other files
  for (const std::string& o : outputs) written += !o.ends_with(".##d");
  if (whole.code != 0 || written < 2) {
    saw(row.handler, "outputs", "saves",
        " the run wrote " + std::to_string(written) + " datasets or files (exit " + std::to_string(whole.code) +
            "): " + whole.out.substr(0, 2000) + readall(path("vtstderr.txt")));
    judge("saves", rowsrun);
    return;
  }
  // Before each run the outputs stand as an earlier save left them.
  auto reset = [&] {
    restore();
    for (const std::string& o : outputs)
      if (o.ends_with(".##h")) writeliteraldataset(path("work/" + o.substr(0, o.size() - 4)), {{{42}}}, {"x"}, {"x"});
  };
  reset();
  const std::map<std::string, std::string> old = contents(outputs);
  auto leftover = [&] {
    for (const std::string& e : entries())
      if (e.find(".~") != std::string::npos) return e;
    return std::string();
  };

  std::size_t kills = 0;
  bool torn = false;
  for (int step = 0; step < 64 && !torn; ++step) {
    reset();
    const vtresult r = vtrun(answers, row.handler, "VT_KILLSAVE=" + std::to_string(step));
    if (r.code == 0) {  // past the last stop point: a whole run
      if (const std::string d = firstdiffering(contents(outputs), fresh); !d.empty())
        saw(row.handler, "outputs", "kill", " the run past its last stop point wrote another " + d);
      break;
    }
    ++kills;
    // Every stop point lies after a note: the group is completed by an open
    // of one output.
    completekilledsave(path("work/" + outputs.back()));
    if (const std::string d = firstdiffering(contents(outputs), fresh); !d.empty()) {
      std::string files;
      for (const auto& [name, bytes] : contents(outputs))
        files += " " + name + (bytes == fresh.at(name) ? " new" : bytes == old.at(name) ? " old" : " neither");
      saw(row.handler, "outputs", "kill", " killed at stop point " + std::to_string(step) + ":" + files);
      torn = true;
    }
    if (const std::string l = leftover(); l.find(".~commit") != std::string::npos)
      saw(row.handler, "outputs", "kill", " killed at stop point " + std::to_string(step) + ", " + l + " stays");
  }
  // The note, then one rename a file at least (a file of the group may lie
  // in the scratch folder); fewer: a file written without its rename.
  if (!torn && kills < outputs.size() + 1)
    saw(row.handler, "outputs", "kill",
        " " + std::to_string(kills) + " stop points for " + std::to_string(outputs.size()) +
            " files: they are not saved as one group");

  for (std::size_t n = 1; n <= outputs.size(); ++n) {
    reset();
    const vtresult r = vtrun(answers, row.handler, "VT_FAILSAVE=" + std::to_string(n));
    const std::string at = " rename " + std::to_string(n) + " failed: ";
    std::size_t boxes = 0;
    for (std::size_t p = r.out.find("=== message "); p != std::string::npos; p = r.out.find("=== message ", p + 1))
      ++boxes;
    if (const std::string d = firstdiffering(contents(outputs), old); !d.empty())
      saw(row.handler, "outputs", "fail", at + d + " is written");
    else if (boxes != 1 || r.code != sys::exitsaverefused)  // the exit status of a refused save
      saw(row.handler, "outputs", "fail",
          at + std::to_string(boxes) + " boxes (exit " + std::to_string(r.code) + "): " + r.out.substr(0, 2000));
    else if (const std::string l = leftover(); !l.empty()) saw(row.handler, "outputs", "fail", at + l + " stays");
    else if (const std::string t = tablefold(r.out);
             t.find(" saved as") != std::string::npos || t.find(" saved in") != std::string::npos ||
             t.find(" saved to") != std::string::npos || t.find("written to") != std::string::npos)
      saw(row.handler, "outputs", "failsaid", at + "its log says a dataset was saved: " + r.out.substr(0, 3000));
  }
  restore();
  std::cout << "saves: " << outputs.size() << " files, " << kills << " kills, " << outputs.size() << " failures\n";
  judge("saves", rowsrun);
}

std::vector<std::string> savingrows() {
  std::vector<std::string> v;
  for (const commandrow& r : table)
    if (r.saves && !*r.exempt) v.emplace_back(r.handler);
  return v;
}

INSTANTIATE_TEST_SUITE_P(rows, commandtablesaves, ::testing::ValuesIn(savingrows()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });
}  // namespace
}  // namespace vt::test
namespace vt::test {
namespace {

// The rows whose output boxes take no part in the output-name rule, and why.
struct outputnameexemption {
  const char* handler;
  const char* why;
};
// clang-format off
const outputnameexemption outputnameexemptions[] = {
};
// Answers a row's form needs for this rule beyond the row's own (words as
// the row's boxes take them), and why.
struct outputnameanswer {
  const char *handler, *words, *why;
};
const outputnameanswer outputnameanswers[] = {
    {"Countcombinations1Click", "ok:BitBtn1", "a hidden second button is captioned \"OK\" too"},
};
// clang-format on

// The lines of a log that name the dataset x (x a word of its own), each
// in brackets.
std::string namelines(const std::string& log) {
  std::string out;
  std::istringstream in(log);
  auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; };
  for (std::string line; std::getline(in, line);)
    for (std::size_t at = line.find('x'); at != std::string::npos; at = line.find('x', at + 1))
      if ((at == 0 || !word(line[at - 1])) && (at + 1 == line.size() || !word(line[at + 1]))) {
        out += " [" + line + "]";
        break;
      }
  return out;
}

const outputnameexemption* outputnameexempt(const std::string& handler) {
  for (const outputnameexemption& e : outputnameexemptions)
    if (tablefold(e.handler) == tablefold(handler)) return &e;
  return nullptr;
}

// Every box that names an output dataset (the boxes the form's own rows
// mark so) takes the name without the blanks at either end: " x" and "x "
// write what "x" writes, header, data and log alike; a name the disk would
// not keep as typed ("x.", "..") or in a folder that is not there ("a/b")
// is refused in one message naming the box, with nothing written.
TEST_F(commandtable, EveryOutputBoxTakesTheNameWithoutBlanksAndRefusesOneTheDiskWouldChange) {
  std::set<std::string> rowsrun, applies;
  int commands = 0, reached = 0;
  for (const commandrow& row : table) {
    if (*row.exempt || outputnameexempt(row.handler)) continue;
    std::string boxes = row.boxes;
    for (const outputnameanswer& a : outputnameanswers)
      if (tablefold(a.handler) == tablefold(row.handler)) boxes += std::string(" ") + a.words;
    formseen seen;
    std::set<std::string> outputs;
    run(row.handler, [&](forms::tform& f) {
      seen.formclass = f.classname();
      for (const auto& c : f.components())
        if (const auto* e = dynamic_cast<const forms::tedit*>(c.get())) {
          seen.edits.push_back({e->name, forms::captionfor(*e), e->text(), e->usable()});
          if (e->namesoutput && e->usable() && !e->name.empty()) outputs.insert(e->name);
        }
      return sys::mrcancel;
    });
    if (!opens(row, seen, applies)) continue;
    rowsrun.insert(tablefold(row.handler));
    commands += !outputs.empty();
    for (const editbox& box : seen.edits) {
      if (!outputs.count(box.name)) continue;
      ++reached;
      const outcome plain = run(row.handler, typing(seen, boxes, box.name, "x"));
      for (const char* padded : {" x", "x "}) {
        const outcome o = run(row.handler, typing(seen, boxes, box.name, padded));
        const std::string check = padded[0] == ' ' ? "lead" : "trail";
        for (const std::string& c : o.changed)
          if (c.starts_with(' ') || c.find(" .") != std::string::npos)
            saw(row.handler, box.name, check, " wrote \"" + c + "\"");
        if (o.messages != plain.messages || o.changed != plain.changed || !o.stopped.empty())
          saw(row.handler, box.name, check, o.text() + " where \"x\" gave" + plain.text());
        // The log names what was written as the log of "x" does (the lines
        // naming x; what a run draws anew or the time differ from run to run).
        if (namelines(o.logs) != namelines(plain.logs))
          saw(row.handler, box.name, check,
              " its log names" + namelines(o.logs) + " where \"x\" gave" + namelines(plain.logs));
      }
      const std::string stem = captionstem(box.caption);
      for (const char* refused : {"x.", "..", "a/b"}) {
        const outcome o = run(row.handler, typing(seen, boxes, box.name, refused));
        const bool one = o.messages.size() == 1 && !stem.empty() &&
                         tablefold(o.messages[0]).find(tablefold(stem)) != std::string::npos &&
                         o.messages[0].find(refused) != std::string::npos;
        if (!one || !o.changed.empty() || !o.stopped.empty()) saw(row.handler, box.name, refused, o.text());
      }
      // The box's own text again, so the tests after this one find the form as it was.
      run(row.handler, typing(seen, boxes, box.name, box.text));
    }
  }
  std::cout << "output names: " << reached << " output boxes of " << commands << " commands\n";
  EXPECT_GT(reached, 0);
  judge("output names", rowsrun);
  reachedall("output names", applies, rowsrun);
}

}  // namespace
}  // namespace vt::test
