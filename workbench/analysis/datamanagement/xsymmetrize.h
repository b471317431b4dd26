#pragma once
// Transform > Symmetrize: each pair of mirror cells of every matrix of a
// square dataset replaced by one value computed from the two, with the share
// of symmetric pairs and of reciprocated ties reported per matrix.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct symmetrizesettings {
  std::string inputfn;
  std::string outputfn = "Symmetrize";
  std::int32_t method = 1;       // 1 "Maximum" .. 15 "Upper NOT EQUAL Lower": the codes of arith1
  std::int32_t missingrule = 1;  // 1 choose the non-missing value, 2 both missing, 0 leave the pair
};
symmetrizesettings& symmetrizecommandsettings();

// The method of a typed text: the name it equals (any letter case), else the
// first whose patterns it begins with; 0 when none.
std::int32_t symmetrizemethod(const std::string& text);
std::string symmetrizemethodname(std::int32_t method);
// 1, 2 or 0 likewise.
std::int32_t symmetrizemissingrule(const std::string& text);

}  // namespace vt
