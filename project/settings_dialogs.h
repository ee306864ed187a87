#pragma once
// The program-wide settings dialog and the two display-unit dialogs of the
// File menu. They change the project object and the process-wide unit tables
// themselves on OK; the opener repaints the view afterwards.

#include "core/units.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class Project;

namespace platform {

// "System Settings": names on reports, page layout, timed backup, report
// editor, drawing background and unit system. Every check passes before
// anything is stored, so a refused or cancelled dialog leaves the project as
// it was.
class DDlgSetting : public Dialog {
public:
    static constexpr int IDD = 137;
    static constexpr int IDC_USER = 1027, IDC_COMPANY = 1028;
    static constexpr int IDC_HEADINGS = 1013, IDC_BINDING = 1014, IDC_DOUBLE_SIDED = 1015;
    static constexpr int IDC_TOP = 1016, IDC_BOTTOM = 1017, IDC_TOP_UNIT = 1161, IDC_BOTTOM_UNIT = 1162;
    static constexpr int IDC_BLACK = 1018, IDC_WHITE = 1019, IDC_US = 1020, IDC_METRIC = 1021;
    static constexpr int IDC_TIMED_BACKUP = 1022, IDC_INTERVAL = 1023, IDC_RTF_EDITOR = 1024;
    static constexpr int IDC_OK = 1029, IDC_CANCEL = 1025, IDC_HELP = 1026;

    explicit DDlgSetting(Project* p) : Dialog(IDD, "System Settings"), project(p) {
        SetDefaultAnswer(IDCANCEL);
        SetHelpTopic("ptoxhelp", "Changing_Settings.htm");
        SetFormButtons(IDC_OK, IDC_CANCEL, IDC_HELP);
    }

    void DoDataExchange(bool save) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnNotify(int id, Notify code) override;

    // The largest margin of a unit system, in its display unit (2 in, 50.8 mm).
    static double maxMargin(UnitsSystem system) { return system == SI ? 50.8 : 2.0; }

    Project* project;
    double topMargin = 0, bottomMargin = 0;
    int timedBackup = 0, interval = 0, rtfEditor = 0;
    int background = 0; // 0 black, 1 white
    int unitSystem = 0; // 0 US, 1 metric
    std::string userName, companyName;
    int headings = 0, binding = 0, doubleSided = 0;
    int startedMetric = 0;

private:
    // The unit system the margins were shown and typed in.
    UnitsSystem openedIn = US;
    bool initialising = false;
};

// One radio group of a display-unit dialog: its buttons in order and the
// unit code each stores for its quantity kind.
struct UnitGroup {
    int box;
    const char* title;
    UnitsType kind;
    std::vector<int> radios;
    std::vector<int> codes;
};

// The display units of one unit system. Each group is preset from the current
// unit table of the system; OK writes the chosen codes into it, and into the
// saved defaults when "Save as Default?" is ticked. It never changes which
// system is current.
class UnitsDialog : public Dialog {
public:
    UnitsDialog(int templateId, std::string caption, Project* p, UnitsSystem system, std::vector<UnitGroup> groups,
                int saveDefaultId, int helpId)
        : Dialog(templateId, std::move(caption)), project(p), system(system), groups(std::move(groups)),
          saveDefaultId(saveDefaultId) {
        SetDefaultAnswer(IDCANCEL);
        SetHelpTopic("ptoxhelp", "Setting__Units.htm");
        SetFormButtons(0, 0, helpId);
    }

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

    // The index each group shows: the index of the stored code; a code that
    // matches none shows the first button.
    int presetIndex(const UnitGroup& group) const;
    // The checked button of a group; -1 when none is.
    int checkedIndex(const UnitGroup& group) const;

    Project* project;
    const UnitsSystem system;
    const std::vector<UnitGroup> groups;

protected:
    virtual void initExtra() {}
    virtual void applyExtra() {}
    const int saveDefaultId;
};

// "Metric - I/O Units".
class CDDlgSIUnit : public UnitsDialog {
public:
    static constexpr int IDD = 138;
    static constexpr int IDC_SAVE_DEFAULT = 1095, IDC_HELP = 1096;
    explicit CDDlgSIUnit(Project* p);
};

// "US Customary - I/O Units", with the architectural (feet-inch-fraction) notation.
class CDDlgUSUnit : public UnitsDialog {
public:
    static constexpr int IDD = 139;
    static constexpr int IDC_ARCHITECTURAL = 1060, IDC_SAVE_DEFAULT = 1061, IDC_HELP = 1098;
    explicit CDDlgUSUnit(Project* p);

protected:
    void initExtra() override;
    void applyExtra() override;
};

} // namespace platform
