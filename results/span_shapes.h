#pragma once
// Nested rows shaped in the storage they already have: the span and envelope
// arrays of one member are handed to the next (span, column, pass), which
// reshapes and zero-fills them instead of allocating every row again.

#include <cstddef>
#include <utility>
#include <vector>

namespace kel::spans {

// Rows that a smaller shape leaves over, kept with their storage for a larger
// one: the load columns change between the passes over a member (cases,
// combinations), and a shrinking vector of rows would free every row it
// drops, to allocate them all again for the next member.
template <class Row> std::vector<Row>& leftOver() {
    thread_local std::vector<Row> rows;
    return rows;
}

// `a` holds `length` rows, the ones it drops kept and the ones it gains
// taken from those kept.
template <class Row> void resizeKeeping(std::vector<Row>& a, std::size_t length) {
    std::vector<Row>& kept = leftOver<Row>();
    while (a.size() > length) {
        kept.push_back(std::move(a.back()));
        a.pop_back();
    }
    if (a.size() < length) a.reserve(length);
    while (a.size() < length) {
        if (kept.empty()) {
            a.emplace_back();
        } else {
            a.push_back(std::move(kept.back()));
            kept.pop_back();
        }
    }
}

// Leaves of `length` copies of value, in the storage the vector has.
template <class T> void shapeTo(std::vector<T>& a, const T& value, std::size_t length) {
    a.assign(length, value);
}
template <class T, class... Lengths>
void shapeTo(std::vector<std::vector<T>>& a, const T& value, std::size_t length, Lengths... rest) {
    resizeKeeping(a, length);
    for (std::vector<T>& inner : a) shapeTo(inner, value, rest...);
}
template <class T, class... Lengths>
void shapeTo(std::vector<std::vector<std::vector<T>>>& a, const T& value, std::size_t length, Lengths... rest) {
    resizeKeeping(a, length);
    for (std::vector<std::vector<T>>& inner : a) shapeTo(inner, value, rest...);
}
template <class T, class... Lengths>
void shapeTo(std::vector<std::vector<std::vector<std::vector<T>>>>& a, const T& value, std::size_t length,
             Lengths... rest) {
    resizeKeeping(a, length);
    for (std::vector<std::vector<std::vector<T>>>& inner : a) shapeTo(inner, value, rest...);
}

// `a` takes over the spare storage and is shaped from it.
template <class A, class T, class... Lengths> void reshape(A& a, A& from, const T& value, Lengths... lengths) {
    a.swap(from);
    shapeTo(a, value, static_cast<std::size_t>(lengths)...);
}

// The arrays become empty; their storage is kept in `slot` when it keeps
// none yet.
template <class T> void keep(T& a, T& slot) {
    if (slot.empty()) a.swap(slot);
    T empty;
    a.swap(empty);
}

} // namespace kel::spans
