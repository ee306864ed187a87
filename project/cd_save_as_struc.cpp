#include "project/cd_save_as_struc.h"

#include "project/file_system.h"

CDSaveAsStruc::CDSaveAsStruc(FileSystem* fs) : platform::Dialog(IDD, "Save As ..."), fileSystem(fs) {
    SetDlgItemText(IDC_HEADING, "Structure Information");
    SetDlgItemText(IDC_PROMPT, "Enter New Structure Description ...");
}

CDSaveAsStruc::~CDSaveAsStruc() {
    if (fileSystem != nullptr) fileSystem->freeStructureList();
}

void CDSaveAsStruc::OnInitDialog() {
    description = fileSystem != nullptr ? fileSystem->GetStructureName() : "";
    SetDlgItemText(IDC_DESCRIPTION, description);
    SetFocusItem(IDC_DESCRIPTION);
}

void CDSaveAsStruc::OnOK() {
    const std::string text = GetDlgItemText(IDC_DESCRIPTION);
    if (text.empty()) {
        SetFocusItem(IDC_DESCRIPTION);
        return;
    }
    description = text;
    EndDialog(platform::IDOK);
}
