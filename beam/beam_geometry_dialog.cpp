/*
 * Moves the beam's geometry between a contBeam and the boxes of its dialog, and keeps what is
 * typed within limits. OnInitDialog fills the members and boxes from the beam and remembers the
 * length texts as shown; edits then flow back into the members through UpdateData. OnOK only
 * checks the entries, passes the kind to the project and closes. The beam itself changes in
 * ApplyData, which must follow an accepted OK because it does not repeat those checks. There the
 * remembered texts tell an untouched box from an edited one.
 */
#include "beam/beam_geometry_dialog.h"

#include "beam/cont_beam.h"
#include "core/input_checks.h"
#include "core/length.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "platform/dialog_input.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The longest eave height: 60 ft, in inches.
constexpr double eaveCap = 720.0;
// The steepest roof: rise over run.
constexpr double slopeCap = 1.75;

} // namespace

// The beam is held by reference, so it must outlive the dialog, including the later call of
// ApplyData.
CDContBm::CDContBm(contBeam& beam) : Dialog(IDD, "Continuous Beam"), beam(beam) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ruvizevo", "Geometry_Dialog.htm");
}

// With save true the boxes are read into the members, otherwise the members are written to the
// boxes. Rise, run and modulus travel as texts only; their numeric members are not updated here
// but in ApplyData.
void CDContBm::DoDataExchange(bool save) {
    kel::exchangeTexts(*this, save,
                       {{IDC_DESCRIPTION, &description},
                        {IDC_SUPPORT_POINTS, &supportPoints},
                        {IDC_MEMBER_LENGTHS, &memberLengths},
                        {IDC_SUPPORT_WIDTHS, &supportWidths},
                        {IDC_SPACING, &spacing},
                        {IDC_EAVE, &eaveHeight},
                        {IDC_RISE, &riseText},
                        {IDC_RUN, &runText},
                        {IDC_MODULUS, &modulusText}});
    kel::exchangeChecks(
        *this, save,
        {{IDC_LEFT_FIXED, &leftFixed}, {IDC_RIGHT_FIXED, &rightFixed}, {IDC_SAVE_DEFAULT, &saveAsDefault}});
    // The kind buttons are not numbered in the order of the kinds: the group
    // is exchanged button by button.
    for (int k = 0; k < 3; ++k) {
        // If no button is checked on saving, beamKind keeps its former value. Floor is kind 1 but
        // button 1430, five above the roof button, so subtracting the first id would not give the
        // kind.
        if (!save)
            CheckDlgButton(kindButtons[k], k == beamKind ? 1 : 0);
        else if (IsDlgButtonChecked(kindButtons[k]))
            beamKind = k;
    }
}

void CDContBm::OnInitDialog() {
    // While this is zero OnNotify ignores edit changes, so the boxes filled below are neither
    // masked nor read back over members that are not loaded yet.
    filterActive = 0;

    modulus = beam.GetSubGradeModulus();
    kel::setTrimmedItemText(*this, kel::fourDecimals(modulus), IDC_MODULUS);

    // The spacing as a decimal number where feet-inch notation is off; one
    // trailing zero and then a trailing point are taken off.
    const int inchForm = Units::GetUnit(Units::system, LENGTH) != 0 ? 1 : 0;
    std::string shown = kel::archToDecimal(beam.GetBeamSpacing(), inchForm);
    if (!shown.empty() && shown.back() == '0') shown.pop_back();
    if (!shown.empty() && shown.back() == '.') shown.pop_back();
    LoadDlgItemText(IDC_SPACING, shown);
    spacing = shown;
    shownSpacing = shown;

    rise = static_cast<float>(beam.GetRise());
    run = static_cast<float>(beam.GetRun());
    kel::setTrimmedItemText(*this, kel::fourDecimals(rise), IDC_RISE);
    kel::setTrimmedItemText(*this, kel::fourDecimals(run), IDC_RUN);

    memberLengths = beam.GetMemberLengthList();
    supportWidths = beam.GetSupportWidthList();
    supportPoints = beam.GetSupportPointList();
    // These copies must be taken before the user can edit: ApplyData compares against them to
    // decide whether a list was touched.
    shownLengths = memberLengths;
    shownWidths = supportWidths;
    shownPoints = supportPoints;
    saveAsDefault = 0;
    beamKind = beam.GetBeamType();
    description = beam.GetDescription();
    eaveHeight = beam.GetEaveHt();
    shownEave = eaveHeight;
    leftFixed = beam.GetLeftEndFixed();
    rightFixed = beam.GetRightEndFixed();
    spacing = shownSpacing;
    // The three number texts are read back from the boxes, so the members hold the trimmed form
    // and UpdateData(false) writes that same form again.
    riseText = GetDlgItemText(IDC_RISE);
    runText = GetDlgItemText(IDC_RUN);
    modulusText = GetDlgItemText(IDC_MODULUS);
    filterActive = 1;
    UpdateData(false);

    // The architectural notation counts only in the US system. OnOK picks its length checks by
    // this value.
    architectural = Units::architectural && Units::system == US ? 1 : 0;

    const Length length;
    for (int id : {IDC_LENGTHS_UNIT, IDC_POINTS_UNIT, IDC_EAVE_UNIT, IDC_SPACING_UNIT}) SetDlgItemText(id, length.abbr());
    const SectionDepth width;
    SetDlgItemText(IDC_WIDTHS_UNIT, width.abbr());
    const Density density;
    SetDlgItemText(IDC_MODULUS_UNIT, density.abbr());

    enableByKind(beamKind);
    // A loaded text longer than the box's usual limit stays whole.
    LimitText(IDC_EAVE, std::max<int>(11, static_cast<int>(eaveHeight.size())));
    LimitText(IDC_SPACING, std::max<int>(12, static_cast<int>(spacing.size())));
}

// A floor beam, kind 1, disables all four boxes. They are not cleared, so switching the kind back
// brings the typed values into use again.
void CDContBm::enableByKind(int kind) {
    const bool roof = kind == 0;
    const bool grade = kind == 2;
    EnableItem(IDC_MODULUS, grade);
    EnableItem(IDC_RISE, roof);
    EnableItem(IDC_RUN, roof);
    EnableItem(IDC_EAVE, roof);
}

void CDContBm::OnCommand(int id) {
    switch (id) {
    case IDC_ROOF:
    case IDC_FLOOR:
    case IDC_GRADE:
        // A click chooses this kind and clears the other buttons.
        for (int k = 0; k < 3; ++k) {
            CheckDlgButton(kindButtons[k], kindButtons[k] == id ? 1 : 0);
            if (kindButtons[k] == id) beamKind = k;
        }
        enableByKind(beamKind);
        break;
    default: break;
    }
}

void CDContBm::OnNotify(int id, platform::Notify code) {
    using platform::Notify;
    // Support points are read when the box loses focus, whether or not the filter is active; the
    // boxes below are masked and read at every edit.
    if (id == IDC_SUPPORT_POINTS && code == Notify::KillFocus) {
        UpdateData(true);
        return;
    }
    if (code != Notify::EditChange || !filterActive) return;
    switch (id) {
    case IDC_SPACING:
    case IDC_EAVE:
        // The mask runs before UpdateData so that the members receive the text as the mask left
        // it.
        kel::limitDecimalsAfterPoint(*this, id, "0.0", 3);
        UpdateData(true);
        break;
    case IDC_RISE:
    case IDC_RUN:
        kel::maskNumericEdit(*this, id, "0.0", 2, 5);
        UpdateData(true);
        break;
    case IDC_MODULUS:
        kel::maskNumericEdit(*this, id, "0.0", 12, 3);
        UpdateData(true);
        break;
    default: break;
    }
}

void CDContBm::OnOK() {
    using kel::RangeText;
    UpdateData(true);
    // In the inch form a foot mark would be read as nothing: refused.
    const int feet = kel::footMarkAllowed();
    // A failed check puts the focus on its box and returns before EndDialog, so the dialog stays
    // open for correction. The length checks work on the members, which is why UpdateData comes
    // first; the range checks further down take the box ids instead.
    if (!kel::checkLengthString(architectural, feet, spacing)) return SetFocusItem(IDC_SPACING);
    if (!kel::checkLengthListString(architectural, 1, feet, memberLengths)) return SetFocusItem(IDC_MEMBER_LENGTHS);
    if (!kel::checkLengthListString(architectural, 1, feet, supportWidths)) return SetFocusItem(IDC_SUPPORT_WIDTHS);
    if (!kel::checkLengthListString(architectural, 1, feet, eaveHeight)) return SetFocusItem(IDC_EAVE);
    const int pointsValid =
        architectural ? kel::checkArchLengthListPtsString(supportPoints) : kel::checkDecLengthListPtsString(supportPoints);
    if (!pointsValid) return SetFocusItem(IDC_SUPPORT_POINTS);
    if (GetDlgItemText(IDC_MEMBER_LENGTHS).empty()) return SetFocusItem(IDC_MEMBER_LENGTHS);
    if (kel::checkEditRange(*this, IDC_MODULUS, 0.0, 1e12, RangeText::ThreeDecimals)) return;
    if (kel::checkEditRange(*this, IDC_RUN, 0.0, 99.999, RangeText::ThreeDecimals)) return;
    if (kel::checkEditRange(*this, IDC_RISE, 0.0, 99.999, RangeText::ThreeDecimals)) return;
    // The first check of the run lets zero through; this one asks for at least 0.0001, since the
    // run is the divisor of the roof slope.
    if (kel::checkEditRange(*this, IDC_RUN, 0.0001, 99.9999, RangeText::ThreeDecimals)) return;
    // The project learns the kind already here, the beam only in ApplyData. A beam without a
    // project skips this step.
    if (Project* project = beam.PProject()) project->beamKind = beamKind;
    UpdateData(true);
    EndDialog(platform::IDOK);
}

void CDContBm::ApplyData() {
    // A text without a leading number, such as an empty one, gives 0 here.
    run = static_cast<float>(std::atof(runText.c_str()));
    rise = static_cast<float>(std::atof(riseText.c_str()));
    modulus = std::atof(modulusText.c_str());

    const float runForSlope = std::fabs(run) < 1e-8f ? 0.0001f : run;
    // A roof steeper than 1.75 is brought down to 1.732, not to the cap itself: rise 24 over run
    // 12 is a slope of 2, so the rise becomes 20.784. A slope of exactly 1.75 stays.
    if (rise / runForSlope > slopeCap) rise = static_cast<float>(1.732f * run);

    // Texts handed back as shown give the beam its own, so that a spacing or
    // eave height shown in another notation counts no change.
    std::string spacingText = spacing, eaveText = eaveHeight, lengthsText = memberLengths,
                pointsText = supportPoints, widthsText = supportWidths;
    {
        // An untouched box gives the beam's value, not the display's rounding.
        const FullLengthTexts fullLengths;
        // The getters must be called inside this block, while fullLengths exists; the same calls
        // in OnInitDialog, made without it, supplied the shown texts.
        if (spacing == shownSpacing) spacingText = beam.GetBeamSpacing();
        if (eaveHeight == shownEave) eaveText = beam.GetEaveHt();
        if (memberLengths == shownLengths) lengthsText = beam.GetMemberLengthList();
        if (supportPoints == shownPoints) pointsText = beam.GetSupportPointList();
        if (supportWidths == shownWidths) widthsText = beam.GetSupportWidthList();
    }
    Length eave;
    eave.translateString(eaveText);
    // An eave of 65 ft is 780 inches and is cut to 720. The member eaveHeight follows, so the
    // dialog and the beam hold the same text.
    if (static_cast<double>(eave) > eaveCap) {
        eave = eaveCap;
        eaveText = eave.createString();
        eaveHeight = eaveText;
    }

    beam.setData(beamKind, description.c_str(), lengthsText.c_str(), pointsText.c_str(), widthsText.c_str(),
                 spacingText.c_str(), eaveText.c_str(), static_cast<double>(rise), static_cast<double>(run), leftFixed,
                 rightFixed, modulus);
    // This comes after setData so that the defaults are copied from the beam with its new values.
    if (saveAsDefault) beam.CopyToDefault();
}
