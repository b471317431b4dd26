#pragma once
// Publishes the menu handlers of the degree and closeness commands. Called
// once by the program (and the test driver) before the first handler runs.
#include <string>

namespace vt {

// The dataset name the Degree item passes to its command.
std::string& degreehandoffname();

void registercentralityhandlers();

}  // namespace vt
