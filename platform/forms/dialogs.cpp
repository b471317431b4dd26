/*
 * Runs the file, folder, colour and font dialogs and the text input box, each either from a queued
 * scripted answer or through the matching Qt dialog. Both ways leave a result code in got and the
 * choice in a local copy, so the code after them is shared: write the transcript line, return
 * false when got is zero or below, and only then store the choice for the caller. A scripted
 * answer that is refused throws before the transcript line is written. The helpers at the top read
 * the queue, word the transcript and turn filter strings into Qt's form.
 */
#include "platform/forms/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/forms/application.h"
#include "platform/forms/qtext.h"
#include "platform/forms/formstext.h"
#include "platform/forms/script.h"
#include "platform/system/scripted.h"

namespace vt::forms {

namespace {

namespace fs = std::filesystem;

using detail::lowerascii;

// Trims spaces only, not tabs. "  a b " has its first other character at 2 and its last at 4, so 3
// characters are kept: "a b". Text of nothing but spaces returns early, because substr from npos
// would throw.
std::string trimspaces(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Drops a single leading dot, so ".txt" and "txt" both give "txt"; the scripted path puts the dot
// back itself.
std::string nodot(const std::string& ext) { return !ext.empty() && ext[0] == '.' ? ext.substr(1) : ext; }

// The answer for a dialog of this kind when it is next in the queue:
// 1 answered (values), 0 cancelled, -1 no answer for it.
int takedialog(const std::string& keyword, std::vector<std::string>& values) {
  // "cancel" is accepted for every kind of dialog. The values are written only when the result is
  // 1, so on 0 or -1 the caller's vector stays as it was.
  responder r;
  bool got = detail::takeanswer(responder::kind::dialog, r,
                                [&](const responder& x) { return x.keyword == keyword || x.keyword == "cancel"; });
  if (!got) return -1;
  if (r.keyword == "cancel") return 0;
  values = r.values;
  return 1;
}

// Quoted names with one space between them; an empty list gives an empty string.
std::string answerlist(const std::vector<std::string>& names) {
  std::string s;
  for (const auto& n : names) s += (s.empty() ? "" : " ") + quotetext(n);
  return s;
}

// The callers treat 0 and -1 alike as cancelled; only the transcript tells them apart, so a script
// that lacks an answer can be spotted there.
std::string outcome(int got, const std::string& answer) {
  if (got > 0) return answer;
  return got == 0 ? "cancel" : "cancel (no answer)";
}

}  // namespace

// Splits at the bars, then pairs each name with the pattern list after it:
// "Text|*.txt;*.dat|All|*.*" becomes "Text (*.txt *.dat)" and "All (*)". The order is kept and
// each pair gives one entry, which filterindex relies on.
std::vector<std::string> qtfilters(const std::string& filter) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  // The test is <= so that a closing bar still yields an empty last part: "a|" gives "a" and "".
  // An empty filter is kept out separately and gives no parts.
  while (pos <= filter.size() && !filter.empty()) {
    std::size_t bar = filter.find('|', pos);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(pos, bar - pos));
    pos = bar + 1;
  }
  std::vector<std::string> out;
  // A last name without a pattern list is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    // "*.*" means every file to the class library; to Qt only names with a dot.
    std::string patterns;
    std::size_t p = 0;
    const std::string& list = parts[i + 1];
    // Splits at the semicolons in the same way; blank patterns are skipped, and Qt wants spaces
    // between the rest.
    while (p <= list.size()) {
      std::size_t semi = list.find(';', p);
      if (semi == std::string::npos) semi = list.size();
      std::string one = trimspaces(list.substr(p, semi - p));
      if (one == "*.*") one = "*";
      if (!one.empty()) patterns += (patterns.empty() ? "" : " ") + one;
      p = semi + 1;
    }
    // A name that shows its patterns already ("Text file (*.txt; *.prn)")
    // gets the list in their place: Qt reads the last parentheses as patterns.
    std::string name = parts[i];
    // The star is what marks the parentheses as patterns. "Data (old)" has none, so it keeps its
    // whole name and the patterns follow it in parentheses of their own.
    std::size_t open = name.rfind('(');
    if (!name.empty() && name.back() == ')' && open != std::string::npos && name.find('*', open) != std::string::npos)
      name = trimspaces(name.substr(0, open));
    out.push_back(name + " (" + patterns + ")");
  }
  return out;
}

tfiledialog::tfiledialog(tform* owner, std::string n, bool save) : tcomponent(owner, std::move(n)), save_(save) {}

bool tfiledialog::execute() {
  // The closing space parts the kind from the title in the transcript; the error text below cuts
  // it off again.
  std::string kind = save_ ? "savedialog " : "opendialog ";
  std::string ext = nodot(defaultext);
  std::vector<std::string> chosen;
  int got;
  if (vt::sys::scriptedmode()) {
    std::vector<std::string> values;
    got = takedialog("file", values);
    if (got > 0) {
      // Several files are accepted only when opening with ofallowmultiselect set; a save dialog
      // takes one whatever its options say.
      if (values.size() > 1 && (save_ || !(options & ofallowmultiselect)))
        throw escript("the " + kind.substr(0, kind.size() - 1) + " " + quotetext(title) + " takes one file");
      // As a real dialog gives them: full names, the default extension added.
      fs::path base = initialdir.empty() ? fs::current_path() : fs::path(initialdir);
      // With initialdir "/home/x" and the extension "txt", the answer "data/../a" becomes
      // "/home/x/a.txt". The path is tidied as text only, so the file need not exist.
      for (const auto& v : values) {
        fs::path p(v);
        if (p.is_relative()) p = base / p;
        // Any dot in the file name counts as an extension, so "a.b" is left alone; dots in the
        // folder names are not looked at.
        if (!ext.empty() && !p.filename().string().empty() && p.filename().string().find('.') == std::string::npos)
          p += "." + ext;
        chosen.push_back(p.lexically_normal().string());
      }
    }
  } else {
    // Qt needs its application object before any widget is built, so this comes first.
    application::ensure();
    QFileDialog d(QApplication::activeWindow(), qs(title));
    QStringList filters;
    for (const auto& f : qtfilters(filter)) filters << qs(f);
    if (!filters.isEmpty()) {
      d.setNameFilters(filters);
      // filterindex counts from 1 and the Qt list from 0. An index out of range selects nothing
      // and leaves Qt's own choice.
      if (filterindex >= 1 && filterindex <= filters.size()) d.selectNameFilter(filters[filterindex - 1]);
    }
    d.setDirectory(qs(initialdir.empty() ? fs::current_path().string() : initialdir));
    if (!filename.empty()) d.selectFile(qs(filename));
    if (!ext.empty()) d.setDefaultSuffix(qs(ext));
    if (save_) {
      d.setAcceptMode(QFileDialog::AcceptSave);
      d.setFileMode(QFileDialog::AnyFile);
      // Qt asks before overwriting unless told not to, so the option is set when the flag is
      // missing.
      if (!(options & ofoverwriteprompt)) d.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
      d.setAcceptMode(QFileDialog::AcceptOpen);
      // Multiple selection is tested first and wins: ExistingFiles takes only files that exist,
      // whether or not offilemustexist is set. AnyFile also lets a new name be typed.
      d.setFileMode((options & ofallowmultiselect) ? QFileDialog::ExistingFiles
                    : (options & offilemustexist)  ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
    }
    got = d.exec() == QDialog::Accepted ? 1 : 0;
    if (got) {
      for (const QString& f : d.selectedFiles()) chosen.push_back(ss(f));
      // Hands the user's filter back, counted from 1. Without filters indexOf gives -1 and
      // filterindex stays.
      int fi = static_cast<int>(filters.indexOf(d.selectedNameFilter()));
      if (fi >= 0) filterindex = fi + 1;
    }
    // A Qt dialog accepted without any file counts as cancelled.
    if (chosen.empty()) got = 0;
  }
  // Recorded before the fields change, and for cancelled dialogs too.
  record(kind + quotetext(title) + " -> " + outcome(got, answerlist(chosen)));
  if (got <= 0) return false;
  files = chosen;
  filename = chosen.front();
  return true;
}

tfolderdialog::tfolderdialog(tform* owner, std::string n) : tcomponent(owner, std::move(n)) {}

// Scripted, this takes the same "file" answers as the file dialogs, but exactly one value.
bool tfolderdialog::execute() {
  std::string chosen;
  int got;
  if (vt::sys::scriptedmode()) {
    std::vector<std::string> values;
    got = takedialog("file", values);
    if (got > 0) {
      if (values.size() != 1) throw escript("the folder dialog " + quotetext(title) + " takes one folder");
      fs::path p(values[0]);
      // A relative answer starts from the current value of folder: "/data" and "../x" give "/x".
      if (p.is_relative()) p = (folder.empty() ? fs::current_path() : fs::path(folder)) / p;
      chosen = p.lexically_normal().string();
    }
  } else {
    application::ensure();
    QString f = QFileDialog::getExistingDirectory(QApplication::activeWindow(), qs(title), qs(folder));
    // Qt returns an empty string on cancel, which is the only sign of it here.
    got = f.isEmpty() ? 0 : 1;
    chosen = ss(f);
  }
  record("folderdialog " + quotetext(title) + " -> " + outcome(got, quotetext(chosen)));
  if (got <= 0) return false;
  folder = chosen;
  return true;
}

tcolordialog::tcolordialog(tform* owner, std::string n) : tcomponent(owner, std::move(n)) {}

namespace {
// A dollar sign and eight hex digits, so 255 reads "$000000FF"; with the closing null that is 10
// of the 16 bytes.
std::string colortext(tcolor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
  return buf;
}
}  // namespace

bool tcolordialog::execute() {
  tcolor chosen = color;
  int got;
  if (vt::sys::scriptedmode()) {
    std::vector<std::string> values;
    got = takedialog("color", values);
    // Text that is no colour throws here, which leaves color unchanged.
    if (got > 0 && !parsecolor(values.at(0), chosen)) throw escript("not a colour: " + quotetext(values[0]));
  } else {
    application::ensure();
    QColor c =
        QColorDialog::getColor(QColor(redof(color), greenof(color), blueof(color)), QApplication::activeWindow());
    // An invalid colour is how Qt reports a cancel.
    got = c.isValid() ? 1 : 0;
    if (got) chosen = rgb(c.red(), c.green(), c.blue());
  }
  record("colordialog -> " + outcome(got, colortext(chosen)));
  if (got <= 0) return false;
  color = chosen;
  return true;
}

tfontdialog::tfontdialog(tform* owner, std::string n) : tcomponent(owner, std::move(n)) {}

bool tfontdialog::execute() {
  tfont chosen = font;
  int got;
  if (vt::sys::scriptedmode()) {
    std::vector<std::string> values;
    got = takedialog("font", values);
    if (got > 0) {
      chosen.name = values.at(0);
      // The styles are cleared because the answer names those it wants; the size stays when none
      // is given. "Arial", "12", "Bold" gives Arial at 12, bold and nothing else. The words after
      // the name may come in any order and case.
      chosen.bold = chosen.italic = chosen.underline = chosen.strikeout = false;
      for (std::size_t i = 1; i < values.size(); ++i) {
        std::string w = lowerascii(values[i]);
        if (w == "bold") chosen.bold = true;
        else if (w == "italic") chosen.italic = true;
        else if (w == "underline") chosen.underline = true;
        else if (w == "strikeout") chosen.strikeout = true;
        else chosen.size = std::atoi(w.c_str());
      }
    }
  } else {
    application::ensure();
    QFont initial(qs(font.name), font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    initial.setUnderline(font.underline);
    initial.setStrikeOut(font.strikeout);
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    got = ok ? 1 : 0;
    if (ok) {
      chosen.name = ss(f.family());
      // pointSize is -1 for a font sized in pixels; the earlier size is kept then.
      chosen.size = f.pointSize() > 0 ? f.pointSize() : chosen.size;
      chosen.bold = f.bold();
      chosen.italic = f.italic();
      chosen.underline = f.underline();
      chosen.strikeout = f.strikeOut();
    }
  }
  // Built even after a cancel, where outcome ignores it.
  std::string answer = quotetext(chosen.name) + " " + std::to_string(chosen.size);
  if (chosen.bold) answer += " bold";
  if (chosen.italic) answer += " italic";
  if (chosen.underline) answer += " underline";
  if (chosen.strikeout) answer += " strikeout";
  record("fontdialog -> " + outcome(got, answer));
  if (got <= 0) return false;
  font = chosen;
  return true;
}

bool inputquery(const std::string& caption, const std::string& prompt, std::string& value) {
  std::string chosen;
  int got;
  if (vt::sys::scriptedmode()) {
    std::vector<std::string> values;
    got = takedialog("input", values);
    // An answer without values confirms an empty text, which is not the same as a cancel.
    if (got > 0) chosen = values.empty() ? std::string() : values[0];
  } else {
    application::ensure();
    bool ok = false;
    QString t =
        QInputDialog::getText(QApplication::activeWindow(), qs(caption), qs(prompt), QLineEdit::Normal, qs(value), &ok);
    // The flag decides, not the text, since a user may confirm an empty line.
    got = ok ? 1 : 0;
    chosen = ss(t);
  }
  record("input " + quotetext(caption) + " " + quotetext(prompt) + " -> " + outcome(got, quotetext(chosen)));
  if (got <= 0) return false;
  value = chosen;
  return true;
}

std::string inputbox(const std::string& caption, const std::string& prompt, const std::string& def) {
  // inputquery leaves v alone unless confirmed, so its result can be ignored and v is still the
  // default after a cancel.
  std::string v = def;
  inputquery(caption, prompt, v);
  return v;
}

}  // namespace vt::forms
