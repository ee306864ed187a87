// The four message lines and the dialogs that show them: errors, file
// errors, warnings of the files read, the status window and the solve dialog
// (running the structure's solve in it is the model's:
// model/project_structure.cpp).

#include "project/project.h"
#include "platform/project_dialogs.h"

#include "core/number_field.h"
#include "platform/message_box.h"
#include "project/file_system.h"

void Project::ClearMessages() {
    for (std::string& line : message) line.clear();
}

void Project::SetMessages(const std::string& l0, const std::string& l1, const std::string& l2,
                          const std::string& l3) {
    message[0] = l0;
    message[1] = l1;
    message[2] = l2;
    message[3] = l3;
}

void Project::SetErrorMessage(const std::string& text, const std::string& module) {
    // A module name of one character names nothing worth showing.
    SetMessages(text, module.size() >= 2 ? "in Module " + module : std::string(), "", "");
}

void Project::ShowError(const std::string& text, const std::string& module) {
    PlaySystemSound("SystemExclamation", false);
    SetErrorMessage(text, module);
    if (initialized != 0) {
        platform::_reporterror dialog(message[0], message[1]);
        dialog.DoModal();
    } else {
        AfxMessageBox(text, platform::MB_OK);
    }
    ClearMessages();
}

void Project::ShowMessageBox(const std::string& l0, const std::string& l1) {
    SetMessages(l0, l1, "", "");
    if (initialized != 0) {
        platform::_reporterror dialog(message[0], message[1]);
        dialog.DoModal();
    } else {
        AfxMessageBox(l0 + " - " + l1, platform::MB_OK);
    }
    ClearMessages();
}

void Project::ShowFileError(const std::string& l0, const std::string& l1) {
    PlaySystemSound("SystemExclamation", false);
    buttonPress = 1;
    SetMessages(l0, l1, "", "");
    platform::DFileError dialog(message[0], message[1]);
    dialog.DoModal();
    ClearMessages();
}

void Project::ShowStatus() {
    // A window still shown from an earlier call goes first, so that no
    // orphaned status window stays on the screen.
    DeleteStatus();
    status = std::make_unique<platform::DStatus>();
    status->Create();
    status->ShowWindow(true);
    UpdateStatus();
}

void Project::UpdateStatus() {
    if (!status) return;
    const int ids[3] = {platform::DStatus::IDC_STATUS1, platform::DStatus::IDC_STATUS2,
                        platform::DStatus::IDC_STATUS3};
    for (int i = 0; i < 3; ++i)
        if (status->GetDlgItemText(ids[i]) != message[i]) status->SetDlgItemText(ids[i], message[i]);
}

void Project::DeleteStatus() {
    if (!status) return;
    status->ShowWindow(false);
    status->DestroyWindow();
    status.reset();
}

void Project::UpdateSolve() {
    const int ids[4] = {platform::CSOLVE::IDC_SOLVE1, platform::CSOLVE::IDC_SOLVE2,
                        platform::CSOLVE::IDC_SOLVE3, platform::CSOLVE::IDC_SOLVE4};
    for (int i = 0; i < 4; ++i)
        if (solveDialog->GetDlgItemText(ids[i]) != message[i]) solveDialog->SetDlgItemText(ids[i], message[i]);
}

void Project::DeleteSolve() {
    PlaySystemSound("HourlyChime", false);
}

void Project::WarnInvalidINP(int lineNumber, const std::string& file) {
    const std::string& named = file.empty() ? fileBeingRead : file;
    ShowError("Invalid entry on line " + std::to_string(lineNumber) + (named.empty() ? "" : " in " + named),
              "Read INI");
}

void Project::WarnInvalidField(const std::string& file, const std::string& section, int lineNumber,
                               const std::string& field, kel::FieldStatus status, const std::string& key,
                               const std::string& reason) {
    ShowError(kel::fieldProblem(status, file.empty() ? fileBeingRead : file, section, lineNumber, field, key, reason),
              "Read INI");
}
