#pragma once
// The dialogs and wizards that the main window's commands open: new
// structure, structure lists, projects, settings and units, report and
// graphics options, design options. Each carries what its opener hands it
// and what it gives back; the windows that show them
// belong to the program (a dialog without a window of its own is refused by
// the program's host with a message, tests script the answers). Dialogs that
// apply their values themselves do it in ApplyData, which their window
// overrides; the opener calls it after IDOK where the command says so.

#include "platform/dialog.h"

#include <functional>
#include <string>
#include <vector>

class Project;
class Structure;

namespace platform {

// Messages the dialogs send to the main window.
constexpr unsigned WM_REFRESH_PLOT_COMBO = 33768;
constexpr unsigned WM_CODES_APPLIED = 34990;
constexpr unsigned WM_TIMBER_OPTION_APPLIED = 36101;

// Sends a message to the main window; 0 when there is none. The program
// installs the receiver; an empty one removes it. Returns the one it replaces.
using MainWindowReceiver = std::function<int(unsigned message)>;
MainWindowReceiver setMainWindowReceiver(MainWindowReceiver receiver);
int sendToMainWindow(unsigned message);

// A dialog that the opener applies after IDOK (or that applies itself).
class ApplyingDialog : public Dialog {
public:
    ApplyingDialog(int templateId, std::string caption, Structure* structure)
        : Dialog(templateId, std::move(caption)), structure(structure) {
        // Without a user nothing is changed.
        SetDefaultAnswer(IDCANCEL);
    }
    virtual void ApplyData() {}
    Structure* structure;
};

// New structure: its name and kind (0 continuous beam, 1 continuous column,
// -1 when no kind is chosen). OK with an empty or blank name keeps the
// dialog open with the focus on the name; the name is otherwise taken as
// typed, at most as long as the catalogue holds.
class CDFrameType : public Dialog {
public:
    static constexpr int IDD = 136;
    static constexpr int IDC_NAME_LABEL = 1015, IDC_NAME = 1016, IDC_BEAM = 1013, IDC_COLUMN = 1014;
    static constexpr int IDC_OK = 1017, IDC_CANCEL = 1018, IDC_HELP = 1019;
    // A catalogue name holds 1,023 characters and its terminating zero.
    static constexpr int maxName = 1023;
    CDFrameType() : Dialog(IDD, "New Structure") {
        SetDefaultAnswer(IDCANCEL);
        SetHelpTopic("ptoxhelp", "Creating_a_New_Structure.htm");
        SetFormButtons(IDC_OK, IDC_CANCEL, IDC_HELP);
    }

    void DoDataExchange(bool save) override;
    void OnInitDialog() override;
    void OnOK() override;

    std::string description; // the structure name
    int kind = 0;
    int radioIndex = 0; // the checked kind button: 0 beam, 1 column
};

// The structure lists (CDOpenStruc, CDCopyStruc, CDDelStruc) and the project
// picker (DGetProj) are in project/structure_list_dialogs.h and
// project/project_list_dialog.h.

// Settings and display units: project/settings_dialogs.h.

// Report options of a beam and of a column: member/report_options.h.

// Graphics options of a beam and of a column: graphics/graphics_options.h.

} // namespace platform
