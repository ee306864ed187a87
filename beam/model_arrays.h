#pragma once
// The model arrays grow on demand: a beam of many spans with code loads and
// pattern copies never runs into a fixed number of records.

#include "model/record_list.h"

#include <cstddef>
#include <vector>

namespace beam_model {

// The record at a 1-based position, the array grown to hold it.
template <typename T> T& recordAt(std::vector<T>& array, int position) {
    const auto index = static_cast<std::size_t>(position - 1);
    if (array.size() <= index) array.resize(index + 1);
    return array[index];
}

template <typename T> T& recordAt(kel::RecordList<T>& list, int position) {
    return list.grow(position);
}

} // namespace beam_model
