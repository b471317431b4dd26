#pragma once
// The node attribute editor's and the link editor's tables without their
// grids: a table is rows of texts (row 0 the headers), filled from the graph
// and written back into it. The windows keep a table in step with their grid.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::drawing {

class TGraph;

using ttexttable = std::vector<std::vector<std::string>>;  // [row][column]

// ---- node attributes ------------------------------------------------------------

// Row 0 the attribute names ("ID" first), row i node i's values.
ttexttable nodeattributetable(TGraph& g);
// Row 0 the attribute names, then one row per available node in node order
// with its values (empty where it has none); the graph is left as it is.
ttexttable availablenodetable(const TGraph& g);
// A value cell (row >= 1) edited from old to new: the node is named by the
// old text in column 0, else by the row's column 0; renaming in column 0
// gives the node its new key and label too (letter case significant).
void editnodeattribute(TGraph& g, const ttexttable& t, std::int32_t col, std::int32_t row, const std::string& old,
                       const std::string& now);
// "Add Attrib": the message when the attribute exists (nothing done), else
// empty and every node "?" for it.
std::string addeditorattribute(TGraph& g, const std::string& name);
extern const char* const attributeexistsmessage;
// "Add Node": a node at a random place below 100, "?" for every attribute
// after "ID"; its number.
std::int32_t addeditornode(TGraph& g);
// Closing with changes: names from row 0; every row with a name in column 0
// finds or adds its node, which takes the row's cells (an empty one "?").
void writenodeattributes(TGraph& g, const ttexttable& t);

// ---- links --------------------------------------------------------------------------

// "LinkID", "From", "To" and the relation names; row j link j's number,
// end keys and values.
ttexttable linktable(const TGraph& g);
// "&Update": relation names from the headers; row j rewrites link j when
// both ends name nodes (values read as numbers, text that is none 1E38); a
// row beyond the graph's links becomes a new link; a row naming no node
// leaves its link as it was.
void writelinks(TGraph& g, ttexttable& t);

}  // namespace vt::drawing
