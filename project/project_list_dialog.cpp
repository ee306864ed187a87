#include "project/project_list_dialog.h"

#include "core/text_routines.h"
#include "core/utf8_text.h"
#include "platform/directory.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/project.h"
#include "project/text_lines.h"

#include <fstream>
#include <unistd.h>

namespace {

// A name as a message shows it: control characters become "?".
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// What a record field of the original list holds.
std::string field(const std::string& text) {
    return text.substr(0, 79);
}

void readInfo(const std::string& folder, ProjectListEntry& record) {
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::listDirectory(folder, entries)) return;
    for (const platform::DirectoryEntry& e : entries) {
        if (e.kind != platform::EntryKind::regular || !kel::iequals(e.name, "info")) continue;
        std::ifstream in(folder + "/" + e.name, std::ios::binary);
        std::string line, key, value;
        while (in && kel::readTextLine(in, line)) {
            if (!kel::splitEntry(line, key, value)) continue;
            if (kel::iequals(key, "ProjectName"))
                record.ProjectName = field(value);
            else if (kel::iequals(key, "ClientName"))
                record.ClientName = field(value);
        }
        return;
    }
}

} // namespace

std::vector<std::string> fillDriveList(const Project& project) {
    return {project.GetDbDrive()};
}

int buildProjectList(const Project& project, const std::string& drive) {
    SharedNameList& list = sharedNameList();
    list = SharedNameList{};
    list.names = {"unnamed"};
    const std::string folder = drive + project.GetDbPathname();
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::listDirectory(folder, entries)) {
        list.count = 1;
        return 1;
    }
    std::vector<std::string> found;
    for (const platform::DirectoryEntry& e : entries) {
        // A plain folder: a real one (no link), not hidden, that can be read.
        if (e.kind != platform::EntryKind::directory || e.name.empty() || e.name[0] == '.') continue;
        if (::access((folder + e.name).c_str(), R_OK | X_OK) != 0) continue;
        found.push_back(e.name);
    }
    if (found.empty()) return 1;
    list.names = found;
    list.count = static_cast<int>(found.size());
    for (const std::string& name : found) {
        ProjectListEntry record;
        record.folder = name;
        readInfo(folder + name, record);
        list.projects.push_back(record);
    }
    return 1;
}

std::string projectNumberProblem(const std::string& number) {
    const std::string bad = "The project number \"" + printable(number) + "\" cannot be a project folder";
    if (number.find_first_not_of(' ') == std::string::npos) return "Please enter a project number.";
    if (number == "." || number == ".." || number.find("..") != std::string::npos)
        return bad + ": it must not hold \"..\".";
    if (number[0] == '.') return bad + ": a folder whose name begins with \".\" is hidden.";
    for (unsigned char c : number) {
        if (c == '/' || c == '\\') return bad + ": it must not hold \"/\" or \"\\\".";
        if (c < 32 || c == 127) return bad + ": it must not hold control characters.";
    }
    // The box takes 100 characters; a folder name takes 255 bytes, which 100
    // letters of a script written in three bytes each would pass.
    if (kel::utf8Length(number) > 100) return bad + ": it is longer than 100 characters.";
    if (number.size() > 255) return bad + ": it is longer than a folder name may be (255 bytes).";
    return {};
}

void DGetProj::lookup() {
    const SharedNameList& list = sharedNameList();
    if (list.projects.empty()) {
        shownName.clear();
        shownClient.clear();
        return;
    }
    for (int i = 0; i < list.count && i < static_cast<int>(list.projects.size()); ++i)
        if (kel::iequals(list.projects[i].folder, currentProject)) {
            shownName = list.projects[i].ProjectName;
            shownClient = list.projects[i].ClientName;
            return;
        }
}

void DGetProj::listProjects() {
    ResetContent(IDC_PROJECTS);
    for (const std::string& name : sharedNameList().names) AddString(IDC_PROJECTS, name);
}

void DGetProj::OnInitDialog() {
    SetDlgItemText(platform::IDOK, "OK");
    drives_ = project ? fillDriveList(*project) : std::vector<std::string>{};
    listedDrive = project ? project->GetDbDrive() : "";
    if (project) buildProjectList(*project, listedDrive);
    currentProject = project ? project->GetProjectNumber() : "";
    lookup();

    ResetContent(IDC_DRIVE);
    for (const std::string& d : drives_) AddString(IDC_DRIVE, d.empty() ? "/" : d);
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (drives_[i] == listedDrive) SetCurSel(IDC_DRIVE, static_cast<int>(i));

    // The current project, not "Unnamed": OK without a change stays where it is.
    LimitText(IDC_NUMBER, 100);
    LoadDlgItemText(IDC_NUMBER, currentProject);
    listProjects();
    int row = -1;
    for (int i = 0; i < GetCount(IDC_PROJECTS); ++i)
        if (kel::iequals(GetLBText(IDC_PROJECTS, i), currentProject)) {
            row = i;
            break;
        }
    SetCurSel(IDC_PROJECTS, row);
    SetDlgItemText(IDC_NAME, shownName);
    SetDlgItemText(IDC_CLIENT, shownClient);
    SetFocusItem(IDC_PROJECTS);
}

void DGetProj::OnNotify(int id, platform::Notify code) {
    if (code != platform::Notify::SelChange || !project) return;
    if (id == IDC_DRIVE) {
        const int index = GetCurSel(IDC_DRIVE);
        if (index < 0 || index >= static_cast<int>(drives_.size())) return;
        ResetContent(IDC_PROJECTS);
        if (buildProjectList(*project, drives_[index]) == 1) {
            currentProject = sharedNameList().names.empty() ? "" : sharedNameList().names.front();
            lookup();
            listedDrive = drives_[index];
        }
        listProjects();
    } else if (id == IDC_PROJECTS) {
        const int row = GetCurSel(IDC_PROJECTS);
        if (row < 0) return;
        currentProject = GetLBText(IDC_PROJECTS, row);
        SetDlgItemText(IDC_NUMBER, currentProject);
        lookup();
        SetDlgItemText(IDC_NAME, shownName);
        SetDlgItemText(IDC_CLIENT, shownClient);
    }
}

void DGetProj::OnOK() {
    const int index = GetCurSel(IDC_DRIVE);
    const std::string number = GetDlgItemText(IDC_NUMBER);
    if (const std::string problem = projectNumberProblem(number); !problem.empty()) {
        platform::messageBox(problem, "Project List...", platform::MB_OK | platform::MB_ICONEXCLAMATION);
        SetFocusItem(IDC_NUMBER);
        return;
    }
    dataDrive = index >= 0 && index < static_cast<int>(drives_.size()) ? drives_[index] : "";
    projectNumber = number;
    EndDialog(platform::IDOK);
}
