#pragma once
// Lists to ranks (reached by its handler's name, Rank1Click): a
// person-by-rank dataset, row i listing item numbers in person i's order,
// turned into a person-by-item dataset of ranks from 0 (-1: not listed).
#include <string>
#include <vector>

namespace vt {

// The output name, kept for the run ("RANKS" at first).
std::string& list2ranksoutput();

// One row of positions: ranks[x - 1] := the last position j - 1 at which
// item x (1 <= x <= nc) is listed, -1 for an item not listed.
std::vector<int> list2ranksrow(const std::vector<int>& listed);

// Dialog and run until Cancel or a run that saved the output; hands back
// the input dataset's name (the shell's new default).
std::string runlist2ranks(const std::string& defaultname);
// One run: true when the output was saved.
bool list2ranks(const std::string& inputfn, const std::string& outputfn);

}  // namespace vt
