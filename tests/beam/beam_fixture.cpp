#include "beam_fixture.h"

#include "codes/codes.h"
#include "platform/os.h"

#include <cmath>
#include <stdexcept>
#include <sys/stat.h>

namespace beam_test {

void floorAreaLoadsOnly(Codes& codes, int code, double deadPsf, double livePsf) {
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setRoof, &Codes::setUserSnow, &Codes::setUserWind})
        (codes.*set)(0.0);
    codes.SetBldgCode(code);
    codes.setUBCConcForce(0.0);
    codes.SetBOCAConcForce(0.0);
    codes.setSBCCIConcForce(0.0);
    codes.setPostCompDead(deadPsf);
    codes.setFloor(livePsf);
    codes.setPatternLive(1);
    codes.setPatternPerCent(100);
    codes.setUseLLReduction(0);
    codes.setInclSelfWt(0);
    codes.setLoadsActDown(1);
}

std::string BeamFixture::defaultsFolder() {
    const std::string folder = program.path() + "/defaults";
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

contBeamLoads& BeamFixture::userLoad(int slot, LoadCases kind, LoadTypes type, const char* start, double value,
                                     const char* length) {
    contBeamLoads& l = *beam->load(slot);
    l.setLoadCase(static_cast<int>(kind));
    l.setType(static_cast<int>(type));
    l.setLoadStart(start);
    l.setLoadLength(length);
    // value in internal units (lb, lb/in), handed over through display units
    if (type == LOAD_CONC) l.setConc(Force(value).conv());
    if (type == LOAD_UNIF) l.setUnif(Load(value).conv());
    return l;
}

std::vector<el_loads> BeamFixture::loadsInCases(const std::string& cases) const {
    std::vector<el_loads> found;
    for (int i = 0; i < beam->elementLoads.count(); ++i)
        if (beam->elementLoads[static_cast<std::size_t>(i)].caselist == cases)
            found.push_back(beam->elementLoads[static_cast<std::size_t>(i)]);
    return found;
}

const ninfo& BeamFixture::nodeAt(double x, double y) const {
    for (int i = 0; i < beam->nodes.count(); ++i) {
        const ninfo& n = beam->nodes[static_cast<std::size_t>(i)];
        if (std::fabs(n.x - x) < 1e-6 && std::fabs(n.y - y) < 1e-6) return n;
    }
    throw std::runtime_error("no node at " + std::to_string(x));
}

} // namespace beam_test
