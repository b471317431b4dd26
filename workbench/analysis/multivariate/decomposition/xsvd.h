#pragma once
// Tools > Scaling/Decomposition > SVD and Correspondence: every matrix of a
// two-way dataset decomposed as X = U diag(w) V' (correspondence analysis
// first turns the table into proportions and standardises it by its row and
// column masses), the leading factors kept and scaled, optionally the matrix
// rebuilt from them with a fit report for every rank, and five datasets
// saved: row scores, column scores, combined scores, singular values and the
// reconstruction. The combined scores go to the scatter plot viewer. Older
// style: the ask routines make and free their dialogs, the answers stay in
// the settings.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

class smatrix;
class evector;

// The answers of the SVD dialog; they persist from one run to the next.
struct svdsettings {
  std::string inputfn;
  smallint factors = 3;
  smallint method = 3;  // 1 Coordinates, 2 Loadings, 3 Axes, 0 none of these
  bool reconstruct = false;
  std::string prefix;  // put before the column labels in the combined scores
  std::string rowfn = "RScores";
  std::string colfn = "CScores";
  std::string svfn = "Eigen";
  std::string reconfn = "Recon";
  std::string combfn = "RCScores";
};
svdsettings& svdanswers();

// The answers of the Correspondence dialog.
struct correspondencesettings {
  std::string inputfn;
  smallint factors = 3;
  // 1 Principal Coordinates, 2 Weighted Optimal Scores, 3 Optimal Scores,
  // 4 Carroll-Green-Schaffer Coordinates, 5 Principal Axes, 0 none of these
  smallint method = 1;
  bool reconstruct = false;
  bool keeptrivial = false;
  std::string rowfn = "CorrespondenceRScores";
  std::string colfn = "CorrespondenceCScores";
  std::string svfn = "CorrespondenceEigen";
  std::string reconfn = "CorrespondenceRecon";
  std::string combfn = "CorrespondenceRCScores";
};
correspondencesettings& correspondenceanswers();

// The method of a HowToScale text by prefix, ignoring case: SVD "principal
// c|C" 1, "L" 2, "principal a|A" 3; correspondence "co|cr" 1, "w" 2, "o" 3,
// "cg" 4, "a" 5; else 0.
smallint svdmethodcode(const std::string& text);
smallint correspondencemethodcode(const std::string& text);
// What the dialog shows for a correspondence method ("COORDINATES", ...,
// "UNKNOWN").
std::string correspondencemethodword(smallint method);

// The runs after their dialogs, from the settings; the viewer is the only
// window. True when the outputs were saved (lastoutput becomes the input).
bool svdrun(const svdsettings& s);
bool correspondencerun(const correspondencesettings& s);

// The dialog, then the run.
bool asksvd(svdsettings& s);
bool askcorrespondence(correspondencesettings& s);
void runsvd();
void runcorrespondence();

}  // namespace vt
