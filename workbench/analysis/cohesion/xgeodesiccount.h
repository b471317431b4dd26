#pragma once
// Network > Cohesion > No. of Geodesics: the number of shortest paths from
// every node to every other node, for every matrix of a 0/1 dataset; and
// Network > Cohesion > Geodesic Cube: the share of the geodesics between
// each pair that pass through each node.
#include <memory>
#include <string>

namespace vt {

// The output name setting, kept for the program run.
std::string& geodesiccountoutput();

// name: on entry the input offered, on return the input accepted. Shows the
// dialog once (Cancel ends the command) and runs. Returns the
// output name after a run that saved it, else "".
std::string rungeodesiccount(std::string& name);
// The run without a window. Counts are found by breadth-first search in
// doubles; they are saved as 16-bit integers when every count fits, else as
// doubles, and the log says which. Returns true when the output was saved.
bool geodesiccountrun(const std::string& input, const std::string& output);

// Log, load, compute, save and print the cube; no window. True when saved.
bool rungeodesiccube(const std::string& input, const std::string& output);

}  // namespace vt
