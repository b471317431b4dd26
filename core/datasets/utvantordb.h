#pragma once
// The database form of a dataset: a stack of single-precision matrices
// (tsmat3) stored as one SQLite file, base + ".vtrdb", with the tables
//   tbHeader  one record: DatasetName, DatasetType (1), Title, Notes (the
//             comment lines as comma text), SimDissim, MissingValue, Binary,
//             nRows, nCols, nLevs, and DatabaseType (the kind's tag)
//   tbDims    one record per dimension, DimIndex 1 columns, 2 rows,
//             3 levels: Size, ModeName, HasLabels, Labels (joined by "|",
//             kept for other readers)
//   tbLabels  one record per label: DimIndex, Position, Label
//   tbData    one record per level, Level 1..nLevs: Data, the level's
//             nRows x nCols singles, little-endian, row by row.
// The schema is made in code; records are read by their order keys, and the
// labels from tbLabels, so a label holding "|" survives.
//
// A save writes a new file under a temporary name in one transaction and
// renames it into place, so a failed save leaves the old file whole. A load
// checks every count against what the file holds before anything is
// allocated; a file that is not such a database, lacks records or holds a
// level of the wrong length shows "Problems loading <file>" and leaves the
// stack as it was.
#include <string>

namespace vt {

class tsmat3;

enum databasetype { dbGeneric, dbNetwork, dbMeasures };

// The tag of each kind: "generic.vtrdb", "network.vtrdb", "measures.vtrdb".
const char* databasetypename(databasetype t);

class tvantordb {
 public:
  std::string databasefn;  // the database file in use
  std::string sourcefn;    // the kind's tag (the template name of other versions)
  std::string sourcedir;   // the per-user settings folder
  databasetype dbtype = dbGeneric;

  explicit tvantordb(databasetype dt = dbGeneric);

  // databasefn := name when given.
  void connect(const std::string& name);
  // Writes x into dbfilename(name). False, after the box "ERROR: Cannot save
  // dataset <name>: <why>.", when it cannot be written.
  bool savetsmat3(const tsmat3& x, const std::string& name);
  // Reads dbfilename(name) into x; false after "Problems loading <file>".
  bool loadtsmat3(tsmat3& x, const std::string& name);
};

}  // namespace vt
