#pragma once
// The drawing program's command files: one command per line, each line's
// first word (up to a blank, comma or tab) matched against the command
// table in order (a pattern is a prefix of the word, letter case ignored;
// "@" asks for the whole word). The log, the command file's name without
// its extension plus ".log", gets only the failure lines and the count of
// "selectrel". Only VNA files load, and no command starts a program.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::forms {
class tbitmap;
}

namespace vt::drawing {

class tdrawsession;

// The entry of the table a line's first word runs (0 to 28), -1 for none.
std::int32_t batchentry(const std::string& word);

// The first word of text, cut at a blank, comma or tab; text keeps the rest
// from that character on, less leading blanks and control characters (so
// after a comma the next word is empty).
std::string batchnextword(std::string& text);

// The outattr table: "\"ID\"," and the quoted column names, then one line
// per node, its key quoted, ", " and its quoted values. Names that are not
// attributes (letter case ignored) are skipped; a name given twice is kept
// twice; without names every attribute but "ID".
std::string attributetabletext(const class TGraph& g, const std::vector<std::string>& names);

// Runs the file on the session's graph, drawing on canvas (the window's
// picture; null: a bitmap of the canvas size of its own). False, with
// status 2, when the command file or its log cannot be opened; a reported
// failure sets status 1. The log is written beside its name and replaces
// the old log at the end of the run; one that cannot be written whole is
// said ("Unable to write the log <name>: <reason>", status 1).
bool runbatchfile(tdrawsession& s, const std::string& commandfile, forms::tbitmap* canvas);

}  // namespace vt::drawing
