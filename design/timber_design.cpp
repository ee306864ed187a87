// The design of one timber member: load-duration factors per envelope, the
// member's end forces and reactions, and the check of a named section or the
// search of the section database; then the chosen sections back to the model.

#include "design/timber_option.h"

#include "codes/codes.h"
#include "core/list_parser.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "design/timber_factors.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "materials/timber_grades.h"
#include "model/structure.h"
#include "project/project.h"
#include "results/member_span_results.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

using timber::guard;

namespace {

// A check request over a member's envelopes, its section still to be filled in.
TimberCheckRequest envelopeRequest(int envelopes, int stations, double**** values, int combinations,
                                   int* numbers) {
    TimberCheckRequest q;
    q.envelopes = envelopes;
    q.stations = stations;
    q.values = values;
    q.combinations = combinations;
    q.numbers = numbers;
    return q;
}

bool near(double a, double b) {
    return std::fabs(a - b) < 0.0001;
}

int pliesOf(const Section& section) {
    if (auto* plied = dynamic_cast<const PliedSection*>(&section))
        return static_cast<int>(plied->GetNumUnits());
    return 1;
}

// NDS 1997 Supplement Table 4D grades timbers 5 in and larger by size:
// Beams and Stringers are wider than thick by more than 2 in, Posts and
// Timbers by 2 in or less, and each class has values of its own (No. 1
// Douglas Fir-Larch: Fc 925 psi as a beam or stringer, 1000 psi as a post or
// timber; Fb 1350 and 1200 psi). A grade named for one class ("No. 1-Beams",
// "No. 1-Posts") designs only the sizes of that class, so that a 6x12 post is
// never given the Fc of a post or timber; a grade named for neither designs
// every size.
bool sizeOfTheGradesClass(const std::string& grade, double width, double depth) {
    const std::string lower = kel::lowered(grade);
    const bool beams = lower.find("beams") != std::string::npos;
    const bool posts = lower.find("posts") != std::string::npos;
    if (beams == posts) return true;
    const bool wide = std::fabs(depth - width) > 2.0 + 0.0001; // in, the nominal sizes differ alike
    return beams == wide;
}

// Keeps the signed value of larger magnitude (a stored 0 is always replaced).
void keepLarger(float& stored, double value) {
    if (std::fabs(value) > std::fabs(stored) || stored == 0) stored = static_cast<float>(value);
}

// A table of one value per envelope, over every envelope of the option's
// structure with every combination counted, as a report reads it; empty
// without a structure or envelopes.
template <class Value>
std::vector<Value> overWholeStructure(const TimberOption& option, const Structure* s,
                                      std::vector<Value> (TimberOption::*table)(int, int, const int*) const) {
    if (!s || s->envelopes.count() <= 0) return {};
    return (option.*table)(s->envelopes.count(), static_cast<int>(s->combinations.size()), nullptr);
}

// One value per envelope, worked out from the load kinds its combinations
// hold (no kind without a structure).
template <class Of>
auto perEnvelope(const DesignOption& option, int envelopeCount, int combinationCount, const int* numbers,
                 Of of) {
    std::vector<decltype(of(DesignOption::LoadKinds{}))> values(
        static_cast<std::size_t>(std::max(envelopeCount, 0)));
    for (int i = 0; i < envelopeCount; ++i)
        values[static_cast<std::size_t>(i)] = of(option.EnvelopeKinds(i, combinationCount, numbers));
    return values;
}

} // namespace

void TimberOption::notFound(int slot, const std::string& name) {
    char text[300];
    std::snprintf(text, sizeof text, "%s - Not Found", name.c_str());
    memberDesign.section_name[slot < tdes::Solutions ? slot : 0] = text;
}

void TimberOption::SetMemberSupports(const std::vector<std::array<double, 3>>& start,
                                     const std::vector<std::array<double, 3>>& end) {
    supportStart = start;
    supportEnd = end;
}

bool TimberOption::GetCD(int envelopeCount, int combinationCount, const int* numbers) {
    FreeCD();
    try {
        if (envelopeCount <= 0) throw std::bad_alloc();
        CDs = loadDurationFactors(envelopeCount, combinationCount, numbers);
        windAlone = windAloneEnvelopes(envelopeCount, combinationCount, numbers);
    } catch (const std::bad_alloc&) {
        char text[120];
        std::snprintf(text, sizeof text, "Allocating Memory for %s Array %d Bytes", "GetCD", 0);
        logDesignError(text);
        return false;
    }
    return true;
}

std::vector<double> TimberOption::loadDurationFactors() const {
    return overWholeStructure(*this, PStructure(), &TimberOption::loadDurationFactors);
}

std::vector<double> TimberOption::loadDurationFactors(int envelopeCount, int combinationCount,
                                                      const int* numbers) const {
    const Structure* s = PStructure();
    // The wind and earthquake factor follows the building code of this
    // structure: 1.33 under UBC, 1.6 under the others.
    const int code = s && s->PCode() ? s->PCode()->GetBldgCode() : 0;
    const bool halvard = timberType == TT_GLB;
    const auto factorOf = [&](const LoadKinds& k) {
        const bool dead = k[2] || k[3];
        const bool construction = k[0] || k[1];
        const bool floorLive = k[4] || k[16] || k[17];
        const bool roofLive = k[7] || k[14] || k[15];
        const bool snow = k[5] || k[6] || k[18] || k[19];
        const bool quake = k[8] || k[11];
        const bool wind = k[9] || k[10] || k[12] || k[13];
        // Each envelope takes the largest factor of its combinations
        // (NDS table 2.3.2): the shortest load in it governs.
        double cd = 1.0;
        if (dead) cd = halvard ? 1.0 : 0.9;
        if (construction) cd = std::max(cd, 1.25);
        if (floorLive) cd = halvard ? 1.0 : std::max(cd, 1.0);
        if (roofLive) cd = halvard ? 1.0 : std::max(cd, 1.25);
        if (snow) cd = std::max(cd, snowFactor);
        if (quake) cd = std::max(cd, code != 0 ? 1.6 : 1.33);
        // UBC 1997 (2316.2) holds wind to the earthquake's 1.33 as well;
        // the full 1.6 of the NDS passed members 20 % over their stress.
        if (wind) cd = std::max(cd, code != 0 ? 1.6 : 1.33);
        return cd;
    };
    return perEnvelope(*this, envelopeCount, combinationCount, numbers, factorOf);
}

std::vector<char> TimberOption::windAloneEnvelopes() const {
    return overWholeStructure(*this, PStructure(), &TimberOption::windAloneEnvelopes);
}

std::vector<char> TimberOption::windAloneEnvelopes(int envelopeCount, int combinationCount,
                                                   const int* numbers) const {
    const auto aloneOf = [](const LoadKinds& k) {
        bool wind = false, other = false;
        for (int kind = 0; kind < LOAD_CASE_COUNT; ++kind) {
            if (!k[kind]) continue;
            const bool isWind = kind == 9 || kind == 10 || kind == 12 || kind == 13;
            const bool isDead = kind == 2 || kind == 3;
            wind = wind || isWind;
            other = other || (!isWind && !isDead);
        }
        return static_cast<char>(wind && !other ? 1 : 0);
    };
    return perEnvelope(*this, envelopeCount, combinationCount, numbers, aloneOf);
}

bool TimberOption::gradeRequest(const Section& section, TimberCheckRequest& q) {
    tdes& r = memberDesign;
    const int slot = r.num_sols < tdes::Solutions ? r.num_sols : tdes::Solutions - 1;
    q.name = section.GetName();
    q.width = section.GetWidthValue();
    q.depth = section.GetDepthValue();
    q.area = section.GetAreaValue();
    q.Ix = section.GetIxValue();
    q.Iy = section.GetIyValue();
    q.J = section.GetJValue();
    q.Sx = section.GetSxValue();
    q.Sy = section.GetSyValue();
    q.plies = pliesOf(section);
    q.plySpacing = 0;
    if (timber::isSpaced(timberType))
        if (auto* rect = dynamic_cast<const TimberRectSection*>(&section))
            q.plySpacing = rect->GetSpacingValue();
    TimberClass* cls = _class();
    if (StressTypeFlag == STRESS_GRADE) {
        // The grade the option names, as setGrades found it; the class's last
        // grade would check every grade of the class with one grade's values.
        TimberMaterial* grade =
            cls && editGrade >= 0 ? cls->_grade(static_cast<unsigned>(editGrade)) : nullptr;
        if (!grade) return false;
        double v[14] = {};
        grade->GetStressValues(v);
        q.FaTens = v[0], q.FaComp = v[1], q.Fbx = v[2], q.FbxNeg = v[3], q.Fvx = v[4], q.Fbrgx = v[5];
        q.Emodx = v[6], q.Fby = v[7], q.Fvy = v[8], q.Fbrgy = v[9], q.Emody = v[10], q.Emoda = v[11];
        r.density = static_cast<float>(v[12] / 1728.0);
        r.therm = static_cast<float>(grade->GetThermalCoeffValue());
        // Plies side by side wider than deep: the member is bent flat.
        if (q.plies * q.width > q.depth + 0.0001 && timberType != TT_FLAT && timberType != TT_UFLAT) {
            q.FbxNeg = q.Fby;
            std::swap(q.Fbx, q.Fby);
            std::swap(q.Fvx, q.Fvy);
            std::swap(q.Fbrgx, q.Fbrgy);
            std::swap(q.Emodx, q.Emody);
        }
        q.shearmodx = 0.06 * q.Emodx;
        q.shearmody = 0.06 * q.Emody;
        q.MinBearingLengthExternal = q.MinBearingLengthInternal = 1.5;
        q.sfx = q.sfy = 0;
        r.tf[slot] = r.tw[slot] = 0;
        return true;
    }
    // Force grades: one grade per joist size.
    if (!cls) return false;
    TimberMaterial* match = nullptr;
    for (unsigned i = 0; i < cls->GetNumGrades(); ++i) {
        auto* g = dynamic_cast<ForceGrade*>(cls->_grade(i));
        if (g && near(g->GetWidthValue(), q.width) && near(g->GetDepthValue(), q.depth)) {
            match = g;
            break;
        }
    }
    if (!match) return false;
    double v[21] = {};
    match->GetForceValues(v);
    const double n = q.plies;
    q.sfx = section.GetSFx();
    q.sfy = section.GetSFy();
    const double ei = v[13 + ForceGradeSpacing::column(r.spacing)];
    const double e = ei / guard(q.Ix) * n;
    q.Emodx = q.Emody = q.Emoda = e;
    q.JoistSeries = v[0];
    q.Kv = v[17] * n;
    q.shearmody = 0.06 * e;
    q.shearmodx = q.sfy == 0 ? 0.06 * e : q.sfy * q.Kv * 12 / guard(8 * q.area);
    q.Fb = v[3] * n;
    q.Fv = v[4] * n;
    q.FcExternal = v[5] * n;
    q.FcInternal = v[6] * n;
    q.FcWebExternalStiffener = v[7] * n;
    q.FcWebInternalStiffener = v[8] * n;
    q.MinBearingLengthExternal = v[9];
    q.MinBearingLengthInternal = v[10];
    q.ShearCantReinf = v[11] * n;
    q.FcCantReinf = v[12] * n;
    q.RepetitiveUseFactor = v[18];
    q.FaTens = q.FaComp = q.Fby = q.Fvy = q.Fbrgy = 0.0001;
    r.density = static_cast<float>(v[19] / 1728.0);
    r.therm = static_cast<float>(match->GetThermalCoeffValue());
    if (auto* joist = dynamic_cast<const TimberIJoistSection*>(&section)) {
        r.tf[slot] = static_cast<float>(joist->GetTf());
        r.tw[slot] = static_cast<float>(joist->GetTw());
    }
    return true;
}

void TimberOption::Design(FILE* out, int envelopeCount, int stationCount, double**** values,
                          int combinationCount, int* combinationNumbers) {
    tdes& r = memberDesign;
    r.num_sols = 0;
    sectionsChecked = 0;
    if (envelopeCount <= 0 || memberRefused) return;
    Structure* s = PStructure();
    if (!s) return;

    const int typesRead = readDesignTypes();
    if (typesRead != 1 || setGrades(timberTypeName, timberClassName, timberGradeName) != 1 || !_type()) {
        notFound(0, timberTypeName);
        // The member is left undesigned; the engineer must hear which name
        // the grade database lacks (a database that could not be read has
        // said so itself).
        if (typesRead == 1 && typeHasNoGrades(timberTypeName, timberClassName))
            logDesignError(noGradesMessage(timberTypeName, timberClassName));
        else if (typesRead == 1)
            logDesignError("Timber type \"" + timberTypeName + "\", class \"" + timberClassName +
                           "\", grade \"" + timberGradeName + "\" - Not Found in the grade database");
        if (out) r.write(out);
        freeDesignTypes();
        return;
    }
    GetFlags(envelopeCount, combinationCount, combinationNumbers);
    if (!GetCD(envelopeCount, combinationCount, combinationNumbers)) {
        // No factor per envelope: the member is given up, not checked with a guess.
        freeDesignTypes();
        FreeFlags();
        return;
    }
    StressTypeFlag = _type()->GetStressType();
    r.stresstype = static_cast<short>(StressTypeFlag);
    r.woodtype = timberType;
    reportHolesPastTheEnd();

    // What every candidate shares: the column length lists completed for the
    // check, the analysis stiffness and the support widths.
    AddMembersLenToLx(GetColumnLx(), GetColumnLy(), s->MemberLengthsForLx());
    const int spans = r.numspans;
    int flagX = 0, flagY = 0;
    memberEIx = s->GetElementEI(0, r.elemno, flagX);
    memberEIy = s->GetElementEI(1, r.elemno, flagY);
    memberShearFactor = flagY;
    {
        std::vector<std::array<double, 3>> start(static_cast<std::size_t>(spans)), end(start.size());
        std::vector<double*> startRows, endRows;
        for (std::size_t k = 0; k < start.size(); ++k) {
            startRows.push_back(start[k].data());
            endRows.push_back(end[k].data());
        }
        s->GetSupportWidths(r.elemno, spans, startRows.data(), endRows.data());
        SetMemberSupports(start, end);
    }

    // The member's end forces and span moments of largest magnitude.
    for (int i = 0; i < spans; ++i) {
        for (int j = 0; j < envelopeCount; ++j) {
            for (int k = 0; k < 2; ++k) {
                double* const* v = values[i][j] + 6 * k;
                keepLarger(r.axial[i], v[2][0]);
                keepLarger(r.shearlx[i], v[0][0]);
                keepLarger(r.shearly[i], v[1][0]);
                keepLarger(r.mlx[i], v[3][0]);
                keepLarger(r.mly[i], v[4][0]);
                const int last = stationCount - 1;
                keepLarger(r.axial[i], v[2][last]);
                keepLarger(r.shearrx[i], v[0][last]);
                keepLarger(r.shearry[i], v[1][last]);
                keepLarger(r.mrx[i], v[3][last]);
                keepLarger(r.mry[i], v[4][last]);
                const auto& extreme = k == 0 ? s->spanResults().MaxENVmaxmom : s->spanResults().MinENVmaxmom;
                keepLarger(r.mmaxx[i], extreme[i][0][j]);
                keepLarger(r.mmaxxy[i], extreme[i][1][j]);
            }
        }
    }
    // Reactions at every support point.
    for (int i = 0; i <= spans && i < static_cast<int>(s->spanResults().MaxENVReacts.size()); ++i) {
        for (int j = 0; j < envelopeCount && j < static_cast<int>(s->spanResults().MaxENVReacts[i].size());
             ++j) {
            const auto& mx = s->spanResults().MaxENVReacts[i][j];
            const auto& mn = s->spanResults().MinENVReacts[i][j];
            const short number = static_cast<short>(j + 1);
            if (mx[0] > r.maxrx[i] || r.maxrx[i] == 0)
                r.maxrx[i] = static_cast<float>(mx[0]), r.maxreactcombx[0][i] = number;
            if (mx[1] > r.maxry[i] || r.maxry[i] == 0)
                r.maxry[i] = static_cast<float>(mx[1]), r.maxreactcomby[0][i] = number;
            if (mn[0] < r.minrx[i] || r.minrx[i] == 0)
                r.minrx[i] = static_cast<float>(mn[0]), r.minreactcombx[0][i] = number;
            if (mn[1] < r.minry[i] || r.minry[i] == 0)
                r.minry[i] = static_cast<float>(mn[1]), r.minreactcomby[0][i] = number;
            float& hanger = i == 0 ? r.hanger1 : r.hanger2;
            // A cantilever's free end hangs from nothing: it has no hanger.
            if ((i == 0 && !r.isleftcant) || (i == spans && !r.isrightcant)) {
                // What a hanger holds up (the y reaction where none was resolved).
                for (double y : {mx.size() > 2 ? mx[2] : mx[1], mn.size() > 2 ? mn[2] : mn[1]})
                    if (std::fabs(hanger) < std::fabs(y) || hanger == 0) hanger = static_cast<float>(y);
            }
        }
    }

    TimberCheckRequest q =
        envelopeRequest(envelopeCount, stationCount, values, combinationCount, combinationNumbers);
    if (designMode == MODE_CHECK) {
        Dbase base(PProject(), s, GetMaterialName(), timberTypeName);
        int index = -1;
        if (!base.nameFound(sectionToCheck, index) || !base._sect(index)) {
            notFound(r.num_sols, sectionToCheck);
        } else if (!gradeRequest(*base._sect(index), q)) {
            // No grade of the class has this size: named as the search names
            // a section it cannot check.
            notFound(r.num_sols, sectionToCheck);
        } else if (timber::isHeavy(timberType) &&
                   !sizeOfTheGradesClass(timberGradeName, base._sect(index)->GetWidthValue(),
                                         base._sect(index)->GetDepthValue())) {
            // The grade's values are those of the other size class: a 6x10
            // checked as "No. 1-Posts" would take the posts' Ft 825 psi
            // where a beam or stringer has 675.
            notFound(r.num_sols, sectionToCheck);
            logDesignError("Member " + std::to_string(r.elemno) + ": section " + sectionToCheck +
                           " is not of the size class of grade \"" + timberGradeName +
                           "\" (NDS Table 4D: Beams and Stringers are wider than thick by more than 2 in, "
                           "Posts and Timbers by 2 in or less); check it in a grade of its class");
        } else {
            CheckSection(q);
            ++sectionsChecked;
        }
        ++r.num_sols;
    } else {
        DesignSection(envelopeCount, stationCount, values, combinationCount, combinationNumbers);
    }

    freeDesignTypes();
    FreeCD();
    FreeFlags();
    checkListsSet = false;
    if (out) r.write(out);
}

Dbase& TimberOption::designDatabase() {
    DesignSections& kept = designSections;
    Project* project = PProject();
    Structure* s = PStructure();
    const std::string material = GetMaterialName();
    const std::string file = Dbase::fileNameOf(project, material, timberTypeName);
    std::string bytes;
    const bool readable = readWholeFile(file, bytes);
    // The sections' structure is the one of their editor's entry dialogs,
    // which a search never opens: a database kept from another structure
    // searches as one read for this one.
    if (readable && kept.valid && kept.base && kept.project == project && kept.material == material &&
        kept.type == timberTypeName && kept.fileName == file && kept.bytes == bytes)
        return *kept.base;
    kept = DesignSections();
    auto base = std::make_unique<Dbase>(project, s, material, timberTypeName);
    base->sortList();
    // A database that complained is read again at the next search, which
    // complains again.
    if (readable && base->GetComplaints() == 0 && base->GetFileName() == file) {
        kept.project = project;
        kept.material = material;
        kept.type = timberTypeName;
        kept.fileName = file;
        kept.bytes = std::move(bytes);
        kept.valid = true;
    }
    kept.base = std::move(base);
    return *kept.base;
}

void TimberOption::DesignSection(int envelopeCount, int stationCount, double**** values, int combinationCount,
                                 int* combinationNumbers) {
    tdes& r = memberDesign;
    const double minDepthValue = static_cast<double>(minDepth);
    const double maxDepthValue = static_cast<double>(maxDepth) == 0 ? 120.0 : static_cast<double>(maxDepth);
    const bool force = StressTypeFlag == FORCE_GRADE;
    const double aspect = !force && aspectRatio != 0 ? static_cast<double>(aspectRatio) : 1e50;
    const Dbase& base = designDatabase();
    const int count = static_cast<int>(base.GetNumSections());
    if (count == 0) return;

    // Widths in stock, tried in the order of their texts.
    std::vector<std::string> widths;
    {
        const std::string text = widthsInStock.GetStringInternal();
        std::size_t start = 0;
        while (!text.empty() && start != std::string::npos && widths.size() < 30) {
            const std::size_t comma = widths.size() == 29 ? std::string::npos : text.find(',', start);
            std::string item =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (widths.size() < 29 && item.size() > 19) item.resize(19);
            widths.push_back(item);
            start = comma == std::string::npos ? std::string::npos : comma + 1;
        }
        if (widths.size() > 1) std::sort(widths.begin(), widths.end());
    }
    auto widthEntry = [&](std::size_t i) { return i < widths.size() ? widths[i] : std::string(); };
    const bool glulam = timber::isGlulam(timberType);

    TimberCheckRequest q =
        envelopeRequest(envelopeCount, stationCount, values, combinationCount, combinationNumbers);
    const unsigned kept = std::min(GetNumberOfDesigns(), 10u);
    int plies = timber::isSpaced(timberType) ? 2 : 1;
    double smallest = 0;
    std::size_t widthAt = 0;
    // No section holds more plies than the database's largest: a limit above
    // it (a hand-edited "MaximumPlys=1000000000") searches nothing more, and
    // must not walk the database once for every count up to it.
    int mostPlies = 0;
    for (int i = 0; i < count; ++i)
        if (const Section* section = base._sect(i)) mostPlies = std::max(mostPlies, pliesOf(*section));
    const int plyLimit = static_cast<int>(std::min<unsigned>(maxPlys, static_cast<unsigned>(mostPlies)));
    while (plies <= plyLimit) {
        double width = 0;
        if (!widths.empty()) {
            if (widthAt >= 29 || widthEntry(widthAt).empty()) break;
            kel::readNumberField(widthEntry(widthAt), width); // a width that is not a number stays 0
            ++widthAt;
        }
        bool run = false;
        for (int i = 0; i < count; ++i) {
            const Section* section = base._sect(i);
            if (!section) continue;
            const int sectionPlies = pliesOf(*section);
            if (sectionPlies != plies) {
                if (run) break;
                continue;
            }
            run = true;
            const double area = section->GetAreaValue();
            const double w = section->GetWidthValue();
            const double d = section->GetDepthValue();
            if (smallest != 0 && smallest < area) continue;
            if (!widths.empty()) {
                if (std::fabs(w - width) >= 0.0001) continue;
            } else if (glulam || timberType == TT_ORLLVL) {
                if (w <= width + 0.0001) continue;
                if (timberType == TT_ORLLVL && w > 1.7501) continue;
            }
            if (d < minDepthValue - 0.0001) continue;
            if (d / guard(w) / plies > aspect + 0.0001) continue;
            if (d > maxDepthValue + 0.0001) continue;
            if (timber::isHeavy(timberType) && !sizeOfTheGradesClass(timberGradeName, w, d)) continue;
            if (!gradeRequest(*section, q)) continue;
            const int slot = r.num_sols;
            CheckSection(q);
            ++sectionsChecked;
            if (r.status[slot] != 1) continue;
            if (static_cast<unsigned>(r.num_sols) < kept) {
                ++r.num_sols;
            } else {
                for (int k = r.num_sols - 1; k >= 0; --k) {
                    if (r.area[k] > r.area[slot]) {
                        r.CopySolution(slot, k);
                        break;
                    }
                }
                smallest = r.area[0];
                for (int k = 1; k < r.num_sols; ++k)
                    smallest = std::min(smallest, static_cast<double>(r.area[k]));
            }
            if (!widths.empty()) {
                if (glulam) break;
            } else {
                width = w;
            }
        }
        if (run) {
            if (!widths.empty()) {
                if (widthEntry(widthAt).empty()) {
                    widthAt = 0;
                    ++plies;
                }
            } else {
                ++plies;
            }
        } else if (!widths.empty()) {
            if (widthAt >= 29) {
                widthAt = 0;
                ++plies;
            }
        } else {
            ++plies;
        }
    }
    r.pick = 0;
    for (int i = 1; i < r.num_sols; ++i)
        if (r.area[i] < r.area[r.pick]) r.pick = static_cast<short>(i);
}

namespace {

bool sameValue(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The id (1-based) of the first of the `inUse` records that `same` accepts,
// else the next free one; 0 when the array has no room for another, which
// is logged for the member as "No Room for Another <kind>".
template <typename Records, typename Same>
int recordIdFor(TimberOption& option, const Records& records, int inUse, int capacity, Same same, int member,
                const char* kind) {
    for (int i = 0; i < inUse; ++i)
        if (same(records[static_cast<std::size_t>(i)])) return i + 1;
    if (inUse + 1 <= capacity) return inUse + 1;
    char text[200];
    std::snprintf(text, sizeof text, "Member %d: No Room for Another %s (%d In Use)", member, kind, inUse);
    option.logDesignError(text);
    return 0;
}

} // namespace

void TimberOption::UpdateProperties(FILE* designFile, int optionNumber, int highest) {
    Structure* s = PStructure();
    if (!s || !designFile || highest < 1) return;
    tdes& r = memberDesign;
    for (const int m : ListedMembers(highest)) {
        if (ReadMemberDesign(designFile, m, optionNumber) == -1 || r.num_sols == 0) continue;
        const int p = r.pick >= 0 && r.pick < tdes::Solutions ? r.pick : 0;
        std::string name = r.section_name[p];
        char text[200];
        try {
            s->GetElemMatProp(m);
            section.reset();
            const TimberMaterial kind(GetMaterialName(), STRESS_GRADE);
            if (std::fabs(r.modx[p]) >= 0.0001) {
                const double E[3] = {r.modx[p], r.mody[p], r.modz[p]};
                const double G[2] = {r.shearmodx[p], r.shearmody[p]};
                // A pass that designs the same grade again takes the record
                // it made before instead of growing the array every pass.
                const int id = recordIdFor(
                    *this, s->materials, s->countMaterials(), s->GetMaterialCapacity(),
                    [&](const gp_mat& mat) {
                        return mat.name == GetMaterialName() && sameValue(mat.emod[0], E[0]) &&
                               sameValue(mat.emod[1], E[1]) && sameValue(mat.emod[2], E[2]) &&
                               sameValue(mat.thermal, r.therm) && sameValue(mat.wden, r.density) &&
                               mat.colour == kind.GetMatlColor();
                    },
                    m, "Material");
                if (id == 0) continue;
                s->SetMat(id, GetMaterialName(), E, G, r.therm, r.density);
                s->materials[static_cast<std::size_t>(id - 1)].SetColor(kind.GetMatlColor());
                s->SetElemMatId(r.elemno, id);
                r.mattype = static_cast<short>(id);
            }
            if (r.status[p] == 0) name += " N.G.";
            const double v[8] = {r.area[p], r.ix[p], r.iy[p], r.iz[p], r.ixy[p], r.sfx[p], r.sfy[p], r.cw[p]};
            const int id = recordIdFor(
                *this, s->properties, s->countProperties(), s->GetPropertyCapacity(),
                [&](const gp_prop& prop) {
                    bool equal =
                        prop.designation == name && prop.group == r.group && prop.section_id == optionNumber;
                    for (int j = 0; equal && j < 8; ++j) equal = sameValue(prop.value[j], v[j]);
                    return equal;
                },
                m, "Property");
            if (id == 0) continue;
            s->SetPropA(id, r.group, optionNumber, name.c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                        v[7]);
            r.proptype = static_cast<short>(id);

            // The option's section object: the chosen section of this member.
            std::shared_ptr<Section> made;
            if (r.stresstype != 0) {
                auto joist = std::make_shared<TimberIJoistSection>(PProject(), s);
                joist->SetDepthValue(r.depth[p]);
                joist->SetWidthValue(r.width[p]);
                joist->SetTf(r.tf[p]);
                joist->SetTw(r.tw[p]);
                joist->setNumUnits(static_cast<unsigned>(std::max<short>(r.numberunits[p], 1)));
                made = joist;
            } else {
                std::shared_ptr<TimberRectSection> rect;
                if (r.woodtype == TT_SPACED || r.woodtype == TT_USPACED) {
                    rect = std::make_shared<TimberSpacedRectSection>(PProject(), s);
                    SectionDepth gap;
                    gap = static_cast<double>(r.plyspacing[p]);
                    rect->SetSpacing(gap.conv());
                } else {
                    rect = std::make_shared<TimberRectSection>(PProject(), s);
                    rect->setNumUnits(static_cast<unsigned>(std::max<short>(r.numberunits[p], 1)));
                }
                rect->SetDepthValue(r.depth[p]);
                rect->SetWidthValue(r.width[p]);
                made = rect;
            }
            made->calcProperties();
            section = made;
            s->SetElemPropId(r.elemno, id);
        } catch (const std::invalid_argument&) {
            std::snprintf(text, sizeof text, "Member %d: Its Material or Property Is Not in the Model", m);
            logDesignError(text);
        }
    }
}
