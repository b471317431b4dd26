#pragma once
// What a command lets escape reaches the person: an error box naming the
// command and the reason, through the message handler (so scripted runs
// record it), then every log the failure cut short, opened as a finished
// log opens. Used by the forms layer's event dispatch, the command frames
// and the programs' top levels; none of them swallows a failure.
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace vt::sys {

// The command being run for the lifetime of the object: the menu choice or
// handler that started it. Scopes nest; the innermost names the command. The
// outermost one starts with no cut-short logs and drops what is left of them.
class commandscope {
 public:
  explicit commandscope(std::string name);
  ~commandscope();
  commandscope(const commandscope&) = delete;
  commandscope& operator=(const commandscope&) = delete;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// The innermost scope's name; "" outside every command.
std::string currentcommand();
// The caption of the first dialog a command shows (the forms layer calls it
// for every modal form); an error box without a caption of its own is titled
// with it, else with the command's name, so a researcher running several
// commands sees which one failed.
void notecommanddialog(const std::string& caption);
std::string commandtitle();

// The text of the box: "Error in <command>: <reason>" ("Error: <reason>"
// without a command). A refused allocation reads "Unable to allocate memory.".
std::string failuretext(const std::string& command, const std::exception& e);

// A log whose writer was destroyed by a failure: kept on disk with what it
// had, and shown by the next report. show opens it (the log's own viewer).
void keepcutshortlog(const std::string& path, std::function<void()> show);
// The logs kept since the last report, oldest first, without showing them.
std::vector<std::string> cutshortlogs();

// A failure said in a box without an exception (a save the disk refused, a
// dataset that cannot be read whole): a log open now opens with what it had
// when it is closed or destroyed without being shown, as a log cut short by
// an exception does. failuresnoted counts them.
void notefailure();
unsigned long long failuresnoted();

// A save refused, by the disk or for its name, with nothing written: counted
// so that a run without a person (the test driver, the drawing program's
// headless and batch runs) ends with the one exit status exitsaverefused.
void notesaverefused();
unsigned long long savesrefused();
constexpr int exitsaverefused = 3;

// The error box for e (command: the innermost scope when not given), then
// the cut-short logs; a stoprequested shows the logs only. Safe inside a
// catch block; never throws.
void reportfailure(const std::exception& e);
void reportfailure(const std::exception& e, const std::string& command);

}  // namespace vt::sys
