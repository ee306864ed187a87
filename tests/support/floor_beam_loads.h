#pragma once
// The loads the solve tests give a continuous floor beam: dead 10 psf and
// floor live 40 psf patterned over the spans (so that every span has cases,
// combinations and an envelope of its own), self weight included (so that
// the design passes repeat until it settles), no other area load, and a post
// of dead load on one span, whose jump in the shear adds point lines.

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "core/units.h"

namespace testing_support {

// postAt: inches from the beam's start, as typed; postPounds in lb.
inline void loadFloorWithPost(contBeam& beam, const char* postAt, double postPounds) {
    Codes& codes = *beam.PCode();
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.SetBldgCode(1);
    codes.setPostCompDead(10.0);
    codes.setFloor(40.0);
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    codes.setUseLLReduction(0);
    codes.setInclSelfWt(1);
    codes.setLoadsActDown(1);
    contBeamLoads& post = *beam.load(0);
    post.setLoadCase(static_cast<int>(CASE_D));
    post.setType(static_cast<int>(LOAD_CONC));
    post.setLoadStart(postAt);
    post.setLoadLength("0");
    post.setConc(Force(postPounds).conv()); // handed over in display units
    post.setDescr("Post");
}

} // namespace testing_support
