#pragma once
// Data > Matrix to Vector: the cells of every matrix as one column each,
// beside their row and column numbers; Transform > Make Interaction Term for
// Regression: the cellwise product of two matrices, optionally centred or
// standardized first.
#include <cstdint>
#include <string>

namespace vt {

class tsmat;
class tsmat3;

struct matrixvectorsettings {
  std::string inputfn;
  std::string outputfn;
  bool excludediagonal = true;
  std::int32_t values = 0;  // 0 whole matrix, 1 upper half, 2 lower half
};

// The rows (row, col, one value per matrix) of x's visited cells.
void matrixtovector(const tsmat3& x, bool excludediagonal, std::int32_t values, tsmat& out);
// One run; true when the result was saved.
bool runmatrixtovector(const matrixvectorsettings& s);

struct interactionsettings {
  std::string input1, input2, outputfn;
  std::int32_t method = 1;  // 0 none, 1 mean-center, 2 standardize
  std::string methodtext = "Mean-center";
};

// Every non-missing cell centred on the mean of x's non-missing cells
// (method 1), or made (x - mean) / sd with divisor n (method 2; unchanged
// when sd is 0).
void prepareinteraction(tsmat& x, std::int32_t method);
// The cellwise product, missing where either cell is; false when the sizes differ.
bool interactionterm(const tsmat& a, const tsmat& b, tsmat& out);
// One run; true when the product was saved.
bool runinteractionterm(const interactionsettings& s);

}  // namespace vt
