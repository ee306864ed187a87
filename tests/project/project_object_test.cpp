/*
 * Checks what a Project takes from its surroundings and what it gives back through menus,
 * captions, sounds, help pages and unit tables. A test first arranges files in the temporary
 * program folder, because the project reads them while it is being constructed, and then calls
 * construct alone or start when initialisation matters too. The table tests build a new project
 * for each row, so one row's edition file or project number does not carry over inside the object.
 * Results are read from the project itself or from the fixture's recorders.
 */
#include "project_fixture.h"

#include "core/units.h"
#include "platform/os.h"

#include <filesystem>

using namespace project_test;
using testing_support::readFile;
using testing_support::writeFile;

class ProjectObject : public ProjectFixture {};

TEST_F(ProjectObject, FoldersComeFromTheWorkingDirectoryAtStartUp) {
    // Written before construct, since the constructor reads the mode from this file. A file added
    // afterwards would leave the mode at its default of 0.
    writeFile(program.file("restrict.ini"), "RunMode=2\r\n");
    auto p = construct();
    EXPECT_EQ(p->GetExeDrive(), "");
    EXPECT_EQ(p->GetExeDir(), program.path() + "/");
    EXPECT_EQ(p->GetDbDrive(), "");
    EXPECT_EQ(p->GetDbPathname(), program.path() + "/projects/");
    EXPECT_EQ(p->GetDirectoryChar(), "/");
    EXPECT_EQ(p->GetProjectNumber(), "unnamed");
    EXPECT_EQ(p->GetProjectMode(), 2) << "restrict.ini is read from the program folder";
    EXPECT_EQ(p->MakeBMPName("logo.bmp"), program.path() + "/logo.bmp");
    EXPECT_EQ(p->wizardBeamKind, -1);
    EXPECT_EQ(p->wizardColumnKind, -1);
    EXPECT_EQ(p->beamKind, -1);
}

// Modules of the suite installed beside the program are noted by their files;
// a name only like one, or one that cannot be opened, is not a module.
TEST_F(ProjectObject, InstalledModulesAreThoseWhoseFilesLieInTheProgramFolder) {
    writeFile(program.file("timber.mod"), "");
    writeFile(program.file("beam.mod"), "x");
    writeFile(program.file("Frame.mod"), "");
    writeFile(program.file("steel.mod.old"), "");
    // The link points to a file that does not exist, so column.mod appears in the folder but
    // opening it fails.
    std::filesystem::create_symlink(program.file("nowhere"), program.file("column.mod"));
    auto p = construct();
    const int* design = p->GetDesignLoaded();
    const int* suite = p->GetDllLoaded();
    // Five names lie in the folder and one entry is set in each table, design 4 and suite 0. An
    // empty module file counts as much as a filled one, while another letter case, as in
    // Frame.mod, or a longer name does not.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(design[i], i == 4 ? 1 : 0) << "design module " << i;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(suite[i], i == 0 ? 1 : 0) << "suite module " << i;
}

TEST_F(ProjectObject, EditionFileSetsRunModeAndHiddenProducts) {
    struct Case {
        const char* name;
        std::string file;
        int mode;
        const char* company;
        int ioSystem;
        std::vector<std::string> restricted;   // names IsProductRestricted answers 1 for
        std::vector<std::string> unrestricted; // and 0 for
    };
    // A RunMode that is not a whole number in range leaves mode 0, as 9, -1, 5x and 5.9 do, while
    // 5 brings its own company name and unit system 1. The key is all the text before the equals
    // sign, so "Restrict " with a blank is a different key, whereas blanks after the sign are
    // dropped. Restricted names must match as a whole but in any case: "generic lvl" matches and
    // "Generic" does not.
    const Case cases[] = {
        {"no file", "", 0, "Ostrova", 0, {}, {"Generic LVL", ""}},
        {"mode out of range", "RunMode=9\r\n", 0, "Ostrova", 0, {}, {}},
        {"negative mode", "RunMode=-1\r\n", 0, "Ostrova", 0, {}, {}},
        {"mode that is only partly a number", "RunMode=5x\r\n", 0, "Ostrova", 0, {}, {}},
        {"mode with a fraction", "RunMode=5.9\r\n", 0, "Ostrova", 0, {}, {}},
        {"edition with SI", "RunMode=5\r\n", 5, "Lakeside Engineered Wood", 1, {}, {}},
        {"blanks after equals skipped, case ignored",
         "# hidden products\r\nRestrict=  Generic LVL\r\nrestrict=PSL\r\n",
         0,
         "Ostrova",
         0,
         {"generic lvl", "GENERIC LVL", "psl"},
         {"Generic", "LVL"}},
        {"blank before equals makes another key",
         "Restrict =Glulam\r\nRunMode =3\nRestrict\n",
         0,
         "Ostrova",
         0,
         {},
         {"Glulam"}},
        {"comment and LF ends", "#RunMode=3\nRunMode=1\nRestrict=OSB\n", 1, "Ostrova", 0, {"osb"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program folder is shared by all rows, so a row without text removes the file to be
        // sure none is read.
        if (c.file.empty())
            std::remove(program.file("restrict.ini").c_str());
        else
            writeFile(program.file("restrict.ini"), c.file);
        auto p = construct();
        EXPECT_EQ(p->GetProjectMode(), c.mode);
        EXPECT_EQ(p->GetCompanyName(), c.company);
        EXPECT_EQ(p->GetIOSystem(), c.ioSystem);
        for (const std::string& name : c.restricted) EXPECT_EQ(p->IsProductRestricted(name), 1) << name;
        for (const std::string& name : c.unrestricted) EXPECT_EQ(p->IsProductRestricted(name), 0) << name;
    }
}

// The list of restricted names has room for a hundred. Of the 105 written here, Type100 is the
// last one kept and Type101 is dropped without stopping the reading.
TEST_F(ProjectObject, RestrictListKeepsItsFirstHundredEntries) {
    std::string file;
    for (int i = 1; i <= 105; ++i) file += "Restrict=Type" + std::to_string(i) + "\r\n";
    // RunMode comes after both the surplus entries and the 400-character line, so mode 3 shows
    // that neither of them cut the file short.
    file += std::string(400, 'x') + "\r\nRunMode=3\r\n"; // an over-long line does not end the reading
    writeFile(program.file("restrict.ini"), file);
    auto p = construct();
    EXPECT_EQ(p->IsProductRestricted("type1"), 1);
    EXPECT_EQ(p->IsProductRestricted("type100"), 1);
    EXPECT_EQ(p->IsProductRestricted("type101"), 0);
    EXPECT_EQ(p->GetProjectMode(), 3);
}

TEST_F(ProjectObject, CaptionShowsDriveProjectAndAShortenedStructureName) {
    struct Case {
        const char* mode;
        const char* structure;
        const char* title;
    };
    // A name of more than 15 characters is cut to its first 15 and given three dots: "Exactly 15
    // char" stays whole, while the 16 characters of "Sixteen chars ok" become "Sixteen chars
    // o...". A line break ends the name without dots. Mode 4 changes the company and says Client
    // in place of Project.
    const Case cases[] = {
        {"0", "Second floor joists", "VNT Drive  - Project P1 - Structure Second floor jo..."},
        {"0", "Exactly 15 char", "VNT Drive  - Project P1 - Structure Exactly 15 char"},
        {"0", "Sixteen chars ok", "VNT Drive  - Project P1 - Structure Sixteen chars o..."},
        {"0", "Roof\nsecond line", "VNT Drive  - Project P1 - Structure Roof"},
        {"0", "Untitled", "VNT Drive  - Project P1 - Structure Untitled"},
        // Characters, not bytes: accented letters count once and are never split.
        {"0", "Dachträger Süd", "VNT Drive  - Project P1 - Structure Dachträger Süd"},
        {"0", "Poutre été № 12 x", "VNT Drive  - Project P1 - Structure Poutre été № 12..."},
        {"0", "Träger für Süddach", "VNT Drive  - Project P1 - Structure Träger für Südd..."},
        {"4", "Untitled", "Harbor Truss Drive  - Client P1 - Structure Untitled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        writeFile(program.file("restrict.ini"), std::string("RunMode=") + c.mode + "\r\n");
        auto p = start();
        p->SetProjectNumber("P1");
        // Cleared after the project has started and been numbered, so that the one title counted
        // below is the one SetCaption sets.
        frame.titles.clear();
        p->SetCaption(c.structure);
        ASSERT_EQ(frame.titles.size(), 1u);
        EXPECT_EQ(frame.titles.back(), c.title);
        EXPECT_EQ(p->GetCaption(), c.title);
    }
}

namespace {

// A structure folder the catalogue accepts: an information file and an input file.
void makeStructure(const std::string& projectFolder, int key, const std::string& name) {
    // The key gives the folder its name: key 4 in project P2 lies in P2/TK4.
    const std::string folder = projectFolder + "/TK" + std::to_string(key);
    platform::makeFolders(folder);
    writeFile(folder + "/info", "StructureName=" + name + "\r\nStatus=-1\r\nPrefixCode=CONTINUOUS_BEAM\r\n");
    writeFile(folder + "/struct.inp", "[Common]\r\nUnitsSystem=US\r\n");
}

} // namespace

TEST_F(ProjectObject, CommandFlagsFollowOpenStateReadOnlyAndCatalogue) {
    // The order of the fields is a contract. The expected rows, the actual values and the list of
    // names below all follow it, so a new flag has to be added at the same place in each.
    struct Flags {
        int newCmd, editName, save, saveAs, project, printScreen, geometry, load, display, viewReports,
            viewTelkan, open, copy, del, rename;
    };
    struct Case {
        const char* name;
        const char* projectName;
        bool withStructures;
        int open;
        Flags expected;
    };
    // An open structure enables saving, printing and the three views of it, and disables starting,
    // switching or listing others. With nothing open, the list commands need at least one
    // structure in the catalogue. The examples project can be opened from but not changed: new,
    // save, copy, delete and rename stay off there.
    const Case cases[] = {
        {"empty project, nothing open", "P1", false, 0, {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"project with structures, nothing open",
         "P2",
         true,
         0,
         {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
        {"structure open", "P3", true, 1, {0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
        {"examples, nothing open", "examples", true, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"examples, structure open", "examples", true, 1, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = start();
        if (c.withStructures) {
            const std::string folder = p->GetDbDrive() + p->GetDbPathname() + c.projectName;
            platform::makeFolders(folder);
            makeStructure(folder, 1, "Roof beam");
            makeStructure(folder, 4, "Floor beam");
        }
        p->SetProjectNumber(c.projectName);
        // Set to 1 first, so that the expected 0 proves DisableMenuItems cleared them and did not
        // merely find them so.
        p->menuViewReports = p->menuViewTelkan = 1;
        p->DisableMenuItems(c.open);
        const Flags actual{p->menuNew,     p->menuEditName,    p->menuSave,       p->menuSaveAs,
                           p->menuProject, p->menuPrintScreen, p->menuGeometry,   p->menuLoad,
                           p->menuDisplay, p->menuViewReports, p->menuViewTelkan, p->menuOpen,
                           p->menuCopy,    p->menuDelete,      p->menuRename};
        // Walks both sets of flags as rows of fifteen ints, so that a failure can be reported with
        // the name of the command.
        const int* a = &actual.newCmd;
        const int* e = &c.expected.newCmd;
        const char* names[] = {"new",    "edit name", "save", "save as", "project",
                               "print",  "geometry",  "load", "display", "view reports",
                               "telkan", "open",      "copy", "delete",  "rename"};
        for (int i = 0; i < 15; ++i) EXPECT_EQ(a[i], e[i]) << names[i];
    }
}

TEST_F(ProjectObject, SoundsPlayOnlyWhenSoundIsOn) {
    {
        // The scope ends the project as well, so the silence checked below covers the end of a
        // project and not just its start.
        auto p = start(); // first start writes SoundOn=No
        p->ShowError("Bad", "Read INI");
        p->DeleteSolve();
    }
    EXPECT_TRUE(sounds.empty());

    std::string file = readFile(settingsPath());
    // The text replaced is ten characters long. If the settings file did not contain it, replace
    // would throw and the test would fail here instead of running with sound still off.
    file.replace(file.find("SoundOn=No"), 10, "SoundOn=Yes");
    writeFile(settingsPath(), file);
    {
        // The home folder is the same as for the first project, so this start reads the edited
        // settings.
        auto p = start();
        p->ShowError("Bad", "Read INI");
        p->DeleteSolve();
    }
    const std::string sounds_ = program.path() + "/sounds/";
    // One sound each for the start, the error, DeleteSolve and the end, in that order. Only the
    // last is played with waiting, as true in the second place shows.
    const std::vector<std::pair<std::string, bool>> expected = {{sounds_ + "SystemStart.wav", false},
                                                                {sounds_ + "SystemExclamation.wav", false},
                                                                {sounds_ + "HourlyChime.wav", false},
                                                                {sounds_ + "SystemExit.wav", true}};
    EXPECT_EQ(sounds, expected);
}

TEST_F(ProjectObject, HelpOpensPagesOfTheProgramFoldersHelp) {
    auto p = construct();
    const std::string help = program.path() + "/help/";
    // With 0 the call just records the help base and opens nothing; with 1 it opens the page at
    // once.
    p->SetHelp("beam", 0, "Opening_an_Existing_Structure.htm");
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(p->GetHelpBase(), "beam");
    p->SetHelp("beam", 1, "Opening_an_Existing_Structure.htm");
    p->SetHelp("column", 1);
    p->HelpOnHelp();
    p->SetHelpContents("");
    p->HelpContents();
    p->SetHelpContents("manual");
    p->HelpContents();
    // A call that names no page opens index.html. HelpContents uses the folder set by
    // SetHelpContents and falls back to ptoxhelp when that is empty, which is why the same page
    // appears twice.
    const std::vector<std::string> expected = {help + "beam/Opening_an_Existing_Structure.htm",
                                               help + "column/index.html", help + "ptoxhelp/index.html",
                                               help + "ptoxhelp/index.html", help + "manual/index.html"};
    EXPECT_EQ(pages, expected);
}

TEST_F(ProjectObject, FailureWhileStartingIsReportedAndLeavesTheProjectUninitialised) {
    // Replaces the fixture's answer to the first-run helper. With an empty home folder the start
    // shows that dialog, so the exception is thrown in the middle of initialising.
    dialogs.fill = [](platform::Dialog&) { throw std::runtime_error("no window system"); };
    auto p = start();
    // The exception does not leave InitializeProject. The caller still gets a project and has to
    // ask IsInitialized whether it can be used.
    EXPECT_EQ(p->IsInitialized(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.lastText().find("no window system"), std::string::npos);
}

TEST_F(ProjectObject, TimerIntervalIsKeptOnlyWhenGiven) {
    auto p = construct();
    p->SetTimerOn(1, 20);
    // Switching off passes an interval of 0, which must not overwrite the 20 set before.
    p->SetTimerOn(0, 0);
    EXPECT_EQ(p->IsTimerOn(), 0);
    EXPECT_EQ(p->GetTimerInterval(), 20u);
}

TEST_F(ProjectObject, SiEditionStartsItsFirstSettingsFileInSi) {
    writeFile(program.file("restrict.ini"), "RunMode=5\r\n");
    // The project is started and ended in one statement, so the settings file is complete when it
    // is read below.
    start().reset();
    // The line ends on both sides make the search match a whole line, not the tail of a longer key
    // or the start of a longer value.
    EXPECT_NE(readFile(settingsPath()).find("\r\nUnitsSystem=SI\r\n"), std::string::npos);
    EXPECT_NE(readFile(settingsPath()).find("\r\nCompanyName=Lakeside Engineered Wood\r\n"),
              std::string::npos);
}

TEST_F(ProjectObject, IOUnitOfASystemOrKindOutsideTheTablesIsRefused) {
    auto p = start();
    // The first two pairs have a unit system outside the table, the last two a kind outside it,
    // each tried above and below the range.
    for (const auto& [system, kind] :
         {std::pair{2, 0}, std::pair{-1, 0}, std::pair{0, 16}, std::pair{1, -3}}) {
        SCOPED_TRACE(std::to_string(system) + " " + std::to_string(kind));
        EXPECT_EQ(p->GetIOUnit(system, kind), -1);
    }
    // Here 0 is a real unit, so callers must test for -1 and not for zero to recognise a refusal.
    EXPECT_EQ(p->GetIOUnit(0, 0), 0) << "feet for US lengths";
}
