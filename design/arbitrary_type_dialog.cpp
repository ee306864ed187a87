#include "design/arbitrary_type_dialog.h"

#include "core/units.h"
#include "design/arbitrary_option.h"
#include "materials/name_tables.h"
#include "materials/section_dialogs.h"
#include "platform/project_dialogs.h"
#include "platform/dialog_input.h"
#include "core/text_routines.h"

#include <cstdio>

namespace {

constexpr int kValueIds[6] = {CDArbitGr::IDC_EBX, CDArbitGr::IDC_EBY, CDArbitGr::IDC_EZ,
                              CDArbitGr::IDC_GX,  CDArbitGr::IDC_GY,  CDArbitGr::IDC_DENSITY};

} // namespace

CDArbitGr::CDArbitGr(ArbitraryOption* o) : platform::Dialog(IDD, "Arbitrary Section"), option(o) {
    // Without a user no material changes.
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ptoxhelp", "Entering_Arbitrary_Section_Properties.htm");
}

void CDArbitGr::load() {
    double v[7] = {};
    option->editGetValues(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6]);
    thermal = v[5];
    const double values[6] = {v[0], v[1], v[2], v[3], v[4], v[6]};
    for (int i = 0; i < 6; ++i) {
        loaded[i] = values[i];
        shown[i] = kel::trimmedFourDecimals(values[i]);
        LoadDlgItemText(kValueIds[i], shown[i]);
    }
    SetDlgItemText(IDC_NAME, option->GetEditTypeName());
}

void CDArbitGr::OnInitDialog() {
    load();
    for (int i = 0; i < 5; ++i) SetDlgItemText(IDC_UNIT0 + i, Modulus().abbr());
    SetDlgItemText(IDC_UNIT0 + 5, Density().abbr());
}

void CDArbitGr::OnOK() {
    // A material is found and listed by its name: a name of blanks is none,
    // and OK without one says so rather than doing nothing.
    const std::string name = materials::trimmed(GetDlgItemText(IDC_NAME));
    if (name.empty()) {
        AfxMessageBox("Please Enter The Name Of The Material");
        SetFocusItem(IDC_NAME);
        return;
    }
    // The bounds are 0 to 1e8 psi for the moduli and weights of 15 to 1000 pcf,
    // from light timber to steel, each shown in the unit of the moment: read
    // as bare numbers they would refuse steel in kPa and kg/m^3, and every
    // material in pci. A value shown and confirmed unchanged is the
    // material's own and is not tested again.
    const double stiffest = Modulus(100000000.0).conv();
    for (int i = 0; i < 5; ++i)
        if (!showsAsShown(GetDlgItemText(kValueIds[i]), shown[i]) &&
            !checkFieldRange(*this, kValueIds[i], 0.0, stiffest, false, 2))
            return;
    constexpr double cubicInchesPerFoot = 1728.0;
    const double lowest = Density(15.0 / cubicInchesPerFoot).conv();
    const double highest = Density(1000.0 / cubicInchesPerFoot).conv();
    if (!showsAsShown(GetDlgItemText(IDC_DENSITY), shown[5]) &&
        !checkFieldRange(*this, IDC_DENSITY, lowest, highest, false, 2))
        return;
    // A name no material carries is added: not past the list's limit.
    bool known = false;
    for (unsigned i = 0; i < option->GetNumberOfTypes() && !known; ++i)
        known = kel::iequals(option->materialName(i), name);
    if (!known && option->GetNumberOfTypes() >= ArbitraryOption::MaxTypes) {
        AfxMessageBox("The User Material List Is Full (" + std::to_string(ArbitraryOption::MaxTypes) +
                      " Materials): Delete One Before Adding " + name);
        SetFocusItem(IDC_NAME);
        return;
    }
    // A modulus of 0 leaves the member without stiffness: the analysis fails
    // on it, or, for a shear modulus, deflects it without bound.
    constexpr const char* labels[5] = {"Modulus, Bending X", "Modulus, Bending Y", "Modulus, Axial",
                                       "Shear Modulus, X", "Shear Modulus, Y"};
    for (int i = 0; i < 5; ++i) {
        if (value(i) > 0) continue;
        AfxMessageBox(std::string(labels[i]) + " Of " + GetDlgItemText(kValueIds[i]) + " " + Modulus().abbr() +
                      " Gives The Member No Stiffness: Enter A Value Above 0");
        SetFocusItem(kValueIds[i]);
        return;
    }
    // The analysis holds a shear modulus as Poisson's ratio of its bending
    // modulus, G = E / (2 (1 + nu)) with nu of at least 0: it takes no G above
    // E / 2, and one typed above would be analysed as E / 2 without a word.
    constexpr struct {
        int shear, bending;
        const char *shearLabel, *bendingLabel;
    } pairs[2] = {{3, 0, labels[3], labels[0]}, {4, 1, labels[4], labels[1]}};
    for (const auto& pair : pairs) {
        const double g = value(pair.shear), e = value(pair.bending);
        if (g <= e / 2) continue;
        const std::string unit = Modulus().abbr();
        AfxMessageBox(std::string(pair.shearLabel) + " (" + GetDlgItemText(kValueIds[pair.shear]) + " " + unit +
                      ") Is More Than Half Of " + pair.bendingLabel + " (" +
                      GetDlgItemText(kValueIds[pair.bending]) + " " + unit +
                      "): The Analysis Takes G = E / (2 (1 + Poisson's Ratio)), At Most E / 2");
        SetFocusItem(kValueIds[pair.shear]);
        return;
    }
    EndDialog(platform::IDOK);
}

void CDArbitGr::OnCommand(int id) {
    if (id != IDC_DELETE) return;
    platform::CDSure sure;
    if (sure.DoModal() == platform::IDOK) option->editDelete();
    load();
}

void CDArbitGr::OnNotify(int id, platform::Notify code) {
    if (code != platform::Notify::EditChange) return;
    // Integer digits of each box: the bending and axial moduli 12, the rest 8;
    // four decimals in every box.
    for (int i = 0; i < 6; ++i)
        if (kValueIds[i] == id) kel::maskNumericEdit(*this, id, "0.0", i < 3 ? 12 : 8, 5);
}

double CDArbitGr::value(int i) const {
    // A value confirmed as shown keeps the stored one, unrounded.
    double v = 0;
    if (showsAsShown(GetDlgItemText(kValueIds[i]), shown[i]))
        v = loaded[i];
    else
        readFieldNumber(GetDlgItemText(kValueIds[i]), v);
    return v;
}

void CDArbitGr::ApplyData() {
    double v[6] = {};
    for (int i = 0; i < 6; ++i) v[i] = value(i);
    option->editSetValues(materials::trimmed(GetDlgItemText(IDC_NAME)), v[0], v[1], v[2], v[3], v[4], thermal, v[5]);
}
