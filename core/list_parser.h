#pragma once
// The list parsers. A list is a sequence of items separated by ','; blanks are
// ignored. Item forms:
//   v        one value                first v, last v,     step 1,  count 1
//   a-b      a to b in steps of 1     first a, last b,     step +-1
//   a-b*s    a to b in steps of s     first a, last b,     step +-s
//   v*k      v repeated k times       first v, last v,     step 0,  count k
//   k@v      k equal steps of v       first v, last k x v, step v,  count k
//   All      (integer lists) 1 to the maximum
// A range's step always points from first to last. Callers visit `count`
// values from `first` by `step`, each clamped to `last`, and call again with
// the returned rest until it is null.

// One item of a list of reals. Returns the text after the item's ',' or null
// when the item was the last. The results start as first 0, last 0, step 1,
// count 1, so an empty text gives the one value 0. A real range holds
// |last - first| / |step| steps; when that is not whole, a shorter last step
// closes it on `last`.
const char* pars_list(const char* text, double* first, double* last, double* step, double* count);
inline char* pars_list(char* text, double* first, double* last, double* step, double* count) {
    return const_cast<char*>(pars_list(static_cast<const char*>(text), first, last, step, count));
}

// One item of a list of whole numbers (member, node, case numbers). With a
// maximum above 0 the item is bounded by it: "All" means 1 to the maximum, a
// run that would pass the maximum stops at it, and an item lying wholly above
// it selects nothing (count 0). A maximum of 0 means no bound, and "All" then
// selects nothing.
const char* pars_list(const char* text, int* first, int* last, int* step, int* count, int maximum = 0);
inline char* pars_list(char* text, int* first, int* last, int* step, int* count, int maximum = 0) {
    return const_cast<char*>(pars_list(static_cast<const char*>(text), first, last, step, count, maximum));
}
