// Section databases: reading, sorting, writing, the limits, and the editor
// with its dialogs; the timber option's section to check.

#include "design/timber_option.h"
#include "materials/dbase.h"
#include "materials/dbase_editor.h"
#include "materials/section.h"
#include "materials/section_dialogs.h"
#include "materials_fixture.h"
#include "platform/project_dialogs.h"

#include <clocale>
#include <filesystem>
#include <locale>
#include <random>

namespace materials_test {
namespace {

const char* const SAWN = "DesignType=Timber\n"
                         "SectionType=Dimensional\n"
                         "# nominal 2x lumber\n"
                         "USName=2x6\nSIName=38x140\nActive=Yes\nValues=1.5 5.5\n"
                         "USName=2x4\nSIName=38x89\nActive=Yes\nValues=1.5 3.5\n"
                         "USName=2x8\nActive=Yes\nValues=1.5 7.25\n"
                         "USName=2-2x4\nSIName=2-38x89\nActive=No\nValues=1.5 3.5 2\n";

class Databases : public MaterialsFixture {
protected:
    std::unique_ptr<Dbase> open(const std::string& type, const std::string& material = "Timber") {
        return std::make_unique<Dbase>(project(), structure.get(), material, type);
    }
};

TEST_F(Databases, ReadsSortsAndNamesInTheUnitSystem) {
    write("dbase/timber/SAWN.arc", SAWN);
    build();
    auto base = open("Dimensional");
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(base->GetNumSections(), 4u);
    EXPECT_EQ(base->GetTimberSectionType(), TT_SAWN);
    EXPECT_EQ(base->GetMatlType(), MATL_TIMBER);
    EXPECT_EQ(base->GetEditAllow(), 0);
    EXPECT_EQ(base->GetSectionList(), (std::vector<std::string>{"2x4", "2x6", "2x8", "2-2x4"}));
    EXPECT_EQ(base->_sect(3)->GetActive(), 0);
    int index = -1;
    ASSERT_EQ(base->nameFound("2X8", index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(base->nameFound("2x10", index), 0);

    // In SI the list shows the SI names and ends before the section that has none.
    Units::SetIOSystem(SI);
    auto si = open("Dimensional");
    EXPECT_EQ(si->GetSectionList(), (std::vector<std::string>{"38x89", "38x140"}));
    ASSERT_EQ(si->nameFound("38X140", index), 1);
}

TEST_F(Databases, LineEndsAndLongLinesReadAlike) {
    const std::string longName(300, 'N');
    std::string lf = std::string(SAWN) + "USName=" + longName + "\nValues=1.5 11.25";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    build();
    for (const std::string& text : {lf, crlf}) {
        write("dbase/timber/SAWN.arc", text);
        auto base = open("Dimensional");
        ASSERT_EQ(base->GetNumSections(), 5u);
        int index = -1;
        ASSERT_EQ(base->nameFound(longName, index), 1);
        EXPECT_DOUBLE_EQ(base->_sect(index)->GetDepthValue(), 11.25);
        EXPECT_EQ(base->_sect(0)->GetSIName(), "38x89"); // no CR left on a name
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Databases, WrittenAndReadBackEqual) {
    build();
    auto base = open("User Dimensional");
    EXPECT_EQ(base->GetEditAllow(), 1);
    EXPECT_EQ(base->GetNumSections(), 0u); // no file yet: an empty database
    struct Entry {
        const char* us;
        const char* si;
        double w, d;
        unsigned plies;
        int active;
    };
    for (const Entry& e : {Entry{"3-2x10", "3-38x235", 1.5, 9.25, 3, 1},
                           Entry{"2x6", "38x140", 1.5, 5.5, 1, 0}, Entry{"2x4", "38x89", 1.5, 3.5, 1, 1}}) {
        const int i = base->add();
        ASSERT_GE(i, 0);
        auto* s = dynamic_cast<TimberRectSection*>(base->_sect(i));
        ASSERT_NE(s, nullptr);
        Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
        s->put(e.us, e.si, e.w, e.d, e.plies);
        s->SetActive(e.active);
        base->createSectionList(i, e.us);
    }
    base->sortList();
    ASSERT_EQ(base->WriteSections(), 1);
    EXPECT_TRUE(testing_support::matchesGolden(read("dbase/timber/USAWN.arc"), "materials/golden/usawn.arc"));

    auto again = open("User Dimensional");
    EXPECT_TRUE(boxes.shown().empty()); // the DesignType line is no mismatch
    ASSERT_EQ(again->GetNumSections(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Section& a = *base->_sect(i);
        const Section& b = *again->_sect(i);
        EXPECT_EQ(a.GetUSName(), b.GetUSName());
        EXPECT_EQ(a.GetSIName(), b.GetSIName());
        EXPECT_EQ(a.GetActive(), b.GetActive());
        EXPECT_DOUBLE_EQ(a.GetAreaValue(), b.GetAreaValue());
        EXPECT_DOUBLE_EQ(a.GetIyValue(), b.GetIyValue());
    }
}

TEST_F(Databases, NumbersKeepTheirPointUnderAGermanLocale) {
    build();
    const std::locale saved = std::locale::global(std::locale::classic());
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale installed";
    }
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    {
        auto base = open("User Dimensional");
        const int i = base->add();
        ASSERT_EQ(base->_sect(i)->Read("1.5 11.25"), 1);
        base->_sect(i)->SetUSName("2x12");
        ASSERT_EQ(base->WriteSections(), 1);
        auto again = open("User Dimensional");
        ASSERT_EQ(again->GetNumSections(), 1u);
        EXPECT_DOUBLE_EQ(again->_sect(0)->GetDepthValue(), 11.25);
    }
    std::setlocale(LC_ALL, "C");
    std::locale::global(saved);
    EXPECT_NE(read("dbase/timber/USAWN.arc").find("Values=1.5 11.25\r\n"), std::string::npos);
}

TEST_F(Databases, MismatchedHeaderIsReportedOnce) {
    write("dbase/timber/SAWN.arc", "MaterialType=Steel\nMaterialType=Concrete\nSectionType=Heavy Timber\n"
                                   "SectionType=Spaced Column\nUSName=2x4\nValues=1.5 3.5\n");
    build();
    auto base = open("Dimensional");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Database Mis-Match Steel vs. Timber",
                                                       "Database Mis-Match Heavy Timber vs. Dimensional"}));
    EXPECT_EQ(base->GetNumSections(), 1u);
}

// A shipped database emptied or overwritten by something else names its
// file, instead of a design that ends in "No Solution" without a word of it.
// One shipped without sections says so in a comment and names its type: no
// message.
TEST_F(Databases, AnEmptiedOrGarbageShippedDatabaseNamesItsFile) {
    const std::string problem =
        " is empty or is not a section database: it holds no SectionType line";
    struct Case {
        const char* name;
        std::string text;
        bool told;
    };
    static const char binary[] = "\x7f" "ELF\x02\x01\x01\0\0\0 \xff\xfe binary\n";
    const Case cases[] = {
        {"emptied", "", true},
        {"garbage", std::string(binary, sizeof binary - 1), true},
        {"text of something else", "[Common]\nUnitsSystem=US\n", true},
        {"shipped without sections",
         "# No sections: this product's sizes and values are its maker's.\nDesignType=Timber\n"
         "SectionType=Dimensional\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("dbase/timber/SAWN.arc", c.text);
        build();
        boxes.clear();
        auto base = open("Dimensional");
        EXPECT_EQ(base->GetNumSections(), 0u);
        if (c.told)
            EXPECT_EQ(boxes.texts(), std::vector<std::string>{at("dbase/timber/SAWN.arc") + problem});
        else
            EXPECT_TRUE(boxes.texts().empty());
    }
}

TEST_F(Databases, UnreadableSectionIsReportedAndKept) {
    write("dbase/timber/USAWN.arc", "DesignType=Timber\nSectionType=User Dimensional\n"
                                    "USName=2x4\nSIName=38x89\nActive=Yes\nValues=1.5 3.5\n"
                                    "USName=odd\nValues=1.5 three\nSIName=odd\nActive=Yes\n"
                                    "USName=none\nSIName=none\nActive=Yes\n");
    build();
    auto base = open("User Dimensional");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.lastText(), "Missing or Unreadable Values of Section odd in " +
                                    at("dbase/timber/USAWN.arc") + " and of 1 More");
    EXPECT_EQ(base->GetSectionList(), (std::vector<std::string>{"2x4"}));
    // Written back, the lines it could not read are there as they were.
    ASSERT_EQ(base->WriteSections(), 1);
    const std::string written = read("dbase/timber/USAWN.arc");
    EXPECT_NE(written.find("USName=odd\r\nValues=1.5 three\r\nSIName=odd\r\nActive=Yes\r\n"),
              std::string::npos);
    EXPECT_NE(written.find("USName=none\r\nSIName=none\r\nActive=Yes\r\n"), std::string::npos);
}

TEST_F(Databases, AThousandSectionsAndNoMore) {
    std::string text = "DesignType=Timber\nSectionType=User Dimensional\n";
    for (int i = 1; i <= 1001; ++i)
        text += "USName=" + std::to_string(i) + "\nValues=1.5 " + std::to_string(i) + "\n";
    write("dbase/timber/USAWN.arc", text);
    build();
    auto base = open("User Dimensional");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.lastText().find("More Than 1000 Sections"), std::string::npos);
    EXPECT_EQ(base->GetNumSections(), 1000u);
    EXPECT_EQ(base->add(), -1);
    ASSERT_EQ(base->WriteSections(), 1);
    EXPECT_NE(read("dbase/timber/USAWN.arc").find("USName=1001\r\nValues=1.5 1001\r\n"), std::string::npos);

    DbaseEditor editor(project(), structure.get(), "Timber", "User Dimensional");
    boxes.clear();
    editor.addSection();
    EXPECT_EQ(editor.GetCurrentSelection(), -1);
    EXPECT_EQ(boxes.lastText(), "The Database Holds 1000 Sections");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(Databases, RemovedSectionsLeaveAtTheNextSort) {
    write("dbase/timber/SAWN.arc", "USName=2x4\nValues=1.5 3.5\n");
    build();
    auto base = open("Dimensional");
    base->remove(0);
    base->remove(7); // past the sections: nothing
    EXPECT_EQ(base->GetSectionList(), std::vector<std::string>{});
    EXPECT_EQ(base->GetNumSections(), 0u);
}

TEST_F(Databases, SortOrdersEverySection) {
    build();
    auto base = open("User Dimensional");
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(1, 12);
    for (int i = 0; i < 300; ++i) {
        const int index = base->add();
        auto* s = dynamic_cast<TimberRectSection*>(base->_sect(index));
        const std::string values = std::to_string(size(random) * 0.75) + " " +
                                   std::to_string(size(random) * 1.25) + " " +
                                   std::to_string(1 + size(random) % 4);
        ASSERT_EQ(s->Read(values.c_str()), 1);
        s->SetUSName(values);
        base->createSectionList(index, values);
    }
    for (unsigned i = 0; i < 300; i += 7) base->remove(i);
    base->sortList();
    EXPECT_EQ(base->GetNumSections(), 300u - 43u);
    for (unsigned i = 1; i < base->GetNumSections(); ++i) {
        EXPECT_LE(base->_sect(0)->compare(base->_sect(i - 1), base->_sect(i)), 0) << i;
        EXPECT_EQ(base->GetSectionList()[i], base->_sect(i)->GetUSName()); // names follow their sections
    }
}

TEST_F(Databases, SectionClassFollowsTheType) {
    build();
    struct Case {
        const char* material;
        const char* type;
        const char* file;
    };
    for (const Case& c : {Case{"Timber", "Spaced Column", "dbase/timber/SPACED.arc"},
                          Case{"Timber", "Keystave I", "dbase/timber/KVI.arc"},
                          Case{"Timber", "Glulam - Western", "dbase/timber/GLUWEST.arc"},
                          Case{"Arbitrary", "User", "dbase/user/user.arc"},
                          Case{"timber", "no such type", "dbase/timber/"}}) {
        SCOPED_TRACE(c.type);
        auto base = open(c.type, c.material);
        EXPECT_EQ(base->GetFileName(), at(c.file));
        const int i = base->add();
        const Section* s = base->_sect(i);
        const std::string type = c.type;
        if (type == "Spaced Column") {
            EXPECT_NE(dynamic_cast<const TimberSpacedRectSection*>(s), nullptr);
        }
        if (type == "Keystave I") {
            EXPECT_NE(dynamic_cast<const TimberIJoistSection*>(s), nullptr);
        }
        if (type == "Glulam - Western") {
            EXPECT_NE(dynamic_cast<const TimberRectSection*>(s), nullptr);
            EXPECT_EQ(dynamic_cast<const TimberSpacedRectSection*>(s), nullptr);
        }
        if (type == "User") {
            EXPECT_NE(dynamic_cast<const ArbitrarySection*>(s), nullptr);
        }
    }
}

TEST_F(Databases, CheckName) {
    struct Case {
        const char* name;
        int expected;
    };
    for (const Case& c :
         {Case{"", 1}, Case{"2x4", 1}, Case{"2X4", 1}, Case{"3x2x10", 1}, Case{"1x2x3x4", 1}, Case{"2x", 1},
          Case{"246", 1}, Case{"x4", 0}, Case{"2xx4", 0}, Case{"1x2x3x4x5", 0}, Case{"1x2x3x", 1},
          Case{"1x2x3x4x", 0}, Case{"2.5x4", 0}, Case{"2-2x4", 0}, Case{"2 x4", 0}, Case{"2x4a", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DbaseEditor::checkName(c.name), c.expected);
    }
}

// The database dialog pressing its buttons as a user would: each button is
// given as the command and the name selected before it.
struct Step {
    int command;
    std::string selected;
};

class Editor : public Databases {
protected:
    void script(std::vector<Step> steps) {
        dialogs.fill = [this, steps](platform::Dialog& d) {
            if (auto* db = dynamic_cast<CDDbedit*>(&d)) {
                for (const Step& step : steps) {
                    const std::vector<std::string>& rows = db->GetStrings(CDDbedit::IDC_LIST);
                    int row = -1;
                    for (std::size_t i = 0; i < rows.size(); ++i)
                        if (rows[i] == step.selected) row = static_cast<int>(i);
                    db->SetCurSel(CDDbedit::IDC_LIST, row);
                    db->PressButton(step.command);
                }
                lastList = db->GetStrings(CDDbedit::IDC_LIST);
            } else if (auto* entry = dynamic_cast<SectionEntryDialog*>(&d)) {
                // Dimensions before names, as a user must: a dimension change
                // puts the section's own names back while one is missing.
                for (auto it = entryTexts.rbegin(); it != entryTexts.rend(); ++it)
                    entry->SetDlgItemText(idOf(*entry, it->first), it->second);
            }
        };
    }
    // The fields a test types into, whichever entry dialog shows them.
    enum Field { US_NAME, SI_NAME, WIDTH, DEPTH, UNITS, SPACING };
    static int idOf(const SectionEntryDialog& entry, Field field) {
        if (entry.GetTemplateId() == DTimberSpRect::IDD) {
            const int ids[] = {DTimberSpRect::IDC_USNAME, DTimberSpRect::IDC_SINAME, DTimberSpRect::IDC_WIDTH,
                               DTimberSpRect::IDC_DEPTH,  DTimberSpRect::IDC_UNITS,  DTimberSpRect::IDC_SPACING};
            return ids[field];
        }
        const int ids[] = {CDTimberRect::IDC_USNAME, CDTimberRect::IDC_SINAME, CDTimberRect::IDC_WIDTH,
                           CDTimberRect::IDC_DEPTH,  CDTimberRect::IDC_UNITS,  0};
        return ids[field];
    }
    std::map<Field, std::string> entryTexts;
    std::vector<std::string> lastList;
};

TEST_F(Editor, AddEditAndDeleteReachTheFile) {
    write("dbase/timber/USAWN.arc", "USName=2x4\nSIName=38x89\nValues=1.5 3.5\n"
                                    "USName=2x6\nSIName=38x140\nValues=1.5 5.5\n");
    build();
    Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
    entryTexts = {{US_NAME, "4x4"},
                  {SI_NAME, "89x89"},
                  {WIDTH, "3.5"},
                  {DEPTH, "3.5"},
                  {UNITS, "1"}};
    script({{CDDbedit::IDC_ADD, ""}, {CDDbedit::IDC_DELETE, "2x4"}});
    dialogs.press(platform::IDOK); // the rectangular-section dialog
    dialogs.press(platform::IDOK); // "Are you sure?"
    dialogs.press(platform::IDOK); // Done
    structure->openDbEditor("Timber", "User Dimensional");
    EXPECT_EQ(dialogs.shownIds(),
              (std::vector<int>{CDTimberRect::IDD, platform::CDSure::IDD, CDDbedit::IDD}));
    EXPECT_EQ(lastList, (std::vector<std::string>{"2x6", "4x4"}));
    EXPECT_EQ(structure->theEditor(), nullptr);

    Dbase reread(project(), nullptr, "Timber", "User Dimensional");
    ASSERT_EQ(reread.GetSectionList(), (std::vector<std::string>{"2x6", "4x4"}));
    EXPECT_DOUBLE_EQ(reread._sect(1)->GetAreaValue(), 12.25);
}

TEST_F(Editor, AnEditedNameIsListed) {
    write("dbase/timber/USAWN.arc", "USName=2x4\nValues=1.5 3.5\nUSName=2x6\nValues=1.5 5.5\n");
    build();
    Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
    entryTexts = {{US_NAME, "2x10"}, {SI_NAME, "38x235"}, {DEPTH, "9.25"}};
    script({{CDDbedit::IDC_EDIT, "2x4"}});
    dialogs.press(platform::IDOK);
    dialogs.press(platform::IDOK);
    structure->openDbEditor("Timber", "User Dimensional");
    // The list box sorts its rows as text.
    EXPECT_EQ(lastList, (std::vector<std::string>{"2x10", "2x6"}));
    EXPECT_NE(
        read("dbase/timber/USAWN.arc").find("USName=2x10\r\nSIName=38x235\r\nActive=Yes\r\nValues=1.5 9.25\r\n"),
        std::string::npos);
}

TEST_F(Editor, SpacedColumnsTakeTheirEnteredGap) {
    build();
    Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
    entryTexts = {{US_NAME, "2-2x6"},
                  {SI_NAME, "2-38x140"},
                  {WIDTH, "1.5"},
                  {DEPTH, "5.5"},
                  {SPACING, "3"}};
    script({{CDDbedit::IDC_ADD, ""}});
    dialogs.press(platform::IDOK);
    dialogs.press(platform::IDOK);
    structure->openDbEditor("Timber", "User Spaced Column");
    EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{DTimberSpRect::IDD, CDDbedit::IDD}));
    EXPECT_EQ(read("dbase/timber/USPACED.arc"), "DesignType=Timber\r\nSectionType=User Spaced Column\r\n"
                                                "USName=2-2x6\r\nSIName=2-38x140\r\nActive=Yes\r\n"
                                                "Values=1.5 5.5 2 3\r\n");
}

TEST_F(Editor, CancelledAddLeavesNothing) {
    write("dbase/timber/USAWN.arc", "USName=2x4\nValues=1.5 3.5\n");
    const std::string before = read("dbase/timber/USAWN.arc");
    build();
    script({{CDDbedit::IDC_ADD, ""}});
    dialogs.press(platform::IDCANCEL);
    dialogs.press(platform::IDOK);
    structure->openDbEditor("Timber", "User Dimensional");
    EXPECT_EQ(lastList, (std::vector<std::string>{"2x4"}));
    EXPECT_EQ(read("dbase/timber/USAWN.arc"), before); // nothing changed: nothing written
}

// Sections are found by name (the list, Delete, the design's search): a
// second section of a name the database has, in either unit system and in
// any case, is refused with the name, and nothing is written; so is a name
// that another section has in the other unit system.
TEST_F(Editor, ANameTheDatabaseHasIsRefused) {
    struct Case {
        const char* us;
        const char* si;
        const char* message;
    };
    for (const Case& c : {Case{"2x8", "51x184", "The database already has a section named 2x8. Please enter another name."},
                          Case{"2X8", "51x184", "The database already has a section named 2X8. Please enter another name."},
                          Case{"3x8", "38x184", "The database already has a section named 38x184. Please enter another name."},
                          // A name of the other system: a stored name is found by either.
                          Case{"38X184", "76x235", "The database already has a section named 38X184. Please enter another name."},
                          Case{"3x10", "2x8", "The database already has a section named 2x8. Please enter another name."}}) {
        SCOPED_TRACE(c.us);
        write("dbase/timber/USAWN.arc", "USName=2x8\nSIName=38x184\nValues=1.5 7.25\n");
        const std::string before = read("dbase/timber/USAWN.arc");
        build();
        Units::PutUnit(US, PROPERTIES, PROPERTIES_IN);
        entryTexts = {{US_NAME, c.us}, {SI_NAME, c.si}, {WIDTH, "3"}, {DEPTH, "9"}, {UNITS, "1"}};
        script({{CDDbedit::IDC_ADD, ""}});
        boxes.clear();
        dialogs.press(platform::IDOK);
        dialogs.press(platform::IDOK);
        EXPECT_EQ(structure->openDbEditor("Timber", "User Dimensional"), 0);
        EXPECT_EQ(boxes.texts().empty() ? std::string() : boxes.lastText(), c.message);
        EXPECT_EQ(lastList, (std::vector<std::string>{"2x8"}));
        EXPECT_EQ(read("dbase/timber/USAWN.arc"), before);
    }
    // The section being edited keeps its own name.
    entryTexts = {{US_NAME, "2x8"}, {SI_NAME, "38x184"}, {WIDTH, "1.75"}};
    script({{CDDbedit::IDC_EDIT, "2x8"}});
    boxes.clear();
    dialogs.press(platform::IDOK);
    dialogs.press(platform::IDOK);
    EXPECT_EQ(structure->openDbEditor("Timber", "User Dimensional"), 1);
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_NE(read("dbase/timber/USAWN.arc").find("Values=1.75 7.25"), std::string::npos);
}

TEST_F(Editor, BadEntryKeepsTheDialogOpen) {
    build();
    entryTexts = {{US_NAME, "2x4"},
                  {SI_NAME, "38x89"},
                  {WIDTH, "wide"},
                  {DEPTH, "3.5"}};
    script({{CDDbedit::IDC_ADD, ""}});
    dialogs.press(platform::IDOK);
    dialogs.press(platform::IDOK);
    structure->openDbEditor("Timber", "User Dimensional");
    EXPECT_EQ(boxes.lastText(), "Please enter value between 0.0001 to 99999.9999");
    EXPECT_EQ(lastList, std::vector<std::string>{}); // the dialog ended with Cancel
}

TEST_F(Editor, ShippedDatabasesAreOnlyViewed) {
    write("dbase/timber/SAWN.arc", SAWN);
    build();
    script({{CDDbedit::IDC_EDIT, "2x4"}, {CDDbedit::IDC_VIEW, "2x4"}});
    dialogs.press(platform::IDOK);
    dialogs.press(platform::IDOK);
    structure->openDbEditor("Timber", "Dimensional");
    // Edit is disabled; View shows the rectangular dialog read-only.
    EXPECT_EQ(dialogs.shownIds(), (std::vector<int>{CDTimberRect::IDD, CDDbedit::IDD}));
    EXPECT_FALSE(dialogs.shown()[0].texts.empty());
    EXPECT_EQ(read("dbase/timber/SAWN.arc"), SAWN);
}

TEST_F(Editor, DeleteOfTheFirstKeepsIndexZero) {
    write("dbase/timber/USAWN.arc", "USName=2x4\nValues=1.5 3.5\nUSName=2x6\nValues=1.5 5.5\n");
    build();
    DbaseEditor editor(project(), structure.get(), "Timber", "User Dimensional");
    dialogs.press(platform::IDOK);
    editor.DeleteSection("2x4");
    EXPECT_EQ(editor.GetCurrentSelection(), 0);
    EXPECT_EQ(editor.GetFlags(), DbaseEditor::DELETE);
    EXPECT_EQ(editor.GetDbase()->GetChange(), 1);
    EXPECT_EQ(editor.GetSectionList(), std::vector<std::string>{"2x6"});
}

TEST_F(Editor, AWriteThatFailsKeepsTheEditInMemory) {
    write("dbase/timber/USAWN.arc", "USName=2x4\nValues=1.5 3.5\n");
    build();
    DbaseEditor editor(project(), structure.get(), "Timber", "User Dimensional");
    Dbase& base = *editor.GetDbase();
    const int i = base.add();
    dynamic_cast<TimberRectSection&>(*base._sect(i)).put("2x6", "38x140", 1.5, 5.5, 1);
    base.createSectionList(i, "2x6");
    base.SetChange();
    const std::string saved = read("dbase/timber/USAWN.arc");
    std::filesystem::rename(at("dbase/timber"), at("dbase/moved"));
    dialogs.press(platform::IDOK);
    EXPECT_EQ(editor.Go(), -1);
    EXPECT_EQ(boxes.lastText(), "Attempting to Open File " + at("dbase/timber/USAWN.arc"));
    EXPECT_EQ(base.GetChange(), 1);
    EXPECT_EQ(editor.GetSectionList(), (std::vector<std::string>{"2x4", "2x6"}));
    // Once the folder is back the same edit is written.
    std::filesystem::rename(at("dbase/moved"), at("dbase/timber"));
    EXPECT_EQ(read("dbase/timber/USAWN.arc"), saved);
    ASSERT_EQ(base.WriteSections(), 1);
    EXPECT_NE(read("dbase/timber/USAWN.arc").find("USName=2x6"), std::string::npos);
    EXPECT_EQ(base.GetChange(), 0);
}

TEST_F(Databases, SectionToCheckOfTheTimberOption) {
    write("dbase/timber/SAWN.arc", SAWN);
    build();
    TimberOption option(project());
    option.SetStructure(structure.get());
    option.setSectionToCheck("2X6");
    char name[256];
    double v[12] = {};
    option.ReadSection(name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                       &v[11]);
    EXPECT_STREQ(name, "2X6");
    EXPECT_DOUBLE_EQ(v[0], 1.5);
    EXPECT_DOUBLE_EQ(v[1], 5.5);
    EXPECT_DOUBLE_EQ(v[2], 8.25);
    EXPECT_DOUBLE_EQ(v[3], 1.5 * 5.5 * 5.5 * 5.5 / 12);
    EXPECT_DOUBLE_EQ(v[10], 1.2);
    // Not in the database: a new section's values, in the same units.
    option.setSectionToCheck("2x99");
    option.ReadSection(name, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10],
                       &v[11]);
    EXPECT_DOUBLE_EQ(v[1], 12);
    EXPECT_DOUBLE_EQ(v[3], 576);
}

} // namespace
} // namespace materials_test
