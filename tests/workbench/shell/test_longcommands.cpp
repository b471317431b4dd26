// The long commands under the waiting window, scripted: each one reaches the
// window (the transcript records its "waiting" lines and its closing), and
// " STOP!" pressed at the k-th check ends it with its stopped line while
// every dataset of an earlier run stays byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "platform/forms/script.h"
#include "platform/system/progress.h"
#include "platform/system/scripted.h"
#include "tests/support/formfixture.h"
#include "tests/support/literalds.h"
#include "textforms/shellservices.h"
#include "workbench/analysis/centrality/vt_freemanbetweenness.h"
#include "workbench/analysis/cohesion/vt_geodesicdistances.h"
#include "workbench/analysis/multivariate/clustering/xhierarchical.h"
#include "workbench/analysis/multivariate/scaling/xnonmetricmds.h"
#include "workbench/analysis/multivariate/scaling/xscatterplotviewerform.h"
#include "workbench/analysis/subgroups/vt_valuedcomponents.h"
#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/analysis/subgroups/xkplex.h"
#include "workbench/analysis/subgroups/xnclique.h"
#include "workbench/shell/waitingform.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each byte as stored, so two results compare exactly. A file that cannot be
// opened gives an empty string, the same as an empty file, so outputbytes() checks that the file
// exists first.
std::string bytesof(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A ring of n nodes with chords i -- i+3: every node has ties, cliques are
// small and many, distances vary.
matrixrows ringwithchords(int n, int chord) {
  matrixrows m(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0));
  // Writes both cells of a pair, so the matrix stays symmetric; setting the same tie twice still
  // leaves 1.
  auto tie = [&](int i, int j) {
    m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
        m[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = 1;
  };
  // The modulo closes the ring: with n = 100 and chord = 5, node 98 is tied to 99, 0 and 3.
  // Together with the ties made from the other end, each node then has six.
  for (int i = 0; i < n; ++i) {
    tie(i, (i + 1) % n);
    tie(i, (i + 2) % n);
    tie(i, (i + chord) % n);
  }
  return m;
}

// Distances among points on a spiral: dissimilarities without ties.
matrixrows spiral(int n, double turn) {
  matrixrows m(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(n), 0));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      // Point i lies at radius i and angle turn * i, so point 0 is the origin and, with turn 0.7,
      // point 1 is about (0.76, 0.64).
      const double xi = i * std::cos(turn * i), yi = i * std::sin(turn * i);
      const double xj = j * std::cos(turn * j), yj = j * std::sin(turn * j);
      // Symmetric with a zero diagonal. The distance from point 0 to j is j whatever the turn, so
      // two spirals differ only in the distances among the other points.
      m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = std::hypot(xi - xj, yi - yj);
    }
  return m;
}

// Gives each test its own input datasets, default settings and a table of commands to loop over.
// The settings behind cliqueoptions(), kplexoptions() and ncliqueoptions() are held outside the
// fixture and changed through references, hence the copies that SetUp takes and TearDown puts
// back.
class longcommands : public scriptedformtest {
 protected:
  longcommands() : scriptedformtest("longcommands") {}
  void SetUp() override {
    scriptedformtest::SetUp();
    installwaitingmonitor();
    // The kept settings as found, put back after the test: the program's
    // own start values are not always a struct's defaults.
    keptclique_ = cliqueoptions();
    keptkplex_ = kplexoptions();
    keptnclique_ = ncliqueoptions();
    // Reset without a copy being kept; the command's own run resets it again, so one pass does not
    // inherit the answers of the pass before.
    nonmetricmdsanswers = nonmetricmdssettings();
    // The resets must follow the copies above: the other way round, the copies would hold defaults
    // and TearDown would put those back.
    cliqueoptions() = cliquesettings();
    kplexoptions() = kplexsettings();
    ncliqueoptions() = ncliquesettings();
    scatterplotviewer().hide();
    displaylimit = 0;
    statuscode = 0;
    // Each pair has the same size and differs in one parameter, here the chord, so a run on the
    // second input can be told from a run on the first by its output bytes.
    writeliteraldataset(file("net"), levels{ringwithchords(100, 5)});
    writeliteraldataset(file("net2"), levels{ringwithchords(100, 7)});
    writeliteraldataset(file("prox"), levels{spiral(14, 0.7)});
    writeliteraldataset(file("prox2"), levels{spiral(14, 1.3)});
  }
  // Runs after a failed ASSERT too, so a test that leaves early still gives up its scripted stop,
  // waiting window and settings before the next one starts.
  void TearDown() override {
    scriptwaitingstop(0);
    closewaiting();
    sys::setprogress(nullptr);
    clearshellservices();
    cliqueoptions() = keptclique_;
    kplexoptions() = keptkplex_;
    ncliqueoptions() = keptnclique_;
    scriptedformtest::TearDown();
  }
  cliquesettings keptclique_;
  kplexsettings keptkplex_;
  ncliquesettings keptnclique_;

  // One row per command, driven alike by the tests. The run functions capture the fixture, so a
  // row must not outlive the test that made it.
  struct command {
    const char* name;
    const char* message;                          // of its waiting window
    std::vector<std::string> outputs;             // dataset names, relative to the folder
    std::function<void(const std::string&)> run;  // on this input
    // Must be the first input's name plus one character: the stop test drops the last one to get
    // it, "net2" giving "net" and "prox2" giving "prox".
    std::string second;                           // an input whose results differ
  };

  std::vector<command> commands() {
    std::vector<command> c;
    // Keep this row first: the clique test at the end takes it as commands()[0]. The names in
    // outputs must match the files that run sets, since the tests look for each of them on disk.
    c.push_back({"Cliques",
                 "Extracting cliques",
                 {"sets", "part", "co", "copart", "over", "overpart"},
                 [this](const std::string& in) {
                   cliquesettings& s = cliqueoptions();
                   s.analyse = true;
                   s.cliquefn = file("sets");
                   s.participationfn = file("part");
                   s.cofn = file("co");
                   s.partfn = file("copart");
                   s.overlapfn = file("over");
                   s.overlappartfn = file("overpart");
                   // Outputs go in through the settings, the input through the dialog. The answers
                   // must be queued before the command is called, because its dialog takes them
                   // while the command runs.
                   forms::queueanswers("form TCliqueDlg\nset \"Input dataset:\" = " + file(in) + "\npress OK\n");
                   std::string name;
                   runcliques(name);
                 },
                 "net2"});
    // The other group finders: their load and the clustering of their
    // overlaps are under the window too.
    c.push_back({"K-plexes",
                 "Extracting k-plexes",
                 {"kp", "kpco", "kppart"},
                 [this](const std::string& in) {
                   kplexsettings& s = kplexoptions();
                   s.groupfn = file("kp");
                   s.cofn = file("kpco");
                   s.partfn = file("kppart");
                   forms::queueanswers("form TKPlexDlg\nset \"Input dataset:\" = " + file(in) + "\npress OK\n");
                   std::string name;
                   runkplex(name);
                 },
                 "net2"});
    c.push_back({"N-cliques",
                 "Extracting n-cliques",
                 {"nc", "ncco", "ncpart"},
                 [this](const std::string& in) {
                   ncliquesettings& s = ncliqueoptions();
                   s.groupfn = file("nc");
                   s.cofn = file("ncco");
                   s.partfn = file("ncpart");
                   forms::queueanswers("form TCliqueNDlg\nset \"Input dataset:\" = " + file(in) + "\npress OK\n");
                   std::string name;
                   runncliques(name);
                 },
                 "net2"});
    c.push_back({"Node betweenness",
                 "Calculating ...",
                 {"bet"},
                 [this](const std::string& in) {
                   // No dialog here: the settings are a fresh local handed straight to the run, so
                   // nothing is queued and nothing carries over to the next pass.
                   betweennesssettings s;
                   s.nodeinput = file(in);
                   s.nodeoutput = file("bet");
                   nodebetweennessrun(s);
                 },
                 "net2"});
    c.push_back({"Edge betweenness",
                 "Calculating ...",
                 {"ebet", "epart"},
                 [this](const std::string& in) {
                   betweennesssettings s;
                   s.edgeinput = file(in);
                   s.edgeoutput = file("ebet");
                   s.partitionoutput = file("epart");
                   s.hierarchical = true;
                   edgebetweennessrun(s);
                 },
                 "net2"});
    c.push_back({"Geodesic distances",
                 "Calculating ...",
                 {"geo"},
                 [this](const std::string& in) {
                   geodesicsettings s;
                   s.inputfn = file(in);
                   s.outputfn = file("geo");
                   rungeodesic(s);
                 },
                 "net2"});
    // Only "hpart" is named in the settings below; the other three are names the command chooses
    // itself, and they are expected in the same folder.
    c.push_back({"Hierarchical clustering",
                 "Calculating ...",
                 {"hpart", "ClusterMetrics", "CS", "hicluspermutation"},
                 [this](const std::string& in) {
                   hierarchicalsettings s;
                   s.inputfn = file(in);
                   s.partitionfn = file("hpart");
                   s.graphical = 0;
                   hierarchicalrun(s);
                 },
                 "prox2"});
    c.push_back({"Non-metric MDS",
                 "Calculating ...",
                 {"coords"},
                 [this](const std::string& in) {
                   nonmetricmdssettings& s = nonmetricmdsanswers;
                   // The run takes no argument and works from this shared object, so it is cleared
                   // through the reference before the fields are filled.
                   s = nonmetricmdssettings();
                   s.inputfn = file(in);
                   s.datatype = 2;
                   s.starttype = 1;
                   s.outputfn = file("coords");
                   nonmetricmdsrun();
                 },
                 "prox2"});
    c.push_back({"Valued components",
                 "Valued components",
                 {"vc"},
                 [this](const std::string& in) {
                   valuedcomponentssettings s;
                   s.inputfn = file(in);
                   s.outputfn = file("vc");
                   runvaluedcomponents(s);
                 },
                 "prox2"});
    return c;
  }

  // The text of the last log the run showed.
  static std::string lastlog() {
    const auto& r = sys::startrecords();
    // Newest first. Pictures are passed over, and so is a record whose file is missing or empty;
    // with no log left the result is empty, and a search for the stopped line then fails.
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
      // The length test comes first so that size() - 4 cannot wrap below zero on a short name.
      if (it->program.size() > 4 && it->program.substr(it->program.size() - 4) == ".bmp") continue;
      std::string t = bytesof(it->program);
      // The newer logs are UTF-16: their text is ASCII here.
      t.erase(std::remove(t.begin(), t.end(), '\0'), t.end());
      if (!t.empty()) return t;
    }
    return {};
  }

  // Snapshot of header and data file for each output, keyed by path; six outputs give twelve
  // entries. A missing file gets a marker of its own, so it differs from an empty one and two
  // snapshots also show files that came or went.
  std::map<std::string, std::string> outputbytes(const command& c) {
    std::map<std::string, std::string> b;
    for (const std::string& o : c.outputs)
      for (const char* ext : {".##h", ".##d"}) {
        const std::string p = datasetpath(o) + ext;
        b[p] = fs::exists(p) ? bytesof(p) : "<absent>";
      }
    return b;
  }
  std::string datasetpath(const std::string& o) const { return file(o); }
};

TEST_F(longcommands, EveryLongCommandReachesTheWaitingWindow) {
  for (const command& c : commands()) {
    SCOPED_TRACE(c.name);
    // Cleared for each command, or a waiting line left by the previous one could satisfy the
    // searches below.
    forms::resetscript();
    sys::clearstartrecords();
    // "net2" starts with "net" and takes that input; "prox2" gives "pro" and falls to "prox".
    c.run("net" == c.second.substr(0, 3) ? "net" : "prox");
    const std::string t = forms::transcripttext();
    EXPECT_NE(t.find("waiting \"" + std::string(c.message) + "\"\n"), std::string::npos) << t;
    EXPECT_NE(t.find("waiting closed\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("waiting stopped"), std::string::npos) << t;
    EXPECT_FALSE(waitingshown);
    for (const std::string& o : c.outputs) EXPECT_TRUE(fs::exists(file(o) + ".##h")) << o;
    // Nothing of a save is left beside the datasets.
    for (const auto& e : fs::directory_iterator(base))
      EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();
  }
}

TEST_F(longcommands, StopAtTheKthCheckEndsTheRunAndKeepsTheEarlierOutputs) {
  for (const command& c : commands()) {
    // A command must make at least three checks on its second input, or the stop for k = 3 never
    // comes and the "waiting stopped" line is missing.
    for (int k : {1, 3}) {
      SCOPED_TRACE(std::string(c.name) + " stopped at check " + std::to_string(k));
      const std::string first = c.second.substr(0, c.second.size() - 1);
      // Unstopped run that lays down the earlier outputs. It is needed in each pass, as the pass
      // for k = 1 ends with the second input's results on disk.
      c.run(first);
      const auto before = outputbytes(c);
      // A file absent both before and after would compare equal and prove nothing, so all must
      // exist here.
      for (const auto& [p, b] : before) ASSERT_NE(b, "<absent>") << p;

      forms::resetscript();
      sys::clearstartrecords();
      // Set only after the baseline run, which would otherwise be the one stopped. With the
      // records just cleared, lastlog() can find only logs of the stopped run.
      scriptwaitingstop(k);
      c.run(c.second);
      const std::string t = forms::transcripttext();
      EXPECT_NE(t.find("waiting stopped\n"), std::string::npos) << t;
      EXPECT_FALSE(waitingshown);
      EXPECT_EQ(outputbytes(c), before);
      const std::string log = lastlog();
      EXPECT_NE(log.find(stoppedlogline), std::string::npos) << log;
      for (const auto& e : fs::directory_iterator(base))
        EXPECT_EQ(e.path().filename().string().find(".~"), std::string::npos) << e.path();

      // Not stopped, the second input gives other results: the check above has teeth.
      forms::resetscript();
      c.run(c.second);
      // Holds as soon as one file differs; not every output has to change.
      EXPECT_NE(outputbytes(c), before);
    }
  }
}

// A search stopped by " STOP!" still lists what it found, then says that
// nothing was saved.
TEST_F(longcommands, StoppedCliqueSearchListsItsCliquesAndSavesNothing) {
  commands()[0].run("net");
  const std::string sets = bytesof(file("sets.##d"));
  forms::resetscript();
  sys::clearstartrecords();
  scriptwaitingstop(2);
  commands()[0].run("net2");
  const std::string log = lastlog();
  // The position is kept so that the next two searches start from it: the count and the stopped
  // line must come after this sentence, while "saved as dataset" may appear nowhere in the log.
  const auto stopped = log.find("Search stopped: the cliques found so far are listed.");
  ASSERT_NE(stopped, std::string::npos) << log;
  EXPECT_NE(log.find("2 cliques found.", stopped), std::string::npos) << log;
  EXPECT_NE(log.find(stoppedlogline, stopped), std::string::npos) << log;
  EXPECT_EQ(log.find("saved as dataset"), std::string::npos) << log;
  EXPECT_EQ(bytesof(file("sets.##d")), sets);
}

}  // namespace
}  // namespace vt::test
