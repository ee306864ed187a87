#pragma once
// The small dialogs through which the project reports errors, shows the
// progress of long operations and of the analysis, and asks before it
// deletes, overwrites or discards anything. Each is built on the caller's
// stack, filled, run (DoModal) and read back.

#include "platform/dialog.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Control ids shared by several dialogs.
constexpr int IDC_LINE1 = 1155;
constexpr int IDC_LINE2 = 1156;

// The error dialog: two lines and an OK button.
class _reporterror : public Dialog {
public:
    static constexpr int IDD = 223;
    _reporterror(const std::string& line0, const std::string& line1);
};

// The file-error dialog: OK and Cancel under the two lines of the failure,
// so that the user learns which file failed.
class DFileError : public Dialog {
public:
    static constexpr int IDD = 192;
    DFileError(const std::string& line0, const std::string& line1);
};

// The modeless status window: three centred lines.
class DStatus : public Dialog {
public:
    static constexpr int IDD = 191;
    static constexpr int IDC_STATUS1 = 1169, IDC_STATUS2 = 1170, IDC_STATUS3 = 1171;
    DStatus();
};

// The modal solve dialog. Its OK button runs the solve to its end on the
// calling thread (progress reaches the four lines while it runs) and closes
// the dialog; Cancel before OK closes it without solving.
class CSOLVE : public Dialog {
public:
    static constexpr int IDD = 154;
    static constexpr int IDC_SOLVE1 = 1241, IDC_SOLVE2 = 1242, IDC_SOLVE3 = 1243, IDC_SOLVE4 = 1244;
    CSOLVE();

    std::string title;           // the window title shown while the dialog is open
    std::function<void()> solve; // the current structure's solve; empty when none is open
    int started = 0;
    int result = 0; // 1 when the user cancelled before the solve started

    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

// The list of solution errors read from the analysis error log.
class CDTELKANError : public Dialog {
public:
    static constexpr int IDD = 179;
    static constexpr int IDC_ERRORLIST = 1051;
    // Lines listed before the list is cut short.
    static constexpr int maxErrors = 50;
    explicit CDTELKANError(std::string errorLogPath);

    std::vector<std::string> errors; // the list box's lines
    int selection = -1;

    void OnInitDialog() override;

private:
    std::string errorLogPath_;
};

// The delete confirmation: Yes (OK) goes on, No (Cancel) stops.
class CDSure : public Dialog {
public:
    static constexpr int IDD = 1412;
    CDSure();
};

// The save question when a changed structure is closed: Yes ends with OK and
// save 1, No ends with OK and save 0, Cancel ends with Cancel.
class DYesNo : public Dialog {
public:
    static constexpr int IDD = 217;
    static constexpr int IDC_QUESTION1 = 1239, IDC_QUESTION2 = 1240;
    DYesNo();

    int save = 0;

    void OnOK() override;
    void OnCommand(int id) override;
};

// The warning before a structure that another user holds open is used:
// Abort (OK) goes on with it, Ignore (Cancel) leaves it alone.
class CDAlreadyOpen : public Dialog {
public:
    static constexpr int IDD = 183;
    static constexpr int IDC_NAME = 1148, IDC_USER = 1149, IDC_WARNING = 1157;
    CDAlreadyOpen(const std::string& structureName, const std::string& lastUsedBy);
};

// The first-run helper: the folder that will hold the user's projects (at
// most 247 characters). Escape closes it with IDCANCEL; the opener applies
// the folder after IDOK only.
class CDStrWiz : public Dialog {
public:
    static constexpr int IDD = 181;
    static constexpr int IDC_PATH = 1141;
    static constexpr int maxPath = 247;
    explicit CDStrWiz(std::string initialPath);

    void DoDataExchange(bool save) override { DDX_Text(save, IDC_PATH, path); }
    void OnInitDialog() override;
    void OnOK() override;

    std::string path; // the folder typed or chosen by the user
};

// The project information dialog: project name and client name, each at
// most as long as the project list keeps (79 characters). Escape closes it
// with IDCANCEL.
class CDProjInfo : public Dialog {
public:
    static constexpr int IDD = 134;
    static constexpr int IDC_PROJECT_NAME = 1002, IDC_CLIENT_NAME = 1012;
    static constexpr int maxText = 79;
    CDProjInfo(std::string projectName, std::string clientName, std::string projectNumber = "");

    void DoDataExchange(bool save) override {
        DDX_Text(save, IDC_PROJECT_NAME, projectName);
        DDX_Text(save, IDC_CLIENT_NAME, clientName);
    }
    void OnInitDialog() override;
    void OnOK() override;

    std::string projectName;
    std::string clientName;
    std::string projectNumber;
};

} // namespace platform
