#pragma once
// Tools > Dissimilarities & Distances > Spherical distances from GIS/GPS
// coordinates: the great-circle distances in miles among points given by
// latitude (column 1) and longitude (column 2).
#include <string>

namespace vt {

class tsmat;

// Earth radius in miles.
inline constexpr long double earthradiusmiles = 3963.1L;

// The great-circle distance of two points in radians, in miles; rounding
// that pushes the cosine past +-1 is clamped, so equal points give 0 and
// antipodes pi times the radius.
long double spheredistance(long double lat1, long double lon1, long double lat2, long double lon2);

// out := the n x n distances among the rows of coords (radians unless
// degrees), labelled by its rows; a point with a missing coordinate is at a
// missing distance (1E38) from every other. False when out cannot be
// allocated.
bool spheredistances(const tsmat& coords, bool degrees, tsmat& out);

// Log, load, compute, save. A failed load or save closes the log unshown.
bool runsphericaldistances(const std::string& inputfn, const std::string& outputfn, bool radians);

}  // namespace vt
