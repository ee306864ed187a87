#pragma once
// A structure of the tests' own for building combinations: its load cases
// are set directly, numbered by their position as the concrete structures
// number theirs, and its building-code settings are the structure's own.

#include "codes/codes.h"
#include "model/model_only.h"
#include "model/structure.h"
#include "project/project.h"

#include "support/scripted_message_box.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace combinations_test {

class CaseStructure : public ModelOnly {
public:
    explicit CaseStructure(Project* p) : ModelOnly(p) {}

    double MemberSpacing(int) override { return 16.0; }
    int AllowCodeInput() override { return 1; }
};

struct CaseSpec {
    LoadCases kind;
    const char* description;
    int active = 1;
    int span = 0;
    int pattern = 0;
};

class CombinationFixture : public ::testing::Test {
protected:
    CombinationFixture()
        : project(std::make_unique<Project>()), structure(std::make_unique<CaseStructure>(project.get())) {}

    // Replaces the structure's load cases; case n is at position n.
    void setCases(std::initializer_list<CaseSpec> specs) {
        structure->cases.assign(1, st_cases());
        structure->cases.setCount(0);
        for (const CaseSpec& spec : specs) addCase(spec);
    }
    void addCase(const CaseSpec& spec) {
        Structure& s = *structure;
        st_cases c;
        c.activity = spec.active;
        c.number = s.cases.count() + 1;
        c.kind = spec.kind;
        c.span = spec.span;
        c.pattern = spec.pattern;
        c.description = spec.description;
        s.cases.add() = c;
    }

    // The user's combinations of the user-defined building code, slot by slot.
    void setUserCombinations(std::initializer_list<std::pair<const char*, const char*>> texts) {
        Codes& codes = *structure->PCode();
        codes.SetBldgCode(3);
        int slot = 0;
        for (const auto& [description, factors] : texts)
            codes.GetCombinations()[slot++].setData(description, factors);
    }

    std::vector<int> kindsOf(const unsigned char* bits) const {
        std::vector<int> kinds;
        for (int k = 0; k < LOAD_CASE_COUNT; ++k)
            if (bits[k]) kinds.push_back(k);
        return kinds;
    }

    testing_support::ScriptedMessageBox boxes;
    std::unique_ptr<Project> project;
    std::unique_ptr<CaseStructure> structure;
};

} // namespace combinations_test
