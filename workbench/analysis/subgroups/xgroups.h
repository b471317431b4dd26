#pragma once
// The machinery the group finders share: the input network read and
// checked; the groups found, held as member lists and written out as the
// actor-by-group indicator; co-membership counts and their clustering; the
// diameter of a subgraph; the diagram kind; the group listing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

namespace sys {
class progressmonitor;
}

class bmatrix;
class logfile;
class lvector;
class smatrix;
class tmat;

// The groups of one search in the order found, each its members ascending.
// The indicator matrix is made from them when saved, so a search with many
// groups never holds an n x groups byte matrix while it runs.
struct groupset {
  std::vector<std::vector<std::int32_t>> members;
  std::int64_t size() const { return static_cast<std::int64_t>(members.size()); }
};

// Loads the network name into a; false when the load fails or the matrix is
// not square (its error shown). binary and symmetric tell what its cells are.
bool loadgroupnetwork(const std::string& name, bmatrix& a, bool& binary, bool& symmetric);
// With data checking on, the log's warnings and the boxes for a valued or a
// directed network whose ties are read in either direction.
void warnundirectednetwork(logfile& log, const std::string& name, bool binary, bool symmetric);

// The groups holding each node 1..n, ascending: those of node v are
// groups[off[v]] .. groups[off[v + 1] - 1] (numbers from 1).
struct groupmemberships {
  std::vector<std::int64_t> off;
  std::vector<std::int32_t> groups;
};
groupmemberships membershipsof(const groupset& g, std::int32_t n);

// A dataset written a row at a time as stored datatype dt, so an n x groups
// output is never held whole: def gives the sizes, title and labels (its
// cells are not read), fill(i, cells) sets row i's def.nc cells, which keep
// the values of the row before (zeros before the first). It waits in the
// current save group as a whole save does; false when it failed (the box
// shown), leaving no part of it behind.
bool saverowbyrow(const std::string& name, tmat& def, datatype dt,
                  const std::function<void(std::int32_t, float*)>& fill);

// Makes group number (from 1) the given members, growing the set first when
// needed; a number below 1 is ignored.
void storegroupcolumn(groupset& g, const std::vector<std::int32_t>& members, std::int64_t number);

// The n x groups indicator (1 = member), the given row labels, no title,
// saved under name. False when the save failed (the saver reported).
bool savegroupindicator(const groupset& g, std::int32_t n, const lvector& rowlabels, const std::string& name);

// result(i, j) = groups holding both i and j, result(i, i) = groups holding
// i; result must be n x n.
void comembership(const groupset& g, smatrix& result);

// The actor-by-actor co-membership of g with a's labels and the title,
// clustered by clusteroverlap into cofn and partfn (mode 1); a is the
// dataset source. Returns clusteroverlap's status; -1 when the matrix could
// not be sized.
smallint clustercomembership(logfile& log, const groupset& g, const bmatrix& a, const std::string& source,
                             const std::string& title, const std::string& cofn, const std::string& partfn);

// The co-membership clustering after a search for groups (untitled): false
// when it failed (refused, unsaved) without a stop of monitor, which ends
// the run with nothing more saved; else true, overlapped telling whether it
// was saved (one that could not be sized leaves the groups alone).
bool groupsoverlap(logfile& log, const groupset& g, const bmatrix& a, const std::string& source,
                   const std::string& cofn, const std::string& partfn, const sys::progressmonitor& monitor,
                   bool& overlapped);

// Replaces the byte adjacency matrix by its geodesic distances (unreachable
// pairs get the matrix's size) and returns the largest distance, over every
// off-diagonal cell when full, over the lower triangle otherwise.
std::int32_t graphdiameter(bmatrix& m, bool full);

// 1 for a text beginning with "D", 2 with "T" (either case, leading blanks
// and commas ignored), 0 otherwise.
std::int32_t diagramkind(const std::string& s);

// "<count> <what> found.", a blank line, then each group numbered in 4
// columns with its members' labels (or numbers) in node order.
void writegrouplisting(logfile& log, const groupset& g, const lvector& labels, const std::string& what);

// Empty when an actor-by-group dataset of g's groups fits a dataset's
// columns; otherwise why it cannot be saved, what naming the groups:
// "more than 32767 cliques: raise the minimum size".
std::string groupcolumnsrefused(const groupset& g, const std::string& what);

// What every finder does with its search's groups: the indicator saved under
// name with a's row labels (false when that failed), a stopped search noted
// ("Search stopped: the <stoppedwhat> found so far are listed."), then the
// listing with a's column labels. Groups more than a dataset's columns
// hold are listed all the same: the indicator is not saved (an earlier
// dataset of the name stays as it was) and refused gets the reason of
// groupcolumnsrefused; it is empty otherwise.
bool saveandlistgroups(logfile& log, const groupset& g, const bmatrix& a, const std::string& name, bool stopped,
                       const std::string& stoppedwhat, const std::string& what, std::string& refused);

// An output a run could not save: what it is ("Group indicator matrix")
// and its dataset name.
struct unsavedoutput {
  std::string what, name;
};
// The log's line for each: "<what> could not be saved as dataset <name>:
// <reason>."
void logunsaved(logfile& log, const std::vector<unsavedoutput>& outputs, const std::string& reason);
// The log's line for the group indicator matrix: saved as dataset name, or
// (why not empty) could not be saved; the unsaved outputs for warnunsaved.
std::vector<unsavedoutput> logindicatoroutput(logfile& log, const std::string& name, const std::string& why);
// One warning box naming them all: "<name> and <name> could not be saved:
// <reason>."
void warnunsaved(const std::vector<unsavedoutput>& outputs, const std::string& reason);

}  // namespace vt
