#include "model_fixture.h"

#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"

#include "codes/codes.h"
#include "codes/load_combination.h"
#include "support/file_size_limit.h"

#include <csignal>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace model_test {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

class StructureFileTest : public ModelFixture {
protected:
    // Creates and opens a structure, as New in the main window does.
    void createStructure(const std::string& description = "Garage header") {
        ASSERT_EQ(project->CreateNewStructure(description, "CONTINUOUS_BEAM"), 1);
        project->SetStructureType(structure.get());
        folder = project->PFileSystem()->GetFname();
        key = project->GetStructureKey();
        ASSERT_NE(key, 0u);
    }

    // Opens the structure of key into a fresh structure object.
    void reopen() {
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
        ASSERT_EQ(project->OpenStructure(key), 1);
        project->SetStructureType(structure.get());
    }

    // A structure whose saved file holds text and has no working copy.
    void structureWithFile(const std::string& description, const std::string& text) {
        createStructure(description);
        project->SetStructureType(nullptr);
        testing_support::writeFile(inp(), text);
        std::remove(tmp().c_str());
        dialogs.clear();
    }

    std::string inp() const { return folder + "struct.inp"; }
    std::string tmp() const { return folder + "struct.tmp"; }
    std::string info() const { return readFile(folder + "info"); }

    // How often the save question was asked.
    int saveQuestions() const {
        int count = 0;
        for (int id : dialogs.shownIds()) count += id == platform::DYesNo::IDD ? 1 : 0;
        return count;
    }

    std::vector<std::string> errorLines() const {
        std::vector<std::string> out;
        for (const testing_support::ShownDialog& d : dialogs.shown()) {
            if (d.templateId == platform::_reporterror::IDD) out.push_back(d.texts.at(platform::IDC_LINE1));
        }
        return out;
    }

    std::string folder;
    unsigned key = 0;
};

TEST_F(StructureFileTest, SaveWritesTheInputFileAndDropsTheWorkingCopy) {
    createStructure();
    EXPECT_EQ(structure->setupCalls, 1);
    EXPECT_EQ(project->structureOpen, 1);
    EXPECT_NE(info().find("Status=1"), std::string::npos);
    EXPECT_EQ(project->menuSave, 1);
    EXPECT_EQ(project->menuNew, 0);

    structure->setTitle("Garage header");
    structure->setSpan(192);
    ASSERT_EQ(structure->changeCount, 2);

    project->Write(0, 1); // the working copy: the edits are not saved yet
    EXPECT_TRUE(platform::fileExists(tmp()));
    EXPECT_FALSE(platform::fileExists(inp()));
    EXPECT_EQ(structure->changeCount, 2);

    project->Write(1, 1);
    EXPECT_EQ(structure->changeCount, 0);
    EXPECT_FALSE(platform::fileExists(tmp()));
    const std::string text = readFile(inp());
    ASSERT_FALSE(text.empty());

    // The frame: common section, units, codes, model block, application block.
    EXPECT_EQ(text.rfind("[Common]\r\nUnitsSystem=US\r\n[US Units]\r\n", 0), 0u);
    const std::size_t si = text.find("\r\n[SI Units]\r\n");
    const std::size_t codes = text.find("\r\n[Codes]\r\n");
    const std::size_t block = text.find("\r\n[TELKAN]\r\n");
    const std::size_t endBlock = text.find("\r\n[EndTELKAN]\r\n[Application]\r\n[DesignOptions]\r\n");
    EXPECT_NE(si, std::string::npos);
    EXPECT_LT(si, codes);
    EXPECT_LT(codes, block);
    EXPECT_LT(block, endBlock);
    EXPECT_NE(endBlock, std::string::npos);
    EXPECT_NE(text.find("\r\nTitle=Garage header\r\nSpan=192\r\n"), std::string::npos);
    // Every line ends CR LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
        }
    }
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(StructureFileTest, OpeningWorksOnACopyAndSavesTheSameBytes) {
    createStructure();
    structure->setTitle("Deck ledger");
    structure->setSpan(150.25);
    structure->reports.setOptions(1, 0, 0, LC_DETAILS, LC_NONE, DC_SUMMARY);
    project->Write(1, 1);
    const std::string saved = readFile(inp());
    ASSERT_EQ(project->CloseStructure(), 1);
    EXPECT_NE(info().find("Status=-1"), std::string::npos);
    EXPECT_EQ(project->structureOpen, 0);
    EXPECT_EQ(project->GetStructureKey(), 0u);

    reopen();
    EXPECT_EQ(readFile(tmp()), saved); // the working copy is an exact copy
    EXPECT_EQ(structure->title, "Deck ledger");
    EXPECT_EQ(structure->span, 150.25);
    EXPECT_EQ(structure->changeCount, 0);
    EXPECT_EQ(structure->setupCalls, 1);
    EXPECT_NE(info().find("Status=1"), std::string::npos);

    project->Write(1, 1);
    EXPECT_EQ(readFile(inp()), saved);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(StructureFileTest, ClosingAsksOnlyWhenSomethingChanged) {
    struct Case {
        const char* name;
        bool edit;
        int press; // 0: no question expected
        int result;
        bool saved;
        bool solutionKept;
    };
    const Case cases[] = {
        {"unchanged", false, 0, 1, false, true},
        {"changed, Yes", true, platform::IDOK, 1, true, true},
        {"changed, No", true, platform::IDNO, 1, false, false},
        {"changed, Cancel", true, platform::IDCANCEL, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createStructure(c.name);
        structure->setTitle("First");
        project->Write(1, 1);
        const std::string before = readFile(inp());
        writeFile(folder + "struct.out", "results");
        if (c.edit) structure->setTitle("Second");
        project->Write(0, 1);
        dialogs.clear();
        if (c.press) dialogs.press(c.press);

        EXPECT_EQ(project->CloseStructure(), c.result);
        EXPECT_EQ(saveQuestions(), c.press ? 1 : 0);
        EXPECT_EQ(readFile(inp()) != before, c.saved);
        EXPECT_EQ(platform::fileExists(folder + "struct.out"), c.solutionKept);
        if (c.result == 1) {
            EXPECT_FALSE(platform::fileExists(tmp()));
            EXPECT_EQ(project->structureOpen, 0);
        } else {
            EXPECT_TRUE(platform::fileExists(tmp()));
            EXPECT_EQ(project->structureOpen, 1);
            EXPECT_EQ(structure->changeCount, 1);
            project->Write(1, 0); // leave it as a user who gives up would
            EXPECT_EQ(project->CloseStructure(), 1);
        }
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
    }
}

TEST_F(StructureFileTest, ASaveThatCannotBeWrittenKeepsTheEdits) {
    createStructure();
    structure->setTitle("Beam over stair");
    project->Write(1, 1);
    const std::string saved = readFile(inp());
    structure->setTitle("Beam over stair, revised");
    project->Write(0, 1);
    const std::string workingCopy = readFile(tmp());

    struct Case {
        const char* name;
        void (*breakIt)(const std::string& folder);
        void (*mendIt)(const std::string& folder);
        const char* cause;
    };
    const Case cases[] = {
        // A folder in the way of the file: the rename cannot replace it.
        {"target is a folder",
         [](const std::string& f) {
             std::rename((f + "struct.inp").c_str(), (f + "kept.inp").c_str());
             ASSERT_TRUE(platform::makeFolders(f + "struct.inp"));
         },
         [](const std::string& f) {
             ::rmdir((f + "struct.inp").c_str());
             std::rename((f + "kept.inp").c_str(), (f + "struct.inp").c_str());
         },
         "Is a directory"},
        // The structure folder went away under the program.
        {"folder is missing",
         [](const std::string& f) {
             std::string moved = f.substr(0, f.size() - 1) + ".away";
             ASSERT_EQ(std::rename(f.c_str(), moved.c_str()), 0);
         },
         [](const std::string& f) {
             std::string moved = f.substr(0, f.size() - 1) + ".away";
             std::rename(moved.c_str(), f.c_str());
         },
         "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(folder);
        boxes.clear();
        project->Write(1, 1);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Attempting to Create File " + inp() + ": " + c.cause});
        EXPECT_EQ(structure->changeCount, 1);

        // Closing with Yes cannot save either: the structure stays open.
        boxes.clear();
        dialogs.press(platform::IDOK);
        EXPECT_EQ(project->CloseStructure(), 0);
        EXPECT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(project->structureOpen, 1);
        EXPECT_EQ(structure->title, "Beam over stair, revised");

        c.mendIt(folder);
        EXPECT_EQ(readFile(inp()), saved);
        EXPECT_EQ(readFile(tmp()), workingCopy);
    }

    project->Write(1, 1);
    EXPECT_EQ(structure->changeCount, 0);
    EXPECT_FALSE(platform::fileExists(tmp()));
    EXPECT_NE(readFile(inp()).find("Title=Beam over stair, revised\r\n"), std::string::npos);
}

// A malformed file, or one cut short (a full disk, a copy that stopped),
// opens with a message that names what is wrong or missing; the parts that
// are there are read, and opening and closing change nothing.
TEST_F(StructureFileTest, AMalformedFileOpensWithAClearMessage) {
    const std::string head = "[Common]\r\nUnitsSystem=US\r\n[Codes]\r\nPatternLive=Yes\r\n";
    const std::string block = "[TELKAN]\r\n[Cases]\r\n1 1 3\r\nDead\r\n";
    const std::string missing = "The structure file @FILE@ is incomplete. Missing: ";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> errors;
        const char* title;
    };
    const Case cases[] = {
        {"unknown section",
         "[Common]\r\nUnitsSystem=US\r\n[Colours]\r\nTitle=Not this\r\n[Application]\r\n[Structure]\r\n"
         "Title=Shed rafter\r\n",
         {"Invalid entry on line 3 in @FILE@"},
         "Shed rafter"},
        {"line feeds only",
         "[Common]\nUnitsSystem=US\n[Application]\n[Structure]\nTitle=Porch beam\n",
         {},
         "Porch beam"},
        {"very long line", "[Application]\n[Structure]\nTitle=" + std::string(400, 'x') + "\n", {}, nullptr},
        {"cut inside the model block",
         head + block + "2 1 4\r\n",
         {missing + "the end of the model block, [EndTELKAN]; the application block, [Application]"},
         ""},
        {"cut before the model block",
         head,
         {missing + "the model block, [TELKAN]; the application block, [Application]"},
         ""},
        {"cut before the application block",
         head + block + "[EndTELKAN]\r\n",
         {missing + "the application block, [Application]"},
         ""},
        {"cut inside the application block",
         head + block + "[EndTELKAN]\r\n[Application]\r\n[DesignOptions]\r\n",
         {missing + "the [Structure] section of [Application]"},
         ""},
        {"cut inside the last line",
         head + block + "[EndTELKAN]\r\n[Application]\r\n[Structure]\r\nTitle=Porch be",
         {missing + "the end of its last line, line 12"},
         "Porch be"},
        {"cut before anything", "", {missing + "everything: the file is empty"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        structureWithFile(c.name, c.text);
        reopen();
        std::vector<std::string> errors = c.errors;
        for (std::string& e : errors)
            if (const std::size_t at = e.find("@FILE@"); at != std::string::npos) e.replace(at, 6, inp());
        EXPECT_EQ(errorLines(), errors);
        EXPECT_EQ(project->structureOpen, 1);
        if (c.title) {
            EXPECT_EQ(structure->title, c.title);
        } else {
            EXPECT_EQ(structure->title, std::string(400, 'x')); // a long line is read whole
        }
        EXPECT_EQ(project->CloseStructure(), 1);
        EXPECT_EQ(readFile(inp()), c.text); // opening and closing changed nothing
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
    }
}

// A file put together by hand with two model blocks, or with the model after
// the application block, or a file that is no structure file at all, is not
// opened: one message, and the file stays.
TEST_F(StructureFileTest, AFileWithTwoModelBlocksOrTheModelAfterTheApplicationIsRefused) {
    const std::string block = "[TELKAN]\r\n[Nodes]\r\n1 1 0 0 0\r\n[Cases]\r\n1 1 3\r\nDead\r\n[EndTELKAN]\r\n";
    const std::string application = "[Application]\r\n[Structure]\r\nTitle=Joist\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {"two model blocks", "[Common]\r\nUnitsSystem=US\r\n" + block + block + application,
         "it holds two model blocks [TELKAN], on lines 3 and 10"},
        {"application first", "[Common]\r\nUnitsSystem=US\r\n" + application + block,
         "its model block [TELKAN] on line 6 stands after [Application] on line 3"},
        {"another program's file", "PK\x03\x04 packed=data\nmore=stuff\n",
         "it is not a structure file: it holds none of the sections [Common], [TELKAN] and [Application]"},
        {"a program", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x02\0>\0\nTitle=x\n", 29),
         "it is not a structure file: it holds binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        structureWithFile(c.name, c.text);
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
        ASSERT_EQ(project->OpenStructure(key), 1);
        EXPECT_EQ(project->SetStructureType(structure.get()), -1);
        EXPECT_EQ(errorLines(),
                  std::vector<std::string>{"The structure file " + inp() + " cannot be opened: " + c.reason});
        EXPECT_FALSE(platform::fileExists(tmp())); // no working copy of a file that was not opened
        EXPECT_EQ(project->PStructure(), nullptr);
        EXPECT_EQ(project->structureOpen, 0);
        EXPECT_EQ(project->GetStructureKey(), 0u);
        EXPECT_EQ(structure->GetReadOnly(), 1); // never saved over the file
        EXPECT_EQ(structure->title, "");
        EXPECT_EQ(readFile(inp()), c.text);
        // Closing what was not opened writes no structure's lines over the
        // project's own information file.
        const std::string projectInfo = folder + "../info";
        writeFile(projectInfo, "ProjectName=Mill Street\r\nClientName=Harbour Works\r\n");
        project->CloseStructure();
        EXPECT_EQ(readFile(projectInfo), "ProjectName=Mill Street\r\nClientName=Harbour Works\r\n");
        structure = std::make_unique<TestStructure>(project.get());
    }
}

using testing_support::FileSizeLimit;

// When the working copy cannot be made, the structure is read from its file,
// never opened empty; and a save that cannot be written leaves the old file
// whole. A save that wrote the file in place (truncate, then write) would
// lose it on the full disk: the last check fails then.
TEST_F(StructureFileTest, AWorkingCopyThatCannotBeMadeNeverCostsTheFile) {
    struct Case {
        const char* name;
        void (*breakIt)(const std::string& folder, std::size_t fileSize);
        void (*mendIt)(const std::string& folder);
        bool saveFails;
    };
    static std::unique_ptr<FileSizeLimit> limit;
    const Case cases[] = {
        {"a folder stands where the working copy goes",
         [](const std::string& f, std::size_t) { ASSERT_TRUE(platform::makeFolders(f + "struct.tmp")); },
         [](const std::string& f) { ::rmdir((f + "struct.tmp").c_str()); }, false},
        {"the disk is full",
         [](const std::string&, std::size_t size) { limit = std::make_unique<FileSizeLimit>(size / 2); },
         [](const std::string&) { limit.reset(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createStructure(c.name);
        structure->setTitle("Ridge beam over the great room");
        structure->setSpan(288);
        project->Write(1, 1);
        const std::string saved = readFile(inp());
        ASSERT_FALSE(saved.empty());
        ASSERT_EQ(project->CloseStructure(), 1);

        c.breakIt(folder, saved.size());
        dialogs.clear();
        boxes.clear();
        reopen();
        EXPECT_EQ(errorLines(), std::vector<std::string>{"The working copy " + tmp() +
                                                         " cannot be made; the structure is read from " + inp() +
                                                         ". Saving may fail until the folder takes new files."});
        EXPECT_EQ(structure->title, "Ridge beam over the great room");
        EXPECT_EQ(structure->span, 288);
        EXPECT_FALSE(platform::fileExists(tmp())); // no half copy left to be read next time

        // Saving an edit on the full disk: the file cannot be written whole,
        // so it is not written at all; the edit stays in the open structure.
        structure->setTitle("Ridge beam over the great room, " + std::string(4000, 'x'));
        if (c.saveFails) {
            project->Write(1, 1);
            EXPECT_EQ(boxes.texts(),
                      std::vector<std::string>{"Attempting to Create File " + inp() + ": File too large"});
            EXPECT_EQ(structure->changeCount, 1);
            EXPECT_EQ(readFile(inp()), saved);
        }
        c.mendIt(folder);
        EXPECT_EQ(readFile(inp()), saved);

        project->Write(1, 1);
        EXPECT_EQ(structure->changeCount, 0);
        EXPECT_NE(readFile(inp()).find("Title=Ridge beam over the great room, xxx"), std::string::npos);
        ASSERT_EQ(project->CloseStructure(), 1);
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
    }
}

// A saved file that cannot be read is not opened as a new, empty structure
// that the next save would write over it.
TEST_F(StructureFileTest, ASavedFileThatCannotBeReadIsNotOpened) {
    createStructure();
    project->SetStructureType(nullptr);
    ASSERT_EQ(project->CloseStructure(), 1);
    ASSERT_TRUE(platform::makeFolders(inp()));
    writeFile(inp() + "/kept", "the user's data");
    structure = std::make_unique<TestStructure>(project.get());
    dialogs.clear();
    ASSERT_EQ(project->OpenStructure(key), 1);
    EXPECT_EQ(project->SetStructureType(structure.get()), -1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{"Attempting to Open File " + inp() +
                                                     ": the structure cannot be read"});
    EXPECT_EQ(project->structureOpen, 0);
    EXPECT_EQ(readFile(inp() + "/kept"), "the user's data");
    structure = std::make_unique<TestStructure>(project.get());
}

// A structure whose folder or file was deleted or moved since it was listed
// is named in a message; nothing is made again in its place (an empty folder
// would open as a new structure that the next save writes over nothing).
TEST_F(StructureFileTest, AStructureWhoseFolderOrFileIsGoneIsNamedAndNothingIsMade) {
    structureWithFile("Garage header", "[Application]\r\n[Structure]\r\nTitle=Garage header\r\n");
    ASSERT_EQ(project->CloseStructure(), 1);
    FileSystem& fs = *project->PFileSystem();
    const std::string gone = "The structure folder " + folder + " does not exist: it was deleted or moved.";

    // The input file alone is gone: Open refuses it, naming the file.
    std::remove(inp().c_str());
    std::remove(tmp().c_str());
    EXPECT_EQ(fs.missingStructurePart(key, "opened"),
              "The structure file " + inp() + " does not exist: it was deleted or moved. The structure is not opened.");
    EXPECT_EQ(fs.missingStructurePart(key, "opened", false), "") << "a new structure has no file yet";

    // The whole folder is gone.
    std::filesystem::remove_all(folder);
    dialogs.clear();
    EXPECT_EQ(project->OpenStructure(key), -1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{gone + " The structure is not opened."});
    EXPECT_EQ(project->structureOpen, 0);
    EXPECT_FALSE(platform::folderExists(folder)) << "the folder is not made again";

    dialogs.clear();
    const unsigned keys[] = {key};
    fs.CopyStructuresTo("", "P2", 1, keys, 0);
    fs.DeleteStructures(1, keys, 0);
    std::vector<std::string> told;
    for (const testing_support::ShownDialog& d : dialogs.shown())
        for (const auto& [id, text] : d.texts)
            if (text.find(folder) != std::string::npos) told.push_back(text);
    EXPECT_EQ(told, (std::vector<std::string>{gone + " The structure is not copied.",
                                              gone + " The structure is not deleted."}));
    EXPECT_FALSE(platform::folderExists(folder)) << "neither copy nor delete makes it again";
}

TEST_F(StructureFileTest, LongTextsComeBackWholeAndALineBreakIsRefusedAtTheWriter) {
    createStructure();
    const std::string title(300, 'T');
    structure->setTitle(title);
    project->Write(1, 1);
    const std::string saved = readFile(inp());
    ASSERT_EQ(project->CloseStructure(), 1);
    reopen();
    EXPECT_EQ(structure->title, title);

    // Written, the second line would be read as an entry of its own.
    dialogs.clear();
    structure->setTitle("Beam\r\nSpan=999");
    project->Write(1, 1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{"The text \"Title=Beam\r\nSpan=999\" holds a line break and "
                                                     "cannot be saved; " + inp() + " is left as it was"});
    EXPECT_EQ(readFile(inp()), saved);
    EXPECT_EQ(structure->changeCount, 1);
    structure->setTitle(title);
}

// Numbers of the [Codes] section that are not numbers, or out of their
// range, are named with the file, the section and the line; the value held
// before stays.
TEST_F(StructureFileTest, BadNumbersInTheCodesSectionAreNamedAndNotTaken) {
    const std::string text =
        "[Common]\r\nUnitsSystem=US\r\n[Codes]\r\nPatternPerCent=-5\r\nFloorLiveLoad=2,5\r\n"
        "LoadCombinationNumber=2147483648\r\nLoadCombinationDescription=Not this slot\r\n"
        "UBCWindI=nan\r\nPostalCode=0x10\r\nRoofLiveLoad=1e400\r\nSnowLoad=25\r\n[Application]\r\n"
        "[Structure]\r\nTitle=Header\r\n";
    structureWithFile("Header", text);
    reopen();
    const std::string where = " of [Codes] in " + inp() + ": ";
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "Line 4" + where + "\"-5\" is out of range for PatternPerCent",
                                "Line 5" + where + "\"2,5\" is not a number for FloorLiveLoad",
                                "Line 6" + where + "\"2147483648\" is out of range for LoadCombinationNumber",
                                "Line 8" + where + "\"nan\" is not a number for UBCWindI",
                                "Line 9" + where + "\"0x10\" is not a number for PostalCode",
                                "Line 10" + where + "\"1e400\" is not a number for RoofLiveLoad",
                            }));
    Codes& codes = *structure->PCode();
    EXPECT_EQ(codes.GetPatternPerCent(), 100u);
    EXPECT_NEAR(codes.GetFloor(), 40.0, 1e-9);
    EXPECT_NEAR(codes.GetRoof(), 20.0, 1e-9);
    EXPECT_NEAR(codes.GetUserSnow(), 25.0, 1e-9);
    EXPECT_EQ(codes.GetPostalCode(), 53223u);
    EXPECT_EQ(codes.GetUBCWindI(), 1.0);
    for (LoadCombination& slot : codes.GetCombinations()) EXPECT_NE(slot.GetDescription(), "Not this slot");
    EXPECT_EQ(structure->title, "Header");
}

TEST_F(StructureFileTest, ReadOnlyProjectNeverAsksNorSaves) {
    createStructure();
    structure->setTitle("Example beam");
    project->Write(1, 1);
    const std::string saved = readFile(inp());
    writeFile(folder + "telkan.txt", "listing");
    project->SetIsReadOnly(1);
    structure->setTitle("Changed by a visitor");
    dialogs.clear();
    EXPECT_EQ(project->CloseStructure(), 1);
    EXPECT_EQ(saveQuestions(), 0);
    EXPECT_EQ(readFile(inp()), saved);
    EXPECT_FALSE(platform::fileExists(folder + "telkan.txt"));
    project->SetIsReadOnly(0);
}

TEST_F(StructureFileTest, DiscardingASolutionLeavesTheInputAndTheNodeFile) {
    createStructure();
    structure->setTitle("Lintel");
    project->Write(1, 1);
    const std::vector<std::string> solution = {"struct.rtf", "struct.out", "struct.idx", "design.out",
                                               "timber.out", "telkan.txt", "telkan.err", "FEDIS.BIN",
                                               "COMBS.BIN",  "TMR.BIN",    "STIFF.BIN"};
    for (const std::string& name : solution) writeFile(folder + name, "x");
    writeFile(folder + "FEND.BIN", "x");
    structure->ScratchNames()[0] = "STIFF";

    structure->CheckReports();
    EXPECT_EQ(structure->IsThereSolution(), 1);
    EXPECT_EQ(project->menuViewReports, 1);
    EXPECT_EQ(project->menuViewTelkan, 1);

    structure->DeleteSolution();
    for (const std::string& name : solution) EXPECT_FALSE(platform::fileExists(folder + name)) << name;
    EXPECT_TRUE(platform::fileExists(folder + "FEND.BIN"));
    EXPECT_TRUE(platform::fileExists(inp()));
    EXPECT_EQ(structure->IsThereSolution(), 0);
    EXPECT_EQ(project->menuViewReports, 0);
    EXPECT_EQ(project->menuViewTelkan, 0);
    EXPECT_EQ(project->menuDisplay, 0);
}

TEST_F(StructureFileTest, StructureTypeNames) {
    struct Case {
        const char* name;
        int type;
    };
    for (const Case& c :
         {Case{"continuous beam", 0}, Case{"CONTINUOUS_BEAM", 0}, Case{"Continuous_Column", 1},
          Case{"SPACE TRUSS", 16}, Case{"CONTINUOUS_BEAMS", 16}, Case{"", 16}, Case{"plane frame", 2}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(project->GetStructureType(c.name), c.type);
    }
}

TEST_F(StructureFileTest, OpeningKeyZeroChangesNothing) {
    EXPECT_EQ(project->OpenStructure(0), -1);
    EXPECT_EQ(project->structureOpen, 0);
    EXPECT_EQ(project->GetStructureKey(), 0u);
}

} // namespace
} // namespace model_test
