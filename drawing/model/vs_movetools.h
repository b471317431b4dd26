#pragma once
// Moving the whole picture by steps (rotate, flip, shift, the toolbox's
// amounts) and the choice of the shown lines by the checked relations, with
// the stepping through the relations that can relayout the picture for
// each while keeping its orientation. Each routine changes positions or
// activity only; the caller redraws.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/model/utgraph2.h"
#include "drawing/model/utgraph2layouts.h"

namespace vt::drawing {

// ---- the toolbox ---------------------------------------------------------------

// The toolbox's amounts; an empty text keeps an amount, a zoom text that
// is no number sets the ratio to 0.1, a shift text that is no integer within
// shiftamountmax keeps it.
// The shift's steps, in points either way, as its arrows allow.
constexpr std::int32_t shiftamountmax = 1000;
struct ttoolboxsettings {
  std::int32_t shiftamount = 10;
  double zoomratio = 0.1;
  void setshifttext(const std::string& s);
  void setzoomtext(const std::string& s);
};

// Recentred, every available node with a tie turned by degrees about the
// canvas origin (x' = cos x + sin y, y' = -sin x + cos y, rounded),
// recentred again.
void rotatepicture(TGraph& g, double degrees);
// y := canvas height - y (vertical) or x := canvas width - x, then recentred.
void flippicture(TGraph& g, bool vertical);
void shiftpicture(TGraph& g, std::int32_t dx, std::int32_t dy);

// ---- the relations shown --------------------------------------------------------

enum : std::int32_t { relgt = 1, relge = 2, releq = 3, relle = 4, rellt = 5 };
extern const char* const relationoperators[5];  // "  >" .. "  <"

struct trelationselection {
  std::vector<char> checked;  // entry r - 1 for relation r
  std::int32_t op = relgt;
  std::string cuttext = "0";
  bool useand = false;    // OR when false
  std::int32_t step = 0;  // the relation stepped to last, 0-based
  double cut() const;
};

// Every alive link made active when it is a tie in some checked relation
// (OR) or in all of them (AND; every alive link when none is checked); the
// graph's current relation (the single checked one, else 0), operator and
// cut-off taken from the selection.
void applyrelationselection(TGraph& g, const trelationselection& sel);
// The next relation alone (back to the first past the last), applied; with
// reposition the picture is relaid out for it and rotated onto the one
// before, then stretched to the canvas.
void steprelation(TGraph& g, const tlayoutsettings& s, trelationselection& sel, bool reposition);

}  // namespace vt::drawing
