#pragma once
// Publishes Mixed Dyadic/Nodal > Join-Count and Moran/Geary statistics, and
// Network > P1.
namespace vt {

void registerdyadichandlers();

}  // namespace vt
