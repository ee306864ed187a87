#include "member/member_structure.h"

#include "codes/codes.h"

void Member::clearWizardCodeLoads() {
    if (!codes) return;
    codes->SetBldgCode(3);
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setPostCompDead, &Codes::setRoof, &Codes::setFloor, &Codes::setUserSnow,
                     &Codes::setUserWind})
        (codes.get()->*set)(0.0);
    codes->setInclSelfWt(0);
}
