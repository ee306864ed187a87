#include "design/section_values.h"

#include "core/units.h"
#include "design/timber_option.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cstring>

namespace design_values {

void copyName(char* out, const std::string& name) {
    if (!out) return;
    const std::size_t n = std::min<std::size_t>(name.size(), 255);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

const Section* findSection(Dbase& base, const std::string& sectionName) {
    // The name of the display system first; then the other system's: an
    // option keeps the name its section was chosen by, and the units shown
    // may have changed since. A section not found would be designed with
    // the properties of a blank one. A blank name names none: a database
    // may hold sections without a name in one system.
    if (sectionName.empty()) return nullptr;
    for (const bool shown : {true, false})
        for (unsigned i = 0; i < base.GetNumSections(); ++i) {
            const Section* s = base._sect(static_cast<int>(i));
            if (!s || s->IsDeleted()) continue;
            const std::string& name =
                shown ? s->GetName() : (Units::GetIOSystem() == SI ? s->GetUSName() : s->GetSIName());
            if (kel::iequals(name, sectionName)) return s;
        }
    return nullptr;
}

std::string shownSectionName(Structure* structure, DesignOption* option, const std::string& designation) {
    auto* timber = dynamic_cast<TimberOption*>(option);
    if (timber == nullptr || designation.empty()) return designation;
    static const std::string failing = " N.G.";
    const bool fails = designation.size() > failing.size() &&
                       designation.compare(designation.size() - failing.size(), failing.size(), failing) == 0;
    const std::string name = fails ? designation.substr(0, designation.size() - failing.size()) : designation;
    const Dbase::QuietReading quiet;
    Dbase base(timber->GetProject(), structure, timber->GetMaterialName(), timber->GetTimberTypeName());
    const Section* section = findSection(base, name);
    if (section == nullptr || section->GetName().empty()) return designation;
    return section->GetName() + (fails ? failing : std::string());
}

std::string sectionNameToStore(Project* project, Structure* structure, const std::string& materialName,
                               const std::string& databaseName, const std::string& shown,
                               const std::string& stored) {
    if (kel::iequals(shown, stored)) return shown;
    Dbase base(project, structure, materialName, databaseName);
    const Section* section = findSection(base, shown);
    return section && section == findSection(base, stored) ? stored : shown;
}

void readSection(Project* project, Structure* structure, const std::string& materialName,
                 const std::string& databaseName, const std::string& sectionName,
                 double* const (&targets)[12]) {
    const ArbitrarySection scratch(project, structure);
    const Section* chosen = &scratch;
    Dbase base(project, structure, materialName, databaseName);
    if (const Section* named = findSection(base, sectionName)) chosen = named;
    // Internal units whether or not the section was found, so that a caller
    // never mixes display and internal values.
    const double out[12] = {chosen->GetWidthValue(), chosen->GetDepthValue(), chosen->GetAreaValue(),
                            chosen->GetIxValue(),    chosen->GetIyValue(),    chosen->GetIxyValue(),
                            chosen->GetCwValue(),    chosen->GetJValue(),     chosen->GetSxValue(),
                            chosen->GetSyValue(),    chosen->GetSFx(),        chosen->GetSFy()};
    for (int i = 0; i < 12; ++i)
        if (targets[i]) *targets[i] = out[i];
}

} // namespace design_values
