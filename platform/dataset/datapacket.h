#pragma once
// The table's XML data packet: the field definitions (METADATA/FIELDS), then
// one ROW element per record in index order with one attribute per non-Null
// field. Field types "string" (with WIDTH), "r8", "i4"/"i8" and "boolean".
// A field name that is no XML name is written under an XML name of its own
// with the real name in "fieldname". Text fields are written with a WIDTH
// that holds their longest value, so no reader cuts one.
#include <cmath>
#include <string>

#include "platform/dataset/clientdataset.h"

namespace vt::data {

// A table that holds a code for its missing numbers rather than Null gives
// it as nullfrom: every real from there up is written as Null (no attribute).
std::string savetoxmltext(const tclientdataset& ds, double nullfrom = HUGE_VAL);
// Written beside fn and renamed into place; throws dataseterror on failure.
void savetoxml(const tclientdataset& ds, const std::string& fn, double nullfrom = HUGE_VAL);

// Replaces ds's fields and records with the packet's; the index field and
// filter are cleared. A damaged packet throws dataseterror and leaves ds as
// it was.
void loadfromxmltext(tclientdataset& ds, const std::string& xml);
void loadfromxml(tclientdataset& ds, const std::string& fn);

}  // namespace vt::data
