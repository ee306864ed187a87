#include "project/cd_save_as_struc.h"

#include "project/file_system.h"

#include <algorithm>
#include <cctype>

CDSaveAsStruc::CDSaveAsStruc(FileSystem* fs) : platform::Dialog(IDD, "Save As ..."), fileSystem(fs) {
    // Without a user nothing is renamed.
    SetDefaultAnswer(platform::IDCANCEL);
    SetDlgItemText(IDC_HEADING, "Structure Information");
    SetDlgItemText(IDC_PROMPT, "Enter New Structure Description ...");
}

CDSaveAsStruc::~CDSaveAsStruc() {
    if (fileSystem != nullptr) fileSystem->freeStructureList();
}

void CDSaveAsStruc::OnInitDialog() {
    description = fileSystem != nullptr ? fileSystem->GetStructureName() : "";
    LimitText(IDC_DESCRIPTION, maxDescription);
    LoadDlgItemText(IDC_DESCRIPTION, description);
    SetFocusItem(IDC_DESCRIPTION);
}

void CDSaveAsStruc::OnOK() {
    std::string text = GetDlgItemText(IDC_DESCRIPTION);
    // A name of blanks would list as an empty row: refused as an empty one is.
    const bool blank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (blank) {
        SetFocusItem(IDC_DESCRIPTION);
        return;
    }
    if (text.size() > static_cast<std::size_t>(maxDescription)) text.resize(maxDescription);
    // A name kept as it was offered moves nothing and is not asked about.
    const bool kept = offeredNameIsOwn && fileSystem != nullptr && text == fileSystem->GetStructureName();
    if (!kept && fileSystem != nullptr &&
        !fileSystem->mayTakeName(text, namedKey != 0 ? namedKey : fileSystem->GetStructureKey())) {
        SetFocusItem(IDC_DESCRIPTION);
        return;
    }
    description = text;
    EndDialog(platform::IDOK);
}
