#include "support/analysis_fixture.h"

#include "core/units.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"
#include "project/file_system.h"

#include "support/temp_folder.h"

#include <cstdlib>

namespace testing_support {

void AnalysisFixture::startProject(const char* description) {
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
    structure = std::make_unique<ModelOnly>(project.get());
    structure->SetDescription(description);
    dialogs.clear();
    boxes.clear();
}

void AnalysisFixture::TearDown() {
    if (structure) structure->exitses();
    structure.reset();
    project.reset();
    SetProject(nullptr);
    platform::setSoundPlayer(nullptr);
    platform::setHelpOpener(nullptr);
    if (!savedCwd.empty()) platform::setWorkingDirectory(savedCwd);
    if (hadHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

std::string AnalysisFixture::folder() const {
    return project->PFileSystem()->GetFname();
}

} // namespace testing_support
