#pragma once
// A structure holding one prismatic beam member with the analysis state that
// the span build-up reads, and end forces set by hand, so that spans of known
// closed-form behaviour can be built without running an analysis.

#include "results/member_span_results.h"
#include "solver/results_state.h"
#include "support/counting_structure.h"

#include <vector>

namespace results_test {

struct Beam {
    double L = 240.0; // in
    double E = 1.6e6; // psi
    double nu = 0.3;
    double A = 30.0;    // in^2
    double I = 250.0;   // in^4
    double shear = 1.2; // shear factor of both bending planes
    double G() const { return E / (2 * (1 + nu)); }
};

class SpanStructure : public testing_support::CountingStructure {
public:
    // One member (number 1) of group 1 along local axes equal to global, with
    // `cases` load cases and the given combination rows.
    SpanStructure(const Beam& b, int cases, std::vector<std::vector<double>> combination)
        : beam(b), factors(std::move(combination)) {
        results().loadCaseCount = cases;
        curElement.number = 1;
        curElement.group = 1;
        curElement.load_flag = 1;
        curElement.length = b.L;
        for (int i = 0; i < 3; ++i) curElement.rot[i][i] = 1.0;
        curProperty.value[0] = b.A;
        curProperty.value[1] = b.I;
        curProperty.value[2] = b.I;
        curProperty.value[3] = 2 * b.I;
        curProperty.value[5] = b.shear;
        curProperty.value[6] = b.shear;
        curMaterial.emod[0] = curMaterial.emod[1] = b.E;
        curMaterial.poiss[0] = curMaterial.poiss[1] = b.nu;
        for (auto& row : factors) rows.push_back(row.data());
    }

    // A uniform load of intensity w along local y over [a, b] in `caseList`.
    void addUniformY(double w, double a, double b, const char* caseList = "1") {
        el_loads load;
        load.activity = 1;
        load.group = 1;
        load.caselist = caseList;
        load.elemlist = "1";
        load.ldtype = 1;
        load.ldsys = 1;
        load.load_value[0] = a;
        load.load_value[1] = b;
        load.load_value[3] = w;
        addElementLoad(load);
    }

    void addElementLoad(const el_loads& load) {
        elementLoads.resize(static_cast<std::size_t>(elementLoads.count()));
        elementLoads.push_back(load);
        elementLoads.add();
    }

    // Builds one span from end forces (12 rows, one value per column).
    int build(const std::vector<std::vector<double>>& ends, int* code0, int* code1, int span = 0) {
        const int columns = static_cast<int>(factors.size());
        endRows.clear();
        endValues = ends;
        for (auto& r : endValues) endRows.push_back(r.data());
        const double rot[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return bu3vm(1, span, -1, 0, 0, endRows.data(), rows.data(), columns, 0.0, beam.L, beam.L, beam.L,
                     0.0, 0.0, beam.L, rot, code0, code1);
    }

    double** combination() { return rows.data(); }

    Beam beam;
    std::vector<std::vector<double>> factors;
    std::vector<double*> rows;
    std::vector<std::vector<double>> endValues;
    std::vector<double*> endRows;
};

// End forces (rows 0..11, one column) of a span whose start node exerts
// (0, V0, 0, M0, 0, 0) and end node (0, V1, 0, M1, 0, 0) on the member.
inline std::vector<std::vector<double>> bendingEnds(const std::vector<double>& V0,
                                                    const std::vector<double>& M0,
                                                    const std::vector<double>& V1,
                                                    const std::vector<double>& M1) {
    std::vector<std::vector<double>> e(12, std::vector<double>(V0.size(), 0.0));
    e[1] = V0;
    e[3] = M0;
    e[7] = V1;
    e[9] = M1;
    return e;
}

struct Ten {
    double v[10];
    double axial() const { return v[0]; }
    double forceY() const { return v[2]; }
    double momentX() const { return v[3]; }
};

inline Ten valuesAt(Structure& s, double x, int column, int mode) {
    Ten t{};
    s.spanResults()._vm3_at_x(x, &t.v[0], &t.v[1], &t.v[2], &t.v[3], &t.v[4], &t.v[5], &t.v[6], &t.v[7],
                              &t.v[8], &t.v[9], column, 0, mode);
    return t;
}

} // namespace results_test
