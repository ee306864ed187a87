// Fixed-end forces of tapered beams (group 2): self weight and temperature
// (npblds) and one element-load record (_npbmslv). The flexibility of the
// varying section is integrated over the element and turned into end forces
// with the element's own stiffness, read back from the element stiffness file.

#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/list_walk.h"
#include "solver/member_loads.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/tapered_fef.h"
#include "solver/tapered_stage.h"

#include <string>

namespace {

// The current element as the tapered load routines see it.
struct CurrentTaper {
    kel::TaperedSection section;
    kel::TaperedMember member;
    CurrentTaper(const FrameAnalysis& s, const kel::ElementWork& cur, double L, const double E[3],
                 const double* K) {
        section = kel::taperedSection(s, cur.element, cur.property);
        member.section = &section;
        member.L = L;
        for (int i = 0; i < 3; ++i) member.E[i] = E[i];
        member.G[0] = E[0] * 0.5 / (cur.material.poiss[0] + 1.0);
        member.G[1] = E[1] * 0.5 / (cur.material.poiss[1] + 1.0);
        member.weights = s.run().integrationWeights;
        member.K = K;
    }
    CurrentTaper(const CurrentTaper&) = delete;
    CurrentTaper& operator=(const CurrentTaper&) = delete;
};

class TaperedSpanLoads final : public FrameAnalysis::SpanLoadRoutines {
public:
    TaperedSpanLoads(FrameAnalysis& s, const kel::ElementWork& cur, const kel::TaperedMember& m)
        : s_(s), cur_(cur), m_(m) {}
    void point(double x, const double V[6], double f[12]) const override {
        s_.npclds(cur_, x, m_.L, m_.E, m_.G, V, f, m_.K);
    }
    void linear(double a, double b, const double P[6], const double Q[6], double f[12]) const override {
        s_.nplinlds(cur_, a, b, m_.L, m_.E, m_.G, P, Q, f, m_.K);
    }
    // The axial stiffness of the element times its length: the force of a
    // unit strain over the whole element.
    double axialRigidity() const override { return -m_.K[2 * 12 + 8] * m_.L; }

private:
    FrameAnalysis& s_;
    const kel::ElementWork& cur_;
    const kel::TaperedMember& m_;
};

template <typename Visit> void forEachCase(const std::string& list, int cases, Visit visit) {
    kel::forEachListValue(list.c_str(), cases, [&](int c) {
        if (c >= 1 && c <= cases) visit(c);
    });
}

} // namespace

int FrameAnalysis::readElementStiffness(const elinfo& element, BFile& nt1, double* K) {
    double n = 0.0;
    if (nt1.sqseek(static_cast<unsigned long>(element.nt1_record)) < 0 || nt1.sqread(&n, 1) < 0) return -1;
    if (n != 12.0) {
        log_err(results().screenStrings[365]);
        return -1;
    }
    if (nt1.sqskip(12) < 0 || nt1.sqread(K, 144) < 0) return -1;
    return 1;
}

void FrameAnalysis::npclds(const kel::ElementWork& cur, double x, double L, const double E[3], const double G[2],
                       const double P[6], double f[12], const double* K) {
    CurrentTaper t(*this, cur, L, E, K);
    t.member.G[0] = G[0];
    t.member.G[1] = G[1];
    kel::npclds(t.member, x, P, f);
}

void FrameAnalysis::nplinlds(const kel::ElementWork& cur, double x1, double x2, double L, const double E[3],
                         const double G[2], const double P1[6], const double P2[6], double f[12],
                         const double* K) {
    CurrentTaper t(*this, cur, L, E, K);
    t.member.G[0] = G[0];
    t.member.G[1] = G[1];
    kel::nplinlds(t.member, x1, x2, P1, P2, f);
}

void FrameAnalysis::npblds(kel::ElementWork& cur, double w, double T, double L, const double E[3],
                       const double* R, const double* K, double** work) {
    CurrentTaper t(*this, cur, L, E, K);
    double f[12] = {};
    const el_slfw& sw = cur.selfWeight;
    const el_therm& th = cur.thermal;
    const std::string* cases = nullptr;
    if (w != 0.0) {
        const double g[3] = {sw.x_mult, sw.y_mult, sw.z_mult};
        if (g[0] == 0.0 && g[1] == 0.0 && g[2] == 0.0) return;
        double s[3];
        kel::vgl_rot(R, g, s);
        kel::taperedSelfWeight(t.member, w, s, f);
        cases = &sw.cases;
    } else if (T != 0.0) {
        const double free = T * th.multiplier;
        if (free == 0.0) return;
        // T is the prismatic force at the property's end-1 area.
        kel::TaperedSection asGiven;
        asGiven.value[0] = cur.property.value[0];
        kel::TaperedMember m = t.member;
        m.section = &asGiven;
        const double a = kel::taperedThermalForce(m, free);
        f[2] = a;
        f[8] = -a;
        cases = &th.cases;
    } else {
        return;
    }
    forEachCase(*cases, results().loadCaseCount, [&](int c) {
        if (w != 0.0) {
            if (cur.element.load_flag == 0) cur.element.load_flag = 1;
            // The weight follows the taper: the span results take it at every station.
            cur.element.break_count = 24;
        }
        for (int i = 0; i < 12; ++i) work[i][c - 1] += f[i];
    });
}

int FrameAnalysis::_npbmslv(kel::ElementWork& cur, BFile& nt1, BFile& geometry, int element, double* K,
                        double** work, double* R, const double* factors, kel::HeldLoadColumns* held) {
    (void)element; // names the element in the time-history load table, which no run here builds
    if (readElementStiffness(cur.element, nt1, K) < 0) return -1;
    if (run().pdeltaCycle != 0) {
        // The co-rotated axes of this cycle follow the single load column.
        if (geometry.sqseek(static_cast<unsigned long>(cur.element.nt2_record) + 13) < 0 ||
            geometry.sqread(R, 9) < 0)
            return -1;
    }
    const CurrentTaper t(*this, cur, cur.element.length, cur.material.emod, K);
    const TaperedSpanLoads routines(*this, cur, t.member);
    double f[12] = {};
    if (!memberLoadForces(cur, routines, R, f)) return 1;
    return addMemberLoad(cur, geometry, f, work, factors, held);
}
