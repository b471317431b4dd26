#pragma once
// VNA files: the drawing program's own complete text format. A star-command
// file of up to four sections, each a table whose first line names the
// columns: "*Node data" (attributes), "*Node properties" (looks),
// "*Tie data" (from, to, one value column per relation) and
// "*Tie properties" (tie looks).
//
// Nodes are the distinct ids of the node data (else node properties) and of
// the ties, sorted ignoring case. The reader adds a last relation, "*" and
// the file's name, that counts every tie once; the writer leaves a last
// relation whose name begins with "*" out, so it is never written twice.
//
// The reader sizes the graph from what the file holds: a header of many
// columns over many rows is refused before anything is allocated for it.
// Cells it cannot use (a word where a number belongs, a tie look for a pair
// without a tie) keep their defaults with a line in readnotes, and the load
// goes on; a file read shows its lines once (showreadnotes). Sizes, gaps and widths are held to drawable ranges.
#include <cstdint>
#include <string>

#include "drawing/model/utgraph2.h"
#include "drawing/model/vs_datasetfiles.h"

namespace vt::drawing {

// Replaces g by the file's network; a non-empty fn becomes the current VNA
// file of files, an empty one reads the current one. False when nothing was read.
bool loadvna(TGraph& g, tnetworkfilestate& files, const std::string& fn);
// Node attributes from the node data section of the current attribute
// file, matched to the nodes by their ids when the rows do not line up.
bool loadvnaattributes(TGraph& g, tnetworkfilestate& files);

// What savevna writes: every node and link; the available nodes and the
// links among them; the available nodes alone; the available nodes and links.
enum : std::int32_t { vnaall = 0, vnaactivenodes = 1, vnanodesonly = 2, vnaavailable = 3 };
// separator 0 blanks, 1 commas (the node data values and the tie values).
// False, with the message, when the file cannot be created.
bool savevna(const TGraph& g, const std::string& fn, std::int32_t scope, std::int32_t separator);

// The "Save complete VNA file" dialog without its window: the name, the
// "What to save:" item and the "Delimiter" item (0 "Spaces", 1 "Commas").
struct tsavecompletevna {
  std::string outputfn;
  std::int32_t what2save = vnaall;
  std::int32_t delimiter = 1;
};
// The items the main window preselects for g; the name is the current VNA file.
tsavecompletevna savecompletevnadefaults(const TGraph& g, const tnetworkfilestate& files);
// The name with its extension (if any) replaced by ".vna".
std::string vnafilename(const std::string& name);
// OK: the name made a VNA name, then savevna with the two items.
bool savecompletevna(const TGraph& g, tsavecompletevna& d);

}  // namespace vt::drawing
