#pragma once
// Network > Compare densities: the paired node-bootstrap test of two
// networks on the same nodes, and the test of one network's density against
// an expected value. The answers stay for the program run; each run writes
// a log only.
#include <cstdint>
#include <string>

namespace vt {

class logfile;

struct comparedensitiessettings {
  std::string first, second;  // paired
  std::string network;        // against the parameter
  float expected = 0;
  std::int32_t samples = 5000;  // shared by both
};
comparedensitiessettings& comparedensitiessettingsnow();

// The reports into log; false after a refusal (its box shown) or a load
// failure (the load said why).
bool comparedensitiespairedreport(const comparedensitiessettings& s, logfile& log);
bool comparedensityparameterreport(const comparedensitiessettings& s, logfile& log);

// The dialogs (xcomparedensitiesform.cpp): 0 on OK, 1 on Cancel.
std::int32_t askcomparedensitiespaired();
std::int32_t askcomparedensityparameter();

// Ask, then compute and open the log; Cancel closes it unseen.
void runcomparedensitiespaired();
void runcomparedensityparameter();

}  // namespace vt
