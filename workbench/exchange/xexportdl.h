#pragma once
// Data > Export > DL and Data > Export > Raw: a dataset with all its
// matrices written as a DL text file (header and data) or as the same data
// lines without the header, then shown in the log viewer. The two commands
// share one dialog and one set of answers.
//
// The dialog stays open on an answer that cannot be used: a box that does
// not convert (with the converter's message) or a format that has no
// writer. A dataset that cannot be read or a file that cannot be written
// shows the dialog again.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;

// The answers, shared by both commands for the life of the program.
struct exportrawdlsettings {
  std::string inputfn;
  std::string outputfn = "Exported";
  std::int32_t format = 1;  // FULLMATRIX
  std::int32_t model = 2;   // 1 undirected, 2 directed
  float cutoff = 0.0001f;
  std::string diagonaltext = "Present";
  smallint decimals = -1;  // automatic
  std::string fieldwidthtext = "Freefield";
  smallint fieldwidth = 0;  // -1 automatic, 0 free (automatic too), n columns
  bool space = true;
  std::int32_t pagewidth = 1000000;
  bool embedrows = false, embedcols = false, embedmats = false;
};
extern exportrawdlsettings exportrawdl;

enum class exportmode { dl, raw };

// The names of the formats the dialog offers, in its order.
const std::vector<std::string>& exportformatitems();

// The field-width box: "A..." automatic (-1), "F..." free (0), else the
// number; false (with the converter's message) when it is none.
bool exportfieldwidth(const std::string& text, smallint& width);
// The cutoff as the box shows it: the shortest text that reads back as the same single.
std::string exportcutofftext(float cutoff);
// What the box after a list export says of the ties below the cut-off it
// left out: "3 ties with values below the cut-off 1 were left out of <file>."
std::string exportleftouttext(std::int64_t count, float cutoff, const std::string& file);
// What the box after a half-matrix export says of the pairs of cells that
// differ from their mirrors, of which it wrote one.
std::string exporthalftext(std::int64_t pairs, std::int32_t format, const std::string& dataset,
                           const std::string& file);

// The dialog: 0 on OK (the settings hold the answers), 1 on Cancel.
smallint askexportrawdl(exportmode mode);
// The export from the settings into m; 0 when the file was written and shown.
smallint exportrawdlfile(const std::string& input, smatrix& m, exportmode mode);
// The dialog and the export until one succeeds or the dialog is cancelled;
// the input dataset exported, or lastoutput as it was when none was.
std::string runexportdl();
std::string runexportraw();

}  // namespace vt
