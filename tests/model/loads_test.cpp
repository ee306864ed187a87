#include "model_fixture.h"

#include "model/loads.h"

#include <ostream>
#include <string>

namespace model_test {
namespace {

class PointLoad : public Loads {
public:
    explicit PointLoad(Structure* s) : Loads(s, LOAD_CONC) {}
    void Read(const char*, const char*) override {}
    void Write(std::ostream&) override {}
};

using LoadsTest = ModelFixture;

TEST_F(LoadsTest, NewLoadIsActiveDeadWithItsType) {
    PointLoad load(structure.get());
    EXPECT_EQ(load.GetActive(), 1);
    EXPECT_EQ(load.GetLoadCase(), CASE_D);
    EXPECT_EQ(load.GetType(), LOAD_CONC);
    EXPECT_EQ(load.GetDescr(), "");
    EXPECT_STREQ(load.GetLoadCaseName(), "Dead");
    EXPECT_STREQ(load.GetLoadCaseAbbr(), "D");
    EXPECT_STREQ(load.GetLoadTypeName(), "Concentrated");
    EXPECT_STREQ(load.GetLoadTypeAbbr(), "CONC");
}

TEST_F(LoadsTest, CaseAndTypeByNameCodeOrNumber) {
    struct Case {
        const char* what;
        void (*set)(Loads&);
        LoadCases loadCase;
        LoadTypes type;
    };
    const Case cases[] = {
        {"case by name", [](Loads& l) { l.setLoadCase("roof live"); }, CASE_R, LOAD_CONC},
        {"case by code", [](Loads& l) { l.setLoadCaseAbbr("wnz"); }, CASE_WNZ, LOAD_CONC},
        {"unknown case name", [](Loads& l) { l.setLoadCase("Hail"); }, CASE_PC, LOAD_CONC},
        {"unknown case code", [](Loads& l) { l.setLoadCaseAbbr("Dead"); }, CASE_PC, LOAD_CONC},
        {"case number", [](Loads& l) { l.setLoadCase(19); }, CASE_S2US, LOAD_CONC},
        {"case number too high", [](Loads& l) { l.setLoadCase(20); }, CASE_D, LOAD_CONC},
        {"negative case number", [](Loads& l) { l.setLoadCase(-1); }, CASE_D, LOAD_CONC},
        {"type by name", [](Loads& l) { l.setType("self weight"); }, CASE_D, LOAD_SELFWT},
        {"type by code", [](Loads& l) { l.setTypeAbbr("Tria"); }, CASE_D, LOAD_TRIA},
        {"unknown type", [](Loads& l) { l.setType("Wind"); }, CASE_D, LOAD_CONC},
        {"type number", [](Loads& l) { l.setType(13); }, CASE_D, LOAD_SELFWT},
        {"type number too high", [](Loads& l) { l.setType(14); }, CASE_D, LOAD_CONC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointLoad load(structure.get());
        load.setType(LOAD_UNIF);
        load.setType(LOAD_CONC);
        c.set(load);
        EXPECT_EQ(load.GetLoadCase(), c.loadCase);
        EXPECT_EQ(load.GetType(), c.type);
    }
}

TEST_F(LoadsTest, CopiesCarryAllFields) {
    PointLoad load(structure.get());
    load.setActive(0);
    load.setLoadCase(CASE_S);
    load.setType(LOAD_LINR);
    load.setDescr("Drift at parapet");
    PointLoad copy(load);
    PointLoad assigned(structure.get());
    assigned = load;
    for (const PointLoad* l : {&copy, &assigned}) {
        EXPECT_EQ(l->GetActive(), 0);
        EXPECT_EQ(l->GetLoadCase(), CASE_S);
        EXPECT_EQ(l->GetType(), LOAD_LINR);
        EXPECT_EQ(l->GetDescr(), "Drift at parapet");
    }
    copy.setDescr("Changed");
    EXPECT_EQ(load.GetDescr(), "Drift at parapet");
}

} // namespace
} // namespace model_test
