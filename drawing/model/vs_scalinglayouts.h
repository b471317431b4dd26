#pragma once
// The one-shot layouts of the displayed network from its geodesic
// distances or its adjacency matrix (non-metric scaling, Gower's metric
// scaling, the first two principal components), the metric scaling of one
// relation's tie values, and the placement by two node attributes. They
// draw nothing: the caller redraws.
#include <cstdint>
#include <functional>
#include <string>

#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"

namespace vt {
class tadjlist;
class timat;
}  // namespace vt

namespace vt::drawing {

// Non-metric scaling (kernels/scaling/ug2minissa.h, its default options) of
// the geodesic distances between all nodes, n for pairs without a path;
// starts from the current positions when asked or when every available
// link joins nodes one step apart, else from the rank-based start. Nodes
// without an available link are stacked at the left edge. fstress, when
// given, takes the final stress. False, the picture unchanged, when the
// kernel refuses or fails.
bool nonmetricmdslayout(TGraph& g, bool startfromcurrent, double* fstress = nullptr);

// Classical scaling of the geodesic distances among the nodes that touch
// an available link; pairs without a path get the largest finite distance,
// and the component-distance setting is raised to it when it is below.
// The others are moved aside. False when nothing could be computed.
bool gowerlayout(TGraph& g, tlayoutsettings& s);
// The distances of the Gower layout over adj (that rule for pairs without
// a path, the setting raised with it).
bool gowerdistances(const tadjlist& adj, tlayoutsettings& s, timat& d);

// The first two eigenvectors of the adjacency matrix with 1 on the
// diagonal, fitted to the canvas; nodes without an available link stacked.
// False, nothing moved, when the decomposition fails.
bool principalcomponentslayout(TGraph& g);

// ---- scaling of tie values ----------------------------------------------------

enum : std::int32_t { ordgower = 0, orditerative = 1, ordnonmetric = 2, ordprincipal = 3 };
extern const char* const notyetimplementedmessage;  // "Not yet implemented."

struct tordinationsettings {
  std::int32_t relnum = 1;  // 1-based
  bool dissimilarities = false;
  std::int32_t method = orditerative;
  bool nearesteuclidean = true;
};

// The targets of relation relnum over the available nodes (rows in node
// index order, their nodes in t.rdsl), symmetrised by the mean, turned into
// distances by the rule of the data kind, plus the additive constant when
// asked. False when the matrix cannot be built or the search for the
// constant was stopped.
bool ordinationtargets(const TGraph& g, const tordinationsettings& o, tsmat& t);

// Iterative metric scaling of the targets from their classical scaling, at
// most 100 passes; a stop asked through the progress monitor ends it after
// the pass. memo takes the heading and one line per pass. The nodes of the
// rows are placed (square) and the settings' thresholds are read. Other
// methods show notyetimplementedmessage and do nothing. False when nothing
// was placed.
bool ordinationlayout(TGraph& g, const tlayoutsettings& s, const tordinationsettings& o,
                      const std::function<void(const std::string&)>& memo);

// ---- attributes as coordinates ------------------------------------------------

// xattr, yattr: attribute positions, or -1 for an axis that keeps the
// current positions. A node whose value of a chosen attribute is no number
// becomes inactive. y takes the negated value, so larger values lie higher.
void attributelayout(TGraph& g, std::int32_t xattr, std::int32_t yattr);

}  // namespace vt::drawing
