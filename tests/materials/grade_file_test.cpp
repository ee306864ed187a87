// The grade database: reading nds.grd and user.grd into the tree, writing
// user.grd, selecting and editing grades, and the material values the timber
// option gives the structure.

#include "design/timber_option.h"
#include "design/timber_option_dialogs.h"
#include "materials/data_lines.h"
#include "materials/timber_grades.h"
#include "materials_fixture.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace materials_test {
namespace {

// Two shipped types: a sawn species group and an I-joist series.
const char* const NDS =
    "# test grades\n"
    "[StressGrades]\n"
    "Type=Dimensional\n"
    "Class=Douglas Fir-Larch\n"
    "Grade=Select Structural\n"
    "Values=1000 1700 1500 1500 180 625 1.9e+06 1500 180 625 1.9e+06 1.9e+06 32 3.7e-06\n"
    "Grade=No. 2\n"
    "Values=575 1350 900 180 625 1.6e+06 1.6e+06 32 3.7e-06\n"
    "[ForceGrades]\n"
    "Type=Generic I-Beam\n"
    "Class=Series 15\n"
    "DensityEt=40 5e-06\n"
    "Values=15 1.75 9.5 2800 1125 1955 965 1955 995 1.75 3.5 0 0 1.7e+08 1.75e+08 1.8e+08 1.85e+08 "
    "408000 1.04\n"
    "Values=15 1.75 11.875 3500 1500 1955 965 1955 995 1.75 3.5 0 0 2.7e+08 2.75e+08 2.8e+08 "
    "2.85e+08 510000 1.04\n"
    "Values=15 1.75 14 4200 1800 1955 965 1955 995 1.75 3.5 0 0 3.7e+08 3.75e+08 3.8e+08 3.85e+08 "
    "600000 1.04\n";

// Every grade of the tree as one line: type, class, grade and its value list.
std::string dump(TimberOption& option) {
    std::ostringstream out;
    for (unsigned t = 0; t < option.GetNumberOfTypes(); ++t) {
        TimberType* type = option._type(t);
        for (unsigned c = 0; c < type->GetNumClasses(); ++c) {
            TimberClass* cls = type->_class(c);
            for (unsigned g = 0; g < cls->GetNumGrades(); ++g) {
                const TimberMaterial* grade = cls->_grade(g);
                out << type->GetTypeName() << '|' << cls->GetClassName() << '|' << grade->GetGradeName()
                    << '|';
                double v[21] = {};
                int n = 14;
                if (grade->GetTypeInternal() == STRESS_GRADE) {
                    double s[14] = {};
                    grade->GetStressValues(s);
                    std::copy(s, s + 14, v);
                } else {
                    grade->GetForceValues(v);
                    n = 21;
                }
                for (int i = 0; i < n; ++i) out << kel::gText(v[i]) << ' ';
                out << '\n';
            }
        }
    }
    return out.str();
}

class GradeFiles : public MaterialsFixture {
protected:
    void start(const std::string& nds = NDS, const std::string& user = "") {
        write("matl/timber/nds.grd", nds);
        write("matl/timber/user.grd", user);
        build();
        option = std::make_unique<TimberOption>(project());
        option->SetStructure(structure.get());
    }
    void TearDown() override {
        option.reset();
        MaterialsFixture::TearDown();
    }
    // The stress-grade dialog: Fbx (the third value) typed as given, then OK.
    void typeFbx(const std::string& text) {
        dialogs.fill = [text](platform::Dialog& d) {
            if (d.GetTemplateId() == CDTEdSt::IDD) d.SetDlgItemText(CDTEdSt::valueIds[2], text);
        };
        dialogs.press(platform::IDOK);
    }
    std::unique_ptr<TimberOption> option;
};

// A user who has made no grades has no user.grd: the shipped grades serve
// alone, without a word. A shipped database without a grade is named.
TEST_F(GradeFiles, MissingUserFileKeepsTheShippedGradesAndAnEmptyDatabaseIsNamed) {
    start();
    std::remove(at("matl/timber/user.grd").c_str());
    boxes.clear();
    ASSERT_EQ(option->ReadTypes(), 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(option->GetNumberOfTypes(), 2u);
    EXPECT_EQ(option->setGrades("Dimensional", "Douglas Fir-Larch", "No. 2"), 1);

    for (const char* nds : {"", "# nothing but a comment\n[StressGrades]\n"}) {
        SCOPED_TRACE(nds);
        option.reset();
        start(nds);
        boxes.clear();
        dialogs.clear();
        EXPECT_EQ(option->ReadTypes(), -1);
        std::string shown;
        for (const auto& b : boxes.shown()) shown += b.text + "\n";
        for (const auto& d : dialogs.shown())
            for (const auto& [id, text] : d.texts) shown += text + "\n";
        EXPECT_NE(shown.find("matl/timber/nds.grd holds no grades"), std::string::npos) << shown;
    }
}

TEST_F(GradeFiles, ReadsTypesClassesAndGrades) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(option->GetNumberOfTypes(), 2u);
    TimberType* sawn = option->_type(0);
    EXPECT_EQ(sawn->GetTypeCode(), TT_SAWN);
    EXPECT_EQ(sawn->GetStressType(), STRESS_GRADE);
    EXPECT_EQ(sawn->_class()->GetNumGrades(), 2u);

    // The nine-number form: the weak axis and the opposite face take the
    // strong-axis values.
    auto* no2 = dynamic_cast<StressGrade*>(sawn->_class()->_grade(1));
    ASSERT_NE(no2, nullptr);
    EXPECT_DOUBLE_EQ(no2->GetFbxValue(), 900);
    EXPECT_DOUBLE_EQ(no2->GetFbyValue(), 900);
    EXPECT_DOUBLE_EQ(no2->GetFbxNegValue(), 900);
    EXPECT_DOUBLE_EQ(no2->GetFvyValue(), 180);
    EXPECT_DOUBLE_EQ(no2->GetFbrgyValue(), 625);
    EXPECT_DOUBLE_EQ(no2->GetEmodyValue(), 1.6e6);
    EXPECT_DOUBLE_EQ(no2->GetEmodaValue(), 1.6e6);

    // Three Values lines of a force class: three unnamed grades with the
    // density and thermal coefficient of the DensityEt line.
    TimberType* joists = option->_type(1);
    EXPECT_EQ(joists->GetStressType(), FORCE_GRADE);
    ASSERT_EQ(joists->_class()->GetNumGrades(), 3u);
    auto* deep = dynamic_cast<ForceGrade*>(joists->_class()->_grade(2));
    ASSERT_NE(deep, nullptr);
    EXPECT_DOUBLE_EQ(deep->GetDepthValue(), 14);
    EXPECT_DOUBLE_EQ(deep->GetKvValue(), 600000 * 12.0);
    EXPECT_DOUBLE_EQ(deep->GetDensityValue() * 1728, 40);
    EXPECT_DOUBLE_EQ(deep->GetThermalCoeffValue(), 5e-6 * 1.8);
    EXPECT_EQ(option->setGrades("generic i-beam", "SERIES 15", ""), 1);
    EXPECT_EQ(option->GetTimberType(), TT_GENIBM);
    EXPECT_EQ(option->editGradesClassName(), "Series 15");
}

TEST_F(GradeFiles, LineEndsAndLineLengthsReadAlike) {
    const std::string longName(400, 'L');
    std::string lf = std::string(NDS) + "[StressGrades]\nType=Heavy Timber\nClass=" + longName +
                     "\nGrade=Select Structural\nValues=1 2 3 4 5 6 7 8 9";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        start(i == 0 ? lf : crlf);
        ASSERT_EQ(option->ReadTypes(), 1);
        dumps[i] = dump(*option);
        option.reset();
        structure.reset();
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    // The long class name whole, and the last line without a line end read.
    EXPECT_NE(dumps[0].find("Heavy Timber|" + longName + "|Select Structural|1 2 3 3 4 5 6 3 4 5 6 7 8 9"),
              std::string::npos)
        << dumps[0];
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(GradeFiles, UnreadableLinesAreReportedWithFileAndGrade) {
    start(std::string(NDS) + "[StressGrades]\nType=Dimensional\nClass=Hem-Fir\n"
                             "Grade=No. 1\nValues=1 2 3 4 5 6 7 8 9 10 11\n"
                             "Grade=No. 3\nValues=1 2 3 4 5 six 7 8 9\n"
                             "Grade=Stud\n"
                             "Grade=Utility\nValues=1 2 3 4 5 6 7 8 9\n");
    ASSERT_EQ(option->ReadTypes(), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string text = boxes.lastText();
    EXPECT_NE(text.find("Grade No. 1"), std::string::npos) << text;
    EXPECT_NE(text.find(at("matl/timber/nds.grd")), std::string::npos) << text;
    EXPECT_NE(text.find("2 More"), std::string::npos) << text;
    // The grades without values are left out: none designs with made-up ones.
    ASSERT_EQ(option->setGrades("Dimensional", "Hem-Fir", "Utility"), 1);
    EXPECT_EQ(option->_class()->GetNumGrades(), 1u);
}

TEST_F(GradeFiles, GradesOfTheOtherKindAreRefused) {
    // Capacities for a type of stress grades, and a stress grade for a type
    // of capacities, would each leave a grade of default values.
    start(std::string(NDS) + "[ForceGrades]\nType=Dimensional\nClass=Douglas Fir-Larch\n"
                             "Values=15 1.75 9.5 2800 1125 1955 965 1955 995 1.75 3.5 0 0 1 1 1 1 1 1\n"
                             "[StressGrades]\nType=Generic I-Beam\nClass=Series 15\nGrade=Odd\n"
                             "Values=1 2 3 4 5 6 7 8 9\n");
    ASSERT_EQ(option->ReadTypes(), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.lastText().find("Type Holds Stress Grades"), std::string::npos) << boxes.lastText();
    EXPECT_NE(boxes.lastText().find("and 1 More Lines"), std::string::npos) << boxes.lastText();
    const std::string read = dump(*option);
    write("matl/timber/nds.grd", NDS);
    TimberOption plain(project());
    ASSERT_EQ(plain.ReadTypes(), 1);
    EXPECT_EQ(read, dump(plain));
}

TEST_F(GradeFiles, UnknownTypeAndDuplicateGrades) {
    start(std::string(NDS) +
          "[StressGrades]\nType=Dimensional\nClass=Douglas Fir-Larch\n"
          "Grade=select structural\nValues=1 2 2222 4 5 6 7 8 9\n"
          "Type=Laminated Veneer Lumber\nClass=Stray\nGrade=A\nValues=1 2 3 4 5 6 7 8 9\n");
    ASSERT_EQ(option->ReadTypes(), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Cannot Match Laminated Veneer Lumber to Any Known Type");
    EXPECT_EQ(option->GetNumberOfTypes(), 2u);
    // The class after the unknown type went to the type current before it.
    EXPECT_EQ(option->setGrades("Dimensional", "Stray", "A"), 1);
    EXPECT_EQ(option->editGradesClassName(), "Stray");
    // A grade named twice is one grade; the second Values line is its own,
    // and No. 2 (the last grade of the class) keeps its values.
    ASSERT_EQ(option->setGrades("Dimensional", "Douglas Fir-Larch", "Select Structural"), 1);
    EXPECT_EQ(option->_class()->GetNumGrades(), 2u);
    EXPECT_DOUBLE_EQ(dynamic_cast<StressGrade*>(option->_class()->_grade(0))->GetFbxValue(), 2222);
    EXPECT_DOUBLE_EQ(dynamic_cast<StressGrade*>(option->_class()->_grade(1))->GetFbxValue(), 900);
}

TEST_F(GradeFiles, HiddenTypesStayOutOfTheTree) {
    write("restrict.ini", "Restrict=Generic I-Beam\n");
    start(NDS, "[ForceGrades]\nType=Generic I-Beam\nClass=Series 20\nDensityEt=40 5e-06\n"
               "Values=20 2.3 9.5 2800 1125 1955 965 1955 995 1.75 3.5 0 0 1 1 1 1 1 1\n");
    ASSERT_EQ(option->ReadTypes(), 1);
    EXPECT_EQ(option->GetNumberOfTypes(), 1u);
    EXPECT_EQ(dump(*option).find("Generic I-Beam"), std::string::npos);
}

TEST_F(GradeFiles, SelectionByName) {
    start();
    EXPECT_EQ(option->setGrades("Dimensional", "Douglas Fir-Larch", "No. 1"), 0);
    ASSERT_EQ(option->ReadTypes(), 1);
    EXPECT_EQ(option->setGrades("DIMENSIONAL", "douglas fir-larch", "no. 2"), 1);
    EXPECT_EQ(option->_grade(), option->_class()->_grade(1));
    // A type or class that the database does not hold is not found, even
    // where another type or class holds a grade of the name asked for: it
    // would be designed with another species' values under its own name.
    // The editor still starts on the first type and class.
    struct Case {
        const char *type, *cls, *grade;
    };
    for (const Case& c : {Case{"Keystave", "Douglas Fir-Larch", "No. 2"}, Case{"Dimensional", "Hem-Fir", "No. 2"},
                          Case{"Dimensional", "", "No. 2"}}) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.cls + "/" + c.grade);
        EXPECT_EQ(option->setGrades(c.type, c.cls, c.grade), 0);
        EXPECT_EQ(option->editGradesClassName(), "Douglas Fir-Larch");
    }
    EXPECT_EQ(option->setGrades("Keystave", "Douglas Fir-Larch", "No. 2"), 0);
    EXPECT_EQ(option->GetTimberType(), TT_KSTAVE);
    EXPECT_EQ(option->GetTimberType("no such type"), TT_SAWN);
    // A new grade of a user type: editor grade -1, shown from the first grade.
    EXPECT_EQ(option->setGrades("User LVL", "Mine", "New"), 0);
    EXPECT_EQ(option->editGradesMode(), 1);
    double shown[13] = {};
    Units::PutUnit(US, DENSITY, DENSITY_PCF);
    option->editGradesGetValues(shown);
    EXPECT_DOUBLE_EQ(shown[2], 1500); // Fbx of Select Structural
    EXPECT_DOUBLE_EQ(shown[11], 32.0);
}

TEST_F(GradeFiles, DefaultUserGradeWrittenAndReadBackEqual) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    ASSERT_EQ(option->addType("User Dimensional", STRESS_GRADE), 1);
    option->addClass("Douglas Fir-Larch");
    option->addGrade("Select Structural");
    ASSERT_EQ(option->WriteTypes(), 1);
    EXPECT_TRUE(
        testing_support::matchesGolden(read("matl/timber/user.grd"), "materials/golden/user_defaults.grd"));
    const std::string before = dump(*option);

    option->freeTypes();
    ASSERT_EQ(option->ReadTypes(), 1);
    EXPECT_EQ(dump(*option), before);
    // Written again: the same bytes.
    ASSERT_EQ(option->WriteTypes(), 1);
    EXPECT_TRUE(
        testing_support::matchesGolden(read("matl/timber/user.grd"), "materials/golden/user_defaults.grd"));
}

// Every kind of user grade file content a user may hold: all ten user
// types, a force-grade user type, a hidden type and grades added by hand to
// a shipped type.
const char* const FULL_USER =
    "[StressGrades]\n"
    "Type=User Dimensional\nClass=A\nGrade=G33\nValues=1 2 3 4 5 6 7 8 9 10 11 12 32 3.7e-06\n"
    "Type=User Dimensional - Flat Use\nClass=A\nGrade=G34\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User Spaced Column\nClass=A\nGrade=G35\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User Heavy Timber\nClass=A\nGrade=G36\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User Glulam-Western\nClass=A\nGrade=G37\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User Glulam-Southern\nClass=A\nGrade=G38\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User LVL\nClass=A\nGrade=G39\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User LSL\nClass=A\nGrade=G40\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User LSL-Rim\nClass=A\nGrade=G41\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=User PSL\nClass=A\nGrade=G42\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=Keystave\nClass=Hidden Line\nGrade=H\nValues=1 2 3 4 5 6 7 8 9\n"
    "Type=Dimensional\nClass=Douglas Fir-Larch\nGrade=Special\nValues=11 12 13 14 15 16 17 18 19\n"
    "[ForceGrades]\n"
    "Type=Keystave I\nClass=Hidden Joists\nDensityEt=40 5e-06\n"
    "Values=1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n"
    "Type=User LSL-Rim\nClass=Rim Joists\nDensityEt=41 5e-06\n"
    "Values=2 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19\n";

TEST_F(GradeFiles, EditingOneGradeKeepsEveryOther) {
    write("restrict.ini", "Restrict=Keystave\nRestrict=Keystave I\n");
    start(NDS, FULL_USER);
    ASSERT_EQ(option->ReadTypes(), 1);
    const std::string before = dump(*option);
    EXPECT_EQ(before.find("Keystave"), std::string::npos);

    typeFbx("3333");
    option->editGrades("User LSL", "A", "G40");
    EXPECT_EQ(option->GetGradesChanged(), 1);
    ASSERT_EQ(option->freeTypes(), 1);
    const std::string written = read("matl/timber/user.grd");
    for (const char* kept : {"Type=Keystave", "Class=Hidden Line", "Class=Hidden Joists", "Grade=Special",
                             "Grade=G34", "Grade=G35", "Grade=G41", "Class=Rim Joists"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept << "\n" << written;

    ASSERT_EQ(option->ReadTypes(), 1);
    std::string expected = before;
    const std::string g40 = "User LSL|A|G40|1 2 3 3 ";
    expected.replace(expected.find(g40), g40.size(), "User LSL|A|G40|1 2 3333 3333 ");
    // Only Fbx was typed: the grade gave both faces one value (its 9-value
    // line), so the opposite face, which negative bending checks, follows it.
    EXPECT_EQ(dump(*option), expected);

    // And the hidden type is all there for an edition that shows it.
    option->freeTypes();
    write("restrict.ini", "");
    option.reset();
    structure.reset();
    start(NDS, written);
    ASSERT_EQ(option->ReadTypes(), 1);
    const std::string all = dump(*option);
    EXPECT_NE(all.find("Keystave|Hidden Line|H|1 2 3 3 4 5 6 3 4 5 6 7 8 9"), std::string::npos) << all;
    EXPECT_NE(all.find("Keystave I|Hidden Joists||1 2 3"), std::string::npos) << all;
}

TEST_F(GradeFiles, NewUserGradeGoesIntoItsUserType) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    const std::string shipped = dump(*option);
    typeFbx("2100");
    option->editGrades("User LVL", "My Mill", "2.0E");
    ASSERT_EQ(option->setGrades("User LVL", "My Mill", "2.0E"), 1);
    auto* grade = dynamic_cast<StressGrade*>(option->_grade());
    ASSERT_NE(grade, nullptr);
    EXPECT_DOUBLE_EQ(grade->GetFbxValue(), 2100);
    // The shipped grades are as they were.
    const std::string now = dump(*option);
    EXPECT_EQ(now.substr(0, shipped.size()), shipped);
    ASSERT_EQ(option->freeTypes(), 1);
    EXPECT_NE(read("matl/timber/user.grd")
                  .find("Type=User LVL\r\nClass=My Mill\r\nGrade=2.0E\r\nValues=1000 1700 2100 "),
              std::string::npos);

    // A user type that does not exist is refused; nothing is marked changed.
    ASSERT_EQ(option->ReadTypes(), 1);
    boxes.clear();
    typeFbx("2100");
    option->editGrades("User Bamboo", "A", "B");
    EXPECT_EQ(boxes.lastText(), "Cannot Match User Bamboo to Any Known Type");
    EXPECT_EQ(option->GetGradesChanged(), 0);

    // A grade of a shipped type is shown, never changed.
    typeFbx("1");
    option->editGrades("Dimensional", "Douglas Fir-Larch", "No. 2");
    EXPECT_EQ(option->GetGradesChanged(), 0);
    EXPECT_EQ(dump(*option).substr(0, shipped.size()), shipped);
}

TEST_F(GradeFiles, AnEditThatCannotBeSavedIsReported) {
    start();
    // user.grd is a folder: it reads as empty, and no file can replace it.
    std::filesystem::remove(at("matl/timber/user.grd"));
    std::filesystem::create_directory(at("matl/timber/user.grd"));
    ASSERT_EQ(option->ReadTypes(), 1);
    typeFbx("2100");
    option->editGrades("User LVL", "A", "B");
    ASSERT_EQ(option->GetGradesChanged(), 1);
    boxes.clear();
    EXPECT_EQ(option->freeTypes(), -1);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + at("matl/timber/user.grd"));
}

TEST_F(GradeFiles, UserGradesNotReadAreNeverOverwritten) {
    start(NDS, FULL_USER);
    std::filesystem::remove(at("matl/timber/nds.grd"));
    EXPECT_EQ(option->ReadTypes(), -1);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + at("matl/timber/nds.grd") + ": No such file or directory");
    EXPECT_EQ(option->GetNumberOfTypes(), 0u); // user.grd is not read either
    dialogs.fill = [](platform::Dialog& d) {
        // Stresses, moduli and the density each within their ranges.
        for (int i = 0; i < CDTEdSt::valueCount; ++i)
            d.SetDlgItemText(CDTEdSt::valueIds[i], i == 11 ? "35" : (i == 5 || i >= 9) ? "1000000" : "1000");
    };
    dialogs.press(platform::IDOK);
    option->editGrades("User LVL", "A", "B");
    EXPECT_EQ(option->freeTypes(), -1);
    EXPECT_EQ(read("matl/timber/user.grd"), FULL_USER);
}

// A pipe or a folder in place of the grade database is refused with its
// name and cause: a pipe was waited on for ever, at start and at every solve.
TEST_F(GradeFiles, AGradeDatabaseThatIsNoRegularFileIsRefusedNotWaitedOn) {
    start();
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    for (const Case& c : {Case{"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
                          Case{"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(at("matl/timber/nds.grd"));
        c.make(at("matl/timber/nds.grd"));
        boxes.clear();
        EXPECT_EQ(option->ReadTypes(), -1);
        EXPECT_EQ(boxes.lastText(),
                  "Attempting to Open File " + at("matl/timber/nds.grd") + ": it is not a regular file");
        EXPECT_EQ(option->GetNumberOfTypes(), 0u);
        std::filesystem::remove(at("matl/timber/nds.grd"));
    }
}

TEST_F(GradeFiles, ForceGradesAreShownNotEdited) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    dialogs.press(platform::IDOK);
    option->editGrades("Generic I-Beam", "Series 15", "");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].templateId, CDTEdFor::IDD);
    EXPECT_EQ(dialogs.shown()[0].caption, "Edit Timber Basic Values");
    EXPECT_EQ(option->GetGradesChanged(), 0);
    double values[21] = {};
    Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
    option->setEditGrade(1);
    option->editGradesGetValues(values);
    EXPECT_DOUBLE_EQ(values[2], 11.875);
    EXPECT_DOUBLE_EQ(values[18], 1.04);
}

TEST_F(GradeFiles, EditorSetsForceGradesAndDeletesGrades) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
    Units::PutUnit(US, FORCE, FORCE_LB);
    Units::PutUnit(US, MOMENT, MOMENT_FT_LB);
    ASSERT_EQ(option->setGrades("Generic I-Beam", "Series 15", ""), 1);
    option->setEditGrade(2);
    double values[21] = {};
    option->editGradesGetValues(values);
    values[3] = 4321; // the moment capacity, in the display unit of moment (ft-lb)
    option->editGradesSetValues(values);
    auto* grade = dynamic_cast<ForceGrade*>(option->_class()->_grade(2));
    ASSERT_NE(grade, nullptr);
    EXPECT_DOUBLE_EQ(grade->GetFbValue(), 4321);
    EXPECT_DOUBLE_EQ(grade->GetDepthValue(), 14);
    option->editGradesDelete();
    EXPECT_EQ(option->_class()->GetNumGrades(), 2u);
    // A new grade (-1) or a stress type takes no force values.
    option->setEditGrade(-1);
    option->editGradesSetValues(values);
    option->editGradesDelete();
    EXPECT_EQ(option->_class()->GetNumGrades(), 2u);
}

// Each box of the grade editor stores the value typed in it, and no box
// another's: one value changed at a time, it alone comes back changed.
template <std::size_t N, class Set> void expectEachBoxStoresItsOwn(TimberOption& option, Set set) {
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE("value " + std::to_string(i));
        double before[N] = {}, after[N] = {};
        option.editGradesGetValues(before);
        double typed[N];
        std::copy(before, before + N, typed);
        typed[i] = before[i] * 2.0 + 1.0;
        set(typed);
        option.editGradesGetValues(after);
        for (std::size_t j = 0; j < N; ++j)
            if (j == i)
                EXPECT_NEAR(after[j], typed[j], 1e-9 * std::fabs(typed[j]));
            else
                EXPECT_DOUBLE_EQ(after[j], before[j]) << "value " << j;
    }
}

TEST_F(GradeFiles, EachEditorBoxStoresItsOwnValue) {
    start();
    ASSERT_EQ(option->ReadTypes(), 1);
    ASSERT_EQ(option->setGrades("Dimensional", "Douglas Fir-Larch", "No. 2"), 1);
    expectEachBoxStoresItsOwn<13>(*option, [&](const double (&v)[13]) { option->editGradesSetValues("No. 2", v); });
    ASSERT_EQ(option->setGrades("Generic I-Beam", "Series 15", ""), 1);
    option->setEditGrade(2);
    expectEachBoxStoresItsOwn<21>(*option, [&](const double (&v)[21]) { option->editGradesSetValues(v); });
}

TEST_F(GradeFiles, MaterialOfTheChosenGrade) {
    start();
    option->setTimberTypeName("Dimensional");
    option->setTimberClassName("Douglas Fir-Larch");
    option->setTimberGradeName("No. 2");
    char name[256];
    double e[7] = {};
    option->ReadMaterial(name, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6]);
    EXPECT_STREQ(name, "No. 2");
    EXPECT_DOUBLE_EQ(e[0], 1.6e6);
    EXPECT_DOUBLE_EQ(e[2], 1.6e6);
    EXPECT_DOUBLE_EQ(e[5], 3.7e-6 * 1.8);
    EXPECT_DOUBLE_EQ(e[6], 32.0 / 1728);
    EXPECT_EQ(option->GetNumberOfTypes(), 0u); // the tree is freed again

    option->setTimberGradeName("No. 9");
    option->ReadMaterial(name, &e[0], &e[1], &e[2], &e[3], &e[4], &e[5], &e[6]);
    EXPECT_STREQ(name, "Dimensional");
    EXPECT_DOUBLE_EQ(e[0], 1e6);
    EXPECT_DOUBLE_EQ(e[6], 35.0 / 1728);
}

} // namespace
} // namespace materials_test
