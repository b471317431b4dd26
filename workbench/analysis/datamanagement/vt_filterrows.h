#pragma once
// Data > Filter/Extract > Filter rows: a dataset turned into a table of one
// record per row of every matrix (ID, MATLABEL, NODELABEL, MATNUM, NODENUM
// and one real field per column), filtered by an expression of the table's
// own language, and the records left saved as a new dataset.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dataset/clientdataset.h"

namespace vt {

class tmat;

// The five leading fields before the columns.
constexpr int filterleadingfields = 5;

// The table's fields and records from every level of x. A column whose
// field cannot be added (a repeated label) is left out and its label put
// into refused. Returns the number of records. progress, when given, hears
// the record count at every 1000th record.
std::int32_t filltablefrom(data::tclientdataset& db, tmat& x, std::vector<std::string>& refused,
                           const std::function<void(std::int64_t)>& progress = {});

// The records that pass the filter as a single-matrix dataset: one row per
// record in table order, one column per column field; rows labelled by node,
// or matrix label + "." + node label when the table came from several.
bool tablepassingtomatrix(data::tclientdataset& db, std::int32_t nmat, tmat& out);

// The passing records as text: the field names, then one line per record,
// each value preceded by a tab.
std::string tabletext(data::tclientdataset& db);

}  // namespace vt
