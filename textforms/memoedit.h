#pragma once
// Selection, clipboard and font of a memo, which the forms layer's tmemo does
// not offer yet. Positions count characters from 0. Cut, copy and paste go
// through the forms layer's clipboard, so scripted runs use its private one.
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

namespace vt {

std::string memoseltext(const forms::tmemo& m);
// Selects length characters from start (clamped to the text); the caret ends
// at the end of the selection.
void memoselect(forms::tmemo& m, int start, int length);
int memocaret(const forms::tmemo& m);
void memocuttoclipboard(forms::tmemo& m);
void memocopytoclipboard(const forms::tmemo& m);
// Replaces the selection (or inserts at the caret) with the clipboard's text.
void memopastefromclipboard(forms::tmemo& m);
void memosetfont(forms::tmemo& m, const forms::tfont& f);

}  // namespace vt
