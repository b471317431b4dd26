#pragma once
// The stress layouts of the drawing: geodesic distances are the targets,
// and each pass moves every node in turn (later nodes see the moved ones)
// to the point of least stress of that node alone, by the downhill simplex
// of kernels/scaling/uscaling.h. They run without a window: the current progress
// monitor (platform/system/progress.h) is the stop window, asked after every
// pass, and a headless run uses the silent one. Nothing is drawn from the
// clock, so the same start and settings give the same picture.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"
#include "drawing/model/utgraph2.h"

namespace vt {
class tadjlist;
class timat;
class tsmat;
}  // namespace vt

namespace vt::drawing {

// The settings the layouts keep between calls (the options dialog's); the
// drawing session holds the program's one copy.
struct tlayoutsettings {
  std::int32_t iterationlimit = 100;
  std::int32_t componentdistance = 10;  // the target of pairs without a path
  bool squaredproximities = false;
  extended stressthreshold = 5e-4L;  // each layout sets its own at its start
  extended tolerancefloor = 1e-4L;
  // The stress of the configuration after the last pass of the last layout
  // (1e38 when no pass ran), for the benches and the tests.
  extended laststress = 1e38L;
};

// sqrt(sum (dist - d)^2 / sum dist^2) over the pairs i > j of the rows of
// x; 1 when every distance is 0.
extended getstress(const timat& d, const tsmat& x);
extended getstressreal(const tsmat& p, const tsmat& x);
// Classical (Torgerson-Gower) scaling of the distances d into the columns
// of x (sized n x 2 when it holds nothing); a column beyond the dimensions
// found holds 0.5.
bool classicalscaling(const timat& d, tsmat& x);

// The targets of springembedding: the geodesic distances of adj, the
// component distance for pairs without a path; squared, each distance
// squared, one above 46340 (whose square would pass the integers) 2147483647.
bool springembeddingtargets(const tadjlist& adj, std::int32_t componentdistance, bool squared, timat& d);

// Lays out the available nodes that touch an available link, from their
// current positions or from classical scaling; at most maxiterations
// passes. Two nodes, or a complete network, are left as they are. s takes
// the layout's own thresholds.
void springembedding(TGraph& g, tlayoutsettings& s, bool startfromcurrent, std::int32_t componentdistance,
                     std::int32_t maxiterations, bool squared);

// The targets of mdslayout from the distances d of n nodes (n for pairs
// without a path): with proximities 1 such a pair gets the square of the
// component distance and a distance of 1 becomes 0.5; otherwise such a pair
// gets the component distance. Other distances stay.
void mdslayouttargets(tsmat& d, std::int32_t n, std::int32_t componentdistance, std::int32_t proximities);

// The "Spring Embedding" options dialog (TMdsDlg) without its window: the
// items of "Layout criteria:", "Starting positions:" (0 "Current
// positions", 1 "Gower scaling") and "Proximities:" (0 "geodesic
// distances", 1 "squared geodesic distances"), and the two edits' texts.
struct tmdsdialog {
  std::int32_t criteria = 2;
  std::int32_t startingconfig = 0;
  std::string maxit = "100";
  std::string compdist = "5";
  std::int32_t proximities = 0;
};
// Before the dialog shows: the edits from the settings, the proximities
// from the squared setting, and "Current positions" when a node is selected.
void showmdsdialog(const tlayoutsettings& s, const TGraph& g, tmdsdialog& d);
// OK in the menu's handler: the settings stored from the dialog (an edit
// that is no number keeps its setting), then springembedding with them.
void springembeddingfromdialog(TGraph& g, tlayoutsettings& s, const tmdsdialog& d);

// Criteria of mdslayout; any other value acts as the first.
enum : std::int32_t { mdsdistances = 0, mdsrepulsion = 1, mdsequaledges = 2 };
// Lays out every node of the graph, or only the selected ones when some
// are, for at most the iteration limit of s of passes; starts from the current
// positions when asked or when the network is complete, else from
// classical scaling. Nodes without a neighbour are stacked at the left.
void mdslayout(TGraph& g, tlayoutsettings& s, bool startfromcurrent, std::int32_t criterion,
               std::int32_t componentdistance, std::int32_t proximities);

}  // namespace vt::drawing
