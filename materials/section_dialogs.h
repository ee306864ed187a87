#pragma once
// The entry dialogs of the section classes and the section-database dialog,
// as the engine sees them: texts by control id, a check of the entered
// numbers when OK is pressed and an apply step that puts the values into the
// section after the dialog closed with OK. The Qt program shows them with
// real windows; tests fill them through a scripted dialog host.

#include "platform/dialog.h"

#include <string>
#include <vector>

class ArbitrarySection;
class DbaseEditor;
class Section;
class TimberIJoistSection;
class TimberRectSection;
class TimberSpacedRectSection;

// The single number a dialog field holds; false when its text holds none or
// anything after it.
bool readFieldNumber(const std::string& text, double& value);

// Whether the number at control `id` lies in [low, high] (and is whole when
// `whole`); otherwise the message "Please enter value between LOW to HIGH"
// (the bounds in %g form, or with `decimals` places) and the focus go to it.
bool checkFieldRange(platform::Dialog& dialog, int id, double low, double high, bool whole = false,
                     int decimals = -1);

// Shared by the four entry dialogs: the two names and a row of numbers, all
// read-only in view mode (2). OK checks that the name of the current unit
// system is given and every number lies in its range; otherwise a message
// says what to enter and the dialog stays open.
class SectionEntryDialog : public platform::Dialog {
public:
    static constexpr int IDC_USNAME = 1301;
    static constexpr int IDC_SINAME = 1302;
    static constexpr int IDC_WIDTH = 1303;
    static constexpr int IDC_DEPTH = 1304;
    static constexpr int IDC_UNITS = 1305;
    static constexpr int IDC_SPACING = 1306;
    static constexpr int IDC_TF = 1307;
    static constexpr int IDC_TW = 1308;
    // Area, Ix, Iy, Ixy, Cw, J, Sx, Sy, SFx, SFy of an arbitrary section.
    static constexpr int IDC_PROPERTY0 = 1310;

    unsigned GetMode() const { return mode; }
    // The number entered at a control, after a successful OK.
    double number(int id) const;
    std::string usName() const { return GetDlgItemText(IDC_USNAME); }
    std::string siName() const { return GetDlgItemText(IDC_SINAME); }

    void OnInitDialog() override;
    void OnOK() override;
    // Without a user nothing is added or changed.
    int DefaultAnswer() const override { return platform::IDCANCEL; }

protected:
    struct Field {
        int id;
        double low, high;
        bool whole; // a count
    };
    SectionEntryDialog(int templateId, const std::string& caption, unsigned mode);
    void addField(int id, double value, double low, double high, bool whole = false);

    unsigned mode;
    std::vector<Field> fields;
};

class CDTimberRect : public SectionEntryDialog {
public:
    static constexpr int IDD = 301;
    CDTimberRect(unsigned mode, TimberRectSection* section);
    // put with the entered names, width, depth and plies.
    void apply();

private:
    TimberRectSection* section;
};

class DTimberSpRect : public SectionEntryDialog {
public:
    static constexpr int IDD = 302;
    DTimberSpRect(unsigned mode, TimberSpacedRectSection* section);
    // put with the entered names, width, depth and gap.
    void apply();

private:
    TimberSpacedRectSection* section;
};

class DTimberJoist : public SectionEntryDialog {
public:
    static constexpr int IDD = 303;
    DTimberJoist(unsigned mode, TimberIJoistSection* section);
    void apply();

private:
    TimberIJoistSection* section;
};

class CDArbitrary : public SectionEntryDialog {
public:
    static constexpr int IDD = 304;
    CDArbitrary(unsigned mode, ArbitrarySection* section);
    void apply();

private:
    ArbitrarySection* section;
};

// The section-database dialog ("Database Editor"): the material and type
// names, the sorted name list, and View, Edit, Add, Delete and Done.
class CDDbedit : public platform::Dialog {
public:
    static constexpr int IDD = 305;
    static constexpr int IDC_MATERIAL = 1331;
    static constexpr int IDC_TYPE = 1332;
    static constexpr int IDC_VIEW = 1333;
    static constexpr int IDC_EDIT = 1334;
    static constexpr int IDC_ADD = 1335;
    static constexpr int IDC_DELETE = 1336;

    explicit CDDbedit(DbaseEditor* editor);

    std::vector<std::string> names; // the list box, sorted
    int selection = -1;             // the selected row, -1 none

    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    void listNames();
    std::string selectedName() const;

    DbaseEditor* editor;
};
