#pragma once
// Network > Extras > "Brannic's little helper": a questionnaire worksheet of
// one row per respondent, with a block of answer columns per "who would
// <node> ..." question, turned into a dataset of one node-by-node level per
// respondent (cell (x, y) = 1 when the respondent named y for x).
#include <string>
#include <vector>

#include "core/datasets/utsmatds.h"

namespace vt {

class tstringdb;

// The node of a question cell: the first word of the text once every
// occurrence of the phrase (in any letter case) is taken out.
std::string cssquestionnode(const std::string& cell, const std::string& phrase);

}  // namespace vt
