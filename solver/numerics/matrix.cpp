#include "solver/numerics/matrix.h"

#include "solver/numerics/allocation_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace kel {
namespace {

// rows * cols * element, or 0 when it does not fit in a size_t.
std::size_t blockBytes(unsigned rows, unsigned cols, std::size_t element) {
    const std::size_t count = static_cast<std::size_t>(rows) * cols;
    if (count > std::numeric_limits<std::size_t>::max() / element) return 0;
    return count * element;
}

template <class T> T** dimBlock(unsigned rows, unsigned cols, int& status, const char* name) {
    status = -1;
    if (static_cast<std::size_t>(rows) * cols == 0) return nullptr;
    T** pointers = static_cast<T**>(std::calloc(rows, sizeof(T*)));
    if (!pointers) {
        reportAllocationFailure(name, static_cast<std::size_t>(rows) * sizeof(T*));
        return nullptr;
    }
    const std::size_t bytes = blockBytes(rows, cols, sizeof(T));
    T* block =
        bytes ? static_cast<T*>(std::calloc(static_cast<std::size_t>(rows) * cols, sizeof(T))) : nullptr;
    if (!block) {
        std::free(pointers);
        reportAllocationFailure(name, bytes ? bytes : std::numeric_limits<std::size_t>::max());
        return nullptr;
    }
    for (unsigned i = 0; i < rows; ++i) pointers[i] = block + static_cast<std::size_t>(i) * cols;
    status = 1;
    return pointers;
}

template <class T> void freeBlock(T** m) {
    if (!m) return;
    std::free(m[0]); // the block starts at row 0
    std::free(m);
}

// Flat and row-pointer shapes read the same way through these two views.
struct Flat {
    double* a;
    unsigned cols;
    double& operator()(unsigned i, unsigned j) const { return a[static_cast<std::size_t>(i) * cols + j]; }
};
struct Rows {
    double* const* a;
    double& operator()(unsigned i, unsigned j) const { return a[i][j]; }
};
struct ConstFlat {
    const double* a;
    unsigned cols;
    double operator()(unsigned i, unsigned j) const { return a[static_cast<std::size_t>(i) * cols + j]; }
};
struct ConstRows {
    const double* const* a;
    double operator()(unsigned i, unsigned j) const { return a[i][j]; }
};

template <class M> void fill(M a, unsigned rows, unsigned cols, double v) {
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) a(i, j) = v;
}

template <class M> void identity(M a, unsigned n) {
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) a(i, j) = i == j ? 1.0 : 0.0;
}

template <class S, class D> void copy(S s, D d, unsigned rows, unsigned cols) {
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) d(i, j) = s(i, j);
}

template <class S, class D> void transpose(S a, D t, unsigned rows, unsigned cols) {
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) t(j, i) = a(i, j);
}

template <class M> void scale(M a, unsigned rows, unsigned cols, double s) {
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) a(i, j) *= s;
}

template <class A, class B, class C> void multiply(A a, B b, C c, unsigned l, unsigned m, unsigned n) {
    for (unsigned i = 0; i < l; ++i)
        for (unsigned j = 0; j < n; ++j) {
            double sum = 0.0;
            for (unsigned k = 0; k < m; ++k) sum += a(i, k) * b(k, j);
            c(i, j) = sum;
        }
}

template <class A, class B, class C> void combine(A a, B b, C c, unsigned rows, unsigned cols, double sign) {
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j) c(i, j) = a(i, j) + sign * b(i, j);
}

double guardPivot(double x) {
    return std::fabs(x) < 1e-8 ? 0.0001 : x;
}

template <class M> int invert(M a, unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
        const double pivot = a(i, i);
        for (unsigned j = 0; j < n; ++j) {
            if (j == i) continue;
            if (pivot == 0.0) return -1;
            a(i, j) = a(i, j) / guardPivot(pivot);
        }
        a(i, i) = 1.0 / guardPivot(pivot);
        for (unsigned k = 0; k < n; ++k) {
            if (k == i) continue;
            const double factor = a(k, i);
            for (unsigned l = 0; l < n; ++l)
                if (l != i) a(k, l) = a(k, l) - factor * a(i, l);
            a(k, i) = -factor * a(i, i);
        }
    }
    return 1;
}

} // namespace

double** dim_mat(unsigned rows, unsigned cols, int& status) {
    return dimBlock<double>(rows, cols, status, "dim_mat");
}

bool KeptMatrix::take(unsigned rowCount, unsigned cols) {
    rows = nullptr;
    const std::size_t count = static_cast<std::size_t>(rowCount) * cols;
    if (count == 0) return false;
    if (!allocateOrReport("dim_mat", blockBytes(rowCount, cols, sizeof(double)), [&] {
            if (values.size() < count) values.resize(count);
            if (pointers.size() < rowCount) pointers.resize(rowCount);
        })) {
        return false;
    }
    std::fill(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), 0.0);
    for (unsigned i = 0; i < rowCount; ++i) pointers[i] = values.data() + static_cast<std::size_t>(i) * cols;
    rows = pointers.data();
    return true;
}

int** dim_imat(unsigned rows, unsigned cols, int& status) {
    return dimBlock<int>(rows, cols, status, "dim_imat");
}

double** dimmat(unsigned rows, unsigned cols, int& status) {
    status = -1;
    if (static_cast<std::size_t>(rows) * cols == 0) return nullptr;
    double** pointers = static_cast<double**>(std::calloc(rows, sizeof(double*)));
    if (!pointers) {
        reportAllocationFailure("dimmat", static_cast<std::size_t>(rows) * sizeof(double*));
        return nullptr;
    }
    for (unsigned i = 0; i < rows; ++i) {
        pointers[i] = static_cast<double*>(std::calloc(cols, sizeof(double)));
        if (!pointers[i]) {
            freemat(pointers, i);
            reportAllocationFailure("dimmat", static_cast<std::size_t>(cols) * sizeof(double));
            return nullptr;
        }
    }
    status = 1;
    return pointers;
}

void free_mat(double** m) {
    freeBlock(m);
}
void free_imat(int** m) {
    freeBlock(m);
}

void freemat(double** m, unsigned rows) {
    if (!m) return;
    for (unsigned i = 0; i < rows; ++i) std::free(m[i]);
    std::free(m);
}

void matzero(double* a, unsigned rows, unsigned cols) {
    fill(Flat{a, cols}, rows, cols, 0.0);
}
void matzero(double* const* a, unsigned rows, unsigned cols) {
    fill(Rows{a}, rows, cols, 0.0);
}

void matidn(double* a, unsigned n) {
    identity(Flat{a, n}, n);
}
void matidn(double* const* a, unsigned n) {
    identity(Rows{a}, n);
}

void matCopy(const double* source, double* destination, unsigned rows, unsigned cols) {
    copy(ConstFlat{source, cols}, Flat{destination, cols}, rows, cols);
}
void matCopy(const double* const* source, double* const* destination, unsigned rows, unsigned cols) {
    copy(ConstRows{source}, Rows{destination}, rows, cols);
}

void mattrn(const double* a, double* t, unsigned rows, unsigned cols) {
    transpose(ConstFlat{a, cols}, Flat{t, rows}, rows, cols);
}
void mattrn(const double* const* a, double* const* t, unsigned rows, unsigned cols) {
    transpose(ConstRows{a}, Rows{t}, rows, cols);
}

void matscr(double* a, unsigned rows, unsigned cols, double s) {
    scale(Flat{a, cols}, rows, cols, s);
}
void matscr(double* const* a, unsigned rows, unsigned cols, double s) {
    scale(Rows{a}, rows, cols, s);
}

void matmul(const double* a, const double* b, double* c, unsigned l, unsigned m, unsigned n) {
    multiply(ConstFlat{a, m}, ConstFlat{b, n}, Flat{c, n}, l, m, n);
}
void matmul(const double* const* a, const double* const* b, double* const* c, unsigned l, unsigned m,
            unsigned n) {
    multiply(ConstRows{a}, ConstRows{b}, Rows{c}, l, m, n);
}

void matadd(const double* a, const double* b, double* c, unsigned rows, unsigned cols) {
    combine(ConstFlat{a, cols}, ConstFlat{b, cols}, Flat{c, cols}, rows, cols, 1.0);
}
void matadd(const double* const* a, const double* const* b, double* const* c, unsigned rows, unsigned cols) {
    combine(ConstRows{a}, ConstRows{b}, Rows{c}, rows, cols, 1.0);
}
void matsub(const double* a, const double* b, double* c, unsigned rows, unsigned cols) {
    combine(ConstFlat{a, cols}, ConstFlat{b, cols}, Flat{c, cols}, rows, cols, -1.0);
}
void matsub(const double* const* a, const double* const* b, double* const* c, unsigned rows, unsigned cols) {
    combine(ConstRows{a}, ConstRows{b}, Rows{c}, rows, cols, -1.0);
}

int matinv(double* a, unsigned n) {
    return invert(Flat{a, n}, n);
}
int matinv(double* const* a, unsigned n) {
    return invert(Rows{a}, n);
}

} // namespace kel
