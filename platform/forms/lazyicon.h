#pragma once
// Icons read when they are first drawn, measured or tested, shared by the
// sources of the forms layer (never included by a public header). Reading
// a picture file costs a start the image readers' list and the decoding,
// for windows and tool bars that a run may never show.
#include <QIcon>

#include <functional>

namespace vt::forms {

// An icon whose pictures come from make() at the first use of any of them.
QIcon lazyicon(std::function<QIcon()> make);

// The same for the icon of a picture file: whether it is null is answered
// from the file's presence without reading it (a window's icon is asked
// that when it is set, long before anything draws it).
QIcon lazyfileicon(const QString& file);

}  // namespace vt::forms
