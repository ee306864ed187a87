#include "project/project.h"

#include "core/global_data.h"
#include "core/units.h"
#include "core/utf8_text.h"
#include "platform/frame_window.h"
#include "platform/help.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "platform/sound.h"
#include "project/file_system.h"
#include "project/text_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <set>

#include <dirent.h>

namespace {

Project* theProject = nullptr;

// Files of the suite's other modules; the program only notes which are
// installed beside it.
constexpr const char* designModuleFiles[9] = {"steel.mod",     "composite.mod", "lightgage.mod",
                                              "aluminum.mod",  "timber.mod",    "concrete.mod",
                                              "prestress.mod", "masonry.mod",   "arbitrary.mod"};
constexpr const char* suiteModuleFiles[16] = {"beam.mod",    "column.mod", "frame.mod",  "truss.mod",
                                              "joist.mod",   "rafter.mod", "header.mod", "stud.mod",
                                              "footing.mod", "wall.mod",   "slab.mod",   "purlin.mod",
                                              "girt.mod",    "lintel.mod", "stair.mod",  "deck.mod"};

// Edition captions, each with the data drive, the project number and the
// structure text. Mode 4's edition names clients rather than projects.
constexpr const char* captionFormats[Project::runModeCount] = {
    "VNT Drive %s - Project %s - Structure %s",
    "Northfield Timber Drive %s - Project %s - Structure %s",
    "Cascade Beams Drive %s - Project %s - Structure %s",
    "Prairie Lumber Drive %s - Project %s - Structure %s",
    "Harbor Truss Drive %s - Client %s - Structure %s",
    "Lakeside Engineered Wood Drive %s - Project %s - Structure %s",
    "Summit Framing Drive %s - Project %s - Structure %s"};

// The firm of the run mode 5 edition, which also works in SI units.
constexpr const char* runMode5Company = "Lakeside Engineered Wood";

// Run mode 1 plays its own start and exit sounds from the program folder.
constexpr const char* runMode1StartSound = "northfield_start.wav";
constexpr const char* runMode1ExitSound = "northfield_exit.wav";

std::string fillCaption(const std::string& format, const std::string& a, const std::string& b,
                        const std::string& c) {
    std::string out;
    const std::string* args[3] = {&a, &b, &c};
    int next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next < 3) {
            out += *args[next++];
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace

Project* GetProject() {
    return theProject;
}
void SetProject(Project* project) {
    theProject = project;
}

Project::Project(platform::FrameWindow* frameWindow)
    : frame(frameWindow), restrictList(restrictListSize), solveDialog(std::make_unique<platform::CSOLVE>()) {
    // The program folder is the working directory at start-up; there is no
    // drive part in a POSIX path.
    exeDrive = "";
    exeDir = platform::workingDirectory();
    if (exeDir.empty() || exeDir.back() != '/') exeDir += directoryChar;
    dbDrive = exeDrive;
    dbPath = exeDir + "projects" + directoryChar;
    wordPath = directoryChar + "winword" + directoryChar;

    // Black until the settings file says otherwise, so that the first
    // settings file written holds a defined value.
    whiteBackground = 0;

    SetMode();
    SetMainCaption();

    menuPrintScreen = 0;
    menuSave = 0;
    menuSaveAs = 0;
    menuOpen = 0;
    menuNew = 0;
    structureListMode = 0;
    wizardBeamKind = -1;
    beamKind = -1;
    wizardColumnKind = -1;
}

Project::~Project() {
    // The structure is closed first: it is saved in the units it is shown in,
    // which writing the settings would set back to the saved defaults. The
    // settings still name the structure that was open at exit.
    if (structureOpen != 0 && structure != nullptr) {
        const unsigned openKey = structureKey;
        if (CloseStructure() == 1) structureKey = openKey;
    }
    WriteINI();
    topMargin.reset();
    bottomMargin.reset();
    units.reset();
    codes.reset();
    timber.reset();
    arbitrary.reset();
    fileSystem.reset();
    global.reset();
    PlayShutdownSound();
    DeleteStatus();
}

void Project::InitializeProject() {
    try {
        units = std::make_unique<Units>(US);
        // The unit tables start over with the US system; the edition that
        // works in SI keeps it until the settings file says otherwise.
        if (ProjectMode == 5) Units::SetIOSystem(SI);
        topMargin = std::make_unique<Printer>(1.0);
        bottomMargin = std::make_unique<Printer>(1.0);
        global = std::make_unique<GlobalData>();
        MakeDefaults();
        ReadINI();
        PlayStartupSound();
        fileSystem = std::make_unique<FileSystem>(this);
        InitializeFileSystem();
        initialized = 1;
    } catch (const std::exception& e) {
        // The project stays not initialised; the user must learn why the
        // program cannot work with its data rather than meet a silent failure.
        ShowError(std::string("The program could not start: ") + e.what(), "Initialize Project");
    }
}

// ---- Edition

void Project::SetMode() {
    // Rarely is any installed: the folder is read once, and only a name found
    // there is opened.
    std::set<std::string> present;
    bool listed = false;
    if (DIR* folder = opendir(".")) {
        listed = true;
        while (const dirent* entry = readdir(folder)) present.insert(entry->d_name);
        closedir(folder);
    }
    const auto installed = [&](const char* name) {
        if (listed && present.count(name) == 0) return 0;
        std::ifstream probe(name, std::ios::binary);
        return probe.is_open() ? 1 : 0;
    };
    for (int i = 0; i < 9; ++i) designLoaded[i] = installed(designModuleFiles[i]);
    for (int i = 0; i < 16; ++i) dllLoaded[i] = installed(suiteModuleFiles[i]);
    ProjectMode = 0;
    ReadRestrictedProductsINI();
}

void Project::ReadRestrictedProductsINI() {
    std::ifstream in(exeDrive + exeDir + "restrict" + "." + "ini", std::ios::binary);
    if (!in) return;
    std::string line;
    while (kel::readTextLine(in, line)) {
        std::string key, value;
        if (!kel::splitEntry(line, key, value)) continue;
        if (kel::iequals(key, "RunMode")) {
            SetRunMode(value);
        } else if (kel::iequals(key, "Restrict")) {
            // Further entries beyond the list's 100 are dropped.
            if (restrictCount < restrictListSize) restrictList[restrictCount++] = value;
        }
    }
}

void Project::SetRunMode(const std::string& text) {
    // A value that is not a whole number of the table ("5x", "2.5") is no run mode.
    int mode = 0;
    ProjectMode = kel::readIntegerField(text, mode, 0, runModeCount - 1) == kel::FieldStatus::Ok ? mode : 0;
    if (ProjectMode == 5) companyName = runMode5Company;
}

int Project::IsProductRestricted(const std::string& productName) const {
    for (int i = 0; i < restrictCount; ++i)
        if (kel::iequals(restrictList[i], productName)) return 1;
    return 0;
}

// ---- Captions

void Project::SetMainCaption() {
    mainCaption = captionFormats[ProjectMode];
    if (ProjectMode == 5) Units::SetIOSystem(SI);
}

void Project::SetCaption(const std::string& structureText) {
    std::string text = structureText.substr(0, structureText.find('\n'));
    // Fifteen characters, not bytes: a cut inside an accented letter would
    // show a broken character in the title.
    if (kel::utf8Length(text) >= 16) text = std::string(kel::utf8Head(text, 15)) + "...";
    caption = fillCaption(mainCaption, dbDrive, projectNumber, text);
    if (frame != nullptr) frame->SetWindowText(caption);
}

// ---- Sounds

void Project::PlaySystemSound(const std::string& alias, bool wait) {
    if (soundOn == 0) return;
    platform::playSound(platform::systemSoundFile(exeDrive + exeDir, alias), wait);
}

void Project::PlayProgramSound(const char* ownSound, const char* systemAlias, bool wait) {
    if (soundOn == 0) return;
    if (ProjectMode == 1)
        platform::playSound(exeDrive + exeDir + ownSound, wait);
    else
        PlaySystemSound(systemAlias, wait);
}

void Project::PlayStartupSound() {
    PlayProgramSound(runMode1StartSound, "SystemStart", false);
}

void Project::PlayShutdownSound() {
    PlayProgramSound(runMode1ExitSound, "SystemExit", true);
}

// ---- Help

void Project::SetHelp(const std::string& base, int show, const std::string& topic) {
    helpBase = base;
    if (show == 0) return;
    platform::openHelpPage(platform::helpPage(exeDrive + exeDir, base, topic));
}

void Project::SetHelpContents(const std::string& base) {
    helpContentsBase = base;
    helpBase = base;
}

void Project::HelpContents() {
    const std::string& book = helpContentsBase.empty() ? std::string("ptoxhelp") : helpContentsBase;
    platform::openHelpPage(platform::helpPage(exeDrive + exeDir, book, ""));
}

void Project::HelpOnHelp() {
    platform::openHelpPage(platform::helpPage(exeDrive + exeDir, "ptoxhelp", ""));
}

// ---- Timer

void Project::SetTimerOn(int on, unsigned long interval) {
    timedBackup = on != 0;
    if (interval != 0) timerInterval = interval;
}

// ---- Command-enable flags

void Project::DisableMenuItems(int open) {
    const int notOpen = open == 0 ? 1 : 0;
    open = open != 0 ? 1 : 0;
    menuNew = readOnly != 0 ? 0 : notOpen;
    menuEditName = readOnly != 0 ? 0 : notOpen;
    menuSave = readOnly != 0 ? 0 : open;
    menuSaveAs = readOnly != 0 ? 0 : open;
    menuProject = notOpen;
    menuPrintScreen = open;
    menuGeometry = open;
    menuLoad = open;
    menuDisplay = open;
    menuViewReports = 0;
    menuViewTelkan = 0;
    if (open != 0) {
        menuOpen = menuCopy = menuDelete = menuRename = 0;
        return;
    }
    int structures = 0;
    if (fileSystem) {
        structures = fileSystem->createStructureList();
        fileSystem->freeStructureList();
        // Building the catalogue leaves the file system at the last structure
        // folder it examined; go back to the project folder.
        fileSystem->SetStructureKey(0);
    }
    menuOpen = structures > 0 ? 1 : 0;
    const int canChange = structures > 0 && readOnly == 0 ? 1 : 0;
    menuCopy = canChange;
    menuDelete = canChange;
    menuRename = canChange;
}

std::string Project::MakeBMPName(const std::string& name) const {
    return exeDrive + exeDir + name;
}

// ---- Margins and units

double Project::GetTopMargin() const {
    return topMargin ? topMargin->conv() : 0.0;
}
double Project::GetBottomMargin() const {
    return bottomMargin ? bottomMargin->conv() : 0.0;
}

void Project::SetTopMargin(double value) {
    if (topMargin) topMargin->conv(value);
}

void Project::SetBottomMargin(double value) {
    if (bottomMargin) bottomMargin->conv(value);
}

std::string Project::GetPrintUnits() const {
    if (!topMargin) return "";
    return topMargin->abbr();
}

int Project::GetIOSystem() const {
    return static_cast<int>(Units::GetIOSystem());
}

void Project::SetIOSystem(int system) {
    Units::SetIOSystem(system != 0 ? SI : US);
}

int Project::GetIOUnit(int system, int type) const {
    return static_cast<int>(Units::GetUnit(static_cast<UnitsSystem>(system), static_cast<UnitsType>(type)));
}

void Project::SetIOUnit(int system, int type, int code) {
    Units::PutUnit(static_cast<UnitsSystem>(system), static_cast<UnitsType>(type), code);
}

int Project::GetIOArchitect() const {
    return Units::IsArchitecturalNotation();
}

void Project::SetIOArchitect(int on) {
    Units::SetArchitecturalNotation(on != 0 ? 1 : 0);
}

void Project::CopyDefault(int system) {
    Units::CopyToDefault(static_cast<UnitsSystem>(system));
}
