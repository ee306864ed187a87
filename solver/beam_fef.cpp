// Fixed-end forces of prismatic beams (group 1) and of the bar kinds (groups
// 3 to 8): self weight and temperature (blds) and one element-load record
// (_bm3slv), added to the element's load columns in the geometry file.
//
// Sign: the forces that the fixed ends exert on the loaded member, in member
// axes (x, y the section axes, z along the member), end 1 then end 2.

#include "core/list_parser.h"
#include "core/number_routines.h"
#include "model/frame_analysis.h"
#include "project/bfile.h"
#include "solver/analysis_run.h"
#include "solver/element_work.h"
#include "solver/held_load_columns.h"
#include "solver/list_walk.h"
#include "solver/member_loads.h"
#include "solver/numerics/matrix.h"
#include "solver/numerics/span_loads.h"
#include "solver/numerics/transform.h"
#include "solver/results_state.h"
#include "solver/stage_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace {

// Positions closer than this (inches) to an end or to each other coincide.
constexpr double tol = 0.0001;

// The whole-number code held in a double of a load record.
int code(double value) {
    return static_cast<int>(value);
}

// Visits every case number of a case list within 1..cases.
template <typename Visit> void forEachCase(const std::string& list, int cases, Visit visit) {
    kel::forEachListValue(list.c_str(), cases, [&](int c) {
        if (c >= 1 && c <= cases) visit(c);
    });
}

} // namespace

// Marks the current element loaded; a segment marks its master too, so that
// the member's results know that a load lies somewhere along it.
static void setLoadFlag(FrameAnalysis& s, elinfo& element) {
    if (element.load_flag == 0) element.load_flag = 1;
    const int link = element.segment_link;
    if (element.segment_count == 0 && link > 0 && link <= static_cast<int>(s.elementMap.size())) {
        const int slot = s.elementMap[static_cast<std::size_t>(link - 1)];
        if (slot > 0 && s.elements[static_cast<std::size_t>(slot - 1)].load_flag == 0)
            s.elements[static_cast<std::size_t>(slot - 1)].load_flag = 1;
    }
}

// A concentrated load at an end of a prismatic beam: the member results need
// the jump in shear right at the end.
static void setEndLoadFlag(FrameAnalysis& s, elinfo& element) {
    element.load_flag = 2;
    const int link = element.segment_link;
    if (element.segment_count == 0 && link > 0 && link <= static_cast<int>(s.elementMap.size())) {
        const int slot = s.elementMap[static_cast<std::size_t>(link - 1)];
        if (slot > 0) s.elements[static_cast<std::size_t>(slot - 1)].load_flag = 2;
    }
}

void FrameAnalysis::blds(kel::ElementWork& cur, double w, double T, double L, const double* R, double** work) {
    if (w != 0.0) {
        const el_slfw& sw = cur.selfWeight;
        const double g[3] = {w * sw.x_mult, w * sw.y_mult, w * sw.z_mult};
        if (g[0] == 0.0 && g[1] == 0.0 && g[2] == 0.0) return;
        double local[3];
        kel::vgl_rot(R, g, local);
        const double h = L / 2.0;
        const double m = L * L / 12.0;
        forEachCase(sw.cases, results().loadCaseCount, [&](int c) {
            const int k = c - 1;
            if (local[0] != 0.0) {
                setLoadFlag(*this, cur.element);
                work[0][k] -= local[0] * h;
                work[6][k] -= local[0] * h;
                work[4][k] -= local[0] * m;
                work[10][k] += local[0] * m;
            }
            if (local[1] != 0.0) {
                setLoadFlag(*this, cur.element);
                work[1][k] -= local[1] * h;
                work[7][k] -= local[1] * h;
                work[3][k] += local[1] * m;
                work[9][k] -= local[1] * m;
            }
            if (local[2] != 0.0) {
                setLoadFlag(*this, cur.element);
                work[2][k] -= local[2] * h;
                work[8][k] -= local[2] * h;
            }
        });
        return;
    }
    if (T != 0.0) {
        const double t = T * cur.thermal.multiplier;
        if (t == 0.0) return;
        // A member kept from expanding is pushed inwards at both ends.
        forEachCase(cur.thermal.cases, results().loadCaseCount, [&](int c) {
            work[2][c - 1] += t;
            work[8][c - 1] -= t;
        });
    }
}

namespace {

// Closed-form span loads of a prismatic member with the shear parameters of
// its two bending planes (both 0 for the bar kinds).
class PrismaticSpanLoads final : public FrameAnalysis::SpanLoadRoutines {
public:
    PrismaticSpanLoads(double L, double phiY, double phiX, double rigidity)
        : L_(L), phiY_(phiY), phiX_(phiX), rigidity_(rigidity) {}
    void point(double x, const double V[6], double f[12]) const override {
        kel::c3lds(x, L_, phiY_, phiX_, V, f);
    }
    void linear(double a, double b, const double P[6], const double Q[6], double f[12]) const override {
        kel::lin3lds(a, b, L_, phiY_, phiX_, P, Q, f);
    }
    double axialRigidity() const override { return rigidity_; }

private:
    double L_, phiY_, phiX_, rigidity_;
};

// Cuts a linearly varying piece, from the six values P at a to Q at b, to
// the element [0, L]: an end more than tol beyond the element moves onto it,
// with the values the piece has there.
void cutToElement(double& a, double& b, double P[6], double Q[6], double L, double tol) {
    if (a < -tol && b != a) {
        for (int i = 0; i < 6; ++i) P[i] += (Q[i] - P[i]) * (-a) / (b - a);
        a = 0.0;
    }
    if (b > L + tol) {
        if (b != a)
            for (int i = 0; i < 6; ++i) Q[i] -= (Q[i] - P[i]) * (b - L) / (b - a);
        b = L;
    }
}

} // namespace

int FrameAnalysis::_bm3slv(kel::ElementWork& cur, BFile& geometry, int firstElement, int segmentOrdinal,
                       double** work, double* R, const double* factors, kel::HeldLoadColumns* held) {
    (void)firstElement;
    (void)segmentOrdinal;

    if (run().pdeltaCycle != 0) {
        // The co-rotated axes of this cycle follow the single load column.
        if (geometry.sqseek(static_cast<unsigned long>(cur.element.nt2_record) + 13) < 0 ||
            geometry.sqread(R, 9) < 0)
            return -1;
    }

    const int group = cur.element.group;
    const double L = cur.element.length;

    // Shear parameters of the two bending planes, with the modulus and shear
    // modulus of the same plane as the element's stiffness.
    double phiX = 0.0; // loads along local y, moments about local x
    double phiY = 0.0; // loads along local x, moments about local y
    if (group == 1) {
        const double E1 = cur.material.emod[0], E2 = cur.material.emod[1];
        const double G1 = E1 * 0.5 / (cur.material.poiss[0] + 1.0);
        const double G2 = E2 * 0.5 / (cur.material.poiss[1] + 1.0);
        const double A = cur.property.value[0];
        const double ix = cur.property.value[1], iy = cur.property.value[2];
        const double sfx = cur.property.value[5], sfy = cur.property.value[6];
        if (A * G1 * L != 0.0) phiX = 6.0 * E1 * ix * sfy / (A * G1 * L * L);
        if (A * G2 * L != 0.0) phiY = 6.0 * E2 * iy * sfx / (A * G2 * L * L);
    } else if (group < 3 || group > 8) {
        return 1;
    }

    const PrismaticSpanLoads routines(L, phiY, phiX, cur.property.value[0] * cur.material.emod[2]);
    double f[12] = {};
    if (!memberLoadForces(cur, routines, R, f)) return 1;
    return addMemberLoad(cur, geometry, f, work, factors, held);
}

double FrameAnalysis::masterDistance(const elinfo& e, double* masterLength) const {
    if (masterLength != nullptr) *masterLength = e.length;
    if (e.segment_count != 0 || e.segment_link <= 0 || e.segment_link > static_cast<int>(elementMap.size()))
        return 0.0;
    const int slot = elementMap[static_cast<std::size_t>(e.segment_link - 1)];
    if (slot <= 0) return 0.0;
    const elinfo& master = elements[static_cast<std::size_t>(slot - 1)];
    auto start = [&](const elinfo& m, double p[3]) {
        const int n = std::abs(m.node1);
        const int pos =
            n >= 1 && n <= static_cast<int>(nodeMap.size()) ? nodeMap[static_cast<std::size_t>(n - 1)] : 0;
        const ninfo* node = pos > 0 ? &nodes[static_cast<std::size_t>(pos - 1)] : nullptr;
        p[0] = (node != nullptr ? node->x : 0.0) + m.dx1;
        p[1] = (node != nullptr ? node->y : 0.0) + m.dy1;
        p[2] = (node != nullptr ? node->z : 0.0) + m.dz1;
    };
    double a[3], b[3];
    start(master, a);
    start(e, b);
    if (masterLength != nullptr) *masterLength = master.length;
    return kel::hypot3(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

bool FrameAnalysis::memberLoadForces(kel::ElementWork& cur, const SpanLoadRoutines& routines, const double* R,
                                 double f[12]) {
    const el_loads& load = cur.load;
    const bool eccentric = load.ex != 0.0 || load.ey != 0.0 || load.ez != 0.0;
    const int type = code(load.ldtype);
    const int dist = code(load.dist_spec);
    const int sys = code(load.ldsys);
    const int group = cur.element.group;
    const double L = cur.element.length;

    // Positions of a split member are measured on its master.
    double Lref = L;
    const double s = masterDistance(cur.element, &Lref);
    auto at = [&](double p) { return dist == 1 ? p * Lref - s : p - s; };

    // A load 6-vector made local to the member, with its eccentricity.
    auto makeLocal = [&](double* v, int system) {
        double out[6];
        if (system == 1) {
            std::copy(v, v + 6, out);
        } else {
            if (system == 2)
                kel::projld(cur.element.proj_x, cur.element.proj_y, cur.element.proj_z, L,
                            cur.element.length_xz, v);
            kel::vrmat(R, v, out);
        }
        if (eccentric) {
            out[3] += load.ey * out[2] - load.ez * out[1];
            out[4] += load.ez * out[0] - load.ex * out[2];
            out[5] += load.ex * out[1] - load.ey * out[0];
        }
        std::copy(out, out + 6, v);
    };
    auto inside = [&](double x) { return x > 0.0 && x < L; };
    // A piece varying linearly from P at a to Q at b, both within the
    // element: an end inside the element breaks it there.
    auto loadPiece = [&](double a, double b, double* P, double* Q) {
        if (inside(a)) ++cur.element.break_count;
        if (inside(b)) ++cur.element.break_count;
        makeLocal(P, sys);
        makeLocal(Q, sys);
        routines.linear(a, b, P, Q, f);
    };

    switch (type) {
    case 0: {
        if (load.dist_list.empty()) return false;
        double V[6];
        std::copy(load.load_value + 1, load.load_value + 7, V);
        makeLocal(V, sys == 2 ? 0 : sys);
        bool any = false;
        kel::forEachLoadPosition(load.dist_list.c_str(), [&](double p) {
            const double x = at(p);
            // A load exactly at the joint of two segments belongs to the earlier one.
            const bool on = s == 0.0 ? x >= 0.0 && x <= L + tol : x >= tol && x <= L + tol;
            if (!on) return true;
            any = true;
            setLoadFlag(*this, cur.element);
            ++cur.element.break_count;
            if ((group == 1 || group == 2) && (x < tol || std::fabs(x - L) < tol))
                setEndLoadFlag(*this, cur.element);
            routines.point(x, V, f);
            return true;
        });
        if (!any) return false;
        break;
    }
    case 1: {
        double a = at(load.load_value[0]);
        double b = at(load.load_value[1]);
        if (b < tol || a > L - tol) return false;
        setLoadFlag(*this, cur.element);
        a = std::max(a, 0.0);
        b = std::min(b, L);
        double P[6], Q[6];
        std::copy(load.load_value + 2, load.load_value + 8, P);
        std::copy(P, P + 6, Q);
        loadPiece(a, b, P, Q);
        break;
    }
    case 2: {
        double a = at(load.load_value[0]);
        double b = at(load.load_value[1]);
        if (a > L - tol || b < tol) return false;
        setLoadFlag(*this, cur.element);
        ++cur.element.break_count;
        double P[6], Q[6];
        for (int i = 0; i < 6; ++i) {
            P[i] = load.load_value[2 + 2 * i];
            Q[i] = load.load_value[3 + 2 * i];
        }
        cutToElement(a, b, P, Q, L, tol);
        loadPiece(a, b, P, Q);
        break;
    }
    case 3: {
        ++cur.element.break_count;
        double a = at(load.load_value[0]);
        double pk = at(load.load_value[1]);
        double c = at(load.load_value[2]);
        if (a > L - tol || c < tol) return false;
        setLoadFlag(*this, cur.element);
        double peak[6];
        std::copy(load.load_value + 3, load.load_value + 9, peak);
        if (pk > tol) {
            double P[6] = {}, Q[6];
            std::copy(peak, peak + 6, Q);
            cutToElement(a, pk, P, Q, L, tol);
            a = std::clamp(a, 0.0, L);
            pk = std::clamp(pk, 0.0, L);
            // The falling piece starts from the peak as cut at this element.
            std::copy(Q, Q + 6, peak);
            loadPiece(a, pk, P, Q);
        }
        if (pk <= L - tol) {
            double P[6], Q[6] = {};
            std::copy(peak, peak + 6, P);
            cutToElement(pk, c, P, Q, L, tol);
            c = std::clamp(c, 0.0, L);
            loadPiece(pk, c, P, Q);
        }
        break;
    }
    case 4: {
        // An initial elongation (or strain) of a member held between fixed ends.
        double d = load.load_value[0] * routines.axialRigidity();
        if (dist == 0) {
            if (Lref == 0.0) return false;
            d /= Lref;
        }
        f[2] += d;
        f[8] -= d;
        break;
    }
    default:
        return false;
    }
    return true;
}

int FrameAnalysis::addMemberLoad(const kel::ElementWork& cur, BFile& geometry, const double f[12], double** work,
                             const double* factors, kel::HeldLoadColumns* held) {
    const el_loads& load = cur.load;
    const int rows = std::max(run().maxElementDofs, 12);
    kel::matzero(work, static_cast<unsigned>(rows), static_cast<unsigned>(results().loadCaseCount));
    if (run().pdeltaCycle == 0) {
        // The element's load columns, held for the stage's loads or, alone,
        // read and written back for this one.
        const int c = results().loadCaseCount;
        std::optional<kel::HeldLoadColumns> alone;
        if (held == nullptr || held->columnCount() != c) held = &alone.emplace(geometry, c);
        kel::HeldLoadColumns::Block* block = held->block(static_cast<unsigned long>(cur.element.nt2_record), rows);
        if (block == nullptr) return -1;
        const int n = block->rows;
        if (n < 12 || n > rows) {
            log_err(results().screenStrings[365]);
            return -1;
        }
        const std::size_t width = static_cast<std::size_t>(c);
        for (int i = 0; i < n; ++i)
            std::copy_n(block->values.data() + static_cast<std::size_t>(i) * width, width, work[i]);
        // Time-function loads belong to a dynamic time-history solution,
        // which this program refuses before any stage runs.
        if (!load.caselist.empty() && load.caselist[0] == '0') return 1;
        forEachCase(load.caselist, c, [&](int k) {
            for (int i = 0; i < 12; ++i) work[i][k - 1] += f[i];
        });
        for (int i = 0; i < n; ++i)
            std::copy_n(work[i], width, block->values.data() + static_cast<std::size_t>(i) * width);
        block->changed = true;
        return alone && !alone->writeBack() ? -1 : 1;
    }

    const int n = kel::stages::readLoadRecordCount(*this, geometry, cur.element, 12, rows);
    if (n < 0) return -1;
    forEachCase(load.caselist, results().loadCaseCount, [&](int k) {
        for (int i = 0; i < 12; ++i) work[i][k - 1] += f[i];
    });
    std::vector<double>& current = run().matrices.fixedEndSum;
    current.assign(static_cast<std::size_t>(n), 0.0);
    if (geometry.sqread(current.data(), static_cast<unsigned long>(n)) < 0) return -1;
    for (int k = 0; k < results().loadCaseCount; ++k) {
        if (factors == nullptr || factors[k] == 0.0) continue;
        for (int i = 0; i < n; ++i) current[static_cast<std::size_t>(i)] += factors[k] * work[i][k];
    }
    if (geometry.sqskip(-static_cast<long>(n)) < 0) return -1;
    if (geometry.sqwrite(current.data(), static_cast<unsigned long>(n)) < 0) return -1;
    return 1;
}
