#pragma once
// The files of one save, written under temporary names beside their targets
// and renamed into place together once every one is complete, so that a save
// over the dataset being read, or a save that fails half-way, leaves the old
// files whole. Data files are renamed before header files: a reader finds a
// new header only with its data in place.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vt {

class ufile;
class tsavegroup;

class tsavefiles {
 public:
  tsavefiles() = default;
  ~tsavefiles();  // discards whatever was not committed
  tsavefiles(const tsavefiles&) = delete;
  tsavefiles& operator=(const tsavefiles&) = delete;

  // Opens f for writing on a fresh temporary name beside target (a target
  // given again in this save replaces its earlier copy). On failure shows
  // "ERROR: Unable to open file <target> for OUTPUT.", marks the save failed
  // and returns the status code (the OS error number).
  std::int32_t open(ufile& f, const std::string& target);
  // Renames every file of the save into place (the caller has closed them)
  // and forgets them; the next open begins a new save. False, with
  // statuscode 1, when the save failed (a failed open, fail or discard) or a
  // rename fails; nothing of the save is kept then.
  bool commit();
  // The same, naming the dataset in the error box as dsname rather than by
  // the failing file's base name.
  bool commit(const std::string& dsname);
  // Removes the temporary files and marks the save failed, so that a file
  // written after it is not renamed in alone.
  void discard();
  // Removes the temporary files and clears the failure: a new save begins.
  void restart();
  void fail() { failed_ = true; }
  bool failed() const { return failed_; }
  // A write of the save failed: marks it failed and says why in the box,
  // once; what fails after it (the close of its other file) is the same
  // failure and is not said again.
  void failsaying(const std::string& name, const std::string& why);
  bool pending() const { return !files_.empty(); }
  // Pending, and every file a data file of a header and data pair: values
  // that no header has declared yet.
  bool onlydata() const;
  // How the owner completes a save it keeps open past its header (a
  // dataset written level by level): the save group it was opened in calls
  // finish before the group's own renames, so these files are renamed with
  // the group's, never after it on their own; a group that ends without
  // commit removes them.
  void completeswith(std::function<bool()> finish) { finish_ = std::move(finish); }  // true: completed

 private:
  struct entry {
    std::string temp, target;
  };
  std::vector<entry> files_;
  bool failed_ = false;
  tsavegroup* group_ = nullptr;  // the group this save was opened in, while it lives
  std::function<bool()> finish_;
  friend class tsavegroup;

  bool commitnamed(const std::string* dsname);
};

// The outputs of one command as one save. While a group lives, every save
// that completes (of either container generation) waits in it under its
// temporary names instead of being renamed into place; commit() renames them
// all together at the end (data files first). A group that ends without
// commit (a stop, a failure, an exception) removes them, so every earlier
// dataset of the same names stays whole and readable. Within the group a
// dataset saved earlier reads back as saved (ufile and dstype look here
// first). Groups nest: an inner one hands its files to the outer at commit.
class tsavegroup {
 public:
  tsavegroup();
  ~tsavegroup();
  tsavegroup(const tsavegroup&) = delete;
  tsavegroup& operator=(const tsavegroup&) = delete;
  // False, with statuscode 1 and the box of a failed save, when a rename
  // fails; the files not yet renamed are removed then.
  bool commit();
  // The same without a box: the target that could not be replaced and
  // errno's reason (sys::errortext) when false.
  bool commitquietly(std::string& failed, int& why);
  void discard();  // removes every waiting file now
  bool pending() const { return !files_.empty(); }

  // The innermost group, or nullptr.
  static tsavegroup* current();
  // Takes the finished temporary file of target (replacing an earlier one).
  void take(const std::string& temp, const std::string& target);
  // The temporary file waiting for target, or empty.
  std::string waiting(const std::string& target) const;

 private:
  struct entry {
    std::string temp, target;
  };
  std::vector<entry> files_;
  tsavegroup* outer_;
  std::vector<tsavefiles*> opened_;  // the saves opened in this group
  bool said_ = false;                // a save's own box told the failure
  // Completes the saves opened here that are still open (false when one
  // failed, which its own box said).
  bool finishopened();
  void dropopened();
  friend class tsavefiles;
};

// The file to read for path: the one a save group keeps for it, else path.
std::string savegroupfile(const std::string& path);

// A temporary name beside target, unique within the process and between processes.
std::string savetempname(const std::string& target);

// Whether a save is renaming the pair of this header now (its commit note
// stands beside it): a reader that opened the header before the renames
// may have its data file from after them.
bool pairbeingreplaced(const std::string& header);

// Completes the renames that a killed save had begun (file is any file of
// it), so every file of the save read is old or every one new, never a
// mix. Called before a pair is read or saved.
void completekilledsave(const std::string& file);
// The same for every save a killed writer began in target's folder, then
// removes the temporary files of target that a killed writer left (those a
// note still standing needs stay), in one listing of the folder; every save
// calls it first.
void completekilledsaves(const std::string& target);

}  // namespace vt
