#include "materials/section_dialogs.h"

#include "materials/data_lines.h"
#include "materials/dbase.h"
#include "materials/dbase_editor.h"
#include "materials/section.h"

#include <cmath>
#include <cstdio>

namespace {

// Sections of any size a member could have, in any display unit.
constexpr double LARGEST_DIMENSION = 1e6;

} // namespace

bool readFieldNumber(const std::string& text, double& value) {
    double v[2] = {};
    const kel::NumberScan scan = kel::scanNumbers(text, v, 2);
    if (scan.count != 1 || scan.strayText) return false;
    value = v[0];
    return true;
}

bool checkFieldRange(platform::Dialog& dialog, int id, double low, double high, bool whole, int decimals) {
    double value = 0.0;
    if (readFieldNumber(dialog.GetDlgItemText(id), value) && value >= low && value <= high &&
        (!whole || value == std::floor(value)))
        return true;
    auto bound = [decimals](double v) {
        if (decimals < 0) return kel::gText(v);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return std::string(text);
    };
    AfxMessageBox("Please enter value between " + bound(low) + " to " + bound(high));
    dialog.SetFocusItem(id);
    return false;
}

// ---- SectionEntryDialog

SectionEntryDialog::SectionEntryDialog(int templateId, const std::string& caption, unsigned entryMode)
    : platform::Dialog(templateId, caption), mode(entryMode) {}

void SectionEntryDialog::addField(int id, double value, double low, double high, bool whole) {
    fields.push_back({id, low, high, whole});
    // Enough digits that OK without a change gives the same values back.
    SetDlgItemText(id, whole ? std::to_string(static_cast<long>(value)) : kel::gText(value, 12));
}

double SectionEntryDialog::number(int id) const {
    double value = 0.0;
    readFieldNumber(GetDlgItemText(id), value);
    return value;
}

void SectionEntryDialog::OnInitDialog() {
    if (mode != 2) return;
    EnableItem(IDC_USNAME, false);
    EnableItem(IDC_SINAME, false);
    for (const Field& f : fields) EnableItem(f.id, false);
}

void SectionEntryDialog::OnOK() {
    if (mode == 2) {
        EndDialog(platform::IDOK);
        return;
    }
    // The list of the database shows the name of the current unit system; an
    // empty one would end the list there.
    const int nameId = Units::GetIOSystem() == SI ? IDC_SINAME : IDC_USNAME;
    if (GetDlgItemText(nameId).find_first_not_of(" \t") == std::string::npos) {
        AfxMessageBox("Please enter the section name");
        SetFocusItem(nameId);
        return;
    }
    for (const Field& f : fields)
        if (!checkFieldRange(*this, f.id, f.low, f.high, f.whole)) return;
    EndDialog(platform::IDOK);
}

// ---- the four entry dialogs

CDTimberRect::CDTimberRect(unsigned entryMode, TimberRectSection* s)
    : SectionEntryDialog(IDD, "Rectangular Section", entryMode), section(s) {
    std::string us, si;
    double w = 0, d = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, n);
    SetDlgItemText(IDC_USNAME, us);
    SetDlgItemText(IDC_SINAME, si);
    addField(IDC_WIDTH, w, 0.0001, LARGEST_DIMENSION);
    addField(IDC_DEPTH, d, 0.0001, LARGEST_DIMENSION);
    addField(IDC_UNITS, n, 1, 20, true);
}

void CDTimberRect::apply() {
    section->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH),
                 static_cast<unsigned>(number(IDC_UNITS)));
}

DTimberSpRect::DTimberSpRect(unsigned entryMode, TimberSpacedRectSection* s)
    : SectionEntryDialog(IDD, "Spaced Column Section", entryMode), section(s) {
    std::string us, si;
    double w = 0, d = 0, gap = 0;
    section->Get(us, si, w, d, gap);
    SetDlgItemText(IDC_USNAME, us);
    SetDlgItemText(IDC_SINAME, si);
    addField(IDC_WIDTH, w, 0.0001, LARGEST_DIMENSION);
    addField(IDC_DEPTH, d, 0.0001, LARGEST_DIMENSION);
    addField(IDC_SPACING, gap, 0, LARGEST_DIMENSION);
}

void DTimberSpRect::apply() {
    section->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH), number(IDC_SPACING));
}

DTimberJoist::DTimberJoist(unsigned entryMode, TimberIJoistSection* s)
    : SectionEntryDialog(IDD, "I-Joist Section", entryMode), section(s) {
    std::string us, si;
    double w = 0, d = 0, flange = 0, web = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, flange, web, n);
    SetDlgItemText(IDC_USNAME, us);
    SetDlgItemText(IDC_SINAME, si);
    addField(IDC_WIDTH, w, 0.0001, LARGEST_DIMENSION);
    addField(IDC_DEPTH, d, 0.0001, LARGEST_DIMENSION);
    addField(IDC_TF, flange, 0.0001, LARGEST_DIMENSION);
    addField(IDC_TW, web, 0.0001, LARGEST_DIMENSION);
    addField(IDC_UNITS, n, 1, 20, true);
}

void DTimberJoist::apply() {
    section->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH), number(IDC_TF), number(IDC_TW),
                 static_cast<unsigned>(number(IDC_UNITS)));
}

CDArbitrary::CDArbitrary(unsigned entryMode, ArbitrarySection* s)
    : SectionEntryDialog(IDD, "Arbitrary Section", entryMode), section(s) {
    std::string us, si;
    double v[12] = {};
    section->Get(us, si, v);
    SetDlgItemText(IDC_USNAME, us);
    SetDlgItemText(IDC_SINAME, si);
    addField(IDC_WIDTH, v[0], 0, 1e200);
    addField(IDC_DEPTH, v[1], 0, 1e200);
    for (int i = 2; i < 12; ++i) addField(IDC_PROPERTY0 + i - 2, v[i], -1e200, 1e200);
}

void CDArbitrary::apply() {
    double v[12] = {number(IDC_WIDTH), number(IDC_DEPTH)};
    for (int i = 2; i < 12; ++i) v[i] = number(IDC_PROPERTY0 + i - 2);
    section->put(usName(), siName(), v);
}

// ---- CDDbedit

CDDbedit::CDDbedit(DbaseEditor* dbEditor) : platform::Dialog(IDD, "Database Editor"), editor(dbEditor) {}

void CDDbedit::OnInitDialog() {
    SetDlgItemText(IDC_MATERIAL, editor->GetMaterialName());
    SetDlgItemText(IDC_TYPE, editor->GetSectionName());
    // Only a user database is written back: the shipped ones can be viewed.
    const bool editable = editor->GetDbase()->GetEditAllow() != 0;
    EnableItem(IDC_EDIT, editable);
    EnableItem(IDC_ADD, editable);
    EnableItem(IDC_DELETE, editable);
    listNames();
}

void CDDbedit::listNames() {
    names.clear();
    for (const std::string& name : editor->GetSectionList()) names.push_back(name);
    const int current = editor->GetCurrentSelection();
    selection = current >= 0 && current < static_cast<int>(names.size()) ? current : -1;
}

std::string CDDbedit::selectedName() const {
    return selection >= 0 && selection < static_cast<int>(names.size()) ? names[selection] : std::string();
}

void CDDbedit::OnCommand(int id) {
    switch (id) {
    case IDC_VIEW:
        editor->viewSection(selectedName());
        break;
    case IDC_EDIT:
        editor->editSection(selectedName());
        break;
    case IDC_ADD:
        editor->addSection();
        break;
    case IDC_DELETE:
        editor->DeleteSection(selectedName());
        break;
    default:
        return;
    }
    listNames();
}
