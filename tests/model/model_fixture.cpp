#include "model_fixture.h"

#include "core/text_routines.h"
#include "core/units.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace model_test {

void TestLoad::Read(const char* key, const char* value) {
    if (kel::iequals(key, "LoadActive"))
        setActive(value[0] == 'Y' ? 1 : 0);
    else if (kel::iequals(key, "LoadCase"))
        setLoadCaseAbbr(value);
    else if (kel::iequals(key, "LoadType"))
        setTypeAbbr(value);
    else if (kel::iequals(key, "LoadDescription"))
        setDescr(value);
    else if (kel::iequals(key, "LoadMagnitude"))
        magnitude = std::atof(value);
}

void TestLoad::Write(std::ostream& out) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", magnitude);
    out << "LoadActive=" << (GetActive() ? "Yes" : "No") << "\n";
    out << "LoadCase=" << GetLoadCaseAbbr() << "\n";
    out << "LoadType=" << GetLoadTypeAbbr() << "\n";
    out << "LoadDescription=" << GetDescr() << "\n";
    out << "LoadMagnitude=" << number << "\n";
}

void TestStructure::ReadStructure(const char* key, const char* value) {
    if (kel::iequals(key, "NewLoad"))
        loads.emplace_back(this);
    else if (kel::istartsWith(key, "Load") && !loads.empty())
        loads.back().Read(key, value);
    else if (kel::iequals(key, "Title"))
        title = value;
    else if (kel::iequals(key, "Span"))
        span = std::atof(value);
    else if (kel::istartsWith(key, "Reports"))
        reports.Read(key, value);
    else
        otherKeys.emplace_back(key, value);
}

void TestStructure::WriteStructure(std::ostream& out) {
    char number[32];
    std::snprintf(number, sizeof number, "%g", span);
    // Text fields go through the writers' shared line helper, as the
    // concrete structures' do: a line break is refused there.
    kel::putTextLine(out, "Title=" + title);
    out << "Span=" << number << "\n";
    for (TestLoad& load : loads) {
        out << "NewLoad=\n";
        load.Write(out);
    }
    reports.Write(out);
}

void ModelFixture::SetUp() {
    savedCwd = platform::workingDirectory();
    ASSERT_TRUE(platform::setWorkingDirectory(program.path()));
    if (const char* h = std::getenv("HOME")) {
        hadHome = true;
        savedHome = h;
    }
    setenv("HOME", home.path().c_str(), 1);
    platform::setSoundPlayer([](const std::string&, bool) {});
    platform::setHelpOpener([](const std::string&) {});
    // The first-run helper puts the user's projects in the home folder.
    const std::string data = home.path() + "/data";
    dialogs.fill = [data](platform::Dialog& d) {
        if (auto* wizard = dynamic_cast<platform::CDStrWiz*>(&d)) wizard->path = data;
    };
    Units fresh(US); // the unit tables are process-wide: start as a fresh program
    project = std::make_unique<Project>();
    SetProject(project.get());
    project->InitializeProject();
    ASSERT_TRUE(project->IsInitialized());
    structure = std::make_unique<TestStructure>(project.get());
    dialogs.clear();
    boxes.clear();
}

void ModelFixture::TearDown() {
    // As the main window does on exit: close, then delete the structure,
    // then the project.
    if (project && project->structureOpen) {
        project->CloseStructure();
        project->SetStructureType(nullptr);
    }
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

} // namespace model_test
