#pragma once
// Dataset and file names, output devices, keyword matching, dialog-field
// names, temporary names and the user's folders.
//
// Paths are built with "/"; a "\" in a name (from Windows data) is a folder
// separator as well when a name is taken apart.
#include <cstdint>
#include <string>
#include <vector>

#include "core/general/ucommon.h"

namespace vt {

// ---- keyword matching ------------------------------------------------------

std::string cutatslash(const std::string& s);  // s up to its first "/"
// "@word" matches the whole word, "word" any text beginning with it; "?" matches
// any character. Leading blanks and commas of both, trailing ones of s, are ignored.
bool matchpattern(const std::string& s, const std::string& pattern);
// One of the "|"-separated patterns matches; both sides upper-cased when ignorecase.
bool matchesany(const std::string& s, const std::string& alternatives, bool ignorecase);
// 0-based index of the first entry matching patterns (any letter case), -1 when
// none; unless whole, entry and patterns are first cut at their "/".
std::int32_t findkeyword(const std::string& patterns, const std::vector<std::string>& list, bool whole);

// ---- output devices --------------------------------------------------------

enum : std::int32_t { deviceprinter = 1, devicescreen = 2, devicefile = 3 };
extern std::int32_t devicecode;                      // the result of the last outputdevice
std::int32_t outputdevice(const std::string& name);  // 1 printer, 2 screen, 3 file

// ---- names and existence ---------------------------------------------------

// The base of every dataset file name: without surrounding quotes and extension, folder kept;
// blanks at either end of the name and of its file-name part (before the extension
// too) are no part of it, so every file of a dataset has one base.
std::string stripext(const std::string& name);
// The one rule of a name given for an output: the name is the text without
// blanks (or tabs) at either end; outputnamerefusal says why such a name is
// refused, "" when it may be saved under. Refused is a name whose file-name
// part the disk would not keep as its text says: a folder alone, ".", ".."
// or a trailing "." (the base of "a." is "a", yet a file written from the
// text alone would be "a."); where folder is asked, also a name in a folder
// that does not exist. The empty name is left to the caller.
std::string outputname(const std::string& text);
std::string outputnamerefusal(const std::string& name, bool folder);
std::string barename(const std::string& name);  // no folder, no extension
// A file name made from a label: folder separators, "..", control characters
// and the characters Windows refuses become "_", at most 64 characters; "_"
// for a label that leaves nothing. It cannot leave the folder it is put in.
std::string safefilename(const std::string& label);
std::string nameonly(const std::string& name);  // no folder
std::string folderof(const std::string& name);  // the folder part, without its last separator
std::string defaultext(const std::string& name, const std::string& ext);
std::string headerfilename(const std::string& name);  // base + ".##h"; empty for ""
std::string datafilename(const std::string& name);    // base + ".##d"; "SCRATCH.##D" for ""
std::string dbfilename(const std::string& name);      // base + ".vtrdb"; empty for ""
// outputfolder + "/" + the file name when an output folder is set; the current folder for "".
std::string datafolderfn(const std::string& name);
bool dsexists(const std::string& name);      // the header file exists
bool headerexists(const std::string& name);  // same as dsexists
bool editdsexists(const std::string& text);  // the dataset named by a field's text exists
bool checkdataset(const std::string& name);  // dsexists, else the box "File does not exist." and the file
// words, then on a line of its own the header file looked for, with its
// folder (nothing for ""), so the box says which name was wrong.
std::string missingdatasettext(const std::string& words, const std::string& name);
// false for ""; when the header is absent and warn is set, "Error: Dataset <name> does not exist."
bool datasetexists(const std::string& name, bool warn);
char dstype(const std::string& name);  // 'U' single file, 'P' header and data pair, '?' neither
void errorbox(const std::string& text);
char32_t lastcharof(const std::string& s);  // 0 for the empty text

// ---- dialog fields ---------------------------------------------------------
// These take the field's text; the forms layer moves it to and from the control.

// Full path names: stripext(name); otherwise the file name alone when its folder
// is the current folder, else name as given.
void showfnedit(std::string& text, const std::string& name);
void showfncontrol(std::string& text, const std::string& name);  // full path names: name as given
// The name a dialog offers: lastoutput when smart default names are on (or
// name is empty) and its file name differs from other's; else the file name of name.
std::string defaultdsname(const std::string& name, const std::string& other);
void showdefaultfn(std::string& text, const std::string& name, const std::string& other);
// The default output name: input's name (without extension) followed by suffix.
void showoutputfn(std::string& text, const std::string& suffix, const std::string& input);

// ---- temporary names -------------------------------------------------------

extern std::int32_t tempcounter;  // shared by all tempname objects

class tempname {
 public:
  explicit tempname(const std::string& folder) : path(folder) {}
  std::string next();  // path + "/temp#" + the next counter value
  std::string last;
  std::string path;
};

// The folder of this process's numbered temporaries in the scratch folder
// scratch, "temp#.~<pid>-<n>", made on first use: two programs sharing a
// scratch folder never write, read or delete each other's temp#n. Making it
// removes those of processes that have ended (a killed program's). scratch
// itself when the folder cannot be made (the saves into it say why).
std::string processtempfolder(const std::string& scratch);
// The dataset a typed name stands for: temp#n (any letter case) of the
// scratch folder, named with that folder or with none while it is the
// current folder, is this process's temp#n once it has made its folder
// there; every other name is returned as it is.
std::string processtempdataset(const std::string& name, const std::string& scratch);
// Deletes both files of temp#1 .. temp#count in every folder processtempfolder made.
void deleteprocesstemps(std::int32_t count);
// Every folder processtempfolder made, with all it holds (at program end).
void removeprocesstempfolders();

// ---- folders ---------------------------------------------------------------

// Special-folder numbers understood by shellfolder.
enum : std::int32_t { csidl_personal = 5, csidl_appdata = 26, csidl_local_appdata = 28 };

std::string mydocumentsfolder();              // raises efailure when unknown
std::string shellfolder(std::int32_t csidl);  // empty when unknown
std::string appdatafolder();
std::string temppath();
std::string tempfolder();
bool copyfolder(const std::string& source, const std::string& target);  // source into target
// Copies the sample "datafiles" beside the program into the documents folder and
// renames the copy to folder (documents + "/VANTOR data" when empty).
bool setupdatafolder(const std::string& folder, bool quiet);
// The same with the sample folder given (setupdatafolder passes the one beside the program).
bool setupdatafolderfrom(const std::string& source, const std::string& folder, bool quiet);

}  // namespace vt
