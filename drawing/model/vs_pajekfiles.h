#pragma once
// Pajek files in the drawing program: a network file (".net") read straight
// into the displayed graph and the visible network written back with its
// coordinates; partition (".clu") and vector (".vec") files as node
// attributes.
//
// The network reader runs the shared section readers of formats/pajek with
// ties handed over one by one, so nothing is sized by the square of the
// vertex count. Only vertices 1..n of the "*Vertices n" line are made; vertex
// lines and ties naming others are refused, counted and reported in one box
// (and in readnotes), and the read goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"

namespace vt {
class smatrix;
}

namespace vt::drawing {

// Replaces g by the network of fn: one node per vertex (key, label and
// attribute "ID" its label), "*Mode" "1" for vertices 1..n-k and "2" for the
// rest when the line reads "*Vertices n k"; every tie section adds its ties
// as relation 1, named after the file (edges both ways); coordinates when the
// file has them (hascoords), and nodes coloured and shaped by "*Mode", else
// by their labels. A tie value that is no number is held as missing, and
// the links the relation selector would hide (0, negative, missing under
// the default "> 0") are hidden from the start (ts_opening). False, with
// the message, when nothing could be read.
// The progress monitor counts the nodes and ties made under the text
// readingprefix + fn; a stop asked for before the first of them is made
// returns false with *stopped set, the graph untouched. Stops asked later
// are not taken: the graph is half made by then.
bool readpajeknet(TGraph& g, tnetworkfilestate& files, const std::string& fn, bool& hascoords, bool* stopped = nullptr);
extern const char* const readingprefix;
// A partition or vector file as an n x 1 matrix: the count from the first
// non-empty line's second word, then one number per line; a word that is no
// number reads as missing (1E38). False, with the message, when unreadable.
bool readpajekvector(const std::string& fn, smatrix& m);

// The available nodes numbered from 1 in index order with their positions
// rescaled into 0.1 .. 0.9, then the available links as arcs with their
// value in currentrel (" 1" without one); a link whose value there is
// missing is left out, their count said in one box. False, with the
// message, when the file cannot be made.
bool savepajeknet(const TGraph& g, const std::string& fn);
// The box of a written file that left out count links whose value in the
// current relation is missing: "2 ties have a missing value in the current
// relation and were left out of out.net."
std::string missinglinksnote(std::int64_t count, const std::string& fn);
// One line per available node: the attribute's number when it is numeric on
// every available node, else the rank of its text among the distinct texts
// over all nodes in order of first appearance; an unknown value ("?",
// empty, ...: ismissingstr) is written as Pajek's unknown code and their count said in one box.
// attribute -1: currentattr.
bool savepajekpartition(const TGraph& g, const std::string& fn, std::int32_t attribute, std::int32_t decimals);
// vec[i] := the number of attribute index at each available node i (vec
// sized np + 1), the missing value for an unknown one (ismissingstr); false
// for index 0 or beyond alist, or as soon as another value is no number.
bool getnumericattribute(const TGraph& g, std::int32_t index, std::vector<double>& vec);

// The "Export Pajek CLU File" and "Export to Pajek Vec File" dialogs without
// their window: the chosen attribute and the name, which gets ext appended
// whenever it holds no ".".
struct tsavepajekcolumn {
  std::int32_t attribute = 0;
  std::string filename;
};
std::string pajekcolumnname(const std::string& name, const std::string& ext);
// Choosing an attribute: its name becomes the file name.
void choosepajekattribute(const TGraph& g, tsavepajekcolumn& d, std::int32_t attribute, const std::string& ext);

}  // namespace vt::drawing
