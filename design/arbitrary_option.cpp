#include "design/arbitrary_option.h"

#include "codes/settings_text.h"
#include "model/structure.h"

#include <ostream>

ArbitraryOption::ArbitraryOption(Project* project) : DesignOption(MATL_ARBITRARY, project) {
    sectionToCheck = "3.125x12";
}

ArbitraryOption::~ArbitraryOption() = default;

void ArbitraryOption::setData(const std::string& members, const std::string& checkSection,
                              const std::string& type) {
    countChange(memberList, members);
    countChange(sectionToCheck, checkSection);
    countChange(typeName, type);
    memberList = members;
    sectionToCheck = checkSection;
    typeName = type;
}

void ArbitraryOption::Read(const char* key, const char* value) {
    if (ReadCommon(key, value) || !key) return;
    if (kel::sameText(key, "TypeName")) typeName = value ? value : "";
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

// --- member design ------------------------------------------------------------------
// The member record, the user material file and the section database belong
// to the design run; an option that has reported nothing holds no record.

void ArbitraryOption::ClearSectionList() {}
void ArbitraryOption::SetSectionList(const char* /*sectionName*/) {}
int ArbitraryOption::GetBestSection() {
    return 0;
}
int ArbitraryOption::OkToPrint(int /*solution*/) {
    return 1;
}
int ArbitraryOption::IsMemberOk(int /*solution*/) {
    return 1;
}
const char* ArbitraryOption::MemberName(int /*solution*/) {
    return "";
}
void ArbitraryOption::UpdateProperties(FILE* /*designFile*/, int /*optionNumber*/, int /*elementCount*/) {}
int ArbitraryOption::ReadMemberDesign(FILE* /*designFile*/, int /*member*/, int /*optionNumber*/) {
    return -1;
}
int ArbitraryOption::GetNumberOfSols() {
    return 0;
}
void ArbitraryOption::SetMemberDesign(int, int, double, int, int, int, int, int, double) {}
void ArbitraryOption::SetMemberDetails(int, double, int, int, double, double) {}
void ArbitraryOption::Design(FILE*, int, int, double****, int, int*) {}
void ArbitraryOption::editGrades(const char*, const char*, const char*) {}
void ArbitraryOption::ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                                   double* thermal, double* density) {
    if (name) name[0] = '\0';
    for (double* out : {ebx, eby, ez, gx, gy, thermal, density})
        if (out) *out = 0.0;
}
void ArbitraryOption::ReadSection(char* name, double* width, double* depth, double* area, double* ix,
                                  double* iy, double* ixy, double* cw, double* torsion, double* sx,
                                  double* sy, double* sfx, double* sfy) {
    if (name) name[0] = '\0';
    for (double* out : {width, depth, area, ix, iy, ixy, cw, torsion, sx, sy, sfx, sfy})
        if (out) *out = 0.0;
}
