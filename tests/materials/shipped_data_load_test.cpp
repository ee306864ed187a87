// The shipped timber data as the program reads it: the names the program
// looks up are there, the joists come in the sizes their rules know, and the
// published values land in the fields they belong to.

#include "core/global_data.h"
#include "design/timber_option.h"
#include "materials/dbase.h"
#include "materials/material.h"
#include "materials/section.h"
#include "materials/timber_grades.h"

#include "support/analysis_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

class ShippedTimberLoad : public testing_support::AnalysisFixture {
protected:
    void SetUp() override {
        for (const char* folder : {"matl", "dbase"})
            fs::copy(fs::path(KELDRIN_PROGRAM_DIR) / folder, fs::path(program.path()) / folder,
                     fs::copy_options::recursive);
        startProject("shipped timber data");
        option = std::make_unique<TimberOption>(project.get());
        option->SetStructure(structure.get());
    }
    void TearDown() override {
        if (option) option->freeTypes();
        option.reset();
        AnalysisFixture::TearDown();
    }

    // The type of that name in the tree, or null.
    TimberType* typeNamed(const std::string& name) {
        for (unsigned i = 0; i < option->GetNumberOfTypes(); ++i) {
            TimberType* t = option->_type(i);
            if (t && lower(t->GetTypeName()) == lower(name)) return t;
        }
        return nullptr;
    }

    std::unique_ptr<TimberOption> option;
};

TEST_F(ShippedTimberLoad, NamesTheProgramLooksUpAreThere) {
    ASSERT_EQ(option->ReadTypes(), 1);
    struct Lookup {
        const char* type;
        const char* cls;
        const char* grade;
    };
    for (const Lookup& l : {Lookup{"Dimensional", "Douglas Fir-Larch", "Select Structural"},
                            Lookup{"Dimensional", "Douglas Fir-Larch", "No. 2"},
                            Lookup{"Heavy Timber", "Douglas Fir-Larch", "Select Structural-Posts"},
                            // the Southern Pine grades whose values the program lowers for wider members
                            Lookup{"Dimensional", "Southern Pine", "Dense Select Structural"},
                            Lookup{"Dimensional", "Southern Pine", "Dense No. 1"},
                            Lookup{"Dimensional", "Southern Pine", "Dense No. 2"},
                            Lookup{"Dimensional", "Southern Pine", "Non-Dense Select Structural"},
                            Lookup{"Dimensional", "Southern Pine", "Non-Dense No. 1"},
                            Lookup{"Dimensional", "Southern Pine", "Non-Dense No. 2"},
                            Lookup{"Dimensional", "Southern Pine", "Select Structural"},
                            Lookup{"Dimensional", "Southern Pine", "No. 1"},
                            Lookup{"Dimensional", "Southern Pine", "No. 2"}}) {
        SCOPED_TRACE(std::string(l.type) + " / " + l.cls + " / " + l.grade);
        EXPECT_EQ(option->setGrades(l.type, l.cls, l.grade), 1);
    }
    // Every type of the program is in the tree, the products among them with
    // no grade, so that the dialogs list them and can ask for their values.
    const GlobalData names;
    for (int code = 0; code < TIMBER_TYPE_COUNT; ++code) {
        const std::string type = names.timberTypeNames[code];
        SCOPED_TRACE(type);
        if (code >= TT_USAWN && code <= TT_UPSL) continue; // the user's own
        EXPECT_NE(typeNamed(type), nullptr);
    }
}

TEST_F(ShippedTimberLoad, PublishedValuesReachTheirFields) {
    // Hand-copied from the Supplement's tables: a swapped column in the file
    // would put, say, the tension value where compression belongs.
    ASSERT_EQ(option->ReadTypes(), 1);
    struct Row {
        const char* type;
        const char* cls;
        const char* grade;
        double ft, fc, fb, fv, fcPerp, e;
    };
    for (const Row& r : {Row{"Dimensional", "Douglas Fir-Larch", "No. 2", 575, 1300, 875, 95, 625, 1.6e6},
                         Row{"Dimensional", "Southern Pine", "No. 1", 1050, 1850, 1850, 100, 565, 1.7e6},
                         Row{"Heavy Timber", "Douglas Fir-Larch", "No. 1-Beams", 675, 925, 1350, 85, 625, 1.6e6}}) {
        SCOPED_TRACE(std::string(r.type) + " / " + r.cls + " / " + r.grade);
        ASSERT_EQ(option->setGrades(r.type, r.cls, r.grade), 1);
        TimberClass* cls = option->_class();
        ASSERT_NE(cls, nullptr);
        const StressGrade* g = nullptr;
        for (unsigned i = 0; i < cls->GetNumGrades(); ++i)
            if (cls->_grade(i)->GetGradeName() == r.grade) g = dynamic_cast<const StressGrade*>(cls->_grade(i));
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetFaTensValue(), r.ft);
        EXPECT_EQ(g->GetFaCompValue(), r.fc);
        EXPECT_EQ(g->GetFbxValue(), r.fb);
        EXPECT_EQ(g->GetFbxNegValue(), r.fb);
        EXPECT_EQ(g->GetFvxValue(), r.fv);
        EXPECT_EQ(g->GetFbrgxValue(), r.fcPerp);
        EXPECT_EQ(g->GetEmodxValue(), r.e);
        EXPECT_EQ(g->GetFbyValue(), r.fb);
        EXPECT_EQ(g->GetEmodaValue(), r.e);
        EXPECT_EQ(g->GetEbxValue(), r.e);
    }
}

} // namespace
