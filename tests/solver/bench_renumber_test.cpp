// The node order that the profile heuristic chooses is part of every result
// printed in equation order and of the profile the solver works on: the same
// model must give the same order, however the search for it is carried out.

#include "elements_fixture.h"
#include "solver/analysis_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace elements_test {
namespace {

// A space frame of n x n x n bays, 144 in apart, fixed at the base; node
// number 1 + i + m (k + m j) at grid point (i, j, k), m = n + 1. The node
// records are entered in a scattered order (record q holds grid point
// q x step modulo the node count), so that connected nodes start far apart.
// With slaves, one node beside the top corner is tied to it in all six
// freedoms and another beside the first top node in its translations, each
// carrying a member into the frame.
void scatteredFrame(FrameStructure& s, int n, int step, bool slaves) {
    const int m = n + 1, count = m * m * m;
    auto number = [m](int i, int j, int k) { return 1 + i + m * (k + m * j); };
    for (int q = 0; q < count; ++q) {
        const int c = q * step % count, i = c % m, k = c / m % m, j = c / (m * m);
        if (j == 0)
            s.addNode(c + 1, 144.0 * i, 0, 144.0 * k, {1, 1, 1, 1, 1, 1});
        else
            s.addNode(c + 1, 144.0 * i, 144.0 * j, 144.0 * k);
    }
    int e = 0;
    for (int j = 0; j < m; ++j)
        for (int k = 0; k < m; ++k)
            for (int i = 0; i < m; ++i) {
                if (j > 0 && i < n) s.addElement(++e, number(i, j, k), number(i + 1, j, k));
                if (j > 0 && k < n) s.addElement(++e, number(i, j, k), number(i, j, k + 1));
                if (j < n) s.addElement(++e, number(i, j, k), number(i, j + 1, k));
            }
    if (slaves) {
        const int corner = number(n, n, n), first = number(0, n, 0);
        s.addNode(count + 1, 144.0 * n + 12.0, 144.0 * n, 144.0 * n,
                  {corner, corner, corner, corner, corner, corner});
        s.addElement(++e, count + 1, number(n, n, 0));
        s.addNode(count + 2, -12.0, 144.0 * n, 0, {first, first, first});
        s.addElement(++e, count + 2, number(n / 2, n, n / 2));
    }
    s.addMaterial(1.6e6);
    s.addSection(61.5, 100.0, 738.0, 134.6);
}

TEST_F(ElementStages, ProfileHeuristicChoosesTheSameNodeOrder) {
    struct Case {
        const char* what;
        int bays, step;
        bool slave;
        std::vector<int> order; // node numbers by position afterwards
    };
    const Case cases[] = {
        {"3 x 3 x 3 bays", 3, 29, false, {12, 64, 48, 16, 44, 60, 63, 8,  56, 40, 59, 28, 11, 4,  47, 62,
                                          43, 32, 36, 52, 6,  24, 39, 1,  55, 27, 58, 61, 46, 20, 31, 42,
                                          35, 51, 5,  23, 22, 17, 38, 54, 26, 57, 19, 45, 30, 41, 15, 34,
                                          18, 7,  21, 50, 33, 53, 37, 25, 10, 3,  29, 14, 2,  49, 13, 9}},
        {"4 x 4 x 4 bays with slaved nodes",
         4,
         47,
         true,
         {22,  1,   2,   23,  71,  26, 21,  7,   47,  6,   17,  24,  72,  48,  96, 3,  66,  18,  46,
          42,  51,  27,  32,  8,   31, 4,   61,  25,  91,  121, 67,  73,  97,  49, 19, 37,  56,  43,
          28,  41,  12,  52,  20,  5,  36,  76,  33,  57,  29,  86,  116, 50,  62, 92, 122, 98,  68,
          74,  44,  38,  9,   53,  81, 16,  77,  30,  45,  58,  11,  82,  101, 34, 54, 87,  117, 111,
          75,  63,  93,  123, 69,  99, 39,  13,  106, 78,  102, 40,  70,  83,  55, 35, 59,  107, 113,
          112, 79,  118, 88,  64,  94, 100, 124, 14,  103, 80,  108, 119, 114, 60, 10, 15,  95,  84,
          65,  127, 104, 125, 120, 90, 85,  105, 89,  115, 110, 109, 126}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->clearModel();
        s->outputOptions.echo = "N";
        s->outputOptions.reband = "Y";
        scatteredFrame(*s, c.bays, c.step, c.slave);
        ASSERT_EQ(s->reband(), 2);
        EXPECT_EQ(s->outputOptions.reband, "Y");
        std::vector<int> order;
        for (int p = 1; p <= s->nodes.count(); ++p) {
            const int number = s->nodes[static_cast<std::size_t>(p - 1)].number;
            order.push_back(number);
            EXPECT_EQ(s->nodeMap[static_cast<std::size_t>(number - 1)], p);
            EXPECT_EQ(s->run().positionNodes[static_cast<std::size_t>(p - 1)], number);
        }
        EXPECT_EQ(order, c.order);
    }
}

} // namespace
} // namespace elements_test
