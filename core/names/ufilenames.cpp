/*
 * Turns typed names and labels into dataset file names, existence answers, device codes and
 * temporary paths. Header, data and database names are built on stripext, so different spellings
 * of one dataset meet in the same base. Keyword tests run from findkeyword or outputdevice through
 * matchesany to matchpattern, which compares whole characters. The functions for process
 * temporaries share one map from scratch folder to this process's own folder: processtempfolder
 * fills it, processtempdataset and deleteprocesstemps read it, and removeprocesstempfolders
 * empties it.
 */
#include "core/names/ufilenames.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/general/ugeneral.h"
#include "core/datasets/usavefiles.h"
#include "platform/system/files.h"
#include "platform/system/folders.h"
#include "platform/system/messages.h"

namespace vt {

std::int32_t devicecode = 0;
std::int32_t tempcounter = 0;

namespace {

// Start of the file-name part: just after the last "/" or "\".
std::size_t namestart(const std::string& s) {
  std::size_t slash = s.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

// Characters of a UTF-8 text, so that "?" in a pattern stands for one whole character.
std::u32string chars(const std::string& s) {
  std::u32string r;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence; a stray continuation byte or a byte from
    // 0xF8 up counts as one character, so malformed text still moves i forward.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, which keeps s[i + k] inside
    // the string.
    if (i + n > s.size()) n = 1;
    // For the bytes C3 A9 n is 2: the mask 0x1F leaves 3 from the lead byte, and the loop makes (3
    // << 6) | 0x29 = 0xE9.
    char32_t cp = n == 1 ? c : (c & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    r += cp;
    i += n;
  }
  return r;
}

// The bytes of the first count characters of s, as chars counts them.
std::size_t charbytes(std::string_view s, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < count && i < s.size(); ++k) {
    auto c = static_cast<unsigned char>(s[i]);
    // This must stay the same length rule as in chars, or matchesany would cut a word at another
    // character than matchpattern counts.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    i += n;
  }
  return i;
}

// Both texts must hold at least n characters, as no index is checked here; matchpattern compares
// the sizes first. "?" is a wildcard in the pattern p only.
bool agrees(const std::u32string& s, const std::u32string& p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != U'?' && p[i] != s[i]) return false;
  return true;
}

// A folder in a form that compares: "/" separators, no trailing separator, absolute.
std::string comparablefolder(const std::string& folder) {
  std::filesystem::path p(sys::normalizepath(folder));
  // lexically_normal works on the text alone, without following links, so a relative folder needs
  // the current one in front. "/a/b/../c/" ends up as "/a/c" before the upper-casing.
  if (p.is_relative()) p = std::filesystem::path(sys::currentfolder()) / p;
  std::string r = p.lexically_normal().generic_string();
  while (r.size() > 1 && r.back() == '/') r.pop_back();
  return ucase(r);
}

}  // namespace

// ---- keyword matching ------------------------------------------------------

std::string cutatslash(const std::string& s) {
  std::size_t p = s.find('/');
  return p == std::string::npos ? s : s.substr(0, p);
}

bool matchpattern(const std::string& s, const std::string& pattern) {
  if (pattern.empty()) return false;
  std::u32string p = chars(trimleftset(pattern, " ,"));
  std::u32string t = chars(trimset(s, " ,"));
  // "@" is removed and equal lengths are then required: "@lpt?" takes "lpt1" but neither "lpt" nor
  // "lpt12", and "@@" takes just "@".
  if (!p.empty() && p.front() == U'@') {
    p.erase(0, 1);
    return t.size() == p.size() && agrees(t, p, p.size());
  }
  return t.size() >= p.size() && agrees(t, p, p.size());
}

bool matchesany(const std::string& s, const std::string& alternatives, bool ignorecase) {
  // Only the start of the word that the longest alternative can reach is
  // compared, marked when more follows, so a word of a megabyte (a label
  // looked up as a keyword) costs what a short one does.
  std::size_t longest = 0;
  // The "<=" lets the last alternative be measured too. For "ab|cde" b is 0, then 3, and longest
  // becomes 3; then b is 7, past the size of 6, and the loop ends.
  for (std::size_t b = 0; b <= alternatives.size();) {
    std::size_t e = alternatives.find('|', b);
    if (e == std::string::npos) e = alternatives.size();
    longest = std::max(longest, e - b);
    b = e + 1;
  }
  std::string_view t(s);
  while (!t.empty() && (t.front() == ' ' || t.front() == ',')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == ',')) t.remove_suffix(1);
  // longest is in bytes, which are never fewer than the characters, so the cut cannot be too
  // short. With "@ab|c" it is 3, so "abcdef" is cut to "abcd" and marked as "abcd~"; the mark lies
  // beyond the reach of either alternative.
  const std::size_t keep = charbytes(t, longest + 1);
  std::string head(t.substr(0, keep));
  // Neither a blank nor a comma, so the trimming keeps it: the word is
  // longer than any alternative, as the whole word would be.
  if (keep < t.size()) head += '~';
  const std::string text = ignorecase ? ucase(head) : head;
  std::string alts = ignorecase ? ucase(alternatives) : alternatives;
  std::string pattern;
  for (char c : alts) {
    if (c == '|') {
      if (matchpattern(text, pattern)) return true;
      pattern.clear();
    } else if (pattern.size() < 255) {
      pattern += c;
    }
  }
  // The last alternative has no "|" after it to start its test in the loop. An empty one fails in
  // matchpattern.
  return matchpattern(text, pattern);
}

std::int32_t findkeyword(const std::string& patterns, const std::vector<std::string>& list, bool whole) {
  // The cut falls on the whole pattern list, not on each alternative: "ab/c|de" leaves "ab", and
  // "de" is not tried.
  std::string pats = whole ? patterns : cutatslash(patterns);
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::string entry = whole ? list[i] : cutatslash(list[i]);
    if (matchesany(entry, pats, true)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

// ---- output devices --------------------------------------------------------

std::int32_t outputdevice(const std::string& name) {
  // Printer words are tried first, and a name in neither list is a file. Entries with "@" need the
  // whole word, so "printer2" is a file, while the bare "*" takes any name beginning with a star.
  if (matchesany(name, "@printer|@prt|@lpt|@lpt?|@prn|@lst|@@", true)) devicecode = deviceprinter;
  else if (name.empty() || matchesany(name, "@screen|@tty|@scr|@kbd|@crt|*|@blank", true)) devicecode = devicescreen;
  else devicecode = devicefile;
  return devicecode;
}

// ---- names and existence ---------------------------------------------------

std::string stripext(const std::string& name) {
  std::string s = outputname(dequote(outputname(name), U'"'));
  std::size_t start = namestart(s);
  // The file-name part's own blanks too: a dialog gives "folder/ x.##h".
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) s.erase(start, 1);
  // A dot counts only in the file-name part: in "my.dir/net" it is at 2 and the part starts at 7,
  // so nothing is cut. Only the last extension goes, so "a.b.##h" gives "a.b".
  std::size_t dot = s.rfind('.');
  if (dot != std::string::npos && dot >= start) s.erase(dot);
  while (s.size() > start && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  return s;
}

std::string outputname(const std::string& text) { return trimset(text, " \t"); }

std::string outputnamerefusal(const std::string& name, bool folder) {
  const std::string s = outputname(dequote(outputname(name), U'"'));
  if (s.empty()) return {};
  const std::string file = nameonly(s);
  // This test has to come before the next one, because file.back() needs a file-name part that is
  // not empty.
  if (outputname(file).empty()) return "a folder alone names no dataset";
  if (file.back() == '.') return "a dataset name cannot end in a full stop";
  if (folder) {
    const std::string where = folderof(s);
    if (!where.empty() && !sys::folderexists(where)) return "the folder \"" + where + "\" does not exist";
  }
  return {};
}

std::string barename(const std::string& name) { return nameonly(stripext(name)); }

std::string safefilename(const std::string& label) {
  std::string out;
  // The loop runs over bytes, so the limit of 64 is in bytes too. Each byte taken adds exactly one
  // to out, which is why a label longer than out shows below that it was cut.
  for (unsigned char c : label) {
    if (out.size() >= 64) break;
    const bool bad =
        c < 32 || c == 127 || std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos;
    out += bad ? '_' : static_cast<char>(c);
  }
  // A cut inside a UTF-8 sequence drops the sequence.
  if (label.size() > out.size()) {
    // Steps back over continuation bytes to the last lead byte. After 63 ASCII letters, a two-byte
    // character leaves only its lead byte in out; need is 2 and one is there, so out shrinks to
    // 63.
    std::size_t k = out.size();
    while (k > 0 && (static_cast<unsigned char>(out[k - 1]) & 0xC0) == 0x80) --k;
    if (k > 0 && static_cast<unsigned char>(out[k - 1]) >= 0xC0) {
      const unsigned char lead = static_cast<unsigned char>(out[k - 1]);
      const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (out.size() - (k - 1) < need) out.resize(k - 1);
    }
  }
  // Two characters replace two, so the length limit still holds; "..." becomes "__.".
  for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..")) out.replace(at, 2, "__");
  if (out.empty() || out == ".") return "_";
  return out;
}

std::string nameonly(const std::string& name) { return name.substr(namestart(name)); }

std::string folderof(const std::string& name) {
  std::size_t start = namestart(name);
  return start == 0 ? std::string() : name.substr(0, start - 1);
}

std::string defaultext(const std::string& name, const std::string& ext) {
  std::string s = dequote(name, U'"');
  // A name with an extension of its own comes back as given, quotes included. The search starts at
  // the file-name part, so a dot in a folder does not count.
  if (s.find('.', namestart(s)) != std::string::npos) return name;
  if (ext.empty()) return s;
  return ext.front() == '.' ? s + ext : s + "." + ext;
}

std::string headerfilename(const std::string& name) { return name.empty() ? std::string() : stripext(name) + ".##h"; }

std::string datafilename(const std::string& name) {
  return name.empty() ? std::string("SCRATCH.##D") : stripext(name) + ".##d";
}

std::string dbfilename(const std::string& name) { return name.empty() ? std::string() : stripext(name) + ".vtrdb"; }

std::string datafolderfn(const std::string& name) {
  if (name.empty()) return sys::currentfolder();
  if (outputfolder.empty()) return name;
  return sys::joinpath(outputfolder, nameonly(name));
}

bool dsexists(const std::string& name) {
  std::string h = headerfilename(name);
  if (h.empty()) return false;
  completekilledsave(h);
  // A savegroupfile result other than h counts as existing by itself; the disk is asked only when
  // h comes back unchanged.
  return savegroupfile(h) != h || sys::fileexists(h);
}

bool headerexists(const std::string& name) { return dsexists(name); }

bool editdsexists(const std::string& text) { return dsexists(text); }

std::string missingdatasettext(const std::string& words, const std::string& name) {
  std::string h = headerfilename(name);
  if (h.empty()) return words;
  if (h.front() != '/') h = sys::joinpath(sys::currentfolder(), h);  // where it was looked for
  return words + "\n" + h;
}

bool checkdataset(const std::string& name) {
  if (dsexists(name)) return true;
  showerror(missingdatasettext("File does not exist.", name));
  return false;
}

bool datasetexists(const std::string& name, bool warn) {
  if (name.empty()) return false;
  if (dsexists(name)) return true;
  if (warn) {
    sys::messagerequest r;
    r.kind = sys::msgkind::plain;
    r.text = "Error: Dataset " + name + " does not exist.";
    sys::messagebox(r);
  }
  return false;
}

char dstype(const std::string& name) {
  std::string base = stripext(name);
  auto exists = [](const std::string& f) { return savegroupfile(f) != f || sys::fileexists(f); };
  // The single file is looked for first, so when both forms are present the answer is 'U'.
  if (exists(base + ".vtr")) return 'U';
  completekilledsave(base + ".##h");
  if (exists(base + ".##h")) return 'P';
  return '?';
}

void errorbox(const std::string& text) { showerror(text); }

char32_t lastcharof(const std::string& s) { return lastchar(s); }

// ---- dialog fields ---------------------------------------------------------

void showfnedit(std::string& text, const std::string& name) {
  if (fullpathnames) {
    text = stripext(name);
    return;
  }
  std::string folder = folderof(name);
  bool here = !folder.empty() && comparablefolder(folder) == comparablefolder(sys::currentfolder());
  text = here ? nameonly(name) : name;
}

void showfncontrol(std::string& text, const std::string& name) {
  if (fullpathnames) text = name;
  else showfnedit(text, name);
}

std::string defaultdsname(const std::string& name, const std::string& other) {
  if (!name.empty() && !smartdefaultnames) return nameonly(name);
  // Only the file-name parts are compared: with lastoutput "out/net2.##h" and other "net2.##h"
  // they count as the same, and the file name of name is offered. When they differ, lastoutput is
  // offered with its folder.
  if (nameonly(lastoutput) != nameonly(other)) return lastoutput;
  return nameonly(name);
}

void showdefaultfn(std::string& text, const std::string& name, const std::string& other) {
  showfnedit(text, defaultdsname(name, other));
}

void showoutputfn(std::string& text, const std::string& suffix, const std::string& input) {
  // The input's extension goes first: "net.##h" with "-dens" must give
  // "net-dens", not a name whose extension swallows the suffix.
  showfnedit(text, input.empty() ? suffix : barename(input) + suffix);
}

// ---- temporary names -------------------------------------------------------

std::string tempname::next() {
  ++tempcounter;
  last = sys::joinpath(path, "temp#" + std::to_string(tempcounter));
  return last;
}

namespace {

constexpr std::string_view processtempstem = "temp#";

// The scratch folder as given -> this process's folder in it.
std::map<std::string, std::string>& processtemps() {
  // The key is the scratch text exactly as passed, so "tmp" and "tmp/" are two entries; callers
  // must keep to one spelling for the lookups to succeed.
  static std::map<std::string, std::string> made;
  return made;
}

// The folders of ended processes in scratch, with all they hold.
void removestaleprocesstemps(const std::string& scratch) {
  const std::string stem = sys::joinpath(scratch, std::string(processtempstem));
  std::error_code ec;
  const std::filesystem::path folder(sys::normalizepath(scratch));
  std::vector<std::filesystem::path> stale;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = sys::tempwriter(stem, it->path().filename().string());
    if (pid != 0 && !sys::processalive(pid) && it->is_directory(ec)) stale.push_back(it->path());
  }
  // Removal waits until the scan is over, because it is unspecified whether a directory_iterator
  // reports changes made while it runs. A folder that cannot be removed is passed over.
  for (const auto& p : stale) std::filesystem::remove_all(p, ec);
}

// "temp#<digits>", any letter case.
bool istempname(const std::string& name) {
  const std::size_t n = processtempstem.size();
  // At least one digit must follow the stem, so "temp#" alone fails; "temp#3.##h" fails below, as
  // its dot is no digit.
  if (name.size() <= n || ucase(name.substr(0, n)) != ucase(std::string(processtempstem))) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(n), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string processtempfolder(const std::string& scratch) {
  auto& made = processtemps();
  std::error_code ec;
  if (auto it = made.find(scratch); it != made.end()) {
    // Made again when someone removed it: its temporaries went with it.
    if (sys::folderexists(it->second) || std::filesystem::create_directory(it->second, ec)) return it->second;
    made.erase(it);
  }
  // Kept as a full path: a later change of the current folder must not move it.
  const std::string within = scratch.empty() ? sys::currentfolder() : scratch;
  removestaleprocesstemps(within);
  for (int tries = 0; tries < 100; ++tries) {
    // An existing one is an ended process's that had this process's id.
    const std::string folder = sys::tempbeside(sys::joinpath(within, std::string(processtempstem)));
    // create_directory returns false without an error when the folder already exists, so the loop
    // tries again and never adopts a folder it did not make. A real error sets ec and ends the
    // loop.
    if (std::filesystem::create_directory(sys::normalizepath(folder), ec)) {
      made[scratch] = folder;
      return folder;
    }
    if (ec) break;
  }
  // Nothing was stored in the map, so the next call tries again to make a folder.
  return scratch;
}

std::string processtempdataset(const std::string& name, const std::string& scratch) {
  const auto it = processtemps().find(scratch);
  if (it == processtemps().end()) return name;
  const std::string p = sys::normalizepath(name);
  const std::size_t start = namestart(p);
  const std::string last = p.substr(start);
  if (!istempname(last)) return name;
  const std::string folder = start == 0 ? sys::currentfolder() : p.substr(0, start);
  if (comparablefolder(folder) != comparablefolder(scratch)) return name;
  // Only the digits are taken over and the stem is written anew in lower case, as tempname::next
  // spells it: "TEMP#7" becomes "temp#7" in the process's folder.
  return sys::joinpath(it->second, std::string(processtempstem) + last.substr(processtempstem.size()));
}

void deleteprocesstemps(std::int32_t count) {
  for (const auto& [scratch, folder] : processtemps())
    for (std::int32_t n = 1; n <= count; ++n) {
      // The base has no extension, and a dot in folder does no harm, since stripext cuts only
      // within the file-name part.
      const std::string base = sys::joinpath(folder, std::string(processtempstem) + std::to_string(n));
      sys::deletefile(datafilename(base));
      sys::deletefile(headerfilename(base));
    }
}

void removeprocesstempfolders() {
  std::error_code ec;
  for (const auto& [scratch, folder] : processtemps()) std::filesystem::remove_all(sys::normalizepath(folder), ec);
  processtemps().clear();
}

// ---- folders ---------------------------------------------------------------

std::string mydocumentsfolder() {
  std::string d = sys::documentsfolder();
  if (d.empty()) throw efailure("Could not find MyDocuments folder location.");
  return d;
}

std::string shellfolder(std::int32_t csidl) {
  switch (csidl) {
    case csidl_personal:
      return sys::documentsfolder();
    case csidl_appdata:
    case csidl_local_appdata:
      return sys::appdatafolder();
    default:
      return std::string();
  }
}

std::string appdatafolder() { return shellfolder(csidl_appdata); }

std::string temppath() { return sys::tempfolder(); }

std::string tempfolder() { return sys::tempfolder(); }

bool copyfolder(const std::string& source, const std::string& target) { return sys::copyfolder(source, target); }

bool setupdatafolder(const std::string& folder, bool quiet) {
  return setupdatafolderfrom(sys::joinpath(sys::executablefolder(), "datafiles"), folder, quiet);
}

bool setupdatafolderfrom(const std::string& source, const std::string& folder, bool quiet) {
  // An unknown documents folder raises efailure here even when quiet is set; quiet covers only the
  // two failures below.
  std::string docs = mydocumentsfolder();
  std::string target = folder.empty() ? sys::joinpath(docs, "VANTOR data") : folder;
  if (!sys::folderexists(source)) {
    if (!quiet) throw efailure("Unable to access VANTOR datafiles folder " + source);
    return false;
  }
  if (!copyfolder(source, docs)) {
    if (!quiet) throw efailure("Unable to copy vantor datafiles.");
    return false;
  }
  // The copy is looked for in docs under the source's own last name. Trailing separators go first,
  // since nameonly of "x/datafiles/" would be empty.
  sys::movefile(sys::joinpath(docs, nameonly(trimrightset(source, "/\\"))), target);  // a failed rename is ignored
  // Set only after the copy has succeeded, so a failed attempt leaves datafolder as it was.
  datafolder = target;
  return true;
}

}  // namespace vt
