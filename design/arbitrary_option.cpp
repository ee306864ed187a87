#include "design/arbitrary_option.h"

#include "codes/settings_text.h"
#include "core/number_field.h"
#include "core/rep_error.h"
#include "design/arbitrary_type_dialog.h"
#include "design/section_values.h"
#include "design/timber_factors.h"
#include "materials/dbase.h"
#include "materials/name_tables.h"
#include "materials/section.h"
#include "model/structure.h"
#include "platform/atomic_file.h"
#include "project/text_lines.h"
#include "results/member_span_results.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

ArbitraryOption::ArbitraryOption(Project* project) : RecordedOption(MATL_ARBITRARY, project) {
    sectionToCheck = "3.125x12";
}

ArbitraryOption::~ArbitraryOption() {
    freeTypes();
}

void ArbitraryOption::setData(const std::string& members, const std::string& checkSection,
                              const std::string& type) {
    countChange(memberList, members);
    countChange(sectionToCheck, checkSection);
    countChange(typeName, type);
    memberList = members;
    sectionToCheck = checkSection;
    typeName = type;
    // Set up by the user: the solve designs with it from now on.
    active = 1;
}

void ArbitraryOption::Read(const char* key, const char* value) {
    if (ReadCommon(key, value) || !key) return;
    if (kel::iequals(key, "TypeName"))
        typeName = value ? value : "";
    else
        kel::noteUnknownKey();
}

void ArbitraryOption::Write(std::ostream& out) {
    WriteCommon(out);
    kel::settingsLine(out, "TypeName", typeName);
}

void ArbitraryOption::Copy(DesignOption* source) {
    auto* from = dynamic_cast<ArbitraryOption*>(source);
    if (!from || from == this) return;
    CopyCore(from);
    typeName = from->typeName;
}

// --- user material types --------------------------------------------------------

mdes& ArbitraryOption::memberDesign() {
    static mdes record;
    return record;
}

void ArbitraryType::GetValues(double* ebx, double* eby, double* ez, double* gx, double* gy, double* thermal,
                              double* density) const {
    const double out[7] = {Ebx.value, Eby.value,          Ez.value,     Gx.value,
                           Gy.value,  ThermalCoeff.value, Density.value};
    double* targets[7] = {ebx, eby, ez, gx, gy, thermal, density};
    for (int i = 0; i < 7; ++i)
        if (targets[i]) *targets[i] = out[i];
}

void ArbitraryType::setValues(double ebx, double eby, double ez, double gx, double gy, double thermal,
                              double density) {
    Ebx = ebx;
    Eby = eby;
    Ez = ez;
    Gx = gx;
    Gy = gy;
    ThermalCoeff = thermal;
    Density = density;
}

namespace {

constexpr double CubicInchesPerFoot = 1728.0;

bool writeWhole(const std::string& path, const std::string& text) {
    platform::AtomicFile file;
    return file.open(path) && file.write(text.data(), text.size()) && file.commit();
}

// Equal within a relative tolerance: the record keeps single precision, and
// moduli in psi and densities in lb/in^3 differ by ten orders of magnitude,
// so no absolute tolerance suits both.
bool nearlyEqual(double a, double b) {
    return std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b)) || std::fabs(a - b) < 1e-30;
}

// Keeps the signed value of larger magnitude (a stored 0 is always replaced);
// true when it was replaced.
bool keepLarger(float& stored, double value) {
    if (std::fabs(value) > std::fabs(stored) || stored == 0) {
        stored = static_cast<float>(value);
        return true;
    }
    return false;
}

double entry(const std::vector<std::vector<std::vector<double>>>& rows, int i, int j, int k) {
    if (i < 0 || j < 0 || k < 0 || i >= static_cast<int>(rows.size())) return 0.0;
    const auto& a = rows[static_cast<std::size_t>(i)];
    if (j >= static_cast<int>(a.size())) return 0.0;
    const auto& b = a[static_cast<std::size_t>(j)];
    return k < static_cast<int>(b.size()) ? b[static_cast<std::size_t>(k)] : 0.0;
}

} // namespace

std::string ArbitraryOption::typesFilePath() const {
    return materials::programFolder(PProject()) + "matl/user/user.txt";
}

ArbitraryType* ArbitraryOption::_type() {
    return currentType >= 0 && static_cast<unsigned>(currentType) < numberOfTypes ? types[currentType].get()
                                                                                  : nullptr;
}

ArbitraryType* ArbitraryOption::_type(unsigned index) {
    currentType = static_cast<int>(index);
    return _type();
}

std::string ArbitraryOption::materialName(unsigned index) const {
    return index < numberOfTypes && types[index] ? types[index]->GetMaterialName() : std::string();
}

void ArbitraryOption::addType(const std::string& name) {
    for (unsigned i = 0; i < numberOfTypes; ++i) {
        if (kel::iequals(types[i]->GetMaterialName(), name)) {
            currentType = static_cast<int>(i);
            return;
        }
    }
    if (numberOfTypes >= MaxTypes) return;
    types[numberOfTypes] = std::make_unique<ArbitraryType>(name);
    currentType = static_cast<int>(numberOfTypes++);
}

void ArbitraryOption::ReadTypes() {
    typesChanged = 0;
    const std::string path = typesFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A first start: the file begins as the shipped seed, which is in the
        // file's own format, or empty when there is none.
        const std::string folder = path.substr(0, path.rfind('/') + 1);
        std::string seed;
        std::ifstream seedFile(folder + "user_seed.txt", std::ios::binary);
        if (seedFile) {
            std::ostringstream text;
            text << seedFile.rdbuf();
            seed = text.str();
        }
        if (writeWhole(path, seed)) in.open(path, std::ios::binary);
        if (!in) {
            kel::rep_error(32816, path);
            return;
        }
    }
    std::string line, key, value;
    while (kel::readTextLine(in, line)) {
        if (line.size() > 255) line.resize(255);
        if (!kel::splitEntry(line, key, value)) continue;
        if (kel::iequals(key, "Type")) {
            addType(value);
        } else if (kel::iequals(key, "Values")) {
            std::istringstream numbers(value);
            double v[7];
            int read = 0;
            while (read < 7 && numbers >> v[read]) ++read;
            ArbitraryType* type = _type();
            if (read == 7 && type)
                type->setValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6] / CubicInchesPerFoot);
        }
    }
}

void ArbitraryOption::WriteTypes() {
    typesChanged = 0;
    std::ostringstream out;
    for (unsigned i = 0; i < numberOfTypes; ++i) {
        double v[7];
        types[i]->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
        v[6] *= CubicInchesPerFoot;
        out << "Type=" << types[i]->GetMaterialName() << "\n"
            << "Values=";
        for (int k = 0; k < 7; ++k) out << (k ? " " : "") << v[k];
        out << "\n";
    }
    const std::string path = typesFilePath();
    if (!writeWhole(path, out.str())) kel::rep_error(32816, path);
}

void ArbitraryOption::freeTypes() {
    if (typesChanged) WriteTypes();
    typesChanged = 0;
    for (auto& type : types) type.reset();
    numberOfTypes = 0;
    currentType = 0;
}

void ArbitraryOption::editGetValues(double* ebx, double* eby, double* ez, double* gx, double* gy,
                                    double* thermal, double* density) {
    double* targets[7] = {ebx, eby, ez, gx, gy, thermal, density};
    ArbitraryType* type =
        editType >= 0 && static_cast<unsigned>(editType) < numberOfTypes ? types[editType].get() : nullptr;
    double out[7] = {};
    if (type)
        out[0] = type->GetEbx(), out[1] = type->GetEby(), out[2] = type->GetEz(), out[3] = type->GetGx(),
        out[4] = type->GetGy(), out[5] = type->GetThermalCoeff(), out[6] = type->GetDensity();
    for (int i = 0; i < 7; ++i)
        if (targets[i]) *targets[i] = out[i];
}

void ArbitraryOption::editSetValues(const std::string& name, double ebx, double eby, double ez, double gx,
                                    double gy, double thermal, double density) {
    // The material is the one carrying the name, or a new one: also after the
    // material at the edit index was deleted.
    int found = -1;
    for (unsigned i = 0; i < numberOfTypes; ++i)
        if (kel::iequals(types[i]->GetMaterialName(), name)) found = static_cast<int>(i);
    if (found >= 0) {
        editType = found;
    } else {
        const unsigned before = numberOfTypes;
        addType(name);
        if (numberOfTypes == before) return; // the table is full
        editType = currentType;
        if (Structure* s = PStructure()) s->SetChanges();
    }
    ArbitraryType& type = *types[editType];
    type.setMaterialName(name);
    // A value given back as the material shows it keeps the stored value
    // behind it: 1,900,000 psi converted to kPa and back moves in its last bit.
    const auto keep = [found](double shown, double given) { return found >= 0 && shown == given; };
    if (!keep(type.GetEbx(), ebx)) type.setEbx(ebx);
    if (!keep(type.GetEby(), eby)) type.setEby(eby);
    if (!keep(type.GetEz(), ez)) type.setEz(ez);
    if (!keep(type.GetGx(), gx)) type.setGx(gx);
    if (!keep(type.GetGy(), gy)) type.setGy(gy);
    if (!keep(type.GetThermalCoeff(), thermal)) type.setThermalCoeff(thermal);
    if (!keep(type.GetDensity(), density)) type.setDensity(density);
}

void ArbitraryOption::editDelete() {
    if (editType < 0 || static_cast<unsigned>(editType) >= numberOfTypes) return;
    for (unsigned i = static_cast<unsigned>(editType); i + 1 < numberOfTypes; ++i)
        types[i] = std::move(types[i + 1]);
    types[numberOfTypes - 1].reset();
    --numberOfTypes;
    const int last = static_cast<int>(numberOfTypes) - 1;
    editType = std::max(0, std::min(editType, last));
    currentType = editType;
    editTypeName = numberOfTypes > 0 ? types[editType]->GetMaterialName() : std::string();
}

// --- member design ------------------------------------------------------------------

int ArbitraryOption::OkToPrint(int /*solution*/) {
    return 1;
}
int ArbitraryOption::IsMemberOk(int /*solution*/) {
    return 1;
}
const char* ArbitraryOption::MemberName(int solution) {
    if (solution < 0 || solution >= mdes::Solutions) solution = memberDesign().pick;
    if (solution < 0 || solution >= mdes::Solutions) solution = 0;
    return memberDesign().section_name[solution].c_str();
}
int ArbitraryOption::ReadMemberDesign(FILE* designFile, int member, int optionNumber) {
    memberDesign().zero();
    if (!designFile) return -1;
    return memberDesign().read(designFile, member, optionNumber);
}

void ArbitraryOption::SetMemberDesign(int optionNumber, int member, double /*tributaryArea*/, int propertyId,
                                      int elementGroup, int materialId, int spanCount, int isRoof,
                                      double spacing) {
    mdes& r = memberDesign();
    r.zero();
    r.setMember(optionNumber, member, propertyId, elementGroup, materialId, isRoof, spacing);
    // The record holds 15 spans; the envelopes of a longer member are read
    // for its first 15 only, never written past the arrays.
    r.numspans = static_cast<short>(std::clamp(spanCount, 1, static_cast<int>(mdes::Spans)));
}

void ArbitraryOption::SetMemberDetails(int span, double spanLength, int endCodeX, int endCodeY,
                                       double liveLoadRatio, double totalLoadRatio) {
    if (span < 0 || span >= mdes::Spans) return;
    memberDesign().setSpan(span, spanLength, endCodeX, endCodeY, liveLoadRatio, totalLoadRatio);
    memberDesign().status[0] = 1;
}

void ArbitraryOption::Design(FILE* designFile, int envelopeCount, int stationCount, double**** values,
                             int /*combinations.count()*/, int* /*combinationNumbers*/) {
    mdes& r = memberDesign();
    char name[256];
    double E[3] = {}, G[2] = {}, thermal = 0, density = 0;
    ReadMaterial(name, &E[0], &E[1], &E[2], &G[0], &G[1], &thermal, &density);
    double width = 0, depth = 0, area = 0, ix = 0, iy = 0, ixy = 0, cw = 0, torsion = 0, sx = 0, sy = 0,
           sfx = 0, sfy = 0;
    ReadSection(name, &width, &depth, &area, &ix, &iy, &ixy, &cw, &torsion, &sx, &sy, &sfx, &sfy);
    r.section_name[0] = name;
    r.status[0] = 1;
    r.num_sols = 1;
    r.pick = 0;

    const Structure* s = PStructure();
    const int spans = r.numspans;
    const double A = timber::guard(area), Sx = timber::guard(sx), Sy = timber::guard(sy);
    auto stress = [&](float& value, short& comb, float& where, double v, int e, double at) {
        if (keepLarger(value, v)) {
            comb = static_cast<short>(e + 1);
            where = static_cast<float>(at);
        }
    };
    double x0 = 0;
    for (int i = 0; values && i < spans; ++i) {
        for (int e = 0; e < envelopeCount; ++e) {
            for (int k = 0; k < 2; ++k) {
                double* const* v = values[i][e] + 6 * k;
                for (int end = 0; end < 2 && stationCount > 0; ++end) {
                    const int station = end == 0 ? 0 : stationCount - 1;
                    const double at = end == 0 ? x0 : x0 + r.spanlength[i];
                    keepLarger(r.axial[i], v[2][station]);
                    stress(r.fa[0][i], r.axcomb[0][i], r.fa_loc[0][i], v[2][station] / A, e, at);
                    keepLarger(end == 0 ? r.shearlx[i] : r.shearrx[i], v[0][station]);
                    stress(r.fvx[0][i], r.fvxcomb[0][i], r.fvx_loc[0][i], v[0][station] / A, e, at);
                    keepLarger(end == 0 ? r.shearly[i] : r.shearry[i], v[1][station]);
                    stress(r.fvy[0][i], r.fvycomb[0][i], r.fvy_loc[0][i], v[1][station] / A, e, at);
                    keepLarger(end == 0 ? r.mlx[i] : r.mrx[i], v[3][station]);
                    stress(r.fbx[0][i], r.fbxcomb[0][i], r.fbx_loc[0][i], v[3][station] / Sx, e, at);
                    keepLarger(end == 0 ? r.mly[i] : r.mry[i], v[4][station]);
                    stress(r.fby[0][i], r.fbycomb[0][i], r.fby_loc[0][i], v[4][station] / Sy, e, at);
                }
                if (s) {
                    const auto& M = k == 0 ? s->spanResults().MaxENVmaxmom : s->spanResults().MinENVmaxmom;
                    const auto& X = k == 0 ? s->spanResults().MaxENVxdist : s->spanResults().MinENVxdist;
                    keepLarger(r.mmaxx[i], entry(M, i, 0, e));
                    stress(r.fbx[0][i], r.fbxcomb[0][i], r.fbx_loc[0][i], entry(M, i, 0, e) / Sx, e,
                           x0 + entry(X, i, 0, e));
                    keepLarger(r.mmaxxy[i], entry(M, i, 1, e));
                    stress(r.fby[0][i], r.fbycomb[0][i], r.fby_loc[0][i], entry(M, i, 1, e) / Sy, e,
                           x0 + entry(X, i, 1, e));
                }
            }
        }
        x0 += r.spanlength[i];
    }

    if (s) {
        for (int p = 0; p <= spans && p < mdes::Points; ++p) {
            for (int e = 0; e < envelopeCount; ++e) {
                const double up[2] = {entry(s->spanResults().MaxENVReacts, p, e, 0),
                                      entry(s->spanResults().MaxENVReacts, p, e, 1)};
                const double down[2] = {entry(s->spanResults().MinENVReacts, p, e, 0),
                                        entry(s->spanResults().MinENVReacts, p, e, 1)};
                const short number = static_cast<short>(e + 1);
                if (up[0] > r.maxrx[p] || r.maxrx[p] == 0)
                    r.maxrx[p] = static_cast<float>(up[0]), r.maxreactcombx[0][p] = number;
                if (down[0] < r.minrx[p] || r.minrx[p] == 0)
                    r.minrx[p] = static_cast<float>(down[0]), r.minreactcombx[0][p] = number;
                if (up[1] > r.maxry[p] || r.maxry[p] == 0)
                    r.maxry[p] = static_cast<float>(up[1]), r.maxreactcomby[0][p] = number;
                if (down[1] < r.minry[p] || r.minry[p] == 0)
                    r.minry[p] = static_cast<float>(down[1]), r.minreactcomby[0][p] = number;
                // What a hanger holds up (the y reaction where none was resolved).
                const auto hanger = [&](const auto& rows) {
                    const bool resolved =
                        p < static_cast<int>(rows.size()) &&
                        e < static_cast<int>(rows[static_cast<std::size_t>(p)].size()) &&
                        rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(e)].size() > 2;
                    return entry(rows, p, e, resolved ? 2 : 1);
                };
                // A cantilever's free end hangs from nothing: it has no hanger.
                if (p == 0 && !r.isleftcant) {
                    keepLarger(r.hanger1, hanger(s->spanResults().MaxENVReacts));
                    keepLarger(r.hanger1, hanger(s->spanResults().MinENVReacts));
                }
                if (p == spans && !r.isrightcant) {
                    keepLarger(r.hanger2, hanger(s->spanResults().MaxENVReacts));
                    keepLarger(r.hanger2, hanger(s->spanResults().MinENVReacts));
                }
            }
        }
    }

    r.area[0] = static_cast<float>(area);
    r.depth[0] = static_cast<float>(depth);
    r.width[0] = static_cast<float>(width);
    r.ix[0] = static_cast<float>(ix);
    r.iy[0] = static_cast<float>(iy);
    r.ixy[0] = static_cast<float>(ixy);
    r.iz[0] = static_cast<float>(torsion);
    r.sx[0] = static_cast<float>(sx);
    r.sy[0] = static_cast<float>(sy);
    r.sfx[0] = static_cast<float>(sfx);
    r.sfy[0] = static_cast<float>(sfy);
    r.cw[0] = static_cast<float>(cw);
    r.density = static_cast<float>(density);
    r.therm = static_cast<float>(thermal);

    x0 = 0;
    for (int i = 0; s && i < spans; ++i) {
        r.mtldeflx[0][i] = r.mtldefly[0][i] = r.mlldeflx[0][i] = r.mlldefly[0][i] = 0;
        for (int e = 0; e < envelopeCount; ++e) {
            for (int d = 0; d < 2; ++d) {
                float& total = d == 0 ? r.mtldeflx[0][i] : r.mtldefly[0][i];
                short& totalComb = d == 0 ? r.tlcombx[0][i] : r.tlcomby[0][i];
                float& totalAt = d == 0 ? r.tldeflxloc[0][i] : r.tldeflyloc[0][i];
                float& live = d == 0 ? r.mlldeflx[0][i] : r.mlldefly[0][i];
                short& liveComb = d == 0 ? r.llcombx[0][i] : r.llcomby[0][i];
                float& liveAt = d == 0 ? r.lldeflxloc[0][i] : r.lldeflyloc[0][i];
                stress(total, totalComb, totalAt, entry(s->spanResults().MaxENVmaxd, i, d, e), e,
                       x0 + entry(s->spanResults().MaxENVxd, i, d, e));
                stress(total, totalComb, totalAt, entry(s->spanResults().MinENVmaxd, i, d, e), e,
                       x0 + entry(s->spanResults().MinENVxd, i, d, e));
                stress(live, liveComb, liveAt, entry(s->spanResults().MaxENVllmaxd, i, d, e), e,
                       x0 + entry(s->spanResults().MaxENVxd, i, d, e));
                stress(live, liveComb, liveAt, entry(s->spanResults().MinENVllmaxd, i, d, e), e,
                       x0 + entry(s->spanResults().MinENVxd, i, d, e));
            }
        }
        x0 += r.spanlength[i];
    }
    if (designFile) r.write(designFile);
}

void ArbitraryOption::UpdateProperties(FILE* designFile, int optionNumber, int elementCount) {
    Structure* s = PStructure();
    if (!s || !designFile || elementCount < 1) return;
    char typeName[256];
    double E[3] = {}, G[2] = {}, thermal = 0, density = 0;
    ReadMaterial(typeName, &E[0], &E[1], &E[2], &G[0], &G[1], &thermal, &density);
    mdes& r = memberDesign();
    for (const int c : ListedMembers(elementCount)) {
        if (ReadMemberDesign(designFile, c, optionNumber) != 1) continue;
        try {
            s->GetElemMatProp(c);
            const gp_mat& now = s->curMaterial;
            // The member keeps its material only when all seven values are
            // the type's; the shear moduli live in the model as Poisson's
            // ratios, compared the way SetMat derives them.
            bool same = nearlyEqual(now.wden, r.density) && nearlyEqual(now.thermal, thermal);
            for (int k = 0; same && k < 3; ++k) same = nearlyEqual(now.emod[k], E[k]);
            for (int k = 0; same && k < 2; ++k) {
                const double g = std::fabs(G[k]) < 1e-8 ? 0.0001 : G[k];
                same = nearlyEqual(now.poiss[k], std::max(E[k] / (2 * g) - 1, 0.0001));
            }
            if (!same) {
                const int id = s->countMaterials() + 1;
                s->SetMat(id, typeName, E, G, thermal, density);
                s->materials[static_cast<std::size_t>(id - 1)].SetColor(
                    ArbitraryType(typeName).GetMatlColor());
                s->SetElemMatId(c, id);
            }
            r.group = 1;
            r.elemno = static_cast<short>(c);
            const int p = r.pick >= 0 && r.pick < mdes::Solutions ? r.pick : 0;
            const gp_prop& prop = s->curProperty;
            if (r.area[p] != 0 && (std::fabs(prop.value[0] - r.area[p]) >= 0.0001 ||
                                   std::fabs(prop.value[1] - r.ix[p]) >= 0.0001 ||
                                   std::fabs(prop.value[2] - r.iy[p]) >= 0.0001)) {
                const int id = s->countProperties() + 1;
                s->SetPropA(id, r.group, -1, r.section_name[p].c_str(), r.area[p], r.ix[p], r.iy[p], r.iz[p],
                            r.ixy[p], r.sfx[p], r.sfy[p], r.cw[p]);
                r.proptype = static_cast<short>(id);
                s->SetElemPropId(c, id);
            }
        } catch (const std::invalid_argument&) {
            // A member whose material or property is not in the model, or no
            // room for another record: the member keeps what it has.
        }
    }
}

int ArbitraryOption::editGrades(const char* typeName, const char* /*className*/, const char* /*gradeName*/) {
    editType = 0;
    editTypeName = typeName ? typeName : "";
    bool known = false;
    for (unsigned i = 0; i < numberOfTypes && !known; ++i)
        if (kel::iequals(types[i]->GetMaterialName(), editTypeName)) {
            editType = static_cast<int>(i);
            known = true;
        }
    CDArbitGr dialog(this);
    if (dialog.DoModal() != platform::IDOK) return 0;
    const auto held = [this] {
        std::vector<std::pair<std::string, std::vector<double>>> materials;
        for (unsigned i = 0; i < numberOfTypes; ++i) {
            const ArbitraryType& t = *types[i];
            materials.push_back({t.GetMaterialName(),
                                 {t.GetEbxValue(), t.GetEbyValue(), t.GetEzValue(), t.GetGxValue(), t.GetGyValue(),
                                  t.GetThermalCoeffValue(), t.GetDensityValue()}});
        }
        return materials;
    };
    const auto before = held();
    // A new name confirmed as opened is added; a name typed in its place is
    // the only material the OK adds or changes.
    if (!known && kel::iequals(dialog.GetDlgItemText(CDArbitGr::IDC_NAME), editTypeName))
        addType(editTypeName);
    dialog.ApplyData();
    // A material confirmed as shown is no edit: user.txt is not rewritten.
    if (held() == before) return 0;
    typesChanged = 1;
    return 1;
}

void ArbitraryOption::ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                                   double* thermal, double* density) {
    ReadTypes();
    const ArbitraryType* chosen = nullptr;
    for (unsigned i = 0; i < numberOfTypes && !chosen; ++i)
        if (kel::iequals(types[i]->GetMaterialName(), typeName)) chosen = types[i].get();
    const ArbitraryType defaults(typeName);
    if (!chosen) chosen = &defaults;
    design_values::copyName(name, chosen->GetMaterialName());
    chosen->GetValues(ebx, eby, ez, gx, gy, thermal, density);
    freeTypes();
}

void ArbitraryOption::ReadSection(char* name, double* width, double* depth, double* area, double* ix,
                                  double* iy, double* ixy, double* cw, double* torsion, double* sx,
                                  double* sy, double* sfx, double* sfy) {
    design_values::copyName(name, sectionToCheck);
    design_values::readSection(PProject(), PStructure(), GetMaterialName(), "User", sectionToCheck,
                               {width, depth, area, ix, iy, ixy, cw, torsion, sx, sy, sfx, sfy});
}
