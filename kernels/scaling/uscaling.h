#pragma once
// The downhill simplex minimiser ("A simplex method for function
// minimization", The Computer Journal 7, 1965, in the form of Numerical
// Recipes), the metric scaling kernels built on it
// (additive constant, classical scaling by principal coordinates, stress,
// iterative point-by-point scaling) and the coordinate routines of the
// commands that export or draw networks. Long loops ask the current progress
// monitor (platform/system/progress.h) whether the user asked to stop.
#include <cstdint>
#include <functional>
#include <string>

#include "core/general/ucommon.h"
#include "core/firstgen/usmatrix.h"
#include "core/firstgen/uvector.h"

namespace vt {

// An objective with a context of the caller's choosing (it may be null).
using simplexobjective = std::function<extended(void* context, const evector& point)>;
using simplexobjectivefn = std::function<extended(const evector& point)>;

// Minimises f from the start point x (n = x.n values) with a start simplex
// of the given step along each axis; stops when the values at the highest
// and lowest vertices are both near 0, when their relative difference is
// below ftol, after limit counted evaluations (the n + 1 of the start
// simplex are not counted), or at a stop request. x receives the lowest
// vertex (single precision), evaluations the counted evaluations.
void simplexminimize(void* context, const simplexobjective& f, evector& x, std::int32_t& evaluations, smallint limit,
                     extended ftol, extended step);
// The same without a context and without the stop check.
void simplexminimizefn(const simplexobjectivefn& f, evector& x, smallint limit, std::int32_t& evaluations,
                       extended ftol, extended step);

// The smallest constant c that makes the n x n dissimilarities d metric,
// c = max over i != j, k of d[i][j] - d[i][k] - d[k][j], added to every cell
// (the diagonal too). Fewer than three points give c = 0 and no change.
// True when the user stopped it (d unchanged).
bool additiveconstant(smatrix& d, extended& c, smallint n);
// Floyd-Warshall over the n x n cells of d.
void shortestpathdistances(smatrix& d, smallint n);
// Principal coordinates (Torgerson-Gower) of the distances d: squared,
// doubly centred, decomposed; a missing cell takes the mean of the squared
// valid ones. d becomes the coordinates in its first dims columns, scaled
// by the square roots of their eigenvalues; dims counts the positive eigenvalues
// above 1e-7 times the largest (so the unit of d does not matter). False with dims 0 when d has fewer rows
// than columns, when no cell is valid (d unchanged) or when the
// decomposition fails. A Stop in the set-up, or just before or after the
// decomposition, throws sys::stoprequested.
bool classicalmds(smatrix& d, evector& eigenvalues, std::int32_t& dims);
// Kruskal's raw stress sqrt(sum (dist - d)^2 / sum dist^2) over pairs; 1
// when every distance is 0.
extended stress(const smatrix& d, const smatrix& x, smallint dims, smallint n);
// The objective of metricmds: the stress of the point being moved.
extended pointstress(void* context, const evector& point);
// Iterative metric scaling, point by point with the simplex, at most 100
// passes until the stress changes by less than 5e-8. 0, or 1 when the user
// stopped it or the sizes do not fit (the allocation's status when that
// fails).
smallint metricmds(const smatrix& d, smatrix& x, extended& finalstress, smallint& passes, smallint& dims);

// "name [row|col] [list]": the listed columns of the dataset, or with a word
// beginning "row" the listed rows, each becoming a column of x.
smallint loadcoordmatrix(smatrix& x, const std::string& text);
// Widens x to k columns, the new ones holding v.
smallint padcolumns(smatrix& x, std::int32_t k, float v);
// r x c uniform cells after reseeding the global generator from the clock.
smallint randomconfiguration(smatrix& x, std::int32_t r, std::int32_t c);
smallint loadscaledcoordinates(smatrix& x, const std::string& name, std::int32_t k);
// Each column linearly onto lo..hi; a constant column becomes (lo + hi) / 2.
void rescalecolumns(smatrix& x, float lo, float hi);
// Coordinates for a picture of the network a in dims dimensions, within
// 0..1: a random start, refined by classical and metric scaling of the
// path distances for square networks of at most 100 nodes (a tie: a cell of
// at least 1E-7 in either direction that is not missing).
void graphlayoutcoordinates(const smatrix& a, smatrix& x, std::int32_t dims);

}  // namespace vt
