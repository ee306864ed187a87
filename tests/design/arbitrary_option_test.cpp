// The user-material option: its file of material types (seeding, reading,
// writing, the edit operations), the forces, stresses, reactions and
// deflections it records for a member, and the write-back of the type and
// the section into the model.

#include "core/units.h"
#include "design/arbitrary_option.h"
#include "design/arbitrary_type_dialog.h"
#include "design/report_text.h"
#include "materials/dbase.h"
#include "materials/section.h"
#include "model/rtf_engine.h"
#include "platform/os.h"
#include "results/member_span_results.h"
#include "support/counting_structure.h"
#include "support/dialog_typing.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include "support/run_program.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

// A program folder of its own as the working directory, with the user
// material folder and a user section database holding "3.125x12" (a glulam
// of 3-1/8 by 12 in: A = 37.5 in^2, Ix = 450 in^4, Sx = 75 in^3).
class UserMaterial : public ::testing::Test {
protected:
    void SetUp() override {
        Units reset(US);
        saved = platform::workingDirectory();
        std::filesystem::create_directories(program.file("matl/user"));
        std::filesystem::create_directories(program.file("dbase/user"));
        writeFile(program.file("dbase/user/user.arc"), "DesignType=Arbitrary\nSectionType=User\n");
        ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
        Dbase base(nullptr, nullptr, "Arbitrary", "User");
        const int i = base.add();
        ASSERT_GE(i, 0);
        auto* section = dynamic_cast<ArbitrarySection*>(base._sect(i));
        ASSERT_NE(section, nullptr);
        const double values[12] = {3.125, 12, 37.5, 450, 30.5176, 0, 0, 100, 75, 19.5313, 1, 1};
        section->put("3.125x12", "79x305", values);
        base.createSectionList(i, "3.125x12");
        ASSERT_EQ(base.WriteSections(), 1);
    }
    void TearDown() override {
        platform::setWorkingDirectory(saved);
        Units reset(US);
    }
    std::string userFile() const { return program.file("matl/user/user.txt"); }
    std::string seedFile() const { return program.file("matl/user/user_seed.txt"); }

    struct Values {
        std::string name;
        double v[7] = {};
    };
    static Values material(ArbitraryOption& option) {
        Values out;
        char name[256];
        option.ReadMaterial(name, &out.v[0], &out.v[1], &out.v[2], &out.v[3], &out.v[4], &out.v[5],
                            &out.v[6]);
        out.name = name;
        return out;
    }

    testing_support::TempFolder program;
    testing_support::ScriptedMessageBox boxes;
    std::string saved;
};

TEST_F(UserMaterial, AMissingFileStartsAsTheSeedInItsOwnFormat) {
    // A grade file beside it must never be read as material values.
    writeFile(program.file("matl/user/user.grd"), "Type=Glulam\nValues=9 9 9 9 9 9 9\n");
    writeFile(seedFile(), "# seed\nType=Oak\nValues=1.2e6 1.1e6 1e6 75000 70000 5e-6 45\n");
    ArbitraryOption option(nullptr);
    option.setTypeName("OAK");
    const Values got = material(option);
    EXPECT_EQ(got.name, "Oak");
    EXPECT_DOUBLE_EQ(got.v[0], 1.2e6);
    EXPECT_DOUBLE_EQ(got.v[3], 75000);
    EXPECT_DOUBLE_EQ(got.v[6], 45.0 / 1728);
    EXPECT_EQ(readFile(userFile()), readFile(seedFile()));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserMaterial, WithoutASeedTheFileStartsEmptyAndTheTypeTakesTheDefaults) {
    writeFile(program.file("matl/user/user.grd"), "Type=Glulam\nValues=9 9 9 9 9 9 9\n");
    ArbitraryOption option(nullptr);
    const Values got = material(option);
    const ArbitraryType defaults("Glulam");
    double expected[7];
    defaults.GetValues(&expected[0], &expected[1], &expected[2], &expected[3], &expected[4], &expected[5],
                       &expected[6]);
    EXPECT_EQ(got.name, "Glulam");
    for (int k = 0; k < 7; ++k) EXPECT_DOUBLE_EQ(got.v[k], expected[k]) << k;
    EXPECT_TRUE(std::filesystem::exists(userFile()));
    EXPECT_EQ(readFile(userFile()), "");
}

TEST_F(UserMaterial, AFolderThatCannotHoldTheFileIsReportedWithItsPath) {
    std::filesystem::remove_all(program.file("matl"));
    ArbitraryOption option(nullptr);
    option.ReadTypes();
    EXPECT_EQ(option.GetNumberOfTypes(), 0u);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + userFile());
}

TEST_F(UserMaterial, LinesOfTheFile) {
    writeFile(userFile(), "# comment=1\n"
                          "Values=1 2 3 4 5 6 7\n" // no type yet: ignored
                          "Type=Oak\n"
                          "Values=1e6 2e6 3e6 4e4 5e4 6e-6 45\n"
                          "no equals sign\n"
                          "Type=Pine\r\n"
                          "Values=  1 2 3 4 5 6\n" // six numbers: ignored
                          "Colour=red\n"
                          "TYPE=oak\n"
                          "values=7e5 7e5 7e5 7e4 7e4 1e-6 30\n");
    ArbitraryOption option(nullptr);
    option.ReadTypes();
    ASSERT_EQ(option.GetNumberOfTypes(), 2u);
    double v[7];
    option._type(0)->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    EXPECT_EQ(option._type(0)->GetMaterialName(), "Oak");
    EXPECT_DOUBLE_EQ(v[0], 7e5);
    EXPECT_DOUBLE_EQ(v[6], 30.0 / 1728);
    EXPECT_EQ(option._type(1)->GetMaterialName(), "Pine");
    option._type(1)->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    const ArbitraryType defaults("x");
    EXPECT_DOUBLE_EQ(v[0], defaults.GetEbxValue());
    EXPECT_EQ(option._type(1)->GetMatlColor(), 8421504u);

    // The defaults of the type without values, in the stream's default form.
    std::string pine;
    const double d[7] = {defaults.GetEbxValue(),
                         defaults.GetEbyValue(),
                         defaults.GetEzValue(),
                         defaults.GetGxValue(),
                         defaults.GetGyValue(),
                         defaults.GetThermalCoeffValue(),
                         defaults.GetDensityValue() * 1728};
    for (int k = 0; k < 7; ++k) {
        char b[64];
        std::snprintf(b, sizeof b, "%s%g", k ? " " : "", d[k]);
        pine += b;
    }
    option.WriteTypes();
    EXPECT_EQ(readFile(userFile()),
              "Type=Oak\nValues=700000 700000 700000 70000 70000 1e-06 30\nType=Pine\nValues=" + pine + "\n");
}

TEST_F(UserMaterial, AFiftyFirstTypeIsIgnored) {
    ArbitraryOption option(nullptr);
    for (int i = 0; i < 51; ++i) option.addType("T" + std::to_string(i));
    EXPECT_EQ(option.GetNumberOfTypes(), 50u);
    option.addType("t7");
    EXPECT_EQ(option._type()->GetMaterialName(), "T7");
}

TEST_F(UserMaterial, DeletingTheLastTypes) {
    ArbitraryOption option(nullptr);
    option.addType("A");
    option.addType("B");
    option.setEditType(1);
    option.editDelete();
    EXPECT_EQ(option.GetNumberOfTypes(), 1u);
    EXPECT_EQ(option.GetEditType(), 0);
    EXPECT_EQ(option.GetEditTypeName(), "A");
    option.editDelete();
    EXPECT_EQ(option.GetNumberOfTypes(), 0u);
    EXPECT_EQ(option.GetEditTypeName(), "");
    option.editDelete(); // nothing left: nothing happens
    EXPECT_EQ(option.GetNumberOfTypes(), 0u);
}

// The material-type editor: OK with a name that no type carries adds the
// type with the entered values and marks the table for writing; Cancel and a
// refused value change nothing; Delete asks first.
TEST_F(UserMaterial, TheTypeEditorAddsATypeOnOk) {
    testing_support::ScriptedDialogs dialogs;
    testing_support::CountingStructure structure;
    ArbitraryOption option(nullptr);
    option.SetStructure(&structure);
    option.addType("Oak");
    const auto enter = [](const char* name, const char* density) {
        return [=](platform::Dialog& d) {
            testing_support::typeInto(d, CDArbitGr::IDC_NAME, name);
            testing_support::typeInto(d, CDArbitGr::IDC_EBX, "1500000");
            testing_support::typeInto(d, CDArbitGr::IDC_GX, "90000");
            testing_support::typeInto(d, CDArbitGr::IDC_DENSITY, density);
        };
    };

    dialogs.fill = enter("Larch", "36");
    dialogs.press(platform::IDCANCEL);
    option.editGrades("Larch", "", "");
    EXPECT_EQ(option.GetNumberOfTypes(), 1u);
    EXPECT_EQ(option.GetTypesChanged(), 0);

    // A density below 15 pcf is refused with its bounds; the dialog stays
    // open and the scripted user then gives up.
    dialogs.fill = enter("Larch", "12");
    dialogs.press(platform::IDOK);
    option.editGrades("Larch", "", "");
    EXPECT_EQ(option.GetNumberOfTypes(), 1u);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_EQ(boxes.shown().back().text, "Please enter value between 15.00 to 1000.00");

    dialogs.fill = enter("Larch", "36");
    dialogs.press(platform::IDOK);
    option.editGrades("Larch", "", "");
    ASSERT_EQ(option.GetNumberOfTypes(), 2u);
    EXPECT_EQ(option.GetTypesChanged(), 1);
    EXPECT_EQ(option._type(1)->GetMaterialName(), "Larch");
    double v[7];
    option._type(1)->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    EXPECT_DOUBLE_EQ(v[0], 1.5e6);
    EXPECT_DOUBLE_EQ(v[3], 9e4);
    EXPECT_NEAR(v[6], 36.0 / 1728, 1e-12);
    // The editor showed the known type's values with its units.
    dialogs.clear();
    dialogs.fill = nullptr;
    dialogs.press(platform::IDCANCEL);
    option.editGrades("LARCH", "", "");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].texts.at(CDArbitGr::IDC_EBX), "1500000.0");
    EXPECT_EQ(dialogs.shown()[0].texts.at(CDArbitGr::IDC_DENSITY), "36.0");
    EXPECT_EQ(dialogs.shown()[0].texts.at(CDArbitGr::IDC_UNIT0), "psi");

    // Delete: No keeps the type, Yes removes it.
    for (const int answer : {platform::IDCANCEL, platform::IDOK}) {
        dialogs.fill = [answer, &dialogs](platform::Dialog& d) {
            if (d.GetTemplateId() != CDArbitGr::IDD) return;
            dialogs.press(answer);             // the confirmation
            dialogs.press(platform::IDCANCEL); // then the editor
            d.PressButton(CDArbitGr::IDC_DELETE);
        };
        option.editGrades("Larch", "", "");
    }
    ASSERT_EQ(option.GetNumberOfTypes(), 1u);
    EXPECT_EQ(option._type(0)->GetMaterialName(), "Oak");
}

// The density bounds are 15 to 1000 pcf in whatever unit is shown: steel in
// kg/m^3 passes, a density below 15 pcf is refused with the bounds in kg/m^3.
// OK without a name (or with one of blanks only) keeps the editor open: it
// says what is missing and puts the caret in the box, where before it did
// nothing at all, or added a material no list could show. Blanks around a
// name are not kept.
TEST_F(UserMaterial, TheTypeEditorAsksForAMissingName) {
    testing_support::CountingStructure structure;
    ArbitraryOption option(nullptr);
    option.SetStructure(&structure);
    struct Case {
        const char* typed;
        bool closes;
        const char* stored;
    };
    for (const Case& c : {Case{"", false, ""}, Case{"   ", false, ""}, Case{"  Larch ", true, "Larch"}}) {
        SCOPED_TRACE(std::string("name '") + c.typed + "'");
        CDArbitGr d(&option);
        d.OnInitDialog();
        testing_support::typeInto(d, CDArbitGr::IDC_NAME, c.typed);
        for (int id : {CDArbitGr::IDC_EBX, CDArbitGr::IDC_EBY, CDArbitGr::IDC_EZ})
            testing_support::typeInto(d, id, "1500000");
        for (int id : {CDArbitGr::IDC_GX, CDArbitGr::IDC_GY}) testing_support::typeInto(d, id, "90000");
        testing_support::typeInto(d, CDArbitGr::IDC_DENSITY, "36");
        boxes.clear();
        d.PressButton(platform::IDOK);
        EXPECT_EQ(d.IsEnded(), c.closes);
        if (c.closes) {
            EXPECT_TRUE(boxes.shown().empty()) << boxes.lastText();
            d.ApplyData();
            EXPECT_EQ(option.GetNumberOfTypes(), 1u);
            EXPECT_EQ(option.materialName(0), c.stored);
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(boxes.lastText(), "Please Enter The Name Of The Material");
            EXPECT_EQ(d.GetFocusItem(), CDArbitGr::IDC_NAME);
            EXPECT_EQ(option.GetNumberOfTypes(), 0u);
        }
    }
}

TEST_F(UserMaterial, TheTypeEditorBoundsTheDensityInTheShownUnit) {
    testing_support::ScriptedDialogs dialogs;
    testing_support::CountingStructure structure;
    ArbitraryOption option(nullptr);
    option.SetStructure(&structure);
    Units::SetIOSystem(SI);
    Units::PutUnit(SI, DENSITY, DENSITY_KGCM);
    const auto enter = [](const char* density) {
        return [=](platform::Dialog& d) {
            testing_support::typeInto(d, CDArbitGr::IDC_NAME, "Steel");
            for (int id : {CDArbitGr::IDC_EBX, CDArbitGr::IDC_EBY, CDArbitGr::IDC_EZ})
                testing_support::typeInto(d, id, "200000000");
            for (int id : {CDArbitGr::IDC_GX, CDArbitGr::IDC_GY}) testing_support::typeInto(d, id, "77000000");
            testing_support::typeInto(d, CDArbitGr::IDC_DENSITY, density);
        };
    };
    dialogs.fill = enter("200");
    dialogs.press(platform::IDOK);
    option.editGrades("Steel", "", "");
    EXPECT_EQ(option.GetNumberOfTypes(), 0u);
    ASSERT_FALSE(boxes.shown().empty());
    // 15 and 1000 pcf at 16.018463 kg/m^3 a pcf.
    EXPECT_EQ(boxes.shown().back().text, "Please enter value between 240.28 to 16018.46");

    dialogs.fill = enter("7850");
    dialogs.press(platform::IDOK);
    option.editGrades("Steel", "", "");
    ASSERT_EQ(option.GetNumberOfTypes(), 1u);
    double v[7];
    option._type(0)->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    EXPECT_NEAR(v[6] * 1728.0, 490.06, 0.01); // 7850 kg/m^3 in pcf
    Units::SetIOSystem(US);
}

TEST_F(UserMaterial, EditedValuesAreStoredInInternalUnits) {
    struct Case {
        int fahrenheit;
        double expectedThermal;
    };
    for (const Case& c : {Case{0, 1e-8}, Case{1, 1.8e-8}}) {
        SCOPED_TRACE(c.fahrenheit);
        Units reset(US);
        Units::PutUnit(US, TEMPERATURE, c.fahrenheit ? TEMPERATURE_F : TEMPERATURE_C);
        testing_support::CountingStructure structure;
        ArbitraryOption option(nullptr);
        option.SetStructure(&structure);
        option.addType("A");
        option.setEditType(0);
        option.editSetValues("New", 1.5e6, 1.4e6, 1.3e6, 9e4, 8e4, 0.0, 40);
        ASSERT_EQ(option.GetNumberOfTypes(), 2u);
        EXPECT_EQ(structure.changes(), 1);
        EXPECT_EQ(option.GetEditType(), 1);
        double v[7];
        option._type(1)->GetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
        EXPECT_DOUBLE_EQ(v[0], 1.5e6);
        EXPECT_DOUBLE_EQ(v[4], 8e4);
        EXPECT_DOUBLE_EQ(v[5], c.expectedThermal);
        EXPECT_NEAR(v[6], 40.0 / 1728, 1e-9);
        double shown[7];
        option.editGetValues(&shown[0], &shown[1], &shown[2], &shown[3], &shown[4], &shown[5], &shown[6]);
        EXPECT_DOUBLE_EQ(shown[0], 1.5e6);
        EXPECT_DOUBLE_EQ(shown[5], 1e-8);
    }
}

// A one-span member of 120 in with one envelope whose curves the test gives
// station by station, and the structure's extreme moments, reactions and
// deflections set by hand.
class OneSpan : public UserMaterial {
protected:
    static constexpr int Stations = 3;
    void SetUp() override {
        UserMaterial::SetUp();
        writeFile(userFile(), "Type=Glulam\nValues=1.8e6 1.8e6 1.8e6 112500 112500 3.2e-6 36\n");
        option.SetStructure(&structure);
        curves.assign(12, std::vector<double>(Stations, 0.0));
        // Maximum curves (rows 0..5), minimum curves (rows 6..11).
        curves[2] = {1000, 0, -3000}; // axial, max
        curves[8] = {-2000, 0, 2500}; // axial, min
        curves[1] = {900, 0, -900};   // shear y
        curves[7] = {800, 0, -950};
        for (auto& row : curves) rows.push_back(row.data());
        envelopeRows = rows.data();
        spanEnvelopes = &envelopeRows;
        values = &spanEnvelopes;
        auto cube = [](double v) { return std::vector<std::vector<std::vector<double>>>{{{v}, {0.0}}}; };
        structure.spanResults().MaxENVmaxmom = cube(45000);
        structure.spanResults().MinENVmaxmom = cube(-1000);
        structure.spanResults().MaxENVxdist = cube(60);
        structure.spanResults().MinENVxdist = cube(10);
        structure.spanResults().MaxENVmaxd = cube(-0.2);
        structure.spanResults().MinENVmaxd = cube(-0.35);
        structure.spanResults().MaxENVllmaxd = cube(-0.1);
        structure.spanResults().MinENVllmaxd = cube(-0.15);
        structure.spanResults().MaxENVxd = cube(55);
        structure.spanResults().MinENVxd = cube(65);
        structure.spanResults().MaxENVReacts = {{{0, 900}}, {{0, 950}}};
        structure.spanResults().MinENVReacts = {{{0, -100}}, {{0, 800}}};
    }
    void design(FILE* out) {
        option.SetMemberDesign(1, 1, 0.0, 1, 1, 1, 1, 0, 16);
        option.SetMemberDetails(0, 120, 0, 0, 360, 240);
        option.Design(out, 1, Stations, values, 2, nullptr);
    }
    // Designs the member into a scratch file and reads its record back, as a
    // report does.
    void designAndReadBack() {
        FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        design(out);
        std::rewind(out);
        ASSERT_EQ(option.ReadMemberDesign(out, 1, 1), 1);
        std::fclose(out);
    }
    testing_support::CountingStructure structure;
    ArbitraryOption option{nullptr};
    std::vector<std::vector<double>> curves;
    std::vector<double*> rows;
    double** envelopeRows = nullptr;
    double*** spanEnvelopes = nullptr;
    double**** values = nullptr;
};

// The option keeps the name its section was chosen by; the units shown may
// change before the solve. The section is the same under either name: the
// 3.125x12 glulam (A = 37.5 in^2, Sx = 75 in^3), fbx = 45000 / 75 = 600 psi,
// never the blank section the design took when the name was not found
// (A = 10 in^2, Sx = 96 in^3, 468.75 psi).
TEST_F(OneSpan, TheSectionIsFoundByEitherOfItsNamesWhicheverUnitsAreShown) {
    struct Case {
        UnitsSystem shown;
        const char* stored;
    };
    for (const Case& c : {Case{SI, "3.125x12"}, Case{US, "79x305"}, Case{SI, "79x305"}, Case{US, "3.125X12"}}) {
        SCOPED_TRACE(std::string(c.stored) + (c.shown == SI ? " shown in SI" : " shown in US"));
        Units::SetIOSystem(c.shown);
        option.setSectionToCheck(c.stored);
        ASSERT_NO_FATAL_FAILURE(designAndReadBack());
        const mdes& r = ArbitraryOption::memberDesign();
        EXPECT_FLOAT_EQ(r.area[0], 37.5);
        EXPECT_FLOAT_EQ(r.ix[0], 450);
        EXPECT_FLOAT_EQ(r.fbx[0][0], 600);
    }
}

// A blank name names no section, also where a section of the database has
// no name in one unit system (a database written without its SI names): the
// member is designed with the blank section (A = 10 in^2, Sx = 96 in^3,
// fbx = 45000 / 96 = 468.75 psi), never with the 3.125x12 glulam that has no
// SI name (A = 37.5 in^2, 600 psi).
TEST_F(OneSpan, ABlankSectionNameFindsNoSectionWhateverUnitsAreShown) {
    writeFile(program.file("dbase/user/user.arc"), "DesignType=Arbitrary\nSectionType=User\n");
    {
        Dbase base(nullptr, nullptr, "Arbitrary", "User");
        const int i = base.add();
        ASSERT_GE(i, 0);
        auto* section = dynamic_cast<ArbitrarySection*>(base._sect(i));
        ASSERT_NE(section, nullptr);
        const double values[12] = {3.125, 12, 37.5, 450, 30.5176, 0, 0, 100, 75, 19.5313, 1, 1};
        section->put("3.125x12", "", values);
        ASSERT_EQ(base.WriteSections(), 1);
    }
    for (const UnitsSystem shown : {US, SI}) {
        SCOPED_TRACE(shown == SI ? "shown in SI" : "shown in US");
        Units::SetIOSystem(shown);
        option.setSectionToCheck("");
        ASSERT_NO_FATAL_FAILURE(designAndReadBack());
        const mdes& r = ArbitraryOption::memberDesign();
        EXPECT_FLOAT_EQ(r.area[0], 10);
        EXPECT_FLOAT_EQ(r.fbx[0][0], 468.75);
    }
    Units::SetIOSystem(US);
}

TEST_F(OneSpan, RecordsTheLargestForcesStressesReactionsAndDeflections) {
    ASSERT_NO_FATAL_FAILURE(designAndReadBack());
    const mdes& r = ArbitraryOption::memberDesign();
    EXPECT_EQ(r.num_sols, 1);
    EXPECT_EQ(r.status[0], 1);
    EXPECT_STREQ(option.MemberName(-1), "3.125x12");
    EXPECT_FLOAT_EQ(r.area[0], 37.5);
    EXPECT_FLOAT_EQ(r.sx[0], 75);
    EXPECT_NEAR(r.density, 36.0 / 1728, 1e-7);
    // Axial: the largest magnitude over both ends and both curves, at the end.
    EXPECT_FLOAT_EQ(r.axial[0], -3000);
    EXPECT_FLOAT_EQ(r.fa[0][0], -3000 / 37.5);
    EXPECT_EQ(r.axcomb[0][0], 1);
    EXPECT_FLOAT_EQ(r.fa_loc[0][0], 120);
    EXPECT_FLOAT_EQ(r.shearly[0], 900);
    EXPECT_FLOAT_EQ(r.shearry[0], -950);
    EXPECT_NEAR(r.fvy[0][0], -950 / 37.5, 1e-4);
    // Bending: the span's largest moment over the section modulus, at its place.
    EXPECT_FLOAT_EQ(r.mmaxx[0], 45000);
    EXPECT_FLOAT_EQ(r.fbx[0][0], 600);
    EXPECT_FLOAT_EQ(r.fbx_loc[0][0], 60);
    // Reactions and hangers.
    EXPECT_FLOAT_EQ(r.maxry[0], 900);
    EXPECT_FLOAT_EQ(r.minry[0], -100);
    EXPECT_FLOAT_EQ(r.maxry[1], 950);
    EXPECT_FLOAT_EQ(r.hanger1, 900);
    EXPECT_FLOAT_EQ(r.hanger2, 950);
    // Deflections: the larger magnitude of both curves, where it occurs.
    EXPECT_FLOAT_EQ(r.mtldeflx[0][0], -0.35f);
    EXPECT_FLOAT_EQ(r.tldeflxloc[0][0], 65);
    EXPECT_FLOAT_EQ(r.mlldeflx[0][0], -0.15f);
    EXPECT_FLOAT_EQ(r.lldeflxloc[0][0], 65);
    EXPECT_FLOAT_EQ(r.totdeflx[0], 0.5f);
    EXPECT_EQ(option.OkToPrint(7), 1);
    EXPECT_EQ(option.IsMemberOk(3), 1);
}

// A sloped member's reactions carry what a hanger holds up as a third
// component (the support's vertical force): the hangers take it, the y
// reactions stay the shears across the member.
TEST_F(OneSpan, HangersTakeTheVerticalForceWhereTheReactionsCarryIt) {
    structure.spanResults().MaxENVReacts = {{{0, 900, 1200}}, {{0, 950, 1300}}};
    structure.spanResults().MinENVReacts = {{{0, -100, -50}}, {{0, 800, 1000}}};
    FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    design(out);
    std::fclose(out);
    const mdes& r = ArbitraryOption::memberDesign();
    EXPECT_FLOAT_EQ(r.maxry[0], 900);
    EXPECT_FLOAT_EQ(r.maxry[1], 950);
    EXPECT_FLOAT_EQ(r.hanger1, 1200);
    EXPECT_FLOAT_EQ(r.hanger2, 1300);
}

// The model of two members of one material and one property.
void twoMembers(testing_support::CountingStructure& s, double E) {
    elinfo element;
    element.activity = 1;
    element.mat = 1;
    element.prop = 1;
    element.number = 1;
    s.elements = {element};
    element.number = 2;
    s.elements.push_back(element);
    s.elementMap = {1, 2};
    gp_mat material;
    material.activity = 1;
    material.number = 1;
    material.emod[0] = material.emod[1] = material.emod[2] = E;
    s.materials.assign(10, gp_mat{});
    s.materials[0] = material;
    s.properties.assign(10, gp_prop{});
    s.properties[0].activity = 1;
    s.properties[0].number = 1;
    s.properties[0].value[0] = 10;
}

TEST_F(OneSpan, WriteBackMakesANewMaterialWhenAnyValueDiffers) {
    struct Case {
        const char* what;
        double E;
        double density; // lb/ft^3 of the model's material
        int expectedMaterials;
    };
    // The model holds the type's density: only the modulus differs.
    for (const Case& c : {Case{"modulus differs", 1.6e6, 36, 3}, Case{"all equal", 1.8e6, 36, 1}}) {
        SCOPED_TRACE(c.what);
        twoMembers(structure, c.E);
        const double E[3] = {c.E, c.E, c.E}, G[2] = {112500, 112500};
        structure.SetMat(1, "Glulam", E, G, 3.2e-6, c.density / 1728);
        FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        option.setMemberList("1,2");
        for (int m = 1; m <= 2; ++m) {
            option.SetMemberDesign(1, m, 0.0, 1, 1, 1, 1, 0, 16);
            option.SetMemberDetails(0, 120, 0, 0, 360, 240);
            option.Design(out, 1, Stations, values, 2, nullptr);
        }
        option.UpdateProperties(out, 1, 2);
        std::fclose(out);
        // Two members that differ get a new material each, equal or not.
        EXPECT_EQ(structure.countMaterials(), c.expectedMaterials);
        if (c.expectedMaterials == 3) {
            EXPECT_EQ(structure.elements[0].mat, 2);
            EXPECT_EQ(structure.elements[1].mat, 3);
            EXPECT_DOUBLE_EQ(structure.materials[2].emod[0], 1.8e6);
            EXPECT_EQ(structure.materials[2].name, "Glulam");
        }
        // The section differs from the model's in area: new properties.
        EXPECT_EQ(structure.countProperties(), 3);
        EXPECT_DOUBLE_EQ(structure.properties[1].value[0], 37.5);
        EXPECT_EQ(structure.elements[1].prop, 3);
    }
}

// The report: which template lines are written, with a template whose line
// i is "{Li" followed by ten fields, so that the written lines can be read
// back in order.
class UserMaterialReport : public OneSpan {
protected:
    void SetUp() override {
        OneSpan::SetUp();
        std::filesystem::create_directories(program.file("reports"));
        std::string text;
        for (int i = 0; i < 34; ++i) {
            text += "{L" + std::to_string(i);
            for (int f = 0; f < 10; ++f)
                text += " {\\field{\\*\\fldinst { QUOTE \"" + std::to_string(f) + "\" }}{\\fldrslt {" +
                        std::to_string(f) + "}}}";
            text += "}\n";
        }
        writeFile(program.file("reports/ptoxar01.rtf"), text);
    }
    // The report without the engine's line breaks (each stands before a
    // backslash, where RTF ignores it).
    static std::string joined(const std::string& report) {
        std::string out;
        for (const char c : report)
            if (c != '\n' && c != '\r') out += c;
        return out;
    }
    // The text of template line `line` as written with `first` in its first field.
    static std::string written(int line, const std::string& first) {
        return "{L" + std::to_string(line) + " {\\field{\\*\\fldinst { QUOTE \"" + first + "\" }}";
    }
    static std::vector<int> linesOf(const std::string& report) {
        std::vector<int> out;
        static const std::regex mark("\\{L([0-9]+) ");
        for (auto it = std::sregex_iterator(report.begin(), report.end(), mark); it != std::sregex_iterator();
             ++it)
            out.push_back(std::stoi((*it)[1].str()));
        return out;
    }
    // A record of `spans` spans for member m, stresses growing with the span.
    void record(FILE* out, int m, int spans) {
        option.SetMemberDesign(1, m, 0.0, 1, 1, 1, spans, 0, 16);
        for (int i = 0; i < spans; ++i) option.SetMemberDetails(i, 120, 0, 0, 360, 240);
        mdes& r = ArbitraryOption::memberDesign();
        r.num_sols = 1;
        r.section_name[0] = "3.125x12";
        for (int i = 0; i < spans; ++i) {
            r.fa[0][i] = static_cast<float>(-100 * m - i);
            r.fa_loc[0][i] = static_cast<float>(120 * i + 30);
        }
        r.maxry[0] = static_cast<float>(1000 * m);
        r.minry[1] = static_cast<float>(-2000 * m);
        if (out) r.write(out);
    }
};

TEST_F(UserMaterialReport, MemberBlockLinesAtEachLevel) {
    record(nullptr, 1, 3);
    struct Case {
        DCTypes level;
        int designData;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {DC_NONE, 0, {}},
        {DC_NONE, 1, {26, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {DC_SUMMARY, 0, {26, 16, 17, 18, 19, 25}},
        {DC_DETAILS, 0, {26, 20, 21, 22, 23, 24, 22, 23, 24, 22, 23, 24, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level) * 10 + c.designData);
        std::ostringstream out;
        option.outputDesignData(out, 1, 1, 0, c.designData, c.level);
        EXPECT_EQ(linesOf(out.str()), c.expected) << out.str();
    }
    std::ostringstream out;
    option.outputDesignData(out, 1, 1, 0, 0, DC_DETAILS);
    for (const char* span : {"1", "2", "3"})
        EXPECT_NE(joined(out.str()).find(written(22, span)), std::string::npos);
}

// The largest reaction is located at its support: -2000 lb at the second
// end point, 120 in from the member's start (it was printed at 0, where the
// reaction is 1000 lb).
TEST_F(UserMaterialReport, TheLargestReactionIsLocatedAtItsSupport) {
    record(nullptr, 1, 3);
    const std::string atSupport = design_report::lengthText(120.0);
    ASSERT_NE(atSupport, design_report::lengthText(0.0));
    std::ostringstream summary;
    option.outputDesignData(summary, 1, 1, 0, 0, DC_SUMMARY);
    EXPECT_NE(joined(summary.str()).find(written(18, "-2000")), std::string::npos) << summary.str();
    EXPECT_NE(joined(summary.str()).find(written(19, atSupport)), std::string::npos) << summary.str();
    std::ostringstream details;
    option.outputDesignData(details, 1, 1, 0, 0, DC_DETAILS);
    // Spans 1 and 2 both end at that support.
    const std::string text = joined(details.str());
    const std::size_t first = text.find(written(24, atSupport));
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(written(24, atSupport), first + 1), std::string::npos) << text;
}

TEST_F(UserMaterialReport, SingleLineTableRowsShowTheirOwnMember) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    record(file, 2, 1);
    record(file, 5, 2);
    option.setMemberList("2,5");
    std::ostringstream two;
    option.outputSingleLineReport(file, two, 1, 5, 1);
    // The material block names the first member reported, never one past the last.
    EXPECT_EQ(linesOf(two.str()), (std::vector<int>{27, 7, 8, 9, 10, 11, 12, 13, 14, 15, 28, 29, 30}));
    const std::string text = joined(two.str());
    EXPECT_NE(text.find(written(8, "2")), std::string::npos) << text;
    // Member 2: reaction -4000 lb, fa -200 psi; member 5: -10000 and -501.
    const std::size_t row29 = text.find("{L29 "), row30 = text.find("{L30 ");
    ASSERT_NE(row29, std::string::npos);
    ASSERT_NE(row30, std::string::npos);
    const std::string first = text.substr(row29, row30 - row29), last = text.substr(row30);
    const auto shows = [](const std::string& row, const char* value) {
        return row.find(std::string("{\\fldrslt {") + value + "}}") != std::string::npos;
    };
    EXPECT_TRUE(shows(first, "2")) << first;
    EXPECT_TRUE(shows(first, "-4000")) << first;
    EXPECT_TRUE(shows(first, "-200")) << first;
    EXPECT_FALSE(shows(first, "-501")) << first;
    EXPECT_TRUE(shows(last, "5")) << last;
    EXPECT_TRUE(shows(last, "-10000")) << last;
    EXPECT_TRUE(shows(last, "-501")) << last;

    option.setMemberList("5");
    std::ostringstream one;
    option.outputSingleLineReport(file, one, 1, 5, 0);
    EXPECT_EQ(linesOf(one.str()), (std::vector<int>{27, 31, 32}));
    option.setMemberList("3");
    std::ostringstream none;
    option.outputSingleLineReport(file, none, 1, 5, 1);
    EXPECT_EQ(none.str(), "");
    std::fclose(file);
}

// The shipped template: the report of a designed one-span member, converted
// to PDF by LibreOffice, shows the section, the material and the values.
TEST_F(OneSpan, ReportReadsInAWordProcessor) {
    std::filesystem::create_directories(program.file("reports"));
    std::filesystem::copy_file(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/reports/ptoxar01.rtf",
                               program.file("reports/ptoxar01.rtf"));
    option.SetDescription("Glulam headers");
    option.setMemberList("1");
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    design(file);
    std::rewind(file);
    ASSERT_EQ(option.ReadMemberDesign(file, 1, 1), 1);
    const std::string report = program.file("report.rtf");
    {
        std::ofstream out(report, std::ios::binary);
        out << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
        option.outputDesignData(out, 1, 1, 0, 1, DC_DETAILS);
        option.outputSingleLineReport(file, out, 1, 1, 0);
        out << "\\pard\\par}\n";
    }
    std::fclose(file);
    ASSERT_EQ(
        testing_support::runProgram({"soffice", "-env:UserInstallation=file://" + program.path() + "/profile",
                                     "--headless", "--convert-to", "pdf", "--outdir", program.path(), report},
                                    program.file("soffice.log"), 120),
        0)
        << readFile(program.file("soffice.log"));
    ASSERT_EQ(testing_support::runProgram(
                  {"pdftotext", "-layout", program.file("report.pdf"), program.file("report.txt")},
                  program.file("pdftotext.log")),
              0);
    const std::string text = readFile(program.file("report.txt"));
    for (const char* expected : {"Design Option 1", "Glulam headers", "3.125x12", "Glulam", "1.8e+06 psi",
                                 "37.5 in^2", "Span 1", "600", "-80", "-0.35", "Hanger force", "950"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST(UserMaterialTemplate, EveryLineHoldsTheFieldsItsCallersFill) {
    std::vector<std::string> lines;
    int last = -1;
    ASSERT_EQ(
        kel::loadRtfLines(std::string(KELDRIN_TEST_DATA_DIR) + "/../data/reports/ptoxar01.rtf", lines, last),
        1);
    ASSERT_EQ(last, 33);
    EXPECT_EQ(lines[33], "}");
    // Fields per line, numbered from 0 in order.
    const int fields[33] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 3, 3, 3,  3,  3, 3, 0,
                            7, 7, 7, 0, 7, 1, 7, 7, 4, 4, 3, 7, 10, 10, 7, 10};
    for (int i = 0; i < 33; ++i) {
        SCOPED_TRACE(i);
        std::string rest = lines[static_cast<std::size_t>(i)];
        // The engine joins lines without their ends: each must begin at an RTF boundary.
        EXPECT_TRUE(rest.front() == '\\' || rest.front() == '{') << rest;
        int count = 0, n = -1;
        for (std::size_t q = kel::findRtfQuote(rest, n); q != std::string::npos;
             q = kel::findRtfQuote(rest, n)) {
            EXPECT_EQ(n, count);
            ++count;
            rest.erase(0, q + 1);
        }
        EXPECT_EQ(count, fields[i]);
    }
}

} // namespace
