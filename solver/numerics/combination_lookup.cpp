#include "solver/numerics/combination_lookup.h"

namespace kel {

int findMaxLC(int n, const int* list) {
    if (!list) return n;
    int largest = 0;
    for (int i = 0; i < n; ++i)
        if (list[i] > largest) largest = list[i];
    return largest;
}

int findlc(int lc, int n, const int* list) {
    if (!list) return lc <= n ? lc - 1 : -1;
    for (int i = 0; i < n; ++i)
        if (list[i] == lc) return i;
    return -1;
}

double checkValid(double x) {
    return x;
}

} // namespace kel
