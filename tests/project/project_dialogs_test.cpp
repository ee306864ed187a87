// The project's dialogs without a window: the structure lists over a real
// catalogue, the project picker over real project folders, the project
// information and the first-run helper, each driven as a user drives it.

#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/project_list_dialog.h"
#include "project/settings_dialogs.h"
#include "project/structure_list_dialogs.h"
#include "project_fixture.h"
#include "support/help_pages.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace project_test {
namespace {

// Holds one initialised project for the length of a test. TearDown must destroy it before the base
// class tears down, so that it ends while the working directory, HOME and the sound and help
// recorders are still the fixture's.
class ProjectDialogs : public ProjectFixture {
protected:
    void SetUp() override {
        ProjectFixture::SetUp();
        project = start();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // project without checking the pointer again.
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        project.reset();
        ProjectFixture::TearDown();
    }
    // Creates a structure through the catalogue and returns its key, which also names its folder:
    // key 3 has its input file in TK3/struct.inp below the project folder. A key of zero or less
    // is reported with the name, but the test goes on.
    unsigned make(const std::string& name, const std::string& type = "CONTINUOUS_BEAM") {
        const int key = project->PFileSystem()->createNewKey(name, type);
        EXPECT_GT(key, 0) << name;
        // A structure is listed once it has an input file.
        std::ofstream(dataPath() + project->GetProjectNumber() + "/TK" + std::to_string(key) + "/struct.inp") << "";
        return static_cast<unsigned>(key);
    }
    std::string dataPath() const { return project->GetDbDrive() + project->GetDbPathname(); }
    // Binary mode leaves the line ends of the text exactly as the caller wrote them.
    void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::unique_ptr<Project> project;
};

// Guards the link between a row, the name it shows and the key it returns. If the list were sorted
// by one rule and the catalogue by another, a user could pick one name and get the key of a
// different structure.
TEST_F(ProjectDialogs, EveryRowNamesTheStructureItShows) {
    // Names that sort differently by other rules than the catalogue's.
    for (const char* name : {"Beam_1", "Beam1", "A-B", "AB", "beam b", "Beam A"}) make(name);
    CDOpenStruc dialog(project.get());
    dialog.OnInitDialog();
    FileSystem* fs = project->PFileSystem();
    // Both counts are asserted, not just expected, because the loop below indexes the list and the
    // catalogue with the same row numbers.
    ASSERT_EQ(dialog.GetCount(IDC_STRUCTURE_LIST), 6);
    ASSERT_EQ(fs->structureCount(), 6);
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const std::string shown = dialog.GetLBText(IDC_STRUCTURE_LIST, row);
        EXPECT_EQ(shown, fs->theData()[row].name) << "rows follow the catalogue's own order";
        dialog.UserSelects(IDC_STRUCTURE_LIST, row);
        // The same dialog is confirmed six times, so the ended state of the previous round has to
        // be cleared before OK is pressed again.
        dialog.ResetEnded();
        dialog.PressButton(platform::IDOK);
        ASSERT_EQ(dialog.GetResult(), platform::IDOK);
        // The key handed back is the key of the structure named in the row.
        unsigned keyOfShown = 0;
        // Looks the key up by the text shown and not by the row number, so the check does not
        // repeat the assumption it is testing. This works because the six names all differ. A name
        // that is not found leaves 0, and make has already reported any key that is not above 0.
        for (int i = 0; i < fs->structureCount(); ++i)
            if (shown == fs->theData()[i].name) keyOfShown = fs->theData()[i].key;
        EXPECT_EQ(dialog.selectedKey, keyOfShown);
        EXPECT_EQ(dialog.selection, row);
    }
}

TEST_F(ProjectDialogs, OpenStartsOnTheCurrentStructureWithItsInformation) {
    make("beam b");
    make("Beam A");
    const unsigned column = make("Column", "CONTINUOUS_COLUMN");
    // The structure opened here is what the dialog should preselect. Its name sorts last, so a
    // dialog that simply started on row 0 would fail the check below.
    ASSERT_EQ(project->OpenStructure(column), 1);
    // The mode picks the task of the list dialog: 0 gives the heading and help page for opening, 1
    // those for renaming. It is set before the dialog is constructed.
    project->structureListMode = 0;
    CDOpenStruc dialog(project.get());
    dialog.OnInitDialog();
    // The names were made in the order beam b, Beam A, Column. The expected order puts Beam A
    // first, which shows that upper and lower case do not separate the names.
    EXPECT_EQ(dialog.GetStrings(IDC_STRUCTURE_LIST), (std::vector<std::string>{"Beam A", "beam b", "Column"}));
    EXPECT_EQ(dialog.GetCurSel(IDC_STRUCTURE_LIST), 2);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_LIST_HEADING), "Choose Structure To Open ...");
    EXPECT_EQ(dialog.GetDlgItemText(CDOpenStruc::IDC_TYPE), "CONTINUOUS_COLUMN");
    EXPECT_EQ(dialog.GetDlgItemText(CDOpenStruc::IDC_FOLDER), "TK" + std::to_string(column));
    // The fixture sets USER to this name before the project starts, so the result does not depend
    // on who runs the tests.
    EXPECT_EQ(dialog.GetDlgItemText(CDOpenStruc::IDC_CREATED_BY), "tester");
    EXPECT_EQ(dialog.HelpTopic().second, "Opening_an_Existing_Structure.htm");
    // A double click shows the row's information and leaves the dialog open.
    dialog.UserDoubleClicks(IDC_STRUCTURE_LIST, 0);
    EXPECT_EQ(dialog.GetDlgItemText(CDOpenStruc::IDC_TYPE), "CONTINUOUS_BEAM");
    EXPECT_FALSE(dialog.IsEnded());
    // The double click also moved the selection from row 2 to row 0, and OK must hand back the new
    // row, not the one the dialog started on.
    dialog.PressButton(platform::IDOK);
    EXPECT_EQ(dialog.selection, 0);

    project->structureListMode = 1;
    CDOpenStruc rename(project.get());
    rename.OnInitDialog();
    EXPECT_EQ(rename.GetDlgItemText(IDC_LIST_HEADING), "Choose Structure To Rename ...");
    EXPECT_EQ(rename.HelpTopic().second, "Renaming_a_Structure.htm");
}

TEST_F(ProjectDialogs, TheDialogsReleaseTheCatalogueWhenTheyGo) {
    make("Beam A");
    {
        // The inner scope ends the dialog before the final checks, because the release happens
        // when the dialog is destroyed and not when a button is pressed.
        CDOpenStruc dialog(project.get());
        dialog.OnInitDialog();
        EXPECT_NE(project->PFileSystem()->theData(), nullptr);
        EXPECT_EQ(sharedNameList().count, 1);
    }
    // The catalogue rows are gone after the dialog, so code that needs names or keys from theData
    // must read them while the dialog lives.
    EXPECT_EQ(project->PFileSystem()->theData(), nullptr);
    EXPECT_EQ(sharedNameList().count, 0);
    freeStructureNameList(); // twice is harmless
}

TEST_F(ProjectDialogs, RemoveProjectIsOfferedOnlyWhenEveryStructureGoes) {
    const unsigned a = make("Beam A");
    make("Beam B");
    make("Beam C");
    {
        // With several structures and one chosen, removing the project would take structures the
        // user did not pick, so the box stays disabled until all of them are ticked.
        CDDelStruc dialog(project.get());
        dialog.OnInitDialog();
        EXPECT_FALSE(dialog.IsItemEnabled(CDDelStruc::IDC_REMOVE_PROJECT)) << "three structures, one chosen";
        dialog.UserClicks(CDDelStruc::IDC_REMOVE_ALL);
        EXPECT_TRUE(dialog.IsItemEnabled(CDDelStruc::IDC_REMOVE_PROJECT));
        dialog.UserClicks(CDDelStruc::IDC_REMOVE_PROJECT);
        // A second click unticks the box. The project box, ticked a line earlier, must then lose
        // its tick as well as being disabled, or OK would still report the project for removal.
        dialog.UserClicks(CDDelStruc::IDC_REMOVE_ALL); // and untick all again
        EXPECT_FALSE(dialog.IsItemEnabled(CDDelStruc::IDC_REMOVE_PROJECT));
        EXPECT_EQ(dialog.IsDlgButtonChecked(CDDelStruc::IDC_REMOVE_PROJECT), 0);
        dialog.PressButton(platform::IDOK);
        // With all unticked again the choice falls back to the selected row, here Beam A in row 0.
        // The list of keys ends with a 0, which is never a structure's key.
        EXPECT_EQ(dialog.keys, (std::vector<int>{static_cast<int>(a), 0}));
        EXPECT_EQ(dialog.removeProject, 0);
    }
    {
        CDDelStruc dialog(project.get());
        dialog.OnInitDialog();
        dialog.UserClicks(CDDelStruc::IDC_REMOVE_ALL);
        dialog.UserClicks(CDDelStruc::IDC_REMOVE_PROJECT);
        dialog.PressButton(platform::IDOK);
        // Three structures give three keys plus the closing 0.
        EXPECT_EQ(dialog.keys.size(), 4u);
        EXPECT_EQ(dialog.keys.back(), 0);
        EXPECT_EQ(dialog.removeProject, 1);
    }
}

// With a single structure in the project the one chosen row already covers everything, so the
// project box is enabled without ticking the box for all.
TEST_F(ProjectDialogs, TheLastStructureMayTakeItsProjectAlong) {
    const unsigned only = make("Beam A");
    CDDelStruc dialog(project.get());
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.IsItemEnabled(CDDelStruc::IDC_REMOVE_PROJECT));
    dialog.UserClicks(CDDelStruc::IDC_REMOVE_PROJECT);
    dialog.PressButton(platform::IDOK);
    EXPECT_EQ(dialog.keys, (std::vector<int>{static_cast<int>(only), 0}));
    EXPECT_EQ(dialog.removeProject, 1);
}

// The names are made out of alphabetical order, so keys collected in the order of creation could
// be told apart from keys collected in the order of the catalogue.
TEST_F(ProjectDialogs, CopyAllTakesEveryKeyInCatalogueOrder) {
    for (const char* name : {"c", "a", "b"}) make(name);
    CDCopyStruc dialog(project.get());
    dialog.OnInitDialog();
    FileSystem* fs = project->PFileSystem();
    // A single row is selected first to show that ticking all overrides it: the result holds three
    // keys and not just the one of row 2.
    dialog.UserSelects(IDC_STRUCTURE_LIST, 2);
    dialog.UserClicks(CDCopyStruc::IDC_COPY_ALL);
    dialog.UserClicks(CDCopyStruc::IDC_REMOVE_FILES);
    const std::vector<int> expected = {static_cast<int>(fs->theData()[0].key), static_cast<int>(fs->theData()[1].key),
                                       static_cast<int>(fs->theData()[2].key), 0};
    dialog.PressButton(platform::IDOK);
    EXPECT_EQ(dialog.keys, expected);
    EXPECT_EQ(dialog.removeAfterCopy, 1);
}

TEST_F(ProjectDialogs, CopyWithoutAChosenRowStaysOpen) {
    make("a");
    CDCopyStruc dialog(project.get());
    dialog.OnInitDialog();
    // Selecting row -1 clears the selection. OK then has nothing to copy, so the dialog does not
    // end and its key list holds just the closing 0.
    dialog.UserSelects(IDC_STRUCTURE_LIST, -1);
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(dialog.keys, std::vector<int>{0});
}

TEST_F(ProjectDialogs, ThePickerStartsOnTheCurrentProject) {
    const std::string current = project->GetProjectNumber();
    ::mkdir((dataPath() + "Alpha").c_str(), 0755);
    ::mkdir((dataPath() + "beta").c_str(), 0755);
    ::mkdir((dataPath() + ".hidden").c_str(), 0755);
    ::mkdir((dataPath() + "locked").c_str(), 0000);
    // A plain file in the data directory must not be taken for a project, however valid its name
    // is.
    write(dataPath() + "a file", "x");
    // The two keys are written in different case on purpose: the name and client shown for beta
    // further down depend on reading them without regard to case.
    write(dataPath() + "beta/INFO", "projectname=Bridge\r\nCLIENTNAME=City\r\n");
    DGetProj dialog(project.get());
    dialog.OnInitDialog();
    std::vector<std::string> rows = dialog.GetStrings(DGetProj::IDC_PROJECTS);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Alpha"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "beta"), rows.end());
    EXPECT_EQ(std::find(rows.begin(), rows.end(), ".hidden"), rows.end()) << "hidden folders are not projects";
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "a file"), rows.end());
    // The check is made on the real folder instead of the user's identity, so the test also passes
    // where permissions do not stop the reader.
    if (::access((dataPath() + "locked").c_str(), R_OK) != 0) { // root reads every folder
        EXPECT_EQ(std::find(rows.begin(), rows.end(), "locked"), rows.end()) << "unreadable folders are not listed";
    }
    ::chmod((dataPath() + "locked").c_str(), 0755);

    EXPECT_EQ(dialog.GetDlgItemText(DGetProj::IDC_NUMBER), current) << "not \"Unnamed\"";
    // Asserted because the next line uses the selection as an index, and -1 would name no row.
    ASSERT_GE(dialog.GetCurSel(DGetProj::IDC_PROJECTS), 0);
    EXPECT_EQ(dialog.GetLBText(DGetProj::IDC_PROJECTS, dialog.GetCurSel(DGetProj::IDC_PROJECTS)), current);
    dialog.PressButton(platform::IDOK);
    EXPECT_EQ(dialog.GetResult(), platform::IDOK);
    EXPECT_EQ(dialog.projectNumber, current) << "OK without a change stays on the current project";
    EXPECT_EQ(dialog.dataDrive, project->GetDbDrive());

    // A second picker is used because the first has already ended with OK. Selecting beta must
    // fill the number from the folder name, and the name and client from the INFO file in that
    // folder.
    DGetProj again(project.get());
    again.OnInitDialog();
    const int beta = again.FindStringExact(DGetProj::IDC_PROJECTS, -1, "beta");
    again.UserSelects(DGetProj::IDC_PROJECTS, beta);
    EXPECT_EQ(again.GetDlgItemText(DGetProj::IDC_NUMBER), "beta");
    EXPECT_EQ(again.GetDlgItemText(DGetProj::IDC_NAME), "Bridge");
    EXPECT_EQ(again.GetDlgItemText(DGetProj::IDC_CLIENT), "City");
}

// The typed number becomes a folder name below the data directory, so text that would lead
// elsewhere, be hidden or be blank has to be turned down before the dialog ends.
TEST_F(ProjectDialogs, ThePickerRefusesNumbersThatAreNoFolderName) {
    struct Row {
        const char* typed;
        bool refused;
    };
    // Blanks and hyphens inside a number are allowed, as in "Job 7-B". Refused are both kinds of
    // slash, a leading dot, which covers ".." and ".config", a text of blanks alone and a control
    // character such as the tab.
    for (const Row& r : {Row{"1234", false}, Row{"Job 7-B", false}, Row{"../elsewhere", true}, Row{"..", true},
                         Row{"a/b", true}, Row{"a\\b", true}, Row{".config", true}, Row{"", true}, Row{"  ", true},
                         Row{"tab\there", true}}) {
        SCOPED_TRACE(r.typed);
        // Boxes gather over the rows, so they are cleared to let each row count its own: one for a
        // refused number, none for an accepted one.
        boxes.clear();
        DGetProj dialog(project.get());
        dialog.OnInitDialog();
        dialog.UserTypes(DGetProj::IDC_NUMBER, r.typed);
        dialog.PressButton(DGetProj::IDC_OK);
        EXPECT_EQ(dialog.IsEnded(), !r.refused);
        EXPECT_EQ(boxes.shown().size(), r.refused ? 1u : 0u);
        if (r.refused) {
            // After a refusal the user is put back into the number field to correct the entry.
            EXPECT_EQ(dialog.GetFocusItem(), DGetProj::IDC_NUMBER);
        }
        if (!r.refused) {
            EXPECT_EQ(dialog.projectNumber, r.typed);
        }
    }
}

// Listing projects must only look. If it created the folder it was asked to read, a mistyped drive
// would leave empty folders behind.
TEST_F(ProjectDialogs, BrowsingCreatesNoFolder) {
    project->SetDbDrive("");
    const std::string missing = home.path() + "/nowhere/";
    Project& p = *project;
    const std::string saved = p.GetDbPathname();
    // A data directory that does not exist: listed as "unnamed", left uncreated.
    struct stat st {};
    // The final slash is cut off because the data directory is appended directly to the drive, as
    // dataPath does, and the two must join into one path.
    p.SetDbDrive(missing.substr(0, missing.size() - 1)); // a "drive" in front of the data directory
    // The count of 1 comes from the entry "unnamed" alone, so a picker over a missing directory
    // still has a row to offer.
    ASSERT_EQ(buildProjectList(p, p.GetDbDrive()), 1);
    EXPECT_EQ(sharedNameList().names, std::vector<std::string>{"unnamed"});
    // A stat that fails shows that the combined path still does not exist after the listing.
    EXPECT_NE(::stat((missing.substr(0, missing.size() - 1) + saved).c_str(), &st), 0);
    p.SetDbDrive("");
    // The list was filled here without a dialog, so no dialog's end will release it.
    freeStructureNameList();
}

TEST_F(ProjectDialogs, ProjectInformationAndFirstRunHelper) {
    platform::CDProjInfo info("", "", "1234");
    info.OnInitDialog();
    EXPECT_EQ(info.GetWindowText(), "Projrect-1234");
    EXPECT_EQ(info.GetLimitText(platform::CDProjInfo::IDC_PROJECT_NAME), 79);
    info.UserTypes(platform::CDProjInfo::IDC_PROJECT_NAME, "Mill Street");
    info.PressButton(platform::IDOK);
    EXPECT_EQ(info.projectName, "Mill Street");
    // A field the user leaves alone comes back as it was given to the dialog.
    EXPECT_EQ(info.clientName, "");

    platform::CDStrWiz helper("/home/old/");
    helper.OnInitDialog();
    EXPECT_EQ(helper.GetDlgItemText(platform::CDStrWiz::IDC_PATH), "/home/old/");
    EXPECT_EQ(helper.GetLimitText(platform::CDStrWiz::IDC_PATH), 247);
    helper.UserTypes(platform::CDStrWiz::IDC_PATH, "/srv/jobs");
    helper.PressButton(platform::IDOK);
    EXPECT_EQ(helper.path, "/srv/jobs");
    // A second helper is used so that Cancel is tried on a dialog that has not yet ended.
    platform::CDStrWiz escaped("/home/old/");
    escaped.OnInitDialog();
    escaped.PressButton(platform::IDCANCEL);
    EXPECT_EQ(escaped.GetResult(), platform::IDCANCEL);
}

} // namespace
// Every dialog of the project opens its own help page from its Help button,
// stays open, and without a user answers Cancel, which changes nothing.
TEST_F(ProjectDialogs, TheHelpButtonOfEachDialogOpensItsOwnPage) {
    make("Beam A");
    struct Case {
        const char* name;
        // A factory and not a finished dialog: each dialog is built when its turn comes and
        // destroyed before the next, so two structure lists never hold the shared names at the
        // same time.
        std::function<std::unique_ptr<platform::Dialog>()> make;
        int helpButton;
        const char* page;
    };
    // The factories copy this plain pointer. The fixture keeps the project alive until TearDown,
    // well after the last of them has run.
    Project* p = project.get();
    const Case cases[] = {
        {"settings", [p] { return std::make_unique<platform::DDlgSetting>(p); }, platform::DDlgSetting::IDC_HELP,
         "ptoxhelp/Changing_Settings.htm"},
        {"metric units", [p] { return std::make_unique<platform::CDDlgSIUnit>(p); }, platform::CDDlgSIUnit::IDC_HELP,
         "ptoxhelp/Setting__Units.htm"},
        {"US units", [p] { return std::make_unique<platform::CDDlgUSUnit>(p); }, platform::CDDlgUSUnit::IDC_HELP,
         "ptoxhelp/Setting__Units.htm"},
        {"project list", [p] { return std::make_unique<DGetProj>(p); }, DGetProj::IDC_HELP,
         "ptoxhelp/Changing_Projects.htm"},
        {"open", [p] { return std::make_unique<CDOpenStruc>(p); }, 9, "ptoxhelp/Opening_an_Existing_Structure.htm"},
        {"copy", [p] { return std::make_unique<CDCopyStruc>(p); }, 9,
         "ptoxhelp/Copying_Structures_to_Another_Project.htm"},
        {"delete", [p] { return std::make_unique<CDDelStruc>(p); }, 9, "ptoxhelp/Deleting_Structures.htm"},
    };
    testing_support::HelpPages help;
    // Mode 0 is needed for the "open" case, since the same dialog class leads to the renaming page
    // in mode 1.
    project->structureListMode = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each dialog so that the comparison below also catches a button that opens
        // its page twice.
        help.clear();
        std::unique_ptr<platform::Dialog> dialog = c.make();
        dialog->OnInitDialog();
        dialog->UserClicks(c.helpButton);
        EXPECT_EQ(help.pages, std::vector<std::string>{c.page});
        EXPECT_FALSE(dialog->IsEnded());
        EXPECT_EQ(dialog->DefaultAnswer(), platform::IDCANCEL);
    }
}

} // namespace project_test
