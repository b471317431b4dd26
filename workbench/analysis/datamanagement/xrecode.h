#pragma once
// Transform > Recode: cell values in given ranges replaced by new values, in
// chosen rows, columns and matrices, written as a dataset of the same shape.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

// The dialog's last answers, kept for the program run (the schedule stays
// in the kept dialog's memo).
struct recodesettings {
  std::string inputfn;
  std::string outputfn = "Recode";
  std::string rows = "ALL", cols = "ALL", mats = "ALL";
  bool diagonal = false;
};
recodesettings& recodecommandsettings();

// One schedule line: x <= value <= y becomes z (single precision; a bound or
// value that is no number is missing, 1E38).
struct recodeline {
  float x = 0, y = 0, z = 0;
};
// "Values x to y become z" a line; false when a line lacks its six words.
bool readrecodeschedule(const std::vector<std::string>& lines, std::vector<recodeline>& schedule);
// The value v takes: z of the last line whose range holds v, else v.
float recodedvalue(const std::vector<recodeline>& schedule, float v);

}  // namespace vt
