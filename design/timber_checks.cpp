// Strength and serviceability checks of a timber candidate: combined tension
// and bending (NDS 3.9-1, 3.9-2), combined compression and bending (NDS
// 3.9-3), shear with torsion, deflection and bearing. Ratios are demand over
// design value, kept in hundredths per span or support.

#include "core/text_routines.h"
#include "design/timber_option.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using timber::guard;

namespace {

constexpr double RatioCap = 100.0;

// A ratio in hundredths, rounded, but never across the limit the check
// holds it to: a ratio that fails shows above the limit (1.004 against 1.0 is
// 101, not the 100 that the report marks as passing), one that passes shows
// at or below it.
// A ratio shown in hundredths (h) that fails its limit shows above it.
double failingAboveLimit(double h, double ratio, double limit) {
    const double shownLimit = limit * 100.0;
    return ratio > limit && h <= shownLimit ? std::floor(shownLimit) + 1.0 : h;
}

short hundredths(double ratio, double limit) {
    const double shownLimit = limit * 100.0;
    const double h = std::floor(ratio * 100.0 + 0.5);
    if (ratio <= limit && h > shownLimit) return static_cast<short>(std::floor(shownLimit));
    return static_cast<short>(failingAboveLimit(h, ratio, limit));
}

double capped(double ratio) {
    return std::min(ratio, RatioCap);
}

// A stored ratio (hundredths) is replaced by a larger one.
bool exceeds(double ratio, short stored) {
    return ratio > stored * 0.01;
}

void setText(char (&field)[35], const char* text) {
    std::strncpy(field, text, sizeof field - 1);
    field[sizeof field - 1] = '\0';
}

// One stress entry of the record: demand, design value, position, envelope
// and ratio of one solution and span.
struct Entry {
    float& demand;
    float& design;
    float& position;
    short& comb;
    short& ratio;
    double limit;
    void set(double d, double D, double at, int j, double r) const {
        demand = static_cast<float>(d);
        design = static_cast<float>(D);
        position = static_cast<float>(at);
        comb = static_cast<short>(j + 1);
        ratio = hundredths(capped(r), limit);
    }
    // The ratio rules: replaced only by a larger ratio.
    void raise(double d, double D, double at, int j, double r) const {
        if (exceeds(capped(r), ratio)) set(d, D, at, j, r);
    }
    // The entry of the check that governs now, unless an earlier combination
    // gave this check a larger ratio: each check shows its own worst
    // combination (a stud's fc/F'c under dead load alone, C_D 0.9, is larger
    // than under dead load and wind, C_D 1.6, which governs the member).
    void governing(double d, double D, double at, int j, double r) const {
        if (!(ratio * 0.01 > capped(r) + 0.00005)) set(d, D, at, j, r);
    }
};

Entry faEntry(tdes& r, int s, int k, double limit) {
    return {r.fa[s][k], r.Fa[s][k], r.fa_loc[s][k], r.axcomb[s][k], r.axratio[s][k], limit};
}
Entry fbxEntry(tdes& r, int s, int k, double limit) {
    return {r.fbx[s][k], r.Fbx[s][k], r.fbx_loc[s][k], r.fbxcomb[s][k], r.fbxratio[s][k], limit};
}
Entry fbyEntry(tdes& r, int s, int k, double limit) {
    return {r.fby[s][k], r.Fby[s][k], r.fby_loc[s][k], r.fbycomb[s][k], r.fbyratio[s][k], limit};
}
Entry fvxEntry(tdes& r, int s, int k, double limit) {
    return {r.fvx[s][k], r.Fvx[s][k], r.fvx_loc[s][k], r.fvxcomb[s][k], r.fvxratio[s][k], limit};
}
Entry fvyEntry(tdes& r, int s, int k, double limit) {
    return {r.fvy[s][k], r.Fvy[s][k], r.fvy_loc[s][k], r.fvycomb[s][k], r.fvyratio[s][k], limit};
}

bool validSlot(int slot, int span) {
    return slot >= 0 && slot < tdes::Solutions && span >= 0 && span < tdes::Spans;
}

} // namespace

void TimberOption::fail(int slot, double ratio, bool tolerance) {
    const double limit = tolerance ? ratioLimit() : factorOfSafety;
    if (ratio > limit) memberDesign.status[slot] = 0;
}

void TimberOption::recordFactors(int slot, int span, const TimberFactorSet& f) {
    auto thousandths = [](double factor) {
        const double rounded = std::round(factor * 1000.0) / 1000.0;
        return static_cast<short>(rounded * 1000.0 + 0.0001);
    };
    short* c = memberDesign.c[slot][span];
    c[0] = thousandths(f.CD);
    c[1] = thousandths(f.CFb);
    c[2] = thousandths(f.CFt);
    c[3] = thousandths(f.CFc);
    for (int i = 0; i < 6; ++i) c[4 + i] = thousandths(f.CM[i]);
    c[10] = 1000;
    c[11] = thousandths(f.CL);
    c[12] = thousandths(f.Cv);
    c[13] = thousandths(f.Cfu);
    c[14] = thousandths(f.Cr);
    c[16] = 1000;
    c[17] = thousandths(f.Cpx);
    c[18] = thousandths(f.Cpy);
    c[19] = thousandths(f.shear);
    c[20] = 1000;
    float* v = memberDesign.spanvalue[slot][span];
    v[0] = static_cast<float>(f.RB);
    v[1] = static_cast<float>(f.FcEx);
    v[2] = static_cast<float>(f.FcEy);
    v[3] = static_cast<float>(f.FbE);
    v[4] = static_cast<float>(f.FcStar);
    v[5] = static_cast<float>(f.slendernessX);
    v[6] = static_cast<float>(f.slendernessY);
    memberDesign.gradevalue[slot][11] = static_cast<float>(f.KcE);
    memberDesign.gradevalue[slot][12] = static_cast<float>(f.c);
}

// NDS 3.9-3 with the axial stress `stress` (compression by magnitude), and
// for loads set off the axis NDS 15.4-1: their bending stress fc (6 e / d)
// counts in whole with that of the side loads and takes 1 + 0.234 fc / FcE,
// the extra moment of the column's deflection under the end moment, which
// 3.9-3's amplifier alone understates (about the weak axis also
// + 0.234 ((fb1 + fc (6 e1 / d1)) / FbE)^2).
//
// At a higher stress than the check's own, as when the capacity is sought,
// the axial loads keep their eccentricities, so their fc (6 e / d) grows
// with the stress. The side loads' bending is known apart from it only by
// magnitude, so the growth is added to the whole: exact where the two bend
// alike, more than the loads make where they oppose. Below the check's
// stress the bending is held, so the ratio keeps growing with the stress.
double TimberOption::CompressionTerms::ratio(double stress) const {
    double value = stress / guard(fc);
    if (bending) value *= value;
    const double scale = axial >= 0.0001 ? stress / axial : 1.0;
    const double change = std::max(scale - 1, 0.0);
    const double bendingX = afbx + missingX + eccentricX * change;
    const double bx = bendingX + eccentricX * scale * 0.234 * stress / guard(fcEx);
    if (stress < fcEx)
        value += bx / guard(fbxD * (1 - stress / guard(fcEx)));
    else
        return RatioCap;
    if (afby >= 0.0001 || eccentricY >= 0.0001) {
        // The strong axis' bending takes the weak axis' stiffness away as
        // it nears FbE: the eccentric moment about the weak axis grows by
        // 0.234 (fb1 / FbE)^2 besides 0.234 fc / FcE.
        const double strong = (bendingX / guard(fbE)) * (bendingX / guard(fbE));
        const double by = afby + missingY + eccentricY * change +
                          eccentricY * scale * 0.234 * (stress / guard(fcEy) + strong);
        const double t = 1 - stress / guard(fcEy) - strong;
        // No positive amplification left: the member buckles sideways.
        if (t <= 0) return RatioCap;
        value += by / guard(fbyD * t);
    }
    return capped(value);
}

// The axial stress at which the interaction reaches 1. The ratio grows with
// the stress (the amplifiers only grow toward FcE, where it is capped), so
// the root is bracketed and halved down to a ten-billionth of itself: a post
// without bending then reports F'c x A, as the allowable it prints. Stepping
// down in whole psi left it up to 1 psi times the area short of that.
double TimberOption::CompressionTerms::capacityStress() const {
    const auto at = [this](double stress) { return ratio(std::min(stress, fcEx)); };
    if (!(at(0) < 1)) return 0;
    double below = 0, above = 100;
    while (at(above) < 1) {
        below = above;
        above *= 2;
        // No stress short of this takes the ratio to 1: nothing real is that strong.
        if (above > 1e9) return below;
    }
    for (int halvings = 0; halvings < 200 && above - below > 1e-10 * above; ++halvings) {
        const double middle = 0.5 * (below + above);
        (at(middle) < 1 ? below : above) = middle;
    }
    return below;
}

void TimberOption::settleAxialCapacities() {
    if (validSlot(deferredSlot, 0))
        for (int k = 0; k < tdes::Spans; ++k)
            if (capacityPending[static_cast<std::size_t>(k)])
                memberDesign.AxialCapactity[deferredSlot][k] = static_cast<float>(
                    std::max(pendingCapacity[static_cast<std::size_t>(k)].capacityStress(), 0.0) *
                    memberDesign.area[deferredSlot]);
    capacityPending.fill(false);
    deferAxialCapacity = false;
    deferredSlot = -1;
}

void TimberOption::CheckAxialTension(int slot, int j, int span, double fa, double ft, double fbx, double fby,
                                     double fbxStar, double fbxStarNeg, double fbyStar, double fbx2Star,
                                     double fby2Star, double position, const TimberFactorSet& f) {
    if (!validSlot(slot, span)) return;
    tdes& r = memberDesign;
    if (fbx < 0) {
        // Bent the other way, the face in tension is the one the grade
        // gives its own value for (Fbx- of an unbalanced glulam layup,
        // whatever the user named its class; equal to Fbx where the grade
        // gives none). It holds in both equations; F**bx differs from F*bx
        // by CL and CV alone, which the faces share.
        fbx2Star *= fbxStarNeg / guard(fbxStar);
        fbxStar = fbxStarNeg;
    }
    const double afa = std::fabs(fa), afbx = std::fabs(fbx), afby = std::fabs(fby);
    const double area = r.area[slot];
    const double limit = ratioLimit();
    const Entry faE = faEntry(r, slot, span, limit), fbxE = fbxEntry(r, slot, span, limit),
                fbyE = fbyEntry(r, slot, span, limit);

    // NDS 3.9-1: tension and bending together.
    const double r1 = capped(afbx / guard(fbxStar) + afa / guard(ft) + afby / guard(fbyStar));
    if (exceeds(r1, r.critical_ratio[slot][span])) {
        recordFactors(slot, span, f);
        r.critical_ratio[slot][span] = hundredths(r1, ratioLimit());
        r.critical_comb[slot][span] = static_cast<short>(j + 1);
        setText(r.critical_equation[slot][span], "combined stress NDS 3.9-1");
        r.AxialCapactity[slot][span] = static_cast<float>(
            std::max(0.0, area * ft * (1 - afbx / guard(fbxStar) - afby / guard(fbyStar))));
        capacityPending[static_cast<std::size_t>(span)] = false;
        fbxE.set(fbx, fbxStar, position, j, afbx / guard(fbxStar));
        fbyE.set(fby, fbyStar, position, j, afby / guard(fbyStar));
        faE.set(fa, ft, position, j, afa / guard(ft));
    }
    faE.raise(fa, ft, position, j, fa / guard(ft));
    fbxE.raise(fbx, fbxStar, position, j, afbx / guard(fbxStar));
    fbyE.raise(fby, fbyStar, position, j, afby / guard(fbyStar));

    // NDS 3.9-2: the net compression of the bending face, with beam stability,
    // about each axis in turn (afb the bending stress, fb2Star F**b of the axis).
    const auto netCompression = [&](double afb, double fb2Star, const Entry& fbE, bool strongAxis) {
        if (!(fa >= 0.0001 && fa < afb)) return 0.0;
        const double ratio = capped((afb - fa) / guard(fb2Star));
        if (exceeds(ratio, r.critical_ratio[slot][span])) {
            recordFactors(slot, span, f);
            r.critical_ratio[slot][span] = hundredths(ratio, ratioLimit());
            r.critical_comb[slot][span] = static_cast<short>(j + 1);
            char limitText[32] = "combined stress NDS 3.9-2";
            if (strongAxis && f.RB > beamSlendernessLimit && ratio > ratioLimit())
                std::snprintf(limitText, sizeof limitText, "RB > %g", beamSlendernessLimit);
            setText(r.critical_equation[slot][span], limitText);
            r.AxialCapactity[slot][span] = static_cast<float>(std::max(0.0, (fb2Star - afb) * area));
            capacityPending[static_cast<std::size_t>(span)] = false;
            fbE.set(afb - fa, fb2Star, position, j, ratio);
            faE.set(fa, ft, position, j, fa / guard(ft));
        }
        return ratio;
    };
    const double r2x = netCompression(afbx, fbx2Star, fbxE, true);
    const double r2y = netCompression(afby, fby2Star, fbyE, false);
    fail(slot, std::max({r1, r2x, r2y}));
}

void TimberOption::CheckAxialCompression(int slot, int j, int span, double fa, double fc, double fbx,
                                         double fby, double fbxD, double fbxDNeg, double fbyD, double fcEx,
                                         double fcEy, double fbE, double position, const TimberFactorSet& f,
                                         double eccentricX, double eccentricY, double missingX, double missingY) {
    if (!validSlot(slot, span)) return;
    tdes& r = memberDesign;
    // Negative bending puts the grade's other face in tension (see above).
    if (fbx < 0) fbxD = fbxDNeg;
    const double afa = std::fabs(fa), afbx = std::fabs(fbx), afby = std::fabs(fby);
    const double limit = ratioLimit();
    const Entry faE = faEntry(r, slot, span, limit), fbxE = fbxEntry(r, slot, span, limit),
                fbyE = fbyEntry(r, slot, span, limit);
    bool failed = false;

    // Varo-Lam: the published negative-moment capacity of the top face.
    if (timberType == TT_VAROLAM && fbx < 0) {
        const double limit = r.depth[slot] > 15.999 ? 1500.0 : 2000.0;
        const double rn = capped(fbx / -limit);
        if (exceeds(rn, r.critical_ratio[slot][span])) {
            recordFactors(slot, span, f);
            r.critical_ratio[slot][span] = hundredths(rn, ratioLimit());
            r.critical_comb[slot][span] = static_cast<short>(j + 1);
            setText(r.critical_equation[slot][span], "bending fb/Fb");
            fbxE.set(fbx, limit, position, j, rn);
            faE.set(fa, fc, position, j, afa / guard(fc));
        }
        failed = rn > ratioLimit();
    }

    // NDS 15.4-1 adds the whole fc (6 e / d) to the bending of the side loads
    // wherever the check is made, as the end moment bends the whole column.
    const double ecX = std::fabs(eccentricX), ecY = std::fabs(eccentricY);
    const bool bending = afbx >= 0.0001 || afby >= 0.0001 || ecX >= 0.0001 || ecY >= 0.0001;
    CompressionTerms terms{fc, fcEx, fcEy, fbxD, fbyD, fbE, afbx, afby, bending};
    terms.eccentricX = ecX;
    terms.eccentricY = ecY;
    terms.axial = afa;
    terms.missingX = ecX >= 0.0001 ? std::clamp(missingX, 0.0, ecX) : 0.0;
    terms.missingY = ecY >= 0.0001 ? std::clamp(missingY, 0.0, ecY) : 0.0;
    // The bending the check takes is the one shown: the side loads' with
    // the whole fc (6 e / d).
    const double shownX = fbx < 0 ? fbx - terms.missingX : fbx + terms.missingX;
    const double shownY = fby < 0 ? fby - terms.missingY : fby + terms.missingY;
    const double ratio = terms.ratio(afa);
    if (exceeds(ratio, r.critical_ratio[slot][span])) {
        recordFactors(slot, span, f);
        r.critical_ratio[slot][span] = hundredths(ratio, ratioLimit());
        r.critical_comb[slot][span] = static_cast<short>(j + 1);
        // A member past the slenderness limit is named by the limit: its
        // axial value is 0 because the standard forbids it, not because it
        // buckles at the load.
        const bool pastLimit = f.slendernessLimit > 0 && afa >= 0.0001;
        char limitText[24] = "";
        if (pastLimit) std::snprintf(limitText, sizeof limitText, "le/d > %d", f.slendernessLimit);
        // So is a beam whose edge in compression is too slender to be
        // allowed at all: its F'b is nil because of the limit, and nothing
        // about axial force or buckling under the load says why.
        const bool pastBeamLimit = !pastLimit && f.RB > beamSlendernessLimit && afbx >= 0.0001 && ratio > limit;
        if (pastBeamLimit) std::snprintf(limitText, sizeof limitText, "RB > %g", beamSlendernessLimit);
        // Loads set off the axis took their fc (6 e / d) amplified as the
        // equation for eccentric loads has it: the check is named by it.
        const bool eccentric = ecX >= 0.0001 || ecY >= 0.0001;
        const char* text = pastLimit || pastBeamLimit   ? limitText
                           : ratio >= RatioCap          ? "buckling fa > FcE"
                           : afa >= 0.0001 && !bending  ? "axial fa/Fa"
                           : afa >= 0.0001 && eccentric ? "combined stress NDS 15.4-1"
                           : afa >= 0.0001              ? "combined stress NDS 3.9-3"
                                                        : "bending fb/Fb";
        setText(r.critical_equation[slot][span], text);
        if (deferAxialCapacity && slot == deferredSlot) {
            capacityPending[static_cast<std::size_t>(span)] = true;
            pendingCapacity[static_cast<std::size_t>(span)] = terms;
        } else {
            r.AxialCapactity[slot][span] = static_cast<float>(std::max(terms.capacityStress(), 0.0) * r.area[slot]);
        }
        faE.governing(fa, fc, position, j, afa / guard(fc));
        fbxE.governing(shownX, fbxD, position, j, std::fabs(shownX) / guard(fbxD));
        fbyE.governing(shownY, fbyD, position, j, std::fabs(shownY) / guard(fbyD));
    }
    double axialRatio = afa / guard(fc);
    if (axialRatio < 8.65e-18) axialRatio = 0;
    faE.raise(fa, fc, position, j, axialRatio);
    fbxE.raise(shownX, fbxD, position, j, std::fabs(shownX) / guard(fbxD));
    fbyE.raise(shownY, fbyD, position, j, std::fabs(shownY) / guard(fbyD));
    if (failed) memberDesign.status[slot] = 0;
    fail(slot, ratio);
}

void TimberOption::CheckShear(int slot, int j, int span, double fv, double fvMinor, double torsion,
                              double fvD, double fvMinorD, double position, int /*plies*/,
                              double shearCantReinf, double cd) {
    if (!validSlot(slot, span)) return;
    tdes& r = memberDesign;
    // Torsional shear is allowed a third of the larger shear value.
    const double ft = std::max(fvD, fvMinorD) / 3.0;
    double rv = std::fabs(torsion) / guard(ft) + std::fabs(fv) / guard(fvD);
    double capacity = fvD;
    const bool leftCantilever = span == 0 && r.isleftcant;
    const bool rightCantilever = span == r.numspans - 1 && r.isrightcant;
    if (StressTypeFlag == FORCE_GRADE && shearCantReinf != 0 && std::fabs(fv) >= 199.9999 &&
        (leftCantilever || rightCantilever)) {
        short& units = leftCantilever ? r.lcantplys[slot] : r.rcantplys[slot];
        const double depth = r.depth[slot];
        short needed = 1;
        capacity = fvD + cd * shearCantReinf * depth;
        if (std::fabs(fv) / guard(capacity) > ratioLimit()) {
            needed = 2;
            capacity = fvD + 2 * cd * shearCantReinf * depth;
        }
        units = std::max(units, needed);
        rv = std::fabs(fv) / guard(capacity);
    }
    rv = capped(rv);
    // Shear along local y is the strong-axis shear of a gravity beam.
    fvyEntry(r, slot, span, ratioLimit()).raise(fv, capacity, position, j, rv);
    if (std::fabs(fvMinor) >= 0.0001) {
        const double rm = capped(std::fabs(torsion) / guard(ft) + std::fabs(fvMinor) / guard(fvMinorD));
        fvxEntry(r, slot, span, ratioLimit()).raise(fvMinor, fvMinorD, position, j, rm);
        if (rm > ratioLimit()) {
            r.status[slot] = 0;
            return;
        }
    }
    fail(slot, rv);
}

void TimberOption::RefuseHole(int slot, int j, int span, double fv, double capacity, double position) {
    if (!validSlot(slot, span)) return;
    fvyEntry(memberDesign, slot, span, ratioLimit()).raise(fv, capacity, position, j, RatioCap);
    fail(slot, RatioCap);
}

void TimberOption::CheckDeflection(int slot, int j, int span, double totalX, double totalY, double liveX,
                                   double liveY, double /*length*/, double totalXAt, double totalYAt,
                                   double liveXAt, double liveYAt) {
    if (!validSlot(slot, span)) return;
    tdes& r = memberDesign;
    auto floor = [](double d) { return std::fabs(d) < 1e-8 ? 1e-8 : d; };
    totalX = floor(totalX);
    totalY = floor(totalY);
    liveX = floor(liveX);
    liveY = floor(liveY);
    struct Kind {
        double deflection, at, allowable;
        float& extreme;
        float& where;
        short& comb;
        short& ratio;
    };
    Kind kinds[] = {
        {totalX, totalXAt, r.totdeflx[span], r.mtldeflx[slot][span], r.tldeflxloc[slot][span],
         r.tlcombx[slot][span], r.tlratiox[slot][span]},
        {totalY, totalYAt, r.totdefly[span], r.mtldefly[slot][span], r.tldeflyloc[slot][span],
         r.tlcomby[slot][span], r.tlratioy[slot][span]},
        {liveX, liveXAt, r.lldeflx[span], r.mlldeflx[slot][span], r.lldeflxloc[slot][span],
         r.llcombx[slot][span], r.llratiox[slot][span]},
        {liveY, liveYAt, r.lldefly[span], r.mlldefly[slot][span], r.lldeflyloc[slot][span],
         r.llcomby[slot][span], r.llratioy[slot][span]},
    };
    for (Kind& k : kinds) {
        if (std::fabs(k.deflection) > std::fabs(k.extreme)) {
            k.extreme = static_cast<float>(k.deflection);
            k.where = static_cast<float>(k.at);
        }
        const double ratio = std::fabs(k.deflection) / guard(k.allowable);
        fail(slot, ratio, false);
        const double kept = capped(ratio);
        // Deflection ratios are truncated: 0.999 stays 99, never rounds to a pass
        // of 100; one past the limit never truncates back to it.
        const short truncated =
            static_cast<short>(failingAboveLimit(std::floor(kept * 100.0 + 1e-9), ratio, factorOfSafety));
        if (truncated > k.ratio) {
            k.ratio = truncated;
            k.comb = static_cast<short>(j + 1);
        }
    }
}

void TimberOption::CheckReaction(int slot, int j, int support, int axis, double demand, double capacity,
                                 double position) {
    if (slot < 0 || slot >= tdes::Solutions || support < 0 || support >= tdes::Points) return;
    tdes& r = memberDesign;
    const double ratio = capped(std::fabs(demand / guard(capacity)));
    short& stored = axis == 1 ? r.reactratioy[slot][support] : r.reactratiox[slot][support];
    const short other = axis == 1 ? r.reactratiox[slot][support] : r.reactratioy[slot][support];
    (void)j; // the reaction's envelopes are the member's, gathered by the driver
    // One demand and capacity stand for both axes of the support: those of
    // the larger ratio, so that a post's end bearing is not shown with the
    // capacity of its side reaction's smaller one.
    const double top = std::max(stored, other) * 0.01;
    const bool tiesTop = std::fabs(ratio - top) < 0.0001;
    const bool shown = (ratio > top && !tiesTop) || (tiesTop && std::fabs(demand) > std::fabs(r.fbc[slot][support]));
    const bool equal = std::fabs(ratio - stored * 0.01) < 0.0001;
    if ((equal && std::fabs(demand) > std::fabs(r.fbc[slot][support])) || ratio > stored * 0.01)
        stored = hundredths(ratio, ratioLimit());
    if (shown) {
        r.fbc[slot][support] = static_cast<float>(demand);
        r.Fbc[slot][support] = static_cast<float>(capacity);
        r.fbc_loc[slot][support] = static_cast<float>(position);
    }
    fail(slot, ratio);
}

void TimberOption::CheckIReact(int slot, int j, int support, int interior, double cd, double bearingWidth,
                               double minBearingInternal, double minBearingExternal, double ry,
                               double capacity, double fcWebInternal, double fcWebExternal,
                               double fcCantReinf, double position) {
    if (slot < 0 || slot >= tdes::Solutions || support < 0 || support >= tdes::Points) return;
    tdes& r = memberDesign;
    const double limit = ratioLimit();
    const double ary = std::fabs(ry);
    short* stiffener = support < tdes::Spans ? &r.layupreqd[slot][support] : nullptr;
    auto setStiffener = [&] {
        if (stiffener) *stiffener = 1;
    };
    if (ary / guard(capacity) > limit) {
        if (interior) {
            if (cd * fcWebInternal > capacity + 0.0001) {
                setStiffener();
                capacity = cd * fcWebInternal;
            }
        } else {
            const double withStiffener = cd * fcWebExternal;
            if (minBearingInternal > minBearingExternal) {
                if (withStiffener > capacity + 0.0001) {
                    const double w = std::clamp(bearingWidth, minBearingExternal, minBearingInternal);
                    // Capacity grows linearly with the bearing length between the
                    // two published lengths.
                    const double interpolated = capacity + (withStiffener - capacity) *
                                                               (w - minBearingExternal) /
                                                               guard(minBearingInternal - minBearingExternal);
                    capacity = interpolated;
                    if (ary / guard(capacity) > limit && w < minBearingInternal - 0.0001) {
                        setStiffener();
                        capacity = withStiffener;
                    }
                }
            } else if (withStiffener > capacity + 0.0001) {
                setStiffener();
                capacity = withStiffener;
            }
        }
    }
    if (std::fabs(fcCantReinf) >= 0.0001) {
        short* units = nullptr;
        if (support == 1 && r.isleftcant)
            units = &r.lcantplys[slot];
        else if (support == r.numspans - 1 && r.isrightcant)
            units = &r.rcantplys[slot];
        if (units) {
            if (ary / guard(capacity) > limit) {
                // Units needed to carry the rest of the reaction, bounded by what
                // the product allows; a reaction beyond that fails on bearing.
                const double needed = std::ceil((ary / factorOfSafety - capacity) / fcCantReinf - 1e-9);
                const short count = static_cast<short>(std::clamp(needed, 1.0, double(MaxCantileverUnits)));
                *units = std::max(*units, count);
            }
            capacity += fcCantReinf * *units;
        }
    }
    CheckReaction(slot, j, support, 1, ry, capacity, position);
}
