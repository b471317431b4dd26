#pragma once
// The table's XML data packet: the field definitions (METADATA/FIELDS), then
// one ROW element per record in index order with one attribute per non-Null
// field. Field types "string" (with WIDTH), "r8", "i4"/"i8" and "boolean".
// A field name that is no XML name is written under an XML name of its own
// with the real name in "fieldname". Text fields are written with a WIDTH
// that holds their longest value, so no reader cuts one.
#include <string>

#include "platform/dataset/clientdataset.h"

namespace vt::data {

std::string savetoxmltext(const tclientdataset& ds);
// Written beside fn and renamed into place; throws dataseterror on failure.
void savetoxml(const tclientdataset& ds, const std::string& fn);

// Replaces ds's fields and records with the packet's; the index field and
// filter are cleared. A damaged packet throws dataseterror and leaves ds as
// it was.
void loadfromxmltext(tclientdataset& ds, const std::string& xml);
void loadfromxml(tclientdataset& ds, const std::string& fn);

}  // namespace vt::data
