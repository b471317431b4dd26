/*
 * Turns the text of an edit box into a checked number or output name. The strto functions hand
 * caption and text to the core readers and return a position, where 0 means accepted. The read and
 * ok functions build on them and answer true or false, and their form overloads also cancel the
 * form's closing on a refusal. An accepted number is written back to its box without the blanks
 * around it.
 */
#include "coreforms/boxreaders.h"

#include <string>

#include "core/general/ugeneral.h"
#include "core/names/ufilenames.h"

namespace vt {

using namespace forms;

namespace {

// A box that was read keeps the number without the blanks around it, so
// that what the command takes from its text later (a name made of it, a
// setting kept as text) is the number read.
std::int32_t keeptrimmed(tedit& box, std::int32_t pos) {
  // A refused text stays exactly as typed, so the user can correct it.
  if (pos == 0) box.settext(trimblanks(box.text()));
  return pos;
}

}  // namespace

std::int32_t strtosmallint(tedit& box, smallint& v, bool showerr, smallint def) {
  return keeptrimmed(box, strtosmallint(captionfor(box), trimblanks(box.text()), v, showerr, def));
}

std::int32_t strtosmallint(tedit& box, smallint& v, bool showerr, smallint def, smallint lo) {
  std::int32_t x = 0;
  // Read at 32 bits with 32767 as upper limit, so an accepted value fits the narrowing below.
  const std::int32_t pos =
      keeptrimmed(box, strtointrange(captionfor(box), trimblanks(box.text()), x, lo, 32767, showerr, def));
  v = static_cast<smallint>(x);
  return pos;
}

std::int32_t strtoint(tedit& box, std::int32_t& v, bool showerr, std::int32_t def, std::int32_t lo, std::int32_t hi) {
  return keeptrimmed(box, strtointrange(captionfor(box), trimblanks(box.text()), v, lo, hi, showerr, def));
}

std::int32_t strtoextended(tedit& box, extended& v, bool showerr, extended def, double lo, double hi, bool loopen) {
  return keeptrimmed(box, strtorealrange(captionfor(box), box.text(), v, lo, hi, showerr, def, loopen));
}

std::int32_t strtodouble(tedit& box, double& v, bool showerr, double def, double lo, double hi) {
  extended x = 0;
  const std::int32_t pos = strtoextended(box, x, showerr, def, lo, hi);
  // v is assigned on a refusal too; readrealbox is the one that keeps the old value.
  v = static_cast<double>(x);
  return pos;
}

std::int32_t strtosingle(tedit& box, float& v, bool showerr, float def, double lo, double hi, bool loopen) {
  extended x = 0;
  const std::int32_t pos = strtoextended(box, x, showerr, def, lo, hi, loopen);
  v = static_cast<float>(x);
  return pos;
}

std::int32_t strtosingleormissing(tedit& box, float& v, bool showerr, float def) {
  // Tested before the number, since a missing word would be refused as no number.
  if (ismissingstr(trimblanks(box.text()))) {
    v = static_cast<float>(missingvalue);
    return keeptrimmed(box, 0);
  }
  return strtosingle(box, v, showerr, def);
}

bool readwholebox(tedit& box, std::int32_t& v, std::int32_t lo, std::int32_t hi) {
  // The reader works on a copy: with v = 5 and the range 1..10, a typed 12 is refused and v stays
  // 5.
  std::int32_t x = v;
  if (strtoint(box, x, true, v, lo, hi) != 0) return false;
  v = x;
  return true;
}

bool readrealbox(tedit& box, double& v, double lo, double hi, bool loopen) {
  extended x = v;
  if (strtoextended(box, x, true, v, lo, hi, loopen) != 0) return false;
  v = static_cast<double>(x);
  return true;
}

bool readwholebox(tform& form, tedit& box, std::int32_t& v, std::int32_t lo, std::int32_t hi) {
  if (readwholebox(box, v, lo, hi)) return true;
  form.modalresult = mrnone;
  return false;
}

bool readrealbox(tform& form, tedit& box, extended& v, double lo, double hi, bool loopen) {
  // Calls strtoextended itself instead of the double overload, which would round the value to
  // double.
  extended x = v;
  if (strtoextended(box, x, true, v, lo, hi, loopen) != 0) {
    form.modalresult = mrnone;
    return false;
  }
  v = x;
  return true;
}

bool readrealbox(tform& form, tedit& box, double& v, double lo, double hi, bool loopen) {
  if (readrealbox(box, v, lo, hi, loopen)) return true;
  form.modalresult = mrnone;
  return false;
}

bool wholeboxok(tedit& box, std::int32_t lo, std::int32_t hi, bool blankok) {
  // keeptrimmed returns the 0 it is given, so this is true; the call serves to empty a box holding
  // blanks.
  if (blankok && trimblanks(box.text()).empty()) return keeptrimmed(box, 0) == 0;
  std::int32_t v = 0;
  return readwholebox(box, v, lo, hi);
}

bool realboxok(tedit& box, double lo, double hi, bool blankok, bool loopen) {
  if (blankok && trimblanks(box.text()).empty()) return keeptrimmed(box, 0) == 0;
  double v = 0;
  return readrealbox(box, v, lo, hi, loopen);
}

bool wholeboxok(tform& form, tedit& box, std::int32_t lo, std::int32_t hi, bool blankok) {
  if (wholeboxok(box, lo, hi, blankok)) return true;
  form.modalresult = mrnone;
  return false;
}

bool realboxok(tform& form, tedit& box, double lo, double hi, bool blankok, bool loopen) {
  if (realboxok(box, lo, hi, blankok, loopen)) return true;
  form.modalresult = mrnone;
  return false;
}

bool realormissingboxok(tform& form, tedit& box) {
  const std::string t = trimblanks(box.text());
  // The empty text counts as a missing word for ismissingstr, so it is kept out here and refused
  // below.
  if (!t.empty() && ismissingstr(t)) return keeptrimmed(box, 0) == 0;
  return realboxok(form, box);
}

bool readoutputnamebox(tedit& box) {
  const std::string typed = box.text(), name = outputname(typed);
  // A box of blanks alone keeps them: the command refuses the blank name as typed.
  if (name != typed && !name.empty()) box.settext(name);
  const std::string why = outputnamerefusal(name, true);
  if (why.empty()) return true;
  const std::string caption = captionfor(box);
  // A caption that ends in a colon gets no second one: "Output dataset:" and "Output dataset" give
  // the same message.
  showerror((caption.empty() ? std::string("Output") : caption) +
            (!caption.empty() && caption.back() == ':' ? " " : ": ") + why + ": " + name);
  return false;
}

void outputnamebox(tedit& box) {
  // The handler keeps the box's address, so the box must not move while the handler is set.
  tedit* b = &box;
  box.namesoutput = true;
  box.onokcheck = [b] { return readoutputnamebox(*b); };
}

}  // namespace vt
