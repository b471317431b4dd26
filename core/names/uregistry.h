#pragma once
// Single registry settings, starting programs and opening documents, and the
// program's own version text.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// ---- registry writers ------------------------------------------------------

// The registry failure: the key cannot be opened for writing or a value cannot be set.
struct eregistryexception : efailure {
  using efailure::efailure;
};

extern const char* const workbenchkey;  // "Software\Quorvane\Vantor"
extern const char* const drawingkey;    // "Software\Quorvane\Vistane"

// Roots of the registry. Only the current user's root has a place on this
// platform; a write below another root fails like a key that cannot be opened.
enum class registryroot { currentuser, localmachine };

void writeregstr(const std::string& name, const std::string& value);
void writeregint(const std::string& name, std::int32_t value);
void writeregstrroot(const std::string& name, const std::string& value, registryroot root);
void writedrawregstr(const std::string& name, const std::string& value);

// ---- the hand-over to the drawing program ----------------------------------

// The workbench's current folder at a launch of the drawing program, as the
// text value "VantorFolder" under drawingkey; it lives until the drawing
// program takes it.
extern const char* const vantorfoldervalue;  // "VantorFolder"
// The workbench's side; eregistryexception when the value cannot be written.
void givevantorfolder(const std::string& folder);
// The drawing program's side, at its first activation: the folder handed
// over (it then forgets its last file and starts there), with the value
// deleted so that a later start without a hand-over does not see it again;
// false and folder untouched when there was none.
bool takevantorfolderhandover(std::string& folder);

// ---- starting programs -----------------------------------------------------

// Window states; there is no window state to pass on this platform, the value is kept for callers.
enum : std::int32_t { sw_hide = 0, sw_shownormal = 1, sw_showminimized = 2, sw_showmaximized = 3 };

// Results in the shell's manner: above 32 is success.
enum : std::int32_t {
  shellok = 42,
  shellfilenotfound = 2,  // neither a program nor an existing document
  shellpathnotfound = 3,  // the working folder does not exist
  shellstartfailed = 11,  // found, but it could not be started
  shellnoassoc = 31       // the desktop's opener failed on the document
};

// Starts file with args, each argument one word (never through a command
// shell), in folder (empty: the current one). A file that is no program but
// an existing document, given without arguments, goes to the desktop's
// opener. Returns shellok or a failure code of 32 or less; it shows nothing.
std::int32_t shellrun(const std::string& file, const std::vector<std::string>& args, const std::string& folder,
                      std::int32_t showcmd);
// The same routine under its second name.
std::int32_t shellrun2(const std::string& file, const std::vector<std::string>& args, const std::string& folder,
                       std::int32_t showcmd);

// ---- version ---------------------------------------------------------------

// "major.minor.release.build" of file. The build's version is the version of
// this program (an empty name, or the running executable); any other file has
// no version entry here and gives the empty text.
std::string fileversion(const std::string& file);
// Words of text with "." read as blanks: major, minor and release are words 1
// to 3, build is word 4 as an integer with at least three digits. Fewer than
// four numbers fail with econverterror.
void splitversion(const std::string& text, std::string& major, std::string& minor, std::string& build,
                  std::string& release);
// major + "." + build, e.g. "6.700" for "6.0.0.700"; the empty name is this program.
std::string versionstring(const std::string& file = {});

}  // namespace vt
