#include "codes/postal_values_dialog.h"

#include "codes/code_input_limits.h"
#include "codes/codes.h"
#include "core/units.h"
#include "core/number_field.h"
#include "platform/dialog_input.h"

#include <cstdio>
#include <cstdlib>

long g_postalCode = 0;

namespace {

bool isNumber(const std::string& text) {
    double value = 0.0;
    return kel::readNumberField(text, value) == kel::FieldStatus::Ok;
}

} // namespace

const CDEditPostal::Box CDEditPostal::boxes[6] = {
    {IDC_UBC_WIND, &CDEditPostal::ubcWind, "UBC wind speed"},
    {IDC_UBC_SNOW, &CDEditPostal::ubcSnow, "UBC basic snow"},
    {IDC_SBCCI_WIND, &CDEditPostal::sbcciWind, "SBCCI wind speed"},
    {IDC_SBCCI_SNOW, &CDEditPostal::sbcciSnow, "SBCCI basic snow"},
    {IDC_BOCA_WIND, &CDEditPostal::bocaWind, "BOCA wind speed"},
    {IDC_BOCA_SNOW, &CDEditPostal::bocaSnow, "BOCA basic snow"},
};

CDEditPostal::CDEditPostal(StructureLink structure) : Dialog(IDD, "Postal Code Values"), structure(structure) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ptoxhelp",
                 "Building_and_Design_Codes_-_Uniform_Building_Code_-_Overriding_By_Using_Postal_Code_Values.htm");
}

void CDEditPostal::DoDataExchange(bool save) {
    for (const Box& box : boxes) DDX_Text(save, box.id, this->*box.text);
}

void CDEditPostal::OnInitDialog() {
    double* v = loadedValues;
    if (Codes* c = structure.PCode())
        c->GetZipInfo(static_cast<unsigned long>(g_postalCode), v[0], v[1], v[2], v[3], v[4], v[5]);
    // The texts go in through the data exchange, which raises no change: the
    // numeric filter would otherwise cut a shown value to the decimals a
    // user may type.
    for (int i = 0; i < 6; ++i) {
        loadedTexts[i] = kel::trimTrailingZeros(kel::fourDecimals(loadedValues[i]));
        this->*boxes[i].text = loadedTexts[i];
    }
    UpdateData(false);

    for (int id : {IDC_UBC_WIND_UNIT, IDC_BOCA_WIND_UNIT, IDC_SBCCI_WIND_UNIT}) SetDlgItemText(id, Velocity().abbr());
    for (int id : {IDC_UBC_SNOW_UNIT, IDC_BOCA_SNOW_UNIT, IDC_SBCCI_SNOW_UNIT}) SetDlgItemText(id, Pressure().abbr());

    char caption[64];
    std::snprintf(caption, sizeof caption, "Postal Code Values - %ld", g_postalCode);
    SetWindowText(caption);
}

void CDEditPostal::OnNotify(int id, platform::Notify code) {
    if (code != platform::Notify::EditChange) return;
    switch (id) {
    case IDC_UBC_WIND:
    case IDC_UBC_SNOW:
    case IDC_BOCA_WIND:
    case IDC_BOCA_SNOW:
    case IDC_SBCCI_WIND:
    case IDC_SBCCI_SNOW:
        // Four decimals, as the boxes show them: 70 mph is 31.2928 m/s.
        kel::maskNumericEdit(*this, id, "0.0", 3, 5);
        UpdateData(true);
        break;
    default: break;
    }
}

bool CDEditPostal::edited(int index) const {
    return this->*boxes[index].text != loadedTexts[index];
}

void CDEditPostal::OnOK() {
    UpdateData(true);
    // What the boxes show is what is stored, whatever the exchange kept.
    for (const Box& box : boxes) this->*box.text = GetDlgItemText(box.id);
    for (int i = 0; i < 6; ++i) {
        // Nothing in a box is no value: it is refused, never stored as 0.
        if (isNumber(this->*boxes[i].text)) continue;
        platform::messageBox(std::string("Please enter a number for the ") + boxes[i].name + ".",
                             platform::applicationCaption(), platform::MB_OK);
        SetFocusItem(boxes[i].id);
        return;
    }
    // A box that still shows the table's value stores that value as the table
    // holds it, so it is not refused: the table's hurricane-coast speeds lie
    // above 130 mph.
    const auto index = [](int id) {
        int i = 0;
        while (boxes[i].id != id) ++i;
        return i;
    };
    for (int id : {IDC_UBC_WIND, IDC_BOCA_WIND, IDC_SBCCI_WIND}) {
        const int i = index(id);
        if (!edited(i)) continue;
        const std::string message = kel::windSpeedLimitMessage(kel::boxNumber(this->*boxes[i].text));
        if (!message.empty()) {
            platform::messageBox(message, platform::applicationCaption(), platform::MB_OK);
            SetFocusItem(id);
            return;
        }
    }
    // The bounds are shown as applied: 0.000 to 999.999.
    for (int id : {IDC_UBC_SNOW, IDC_BOCA_SNOW, IDC_SBCCI_SNOW})
        if (edited(index(id)) && kel::checkEditRange(*this, id, 0.0, 999.999, kel::RangeText::ThreeDecimals)) return;
    EndDialog(platform::IDOK);
}

int CDEditPostal::ApplyData() {
    Codes* c = structure.PCode();
    if (!c) return -1;
    bool any = false;
    double v[6];
    for (int i = 0; i < 6; ++i) {
        // An unedited box gives the value it was loaded from, not the
        // reading of its four-decimal text (70 mph shows as 112.6541 km/h,
        // which is 70.0000025 mph); an edited one gives every digit typed.
        v[i] = edited(i) ? kel::boxNumber(this->*boxes[i].text) : loadedValues[i];
        any = any || edited(i);
    }
    // Nothing edited: the table stays byte for byte as it is.
    if (!any) return 1;
    return c->setZipInfo(static_cast<unsigned long>(g_postalCode), v[0], v[1], v[2], v[3], v[4], v[5]);
}
