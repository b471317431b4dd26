/*
 * Ties the handler names of the subgroup commands to the routines that carry them out. The
 * registration function hands publishcommand one small callable per handler name; it starts no
 * analysis itself. A command with a dataset name to pass on returns it as a string, while one
 * without is wrapped in nodataset or returns an empty string. Some callables run an analysis
 * directly and others open a modal form. They capture nothing and ignore the main form they are
 * given, so the one thing shared here is the name that CATREGE leaves for the centrality side.
 */
#include "workbench/analysis/subgroups/subgroupshandlers.h"

#include "core/general/ucommon.h"
#include "workbench/analysis/subgroups/x2modefactionsform.h"
#include "workbench/analysis/subgroups/xallperms.h"
#include "workbench/analysis/centrality/centralityhandlers.h"
#include "workbench/analysis/subgroups/xcatij.h"
#include "workbench/analysis/subgroups/xcatrege.h"
#include "workbench/analysis/subgroups/xcliques.h"
#include "workbench/analysis/subgroups/xconcor.h"
#include "workbench/analysis/subgroups/xfactionsform.h"
#include "workbench/analysis/subgroups/xgeodesicequiv.h"
#include "workbench/analysis/subgroups/xkcore.h"
#include "workbench/analysis/subgroups/xkplex.h"
#include "workbench/analysis/subgroups/xmaxsim.h"
#include "workbench/analysis/subgroups/xnclique.h"
#include "workbench/analysis/subgroups/xprofile.h"
#include "workbench/analysis/subgroups/xrege.h"
#include "workbench/analysis/subgroups/xsbmform.h"
#include "workbench/analysis/subgroups/xsimplecomponents.h"
#include "workbench/analysis/subgroups/xtabublocks.h"
#include "workbench/analysis/subgroups/xtrophiclevel.h"
#include "workbench/analysis/subgroups/vt_concorrun.h"
#include "workbench/analysis/subgroups/vt_concorrunform.h"
#include "workbench/analysis/subgroups/vt_girvannewman.h"
#include "workbench/analysis/subgroups/vt_girvannewmanform.h"
#include "workbench/analysis/subgroups/vt_markovclusteringform.h"
#include "workbench/analysis/subgroups/vt_multiplecpform.h"
#include "workbench/analysis/subgroups/vt_valuedcomponentsform.h"
#include "workbench/shell/dispatch.h"

namespace vt {

// The handler names are plain strings, so the compiler cannot check them: a misspelt one still
// builds, but the command it was meant for is not published under its own name.
void registersubgroupshandlers() {
  // The rows pass on the returned input name.
  publishcommand("Clique1Click", [](TMainForm&) {
    // The local starts empty and the run routine may fill it. Whatever it holds afterwards is
    // returned, so a routine that leaves it alone yields an empty string. The other handlers with
    // such a local work the same way.
    std::string name;
    runcliques(name);
    return name;
  });
  publishcommand("cliques1Click", [](TMainForm&) {
    std::string name;
    runncliques(name);
    return name;
  });
  publishcommand("NClans1Click", [](TMainForm&) {
    std::string name;
    runnclans(name);
    return name;
  });
  publishcommand("KPlex1Click", [](TMainForm&) {
    std::string name;
    runkplex(name);
    return name;
  });
  publishcommand("REGE2Click", [](TMainForm&) {
    std::string name;
    runrege(name);
    return name;
  });
  // CATREGE's name is also the one the Degree item picks up.
  publishcommand("CATREGE2Click", [](TMainForm&) {
    std::string name;
    runcatrege(name);
    // Tested first because a run that yields no name would otherwise wipe out the name left by an
    // earlier run.
    if (!name.empty()) degreehandoffname() = name;
    return name;
  });
  publishcommand("Maxsim1Click", [](TMainForm&) {
    std::string name;
    // This starts runexcatrege despite the handler's name; runmaxsim belongs to MaxSim2Click
    // further down, so the two must not be swapped.
    runexcatrege(name);
    return name;
  });
  // runrbm yields no name here, and nodataset adapts such a callable to the form publishcommand
  // takes.
  publishcommand("Optimization4Click", nodataset([](TMainForm&) { runrbm(); }));
  // The row passes on a returned name; the command neither reads nor sets one.
  publishcommand("Optimization2Click", [](TMainForm&) {
    runabm();
    return std::string();
  });
  publishcommand("SimpleRegularBlockmodel1Click", nodataset([](TMainForm&) { runtrophicrbm(); }));
  // Both profile handlers start the same routine, so a change to runprofile reaches both commands.
  publishcommand("Profile2Click", nodataset([](TMainForm&) { runprofile(); }));
  publishcommand("ProfileSimilarity1Click", nodataset([](TMainForm&) { runprofile(); }));
  publishcommand("CONCOR2Click", [](TMainForm&) { return runconcor(); });
  // Opens the form on which blocks are split by hand, whereas CONCOR2Click calls runconcor.
  publishcommand("Standard1Click", nodataset([](TMainForm&) { concorrunform().showmodal(); }));
  // Network > Subgroups > Girvan-Newman; its form is cohesion's, but the
  // algorithm is this folder's, which cohesion cannot link.
  // Network > Regions > Components > Simple graphs: the row passes on lastoutput.
  publishcommand("Simplegraphs1Click", nodataset([](TMainForm&) { runsimplecomponents(); }));
  publishcommand("KCore1Click", nodataset([](TMainForm&) { runkcore(); }));
  publishcommand("Valuedgraphs1Click", nodataset([](TMainForm&) { valuedcomponentsform().showmodal(); }));
  publishcommand("Optimization5Click", nodataset([](TMainForm&) { runfactions(); }));
  publishcommand("Binary1Click", nodataset([](TMainForm&) { runsbmb(); }));
  publishcommand("Valued1Click", nodataset([](TMainForm&) { runsbmv(); }));
  // The row passes on lastoutput, which the command sets to its input.
  publishcommand("N2ModeFactions1Click", nodataset([](TMainForm&) { run2modefactions(); }));
  publishcommand("MarkovClustering1Click", nodataset([](TMainForm&) { markovclusteringform().showmodal(); }));
  publishcommand("GirvanNewman1Click", nodataset([](TMainForm&) { girvannewmanform().showmodal(); }));
  publishcommand("MaxSim2Click", [](TMainForm&) {
    std::string name;
    runmaxsim(name);
    return name;
  });
  publishcommand("GeodesicEquivalence1Click", [](TMainForm&) {
    std::string name;
    rungeodesicequivalence(name);
    return name;
  });
  publishcommand("Catij1Click", [](TMainForm&) {
    std::string name;
    runcatij(name);
    return name;
  });
  publishcommand("ContinuousTrophicLevel1Click", nodataset([](TMainForm&) { runtrophiclevel(); }));
  publishcommand("TamselsmultipleCP1Click", nodataset([](TMainForm&) { multiplecpform().showmodal(); }));
  // Automorphic > All Permutations; the second handler has no menu item.
  for (const char* h : {"AllPermutations1Click", "Automorphic1Click"})
    publishcommand(h, [](TMainForm&) {
      // The loop variable is not captured, so the body is the same under both names and does not
      // depend on the loop after it ends.
      std::string name;
      runallperms(name);
      return name;
    });
}

}  // namespace vt
