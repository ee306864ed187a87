#include "platform/project_dialogs.h"

#include <cstdio>
#include <fstream>

namespace platform {

_reporterror::_reporterror(const std::string& line0, const std::string& line1) : Dialog(IDD, "Vantor") {
    SetDlgItemText(IDC_LINE1, line0);
    SetDlgItemText(IDC_LINE2, line1);
}

DFileError::DFileError(const std::string& line0, const std::string& line1) : Dialog(IDD, "File Error!!!") {
    SetDlgItemText(IDC_LINE1, line0);
    SetDlgItemText(IDC_LINE2, line1);
}

DStatus::DStatus() : Dialog(IDD, "Status") {}

CSOLVE::CSOLVE() : Dialog(IDD, "Time Started") {}

void CSOLVE::OnInitDialog() {
    SetWindowText(title);
    started = 0;
    result = 0;
    EnableItem(IDOK, true);
    SetDlgItemText(IDC_SOLVE1, "Want to update solution ?");
    SetDlgItemText(IDC_SOLVE2, "");
    SetDlgItemText(IDC_SOLVE3, "");
    SetDlgItemText(IDC_SOLVE4, "");
}

void CSOLVE::OnOK() {
    EnableItem(IDOK, false);
    if (started == 0) {
        SetFocusItem(IDCANCEL);
        started = 1;
        if (solve) solve();
    }
    EndDialog(IDOK);
}

void CSOLVE::OnCancel() {
    // Once started the solve runs to its end inside OnOK; there is nothing to stop.
    if (started != 0) return;
    result = 1;
    EndDialog(IDCANCEL);
}

CDTELKANError::CDTELKANError(std::string errorLogPath)
    : Dialog(IDD, "TELKAN Solution Errors"), errorLogPath_(std::move(errorLogPath)) {}

void CDTELKANError::OnInitDialog() {
    errors.clear();
    selection = -1;
    std::ifstream in(errorLogPath_, std::ios::binary);
    if (!in) return;
    std::string line;
    while (std::getline(in, line)) {
        // Lines of at most 511 characters; a CR of a CR LF line end is no text.
        if (line.size() > 511) line.resize(511);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        if (static_cast<int>(errors.size()) == maxErrors) {
            // Only when an error beyond the first fifty exists is the list said to be cut.
            char text[64];
            std::snprintf(text, sizeof text, "There were more than %d errors ...", maxErrors);
            errors.emplace_back(text);
            break;
        }
        errors.push_back(line);
    }
    errors.emplace_back();
    selection = 0;
}

CDSure::CDSure() : Dialog(IDD, "Are You Sure ??????") {
    SetDefaultAnswer(IDCANCEL);
    SetDlgItemText(IDC_LINE1, "Continuing will delete");
    SetDlgItemText(IDC_LINE2, "Information!!!");
}

DYesNo::DYesNo() : Dialog(IDD, "VNT Message") {
    SetDlgItemText(IDC_QUESTION1, "Do you want to save the changes");
    SetDlgItemText(IDC_QUESTION2, "entered during the current session??");
}

void DYesNo::OnOK() {
    save = 1;
    EndDialog(IDOK);
}

void DYesNo::OnCommand(int id) {
    if (id != IDNO) return;
    save = 0;
    EndDialog(IDOK);
}

CDAlreadyOpen::CDAlreadyOpen(const std::string& structureName, const std::string& lastUsedBy)
    : Dialog(IDD, "Structure Currently In Use") {
    SetDefaultAnswer(IDCANCEL);
    SetDlgItemText(IDC_LINE1, "The structure you have chosen");
    SetDlgItemText(IDC_NAME, structureName);
    SetDlgItemText(IDC_LINE2, "is currently in use by:");
    SetDlgItemText(IDC_USER, lastUsedBy);
    SetDlgItemText(IDC_WARNING, "Data could be overwritten or lost!!!");
}

CDStrWiz::CDStrWiz(std::string initialPath)
    : Dialog(IDD, "First Time Helper"), path(std::move(initialPath)) {}

void CDStrWiz::OnInitDialog() {
    LimitText(IDC_PATH, maxPath);
    UpdateData(false);
    SetFocusItem(IDC_PATH);
}

void CDStrWiz::OnOK() {
    UpdateData(true);
    if (path.size() > static_cast<std::size_t>(maxPath)) path.resize(maxPath);
    EndDialog(IDOK);
}

CDProjInfo::CDProjInfo(std::string projectName, std::string clientName, std::string projectNumber)
    : Dialog(IDD, "Project"), projectName(std::move(projectName)), clientName(std::move(clientName)),
      projectNumber(std::move(projectNumber)) {
    // Without a user there is nothing to ask: the file stays as it is.
    SetDefaultAnswer(IDCANCEL);
}

void CDProjInfo::OnInitDialog() {
    LimitText(IDC_PROJECT_NAME, maxText);
    LimitText(IDC_CLIENT_NAME, maxText);
    UpdateData(false);
    SetWindowText("Projrect-" + projectNumber);
    SetFocusItem(IDC_PROJECT_NAME);
}

void CDProjInfo::OnOK() {
    UpdateData(true);
    for (std::string* text : {&projectName, &clientName})
        if (text->size() > static_cast<std::size_t>(maxText)) text->resize(maxText);
    EndDialog(IDOK);
}

} // namespace platform
