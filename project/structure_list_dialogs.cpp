#include "project/structure_list_dialogs.h"

#include "project/file_system.h"
#include "project/project.h"

#include <algorithm>
#include <new>

namespace {

FileSystem* fileSystemOf(Project* project) {
    return project ? project->PFileSystem() : nullptr;
}

} // namespace

SharedNameList& sharedNameList() {
    static SharedNameList list;
    return list;
}

int buildStructureNameList(Project* project) {
    FileSystem* fs = fileSystemOf(project);
    const int n = fs ? fs->createStructureList() : 0;
    SharedNameList& list = sharedNameList();
    list = SharedNameList{};
    if (n == 0 || fs->theData() == nullptr) return -1;
    list.names.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list.names.emplace_back(fs->theData()[i].name);
    list.count = n;
    return n;
}

void freeStructureNameList() {
    sharedNameList() = SharedNameList{};
}

StructureListDialog::StructureListDialog(int templateId, std::string caption, Project* project)
    : Dialog(templateId, std::move(caption)), project(project) {
    // Without a user nothing is opened, copied or deleted.
    SetDefaultAnswer(platform::IDCANCEL);
}

StructureListDialog::~StructureListDialog() {
    if (FileSystem* fs = fileSystemOf(project)) fs->freeStructureList();
    freeStructureNameList();
}

int StructureListDialog::fillList() {
    // The catalogue of the project the file system points at. The file system
    // is not pointed at it afresh here: that would ask for missing project
    // information and reset the window's caption and menus while a structure
    // may be open behind the list.
    const int count = buildStructureNameList(project);
    ResetContent(IDC_STRUCTURE_LIST);
    // The catalogue's own order: row i is catalogue entry i, whatever the
    // names (Beam_1 and Beam1, A-B and AB sort differently elsewhere).
    for (int i = 0; i < sharedNameList().count; ++i) AddString(IDC_STRUCTURE_LIST, sharedNameList().names[i]);
    return count;
}

unsigned StructureListDialog::keyOfRow(int row) const {
    FileSystem* fs = fileSystemOf(project);
    if (!fs || !fs->theData() || row < 0 || row >= fs->structureCount() || row >= sharedNameList().count) return 0;
    return fs->theData()[row].key;
}

// ---- Open and Rename -------------------------------------------------------------------------------

std::pair<std::string, std::string> CDOpenStruc::HelpTopic() const {
    const bool rename = project && project->structureListMode != 0;
    return {"ptoxhelp", rename ? "Renaming_a_Structure.htm" : "Opening_an_Existing_Structure.htm"};
}

void CDOpenStruc::OnInitDialog() {
    fillList();
    FileSystem* fs = fileSystemOf(project);
    currentIndex = 0;
    if (fs && fs->theData()) {
        const unsigned current = project->GetStructureKey();
        for (int i = 0; i < fs->structureCount(); ++i)
            if (fs->theData()[i].key == current) {
                currentIndex = i;
                break;
            }
    }
    SetDlgItemText(IDC_LIST_HEADING, project && project->structureListMode != 0 ? "Choose Structure To Rename ..."
                                                                                 : "Choose Structure To Open ...");
    if (GetCount(IDC_STRUCTURE_LIST) > 0) SetCurSel(IDC_STRUCTURE_LIST, currentIndex);
    showInformation(currentIndex);
    SetFocusItem(IDC_STRUCTURE_LIST);
}

void CDOpenStruc::showInformation(int row) {
    FileSystem* fs = fileSystemOf(project);
    if (!fs || !fs->theData() || row < 0 || row >= fs->structureCount()) return;
    const StructureData& e = fs->theData()[row];
    SetDlgItemText(IDC_TYPE, e.PrefixCode);
    SetDlgItemText(IDC_FOLDER, "TK" + std::to_string(e.key));
    SetDlgItemText(IDC_CREATED, e.DateCreated);
    SetDlgItemText(IDC_CREATED_BY, e.CreatedBy);
    SetDlgItemText(IDC_LAST_USED, e.DateLastUsed);
    SetDlgItemText(IDC_LAST_USED_BY, e.LastUsedBy);
}

void CDOpenStruc::OnNotify(int id, platform::Notify code) {
    if (id != IDC_STRUCTURE_LIST) return;
    // A double click shows the row's information; it does not close the dialog.
    if (code == platform::Notify::SelChange || code == platform::Notify::DblClk) {
        const int row = GetCurSel(IDC_STRUCTURE_LIST);
        if (row >= 0 && row < sharedNameList().count) showInformation(row);
    }
}

void CDOpenStruc::OnOK() {
    selection = GetCurSel(IDC_STRUCTURE_LIST);
    selectedKey = keyOfRow(selection);
    EndDialog(platform::IDOK);
}

// ---- Copy ---------------------------------------------------------------------------------------------

std::vector<int> keysOfAll(Project* project, int count) {
    std::vector<int> keys;
    FileSystem* fs = fileSystemOf(project);
    const int m = std::min(count, 100);
    for (int i = 0; fs && fs->theData() && i < m && i < fs->structureCount(); ++i)
        keys.push_back(static_cast<int>(fs->theData()[i].key));
    keys.push_back(0);
    return keys;
}

void CDCopyStruc::OnInitDialog() {
    CheckDlgButton(IDC_COPY_ALL, 0);
    CheckDlgButton(IDC_REMOVE_FILES, 0);
    fillAndSelectFirst();
    SetFocusItem(IDC_STRUCTURE_LIST);
}

void StructureKeysDialog::fillAndSelectFirst() {
    nameCount = fillList();
    if (GetCount(IDC_STRUCTURE_LIST) > 0) SetCurSel(IDC_STRUCTURE_LIST, 0);
}

bool StructureKeysDialog::chooseKeys(int all) {
    if (IsDlgButtonChecked(all)) {
        keys = keysOfAll(project, nameCount);
        return true;
    }
    const unsigned key = keyOfRow(GetCurSel(IDC_STRUCTURE_LIST));
    if (key == 0) {
        keys = {0};
        SetFocusItem(IDC_STRUCTURE_LIST);
        return false;
    }
    keys = {static_cast<int>(key), 0};
    return true;
}

void CDCopyStruc::OnOK() {
    removeAfterCopy = IsDlgButtonChecked(IDC_REMOVE_FILES) ? 1 : 0;
    if (chooseKeys(IDC_COPY_ALL)) EndDialog(platform::IDOK);
}

// ---- Delete ------------------------------------------------------------------------------------------

void CDDelStruc::OnInitDialog() {
    CheckDlgButton(IDC_REMOVE_ALL, 0);
    CheckDlgButton(IDC_REMOVE_PROJECT, 0);
    fillAndSelectFirst();
    offerRemoveProject();
    SetFocusItem(IDC_STRUCTURE_LIST);
}

void CDDelStruc::offerRemoveProject() {
    const bool projectGoes = IsDlgButtonChecked(IDC_REMOVE_ALL) != 0 || GetCount(IDC_STRUCTURE_LIST) == 1;
    if (!projectGoes) CheckDlgButton(IDC_REMOVE_PROJECT, 0);
    EnableItem(IDC_REMOVE_PROJECT, projectGoes);
}

void CDDelStruc::OnOK() {
    if (!chooseKeys(IDC_REMOVE_ALL)) return;
    // The project goes only with every one of its structures.
    const int listed = static_cast<int>(keys.size()) - 1;
    removeProject = IsDlgButtonChecked(IDC_REMOVE_PROJECT) && listed == GetCount(IDC_STRUCTURE_LIST) ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CDDelStruc::OnCommand(int id) {
    if (id == IDC_REMOVE_ALL) offerRemoveProject();
}
