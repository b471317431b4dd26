#pragma once
// Data > Unpack: chosen matrices (relations) of a multi-matrix dataset,
// each written as a dataset of its own.
#include <cstdint>
#include <string>

namespace vt {

// The dialog's last answers, kept for the program run.
struct unpacksettings {
  std::string inputfn;  // without extension
  std::string relations = "All";
  std::string lastwritten = "UnPack";
};
unpacksettings& unpackcommandsettings();

// The name of matrix k's dataset: its stored label made a safe file name
// (no folder separators, no "..", never empty) when the input has labels,
// else input + "-" + k.
std::string unpackoutputname(const std::string& input, bool labelled, const std::string& label, std::int32_t k);

// Dialog and run until Cancel or a run that succeeded; returns no name.
std::string rununpack();
// One run on the settings; true when every dataset was saved.
bool unpackdataset(const unpacksettings& s);

}  // namespace vt
