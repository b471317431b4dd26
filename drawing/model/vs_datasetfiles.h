#pragma once
// The workbench's datasets (header and data pairs) and DL text files read
// into the displayed graph as networks, 2-mode networks, node attributes and
// node coordinates, and the visible network written back as datasets.
//
// File kinds: 1 a dataset, 2 a Pajek partition or vector file (attributes
// only), 3 a DL file. A second file (attributes,
// coordinates, more relations) is tied to the nodes in memory by its row
// labels.
//
// Every size comes from a file: a level is read, and checked against what
// the file holds, before the graph is sized by it, so a header that claims
// more than its data fails with the reader's message and allocates nothing.
// A failed read returns false and leaves the graph as built so far. Errors
// show in an error box, the other messages in a warning box with OK and
// Cancel whose answer changes nothing (both through the message handler);
// what a DL reader noted of a file it read shows once (showreadnotes).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/vectors/utivec.h"
#include "core/vectors/utstrvec.h"
#include "drawing/model/utgraph2.h"

namespace vt {
class matrix;
class tmat;
}  // namespace vt

namespace vt::drawing {

// The readers' state: the current files, the reading switches, the change
// counters and status texts the main window shows, and its hooks. The
// drawing session owns one; every reader takes it.
struct tnetworkfilestate {
  std::string networkfile, attributefile, coordinatesfile;  // full paths
  std::string vnafile;                                      // the current VNA file
  bool ignorereflexive = false;                             // "Ignore reflexive ties"
  bool ignoremissing = false;  // "Ignore missing values" (missing cells are never ties anyway)
  bool networkloaded = false;
  std::int32_t relationchanges = 0, attributechanges = 0;
  // The status panels of the node and tie selectors: "n nodes.", "n ties.".
  std::string nodestatus, tiestatus;
  // The main window refreshes its node and tie selectors here.
  std::function<void()> onrefresh;
  // An input box (caption, prompt, value): false when cancelled. None
  // installed (a headless run): never asked, the reader takes its default.
  std::function<bool(const std::string&, const std::string&, std::string&)> askinput;
  // Lines the last read noted about what it passed over, newest last: each
  // reader starts them over and, when its file is read, shows them
  // (showreadnotes).
  std::vector<std::string> readnotes;
};

// The notes of a read of fn said once, in one warning box: "Some lines of
// <fn> were passed over:", the first few notes and, when there are more,
// how many there are in all. Nothing when the read noted nothing.
void showreadnotes(const tnetworkfilestate& files, const std::string& fn);

// A 1-mode network from networkfile; several levels are several relations.
// With a network loaded whose nodes the file's rows match (same count, each
// label the node's key or label text), the relations are added to it;
// otherwise the graph is rebuilt. A tie is a cell below 1E37, above
// minvalue and below maxvalue (the diagonal skipped with ignorereflexive);
// a missing cell of a pair linked in another level is held as missing on
// the link. The links that are no ties in the current relation are hidden
// (ts_opening), as for every network reader. hascoords is always false for
// these kinds.
bool loadnetworkfile(TGraph& g, tnetworkfilestate& files, bool& hascoords, std::int32_t type, double minvalue,
                     double maxvalue);
// Rows and columns as nodes ("*Mode" "Rows", red circles; "Columns", blue
// squares), a link for every cell above 0: every level as a relation.
bool load2modedataset(TGraph& g, tnetworkfilestate& files);
// The same from the first matrix of a DL file (3) or a dataset (1).
bool load2modefile(TGraph& g, tnetworkfilestate& files, std::int32_t type);
// One attribute per column of attributefile, values "%10.3f" or "?".
bool loadattributefile(TGraph& g, tnetworkfilestate& files, std::int32_t type);
// Node positions from the first two columns of coordinatesfile.
bool loadcoordinates(TGraph& g, tnetworkfilestate& files, std::int32_t type);

// 1 for every available link, over the available nodes, labelled by label texts.
bool savebinarynetwork(const TGraph& g, const std::string& fn);
// The same with the links' weights in relation (1 for relation 0), single precision.
bool savevalueddataset(const TGraph& g, const std::string& fn, std::int32_t relation);
// Available nodes by attributes other than "ID": numeric attributes as
// numbers, others as the rank of each value among the distinct values in
// node order; a missing value (knownattribute) as missing in both.
bool saveattributedataset(const TGraph& g, const std::string& fn);

// After any change of the network: selectors refreshed, network loaded,
// both change counters raised, the status texts set.
void refreshnetworkstate(TGraph& g, tnetworkfilestate& files);
// The status texts alone: "n nodes." and "n ties." of the available ones.
void setnetworkstatus(const TGraph& g, tnetworkfilestate& files);
// The list differs from alist in length or in a name, in order.
bool attributelistchanged(const std::vector<std::string>& list, const TGraph& g);
// Each column rescaled into 0 .. 0.99 x image height (a constant one to
// the middle of that); with availableonly only rows of available nodes.
void fitcoordinates(const TGraph& g, tmat& crd, bool availableonly);
void fitcoordinates(const TGraph& g, matrix& crd, bool availableonly);  // first generation
// s left-padded with blanks to width when it is a number.
std::string padnumeric(const std::string& s, std::int32_t width);

// Every text file the drawing program writes goes through here: the text
// (UTF-8 as it stands) goes to a temporary file renamed over fn, so a failed
// or killed save leaves the old file whole. Empty on success, else the
// message: "Unable to open output file <fn>" when fn's folder does not
// exist, "Unable to write output file <fn>: <reason>" otherwise.
std::string savetextfile(const std::string& fn, const std::string& text);

bool labelsmatchnodes(const TGraph& g, const tstrvec& labels);
bool labelsmismatch(const TGraph& g, const tstrvec& labels);
// dsl[ID] := position of the node's key (its label text when the key is
// empty) among labels, 0 when absent; count := nodes found.
void matchrows(const TGraph& g, const tstrvec& labels, tivec& dsl, std::int32_t& count);

}  // namespace vt::drawing
