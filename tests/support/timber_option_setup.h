#pragma once
// The timber design option the solve and design tests give a structure:
// one active option over every member, No. 2 Douglas Fir-Larch dimensional
// lumber unless a test names another grade.

#include "design/timber_option.h"
#include "model/structure.h"

namespace testing_support {

// Option 1 of `s`, made new and set up; null when the structure's design
// mode gives no timber option.
inline TimberOption* addTimberOption(Structure& s, const char* description, int mode = MODE_DESIGN,
                                     const char* type = "Dimensional", const char* timberClass = "Douglas Fir-Larch",
                                     const char* grade = "No. 2") {
    s.setDesignMode("Timber");
    s.option(1);
    s.makeNewDesignOption();
    auto* o = dynamic_cast<TimberOption*>(s.option(1));
    if (o == nullptr) return nullptr;
    o->SetStructure(&s);
    o->SetActive(1);
    o->SetDescription(description);
    o->setMemberList("All");
    o->setTimberTypeName(type);
    o->setTimberClassName(timberClass);
    o->setTimberGradeName(grade);
    o->setDesignMode(mode);
    return o;
}

} // namespace testing_support
