/*
 * Gives a test the surroundings of a freshly installed program and puts the real ones back
 * afterwards. SetUp must run before construct, because a project takes its folders from the
 * working directory. Starting is constructing followed by initialising, and construct also
 * registers the project process-wide without giving up ownership to the caller.
 */
#include "project_fixture.h"

#include "core/units.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"

#include <cstdlib>

namespace project_test {

void ProjectFixture::SetUp() {
    savedCwd = platform::workingDirectory();
    ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
    // The value is copied because setenv below may invalidate the pointer that getenv returned.
    if (const char* h = std::getenv("HOME")) {
        hadHome = true;
        savedHome = h;
    }
    if (const char* u = std::getenv("USER")) {
        hadUser = true;
        savedUser = u;
    }
    setenv("HOME", home.path().c_str(), 1);
    setenv("USER", "tester", 1);
    platform::setSoundPlayer([this](const std::string& f, bool w) { sounds.emplace_back(f, w); });
    platform::setHelpOpener([this](const std::string& p) { pages.push_back(p); });
    dialogs.fill = [this](platform::Dialog& d) {
        if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = dataFolder();
    };
}

void ProjectFixture::TearDown() {
    // The registered pointer does not own the project and must not outlive it.
    SetProject(nullptr);
    // The players capture this fixture, so they are removed before it is destroyed.
    platform::setSoundPlayer(nullptr);
    platform::setHelpOpener(nullptr);
    platform::setWorkingDirectory(savedCwd);
    if (hadHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
    if (hadUser)
        setenv("USER", savedUser.c_str(), 1);
    else
        unsetenv("USER");
}

std::unique_ptr<Project> ProjectFixture::construct() {
    // The unit tables are process-wide: start each project as a fresh program would.
    Units fresh(US);
    auto project = std::make_unique<Project>(&frame);
    SetProject(project.get());
    return project;
}

std::unique_ptr<Project> ProjectFixture::start() {
    auto project = construct();
    project->InitializeProject();
    return project;
}

} // namespace project_test
