// The structure's report operations as the program drives them: the page
// header chosen by the user's print settings and filled from the project, and
// the reports opened for viewing.

#include "core/units.h"
#include "model/model_only.h"
#include "model/rtf_engine.h"
#include "model/structure.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/process.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"
#include "project/file_system.h"
#include "project/project.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_message_box.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using testing_support::readFile;
using testing_support::TempFolder;
using testing_support::writeFile;

namespace {

// Builds a numbered placeholder as it stands in the test templates. The number appears in the
// QUOTE instruction and again in the displayed result, so field(2) contains "2" twice, and a
// replacement that changed only one of the two would not match filled().
std::string field(int n) {
    return "{\\field{\\*\\fldinst { QUOTE \"" + std::to_string(n) + "\" }}{\\fldrslt {" + std::to_string(n) +
           "}}}";
}

// The same RTF text as field() with a value in place of the number. The tests look for it by exact
// substring, so the two functions must agree in every brace and space.
std::string filled(const std::string& value) {
    return "{\\field{\\*\\fldinst { QUOTE \"" + value + "\" }}{\\fldrslt {" + value + "}}}";
}

// Removes line feeds only, so a search can match text that the output splits over several lines. A
// carriage return would stay in and still break a match.
std::string unbroken(std::string text) {
    std::erase(text, '\n');
    return text;
}

// A structure whose report is one line written through the engine.
class ReportingStructure : public ModelOnly {
public:
    explicit ReportingStructure(Project* p) : ModelOnly(p) {}
    double MemberSpacing(int) override { return 16.0; }
    int AllowCodeInput() override { return 1; }

    // Counts the call before anything else, so an attempt that writes nothing is counted too. When
    // it does write, the header comes first and the one-line body after it. The stream closes on
    // return, so the file is complete before the caller opens it.
    int CreateReports() override {
        ++reportsCreated;
        if (result == -1 || !writeFile) return result;
        std::ofstream out(project->PFileSystem()->GetFname() + "struct.rtf", std::ios::binary);
        setupHeaderRTF(out);
        writeRTF(out, "\\pard Report\\par}");
        return result;
    }
    // What CreateReports returns; -1 also keeps the file from being written.
    int result = 1;
    // Set to false with result left at 1, CreateReports reports success although no file exists.
    // Inside this class the name hides the writeFile() helper, so an unqualified writeFile here is
    // always the flag.
    bool writeFile = true;
    int reportsCreated = 0;
};

// A started project in a program folder of the test's own (with its reports
// folder), an empty home folder, scripted dialogs and boxes, no sounds.
class StartedProject : public ::testing::Test {
protected:
    // Working directory, environment, sound player, help opener and current project are all
    // process-wide, so whatever is changed here has to be put back in TearDown.
    void SetUp() override {
        savedCwd = platform::workingDirectory();
        ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
        // The value is copied before setenv, which may invalidate the pointer from getenv. hadHome
        // keeps an unset HOME apart from an empty one, so that TearDown can restore either.
        if (const char* h = std::getenv("HOME")) {
            hadHome = true;
            savedHome = h;
        }
        setenv("HOME", home.path().c_str(), 1);
        platform::setSoundPlayer([](const std::string&, bool) {});
        platform::setHelpOpener([](const std::string&) {});
        const std::string data = home.path() + "/data";
        // Answers the structure wizard with a data folder below the temporary home. The cast gives
        // null for every other dialog, which is then left as it is. The path is captured by value
        // because the callback runs after SetUp has returned.
        dialogs.fill = [data](platform::Dialog& d) {
            if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = data;
        };
        Units fresh(US); // the unit tables are process-wide: start as a fresh program
        project = std::make_unique<Project>();
        // The current project is set before initialization starts. The fixture's unique_ptr
        // remains the owner, so this pointer must be cleared when the project goes.
        SetProject(project.get());
        project->InitializeProject();
        ASSERT_TRUE(project->IsInitialized());
    }
    // GoogleTest runs TearDown even when an assertion in SetUp has failed, so the project may
    // still be null here.
    void TearDown() override {
        if (project && project->structureOpen) {
            project->CloseStructure();
            project->SetStructureType(nullptr);
        }
        project.reset();
        // Cleared only after the project is destroyed, so its destructor still runs with the
        // current project set; left in place, the pointer would dangle into the next test.
        SetProject(nullptr);
        platform::setSoundPlayer(nullptr);
        platform::setHelpOpener(nullptr);
        platform::setWorkingDirectory(savedCwd);
        if (hadHome)
            setenv("HOME", savedHome.c_str(), 1);
        else
            unsetenv("HOME");
    }
    std::string programFolder() const { return program.path(); }

    TempFolder program;
    TempFolder home;
    testing_support::ScriptedDialogs dialogs;
    testing_support::ScriptedMessageBox boxes;
    std::unique_ptr<Project> project;

private:
    std::string savedCwd;
    std::string savedHome;
    bool hadHome = false;
};

// Adds what a report needs to the started project: numbered header templates and a footer, an open
// structure, a PATH with nothing but the test's own folder, and a launcher that records commands
// instead of running them.
class StructureReports : public StartedProject {
protected:
    void SetUp() override {
        StartedProject::SetUp();
        ASSERT_TRUE(platform::makeFolders(programFolder() + "/reports"));
        // Each header template says which it is; the footer carries the version on its ninth line.
        for (int n = 1; n <= 8; ++n) {
            // The seven placeholders stand side by side in order, so a test can compare the
            // replaced values as one string. The paper line sets no top or bottom margin; a \margt
            // or \margb in the output therefore comes from the settings.
            writeFile(reports("ptoxhdr" + std::to_string(n) + ".rtf"),
                      "{\\rtf1\r\n\\paperw12240\\margl1440\\margr1440\r\n\\pard header " + std::to_string(n) +
                          " " + field(0) + field(1) + field(2) + field(3) + field(4) + field(5) + field(6) +
                          "\\par\r\n}\r\n");
        }
        std::string footer;
        for (int i = 0; i < 8; ++i) footer += "{\\*\\preamble" + std::to_string(i) + "}\r\n";
        footer += "{\\footer version " + field(0) + "\\par}\r\n}\r\n";
        writeFile(reports("ptoxftr1.rtf"), footer);

        ASSERT_EQ(project->CreateNewStructure("Roof purlins", "CONTINUOUS_BEAM"), 1);
        // A second structure object working on the same project, so its files land in the folder
        // of the structure just created.
        reporting = std::make_unique<ReportingStructure>(project.get());
        reporting->SetDescription("Roof purlins");
        // File names are appended to this directly, just as CreateReports does with the same
        // prefix.
        folder = project->PFileSystem()->GetFname();
        // Forgets the dialogs and boxes that creating the structure brought up, so each test sees
        // only its own.
        dialogs.clear();
        boxes.clear();

        const char* path = std::getenv("PATH");
        savedPath = path != nullptr ? path : "";
        // With only this folder on PATH, a word processor installed on the machine cannot be
        // found; installWordProcessor() alone decides whether there is one.
        setenv("PATH", bin.path().c_str(), 1);
        // A display to show the report on; a case takes it away.
        const char* display = std::getenv("DISPLAY");
        hadDisplay = display != nullptr;
        if (hadDisplay) savedDisplay = display;
        setenv("DISPLAY", ":7", 1);
        // Records each command before deciding its outcome, so a program that fails to start is
        // listed in started as well. A name in startable yields exitStatus, anything else -1. The
        // comparison is with the bare name, "soffice" and not a full path.
        previousLauncher = platform::setProcessLauncher([this](const std::vector<std::string>& argv, bool) {
            started.push_back(argv);
            for (const std::string& name : startable)
                if (argv[0] == name) return exitStatus;
            return -1;
        });
    }
    void TearDown() override {
        // The launcher captured this fixture, so it must be replaced before the fixture is
        // destroyed.
        platform::setProcessLauncher(previousLauncher);
        setenv("PATH", savedPath.c_str(), 1);
        if (hadDisplay)
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        // The structure works on the project, so it goes before the base class destroys the
        // project.
        reporting.reset();
        StartedProject::TearDown();
    }

    std::string reports(const std::string& name) const { return programFolder() + "/reports/" + name; }

    // Runs the real header code into memory. Nothing is kept between calls, so a test can change a
    // setting and call it again to see the effect.
    std::string header() {
        std::ostringstream out;
        reporting->setupHeaderRTF(out);
        return unbroken(out.str());
    }

    // LibreOffice with its windows (a window-system plug-in beside the
    // program), or the headless package without one.
    void installWordProcessor(bool windows = true) {
        // The script's content never matters because the launcher runs nothing; the file only has
        // to be found. The execute bit is set because a search for programs normally passes over
        // files without it.
        writeFile(bin.file("soffice"), "#!/bin/sh\n");
        chmod(bin.file("soffice").c_str(), 0755);
        if (windows)
            writeFile(bin.file("libvclplug_genlo.so"), "");
        else
            std::remove(bin.file("libvclplug_genlo.so").c_str());
    }

    // Collects the texts of the report error dialogs only, leaving out others such as the status
    // window. The lines keep the order in which the dialog lists them, and the tests compare that
    // order too.
    std::vector<std::string> reportBoxes() const {
        std::vector<std::string> lines;
        for (const testing_support::ShownDialog& d : dialogs.shown()) {
            if (d.templateId != platform::_reporterror::IDD) continue;
            for (const auto& [id, text] : d.texts) lines.push_back(text);
        }
        return lines;
    }

    std::unique_ptr<ReportingStructure> reporting;
    std::string folder;
    TempFolder bin;
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> startable;
    int exitStatus = 0; // what a started program ends with

private:
    std::string savedPath, savedDisplay;
    bool hadDisplay = false;
    platform::ProcessLauncher previousLauncher;
};

} // namespace

TEST_F(StructureReports, HeaderTemplateFollowsEveryCombinationOfThePrintSettings) {
    // Runs through all sixteen combinations. The expected number comes from the program's own
    // table, so the loop checks which arguments reach the table, while the fixed values after it
    // check the table itself.
    for (int headings = 0; headings <= 1; ++headings)
        for (int shift = 0; shift <= 1; ++shift)
            for (int twoSided = 0; twoSided <= 1; ++twoSided)
                for (int word = 0; word <= 1; ++word) {
                    project->SetPrintHeadings(headings);
                    project->SetShiftLeftMargin(shift);
                    project->SetDoubleSidePrint(twoSided);
                    project->UseWordAsEditor(word);
                    // Facing pages only when the word processor prints the report.
                    const int expected = kel::rtfHeaderTemplateNumber(headings, shift, twoSided && word);
                    SCOPED_TRACE(testing::Message()
                                 << headings << shift << twoSided << word << " -> " << expected);
                    const std::string text = header();
                    EXPECT_NE(text.find("header " + std::to_string(expected) + " "), std::string::npos)
                        << text;
                    EXPECT_NE(text.find("{\\footer version " + filled(kel::productVersion()) + "\\par}"),
                              std::string::npos);
                }
    // The table itself, pinned down for the cases where the word processor matters.
    EXPECT_EQ(kel::rtfHeaderTemplateNumber(true, true, true), 1);
    EXPECT_EQ(kel::rtfHeaderTemplateNumber(false, true, true), 7);
}

TEST_F(StructureReports, HeaderFieldsComeFromTheProjectAndMarginsFromTheSettings) {
    project->SetCompanyName("Ostrova Timber Engineering");
    project->setUserName("J. Smith");
    project->SetProjectName("Harbour Hall");
    project->SetClientName("Northshore Council");
    // Headings on, with no shift and no facing pages, selects template 3, which is why the text is
    // searched for "header 3 " below.
    project->SetPrintHeadings(1);
    project->SetShiftLeftMargin(0);
    project->SetDoubleSidePrint(0);
    // Margins entered in millimetres: 25.4 mm is the 1 inch RTF assumes, 19.05 mm is 0.75 in.
    project->SetIOSystem(1);
    project->SetTopMargin(25.4);
    project->SetBottomMargin(19.05);

    // The first header field joins the structure's name and its description with a hyphen; the
    // description was set in SetUp.
    const std::string name = project->PFileSystem()->GetStructureName() + "-Roof purlins";
    const std::string number = project->GetProjectNumber();
    const std::string text = header();
    EXPECT_EQ(text.find("\\margt"), std::string::npos);
    // RTF counts 1440 twips to the inch. 19.05 / 25.4 * 1440 = 1080 gives \margb1080, placed just
    // before the left margin, while 25.4 mm gives the default 1440 and so no \margt at all.
    EXPECT_NE(text.find("\\paperw12240\\margb1080\\margl1440"), std::string::npos) << text;
    // Placeholders 0 to 5 in template order. Number 6, the time of writing, changes with every run
    // and is checked separately by its shape.
    const std::string fields = filled(name) + filled("Ostrova Timber Engineering") + filled(number) +
                               filled("Harbour Hall") + filled("J. Smith") + filled("Northshore Council");
    EXPECT_NE(text.find("header 3 " + fields), std::string::npos) << text;
    // The date and time of writing: "hh:mm:ss mm/dd/yy".
    const std::size_t open = text.find("QUOTE \"", text.find(fields) + fields.size()) + 7;
    const std::string when = text.substr(open, text.find('"', open) - open);
    // Eight characters of time, a space and eight of date make 17. Only the separators at 2, 5, 8,
    // 11 and 14 are compared, since the digits depend on the clock.
    ASSERT_EQ(when.size(), 17u) << when;
    EXPECT_EQ(when.substr(2, 1) + when.substr(5, 1) + when.substr(8, 1) + when.substr(11, 1) +
                  when.substr(14, 1),
              ":: //");

    // An edition that files jobs by client shows the client where the project number goes.
    project->SetRunMode("4");
    const std::string byClient = header();
    // Two fields differ in this mode: the client replaces the project number, and the last field,
    // which held the client, repeats the project name. That is why "Harbour Hall" is expected
    // twice.
    EXPECT_NE(byClient.find(filled("Ostrova Timber Engineering") + filled("Northshore Council") +
                            filled("Harbour Hall") + filled("J. Smith") + filled("Harbour Hall")),
              std::string::npos)
        << byClient;
}

// A calculation is signed by the firm and the engineer the user named: the
// built-in firm, "Unknown" and the login name the program falls back on are
// nobody's signature and print as nothing.
TEST_F(StructureReports, TheHeaderPrintsOnlyTheNamesTheUserEntered) {
    const char* before = std::getenv("USER");
    // Copied at once, because setenv may invalidate the text getenv returned; afterwards the
    // pointer is only tested for null.
    const std::string login = before != nullptr ? before : "";
    ::setenv("USER", "root", 1);
    struct Case {
        const char *company, *user;
        bool companyShown, userShown;
    };
    // "root" counts as a fallback because USER was just set to it. The last case shows that the
    // built-in firm is matched as a whole name: with a suffix added it is printed, while the user
    // beside it is still left out.
    for (const Case& c :
         {Case{"Ostrova", "root", false, false}, Case{"Ostrova", "Unknown", false, false},
          Case{"Harbour Timber", "J. Smith", true, true}, Case{"Ostrova Ltd", "root", true, false}}) {
        SCOPED_TRACE(std::string(c.company) + " / " + c.user);
        project->SetCompanyName(c.company);
        project->setUserName(c.user);
        const std::string text = header();
        // Comparing the search result with the flag checks both directions, that a name is present
        // when expected and absent when not.
        EXPECT_EQ(text.find(filled(c.company)) != std::string::npos, c.companyShown) << text;
        EXPECT_EQ(text.find(filled(c.user)) != std::string::npos, c.userShown) << text;
        // The field is still there, empty, so that the header keeps its lines.
        if (!c.userShown) {
            EXPECT_NE(text.find(filled("")), std::string::npos) << text;
        }
    }
    if (before != nullptr)
        ::setenv("USER", login.c_str(), 1);
    else
        ::unsetenv("USER");
}

TEST_F(StructureReports, ViewReportsDoesNothingWithoutASolution) {
    // Everything needed to show a report is in place, so the absence of struct.out is the only
    // thing that holds ViewReports back, before it shows even the status window.
    installWordProcessor();
    startable = {"soffice", "xdg-open"};
    reporting->ViewReports();
    EXPECT_EQ(reporting->reportsCreated, 0);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(dialogs.modelessShown(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(StructureReports, ViewReportsBuildsTheReportAndOpensIt) {
    // The presence of this file marks the structure as solved, which the test above lacks.
    writeFile(folder + "struct.out", "results");
    struct Case {
        const char* name;
        bool installed, useWord;
        int result;
        bool writes;
        std::vector<std::string> startable;
        std::vector<std::vector<std::string>> started;
        std::vector<std::string> boxes;
    };
    const std::string report = folder + "struct.rtf";
    // A launch that fails is still recorded, so the last case expects an xdg-open command as well
    // as the error lines. When CreateReports returns -1, ViewReports adds no error dialog of its
    // own and starts nothing.
    const Case cases[] = {
        {"word processor", true, true, 1, true, {"soffice", "xdg-open"}, {{"soffice", report}}, {}},
        {"viewer when the setting is off",
         true,
         false,
         1,
         true,
         {"soffice", "xdg-open"},
         {{"xdg-open", report}},
         {}},
        {"viewer when no word processor is installed",
         false,
         true,
         1,
         true,
         {"xdg-open"},
         {{"xdg-open", report}},
         {}},
        {"the report cannot be written", true, true, -1, false, {"soffice"}, {}, {}},
        {"the report is missing afterwards",
         true,
         true,
         1,
         false,
         {"soffice"},
         {},
         {"Report file is not available", "Try 'Solve' from the main menu"}},
        {"nothing can show it",
         false,
         true,
         1,
         true,
         {},
         {{"xdg-open", report}},
         {"No program was found to show the report", "Install LibreOffice or a viewer for RTF documents"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left. An old report would otherwise satisfy the case in
        // which the file is missing, and an old soffice the cases without a word processor.
        std::remove(report.c_str());
        std::remove(bin.file("soffice").c_str());
        if (c.installed) installWordProcessor();
        project->UseWordAsEditor(c.useWord);
        reporting->result = c.result;
        reporting->writeFile = c.writes;
        startable = c.startable;
        started.clear();
        dialogs.clear();
        // The counters are compared by difference, because earlier cases have already shown and
        // destroyed windows.
        const int shownBefore = dialogs.modelessShown();
        const int destroyedBefore = dialogs.modelessDestroyed();

        reporting->ViewReports();
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(reportBoxes(), c.boxes);
        // The status window comes and goes with the report.
        EXPECT_EQ(dialogs.modelessShown() - shownBefore, 1);
        EXPECT_EQ(dialogs.modelessDestroyed() - destroyedBefore, 1);
        if (c.writes) {
            EXPECT_NE(readFile(report).find("\\pard Report\\par}"), std::string::npos);
        }
    }
}

TEST_F(StructureReports, ViewReportsSaysWhereTheReportIsWhenNoWindowCanShowIt) {
    writeFile(folder + "struct.out", "results");
    const std::string report = folder + "struct.rtf";
    startable = {"soffice", "xdg-open"};
    project->UseWordAsEditor(1);

    // The program is on PATH but has no window plug-in. Both programs could start, yet neither is
    // expected to: the desktop's viewer is not tried in its place, and the report is still
    // written.
    installWordProcessor(false);
    reporting->ViewReports();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(reportBoxes(),
              (std::vector<std::string>{"LibreOffice is installed without windows and cannot show the report",
                                        "The report is saved as " + report}));
    EXPECT_NE(readFile(report).find("\\pard Report\\par}"), std::string::npos);

    // With the plug-in back, the missing display is the only obstacle left.
    installWordProcessor(true);
    unsetenv("DISPLAY");
    // Either variable can announce a display, X11 through DISPLAY and Wayland through this one, so
    // both have to be gone.
    unsetenv("WAYLAND_DISPLAY");
    dialogs.clear();
    reporting->ViewReports();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(reportBoxes(), (std::vector<std::string>{"No display is available to show the report",
                                                       "The report is saved as " + report}));
}

// No word processor, and the desktop's opener ends in failure: it found no
// program for RTF documents (xdg-open ends with 3), or the one it found
// failed. The user is told where the report is. An opener ended by a signal
// (Keldrin closing) brings no news.
TEST_F(StructureReports, ViewReportsSaysWhereTheReportIsWhenTheDesktopCannotShowIt) {
    writeFile(folder + "struct.out", "results");
    const std::string report = folder + "struct.rtf";
    const std::string where = "\nThe report is saved as " + report;
    struct Case {
        int status;
        std::vector<std::string> boxes;
    };
    // 128 + 15 is the usual way to express an end by signal 15, SIGTERM. It is the one status here
    // that leads to no message.
    for (const Case& c : {Case{3, {"No program was found to show the report." + where}},
                          Case{4, {"The desktop could not show the report." + where}}, Case{128 + 15, {}}}) {
        SCOPED_TRACE(c.status);
        startable = {"xdg-open"};
        exitStatus = c.status;
        started.clear();
        boxes.clear();
        dialogs.clear();
        reporting->ViewReports();
        EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", report}}));
        // The opener did start, so its failure arrives as a single text in a message box. The
        // report error dialog, with its separate lines, is for programs that could not be started
        // at all.
        EXPECT_TRUE(reportBoxes().empty());
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

TEST_F(StructureReports, ViewTelkanOpensTheListingOrSaysWhyNot) {
    // No listing exists yet, so the error dialog appears and the opener is not started even though
    // it could be.
    startable = {"xdg-open"};
    reporting->ViewTELKAN();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(reportBoxes(),
              (std::vector<std::string>{"TELKAN file is not available", "Try 'Solve' from the main menu"}));

    writeFile(folder + "telkan.txt", "listing");
    dialogs.clear();
    reporting->ViewTELKAN();
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", folder + "telkan.txt"}}));
    EXPECT_TRUE(boxes.texts().empty());

    // The listing is still there, but the launcher now answers -1 for every program. A start that
    // fails is told in a message box, not in the dialog used for the missing file.
    startable.clear();
    reporting->ViewTELKAN();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Reprot file is not available"});
}

// The desktop's opener starts, then finds no program for text files (xdg-open
// ends with 3): the user is told where the file is instead of seeing nothing.
// With no display nothing is started at all.
TEST_F(StructureReports, ViewTelkanSaysWhereTheListingIsWhenNothingCanShowIt) {
    const std::string listing = folder + "telkan.txt";
    writeFile(listing, "listing");
    startable = {"xdg-open"};
    // The opener starts and then ends with 3, unlike the -1 of a program that never started, so
    // the command is recorded and the message names the file's place.
    exitStatus = 3;
    reporting->ViewTELKAN();
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", listing}}));
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{
                  "No program was found to show the TELKAN file.\nThe file is saved as " + listing});

    // The opener would still end with 3, but the display is checked before anything is launched:
    // started stays empty and the message comes through the error dialog instead of a box.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    started.clear();
    dialogs.clear();
    reporting->ViewTELKAN();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(reportBoxes(), (std::vector<std::string>{"No display is available to show the TELKAN file",
                                                       "The file is saved as " + listing}));
}
