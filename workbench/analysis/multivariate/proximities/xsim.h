#pragma once
// Tools > Similarities: a square matrix of similarities among the rows,
// columns or matrices of one dataset with one of ten measures
// (kernels/stats/usimilarity.h), each printed with its Cronbach's alpha and saved
// as one dataset.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct similaritiessettings {
  std::string inputfn;
  std::string outputfn = "Similarities";
  bool diagonalvalid = false;
  std::int32_t measure = 1;    // 1..10, the measure list's index + 1
  std::int32_t dimension = 1;  // 1 columns, 2 rows, 3 matrices
};
similaritiessettings& similaritiescommandsettings();

// Dialog to settings; false on Cancel.
bool asksimilarities();
// The run on the given answers; true when the output was saved. A failure
// shows "There was an error." and saves nothing.
bool similaritiesrun(const similaritiessettings& s);
// The command: dialog, then one run.
void runsimilarities();

}  // namespace vt
