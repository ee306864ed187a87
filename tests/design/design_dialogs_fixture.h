#pragma once
// A started project with the shipped grade and section databases in its
// program folder and a structure whose design options the design dialogs
// edit; the user's typing is played into the engine dialogs as the windows
// play it (the text, then the box's change notification).

#include "design/timber_option.h"
#include "model/model_only.h"
#include "model/structure.h"
#include "support/analysis_fixture.h"

#include <string>

namespace design_dialogs_test {

// A structure that allows several options or (a column, a one-member beam) one.
class OptionStructure : public ModelOnly {
public:
    using ModelOnly::ModelOnly;
    int allowMultiple = 1;
    int AllowMultipleOptions() override { return allowMultiple; }
};

class DesignDialogs : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        startProject("design dialogs");
        copyTimberDatabases();
        Units::SetArchitecturalNotation(0);
        Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
        auto s = std::make_unique<OptionStructure>(project.get());
        s->SetDescription("design dialogs");
        options = s.get();
        structure = std::move(s);
    }
    // Timber option 1, made and current, with a Douglas Fir-Larch grade.
    TimberOption& timberOption(const std::string& grade = "No. 2") {
        options->designMode = MATL_TIMBER;
        options->option(1);
        options->makeNewDesignOption();
        auto* t = dynamic_cast<TimberOption*>(options->option(0));
        t->SetStructure(options);
        t->SetDescription("Option 1");
        t->setTimberTypeName("Dimensional");
        t->setTimberClassName("Douglas Fir-Larch");
        t->setTimberGradeName(grade);
        return *t;
    }
    OptionStructure* options = nullptr;
};

} // namespace design_dialogs_test
