#pragma once
// The Analyze menu's measures per ego, without a window: each reads the
// Egos, Alters and Alter-Alter grids of a tglobaldata and writes columns of
// its Measures grid (row k for the k-th ego), a column found by name (the
// first whose name begins with it, letter case ignored) or appended. Each
// builds the ego lists first.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "egonet/orb_data.h"

namespace vt {
class textfile;
class tsmat;
}  // namespace vt

namespace vt::egonet {

// Composition of categorical variables: "v:c" per category, a percentage of
// the alters with a value (1 decimal) or a count (0 decimals). A category an
// ego lacks leaves its cell empty, never 0, and so does every category an
// earlier run found (gd.categorycolumns) that this one does not.
void runcatcomposition(tglobaldata& gd, const std::vector<std::string>& vars, bool percentages);
// Composition of continuous variables: "v:Avg", "v:Tot", "v:Min", "v:Max",
// those whose flag is set, over the numeric values; emptied with none.
void runcontcomposition(tglobaldata& gd, const std::vector<std::string>& vars, const std::array<bool, 4>& which);
// Both compositions, then the Measures columns sorted by name.
void runcomposition(tglobaldata& gd, const std::vector<std::string>& catvars, bool percentages,
                    const std::vector<std::string>& contvars, const std::array<bool, 4>& which);
// "v:Het" and "v:Iqv" of the categories.
void runcatheterogeneity(tglobaldata& gd, const std::vector<std::string>& vars);
// "v:SD", the population standard deviation; empty with no value.
void runcontheterogeneity(tglobaldata& gd, const std::vector<std::string>& vars);

// Homophily over pairs "E=A" (an ego and an alter variable): categorical
// pairs give "E:SameProp" and "E:E-I", continuous ones "E:AvgEucDist"; the
// report gets the title and the population E-I index of each categorical
// pair. An unknown value (the ego's or an alter's) leaves that pair out of
// every count and the distance's divisor. False when the report cannot be written, with the message naming
// the file and the reason in why when given (the measures are still
// computed).
bool runhomophily(tglobaldata& gd, const std::vector<std::string>& catpairs, const std::vector<std::string>& contpairs,
                  const std::string& reportpath, std::string* why = nullptr);
// The ego and alter variables named by every ego variable E and alter
// variable A with the same name (each cut at its first "/", letter case
// counts), as "E=A".
std::vector<std::string> automaticpairs(const tglobaldata& gd);

// The cross-tabulations' reports into an open file: ego variables by alter
// variables over every ego-alter pair, and, within each ego, the alters'
// variables over the alter-alter ties (with Yule's Q of 2 x 2 tables into
// "Y_P_Q" columns, emptied for an ego whose table is not 2 x 2). A tie of
// unknown value is none, and the report's last line says how many.
void runegoaltercrosstabs(tglobaldata& gd, const std::vector<std::string>& egovars,
                          const std::vector<std::string>& altervars, textfile& out);
void runalteraltercrosstabs(tglobaldata& gd, const std::vector<std::string>& vars, textfile& out);

// Structural holes of every ego with two alters or more: "SH:Degree",
// "SH:Density", "SH:Effsize", "SH:Efficiency", "SH:Constraint" and
// "SH:Hierarchy". An empty variable name means every tie weighs 1.
// progress, when given, hears (egos done, egos) after each ego. A tie of
// unknown strength is no tie and no cell of the density; the answer is how
// many such ties (rows of the Alters and Alter-Alter grids) the measures
// left out, which unknowntiesnote says.
int runstructuralholesperego(tglobaldata& gd, const std::string& egoaltervar, const std::string& alteraltervar,
                             const std::function<void(int, int)>& progress = {});
// "Structural holes: 1 tie of unknown strength is not a tie and was left
// out."; empty for 0.
std::string unknowntiesnote(int count);

// Ego network of ego k: the alters (labelled with their ids, in Alters-grid
// order), then the ego; tie values from the columns (-1: every tie 1). A
// tie of unknown strength (the column's cell missing or no number; with
// every tie 1, an alter-alter row whose numbers are all missing) is a
// missing cell; unknown, when given, gains the row behind each as (2,
// Alters-grid row) or (3, Alter-Alter grid row).
void buildegonet(tglobaldata& gd, tsmat& x, int k, int alterscol, int altertiescol,
                 std::set<std::pair<int, int>>* unknown = nullptr);

// Saving: the egos with the measures merged in; tof 0 workbook, 1 text,
// 2 dataset (not provided: a message, nothing written), 3 star-command file
// with the measures in a section of their own. scope says whether the
// records the filters hide are saved too (a hidden ego has no measures);
// counts, when given, tell what was written, written the file's name (a
// workbook's extension is ".xlsx"). False on failure (a box says why).
bool saveall(tglobaldata& gd, const std::string& fn, int tof,
             tglobaldata::savescope scope = tglobaldata::savescope::all, tglobaldata::savecounts* counts = nullptr,
             std::string* written = nullptr);
// A grid as a workbook of one sheet, ".xlsx" in place of fn's extension
// (savedas names it): a cell whose text is a number is one; with
// measurerows (the grid's rows are the Measures rows) a measure holds its
// whole number, shown with the decimals of its text. False, the box saying
// "Unable to write <file>: <reason>", when the workbook cannot be written.
bool saveworkbook(const tglobaldata& gd, const tstringdb& grid, bool measurerows, const std::string& fn,
                  std::string& savedas);
// The active table's dataset as XML beside fn (its extension replaced by
// ".xml"); the Measures table has none (a message). written names the file.
bool savetoxml(tglobaldata& gd, const std::string& fn, std::string* written = nullptr);

}  // namespace vt::egonet
