#pragma once
// Data > Create Node Sets: the 0/1 vector of the nodes whose value on a
// variable satisfies a relational condition against a constant, a list of
// constants or a second variable.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The dialog's last answers, kept for the program run.
struct nodesetssettings {
  std::string variable1;
  std::string variable2 = "0";
  std::string outputfn = "SELECTED";
  std::string op = "GT";
  std::int32_t opindex = 0;
};
nodesetssettings& nodesetscommandsettings();

enum nodesetop : std::int32_t { nsnone = 0, nslt, nsle, nseq, nsneq, nsge, nsgt };
// The operator of a typed text (letter case ignored; a first N is NEQ); nsnone else.
std::int32_t nodesetopof(const std::string& text);

// 1 for each node whose value x is not missing and meets the operator
// against at least one of its non-missing criteria (criteria[i], or the
// one list shared when criteria has a single row); EQ and NEQ compare
// within 0.0003.
std::vector<std::int32_t> selectnodes(const std::vector<double>& x, const std::vector<std::vector<double>>& criteria,
                                      std::int32_t op);

bool createnodesets(const nodesetssettings& s);
// Dialog and run until Cancel or a run that succeeded; name as it came.
std::string runcreatenodesets(const std::string& name);

}  // namespace vt
