// Arrays that keep the bounds the program's records are described with: an array sized
// "0..n" holds n + 1 elements and element 0 is usually unused.
#pragma once

#include <cstddef>
#include <vector>

namespace qv {

// Sizes `v` to 0..upper and clears every element.
template <class T>
void redim(std::vector<T>& v, long upper) {
    v.assign(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1, T{});
}

// Sizes `v` to 0..upper keeping the elements that stay inside the new bounds.
template <class T>
void redimPreserve(std::vector<T>& v, long upper) {
    v.resize(upper < 0 ? 0 : static_cast<std::size_t>(upper) + 1);
}

}  // namespace qv
