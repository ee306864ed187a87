/*
 * Checks kel's dense matrix routines on small cases whose results are known by hand or follow from
 * an identity. Many of the routines exist in two forms, one for a flat row-major array and one for
 * row pointers. RowView lays pointers over a flat vector, so both forms can run on the same values
 * and their results be compared as plain vectors. The allocation tests set up a ScriptedMessageBox
 * before the first call, which lets them tell a reported failure from a silent one.
 */
#include "solver/numerics/matrix.h"
#include "support/scripted_message_box.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kel;

namespace {

// The same values in both shapes: a row-pointer view onto a flat array.
struct RowView {
    std::vector<double*> rows;
    // The number of rows follows from the size: 6 values in 3 columns give 2 rows. The pointers go
    // straight into the vector's storage, so the vector must outlive the view and must not be
    // resized while it is in use.
    RowView(std::vector<double>& flat, unsigned cols) {
        for (std::size_t i = 0; i < flat.size() / cols; ++i) rows.push_back(flat.data() + i * cols);
    }
    double** get() { return rows.data(); }
};

} // namespace

TEST(Matrix, AllocationIsZeroFilledContiguousAndFreed) {
    testing_support::ScriptedMessageBox boxes;
    int status = 0;
    double** m = dim_mat(3, 4, status);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(status, 1);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i], m[0] + 4 * i); // rows share one block
        for (unsigned j = 0; j < 4; ++j) EXPECT_EQ(m[i][j], 0.0);
    }
    free_mat(m);

    int** table = dim_imat(6, 5, status);
    ASSERT_NE(table, nullptr);
    // Row 5 of a table with 5 columns starts 5 * 5 = 25 entries into the block.
    EXPECT_EQ(table[5], table[0] + 25);
    EXPECT_EQ(table[5][4], 0);
    free_imat(table);

    double** rows = dimmat(2, 3, status);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows[1][2], 0.0);
    // freemat is told the number of rows, which free_mat and free_imat do without, so each matrix
    // has to go back to the function that matches its allocator.
    freemat(rows, 2);

    // Null is accepted by all three, so a caller can free after a failed allocation.
    free_mat(nullptr);
    free_imat(nullptr);
    freemat(nullptr, 4);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(Matrix, EmptyAllocationFailsWithoutAMessage) {
    testing_support::ScriptedMessageBox boxes;
    struct Case {
        unsigned rows, cols;
    };
    for (const Case& c : {Case{0, 5}, Case{5, 0}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.cols);
        // The status is set back to 0 before each call, so a -1 can only come from the call just
        // made.
        int status = 0;
        EXPECT_EQ(dim_mat(c.rows, c.cols, status), nullptr);
        EXPECT_EQ(status, -1);
        status = 0;
        EXPECT_EQ(dim_imat(c.rows, c.cols, status), nullptr);
        EXPECT_EQ(status, -1);
        status = 0;
        EXPECT_EQ(dimmat(c.rows, c.cols, status), nullptr);
        EXPECT_EQ(status, -1);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

#if !defined(__SANITIZE_ADDRESS__)
// Left out under AddressSanitizer, which by default stops the program on an oversized request
// instead of letting the allocation fail.
TEST(Matrix, FailedAllocationIsReportedWithNameAndBytes) {
    testing_support::ScriptedMessageBox boxes;
    int status = 0;
    // 2^20 rows of 2^30 doubles: eight petabytes, more than any machine has.
    EXPECT_EQ(dim_mat(1u << 20, 1u << 30, status), nullptr);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The number is 2^20 * 2^30 * 8 = 2^53 bytes, which does not fit in 32 bits, so the size must
    // be computed in a wider type.
    EXPECT_EQ(boxes.lastText(), "Allocating Memory for dim_mat Array 9007199254740992 Bytes");
}
#endif

// A kept matrix taken again, for the same size, a smaller or a larger one,
// comes back zero-filled in the shape dim_mat gives, whatever the last use
// left in it; a size of 0 gives no matrix and no message.
TEST(Matrix, AKeptMatrixIsZeroFilledAndContiguousEveryTimeItIsTaken) {
    testing_support::ScriptedMessageBox boxes;
    struct Case {
        unsigned rows, cols;
    };
    KeptMatrix m;
    // The sizes run through the same shape again, a smaller one with more columns, a larger one,
    // and a smaller one again.
    for (const Case c : {Case{6, 3}, Case{6, 3}, Case{2, 5}, Case{12, 40}, Case{6, 1}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        ASSERT_TRUE(m.take(c.rows, c.cols));
        ASSERT_NE(m.rows, nullptr);
        for (unsigned i = 0; i < c.rows; ++i) {
            // Rows must be spaced by the columns of this request, even when the storage was last
            // used with another width.
            EXPECT_EQ(m.rows[i], m.rows[0] + c.cols * i);
            for (unsigned j = 0; j < c.cols; ++j) {
                EXPECT_EQ(m.rows[i][j], 0.0);
                // The values are at least 1, so any that survive to the next take are caught by
                // the zero check.
                m.rows[i][j] = 1.0 + i + j; // left behind for the next take
            }
        }
    }
    EXPECT_FALSE(m.take(0, 4));
    EXPECT_EQ(m.rows, nullptr);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(Matrix, InverseOfKnownMatricesInBothShapes) {
    struct Case {
        const char* name;
        unsigned n;
        std::vector<double> a, inverse;
    };
    // The first inverse follows from the determinant 4 * 6 - 7 * 2 = 10: the entries are 6, -7, -2
    // and 4 over 10.
    const Case cases[] = {
        {"2 x 2", 2, {4, 7, 2, 6}, {0.6, -0.7, -0.2, 0.4}},
        {"lower triangular",
         3,
         {2, 0, 0, 1, 4, 0, 3, 5, 8},
         {0.5, 0, 0, -0.125, 0.25, 0, -0.109375, -0.15625, 0.125}},
        {"1 x 1", 1, {8}, {0.125}},
        // A lone zero is never compared against another column of its row:
        // the guard turns it into 0.0001.
        {"1 x 1 zero", 1, {0}, {10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> flat = c.a;
        EXPECT_EQ(matinv(flat.data(), c.n), 1);
        // matinv overwrites its argument, so the second form starts from a fresh copy.
        std::vector<double> shaped = c.a;
        RowView rows(shaped, c.n);
        EXPECT_EQ(matinv(rows.get(), c.n), 1);
        for (std::size_t k = 0; k < c.inverse.size(); ++k) {
            EXPECT_NEAR(flat[k], c.inverse[k], 1e-12);
            EXPECT_NEAR(shaped[k], c.inverse[k], 1e-12);
        }
    }
}

TEST(Matrix, InverseTimesMatrixIsTheIdentity) {
    const unsigned n = 6;
    std::vector<double> a(n * n);
    // The 10 on the diagonal outweighs the rest of each row, whose entries are at most 1, so the
    // pivots stay far from zero without row exchanges.
    for (unsigned i = 0; i < n; ++i)
        for (unsigned j = 0; j < n; ++j) a[i * n + j] = (i == j ? 10.0 : 0.0) + 1.0 / (1.0 + i + 2.0 * j);
    std::vector<double> inverse = a, product(n * n), identity(n * n);
    ASSERT_EQ(matinv(inverse.data(), n), 1);
    matmul(a.data(), inverse.data(), product.data(), n, n, n);
    matidn(identity.data(), n);
    for (unsigned k = 0; k < n * n; ++k) EXPECT_NEAR(product[k], identity[k], 1e-13);
}

TEST(Matrix, ZeroPivotFailsAndTinyPivotIsGuarded) {
    // No row exchanges: a zero first pivot fails although the matrix is regular.
    std::vector<double> swap = {0, 1, 1, 0};
    EXPECT_EQ(matinv(swap.data(), 2), -1);
    // The values are written again because the failed call may have changed them. The assignment
    // returns the vector itself, so the view is made over the new contents.
    RowView rows(swap = {0, 1, 1, 0}, 2);
    EXPECT_EQ(matinv(rows.get(), 2), -1);

    // A pivot of 1e-9 is taken as 0.0001.
    std::vector<double> tiny = {1e-9, 0, 0, 2};
    EXPECT_EQ(matinv(tiny.data(), 2), 1);
    // The guarded pivot gives 1 / 0.0001 = 10000, while the second one is inverted as it stands: 1
    // / 2.
    EXPECT_DOUBLE_EQ(tiny[0], 10000.0);
    EXPECT_DOUBLE_EQ(tiny[3], 0.5);
}

TEST(Matrix, ProductTransposeSumsAndScalingInBothShapes) {
    std::vector<double> a = {1, 2, 3, 4, 5, 6};        // 2 x 3
    std::vector<double> b = {7, 8, 9, 10, 11, 12};     // 3 x 2
    const std::vector<double> ab = {58, 64, 139, 154}; // 2 x 2
    const std::vector<double> at = {1, 4, 2, 5, 3, 6}; // 3 x 2
    std::vector<double> c(4), t(6), sum(6), difference(6);
    // The sizes are the rows of a, the shared dimension and the columns of b. The first entry is 1
    // * 7 + 2 * 9 + 3 * 11 = 58. Exact comparison works because small whole numbers have no
    // rounding in a double.
    matmul(a.data(), b.data(), c.data(), 2, 3, 2);
    EXPECT_EQ(c, ab);
    mattrn(a.data(), t.data(), 2, 3);
    EXPECT_EQ(t, at);
    matadd(a.data(), at.data(), sum.data(), 2, 3); // same element count, read as 2 x 3
    EXPECT_EQ(sum, (std::vector<double>{2, 6, 5, 9, 8, 12}));
    matsub(a.data(), at.data(), difference.data(), 2, 3);
    EXPECT_EQ(difference, (std::vector<double>{0, -2, 1, -1, 2, 0}));

    RowView ar(a, 3), br(b, 2);
    std::vector<double> c2(4), t2(6), copy(6);
    // The views write through to c2, t2 and copy, which is why the vectors themselves can be
    // compared afterwards.
    RowView cr(c2, 2), tr(t2, 2), copyr(copy, 3);
    matmul(ar.get(), br.get(), cr.get(), 2, 3, 2);
    EXPECT_EQ(c2, ab);
    mattrn(ar.get(), tr.get(), 2, 3);
    EXPECT_EQ(t2, at);
    matCopy(ar.get(), copyr.get(), 2, 3);
    EXPECT_EQ(copy, a);
    matscr(copyr.get(), 2, 3, -2.0);
    EXPECT_EQ(copy, (std::vector<double>{-2, -4, -6, -8, -10, -12}));
    matzero(copyr.get(), 2, 3);
    EXPECT_EQ(copy, std::vector<double>(6, 0.0));
    std::vector<double> flatCopy(6);
    matCopy(a.data(), flatCopy.data(), 2, 3);
    matscr(flatCopy.data(), 2, 3, 0.5);
    EXPECT_EQ(flatCopy, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3}));
    // Starting from 7 shows that matidn writes the zeros as well as the ones.
    std::vector<double> eye(9, 7.0);
    RowView eyer(eye, 3);
    matidn(eyer.get(), 3);
    EXPECT_EQ(eye, (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
}
