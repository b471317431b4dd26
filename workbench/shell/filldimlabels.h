#pragma once
// The labels of one dimension of a dataset as the items of a combo box, for
// forms that pick a variable of an attribute dataset.
#include <string>

namespace vt {
namespace forms {
class tcombobox;
}

// box's items := the labels of one dimension of dataset name, by the first
// letter of dim in any case: "c" columns, "l" or "m" matrices, "r" rows.
// When every label of the dimension is a number, each item is that letter in
// upper case followed by the label (C1, C2, ...), else the label itself.
// index >= 0 selects that item afterwards. Nothing happens when the dataset
// does not exist or its header cannot be read.
void filldimlabels(forms::tcombobox& box, const std::string& name, const std::string& dim, int index);

}  // namespace vt
