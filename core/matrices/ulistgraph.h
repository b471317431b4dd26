#pragma once
// Whole-list operations shared by the list structures that keep one integer
// vector of entries per row (node lists, member lists): rows 1..nr, an entry
// x naming row x. listof(i) gives row i's vector or null.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "core/general/ucommon.h"
#include "core/vectors/utivec.h"

namespace vt {

// Component labels 1..num (entries 0..nr, entry 0 unused) by depth-first
// search from each unlabelled row in ascending order, walking each list in
// order; entries outside 1..nr are passed over. An explicit stack: a long
// chain does not run the call stack out. Empty when memory runs out.
template <class ListOf>
arrayofinteger listcomponents(std::int32_t nr, ListOf listof, std::int32_t& num) {
  num = 0;
  try {
    arrayofinteger label(static_cast<std::size_t>(std::max(nr, 0)) + 1, 0);
    std::vector<std::int32_t> stack;
    for (std::int32_t s = 1; s <= nr; ++s) {
      if (label[static_cast<std::size_t>(s)] != 0) continue;
      ++num;
      label[static_cast<std::size_t>(s)] = num;
      stack.push_back(s);
      while (!stack.empty()) {
        const std::int32_t i = stack.back();
        stack.pop_back();
        const tivec* l = listof(i);
        if (!l) continue;
        for (std::int32_t k = 1; k <= l->n; ++k) {
          const std::int32_t x = l->getvalue(k);
          if (x < 1 || x > nr || label[static_cast<std::size_t>(x)] != 0) continue;
          label[static_cast<std::size_t>(x)] = num;
          stack.push_back(x);
        }
      }
    }
    return label;
  } catch (const std::bad_alloc&) {
    return {};
  }
}

// Every entry x of row i whose own row does not list i is dropped (each
// entry examined once, in order); self-entries stay.
template <class ListOf>
void listsymintersection(std::int32_t nr, ListOf listof) {
  auto lists = [&](std::int32_t x, std::int32_t i) {
    const tivec* l = listof(x);
    return l && l->ilookup(i) > 0;
  };
  for (std::int32_t i = 1; i <= nr; ++i) {
    tivec* l = listof(i);
    if (!l) continue;
    std::int32_t keep = 0;
    const std::int32_t count = l->n;
    for (std::int32_t k = 1; k <= count; ++k) {
      const std::int32_t x = l->cell[static_cast<std::size_t>(k)];
      if (x == i || lists(x, i)) l->cell[static_cast<std::size_t>(++keep)] = x;
    }
    l->n = keep;
  }
}

// add(x, a) for every entry x of every row a that has a row of its own.
template <class ListOf, class Add>
void listsymunion(std::int32_t nr, ListOf listof, Add add) {
  for (std::int32_t a = 1; a <= nr; ++a) {
    const tivec* l = listof(a);
    if (!l) continue;
    // By position: an entry added to this same row (a self-entry) is already there.
    for (std::int32_t k = 1; k <= l->n; ++k) {
      const std::int32_t x = l->getvalue(k);
      if (listof(x)) add(x, a);
    }
  }
}

}  // namespace vt
