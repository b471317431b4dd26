#pragma once
// Reading Pajek network files (".net"): the vertices with their labels and
// coordinates, and the arc and edge sections, as pairs or as lists, into one
// network matrix (several relations merge, later values winning). Shared by
// the workbench's import and the drawing program; no forms.
//
// A "*Vertices n m" line makes the file 2-mode: vertices 1..m are the rows,
// m+1..n the columns.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "textio/uquickparser.h"

namespace vt {

// The largest network a Pajek file may make, in cells: a vertex count
// beyond it fails the read with a message instead of exhausting memory.
extern std::uint64_t pajekmaxcells;

struct pajekreader {
  std::vector<std::string> lines;  // trimmed
  std::size_t at = 0;              // the current line
  Tquickparser words;
  std::int32_t n = 0, rows = 0, cols = 0;
  bool twomode = false;
  bool hascoords = false;
  bool hasvertices = false;
  smatrix* net = nullptr;
  smatrix* crd = nullptr;
  std::vector<std::string> notes;  // lines for the log: sections skipped
  std::int64_t dropped = 0;        // ties naming vertices that do not exist
  std::string firstdropped;        // where the first of them stood
};

// Each starts on its section line and leaves at on the next line beginning
// with "*", or past the end. readpajekvertices returns false when the read
// fails (no vertex count, one no network can hold, or no memory), each but
// the last with an error naming the line. Ties the network has no cells for
// are dropped and counted.
bool readpajekvertices(pajekreader& r);
void readpajekpairs(pajekreader& r, bool edges);
void readpajeklist(pajekreader& r, bool edges);
void readpajeklist2mode(pajekreader& r, bool edges);

// Reads fn into net and crd (n x 3, the vertex labels as row labels);
// hascoords tells whether any coordinate was read. A file that cannot be read
// gives the error "Can't seem to open " + fn. Returns true on success, with
// statuscode 0; notes (when given) receives what was skipped, and how many
// ties were dropped for naming vertices that do not exist, with the first.
bool readpajek(const std::string& fn, smatrix& net, smatrix& crd, bool& hascoords,
               std::vector<std::string>* notes = nullptr);

}  // namespace vt
