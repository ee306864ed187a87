// Grades, user materials and user sections edited from the design dialogs
// are stored in their own files at once; when a design of the structure
// reads what was edited, the edit counts as a change of the structure (the
// main window then drops the solution), also when the dialog is cancelled
// afterwards. An edit no design reads counts nothing.

#include "design/analysis_only_dialog.h"
#include "design/arbitrary_option.h"
#include "design/arbitrary_type_dialog.h"
#include "design/design_commands.h"
#include "design/timber_dialog.h"
#include "design/timber_option_dialogs.h"
#include "design_dialogs_fixture.h"
#include "materials/section_dialogs.h"
#include "support/dialog_typing.h"

#include <gtest/gtest.h>

#include <string>

namespace design_dialogs_test {
namespace {

class DataEdits : public DesignDialogs {
protected:
    void SetUp() override {
        DesignDialogs::SetUp();
        options->allowMultiple = 0;
    }
    // Option 1 of the user type with grade Old (Fb 1450 psi) of Mill A,
    // settled by a first OK.
    TimberOption& userGradeOption() {
        testing_support::writeFile(program.file("matl/timber/user.grd"),
                                   "[StressGrades]\r\nType=User Dimensional\r\nClass=Mill A\r\nGrade=Old\r\n"
                                   "Values=1000 1700 1450 1450 95 625 1900000 1450 95 625 1900000 1900000 "
                                   "33.2 3.7e-06\r\nGrade=Other\r\n"
                                   "Values=1000 1700 1450 1450 95 625 1900000 1450 95 625 1900000 1900000 "
                                   "33.2 3.7e-06\r\nType=User Heavy Timber\r\nClass=Mill B\r\nGrade=Beams\r\n"
                                   "Values=675 925 1350 1350 85 625 1600000 1350 85 625 1600000 1600000 "
                                   "33.2 3.7e-06\r\n");
        TimberOption& t = timberOption();
        t.setTimberTypeName("User Dimensional");
        t.setTimberClassName("Mill A");
        t.setTimberGradeName("Old");
        dialogs.press(platform::IDOK);
        runDesignCommand(*options, MATL_TIMBER);
        dialogs.clear();
        return t;
    }
};

// Fb of a user grade lowered from 1450 to 300 psi through Design > Timber,
// Edit: a 2x8 designed with 1450 would still show as passing.
TEST_F(DataEdits, AGradeTheDesignUsesCountsAChange) {
    struct Case {
        const char* what;
        const char* gradeEdited; // chosen in the dialog before Edit
        int timberButton;        // how the timber option dialog ends
        bool counts;
    };
    for (const Case& c : {Case{"the option's grade, OK", "Old", platform::IDOK, true},
                          Case{"the option's grade, then Cancel", "Old", platform::IDCANCEL, true},
                          Case{"another grade, then Cancel", "Other", platform::IDCANCEL, false}}) {
        SCOPED_TRACE(c.what);
        TimberOption& t = userGradeOption();
        ASSERT_EQ(t.GetTimberGradeName(), "Old");
        const int before = options->changeCount;
        const std::string grade = c.gradeEdited;
        dialogs.fill = [grade](platform::Dialog& d) {
            if (d.GetTemplateId() == CDlgTimber::IDD) {
                d.UserSelects(CDlgTimber::IDC_GRADE, d.FindStringExact(CDlgTimber::IDC_GRADE, -1, grade));
                d.PressButton(CDlgTimber::IDC_EDIT);
            } else if (d.GetTemplateId() == CDTEdSt::IDD) {
                d.SetDlgItemText(CDTEdSt::valueIds[2], "300"); // Fbx
            }
        };
        dialogs.press(platform::IDOK); // the grade editor
        dialogs.press(c.timberButton);
        runDesignCommand(*options, MATL_TIMBER);
        dialogs.fill = nullptr;
        EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{CDTEdSt::IDD, CDlgTimber::IDD}));
        EXPECT_NE(testing_support::readFile(program.file("matl/timber/user.grd")).find("1700 300 "),
                  std::string::npos);
        if (c.counts)
            EXPECT_GT(options->changeCount, before);
        else
            EXPECT_EQ(options->changeCount, before);
        EXPECT_EQ(t.GetTimberGradeName(), "Old");
    }
}

// Sections of the option's user type edited through Sections: the design
// searches that database. Another type's database is not the design's.
TEST_F(DataEdits, ASectionDatabaseTheDesignSearchesCountsAChange) {
    struct Case {
        const char* what;
        const char* typeEdited;
        bool counts;
    };
    for (const Case& c : {Case{"the option's type", "User Dimensional", true},
                          Case{"another type", "User Heavy Timber", false}}) {
        SCOPED_TRACE(c.what);
        testing_support::writeFile(program.file("dbase/timber/USAWN.arc"),
                                   "DesignType=Timber\r\nSectionType=User Dimensional\r\nUSName=2x8\r\n"
                                   "SIName=38x184\r\nActive=Yes\r\nValues=1.5 7.25\r\n");
        testing_support::writeFile(program.file("dbase/timber/UHEAVY.arc"),
                                   "DesignType=Timber\r\nSectionType=User Heavy Timber\r\nUSName=6x8\r\n"
                                   "SIName=140x184\r\nActive=Yes\r\nValues=5.5 7.5\r\n");
        userGradeOption();
        const int before = options->changeCount;
        const std::string type = c.typeEdited;
        dialogs.fill = [type](platform::Dialog& d) {
            if (d.GetTemplateId() == CDlgTimber::IDD) {
                d.UserSelects(CDlgTimber::IDC_TYPE, d.FindStringExact(CDlgTimber::IDC_TYPE, -1, type));
                d.PressButton(CDlgTimber::IDC_SECTIONS);
            } else if (d.GetTemplateId() == CDDbedit::IDD) {
                d.SetCurSel(CDDbedit::IDC_LIST, 0);
                d.PressButton(CDDbedit::IDC_EDIT);
            } else if (d.GetTemplateId() == CDTimberRect::IDD) {
                d.SetDlgItemText(CDTimberRect::IDC_WIDTH, "1");
            }
        };
        dialogs.press(platform::IDOK);     // the section
        dialogs.press(platform::IDOK);     // Done
        dialogs.press(platform::IDCANCEL); // the timber option dialog
        runDesignCommand(*options, MATL_TIMBER);
        dialogs.fill = nullptr;
        EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{CDTimberRect::IDD, CDDbedit::IDD, CDlgTimber::IDD}));
        if (c.counts)
            EXPECT_GT(options->changeCount, before);
        else
            EXPECT_EQ(options->changeCount, before);
    }
}

// The modulus of the option's user material edited through Design >
// Analysis Only, Edit: the analysis used the old stiffness.
TEST_F(DataEdits, AUserMaterialTheOptionNamesCountsAChange) {
    struct Case {
        const char* what;
        const char* material; // chosen in the dialog before Edit
        int button;
        bool counts;
        const char* modulus; // typed as the bending modulus X: a value the material does not hold yet
    };
    options->designMode = MATL_ARBITRARY;
    options->option(1);
    options->makeNewDesignOption();
    auto* a = dynamic_cast<ArbitraryOption*>(options->option(0));
    ASSERT_NE(a, nullptr);
    a->SetStructure(options);
    a->ReadTypes();
    a->addType("Oak");
    a->addType("Ash");
    a->WriteTypes();
    a->freeTypes();
    a->setTypeName("Oak");
    a->SetDescription("Option 1");
    dialogs.press(platform::IDOK);
    runDesignCommand(*options, MATL_ARBITRARY);
    for (const Case& c : {Case{"the option's material, OK", "Oak", platform::IDOK, true, "900000"},
                          Case{"the option's material, then Cancel", "Oak", platform::IDCANCEL, true, "950000"},
                          Case{"another material, then Cancel", "Ash", platform::IDCANCEL, false, "900000"}}) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        const int before = options->changeCount;
        const std::string material = c.material, modulus = c.modulus;
        dialogs.fill = [material, modulus](platform::Dialog& d) {
            if (d.GetTemplateId() == CDAnalOnly::IDD) {
                d.UserSelects(CDAnalOnly::IDC_MATERIAL, d.FindStringExact(CDAnalOnly::IDC_MATERIAL, -1, material));
                d.PressButton(CDAnalOnly::IDC_EDIT);
            } else if (d.GetTemplateId() == CDArbitGr::IDD) {
                testing_support::typeInto(d, CDArbitGr::IDC_EBX, modulus);
            }
        };
        dialogs.press(platform::IDOK); // the material
        dialogs.press(c.button);
        runDesignCommand(*options, MATL_ARBITRARY);
        dialogs.fill = nullptr;
        EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{CDArbitGr::IDD, CDAnalOnly::IDD}));
        if (c.counts)
            EXPECT_GT(options->changeCount, before);
        else
            EXPECT_EQ(options->changeCount, before);
    }
}

} // namespace
} // namespace design_dialogs_test
