#pragma once
// The matrix algebra language: one line at a time, either a built-in command
// or an assignment destination = function(arguments) whose nested calls are
// evaluated first, innermost first, into temporary datasets "temp#n" of the
// scratch folder (kept in this program's folder there, processtempfolder, and
// still named temp#n in a formula). Each call's log is appended to the pane's
// lines. No window:
// the command window and the test driver drive a session, and answer its
// questions through algebrainteraction.
#include <cstdint>
#include <string>
#include <vector>

#include "textio/uparser.h"

namespace vt {

class logfile;

// What the evaluator asks of a person; the window answers with its dialogs,
// scripted runs from the answers queue.
class algebrainteraction {
 public:
  virtual ~algebrainteraction() = default;
  // The average dialog: 0 within one dataset, 1 across datasets, -1 none.
  virtual int chooseaverage() = 0;
  // The dataset open dialog of display and dir: the chosen file, or "" when
  // cancelled (also where no one can be asked).
  virtual std::string choosedataset() { return std::string(); }
};

// What a function of the table receives: the call's open log, the
// destination, a tokenizer over the argument list and the entry's number.
// The function leaves its status in it: 0, or non-zero when it failed (2
// for inputs that are not conformable, 101 for a singular matrix).
struct algebracall {
  logfile& log;
  std::string dest;
  parser& args;
  std::int32_t entry;
  std::int32_t status = 0;

  // Marks the call failed, keeping a code set before; false, for returns.
  bool fail(std::int32_t code = 1) {
    if (status == 0) status = code;
    return false;
  }
  // ok, the call marked failed when it is false.
  bool check(bool ok) { return ok || fail(); }
};
using algebrahandler = void (*)(algebracall&);

// The patterns are those of algebrafunctionindex (kernels/linalg/umatroutines.h).
struct algebraentry {
  algebrahandler run;  // nullptr for the entries the evaluator resolves itself
  bool built;          // false: the call says the function is not yet available
};

constexpr std::int32_t algebraentries = 72;
constexpr std::int32_t algebraaverageentry = 59;   // "@avg|average"
constexpr std::int32_t algebrawithinaverage = 40;  // "wav|wme"
constexpr std::int32_t algebraacrossaverage = 33;  // "aavg|aave|mav|mata|bav"

// Entry k, 1..72.
const algebraentry& algebraentryat(std::int32_t k);
// The entry a function word selects: the table searched from its last entry
// down, except that the word LE alone selects the cellwise LE (31), which
// the truncated pattern of LEVTOR (65) would otherwise take; 0 for none.
std::int32_t algebralookup(const std::string& word);

// The dataset a name token stands for. Tokens arrive upper-cased, so every
// folder of the path is matched ignoring letter case where the exact one is
// absent (the last part is left to the readers, which do the same).
std::string algebradataset(const std::string& token);
// The name a result is written under: as algebradataset, and an existing
// dataset whose name differs only in letter case is replaced rather than
// joined by a second one.
std::string algebradestination(const std::string& name);

// The text "<word> is not yet available in this version.".
std::string algebranotavailable(const std::string& word);

class algebrasession {
 public:
  explicit algebrasession(algebrainteraction* ui = nullptr) : ui_(ui) {}

  // Output pane: echo lines and the text of every log.
  std::vector<std::string> pane;
  // History of typed lines and its cursor (-1 before the first entry).
  std::vector<std::string> history;
  std::int32_t cursor = -1;
  bool quitflag = false;
  // The status of the line being run or last run: 0, or the code of the
  // call or command that failed (a nested call's failure cuts its list).
  std::int32_t status = 0;
  // The command tokenizer over the line being run.
  parser cmd;

  // The command box run (Enter or "!"): the box's text into the history when
  // not empty, the echo "->" + box, then the line; fresh gives the tokenizer
  // a fresh start as Enter does.
  void runbox(const std::string& box, bool fresh = true);
  // The line the command tokenizer holds.
  void runalgebraline();
  // The rest of the line up to the end of this level's list, nested calls
  // evaluated into temporary datasets.
  std::string evalalgebraargs();
  // One call; its status (0 success), also left in status.
  std::int32_t evalalgebracall(const std::string& dest, const std::string& fn, const std::string& args);
  // The entry that replaces the average entry for this argument list: 40, 33, or 0 for none.
  std::int32_t chooseaveragekind(const std::string& args);

  // History keys on the box's text: Up (and F1) and Down.
  void historyup(std::string& box);
  void historydown(std::string& box);
  // Browse: the box followed by the chosen dataset, quoted, without extension.
  static std::string withbrowsed(const std::string& box, const std::string& chosen);
  // Folder: the current folder changed to folder; "New folder is ..." in the
  // pane, or false (the caller shows "Folder remains ...").
  bool changefolder(const std::string& folder);
  // Closing from the keyboard: both files of temp#1..counter deleted, the counter back to 0.
  static void deletetemporaries();

 private:
  void runcommand(std::int32_t k);
  // cd: the status code, 1 when the folder stays.
  static std::int32_t algebracd(const std::string& folder, logfile& log);
  algebrainteraction* ui_;
  int depth_ = 0;         // of the argument lists being read
  bool toodeep_ = false;  // this line nested too deep: nothing more is evaluated
  // A nested call of this line failed: the calls around it would read a
  // result never written, so nothing more is evaluated.
  bool nestedfailed_ = false;
};

}  // namespace vt
