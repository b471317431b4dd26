#pragma once
// File and folder operations. Paths use "/"; a "\" in a name from a Windows
// file is taken as a separator as well.
#include <string>
#include <vector>

namespace vt::sys {

bool fileexists(const std::string& path);  // a regular file (after case-insensitive fallback)
bool folderexists(const std::string& path);
// The existing file for path: path itself when it exists, else the unique entry of
// its folder whose name matches ignoring letter case; empty when none.
std::string resolveexisting(const std::string& path);
// path with "\" turned into "/".
std::string normalizepath(const std::string& path);
// path without trailing "/" (the root "/" is kept).
std::string withouttrailingseparator(std::string s);
std::string joinpath(const std::string& folder, const std::string& name);
std::string currentfolder();
bool setcurrentfolder(const std::string& path);

bool createfolder(const std::string& path);  // with parents; true when it exists afterwards
bool copyfile(const std::string& source, const std::string& target, bool failifexists);
bool movefile(const std::string& source, const std::string& target);  // rename, or copy then delete
bool deletefile(const std::string& path);
// Creates path empty only if no file of that name exists, in one step, so two
// programs never both take it.
enum class exclusivecreate { created, exists, failed };
exclusivecreate createfileexclusive(const std::string& path);
// Copies the folder source, with everything in it, into targetparent (as targetparent/<name of source>).
bool copyfolder(const std::string& source, const std::string& targetparent);
// Replaces target by source atomically (rename over it); false with errno
// telling why when it cannot. A rename needs only the folder's permission,
// so a target the user may not write (as an open for writing would judge
// it: root may write what root may) is refused first, with errno
// ewriteprotected (and another user's file in a sticky folder with EPERM).
// Through a symbolic link the file it names is replaced. The new file takes
// the permission bits of the one it replaces. Every writer that replaces a
// file goes through here.
bool replacefile(const std::string& source, const std::string& target);
// errno of a refused write-protected target; no system call gives it.
inline constexpr int ewriteprotected = 0x7e57;
// An existing file that the user may not write.
bool writeprotected(const std::string& path);
// Why a rename may not replace path, before it is tried: ewriteprotected
// for a file the user may not write, EPERM for another user's file in a
// sticky folder (only its owner, the folder's owner or CAP_FOWNER may), for
// an append-only file and for any name in an append-only or immutable
// folder, EISDIR for a folder in the file's place, ELOOP for symbolic links
// that loop; 0 when it may (or there is no such file).
int replacerefusal(const std::string& path);
// Whether the folder path lies in is append-only or immutable: a file may
// be made there but never renamed or removed again.
bool fixedfolder(const std::string& path);
// The file a write of path replaces: path, or through the symbolic links
// it is, the file they name (which may not exist yet). Saves write their
// temporary files beside it and rename them over it, so a link stays a link.
std::string linkedfile(const std::string& path);
// The reason errno e gives, for a message: "it is write-protected" for
// ewriteprotected, else the system's text.
std::string errortext(int e);
// As replacefile; a large old target's storage is then freed on a helper
// thread (freeing a large file takes the file system tens of milliseconds,
// which the saves need not wait for). Every such file is gone before the
// program ends, and after waitforreplacedfiles().
bool replacefilereleasing(const std::string& source, const std::string& target);
void waitforreplacedfiles();
// A second name for the file target names now (through its links), so that
// a series of replacements can put it back if a later one fails; empty when
// there is no such file or no hard link can be made. The name is one that
// removestaletemps removes once this process has ended.
std::string keepold(const std::string& target);
// Renames a kept old file back over target.
bool putback(const std::string& old, const std::string& target);
// Lets a kept old file go (a large one on the helper that frees replaced files).
void dropold(const std::string& old);
// Starts, on a helper thread, writing a finished large file's pages to the
// disk without waiting for them; for a temporary file that will be renamed
// over an existing one, which makes the file system write them inside the
// rename. waitforreplacedfiles() waits for these as well.
void startwriteback(const std::string& path);
// For its lifetime the old files that replacefilereleasing leaves to its
// helper wait: removing a large file holds up the renames made meanwhile in
// its folder, so a series of renames holds them until it is done.
class replacedfileshold {
 public:
  replacedfileshold();
  ~replacedfileshold();
  replacedfileshold(const replacedfileshold&) = delete;
  replacedfileshold& operator=(const replacedfileshold&) = delete;
};
// Writes bytes to a temporary file beside path and renames that over path
// once every byte is written and the file closed without an error, so a
// failed write (a full disk) leaves the old file whole; false, with the
// temporary file removed and errno telling why, when anything fails.
// Temporary files of path that a killed writer left are removed first.
bool writefilereplacing(const std::string& path, const std::string& bytes);
// Writes bytes as the new file path (O_EXCL), every byte and the close
// checked; false with errno telling why when it fails (the file may remain).
bool writewhole(const std::string& path, const std::string& bytes);
// A fresh name beside target for writing it: target + ".~<pid>-<n>", unique
// within the process and between processes.
std::string tempbeside(const std::string& target);
// Removes target's temporary files (tempbeside names, the journal of a
// database written under one, and the second names of replacefilereleasing)
// whose writing process has ended: what a killed save left behind. Every
// save under a tempbeside name calls it for its target first.
void removestaletemps(const std::string& target);
// The same over entries, the names of target's folder as listed once by
// the caller, leaving the names in kept (files a standing commit note still
// needs).
void removestaletemps(const std::string& target, const std::vector<std::string>& entries,
                      const std::vector<std::string>& kept);
// The process that made entry (a name in target's folder) under a tempbeside
// name of target, or a second name of replacefilereleasing; 0 when entry is
// not one of them.
long tempwriter(const std::string& target, const std::string& entry);
// Whether a process of this id is running (this process is).
bool processalive(long pid);
std::vector<std::string> listfolder(const std::string& path);  // entry names, sorted

}  // namespace vt::sys
