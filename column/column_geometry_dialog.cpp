#include "column/column_geometry_dialog.h"

#include "column/cont_column.h"
#include "core/input_checks.h"
#include "core/length.h"
#include "core/units.h"
#include "platform/dialog_input.h"
#include "platform/main_dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Four decimals, so that an angle shown and handed back unchanged is the
// column's own (1.5708 rad, 90.0 deg).
std::string angleText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return kel::trimTrailingZeros(text, 3);
}

} // namespace

CContColumn::CContColumn(contColumn& column) : Dialog(IDD, "Continuous Column"), column(column) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("redidaru", "Geometry_Dialog.htm");
}

bool CContColumn::rotationInRadians() const {
    return Units::GetUnit(Units::system, ROTATION) == ROTATION_RAD;
}

void CContColumn::DoDataExchange(bool save) {
    kel::exchangeTexts(*this, save,
                       {{IDC_DESCRIPTION, &description},
                        {IDC_SPANS, &spanLengths},
                        {IDC_ELEVATION, &elevationText},
                        {IDC_ROLL, &rollText},
                        {IDC_PERCENT, &percentText}});
    DDX_Radio(save, IDC_PINNED, IDC_OTHER, baseFixity);
    kel::exchangeChecks(*this, save,
                        {{IDC_TOP_CANTILEVER, &topIsCantilever}, {IDC_SAVE_DEFAULT, &saveAsDefault}});
}

void CContColumn::OnInitDialog() {
    AddRadioGroup(IDC_PINNED, IDC_OTHER);
    filterActive = 0;
    elevation = column.GetElevationAngle();
    elevationText = angleText(elevation);
    shownElevation = elevationText;
    LoadDlgItemText(IDC_ELEVATION, elevationText);
    roll = column.GetRollAngle();
    rollText = angleText(roll);
    shownRoll = rollText;
    LoadDlgItemText(IDC_ROLL, rollText);
    percentText = std::to_string(column.GetPerCentFix());
    baseFixity = column.GetBaseFixity();
    spanLengths = column.GetMemberLengthList();
    shownSpans = spanLengths;
    topIsCantilever = column.GetTopIsCantilever();
    description = column.GetDescription();
    saveAsDefault = 0;
    filterActive = 1;
    UpdateData(false);

    architectural = Units::architectural && Units::system == US ? 1 : 0;
    SetDlgItemText(IDC_SPANS_UNIT, Length().abbr());
    SetDlgItemText(IDC_ELEVATION_UNIT, Rotation().abbr());
    SetDlgItemText(IDC_ROLL_UNIT, Rotation().abbr());
    EnableItem(IDC_PERCENT, baseFixity == 3);
    LimitText(IDC_PERCENT, 3);
}

void CContColumn::OnCommand(int id) {
    switch (id) {
    case IDC_PINNED:
    case IDC_HALF_FIXED:
    case IDC_FIXED: EnableItem(IDC_PERCENT, false); break;
    case IDC_OTHER: EnableItem(IDC_PERCENT, true); break;
    default: break;
    }
}

void CContColumn::percentFilter() {
    const std::string text = GetDlgItemText(IDC_PERCENT);
    if (text.empty()) {
        SetDlgItemText(IDC_PERCENT, "0");
        kel::setEditCaret(*this, IDC_PERCENT, 1, 1);
    } else if (text.size() == 2 && text[0] == '0') {
        const std::string rest = text.substr(1);
        SetDlgItemText(IDC_PERCENT, rest);
        kel::setEditCaret(*this, IDC_PERCENT, static_cast<int>(rest.size()), static_cast<int>(rest.size()));
    }
}

void CContColumn::OnNotify(int id, platform::Notify code) {
    if (code != platform::Notify::EditChange || filterActive != 1) return;
    if (id == IDC_ELEVATION || id == IDC_ROLL) {
        kel::maskNumericEdit(*this, id, "0.0", 2, 5, kel::FilterForm::Column);
        UpdateData(true);
    } else if (id == IDC_PERCENT) {
        percentFilter();
        UpdateData(true);
    }
}

void CContColumn::OnOK() {
    UpdateData(true);
    if (!kel::checkLengthListString(architectural, 1, kel::footMarkAllowed(), spanLengths)) return SetFocusItem(IDC_SPANS);
    if (GetDlgItemText(IDC_SPANS).empty()) return SetFocusItem(IDC_SPANS);
    const bool radians = rotationInRadians();
    if (kel::checkEditRange(IDC_ELEVATION, 0, 0, 1.5708, 90, *this, radians)) return;
    if (kel::checkEditRange(IDC_ROLL, 0, 0, 1.5708, 90, *this, radians)) return;
    if (kel::checkEditRange(IDC_PERCENT, 0, 0, 100, 100, *this, radians)) return;
    UpdateData(true);
    EndDialog(platform::IDOK);
    platform::sendToMainWindow(platform::WM_CODES_APPLIED);
}

void CContColumn::ApplyData() {
    elevation = elevationText == shownElevation ? column.GetElevationAngle() : std::atof(elevationText.c_str());
    roll = rollText == shownRoll ? column.GetRollAngle() : std::atof(rollText.c_str());
    std::string lengths = spanLengths;
    if (spanLengths == shownSpans) {
        // An untouched box gives the column's lengths, not the display's rounding.
        const FullLengthTexts fullLengths;
        lengths = column.GetMemberLengthList();
    }
    column.setData(description.c_str(), lengths.c_str(), elevation, roll, std::atof(percentText.c_str()),
                   static_cast<unsigned>(baseFixity < 0 ? 0 : baseFixity), topIsCantilever);
    if (saveAsDefault) column.CopyToDefault();
}
