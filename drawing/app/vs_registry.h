#pragma once
// The drawing program's settings: its own key "Software\Quorvane\Vistane"
// and the key "Software\Quorvane\Shared" it shares with the other programs.
// Each operation opens the key, does one thing and closes it again; a missing
// value (or a number whose text is no integer) yields the default of the read.
#include <cstdint>
#include <string>

namespace vt::drawing {

struct tdrawsettings;

extern const char* const sharedkey;  // "Software\Quorvane\Shared"
// The stored default of "Mage", a path of the platform the settings came from.
extern const char* const defaultmagepath;

std::string regreadstring(const std::string& name, const std::string& def);
std::int32_t regreadinteger(const std::string& name, std::int32_t def);
void regwriteinteger(const std::string& name, std::int32_t value);
void regwritestring(const std::string& name, const std::string& value);
// A colour as the signed decimal text of its number, as the readers expect.
void regwritecolor(const std::string& name, std::uint32_t color);
void regdeletevalue(const std::string& name);
// "Vistane" := path in the shared key; an empty path means the running program.
void registerprogrampath(const std::string& path = {});
void savemagepath(const std::string& path);
// "Mage" of the shared key, the stored default when absent.
std::string loadhelperpaths();
// The program a Mage path names here: the path when it exists, else its file
// name (with or without ".exe") on PATH; empty when there is none.
std::string resolvemagepath(const std::string& path);

// The folder the workbench keeps its scratch files in ("ScratchPath" of its
// key, its own default when absent): where it leaves a command file for us.
std::string workbenchscratchfolder();

// The main window's placement; state: normal 0, minimised 1, maximised 2.
struct twindowplacement {
  std::int32_t top = 0, left = 0, width = 0, height = 0, state = 0;
};
void savewindowplacement(const twindowplacement& p);
// The five values with current as the defaults.
twindowplacement loadwindowplacement(const twindowplacement& current);

// The fifteen style values, in the order
// NodeColor, NodeSize, NodeShape, FontColor, FontSize, LabelGapX, LabelGapY,
// NodeLabelOnTop, NodeLabelTime, NodeRimColor, NodeRimSize, LinkColor,
// LinkSize, LinkStyle, BackgroundColor into s; its values are the defaults.
void loadstyledefaults(tdrawsettings& s);

}  // namespace vt::drawing
