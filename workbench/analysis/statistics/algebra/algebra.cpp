#include "workbench/analysis/statistics/algebra/algebra.h"

#include <exception>
#include <new>

#include "core/general/ucommon.h"
#include "core/names/ufilenames.h"
#include "core/general/ugeneral.h"
#include "kernels/linalg/umatroutines.h"
#include "platform/system/codepage.h"
#include "platform/system/files.h"
#include "textio/ulogfile.h"
#include "workbench/analysis/statistics/algebra/algebrafamilies.h"

namespace vt {

namespace {

// What a built-in command receives after its word.
enum class algebracommandtakes { quit, arglist, token, tokenizer, nothing };

struct algebracommandword {
  const char* pattern;
  algebracommandtakes takes;
};

// Tested in this order; the first match decides. "qrr" has no "@" on purpose.
const algebracommandword algebracommandwords[] = {
    {"@quit|@exit", algebracommandtakes::quit},
    {"@dsp|@display|@disp", algebracommandtakes::arglist},
    {"@cd", algebracommandtakes::token},
    {"@dir", algebracommandtakes::token},
    {"@svd", algebracommandtakes::arglist},
    {"@eigen", algebracommandtakes::arglist},
    {"@reigenqr|@righteigenqr|@hqr|qrr", algebracommandtakes::arglist},
    {"@leigen|@lefteig", algebracommandtakes::arglist},
    {"@reigen|@righteig", algebracommandtakes::arglist},
    {"@density2", algebracommandtakes::tokenizer},
    {"@density1", algebracommandtakes::tokenizer},
    {"@dist1", algebracommandtakes::tokenizer},
    {"@lambda4", algebracommandtakes::nothing},
    {"@lookup", algebracommandtakes::tokenizer},
    {"@qap", algebracommandtakes::tokenizer},
    {"@rqap", algebracommandtakes::tokenizer},
    {"@ci", algebracommandtakes::tokenizer},
};

// The position of "@cd" above.
constexpr std::int32_t algebracdword = 2;

// Nested calls deeper than this are refused: each level is a call, a
// temporary dataset and a frame of the reader.
constexpr int algebramaxdepth = 64;

// The log of one call or command: always number 1, no closing block.
logfile algebralog() {
  logfile log = logfile::stdcreate1("", "");
  log.addclosing = false;
  return log;
}

// folder with each of its parts matched ignoring letter case where the
// exact part is absent; folder itself when a part cannot be found.
std::string algebrafoldedfolder(const std::string& folder) {
  if (folder.empty() || sys::folderexists(folder)) return folder;
  std::string cur = folder[0] == '/' ? "/" : "";
  std::size_t at = folder[0] == '/' ? 1 : 0;
  while (at <= folder.size()) {
    std::size_t end = folder.find('/', at);
    if (end == std::string::npos) end = folder.size();
    std::string part = folder.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    std::string exact = sys::joinpath(cur, part);
    if (sys::folderexists(exact) || part == "." || part == "..") {
      cur = exact;
      continue;
    }
    std::string found = sys::resolveexisting(exact);
    if (found.empty()) return folder;
    cur = found;
  }
  return cur;
}

// Whether the rest of the command line starts with a quote.
bool algebraquoted(const parser& cmd) {
  const std::string rest = trimset(cmd.getbuffer(), " \t");
  return !rest.empty() && (rest[0] == '"' || rest[0] == '\'');
}

}  // namespace

std::int32_t algebralookup(const std::string& word) {
  if (ucase(trimset(word, " ,")) == "LE") return 31;
  return algebrafunctionindex(word);
}

std::string algebradataset(const std::string& token) {
  std::string p = sys::normalizepath(token);
  std::size_t slash = p.rfind('/');
  if (slash != std::string::npos) {
    std::string folder = slash == 0 ? "/" : p.substr(0, slash);
    std::string resolved = algebrafoldedfolder(folder);
    if (resolved != folder) p = sys::joinpath(resolved, p.substr(slash + 1));
  }
  // temp#n of the scratch folder is this program's, wherever it keeps them.
  return processtempdataset(p, trimmedscratchfolder());
}

std::string algebradestination(const std::string& name) {
  std::string p = algebradataset(name);
  std::string h = headerfilename(p);
  if (h.empty()) return p;
  std::string existing = sys::resolveexisting(h);
  return existing.empty() ? p : stripext(existing);
}

std::string algebranotavailable(const std::string& word) { return word + " is not yet available in this version."; }

// ---- the command box -----------------------------------------------------------------

void algebrasession::runbox(const std::string& box, bool fresh) {
  if (!box.empty()) history.push_back(box);
  cursor = static_cast<std::int32_t>(history.size()) - 1;
  pane.push_back("->" + box);
  if (fresh) cmd = parser();
  cmd.setbuffer(box);
  runalgebraline();
}

void algebrasession::runalgebraline() {
  status = 0;
  toodeep_ = false;
  nestedfailed_ = false;
  std::string tok = cmd.nexttoken();
  for (std::size_t k = 0; k < std::size(algebracommandwords); ++k)
    if (!tok.empty() && matchesany(tok, algebracommandwords[k].pattern, true)) {
      runcommand(static_cast<std::int32_t>(k));
      return;
    }
  if (matchesany(tok, "@let", true)) tok = cmd.nexttoken();
  if (tok.empty()) return;
  const std::string dest = tok;
  const std::string fn = cmd.nexttoken();
  cmd.nextchar();  // what ended the function name, normally "("
  const std::string args = evalalgebraargs();
  if (toodeep_ || nestedfailed_) return;
  evalalgebracall(dest, fn, args);
}

void algebrasession::runcommand(std::int32_t k) {
  const std::string word = cmd.lasttoken;
  std::string what;
  switch (algebracommandwords[k].takes) {
    case algebracommandtakes::quit:
      quitflag = true;
      return;
    case algebracommandtakes::arglist:
      what = evalalgebraargs();
      if (nestedfailed_) return;  // the failed call has said why
      break;
    case algebracommandtakes::token:
      // A folder or dataset name is a word: the tokenizer would stop at
      // the "/" of an absolute path. A quoted name is still one token.
      if (algebraquoted(cmd)) {
        what = cmd.nexttoken();
      } else {
        cmd.setbuffer(trimset(cmd.getbuffer(), " \t\r\n"));
        what = cmd.nextword();
      }
      break;
    case algebracommandtakes::tokenizer:
    case algebracommandtakes::nothing:
      break;
  }
  // The commands keep their log's closing block.
  logfile log = logfile::stdcreate1("", "");
  try {
    if (k == algebracdword) {
      status = algebracd(what, log);
    } else if (!algebracommand(k, what, log, ui_, status) && !algebratestcommand(k, cmd, log, status)) {
      log.addclosing = false;
      log.writeline(algebranotavailable(word));
      status = 1;
    }
  } catch (const efailure& e) {
    log.writeline(std::string("ERROR: ") + e.what());
    status = 1;
  }
  log.algebra_browse(pane);
}

std::int32_t algebrasession::algebracd(const std::string& folder, logfile& log) {
  const std::string target = algebrafoldedfolder(sys::normalizepath(folder));
  if (!folder.empty() && sys::setcurrentfolder(target)) {
    log.writeline("New drive/directory is " + sys::currentfolder());
    return 0;
  }
  log.writeline("Drive/directory remains " + sys::currentfolder());
  return 1;
}

std::string algebrasession::evalalgebraargs() {
  struct deeper {
    explicit deeper(int& d) : depth(d) { ++depth; }
    ~deeper() { --depth; }
    int& depth;
  } guard(depth_);
  std::string list, word;
  // The folder is made at the first nested call, not for every line.
  tempname temp(std::string{});
  bool tempfolder = false;
  for (;;) {
    const char32_t c = cmd.nextchar();
    if (c == 0) break;
    if (c == U' ' || c == U',') {
      if (!word.empty()) {
        list += " " + word;
        word.clear();
      }
    } else if (c == U'(') {
      if (depth_ >= algebramaxdepth) {
        if (!toodeep_) pane.push_back("ERROR:  Calls nested more than " + std::to_string(algebramaxdepth) + " deep.");
        toodeep_ = true;
      }
      if (toodeep_) {
        status = 1;
        break;
      }
      if (!tempfolder) temp.path = processtempfolder(trimmedscratchfolder());
      tempfolder = true;
      const std::string dest = temp.next();
      const std::string nested = evalalgebraargs();
      if (toodeep_ || nestedfailed_) break;
      if (evalalgebracall(dest, word, nested) != 0) {
        nestedfailed_ = true;
        break;
      }
      // Quoted, so a scratch folder with a blank stays one token.
      word = "\"" + dest + "\"";
    } else if (c == U')') {
      break;
    } else {
      sys::appendutf8(word, c);
    }
  }
  return trimleftset(list + " " + word, " ,");
}

std::int32_t algebrasession::chooseaveragekind(const std::string& args) {
  parser words;
  words.setbuffer(args);
  words.nextword();
  const std::string second = words.nextword();
  if (second.empty()) return algebrawithinaverage;
  const char first = static_cast<char>(ucase(second.substr(0, 1))[0]);
  if (first == 'C' || first == 'L' || first == 'M' || first == 'R') {
    const int kind = ui_ ? ui_->chooseaverage() : 0;
    if (kind == 0) return algebrawithinaverage;
    if (kind == 1) return algebraacrossaverage;
    return 0;
  }
  return algebraacrossaverage;
}

std::int32_t algebrasession::evalalgebracall(const std::string& dest, const std::string& fn, const std::string& args) {
  std::int32_t result = 0;
  logfile log = algebralog();
  try {
    if (fn.empty()) {
      log.writeline("ERROR:  Function not specified.");
      result = 1;
    } else if (dest.empty()) {
      log.writeline("ERROR:  Destination not specified.");
      result = 1;
    } else {
      std::int32_t k = algebralookup(fn);
      if (k == algebraaverageentry) k = chooseaveragekind(args);
      const algebraentry* e = k >= 1 ? &algebraentryat(k) : nullptr;
      if (e && !e->built) {
        log.writeline("ERROR:  Function " + algebranotavailable(fn));
        result = 1;
      } else if (e && e->run) {
        parser p;
        p.setbuffer(args);
        algebracall call{log, dest, p, k};
        e->run(call);
        result = call.status;
      } else if (dsexists(algebradataset(fn))) {
        // A word naming a dataset copies it, as COP does.
        parser p;
        p.setbuffer(quotestr(fn));
        algebracall call{log, dest, p, 45};
        algebraentryat(45).run(call);
        result = call.status;
      } else {
        log.writeline("ERROR:  Function " + fn + " not recognized.");
        // Not found is a failure: an enclosing call must not read a result that was never written.
        result = 1;
      }
    }
  } catch (const efailure& e) {  // a failure of the run; anything else (a script fault) goes on up
    log.writeline(std::string("ERROR: ") + e.what());
    result = 1;
  } catch (const std::bad_alloc&) {
    log.writeline("ERROR: Not enough memory for " + fn + ".");
    result = 1;
  }
  log.algebra_browse(pane);
  status = result;
  return result;
}

// ---- the window's other controls -----------------------------------------------------

void algebrasession::historyup(std::string& box) {
  if (cursor >= 0 && cursor < static_cast<std::int32_t>(history.size()))
    box = history[static_cast<std::size_t>(cursor)];
  if (cursor >= 0) --cursor;
}

void algebrasession::historydown(std::string& box) {
  if (cursor + 1 >= static_cast<std::int32_t>(history.size())) return;
  ++cursor;
  box = history[static_cast<std::size_t>(cursor)];
}

std::string algebrasession::withbrowsed(const std::string& box, const std::string& chosen) {
  if (chosen.empty()) return box;
  std::string name;
  for (char ch : stripext(chosen)) {
    name += ch;
    if (ch == '"') name += ch;
  }
  return box + "\"" + name + "\"";
}

bool algebrasession::changefolder(const std::string& folder) {
  if (!sys::setcurrentfolder(folder)) return false;
  pane.push_back("New folder is " + folder);
  return true;
}

void algebrasession::deletetemporaries() {
  deleteprocesstemps(tempcounter);
  tempcounter = 0;
}

}  // namespace vt
