/*
 * Edits the additional loads of a column through one form that shows a single slot at a time.
 * Opening the dialog fills the working copies, and showSlot carries the current copy into the
 * form's strings and from there into the controls. Save takes the way back: controls to strings,
 * checks, then writeForm into the copy and a rebuilt list. The column itself is written only in
 * OnOK, after the form on screen has gone into its copy as well. The slot index in current ties
 * these steps together, and the texts remembered when a slot is shown are needed again when it is
 * written.
 */
#include "column/column_loads_dialog.h"

#include "member/load_input_checks.h"
#include "member/load_slots.h"
#include "member/sorted_list.h"
#include "codes/codes.h"
#include "column/cont_column.h"
#include "core/global_data.h"
#include "core/input_checks.h"
#include "core/length.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "platform/dialog_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// Works from the name because the component box hands back text, and its sorted list gives no
// component number by position. Case is ignored in the comparison.
bool isMomentName(const std::string& name) {
    return kel::iequals(name, contColumnLoads::componentName(COMP_MOMENT_MAJOR)) ||
           kel::iequals(name, contColumnLoads::componentName(COMP_MOMENT_MINOR));
}

std::string zeroLengthText() {
    Length zero;
    return zero.createString();
}

} // namespace

CDCoLoads::CDCoLoads(contColumn& column)
    : SlotListDialog(IDD, "Additional Loads", {IDC_SLOTS, IDC_SAVE, IDC_DELETE}), column(column) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ptoxcolm", "Additional_Loads.htm");
}

CDCoLoads::~CDCoLoads() = default;

// Gives 1 only when US units and the architectural setting are both on; formChecks then picks the
// feet-and-inch validators over the decimal ones.
int CDCoLoads::feetInch() const {
    return Units::system == US && Units::architectural ? 1 : 0;
}

std::string CDCoLoads::slotLine(int slot) const {
    contColumnLoads& l = *copies[static_cast<std::size_t>(slot)];
    return kel::loadSlotLine(l, slot, {l.GetLoadCompAbbr()}, {l.GetOffsetX(), l.GetOffsetY()}, 1199);
}

// With save true the controls are read into the strings, with save false the strings are written
// to the controls. A handler therefore calls UpdateData(true) before it reads a member, and a
// changed member stays off the screen until UpdateData(false).
void CDCoLoads::DoDataExchange(bool save) {
    DDX_Text(save, IDC_DESCRIPTION, description);
    DDX_CBString(save, IDC_CASE, loadCase);
    DDX_CBString(save, IDC_TYPE, loadType);
    DDX_CBString(save, IDC_COMPONENT, component);
    kel::exchangeTexts(*this, save,
                       {{IDC_START, &startDistances},
                        {IDC_LENGTH, &loadLength},
                        {IDC_AT_START, &atStart},
                        {IDC_AT_END, &atEnd},
                        {IDC_OFFSET_X, &offsetX},
                        {IDC_OFFSET_Y, &offsetY}});
}

// The order matters: slotLine and showSlot dereference the copies, and offerComponents indexes
// componentNames, so both are filled before the lists are built.
void CDCoLoads::OnInitDialog() {
    atStart = "0";
    atEnd = "0";
    kel::copyLoadsOut(column, copies);
    componentNames.clear();
    for (int c = 0; c < COLUMN_COMP_COUNT; ++c) componentNames.push_back(contColumnLoads::componentName(c));
    current = 0;
    UpdateData(false);

    offerComponents(true);
    SetCurSel(IDC_COMPONENT, 0);

    // The column's case list shows the factors of no project mode.
    kel::offerLoadCasesAndTypes(*this, IDC_CASE, IDC_TYPE, column, -1);

    for (int id : {IDC_START_UNIT, IDC_LENGTH_UNIT, IDC_OFFSET_X_UNIT, IDC_OFFSET_Y_UNIT})
        SetDlgItemText(id, Length().abbr());
    buildList();
    LimitText(IDC_AT_START, 13);
}

// Runs at opening and after Save and Delete. The second callback tells the list which slots hold a
// load, and the slot it returns becomes the current one, so the form is filled afresh from that
// copy.
void CDCoLoads::buildList() {
    current = kel::fillLoadSlotList(
        *this, IDC_SLOTS, slotCount, [this](int k) { return slotLine(k); },
        [this](int k) { return kel::holdsLoad(*copies[static_cast<std::size_t>(k)]); });
    showSlot();
}

// Emptying the list drops its selection, so showSlot and typeChanged select the component again
// afterwards. They look it up by name, since the sorted order need not follow the component
// numbers.
void CDCoLoads::offerComponents(bool all) {
    ResetContent(IDC_COMPONENT);
    for (int c = 0; c < COLUMN_COMP_COUNT; ++c) {
        if (!all && c != COMP_SHEAR_IN && c != COMP_SHEAR_OUT) continue;
        kel::addSortedString(*this, IDC_COMPONENT, componentNames[static_cast<std::size_t>(c)]);
    }
}

void CDCoLoads::showValueUnits(const std::string& unit) {
    SetDlgItemText(IDC_AT_START_UNIT, unit);
    SetDlgItemText(IDC_AT_END_UNIT, unit);
}

// A concentrated load has no length, and a moment takes no offsets either. The value's unit
// changes with the component: moment or force.
void CDCoLoads::showConcentratedState(bool moment) {
    EnableItem(IDC_LENGTH, false);
    showValueUnits(moment ? Moment().abbr() : Force().abbr());
    EnableItem(IDC_OFFSET_X, !moment);
    EnableItem(IDC_OFFSET_Y, !moment);
}

void CDCoLoads::showSlot() {
    contColumnLoads& l = *copies[static_cast<std::size_t>(current)];
    const int type = l.GetType();
    if (type == LOAD_CONC) {
        atStart = kel::loadValueText(l.GetConc());
        atEnd = kel::loadValueText(0.0);
    } else if (type == LOAD_UNIF) {
        atStart = kel::loadValueText(l.GetUnif());
        atEnd = kel::loadValueText(0.0);
    } else if (type == LOAD_LINR) {
        atStart = kel::loadValueText(l.GetLinrBeg());
        atEnd = kel::loadValueText(l.GetLinrEnd());
    }
    kel::readLoadForm(l, formFields());
    offsetX = l.GetOffsetX();
    offsetY = l.GetOffsetY();
    // The order here fixes the indices writeForm passes to exact(): 0 start distances, 1 length, 2
    // and 3 the offsets. Change both places together.
    shownLengths.remember({startDistances, loadLength, offsetX, offsetY});
    component = l.GetLoadCompName();
    UpdateData(false);
    if (const int at = FindString(IDC_CASE, -1, loadCase); at >= 0) SetCurSel(IDC_CASE, at);
    if (const int at = FindString(IDC_TYPE, -1, loadType); at >= 0) SetCurSel(IDC_TYPE, at);

    // This refills the component list, so the component can be selected only after it.
    showTypeState(type, l);
    SetCurSel(IDC_COMPONENT, FindString(IDC_COMPONENT, -1, component));
    EnableItem(IDC_AT_END, type == LOAD_LINR);
    SetCurSel(IDC_SLOTS, current);
    SetFocusItem(IDC_DESCRIPTION);
}

void CDCoLoads::showTypeState(int type, const contColumnLoads& l) {
    if (type == LOAD_CONC) {
        offerComponents(true);
        showConcentratedState(l.isMoment());
    } else {
        // A distributed load acts across the column only.
        offerComponents(false);
        EnableItem(IDC_LENGTH, true);
        showValueUnits(Load().abbr());
    }
}

void CDCoLoads::typeChanged() {
    UpdateData(true);
    contColumnLoads& l = *copies[static_cast<std::size_t>(current)];
    // When the type change is not taken up, the form keeps what was typed; otherwise lengths,
    // offsets and values all go back to zero below.
    if (!kel::changeLoadType(l, loadType)) return;
    startDistances = zeroLengthText();
    loadLength = startDistances;
    offsetX = startDistances;
    offsetY = startDistances;
    atStart = "0";
    atEnd = "0";
    // Read before showTypeState rebuilds the list, while the old entries are still there.
    component = GetCount(IDC_COMPONENT) > 0 ? GetLBText(IDC_COMPONENT, 0) : componentNames.front();
    UpdateData(false);
    const int type = kel::memberLoadType(loadType);
    showTypeState(type, l);
    // A distributed load cannot keep an axial or moment component. The working copy is set to
    // in-plane shear at once, without waiting for Save, and the form takes the name from it.
    if (type != LOAD_CONC) {
        l.SetComponent(COMP_SHEAR_IN);
        component = l.GetLoadCompName();
    }
    SetCurSel(IDC_COMPONENT, FindString(IDC_COMPONENT, -1, component));
    UpdateData(false);
    EnableItem(IDC_AT_END, type == LOAD_LINR);
}

// Changes only what the form enables and the units it shows; the copy gets the new component in
// writeForm.
void CDCoLoads::componentChanged() {
    UpdateData(true);
    if (kel::memberLoadType(loadType) == LOAD_CONC) {
        showConcentratedState(isMomentName(component));
    } else {
        showValueUnits(Load().abbr());
        EnableItem(IDC_LENGTH, true);
        EnableItem(IDC_OFFSET_X, true);
        EnableItem(IDC_OFFSET_Y, true);
    }
}

void CDCoLoads::OnFormNotify(int id, platform::Notify code) {
    using platform::Notify;
    if (id == IDC_TYPE && code == Notify::SelChange) {
        typeChanged();
    } else if (id == IDC_COMPONENT && code == Notify::SelChange) {
        // The start box is left out of the decimal limit: it holds a list of distances, not one
        // number.
        componentChanged();
    } else if (code == Notify::EditChange && (id == IDC_LENGTH || id == IDC_AT_START || id == IDC_AT_END ||
                                              id == IDC_OFFSET_X || id == IDC_OFFSET_Y)) {
        kel::limitDecimalsAfterPoint(*this, id, "0.0", 4);
    }
}

bool CDCoLoads::formChecks() {
    // Returns true when there was a problem to show, so each caller leaves formChecks at the first
    // one with the caret in the box concerned.
    const auto refuse = [this](int id, const std::string& message) {
        if (message.empty()) return false;
        platform::messageBox(message, platform::applicationCaption(), platform::MB_OK);
        SetFocusItem(id);
        return true;
    };
    if (refuse(IDC_AT_START, kel::loadValueProblem("Load at Start", GetDlgItemText(IDC_AT_START)))) return false;
    if (refuse(IDC_AT_END, kel::loadValueProblem("Load at End", GetDlgItemText(IDC_AT_END)))) return false;
    for (int id : {IDC_LENGTH, IDC_OFFSET_X, IDC_OFFSET_Y})
        if (refuse(id, kel::singleValueTextError(GetDlgItemText(id)))) return false;
    // The validators read copies: the form keeps every text whole.
    const bool arch = feetInch() == 1;
    struct Length_ {
        int id;
        std::string text;
    };
    for (const Length_& c : {Length_{IDC_OFFSET_X, offsetX}, Length_{IDC_OFFSET_Y, offsetY},
                             Length_{IDC_LENGTH, loadLength}}) {
        if (!(arch ? kel::checkArchLengthString(c.text) : kel::checkDecLengthString(c.text))) {
            SetFocusItem(c.id);
            return false;
        }
    }
    const std::string starts = startDistances;
    if (!(arch ? kel::checkArchLengthListPtsString(starts) : kel::checkDecLengthListPtsString(starts))) {
        SetFocusItem(IDC_START);
        return false;
    }
    // The end of a linear load is a load like its start: a value past the
    // bound would be solved as typed.
    const double first = std::atof(GetDlgItemText(IDC_AT_START).c_str());
    const double second = std::atof(GetDlgItemText(IDC_AT_END).c_str());
    // The bound holds for both signs, and a value exactly on it passes. If both values are past
    // it, the caret goes to the start box.
    if (std::fabs(first) > kel::loadValueBound || std::fabs(second) > kel::loadValueBound) {
        platform::messageBox(kel::loadValueBoundMessage, platform::applicationCaption(), platform::MB_OK);
        SetFocusItem(std::fabs(first) > kel::loadValueBound ? IDC_AT_START : IDC_AT_END);
        return false;
    }
    return true;
}

// Both boxes are asked for whatever the type. For a concentrated or uniform load the disabled end
// box already holds the zero put there by showSlot or typeChanged.
bool CDCoLoads::valuesTyped() {
    // An empty value box (or one of blanks) would store no number (a linear
    // load's end read as 0): ask for it where it is missing.
    for (const auto& [id, message] : {std::pair{IDC_AT_START, "Please Enter The Load At Start"},
                                      std::pair{IDC_AT_END, "Please Enter The Load At End"}}) {
        if (!kel::loadTextIsBlank(GetDlgItemText(id))) continue;
        platform::messageBox(message, platform::applicationCaption(), platform::MB_OK);
        SetFocusItem(id);
        return false;
    }
    return true;
}

bool CDCoLoads::describedForm() {
    const std::string problem = kel::loadDescriptionProblem(description);
    if (problem.empty()) return true;
    platform::messageBox(problem, platform::applicationCaption(), platform::MB_OK);
    SetFocusItem(IDC_DESCRIPTION);
    return false;
}

// A linear load counts if either end does: "0" and "250" hold a load, "0" and "0" do not. For a
// concentrated or uniform load the end value is ignored.
bool CDCoLoads::formHoldsLoad() const {
    // A value that is no number ("O500", "nan") holds something to check:
    // read as 0 it would drop the load, or delete the one the slot held. So
    // does an emptied box: no zero was typed there, and Save asks for it.
    const auto holds = [](const std::string& text) {
        return kel::loadTextIsBlank(text) || !kel::loadValueTextIsZero(text);
    };
    const int type = kel::memberLoadType(loadType);
    if (type == LOAD_LINR) return holds(atStart) || holds(atEnd);
    return (type == LOAD_CONC || type == LOAD_UNIF) && holds(atStart);
}

void CDCoLoads::writeForm() {
    contColumnLoads& l = *copies[static_cast<std::size_t>(current)];
    std::string starts, length, x, y;
    {
        // The load's own texts are fetched while this object lives, to be set against what the
        // boxes show. The block ends its life before anything is written to the load.
        const FullLengthTexts fullLengths;
        starts = shownLengths.exact(0, startDistances, l.GetLoadStart());
        length = shownLengths.exact(1, loadLength, l.GetLoadLength());
        x = shownLengths.exact(2, offsetX, l.GetOffsetX());
        y = shownLengths.exact(3, offsetY, l.GetOffsetY());
    }
    kel::writeLoadForm(l, {loadCase, loadType, description, starts, length});
    l.setOffsetX(x.c_str());
    l.setOffsetY(y.c_str());
    // The component goes before the value: setConc stores a moment or a
    // force by it.
    l.setLoadComp(component.c_str());
    kel::writeLoadValues(l, atStart, atEnd);
}

void CDCoLoads::OnSave() {
    UpdateData(true);
    // The checks stop at the first refusal, which leaves the copy, the list and the typed text as
    // they were.
    if (!describedForm() || !valuesTyped() || !formChecks()) return;
    writeForm();
    buildList();
}

void CDCoLoads::OnDelete() {
    // A cleared slot starts again as a new load: concentrated, axial, in case
    // Dead, which every column offers.
    kel::clearLoadSlot(column, *copies[static_cast<std::size_t>(current)], shownLengths, [](contColumnLoads& fresh) {
        fresh.setOffsetX("0");
        fresh.setOffsetY("0");
    });
    buildList();
}

// Edits in the current slot are kept even if Save was not pressed. A refused check returns before
// writeForm, so the dialog stays open and the column is untouched.
void CDCoLoads::OnOK() {
    UpdateData(true);
    // A form that holds a load is checked as Save checks it, also in a slot
    // that was free; a form without a load is stored unchecked.
    if (formHoldsLoad() && (!describedForm() || !valuesTyped() || !formChecks())) return;
    writeForm();
    kel::copyLoadsBack(column, copies);
    EndDialog(platform::IDOK);
}

int runColumnLoadsDialog(contColumn& column) {
    CDCoLoads dialog(column);
    return dialog.DoModal();
}
