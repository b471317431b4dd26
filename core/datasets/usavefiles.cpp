#include "core/datasets/usavefiles.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "core/general/ucommon.h"
#include "core/datasets/udserrors.h"
#include "core/datasets/ufile.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "platform/system/files.h"

namespace vt {

namespace {

std::string folderfor(const std::string& target) {
  std::string t = sys::normalizepath(target);
  std::string f = folderof(t);
  if (!f.empty()) return f;
  return !t.empty() && t[0] == '/' ? std::string("/") : std::string(".");
}

bool hassaveext(const std::string& t, const char* ext) { return t.size() >= 4 && t.compare(t.size() - 4, 4, ext) == 0; }
bool isheader(const std::string& t) { return hassaveext(t, ".##h"); }

// The renames of a save (every file of a group, each dataset's data before
// its header) are many steps, and a process killed between them would leave
// some outputs new beside others old. Before them one note names every
// finished temporary file, its target and the second name kept of the file
// it replaces; it stands beside every header of the save (a data file's
// note is its header's) under one name per header, all links of one file.
// Whoever finds a note whose writer no longer runs completes every rename
// it names (the temporary files were whole before the note was written),
// so every output read is of the old group or the new one. A note cut short
// was written before any rename: it is dropped, and a group without its
// note is all old. Through a symbolic link the note goes beside the file
// it names, where the temporary files are.
std::string commitnote(const std::string& header) { return sys::linkedfile(header) + ".~commit"; }

std::string noteof(const std::string& target) {
  std::string t = sys::normalizepath(target);
  if (hassaveext(t, ".##d")) t = t.substr(0, t.size() - 4) + ".##h";
  return commitnote(t);
}

std::string nameonlyof(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of path with its separator ("" for a bare name).
std::string folderpartof(const std::string& path) { return path.substr(0, path.size() - nameonlyof(path).size()); }

std::string wholepath(const std::string& p) {
  return p.empty() || p[0] == '/' ? p : sys::joinpath(sys::currentfolder(), p);
}

// What can be read of path: nothing of a folder, and no more than a read
// gives before it fails (the stream reports a folder's read failure by
// throwing).
std::string readwhole(const std::string& path) {
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return text;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) text.append(block, got);
  std::fclose(f);
  return text;
}

struct noterename {
  std::string temp, target, old;
};

struct notetext {
  long writer = 0;
  bool whole = false;
  std::vector<noterename> renames;
};

// Names in the note are bare when every file lies in the note's folder, so
// a folder moved or reached by another path completes as well; else whole.
notetext parsenote(const std::string& text, const std::string& folder) {
  notetext n;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) break;  // a line cut short
    lines.push_back(text.substr(at, nl - at));
    at = nl + 1;
  }
  if (lines.size() < 2 || lines.back() != "end") return n;
  n.writer = std::strtol(lines[0].c_str(), nullptr, 10);
  auto path = [&](const std::string& p) { return p.empty() || p[0] == '/' ? p : folder + p; };
  if (lines[1] != "group" || (lines.size() - 3) % 3 != 0) return n;
  for (std::size_t i = 2; i + 3 <= lines.size() - 1; i += 3)
    n.renames.push_back({path(lines[i]), path(lines[i + 1]), path(lines[i + 2])});
  n.whole = true;
  return n;
}

// Completes the renames of the note at path, if its writer no longer runs
// (or is this process), and removes it under every name it stands. False
// when a writer still renames or a rename failed (the note then stays, and
// the names of the files it still needs are added to standing).
bool completenote(const std::string& note, std::vector<std::string>* standing = nullptr) {
  const std::string text = readwhole(note);
  if (text.empty() && ::access(note.c_str(), F_OK) != 0) return true;
  const std::string folder = folderpartof(note);
  notetext n = parsenote(text, folder);
  std::vector<std::string> names{note};
  if (!n.whole) {
    // A pair's note of an earlier save: pid, data and header temporary files.
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
      lines.push_back(text.substr(at, nl - at));
    if (lines.size() == 4 && lines[3] == "end" && note.size() > 12 &&
        note.compare(note.size() - 12, 12, ".##h.~commit") == 0) {
      const std::string header = note.substr(0, note.size() - 8);
      auto path = [&](const std::string& p) { return p.find('/') != std::string::npos ? p : folder + p; };
      n.writer = std::strtol(lines[0].c_str(), nullptr, 10);
      n.renames = {{path(lines[1]), header.substr(0, header.size() - 4) + ".##d", ""}, {path(lines[2]), header, ""}};
      n.whole = true;
    }
  }
  if (n.whole) {
    auto stays = [&] {
      if (standing)
        for (const noterename& r : n.renames)
          for (const std::string* p : {&r.temp, &r.old})
            if (!p->empty()) standing->push_back(nameonlyof(*p));
      return false;
    };
    // A writer still renaming (another program) finishes the group itself.
    if (n.writer != ::getpid() && sys::processalive(n.writer)) return stays();
    for (const noterename& r : n.renames)
      if (::access(r.temp.c_str(), F_OK) == 0 && !sys::replacefile(r.temp, r.target)) return stays();
    for (const noterename& r : n.renames) {
      if (!r.old.empty()) sys::deletefile(r.old);
      names.push_back(noteof(r.target));
    }
  }
  // Only the names that are still this very note: one a killed writer never
  // took may be another save's now.
  for (const std::string& name : names)
    if (name == note || readwhole(name) == text) sys::deletefile(name);
  return true;
}

// A test's stop points: VT_KILLSAVE=<n> makes the process kill itself once
// the n-th rename of its saves is made (0: once a note is written, before
// any rename), so a test can end a save at every step of its commit;
// VT_FAILSAVE=<n> makes the n-th rename of each commit fail (EIO).
void savestep() {
  static long steps = 0;
  const char* v = std::getenv("VT_KILLSAVE");
  if (v && *v && steps++ == std::strtol(v, nullptr, 10)) ::kill(::getpid(), SIGKILL);
}

bool failrename(std::size_t n) {
  const char* v = std::getenv("VT_FAILSAVE");
  return v && *v && std::strtol(v, nullptr, 10) == static_cast<long>(n);
}

// Takes every note name of a save exclusively (a hard link of the one
// finished note), in one order: two programs replacing one file at once
// would otherwise interleave their renames and leave one's header over the
// other's data. A note of a writer still renaming is waited for; one that a
// killed writer (or this process) left is completed first. False, with
// errno, when a name cannot be taken; the names taken are then removed.
bool writenotes(const std::vector<std::string>& notes, const std::string& text) {
  sys::removestaletemps(notes.front());  // a note a killed writer had not yet taken
  const std::string temp = sys::tempbeside(notes.front());
  if (!sys::writewhole(temp, text)) {
    const int why = errno;
    sys::deletefile(temp);
    errno = why;
    return false;
  }
  std::vector<std::string> taken;
  auto giveup = [&](int why) {
    for (const std::string& t : taken) sys::deletefile(t);
    sys::deletefile(temp);
    errno = why;
    return false;
  };
  for (const std::string& note : notes) {
    for (int waited = 0;; ++waited) {
      if (::link(temp.c_str(), note.c_str()) == 0) break;
      const int why = errno;
      if (why != EEXIST) {
        // No hard links here (or across file systems): a copy of the note,
        // as one writer needs.
        const std::string copy = sys::tempbeside(note);
        if (sys::writewhole(copy, text) && sys::replacefile(copy, note)) break;
        const int failed = errno;
        sys::deletefile(copy);
        return giveup(failed);
      }
      if (waited >= 5000) return giveup(EBUSY);  // 10 s, or a note that cannot be completed
      const std::string standing = readwhole(note);
      const long writer = std::strtol(standing.c_str(), nullptr, 10);
      if (writer == ::getpid() || !sys::processalive(writer)) completenote(note);
      else ::usleep(2000);
    }
    taken.push_back(note);
  }
  sys::deletefile(temp);
  return true;
}

// The rename order of a save: each dataset's data, then its header (a
// header never names data that is not in place), then the other files.
template <class Entry>
std::vector<Entry*> renameorder(std::vector<Entry>& files) {
  std::vector<Entry*> order;
  for (int pass = 0; pass < 2; ++pass)
    for (Entry& e : files)
      if (!e.temp.empty() && isheader(e.target) == (pass == 1)) order.push_back(&e);
  return order;
}

// Renames each temp over its target as one step that a kill cannot tear
// (see the note above). The target that could not be replaced, or empty,
// with errno telling why; when one fails, every file already replaced is
// put back, so a failed save changes nothing. Each entry renamed has its
// temp cleared.
template <class Entry>
std::string replaceall(std::vector<Entry>& files) {
  forgetkeptread();  // a data file kept for its reader is of the pair before this save
  const std::vector<Entry*> order = renameorder(files);
  if (order.empty()) return std::string();
  // Every target is asked before any rename, so no group is left half
  // replaced: a write-protected file, another user's file in a sticky
  // folder, a folder in a file's place, looping links, append-only folders.
  for (const Entry* e : order)
    if (const int refusal = sys::replacerefusal(e->target); refusal != 0) {
      errno = refusal;
      return e->target;
    }
  std::vector<noterename> renames;
  std::vector<std::string> notes;
  std::string common = folderpartof(wholepath(sys::linkedfile(order.front()->target)));
  for (const Entry* e : order) {
    noterename r{wholepath(e->temp), wholepath(sys::linkedfile(e->target)), std::string()};
    renames.push_back(r);
    notes.push_back(noteof(e->target));
    if (folderpartof(r.temp) != common || folderpartof(r.target) != common) common.clear();
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  for (const std::string& n : notes)
    if (folderpartof(wholepath(n)) != common) common.clear();
  // The old files stay under second names until the group is done.
  for (noterename& r : renames) r.old = sys::keepold(r.target);
  auto dropolds = [&] {
    for (const noterename& r : renames)
      if (!r.old.empty()) sys::dropold(r.old);
  };
  auto named = [&](const std::string& p) { return !common.empty() && !p.empty() ? nameonlyof(p) : p; };
  std::string text = std::to_string(::getpid()) + "\ngroup\n";
  for (const noterename& r : renames) text += named(r.temp) + "\n" + named(r.target) + "\n" + named(r.old) + "\n";
  text += "end\n";
  const sys::replacedfileshold renaming;
  if (!writenotes(notes, text)) {
    const int why = errno;
    dropolds();
    errno = why;
    return order.front()->target;
  }
  savestep();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (failrename(i + 1)) errno = EIO;
    else if (sys::replacefile(renames[i].temp, renames[i].target)) {
      order[i]->temp.clear();
      savestep();
      continue;
    }
    const int why = errno;
    // Put back what the group replaced, newest first: each new file takes
    // its temporary name again before its old file returns, so a kill now
    // still finds the note's files and completes the group instead.
    for (std::size_t j = i; j-- > 0;) {
      const noterename& r = renames[j];
      if (::link(r.target.c_str(), r.temp.c_str()) != 0) continue;
      if (!r.old.empty()) sys::putback(r.old, r.target);
      else sys::deletefile(r.target);
      order[j]->temp = r.temp;
    }
    for (const std::string& n : notes) sys::deletefile(n);
    dropolds();  // the second names of files never replaced (those put back are gone)
    errno = why;
    return order[i]->target;
  }
  for (const std::string& n : notes) sys::deletefile(n);
  dropolds();
  return std::string();
}

}  // namespace

std::string savetempname(const std::string& target) { return sys::tempbeside(target); }

bool pairbeingreplaced(const std::string& header) {
  return ::access(commitnote(sys::normalizepath(header)).c_str(), F_OK) == 0;
}

void completekilledsave(const std::string& file) {
  const std::string note = noteof(file);
  if (::access(note.c_str(), F_OK) == 0) completenote(note);
}

void completekilledsaves(const std::string& target) {
  // One listing serves both: the groups first, since the temporary files of
  // a killed group are stale by their writer yet still to be renamed; those
  // of a group that cannot be completed now stay for the next try.
  const std::string folder = folderpartof(sys::linkedfile(sys::normalizepath(target)));
  const std::vector<std::string> entries = sys::listfolder(folder.empty() ? std::string(".") : folder);
  std::vector<std::string> standing;
  for (const std::string& entry : entries)
    if (entry.size() > 8 && entry.compare(entry.size() - 8, 8, ".~commit") == 0)
      completenote(folder + entry, &standing);
  sys::removestaletemps(target, entries, standing);
}

tsavefiles::~tsavefiles() {
  if (group_) std::erase(group_->opened_, this);
  for (auto& e : files_) sys::deletefile(e.temp);
}

std::int32_t tsavefiles::open(ufile& f, const std::string& target) {
  statuscode = 0;
  // The folder is checked first so that a failure names the dataset's own file.
  errno = 0;
  int refusal = 0;
  if (target.empty() || ::access(folderfor(target).c_str(), W_OK | X_OK) != 0) {
    refusal = errno != 0 ? errno : -1;
  } else if (const int r = sys::replacerefusal(target); r == ELOOP) {
    refusal = r;  // links that loop name no file to write
  } else if (sys::fixedfolder(target)) {
    refusal = EPERM;  // a temporary file made there could never be renamed or removed
  }
  if (refusal != 0) {
    statuscode = refusal > 0 ? refusal : 1;
    failed_ = true;
    showsaveerror("ERROR: Unable to open file " + target + " for OUTPUT." +
                  (refusal > 0 ? " " + sys::errortext(refusal) + "." : std::string()));
    return statuscode;
  }
  for (auto it = files_.begin(); it != files_.end(); ++it)
    if (it->target == target) {  // written again in this save: the older copy goes
      sys::deletefile(it->temp);
      files_.erase(it);
      break;
    }
  completekilledsaves(target);  // a killed save of any file here, and what one of this file left
  std::string temp = savetempname(target);
  f.setshownname(target);  // a failure names the file saved, never the temporary one
  if (f.open(temp, 'W') != 0) {
    failed_ = true;
    return statuscode;
  }
  files_.push_back({temp, target});
  if (!group_)
    if (tsavegroup* g = tsavegroup::current()) {
      group_ = g;
      g->opened_.push_back(this);
    }
  return 0;
}

bool tsavefiles::onlydata() const {
  if (files_.empty()) return false;
  for (const entry& e : files_)
    if (!hassaveext(e.target, ".##d")) return false;
  return true;
}

bool tsavefiles::commit() { return commitnamed(nullptr); }

bool tsavefiles::commit(const std::string& dsname) { return commitnamed(&dsname); }

bool tsavefiles::commitnamed(const std::string* dsname) {
  if (failed_) {
    discard();
    failed_ = false;  // the failed save has ended; nothing of it was kept
    statuscode = 1;
    return false;
  }
  if (tsavegroup* g = tsavegroup::current()) {
    for (auto& e : files_)
      if (!e.temp.empty()) {
        // Renamed over an existing file at the group's commit, it would
        // have its pages written inside the rename: they start now.
        if (::access(e.target.c_str(), F_OK) == 0) sys::startwriteback(e.temp);
        g->take(e.temp, e.target);
      }
    files_.clear();
    return true;
  }
  if (const std::string failed = replaceall(files_); !failed.empty()) {
    showsavefailure(dsname ? *dsname : stripext(failed), "cannot replace " + failed + ": " + sys::errortext(errno));
    discard();
    failed_ = false;
    return false;
  }
  files_.clear();
  return true;
}

void tsavefiles::discard() {
  for (auto& e : files_)
    if (!e.temp.empty()) sys::deletefile(e.temp);
  files_.clear();
  failed_ = true;
}

void tsavefiles::restart() {
  discard();
  failed_ = false;
}

// ---- the save group ---------------------------------------------------------

namespace {
tsavegroup* innermostgroup = nullptr;
std::string groupkey(const std::string& path) { return sys::normalizepath(path); }
}  // namespace

tsavegroup::tsavegroup() : outer_(innermostgroup) { innermostgroup = this; }

tsavegroup::~tsavegroup() {
  dropopened();
  discard();
  // Groups end in the reverse order of their making.
  innermostgroup = outer_;
}

tsavegroup* tsavegroup::current() { return innermostgroup; }

void tsavegroup::take(const std::string& temp, const std::string& target) {
  const std::string key = groupkey(target);
  for (auto it = files_.begin(); it != files_.end(); ++it)
    if (groupkey(it->target) == key) {
      sys::deletefile(it->temp);
      files_.erase(it);
      break;
    }
  files_.push_back({temp, target});
}

std::string tsavegroup::waiting(const std::string& target) const {
  const std::string key = groupkey(target);
  for (auto it = files_.rbegin(); it != files_.rend(); ++it)
    if (groupkey(it->target) == key) return it->temp;
  return outer_ ? outer_->waiting(target) : std::string();
}

void tsavegroup::discard() {
  for (auto& e : files_) sys::deletefile(e.temp);
  files_.clear();
}

bool tsavegroup::commit() {
  std::string failed;
  int why = 0;
  if (commitquietly(failed, why)) return true;
  if (!said_) showsavefailure(stripext(failed), "cannot replace " + failed + ": " + sys::errortext(why));
  return false;
}

bool tsavegroup::finishopened() {
  bool whole = true;
  while (!opened_.empty()) {
    tsavefiles* f = opened_.back();
    opened_.pop_back();
    f->group_ = nullptr;
    if (!f->pending() || !f->finish_) continue;
    const std::function<bool()> finish = f->finish_;  // finishing may end f
    // The finishers report through the shared code too; a completed one
    // leaves the caller's as it found it.
    const std::int32_t before = statuscode;
    const bool done = finish();
    whole = whole && done;
    if (done) statuscode = before;
  }
  return whole;
}

void tsavegroup::dropopened() {
  // Without the group's commit a save begun in it is not kept: its files
  // go, quietly (the run's own failure or stop is what is told).
  for (tsavefiles* f : opened_) {
    f->group_ = nullptr;
    for (auto& e : f->files_) sys::deletefile(e.temp);
    f->files_.clear();
  }
  opened_.clear();
}

bool tsavegroup::commitquietly(std::string& failed, int& why) {
  if (!finishopened()) {
    // Its box named the dataset and why; nothing of the group is kept.
    said_ = true;
    failed.clear();
    why = EIO;
    discard();
    statuscode = 1;
    return false;
  }
  if (outer_) {
    for (auto& e : files_) outer_->take(e.temp, e.target);
    files_.clear();
    return true;
  }
  failed = replaceall(files_);
  if (failed.empty()) {
    files_.clear();
    return true;
  }
  why = errno;
  discard();
  statuscode = 1;
  return false;
}

std::string savegroupfile(const std::string& path) {
  if (!innermostgroup) return path;
  std::string t = innermostgroup->waiting(path);
  return t.empty() ? path : t;
}

void tsavefiles::failsaying(const std::string& name, const std::string& why) {
  const bool first = !failed_;
  failed_ = true;
  if (first) showsavefailure(name, why);
  else statuscode = 1;
}

}  // namespace vt
