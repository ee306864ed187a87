#pragma once
// The building code of a test beam or column set to "user defined" with
// every area load, code force and the self weight off, loads acting down:
// only the loads a test places itself act.

#include "codes/codes.h"

namespace testing_support {

inline void userLoadsOnly(Codes& codes) {
    codes.SetBldgCode(3);
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setPostCompDead, &Codes::setFloor, &Codes::setRoof, &Codes::setUserSnow,
                     &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.setInclSelfWt(0);
    codes.setPatternLive(0);
    codes.setLoadsActDown(1);
}

} // namespace testing_support
