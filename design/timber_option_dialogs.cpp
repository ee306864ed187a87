#include "design/timber_option_dialogs.h"

#include "design/timber_option.h"
#include "materials/data_lines.h"
#include "materials/section_dialogs.h"
#include "materials/timber_grades.h"
#include "platform/message_box.h"

CDTEdSt::CDTEdSt(TimberOption* timber) : platform::Dialog(IDD, "Edit Timber Basic Values"), option(timber) {}

void CDTEdSt::OnInitDialog() {
    double values[valueCount] = {};
    option->editGradesGetValues(values);
    SetDlgItemText(IDC_TYPENAME, option->editGradesTypeName());
    SetDlgItemText(IDC_CLASSNAME, option->editGradesClassName());
    SetDlgItemText(IDC_GRADENAME, option->editGradesGradeName());
    EnableItem(IDC_GRADENAME, false);
    for (int i = 0; i < valueCount; ++i) {
        // Enough digits that OK without a change gives the same values back.
        SetDlgItemText(IDC_VALUE0 + i, kel::gText(values[i], 12));
        // The shipped grades are shown, not changed.
        EnableItem(IDC_VALUE0 + i, option->editGradesMode() != 0);
    }
}

void CDTEdSt::OnOK() {
    // Stresses and moduli may be 0 (no value); density and the thermal
    // coefficient must be given.
    for (int i = 0; i < valueCount; ++i)
        if (!checkFieldRange(*this, IDC_VALUE0 + i, i < 11 ? 0.0 : 1e-12, 1e12)) return;
    EndDialog(platform::IDOK);
}

void CDTEdSt::apply() {
    if (!option->editGradesMode()) return;
    double values[valueCount] = {};
    for (int i = 0; i < valueCount; ++i) {
        double v[1] = {};
        kel::scanNumbers(GetDlgItemText(IDC_VALUE0 + i), v, 1);
        values[i] = v[0];
    }
    option->editGradesSetValues(option->editGradesGradeName(), values);
}

const std::vector<std::string>& CDTEdFor::columns() {
    static const std::vector<std::string> names = {"Series",       "Width",    "Depth",      "Moment",
                                                   "Shear",        "R,Edge",   "R,Internal", "R,Stiff Edge",
                                                   "R,Stiff Int",  "Brg Edge", "Brg Int",    "V,Cant Reinf",
                                                   "R,Cant Reinf", "EI,12",    "EI,16 ",     "EI,19.2",
                                                   "EI,24",        "Kv",       "Cr"};
    return names;
}

CDTEdFor::CDTEdFor(TimberOption* timber)
    : platform::Dialog(IDD, "Edit Timber Basic Values"), option(timber) {}

void CDTEdFor::OnInitDialog() {
    rows.clear();
    TimberType* type = option->_type();
    TimberClass* cls = type ? type->_class() : nullptr;
    if (!cls) return;
    for (unsigned g = 0; g < cls->GetNumGrades(); ++g) {
        option->setEditGrade(static_cast<int>(g));
        double values[21] = {};
        option->editGradesGetValues(values);
        std::vector<std::string> row;
        for (std::size_t c = 0; c < columns().size(); ++c) row.push_back(kel::gText(values[c]));
        rows.push_back(std::move(row));
    }
    option->setEditGrade(0);
}
