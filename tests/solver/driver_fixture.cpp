#include "driver_fixture.h"

#include "core/units.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"
#include "project/file_system.h"

#include <cstdlib>

namespace driver_test {

using testing_support::readFile;
using testing_support::writeFile;

void DriverFixture::SetUp() {
    savedCwd = platform::workingDirectory();
    for (const char* name : {"TKRUNSCN.eng", "TKSTDSCN.eng"})
        writeFile(program.file(name), readFile(std::string(KELDRIN_PROGRAM_DIR) + "/" + name));
    ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
    if (const char* h = std::getenv("HOME")) {
        hadHome = true;
        savedHome = h;
    }
    setenv("HOME", home.path().c_str(), 1);
    platform::setSoundPlayer([](const std::string&, bool) {});
    platform::setHelpOpener([](const std::string&) {});
    const std::string data = home.path() + "/data";
    dialogs.fill = [data](platform::Dialog& d) {
        if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = data;
    };
    Units fresh(US);
    project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    ASSERT_TRUE(project->IsInitialized());
    FileSystem* files = project->PFileSystem();
    files->SetStructureKey(7);
    files->createFname();
    ASSERT_TRUE(platform::folderExists(files->GetFname()));
    structure = std::make_unique<SolverStructure>(project.get());
    structure->SetDescription("Test frame");
    dialogs.clear();
    boxes.clear();
}

void DriverFixture::TearDown() {
    if (structure) structure->exitses();
    structure.reset();
    project.reset();
    SetProject(nullptr);
    platform::setSoundPlayer(nullptr);
    platform::setHelpOpener(nullptr);
    platform::setWorkingDirectory(savedCwd);
    if (hadHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

std::string DriverFixture::folder() const {
    return project->PFileSystem()->GetFname();
}

std::string DriverFixture::shownErrors() const {
    std::string all;
    for (const auto& shown : dialogs.shown())
        for (const auto& [id, text] : shown.texts) all += text + "\n";
    return all;
}

void DriverFixture::loadScreens() {
    ASSERT_EQ(structure->Getscn("TKRUNSCN", structure->screenStrings, 800), 1);
    ASSERT_EQ(structure->Getscn("TKSTDSCN", structure->screenStrings + 800, 331), 1);
}

void DriverFixture::setNodes(const std::vector<NodeSpec>& list) {
    Structure& s = *structure;
    s.nodes.clear();
    s.maxNodeNumber = 0;
    for (const NodeSpec& n : list) s.maxNodeNumber = std::max(s.maxNodeNumber, n.number);
    s.nodeMap.assign(static_cast<std::size_t>(s.maxNodeNumber), 0);
    for (const NodeSpec& n : list) {
        ninfo node;
        node.activity = 1;
        node.number = n.number;
        node.x = n.x;
        node.y = n.y;
        node.z = n.z;
        std::copy(std::begin(n.code), std::end(n.code), std::begin(node.code));
        s.nodes.push_back(node);
        s.nodeMap[static_cast<std::size_t>(n.number - 1)] = static_cast<int>(s.nodes.size());
    }
    s.nodeCount = static_cast<int>(s.nodes.size());
    for (auto& column : s.equationTable) column.assign(static_cast<std::size_t>(s.nodeCount), 0);
}

} // namespace driver_test
