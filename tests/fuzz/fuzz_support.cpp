#include "fuzz_support.h"

#include "core/units.h"
#include "platform/dialog.h"
#include "platform/help.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/sound.h"
#include "project/project.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fuzz {

namespace {

// Answers every dialog with its default button, silently.
class QuietHost : public platform::DialogHost {
public:
    int RunModal(platform::Dialog& dialog) override {
        dialog.OnInitDialog();
        if (!dialog.IsEnded()) dialog.PressButton(dialog.DefaultAnswer());
        if (!dialog.IsEnded()) dialog.EndDialog(platform::IDCANCEL);
        return dialog.GetResult();
    }
    void ShowModeless(platform::Dialog&) override {}
    void DestroyModeless(platform::Dialog&) override {}
};

std::string makeFolder(const char* pattern) {
    std::string folder = platform::tempFolder() + pattern;
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/";
}

// A copy of the program folder for this process: targets write the grade
// and section databases, the defaults and the wizard files where the program
// reads them, and must never change the shipped files that other targets and
// the tests read. The program itself is not copied.
std::string privateProgramFolder() {
    const std::string folder = makeFolder("keldrin-fuzz-program-XXXXXX");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(KELDRIN_PROGRAM_DIR, error)) {
        if (entry.is_regular_file(error) && entry.file_size(error) > (std::uintmax_t{16} << 20)) continue;
        std::filesystem::copy(entry.path(), folder + entry.path().filename().string(),
                              std::filesystem::copy_options::recursive, error);
        if (error) std::abort();
    }
    static std::string removed;
    removed = folder;
    // The fuzzer ends a run through exit(): the copy goes with it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(removed, ignored);
    });
    return folder;
}

struct World {
    World() {
        platform::setMessageBoxHandler([](const std::string&, const std::string&, unsigned flags) {
            return platform::messageBoxDefault(flags);
        });
        platform::setDialogHost(&host);
        platform::setSoundPlayer([](const std::string&, bool) {});
        platform::setHelpOpener([](const std::string&) {});
        home = makeFolder("keldrin-fuzz-home-XXXXXX");
        scratch = makeFolder("keldrin-fuzz-scratch-XXXXXX");
        program = privateProgramFolder();
        setenv("HOME", home.c_str(), 1);
        if (!platform::setWorkingDirectory(program)) std::abort();
        Units fresh(US);
        theProject = std::make_unique<Project>();
        SetProject(theProject.get());
        theProject->InitializeProject();
        if (!theProject->IsInitialized()) std::abort();
    }
    QuietHost host;
    std::string home;
    std::string scratch;
    std::string program;
    std::unique_ptr<Project> theProject;
};

World& world() {
    static World* w = new World; // lives to the end of the run: the fuzzer exits without unwinding
    return *w;
}

} // namespace

Project& project() {
    return *world().theProject;
}

const std::string& scratchFolder() {
    return world().scratch;
}

const std::string& programFolder() {
    return world().program;
}

std::string writeScratch(const std::string& name, const std::string& bytes) {
    const std::string path = scratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace fuzz
