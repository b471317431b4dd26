#pragma once
// Data > Display: the values of a dataset in an output log, level by level,
// in the labelled layout or, when a row or column partition is given, in the
// partitioned one (textio/umatrixprinters.h). The dialog that collects the
// settings is TDisplayDatasetsDlg (textforms/dispdsdg.h).
#include <cstdint>
#include <string>

#include "core/general/ucommon.h"

namespace vt {

// The command's last answers; they live as long as the program runs.
struct tdisplaysettings {
  std::string dataset;
  std::string rows = "all";  // selection language of the number lists
  std::string columns = "all";
  std::string rowpartition;  // empty or exactly "NONE": none; else an attribute specification
  std::string columnpartition;
  std::string zero = "0";  // printed for zero values
  smallint width = -1;     // negative: automatic
  smallint decimals = -1;
  double scale = 1.0;  // every value is multiplied by it
};
extern tdisplaysettings displaysettings;

// "MIN" for a negative n, else the number.
std::string widthtext(smallint n);
// The 16-bit value of s; -1 when s is not a 16-bit integer ("MIN",
// "Default setting").
smallint parsewidth(const std::string& s);
// The scale factor field's text: general format, 7 significant digits.
std::string scaletext(double x);

// The log "Display" of one dataset: the parameter lines, each level's print
// ("Matrix #k: label" headings and 42 hyphens between levels when there are
// several), and "Matrix has r rows, c columns, and l levels.". A header that
// cannot be read closes the log unseen; a bad rows or columns text (a word
// the list language does not know, a TO without its end, a position outside
// the dataset) shows "Error loading file <text>", a bad partition "Error loading partition
// <text>", a partition with fewer values than the dataset has rows (columns)
// says so, and unreadable level data "Error loading file <dataset>"; each
// ends the command with the log unseen. Status 0 when the log was shown.
smallint rundisplaydataset(const tdisplaysettings& s);

}  // namespace vt
