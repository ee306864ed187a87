// Projects and folders: the data directory, the current project, its
// information file, the read-only examples project, and opening a
// structure's folder (what is read into the structure is the model's:
// model/project_structure.cpp).

#include "project/project.h"

#include "platform/message_box.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>

namespace {

// Type names of the suite's structures. The program builds the first two; it
// recognises the others in structure information files written by the rest of
// the suite.
const char* const structureTypeNames[] = {
    "CONTINUOUS_BEAM", "CONTINUOUS_COLUMN", "PLANE_FRAME",     "SPACE_FRAME",
    "PLANE_TRUSS",     "GRILLAGE",          "STEEL_BEAM",      "STEEL_COLUMN",
    "COMPOSITE_BEAM",  "CONCRETE_BEAM",     "CONCRETE_COLUMN", "MASONRY_WALL",
    "ALUMINUM_BEAM",   "LIGHTGAGE_JOIST",   "SPREAD_FOOTING",  "RETAINING_WALL",
};
constexpr int structureTypeCount = sizeof(structureTypeNames) / sizeof(structureTypeNames[0]);

// Letter case is ignored and "_" stands for a blank.
bool sameTypeName(std::string given, std::string name) {
    std::replace(given.begin(), given.end(), '_', ' ');
    std::replace(name.begin(), name.end(), '_', ' ');
    return kel::iequals(given, name);
}

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// A name as it may be shown in a message: control characters become "?".
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (isControl(c)) c = '?';
    return out;
}

bool hasParentStep(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// The folder of the user's own for the projects when the program's cannot
// hold them.
std::string ownProjectsFolder(const Project& project) {
    return project.GetHomeDir() + "keldrin-projects/";
}

// True when the folder takes new files, or can be made: its nearest level
// that exists is a folder that takes new ones. An installed program's folder
// (read-only) cannot hold the projects.
bool canHoldProjects(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    while (!folder.empty()) {
        struct stat st {};
        if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) && platform::folderWritable(folder);
        const std::size_t cut = folder.find_last_of('/');
        if (cut == std::string::npos) return false;
        folder.erase(cut == 0 ? 1 : cut);
        if (folder == "/") return platform::folderWritable(folder);
    }
    return false;
}

} // namespace

bool Project::IsValidProjectNumber(const std::string& name) {
    return kel::folderNameProblem(name).empty();
}

std::string Project::GetProgramProjectsDir() const {
    return exeDrive + exeDir + "projects" + directoryChar;
}

void Project::InitializeFileSystem() {
    fileSystem->SetProjectInfo(dbDrive, dbPath, projectNumber, 0);
    SetProjectNumber(nullptr);
}

void Project::SetProjectNumber(const char* name) {
    // Paths have no drive part here: a drive left in the settings by another
    // system is not present, and the program's (empty) drive takes its place.
    if (dbDrive != exeDrive) {
        dbDrive = exeDrive;
        if (fileSystem) fileSystem->SetProjectInfo(dbDrive, dbPath, projectNumber, 0);
    }
    if (name != nullptr) {
        if (const std::string why = kel::folderNameProblem(name); !why.empty()) {
            ShowError(why, "Set Project");
            return;
        }
        projectNumber = name;
        if (fileSystem) fileSystem->SetProjectInfo(dbDrive, dbPath, projectNumber, 0);
    }
    CheckExamples();
    GetProjectInfo();
    SetCaption("Untitled");
    DisableMenuItems(0);
}

void Project::CheckExamples() {
    const std::string dataRoot = dbDrive + dbPath;
    const std::string programProjects = GetProgramProjectsDir();
    const bool ownFolder = platform::withSeparator(dataRoot) == programProjects;
    if (!ownFolder) {
        std::string dataExamples = dataRoot + "examples";
        const std::string programExamples = programProjects + "examples" + directoryChar;
        CkPath(dataExamples);
        // The program's examples are only read: the program folder may not be writable.
        if (!platform::isSymbolicLink(dataExamples) && !platform::fileExists(dataExamples + "info")) {
            std::ifstream source(programExamples + "info", std::ios::binary);
            if (source) {
                const std::string bytes((std::istreambuf_iterator<char>(source)),
                                        std::istreambuf_iterator<char>());
                platform::writeFileAtomically(dataExamples + "info", bytes);
            }
        }
    }
    if (kel::iequals(projectNumber, "examples")) {
        readOnly = 1;
        if (!ownFolder && fileSystem) fileSystem->CopyExamples();
    } else {
        readOnly = 0;
    }
}

void Project::GetNewProjectNumber() {
    std::string dataRoot = dbDrive + dbPath;
    CkPath(dataRoot);
    std::vector<std::string> folders;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot, error)) {
        std::error_code kindError;
        // Only real folders: a link is never taken for a project.
        if (!entry.is_directory(kindError) || entry.is_symlink(kindError)) continue;
        const std::string name = entry.path().filename().string();
        if (IsValidProjectNumber(name)) folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    const std::string next = folders.empty() ? std::string("unnamed") : folders.front();
    SetProjectNumber(next.c_str());
}

void Project::GetProjectInfo() {
    projectName.clear();
    clientName.clear();
    std::ifstream in(dbDrive + dbPath + projectNumber + directoryChar + "info", std::ios::binary);
    std::string line, key, value;
    while (in && kel::readTextLine(in, line)) {
        if (!kel::splitEntry(line, key, value)) continue;
        if (kel::iequals(key, "ProjectName"))
            projectName = value;
        else if (kel::iequals(key, "ClientName"))
            clientName = value;
    }
    if ((projectName.empty() || clientName.empty()) && ProjectMode != 4) {
        platform::CDProjInfo dialog(projectName, clientName, projectNumber);
        if (dialog.DoModal() == platform::IDOK) {
            projectName = dialog.projectName;
            clientName = dialog.clientName;
            SetProjectInfo();
        }
    }
}

void Project::SetProjectInfo() {
    // A project folder that is a link leads out of the data: nothing is written through it.
    if (platform::isSymbolicLink(dbDrive + dbPath + projectNumber)) return;
    const std::string path = dbDrive + dbPath + projectNumber + directoryChar + "info";
    // Each name is one line of the file: a line break pasted into one would
    // end it there and forge the other's line.
    if (std::any_of(projectName.begin(), projectName.end(), isControl) ||
        std::any_of(clientName.begin(), clientName.end(), isControl)) {
        ShowError("The project information is not written to " + path +
                      ": a project's name and client cannot hold control characters such as line breaks",
                  "Project Information");
        return;
    }
    const std::string text = "ProjectName=" + projectName + "\r\n" + "ClientName=" + clientName + "\r\n";
    std::string cause;
    // Not written, the names typed would be gone at the next start: the
    // user is told, and the program keeps them until it ends.
    if (!platform::writeFileAtomically(path, text, &cause))
        ShowError("The project information cannot be written to " + path + " (" + cause +
                      "); the project's name and client are kept only until the program ends",
                  "Project Information");
}

int Project::CkPath(std::string& path) {
    if (path.empty()) return 1;
    path = platform::withSeparator(path);
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }),
               path.end());
    return platform::makeFolders(path) ? 1 : -1;
}

std::string Project::DataDirectoryOf(const std::string& text, std::string& folder) const {
    if (text.empty() || hasParentStep(text) || std::any_of(text.begin(), text.end(), isControl))
        return "The folder \"" + printable(text) +
               "\" cannot hold the projects: give a folder path without \"..\" and without control "
               "characters.";
    // A relative path names a folder of the user's own, never one under "/".
    const std::string path = text.front() == '/' ? text : GetHomeDir() + text;
    folder = directoryChar;
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        if (!step.empty() && step != ".") folder += step + directoryChar;
        start = end + 1;
    }
    return "";
}

int Project::SetDbPathname(const std::string& path) {
    std::string folder;
    std::string why = DataDirectoryOf(path, folder);
    // A folder that cannot be made would leave every later save without a
    // place: the data directory stays where it was.
    if (why.empty() && CkPath(folder) != 1) {
        const std::string current = dbDrive + dbPath;
        if (current != folder && canHoldProjects(current)) {
            why = "The folder \"" + printable(folder) +
                  "\" cannot be created, so it cannot hold the projects. The projects stay in \"" +
                  printable(current) + "\".";
        } else {
            // Where the projects are now cannot hold them either (the
            // program's own folder at the first start of an installed
            // program): the user is asked once about a folder of their own.
            std::string own = ownProjectsFolder(*this);
            if (own == folder || !canHoldProjects(own)) {
                ShowError("The folder \"" + printable(folder) + "\" cannot be created, so it cannot hold the projects.",
                          "Data Directory");
                return -1;
            }
            if (AfxMessageBox("The folder \"" + printable(folder) +
                                  "\" cannot be created, so it cannot hold the projects.\nKeep the projects in \"" +
                                  printable(own) + "\" instead?",
                              platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES ||
                CkPath(own) != 1)
                return -1;
            dbPath = own;
            return 1;
        }
    }
    if (!why.empty()) {
        ShowError(why, "Data Directory");
        return -1;
    }
    dbPath = folder;
    return 1;
}

void Project::ShowWizard() {
    // An installed program's folder takes no projects: the helper offers a
    // folder of the user's own instead, and that is where they go when the
    // helper is closed without a choice.
    std::string proposal = dbDrive + dbPath;
    if (!canHoldProjects(proposal) && canHoldProjects(ownProjectsFolder(*this))) proposal = ownProjectsFolder(*this);
    platform::CDStrWiz dialog(proposal);
    if (dialog.DoModal() != platform::IDOK) {
        if (proposal != dbDrive + dbPath && CkPath(proposal) == 1) {
            dbDrive = "";
            dbPath = proposal;
        }
        return;
    }
    // There is no drive part in a POSIX path: the whole text is the folder.
    dbDrive = "";
    SetDbPathname(dialog.path);
}

int Project::CreateNewStructure(const std::string& description, const std::string& typeName) {
    const int key = fileSystem->createNewKey(description, typeName);
    if (key == 0) return -1;
    return OpenStructure(static_cast<unsigned>(key));
}

int Project::OpenStructure(unsigned key) {
    if (key == 0) return -1;
    // Taking the key makes its folder: a folder deleted or moved since the
    // structure was listed would come back empty and open as a new structure.
    if (const std::string missing = fileSystem->missingStructurePart(key, "opened", false); !missing.empty()) {
        ShowError(missing, "Open Structure");
        return -1;
    }
    const unsigned previousKey = fileSystem->GetStructureKey();
    fileSystem->SetStructureKey(key);
    if (!fileSystem->FolderIsUsable()) {
        // A structure folder that is a link would take every save elsewhere.
        ShowError("The structure folder " + fileSystem->GetFname() +
                      " is a link to another folder: it is not opened.",
                  "Open Structure");
        fileSystem->SetStructureKey(previousKey);
        return -1;
    }
    if (!platform::folderExists(fileSystem->GetFname())) {
        fileSystem->SetStructureKey(previousKey);
        return -1;
    }

    structureKey = key;
    const std::string now = platform::asctimeNow();
    fileSystem->SetLastUsedBy(userName);
    fileSystem->SetDateLastUsed(now);
    if (fileSystem->GetDateCreated().empty()) fileSystem->SetDateCreated(now);
    if (fileSystem->GetCreatedBy().empty()) fileSystem->setCreatedBy(userName);
    fileSystem->setStatus(1);
    fileSystem->SetStructureTypeInfo();

    structureOpen = 1;
    SetCaption(fileSystem->GetStructureName());

    menuNew = menuEditName = menuProject = menuViewReports = menuViewTelkan = 0;
    menuOpen = menuCopy = menuDelete = menuRename = 0;
    menuSave = menuSaveAs = readOnly ? 0 : 1;
    menuPrintScreen = menuGeometry = menuLoad = menuDisplay = 1;
    return 1;
}

void Project::MoveTMPFile(const std::string& description) {
    fileSystem->moveTempFile(description);
}

int Project::GetStructureType(const std::string& typeName) const {
    for (int i = 0; i < structureTypeCount; ++i) {
        if (sameTypeName(typeName, structureTypeNames[i])) return i;
    }
    return structureTypeCount;
}
