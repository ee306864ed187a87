#pragma once
// Small dense matrices of the frame analysis: 12 x 12 element matrices, 3 x 3
// rotations, load vectors and work tables. Every operation comes in two shapes
// with one name:
//   flat        - one array of rows x cols doubles in row order, (i, j) at i * cols + j;
//   row-pointer - an array of `rows` pointers, each to `cols` doubles.
// The skyline system of the equation solver has its own storage (skyline.h).

#include <cstddef>
#include <vector>

namespace kel {

// Allocation. `status` becomes 1 on success and -1 on failure; every
// allocation is zero-filled. A size of 0 fails silently; a failed allocation
// is reported as message 111 with the function's name and the byte count.

// Rows point into one contiguous block: row i starts i * cols after row 0.
double** dim_mat(unsigned rows, unsigned cols, int& status);
int** dim_imat(unsigned rows, unsigned cols, int& status);
// Every row is a separate allocation of `cols` doubles.
double** dimmat(unsigned rows, unsigned cols, int& status);

// Free what dim_mat / dim_imat made; nothing for null.
void free_mat(double** m);
void free_imat(int** m);
// Free what dimmat made; nothing for null.
void freemat(double** m, unsigned rows);

// A dim_mat matrix that frees itself: `rows` stays null when a size is 0 or
// the allocation fails (reported as above). One made empty takes the rows of
// a dim_mat made later.
struct OwnedMatrix {
    double** rows = nullptr;
    OwnedMatrix() = default;
    OwnedMatrix(unsigned r, unsigned c) {
        int status = 0;
        if (r > 0 && c > 0) rows = dim_mat(r, c, status);
        if (status != 1) rows = nullptr;
    }
    ~OwnedMatrix() { free_mat(rows); }
    OwnedMatrix(const OwnedMatrix&) = delete;
    OwnedMatrix& operator=(const OwnedMatrix&) = delete;
};

// A work matrix shaped as dim_mat makes it whose memory is kept from one use
// to the next: a stage that runs once per analysis pass (a second-order
// analysis runs one per cycle) takes the same matrix every pass instead of a
// fresh one. take() zero-fills rows x cols and grows the memory only for a
// larger size; `rows` stays null when a size is 0 or the memory cannot be
// had (reported as dim_mat reports it).
class KeptMatrix {
public:
    KeptMatrix() = default;
    KeptMatrix(const KeptMatrix&) = delete;
    KeptMatrix& operator=(const KeptMatrix&) = delete;
    // True when rows x cols zeros are ready in `rows`.
    bool take(unsigned rowCount, unsigned cols);
    double** rows = nullptr;

private:
    std::vector<double> values;
    std::vector<double*> pointers;
};

// a := 0.
void matzero(double* a, unsigned rows, unsigned cols);
void matzero(double* const* a, unsigned rows, unsigned cols);
// a := n x n identity.
void matidn(double* a, unsigned n);
void matidn(double* const* a, unsigned n);
// destination := source.
void matCopy(const double* source, double* destination, unsigned rows, unsigned cols);
void matCopy(const double* const* source, double* const* destination, unsigned rows, unsigned cols);
// t (cols x rows) := transpose of a (rows x cols).
void mattrn(const double* a, double* t, unsigned rows, unsigned cols);
void mattrn(const double* const* a, double* const* t, unsigned rows, unsigned cols);
// a := s * a.
void matscr(double* a, unsigned rows, unsigned cols, double s);
void matscr(double* const* a, unsigned rows, unsigned cols, double s);
// c (l x n) := a (l x m) * b (m x n); each term summed over ascending k.
// c must not share storage with a or b.
void matmul(const double* a, const double* b, double* c, unsigned l, unsigned m, unsigned n);
void matmul(const double* const* a, const double* const* b, double* const* c, unsigned l, unsigned m,
            unsigned n);
// c := a + b, c := a - b.
void matadd(const double* a, const double* b, double* c, unsigned rows, unsigned cols);
void matadd(const double* const* a, const double* const* b, double* const* c, unsigned rows, unsigned cols);
void matsub(const double* a, const double* b, double* c, unsigned rows, unsigned cols);
void matsub(const double* const* a, const double* const* b, double* const* c, unsigned rows, unsigned cols);

// In-place Gauss-Jordan inverse of the n x n matrix a, pivoting on the
// diagonal in order without row exchanges. A pivot smaller than 1e-8 in
// magnitude is taken as 0.0001 (condensed end releases produce such pivots and
// must not stop the run); an exactly zero pivot in a row with other columns
// returns -1, leaving a partly transformed. Returns 1 otherwise.
int matinv(double* a, unsigned n);
int matinv(double* const* a, unsigned n);

} // namespace kel
