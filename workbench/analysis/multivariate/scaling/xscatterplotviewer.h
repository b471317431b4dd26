#pragma once
// Tools > Scatterplot: coordinate datasets as a labelled scatter plot, one
// matrix (level) at a time, any column on either axis. The scaling and
// decomposition commands hand their coordinates to it; the person can also
// open a coordinate dataset. Flips and drags change only the plotted points:
// "R" or any redraw plots the coordinates again.
#include <cstdint>
#include <string>
#include <vector>

#include "core/datasets/utsmat3ds.h"
#include "platform/chart/chartbox.h"

namespace vt {

class smatrix;
class tsmat;

// How the scaling commands show their coordinates: "Uniform axes" ticked,
// "Axis scales" unticked, drawn, shown without waiting.
void showmdsplot();

}  // namespace vt
