#include "design/arbitrary_type_dialog.h"

#include "core/units.h"
#include "design/arbitrary_option.h"
#include "materials/section_dialogs.h"
#include "platform/project_dialogs.h"

#include <cstdio>

namespace {

constexpr int kValueIds[6] = {CDArbitGr::IDC_EBX, CDArbitGr::IDC_EBY, CDArbitGr::IDC_EZ,
                              CDArbitGr::IDC_GX,  CDArbitGr::IDC_GY,  CDArbitGr::IDC_DENSITY};

// "%.4f" without up to three of its trailing zeros: 1800000.0, 36.5.
std::string trimmed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    for (int i = 0; i < 3 && !out.empty() && out.back() == '0'; ++i) out.pop_back();
    return out;
}

} // namespace

CDArbitGr::CDArbitGr(ArbitraryOption* o) : platform::Dialog(IDD, "Arbitrary Section"), option(o) {}

void CDArbitGr::load() {
    double v[7] = {};
    option->editGetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    thermal = v[5];
    const double shown[6] = {v[0], v[1], v[2], v[3], v[4], v[6]};
    for (int i = 0; i < 6; ++i) SetDlgItemText(kValueIds[i], trimmed(shown[i]));
    SetDlgItemText(IDC_NAME, option->GetEditTypeName());
}

void CDArbitGr::OnInitDialog() {
    load();
    for (int i = 0; i < 5; ++i) SetDlgItemText(IDC_UNIT0 + i, Modulus().abbr());
    SetDlgItemText(IDC_UNIT0 + 5, Density().abbr());
}

void CDArbitGr::OnOK() {
    if (GetDlgItemText(IDC_NAME).empty()) return;
    // The bounds are 0 to 1e8 psi for the moduli and weights of 15 to 1000 pcf,
    // from light timber to steel, each shown in the unit of the moment: read
    // as bare numbers they would refuse steel in kPa and kg/m^3, and every
    // material in pci.
    const double stiffest = Modulus(100000000.0).conv();
    for (int i = 0; i < 5; ++i)
        if (!checkFieldRange(*this, kValueIds[i], 0.0, stiffest, false, 2)) return;
    constexpr double cubicInchesPerFoot = 1728.0;
    const double lowest = Density(15.0 / cubicInchesPerFoot).conv();
    const double highest = Density(1000.0 / cubicInchesPerFoot).conv();
    if (!checkFieldRange(*this, IDC_DENSITY, lowest, highest, false, 2)) return;
    EndDialog(platform::IDOK);
}

void CDArbitGr::OnCommand(int id) {
    if (id != IDC_DELETE) return;
    platform::CDSure sure;
    if (sure.DoModal() == platform::IDOK) option->editDelete();
    load();
}

void CDArbitGr::ApplyData() {
    double v[6] = {};
    for (int i = 0; i < 6; ++i) readFieldNumber(GetDlgItemText(kValueIds[i]), v[i]);
    option->editSetValues(GetDlgItemText(IDC_NAME), v[0], v[1], v[2], v[3], v[4], thermal, v[5]);
}
