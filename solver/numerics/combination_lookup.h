#pragma once
// Finding load combinations in the lists of active combination numbers.

namespace kel {

// The largest entry of list[0..n-1], at least 0; n itself when there is no list.
int findMaxLC(int n, const int* list);
// The position of lc in list[0..n-1], -1 when absent; without a list lc - 1
// when lc <= n, else -1.
int findlc(int lc, int n, const int* list);
// x unchanged: the hook where a result value is checked before it is shown.
double checkValid(double x);

} // namespace kel
