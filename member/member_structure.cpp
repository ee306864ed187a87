#include "member/member_structure.h"

#include "codes/codes.h"
#include "design/section_values.h"

std::string Member::shownDesignation(const gp_prop& property) {
    if (property.section_id < 1) return property.designation;
    // Looking the option up makes it the current one: the current one stays.
    const int current = GetDesignRecord();
    const std::string shown = design_values::shownSectionName(this, option(property.section_id), property.designation);
    option(current);
    return shown;
}

void Member::clearWizardCodeLoads() {
    if (!codes) return;
    codes->SetBldgCode(3);
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setPostCompDead, &Codes::setRoof, &Codes::setFloor, &Codes::setUserSnow,
                     &Codes::setUserWind})
        (codes.get()->*set)(0.0);
    codes->setInclSelfWt(0);
}
