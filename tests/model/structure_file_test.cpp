#include "model_fixture.h"

#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"

#include <cstdio>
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
    };
    const Case cases[] = {
        // A folder in the way of the file: the rename cannot replace it.
        {"target is a folder",
         [](const std::string& f) {
             std::rename((f + "struct.inp").c_str(), (f + "kept.inp").c_str());
             ASSERT_TRUE(platform::makeFolder(f + "struct.inp"));
         },
         [](const std::string& f) {
             ::rmdir((f + "struct.inp").c_str());
             std::rename((f + "kept.inp").c_str(), (f + "struct.inp").c_str());
         }},
        // The structure folder went away under the program.
        {"folder is missing",
         [](const std::string& f) {
             std::string moved = f.substr(0, f.size() - 1) + ".away";
             ASSERT_EQ(std::rename(f.c_str(), moved.c_str()), 0);
         },
         [](const std::string& f) {
             std::string moved = f.substr(0, f.size() - 1) + ".away";
             std::rename(moved.c_str(), f.c_str());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(folder);
        boxes.clear();
        project->Write(1, 1);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Attempting to Create File " + inp()});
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

TEST_F(StructureFileTest, AMalformedFileOpensWithAClearMessage) {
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
         {"Invalid entry on line 3"},
         "Shed rafter"},
        {"not a structure file", "PK\x03\x04 packed=data\nmore=stuff\n", {"Invalid entry on line 1"}, ""},
        {"line feeds only",
         "[Common]\nUnitsSystem=US\n[Application]\n[Structure]\nTitle=Porch beam\n",
         {},
         "Porch beam"},
        {"block without its end", "[TELKAN]\r\n[Nodes]\r\n1 1 0 0 0\r\n", {}, ""},
        {"very long line", "[Application]\n[Structure]\nTitle=" + std::string(400, 'x') + "\n", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        createStructure(c.name);
        project->SetStructureType(nullptr);
        writeFile(inp(), c.text);
        std::remove(tmp().c_str());
        dialogs.clear();
        reopen();
        EXPECT_EQ(errorLines(), c.errors);
        if (c.title) {
            EXPECT_EQ(structure->title, c.title);
        } else {
            EXPECT_EQ(structure->title.size(), 255u - 6u); // cut at the longest line
        }
        EXPECT_EQ(project->CloseStructure(), 1);
        EXPECT_EQ(readFile(inp()), c.text); // opening and closing changed nothing
        project->SetStructureType(nullptr);
        structure = std::make_unique<TestStructure>(project.get());
    }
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
    structure->scratchNames[0] = "STIFF";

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
