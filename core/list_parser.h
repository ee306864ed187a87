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

#include <vector>

namespace kel {

// The most values one item of a list may stand for: a repetition count (k@v,
// v*k) and the steps of a range are bounded by it, so that a typing error
// ("1*2000000000") cannot stall the analysis nor a count beyond an integer
// ("0.5*1e40") be converted. An item beyond it selects nothing (count 0).
constexpr long long maxListCount = 100000;

// True when every item of a list of reals can be taken: its numbers finite
// and its counts within maxListCount. Readers of lists report a list that
// fails it, since pars_list passes over such an item.
bool isListWithinBounds(const char* text);

// One item of a list of reals. Returns the text after the item's ',' or null
// when the item was the last. The results start as first 0, last 0, step 1,
// count 1, so an empty text gives the one value 0. Numbers may carry an
// exponent ("5e-05", as the program writes very small values). A real range holds
// |last - first| / |step| steps; when that is not whole, a shorter last step
// closes it on `last`.
const char* pars_list(const char* text, double* first, double* last, double* step, double* count);
inline char* pars_list(char* text, double* first, double* last, double* step, double* count) {
    return const_cast<char*>(pars_list(static_cast<const char*>(text), first, last, step, count));
}

// One item of a list of reals, as pars_list reads it.
struct ListItem {
    double first = 0, last = 0, step = 1, count = 1;
};
// Every item of a list of reals in the order of the text, each read by
// pars_list until it returns null: an empty text is the one item 0, and so
// is the empty place after a ',' that ends the text. A null text has none.
std::vector<ListItem> listItems(const char* text);

// One item of a list of whole numbers (member, node, case numbers). With a
// maximum above 0 the item is bounded by it: "All" means 1 to the maximum, a
// run that would pass the maximum stops at it, and an item lying wholly above
// it selects nothing (count 0). A maximum of 0 means no bound, and "All" then
// selects nothing.
const char* pars_list(const char* text, int* first, int* last, int* step, int* count, int maximum = 0);
inline char* pars_list(char* text, int* first, int* last, int* step, int* count, int maximum = 0) {
    return const_cast<char*>(pars_list(static_cast<const char*>(text), first, last, step, count, maximum));
}

// Each term "factor*case" of a load combination's factor list, in order, as
// each(factor, case number); the case as the list gives it, whether or not
// it is one the caller holds (each caller judges that).
template <class Each> void forEachCombinationTerm(const char* factors, Each each) {
    const char* rest = factors;
    while (rest != nullptr && *rest != 0) {
        double factor = 0, last = 0, step = 1, count = 0;
        rest = pars_list(rest, &factor, &last, &step, &count);
        each(factor, static_cast<int>(count));
    }
}

} // namespace kel
