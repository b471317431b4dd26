#pragma once
// The one reading of a number typed in a box, for every program: the text
// is parsed and range-checked by core's readers (core/general/ugeneral.h)
// and a refusal names the box by its caption (forms::captionfor), the range
// it takes and the text typed, in one message:
// "Random number seed: not a whole number from -2147483648 to 2147483647: 2.5".
#include <cfloat>
#include <cstdint>

#include "core/general/ucommon.h"
#include "platform/forms/controls.h"

namespace vt {

// The count typed in box, read by the core reader with the box's caption,
// so that a text that is no whole number is refused naming the box.
std::int32_t strtosmallint(forms::tedit& box, smallint& v, bool showerr, smallint def);
// The same for a count that must be at least lo (a size, a depth, a number
// of dimensions), refused naming the box and the range lo..32767.
std::int32_t strtosmallint(forms::tedit& box, smallint& v, bool showerr, smallint def, smallint lo);
// A 32-bit count or seed typed in box (a number of permutations, a
// generator's seed), refused naming the box when it is no whole number or
// lies outside lo..hi (by default the whole range of 32 bits).
std::int32_t strtoint(forms::tedit& box, std::int32_t& v, bool showerr, std::int32_t def, std::int32_t lo = INT32_MIN,
                      std::int32_t hi = INT32_MAX);

// A real number typed in box, refused naming the box and the range when it
// is no number or lies outside lo..hi.
std::int32_t strtodouble(forms::tedit& box, double& v, bool showerr, double def, double lo = -DBL_MAX,
                         double hi = DBL_MAX);
std::int32_t strtoextended(forms::tedit& box, extended& v, bool showerr, extended def, double lo = -DBL_MAX,
                           double hi = DBL_MAX, bool loopen = false);
std::int32_t strtosingle(forms::tedit& box, float& v, bool showerr, float def, double lo = -FLT_MAX,
                         double hi = FLT_MAX, bool loopen = false);

// A real, or a missing word ("", "?", "NA", ...) for the missing value, in
// box; other text is refused as strtoextended(box) refuses it.
std::int32_t strtosingleormissing(forms::tedit& box, float& v, bool showerr, float def);

// The reading of a box: the value typed lies in lo..hi and is stored in v
// (true), or the box is refused naming it, the range and the text, and v
// keeps its value (false); with loopen a real must exceed lo (a factor or a
// tolerance above it). With a form (read on its OK) the form also stays
// open with what was typed (modalresult = mrnone).
bool readwholebox(forms::tedit& box, std::int32_t& v, std::int32_t lo = INT32_MIN, std::int32_t hi = INT32_MAX);
bool readrealbox(forms::tedit& box, double& v, double lo = -DBL_MAX, double hi = DBL_MAX, bool loopen = false);
bool readwholebox(forms::tform& form, forms::tedit& box, std::int32_t& v, std::int32_t lo = INT32_MIN,
                  std::int32_t hi = INT32_MAX);
bool readrealbox(forms::tform& form, forms::tedit& box, extended& v, double lo = -DBL_MAX, double hi = DBL_MAX,
                 bool loopen = false);
bool readrealbox(forms::tform& form, forms::tedit& box, double& v, double lo = -DBL_MAX, double hi = DBL_MAX,
                 bool loopen = false);
// Only the check, for a command whose settings keep the box's text; an
// empty box passes where blankok (the command then takes its default).
bool wholeboxok(forms::tform& form, forms::tedit& box, std::int32_t lo = INT32_MIN, std::int32_t hi = INT32_MAX,
                bool blankok = false);
bool realboxok(forms::tform& form, forms::tedit& box, double lo = -DBL_MAX, double hi = DBL_MAX, bool blankok = false,
               bool loopen = false);
bool wholeboxok(forms::tedit& box, std::int32_t lo = INT32_MIN, std::int32_t hi = INT32_MAX, bool blankok = false);
bool realboxok(forms::tedit& box, double lo = -DBL_MAX, double hi = DBL_MAX, bool blankok = false, bool loopen = false);
// A box that takes a real or a missing word ("?", "NA", "missing"); an empty
// box is neither and is refused as text that is no number.
bool realormissingboxok(forms::tform& form, forms::tedit& box);

// The name typed in a box naming an output dataset or file, read by the
// one output-name rule (core/names/ufilenames.h): the box is left holding
// the name without the blanks at either end, so the files and the log take
// the same name; a name refused by the rule (a folder alone, ".", "..", a
// trailing full stop, a folder that does not exist) is refused in one
// message naming the box, the reason and the text, as a refused input (the
// form stays open; nothing was saved):
// "Output dataset: a dataset name cannot end in a full stop: x.".
bool readoutputnamebox(forms::tedit& box);
// Makes box one that names an output: read so whenever its form's OK is
// pressed, before OK runs anything (the workbench's output dataset rows, the
// ego program's output file).
void outputnamebox(forms::tedit& box);

}  // namespace vt
