// The database form of datasets (".vtrdb", SQLite) through its loader.
// Input: the file.
#include <cstdint>

#include "core/matrices/utsmat3.h"
#include "core/datasets/utvantordb.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vt::fuzz::resetstate();
  vt::fuzz::writescratch("fz.vtrdb", data, size);
  vt::tsmat3 m;
  vt::tvantordb db;
  db.loadtsmat3(m, "fz");
  return 0;
}
