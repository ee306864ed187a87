#include "solvable_members.h"

#include "beam/cont_beam.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "core/units.h"
#include "design/timber_option.h"
#include "support/user_loads_only.h"

#include <gtest/gtest.h>

namespace app_test {
namespace {

using testing_support::userLoadsOnly;

void timberOption(Structure& s, const char* description, const char* type, const char* grade) {
    s.setDesignMode("Timber");
    s.option(1);
    s.makeNewDesignOption();
    auto* o = dynamic_cast<TimberOption*>(s.option(1));
    ASSERT_NE(o, nullptr);
    o->SetStructure(&s);
    o->SetActive(1);
    o->SetDescription(description);
    o->setMemberList("All");
    o->setTimberTypeName(type);
    o->setTimberClassName("Douglas Fir-Larch");
    o->setTimberGradeName(grade);
    o->setDesignMode(MODE_DESIGN);
}

} // namespace

void makeSolvable(contBeam& beam) {
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    beam.setData(BEAM_FLOOR, "Floor beam", "288", "0, 144, 288", "3@3.5", "16", "0", 0.0, 12.0, 0, 0,
                 beam.GetSubGradeModulus());
    userLoadsOnly(*beam.PCode());
    contBeamLoads& dead = *beam.load(0);
    dead.setLoadCase(CASE_D);
    dead.setType(LOAD_UNIF);
    dead.setLoadStart("0");
    dead.setLoadLength("288");
    dead.setUnif(Load(100.0 / 12.0).conv());
    dead.setDescr("Floor dead load");
    contBeamLoads& live = *beam.load(1);
    live.setLoadCase(CASE_L);
    live.setType(LOAD_CONC);
    live.setLoadStart("72");
    live.setConc(Force(400.0).conv());
    live.setDescr("Post");
    timberOption(beam, "Floor beam", "Dimensional", "No. 2");
}

void makeSolvable(contColumn& column) {
    Units::PutUnit(US, LENGTH, LENGTH_IN);
    Units::SetArchitecturalNotation(0);
    column.setData("Two storey column", "120, 144", 90.0, 0.0, 0.0, BASE_PINNED, 0);
    userLoadsOnly(*column.PCode());
    for (int slot : {0, 1}) {
        contColumnLoads& l = *column.load(slot);
        l.setLoadCase(slot == 0 ? CASE_D : CASE_L);
        l.setType(LOAD_CONC);
        l.SetComponent(COMP_AXIAL);
        l.setLoadStart("264");
        l.setLoadLength("0");
        l.setConcValue(slot == 0 ? 3000.0 : 2000.0);
    }
    timberOption(column, "Column", "Heavy Timber", "Select Structural-Posts");
}

} // namespace app_test
