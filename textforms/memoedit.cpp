/*
 * Gives a memo selection, caret, clipboard and font functions by working on the Qt editor behind
 * it. Callers count characters while Qt counts UTF-16 units, so positions pass through charsof on
 * the way out and unitsof on the way in. textCursor hands out a copy, so a moved caret or
 * selection shows only once setTextCursor has put it back.
 */
#include "textforms/memoedit.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>

#include <algorithm>

#include "platform/forms/components.h"

namespace vt {

namespace {

// The cast is unchecked: it relies on the memo's widget being a QPlainTextEdit.
QPlainTextEdit* editof(const forms::tmemo& m) { return static_cast<QPlainTextEdit*>(m.widget()); }

std::string tostd(const QString& s) {
  // Qt writes the paragraph separator for line ends inside a selection.
  QString t = s;
  t.replace(QChar(0x2029), QChar('\n'));
  return t.toStdString();
}

// The editor counts UTF-16 units; positions here count characters, so a
// character beyond the basic plane is never split.
int unitsof(const QString& text, int chars) {
  // For "a", an emoji and "b" (4 units), chars = 2 gives 3; a count past the end stops at the
  // text's size.
  int u = 0;
  for (int c = 0; c < chars && u < text.size(); ++c)
    u += text.at(u).isHighSurrogate() && u + 1 < text.size() && text.at(u + 1).isLowSurrogate() ? 2 : 1;
  return u;
}

int charsof(const QString& text, int units) {
  int c = 0;
  units = std::min(units, static_cast<int>(text.size()));
  for (int u = 0; u < units; ++u)
    if (!text.at(u).isLowSurrogate()) ++c;
  return c;
}

}  // namespace

std::string memoseltext(const forms::tmemo& m) { return tostd(editof(m)->textCursor().selectedText()); }

int memocaret(const forms::tmemo& m) {
  const QPlainTextEdit* e = editof(m);
  return charsof(e->toPlainText(), e->textCursor().position());
}

void memoselect(forms::tmemo& m, int start, int length) {
  QPlainTextEdit* e = editof(m);
  const QString text = e->toPlainText();  // one unit per line end, as the cursor counts
  const int end = charsof(text, static_cast<int>(text.size()));
  // The start is clamped first and the length then cut to what is left: in 10 characters, start 8
  // and length 5 select 8 to 10.
  start = std::clamp(start, 0, end);
  const int stop = start + std::clamp(length, 0, end - start);
  QTextCursor c(e->document());
  c.setPosition(unitsof(text, start));
  c.setPosition(unitsof(text, stop), QTextCursor::KeepAnchor);
  e->setTextCursor(c);
}

void memocopytoclipboard(const forms::tmemo& m) {
  QTextCursor c = editof(m)->textCursor();
  if (c.hasSelection()) forms::clipboard().setastext(tostd(c.selectedText()));
}

void memocuttoclipboard(forms::tmemo& m) {
  QPlainTextEdit* e = editof(m);
  // A read-only memo keeps its text, so a cut there only copies.
  if (e->isReadOnly()) return memocopytoclipboard(m);
  QTextCursor c = e->textCursor();
  if (!c.hasSelection()) return;
  forms::clipboard().setastext(tostd(c.selectedText()));
  c.removeSelectedText();
  e->setTextCursor(c);
}

void memopastefromclipboard(forms::tmemo& m) {
  QPlainTextEdit* e = editof(m);
  if (e->isReadOnly() || !forms::clipboard().hastext()) return;
  QTextCursor c = e->textCursor();
  c.insertText(QString::fromStdString(forms::clipboard().astext()));
  e->setTextCursor(c);
}

void memosetfont(forms::tmemo& m, const forms::tfont& f) {
  QFont q(QString::fromStdString(f.name), f.size);
  // Lets Qt pick another typewriter face when the named font is not installed.
  q.setStyleHint(QFont::TypeWriter);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikeout);
  editof(m)->setFont(q);
}

}  // namespace vt
