/*
 * Lets a script stand in for the user: it holds the queue of answers, the transcript of what was
 * shown and the parser for answers files. Parsed text becomes responders, which takeanswer hands
 * out strictly from the front, so the script must follow the order in which things open. A form's
 * responder replays its steps on the form it is given. Script errors raised inside event handlers
 * are held in pending until rethrowpending raises them. All of this is process-wide state without
 * locking, and resetscript clears it.
 */
#include "platform/forms/script.h"

#include <deque>
#include <exception>

#include "platform/forms/controls.h"
#include "platform/forms/formstext.h"
#include "platform/forms/graphics.h"
#include "platform/forms/scriptinternal.h"
#include "platform/system/failures.h"
#include "platform/system/messages.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace {

// A function's static is built on first call, so the queue can be used even while other globals
// are still being initialised.
std::deque<responder>& answers() {
  static std::deque<responder> q;
  return q;
}
std::vector<std::string>& lines() {
  static std::vector<std::string> t;
  return t;
}
// How many of the platform's start records are already in the transcript; syncstarts copies from
// this index on.
std::size_t startsseen = 0;
// The first script error caught by dispatchevent, null when there is none.
std::exception_ptr pending;

using detail::lowerascii;
using detail::trimblanks;

// Start records come from the platform; they join the transcript in order
// whenever something else is recorded or the transcript is read.
void syncstarts() {
  const auto& starts = vt::sys::startrecords();
  if (startsseen > starts.size()) startsseen = 0;  // cleared behind our back
  for (; startsseen < starts.size(); ++startsseen) {
    const auto& s = starts[startsseen];
    std::string line = s.document ? "document " + quotetext(s.program) : "start " + quotetext(s.program);
    for (const auto& a : s.args) line += " " + quotetext(a);
    lines().push_back(line);
  }
}

// Indexed by the modal result itself, 0 to 10, so the order must match those values. Both lookups
// below rely on the count of eleven.
const char* const resultnames[] = {"None", "OK", "Cancel", "Abort",   "Retry",   "Ignore",
                                   "Yes",  "No", "All",    "NoToAll", "YesToAll"};

}  // namespace

std::string modalresultname(int mr) {
  if (mr >= 0 && mr <= 10) return resultnames[mr];
  return std::to_string(mr);
}

// Ignores case and surrounding blanks, so " yes " gives 6. "None" gives 0, which differs from the
// -1 of an unknown name.
int modalresultfromname(const std::string& name) {
  std::string want = lowerascii(trimblanks(name));
  for (int i = 0; i <= 10; ++i)
    if (lowerascii(resultnames[i]) == want) return i;
  return -1;
}

// readquoted undoes these escapes, so a text quoted here can be pasted into an answers file and
// reads back the same.
std::string quotetext(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

responder answerform(const std::string& formclass, formanswer f) {
  responder r;
  r.what = responder::kind::form;
  r.formclass = formclass;
  r.answer = std::move(f);
  return r;
}

responder answermessage(const std::string& button) {
  responder r;
  r.what = responder::kind::message;
  r.keyword = button;
  return r;
}

responder answerfiles(const std::vector<std::string>& names) {
  responder r;
  r.what = responder::kind::dialog;
  r.keyword = "file";
  r.values = names;
  return r;
}

responder answerfile(const std::string& name) { return answerfiles({name}); }

responder answerinput(const std::string& text) {
  responder r;
  r.what = responder::kind::dialog;
  r.keyword = "input";
  r.values = {text};
  return r;
}

// Builds the same values as a printer line in an answers file: the name first, then the options.
// The options are not checked here but when the set-up takes the answer.
responder answerprinter(const std::string& nameorfile, const std::vector<std::string>& options) {
  responder r;
  r.what = responder::kind::dialog;
  r.keyword = "printer";
  r.values = {nameorfile};
  r.values.insert(r.values.end(), options.begin(), options.end());
  return r;
}

responder answercancel() {
  responder r;
  r.what = responder::kind::dialog;
  r.keyword = "cancel";
  return r;
}

void queue(responder r) { answers().push_back(std::move(r)); }
void queue(std::vector<responder> rs) {
  for (auto& r : rs) answers().push_back(std::move(r));
}
std::size_t pendinganswers() { return answers().size(); }
// The pointer is good only while that responder stays at the front; taking it or resetting the
// script destroys it.
const responder* nextanswer() { return answers().empty() ? nullptr : &answers().front(); }

// Returns the live list, not a copy: later records show up in it, and adding them can invalidate
// iterators into it.
const std::vector<std::string>& transcript() {
  syncstarts();
  return lines();
}

std::string transcripttext() {
  std::string out;
  for (const auto& l : transcript()) out += l + "\n";
  return out;
}

void record(const std::string& entry) {
  // Starts that happened before this entry must go in first, or the transcript would show them
  // after it.
  syncstarts();
  lines().push_back(entry);
}

void resetscript() {
  answers().clear();
  lines().clear();
  vt::sys::clearstartrecords();
  // Goes back to zero together with the platform's records; a stale count could skip new ones.
  startsseen = 0;
  pending = nullptr;
}

namespace detail {

// Looks at the front only and never searches further. On false, both the queue and out are
// untouched.
bool takeanswer(responder::kind k, responder& out, const std::function<bool(const responder&)>& ok) {
  auto& q = answers();
  if (q.empty() || q.front().what != k) return false;
  if (ok && !ok(q.front())) return false;
  out = std::move(q.front());
  q.pop_front();
  return true;
}

// Runs an event handler under a command name and keeps standard exceptions from leaving it. In
// scripted mode a script error is stored for rethrowpending; other failures are reported under the
// current command, or under fallback when that is empty.
void dispatchevent(const std::string& command, const std::string& fallback, const std::function<void()>& run) {
  vt::sys::commandscope scope(command);
  try {
    run();
  } catch (const std::exception& e) {
    if (vt::sys::scriptedmode() && dynamic_cast<const escript*>(&e)) {
      // Only the first error is kept, since later ones are often just its consequences.
      if (!pending) pending = std::current_exception();
      return;
    }
    std::string who = vt::sys::currentcommand();
    vt::sys::reportfailure(e, who.empty() ? fallback : who);
  }
}

// Turns a menu or button caption into a plain name: "&Save As..." becomes "Save As", and "Cut &&
// Paste" becomes "Cut & Paste".
std::string commandcaption(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;  // "&&" is one ampersand
    out += caption[i];
  }
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  return out;
}

void rethrowpending() {
  if (!pending) return;
  std::exception_ptr p = pending;
  // Cleared before the throw, so that one error is raised only once.
  pending = nullptr;
  std::rethrow_exception(p);
}

std::string describe(const responder& r) {
  std::string s;
  switch (r.what) {
    case responder::kind::form:
      s = r.formclass.empty() ? "an answer for any form" : "form " + r.formclass;
      if (r.continuation) s += " (more for a showing)";
      break;
    case responder::kind::message:
      s = "message " + r.keyword;
      break;
    case responder::kind::dialog:
      s = r.keyword;
      for (const auto& v : r.values) s += " " + quotetext(v);
      break;
  }
  if (r.line > 0) s += ", answers line " + std::to_string(r.line);
  return s;
}

}  // namespace detail

// ---- answers file --------------------------------------------------------

namespace {

// One instruction inside a form block. A set uses key and value, a press only key, a close
// neither; line is kept for error messages.
struct step {
  enum kind { set, press, close } what;
  std::string key, value;
  int line;
};

// blockresponder recognises this prefix, so its wording must change in both places together.
[[noreturn]] void bad(int line, const std::string& what) {
  throw escript("answers line " + std::to_string(line) + ": " + what);
}

// A double-quoted text from s[pos] (the quote); pos ends after the closing quote.
std::string readquoted(const std::string& s, std::size_t& pos, int line) {
  std::string out;
  ++pos;
  while (pos < s.size()) {
    char c = s[pos++];
    if (c == '"') return out;
    if (c == '\\' && pos < s.size()) {
      char e = s[pos++];
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
      continue;
    }
    out += c;
  }
  bad(line, "a quoted text is not closed");
}

// Takes out a comment: "#" at the start or after a blank, outside quotes.
std::string withoutcomment(const std::string& s) {
  bool inquote = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (inquote) {
      // Skips the escaped character, so that \" does not end the quoted text and expose a later
      // "#".
      if (c == '\\') ++i;
      else if (c == '"') inquote = false;
    } else if (c == '"') {
      inquote = true;
    } else if (c == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) {
      // The blank before it is what counts: "file a#b # note" keeps "file a#b ".
      return s.substr(0, i);
    }
  }
  return s;
}

// One value: a quoted text (nothing may follow), or the rest as written.
std::string readvalue(const std::string& rest, int line) {
  // Backslashes in an unquoted value are left alone; escapes work only inside quotes.
  std::string t = trimblanks(rest);
  if (t.empty() || t[0] != '"') return t;
  std::size_t pos = 0;
  std::string v = readquoted(t, pos, line);
  if (!trimblanks(t.substr(pos)).empty()) bad(line, "text after the quoted value");
  return v;
}

// Words, each bare or quoted.
std::vector<std::string> readwords(const std::string& rest, int line) {
  // "Courier New" in quotes followed by 10 bold gives three words. A quote opens a quoted word
  // only at a word's start; inside a bare word it is an ordinary character.
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < rest.size()) {
    if (rest[pos] == ' ' || rest[pos] == '\t') {
      ++pos;
      continue;
    }
    if (rest[pos] == '"') {
      out.push_back(readquoted(rest, pos, line));
      continue;
    }
    std::size_t end = rest.find_first_of(" \t", pos);
    if (end == std::string::npos) end = rest.size();
    out.push_back(rest.substr(pos, end - pos));
    pos = end;
  }
  return out;
}

// Packs the steps into an answer that runs them in order when the form is shown. The steps are
// captured by copy because the parser's own list is reused for the next block.
responder blockresponder(const std::string& cls, std::vector<step> steps, bool continuation, int line) {
  responder r = answerform(cls, [steps](tform& f) -> int {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const step& s = steps[i];
      int result = mrnone;
      try {
        if (s.what == step::set) {
          f.set(s.key, s.value);
          continue;
        }
        result = s.what == step::press ? f.press(s.key) : static_cast<int>(mrcancel);
      } catch (const enoresponder&) {
        // Must be caught before escript, its base class; otherwise it would be rethrown as a plain
        // escript and lose its type and form class.
        throw;
      } catch (const escript& e) {
        std::string what = e.what();
        // An error that already names a line came from a nested answer, and that line is the more
        // exact one.
        if (what.rfind("answers line ", 0) == 0) throw;
        bad(s.line, what);
      }
      if (result != mrnone) {
        if (i + 1 < steps.size())
          bad(steps[i + 1].line, f.classname() + " was closed by the line before, so this line has nothing to act on");
        return result;
      }
    }
    // No step closed the form, so the showing stays open for the next responder.
    return mrnone;
  });
  r.continuation = continuation;
  r.line = line;
  return r;
}

}  // namespace

std::vector<responder> parseanswers(const std::string& text) {
  std::vector<responder> out;
  bool inform = false;
  // Whether the current form block has already given a responder; further ones from it are
  // continuations of the same showing.
  bool emitted = false;
  std::string cls;
  std::vector<step> steps;
  int blockline = 0;

  auto flush = [&](bool blockend) {
    if (!inform) return;
    // A form line without steps still gives one responder, but only when its block ends.
    if (steps.empty() && !(blockend && !emitted)) return;
    int line = steps.empty() ? blockline : steps.front().line;
    out.push_back(blockresponder(cls, std::move(steps), emitted, emitted ? line : blockline));
    // A moved-from vector is valid but has no guaranteed content, so it is emptied explicitly
    // before reuse.
    steps.clear();
    emitted = true;
  };
  auto dialog = [&](const std::string& keyword, std::vector<std::string> values, int line) {
    // The steps before a dialog line are what opens the dialog, so their responder must be queued
    // ahead of its answer.
    flush(false);
    responder r;
    r.what = responder::kind::dialog;
    r.keyword = keyword;
    r.values = std::move(values);
    r.line = line;
    out.push_back(std::move(r));
  };

  int n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counts blank and comment lines too, so the numbers in messages match the file.
    ++n;
    std::string l = trimblanks(withoutcomment(raw));
    if (l.empty()) continue;
    std::size_t sp = l.find_first_of(" \t");
    std::string word = lowerascii(l.substr(0, sp));
    std::string rest = sp == std::string::npos ? std::string() : trimblanks(l.substr(sp));

    if (word == "form") {
      flush(true);
      auto w = readwords(rest, n);
      if (w.size() != 1) bad(n, "form needs one class name");
      cls = w[0];
      inform = true;
      emitted = false;
      blockline = n;
    } else if (word == "set") {
      if (!inform) bad(n, "set before any form line");
      std::string key;
      std::size_t p = 0;
      // A quoted control name may contain "="; an unquoted one ends at the first, so "set Rate =
      // a=b" sets Rate to "a=b".
      if (!rest.empty() && rest[0] == '"') {
        key = readquoted(rest, p, n);
      } else {
        p = rest.find('=');
        if (p == std::string::npos) bad(n, "set needs \"= value\"");
        key = trimblanks(rest.substr(0, p));
      }
      std::string after = trimblanks(rest.substr(p));
      if (after.empty() || after[0] != '=') bad(n, "set needs \"= value\"");
      if (key.empty()) bad(n, "set needs a control");
      steps.push_back({step::set, key, readvalue(after.substr(1), n), n});
    } else if (word == "press") {
      if (!inform) bad(n, "press before any form line");
      std::string key = readvalue(rest, n);
      if (key.empty()) bad(n, "press needs a button");
      steps.push_back({step::press, key, {}, n});
    } else if (word == "close") {
      if (!inform) bad(n, "close before any form line");
      if (!rest.empty()) bad(n, "close takes nothing after it");
      steps.push_back({step::close, {}, {}, n});
    } else if (word == "message") {
      std::string b = readvalue(rest, n);
      // Refuses 0 as well as -1, since "None" is a result name but not a button.
      if (lowerascii(b) != "default" && modalresultfromname(b) <= 0)
        bad(n, "message needs a button: OK, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll or default");
      flush(false);
      responder r = answermessage(b);
      r.line = n;
      out.push_back(std::move(r));
    } else if (word == "file" || word == "folder") {
      // Without quotes the whole rest is one name, so "file my report" means a single file. One
      // quote anywhere switches to separate words.
      auto w = rest.find('"') == std::string::npos ? std::vector<std::string>{rest} : readwords(rest, n);
      if (w.empty() || w[0].empty()) bad(n, word + " needs a name");
      dialog("file", std::move(w), n);
    } else if (word == "input") {
      // An empty text is accepted, as leaving an input box blank is a valid answer.
      dialog("input", {readvalue(rest, n)}, n);
    } else if (word == "color" || word == "colour") {
      tcolor c;
      if (!parsecolor(rest, c)) bad(n, "not a colour: " + quotetext(rest));
      dialog("color", {rest}, n);
    } else if (word == "font") {
      auto w = readwords(rest, n);
      if (w.empty()) bad(n, "font needs a name");
      for (std::size_t i = 1; i < w.size(); ++i) {
        std::string s = lowerascii(w[i]);
        bool number = !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        if (!number && s != "bold" && s != "italic" && s != "underline" && s != "strikeout")
          bad(n, "font takes a name, a size and bold, italic, underline or strikeout");
      }
      dialog("font", std::move(w), n);
    } else if (word == "printer") {
      auto w = readwords(rest, n);
      if (w.empty() || w[0].empty()) bad(n, "printer needs a printer's name or a PDF file");
      for (std::size_t i = 1; i < w.size(); ++i) {
        std::string s = lowerascii(w[i]);
        // The same limits as in applyanswer, checked early so that the error can name its line.
        // Whether the printer exists is found out only when the set-up runs.
        bool number =
            !s.empty() && s.size() < 4 && s.find_first_not_of("0123456789") == std::string::npos && std::stoi(s) > 0;
        if (!number && s != "portrait" && s != "landscape")
          bad(n, "printer takes a name or file, then portrait, landscape or a number of copies");
      }
      dialog("printer", std::move(w), n);
    } else if (word == "cancel") {
      if (!rest.empty()) bad(n, "cancel takes nothing after it");
      dialog("cancel", {}, n);
    } else {
      bad(n, "unknown instruction " + quotetext(l.substr(0, sp)));
    }
  }
  // No further form line follows to close the last block.
  flush(true);
  return out;
}

// The whole text is parsed before anything is queued, so a bad line throws and leaves the queue as
// it was.
void queueanswers(const std::string& text) { queue(parseanswers(text)); }

}  // namespace vt::forms
