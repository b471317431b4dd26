#pragma once
// The workbench settings: module-level variables that every subsystem reads
// for the whole run, their registry storage and the per-user folders made
// before any window exists. Most of them are the core's settings record; the
// shell knows them under its own names, which are references to the same
// variables, so both names always agree.
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// Per-user settings folder: the application-data folder + "/Quorvane/Vantor";
// empty when it could not be made.
extern std::string settingsfolder;
// The recent-folders list, settingsfolder + "/folders.txt"; empty with settingsfolder.
extern std::string foldersfile;

inline std::string& datafilesdir = datafolder;  // "none" while no data folder was set up
inline std::string& workingdir = workingfolder;
inline std::string& outputdir = outputfolder;
inline std::string& scratchpath = scratchfolder;
inline smallint& labelmode = labelformat;  // 3 Unicode labels, 2 the older format
inline std::int32_t& logcounter = lognumber;
inline std::string& logbanner = logfooter;

// Helper programs (the shared key) and the workbench's own executable.
extern std::string vistanepath;
extern std::string pajekpath;
extern std::string magepath;
extern std::string vtrpath;
extern std::string helpfile;  // programfolder + "vantor.chm"

// The "DataFiles" text of a data folder that was never set up.
inline constexpr const char* nodatafolder = "none";

extern const char* const sharedkey;  // "Software\Quorvane\Shared"

// The unit initialisation: settingsfolder (made with its parents),
// foldersfile, and datafilesdir as the documents folder + "/vantor data".
// Runs before the main window; running it again recomputes the three.
void initsettingsunit();

// Registry values of the workbench are text; absent values give def.
std::string readregtext(const std::string& key, const std::string& name, const std::string& def);
// Decimal text as an integer; def when absent or not an integer.
std::int32_t readregnumber(const std::string& key, const std::string& name, std::int32_t def);
// "True"/"False" in any letter case, or a number (true when not 0). Any other
// text raises efailure, as the platform's conversion does.
bool readregtruth(const std::string& key, const std::string& name, bool def);
// Writes a text value; eregistryexception when the key cannot be written.
void writeregtext(const std::string& key, const std::string& name, const std::string& value);

}  // namespace vt
