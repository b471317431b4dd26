#pragma once
// Data > Export > Pajek: a 1-mode network with node coordinates as a ".net"
// file, with partition files for node attributes; and attribute columns as
// partition (".clu") or vector (".vec") files.
//
// A node's number in the written files is its position among the kept nodes
// (all of them, or those with a tie when isolates are deleted).
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "formats/pajek/upajek.h"

namespace vt {

class smatrix;
class textfile;

struct export2pajeksettings {
  std::string netfn;       // network dataset
  std::string attribtext;  // shared by the three commands
  std::string coordfn;     // empty: a layout of the network
  std::string outputfn = "Exported";
  std::string cluprefix = "Automatic";  // also the network export's attribute output
  std::string vecprefix = "Automatic";
  bool deleteisolates = false;
  float cutoff = 1E38f;  // none while 1E37 or more
  bool launch = true;
  std::int32_t vecdecimals = 5;
  std::int32_t cludecimals = 0;
};
extern export2pajeksettings export2pajek;

// The kept nodes, in row order: every node with a tie (a cell above 0 that is
// not missing) to another node in either direction when deleteisolates, else
// all.
std::vector<std::int32_t> pajekkeptnodes(const smatrix& m, bool deleteisolates);
// The ".net" file of the kept nodes, with the first (at most three) columns of
// the coordinates x (one row per node of m). A missing cell gives no arc.
void writepajeknet(textfile& f, const smatrix& m, const smatrix& x, const std::vector<std::int32_t>& kept);
// The refusal of the first fractional value of a, read as the classes of a
// Pajek partition (written without decimals 1.4 would be class 1, 1.5 class
// 2): names the dataset, the column, the row and the value. "" when every
// known value is whole.
std::string pajekfractionalclass(const smatrix& a, const std::string& dataset);
// A partition or vector file of column c of a over the rows listed, one
// value a line, a missing value as pajekmissingcode; the count of those.
std::int64_t writepajekcolumn(textfile& f, const smatrix& a, std::int32_t c, const std::vector<std::int32_t>& rows,
                              std::int32_t decimals);
// "2 missing values of attr (column age) were written to age.clu as 9999998,
// Pajek's code for an unknown value."
std::string pajekmissingnote(const std::string& dataset, const std::string& label, std::int64_t count,
                             const std::string& file);
// The file of column c of an attribute matrix with ncols columns: the
// column's label when name is "Automatic" (any case), made safe as a file
// name; else name without extension, with "-" c when there are several.
std::string pajekcolumnfile(const std::string& name, const std::string& label, std::int32_t c, std::int32_t ncols,
                            const std::string& ext);

// The dialog, then one export each; true when every file was written.
bool runexport2pajek();
bool runexport2pajekclu();
bool runexport2pajekvec();

}  // namespace vt
