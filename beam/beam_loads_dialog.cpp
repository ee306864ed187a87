#include "beam/beam_loads_dialog.h"

#include "graphics/app_state.h"
#include "beam/cont_beam.h"
#include "member/load_input_checks.h"
#include "member/load_slots.h"
#include "member/sorted_list.h"
#include "codes/codes.h"
#include "core/global_data.h"
#include "core/input_checks.h"
#include "core/length.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "platform/dialog_input.h"
#include "platform/main_dialogs.h"
#include "project/project.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The index of a load type name among the beam's (0 when none matches).
int typeIndex(const std::string& name) {
    return std::max(0, kel::memberLoadType(name));
}

} // namespace

CDCBLoads::CDCBLoads(contBeam& beam)
    : SlotListDialog(IDD, "Additional Loads", {IDC_SLOTS, IDC_SAVE, IDC_DELETE}), beam(beam) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ruvizevo", "Additional_Loads.htm");
    // Done is OK.
    SetFormButtons(IDC_DONE, IDC_CANCEL, IDC_HELP);
    g_structureReady = 0;
}

CDCBLoads::~CDCBLoads() = default;

int CDCBLoads::message(const std::string& text) {
    return platform::messageBox(text, platform::applicationCaption(), platform::MB_OK);
}

int CDCBLoads::feetInch() const {
    return Units::architectural && Units::system == US ? 1 : 0;
}

std::string CDCBLoads::slotLine(int slot) const {
    contBeamLoads& l = *copies[static_cast<std::size_t>(slot)];
    return kel::loadSlotLine(l, slot, {}, {l.GetOffset()}, 1023);
}

void CDCBLoads::OnInitDialog() {
    kel::copyLoadsOut(beam, copies);
    current = 0;

    const int runMode = beam.PProject() ? beam.PProject()->GetProjectMode() : 0;
    kel::offerLoadCasesAndTypes(*this, IDC_CASE, IDC_TYPE, beam, runMode);

    fillSlotList();

    const Length length;
    SetDlgItemText(IDC_START_UNIT, length.abbr());
    SetDlgItemText(IDC_LENGTH_UNIT, length.abbr());
    SetDlgItemText(IDC_OFFSET_UNIT, length.abbr());
    showSlot();
}

void CDCBLoads::DoDataExchange(bool save) {
    DDX_Text(save, IDC_DESCRIPTION, description);
    DDX_CBString(save, IDC_CASE, loadCase);
    DDX_CBString(save, IDC_TYPE, loadType);
    kel::exchangeTexts(*this, save,
                       {{IDC_START, &startDistances},
                        {IDC_LENGTH, &loadLength},
                        {IDC_AT_START, &atStart},
                        {IDC_AT_END, &atEnd},
                        {IDC_OFFSET, &offset}});
}

void CDCBLoads::fillSlotList() {
    current = kel::fillLoadSlotList(
        *this, IDC_SLOTS, slotCount, [this](int k) { return slotLine(k); },
        [this](int k) { return kel::holdsLoad(*copies[static_cast<std::size_t>(k)]); });
    showSlot();
}

void CDCBLoads::showTypeState(int type) {
    const bool distributed = type == LOAD_UNIF || type == LOAD_LINR;
    EnableItem(IDC_LENGTH, distributed);
    std::string unit;
    if (distributed) {
        const Load perLength;
        unit = perLength.abbr();
    } else {
        const Force force;
        unit = force.abbr();
    }
    SetDlgItemText(IDC_AT_START_UNIT, unit);
    SetDlgItemText(IDC_AT_END_UNIT, unit);
    EnableItem(IDC_AT_END, type == LOAD_LINR);
}

void CDCBLoads::showSlot() {
    contBeamLoads& l = *copies[static_cast<std::size_t>(current)];
    const int type = l.GetType();
    double first = 0.0;
    double second = 0.0;
    if (type == LOAD_CONC) first = l.GetConc();
    if (type == LOAD_UNIF) first = l.GetUnif();
    if (type == LOAD_LINR) {
        first = l.GetLinrBeg();
        second = l.GetLinrEnd();
    }
    atStart = kel::loadValueText(first);
    atEnd = kel::loadValueText(second);
    kel::readLoadForm(l, formFields());
    offset = l.GetOffset();
    shownLengths.remember({startDistances, loadLength, offset});
    UpdateData(false);
    showTypeState(type);
    // A name the list does not offer leaves its selection as it was.
    if (const int at = FindString(IDC_CASE, -1, loadCase); at >= 0) SetCurSel(IDC_CASE, at);
    if (const int at = FindString(IDC_TYPE, -1, loadType); at >= 0) SetCurSel(IDC_TYPE, at);
    SetCurSel(IDC_SLOTS, current);
    SetFocusItem(IDC_DESCRIPTION);
}

void CDCBLoads::typeChanged() {
    UpdateData(true);
    if (!kel::changeLoadType(*copies[static_cast<std::size_t>(current)], loadType)) return;
    Length zero;
    startDistances.clear();
    loadLength = zero.createString();
    offset = loadLength;
    atStart = "0";
    atEnd = "0";
    UpdateData(false);
    showTypeState(typeIndex(loadType));
}

void CDCBLoads::OnFormNotify(int id, platform::Notify code) {
    using platform::Notify;
    if (id == IDC_TYPE && code == Notify::SelChange) {
        typeChanged();
        return;
    }
    if (code == Notify::EditChange &&
        (id == IDC_AT_START || id == IDC_LENGTH || id == IDC_AT_END || id == IDC_OFFSET))
        kel::limitDecimalsAfterPoint(*this, id, "0.0", 4);
}

bool CDCBLoads::formHoldsLoad() const {
    // A value that is no number ("O500", "nan") holds something to check:
    // read as 0 it would drop the load, or delete the one the slot held.
    const int type = typeIndex(loadType);
    if (type == LOAD_LINR) return !kel::loadValueTextIsZero(atStart) || !kel::loadValueTextIsZero(atEnd);
    return !kel::loadValueTextIsZero(atStart);
}

bool CDCBLoads::valuesTyped() {
    // An emptied value box would be stored as 0 and so drop the load: ask for
    // the value where it is missing. The end box counts for a linear load only
    // (it is disabled and shows 0 for the others).
    const bool linear = typeIndex(loadType) == LOAD_LINR;
    for (const auto& [id, text] : {std::pair{IDC_AT_START, "Please Enter The Load At Start"},
                                   std::pair{IDC_AT_END, "Please Enter The Load At End"}}) {
        if (id == IDC_AT_END && !linear) continue;
        if (!kel::loadTextIsBlank(GetDlgItemText(id))) continue;
        message(text);
        SetFocusItem(id);
        return false;
    }
    return true;
}

bool CDCBLoads::valueBoxEmptied() const {
    const bool linear = typeIndex(loadType) == LOAD_LINR;
    return kel::loadTextIsBlank(atStart) || (linear && kel::loadTextIsBlank(atEnd));
}

bool CDCBLoads::formChecks() {
    if (const std::string problem = kel::loadDescriptionProblem(description); !problem.empty()) {
        message(problem);
        SetFocusItem(IDC_DESCRIPTION);
        return false;
    }
    if (!valuesTyped()) return false;
    // The validators read copies of the texts: the form keeps the whole list.
    struct Length_ {
        int id;
        const std::string* text;
    };
    for (const Length_& c : {Length_{IDC_START, &startDistances}, Length_{IDC_OFFSET, &offset},
                             Length_{IDC_LENGTH, &loadLength}}) {
        const std::string copyOfText = *c.text;
        if (!kel::checkArchLengthListPtsString(copyOfText)) {
            SetFocusItem(c.id);
            return false;
        }
    }
    for (int id : {IDC_AT_START, IDC_AT_END}) {
        const std::string error = kel::loadValueProblem(id == IDC_AT_START ? "Load at Start" : "Load at End",
                                                        GetDlgItemText(id));
        if (!error.empty()) {
            message(error);
            SetFocusItem(id);
            return false;
        }
    }
    for (int id : {IDC_LENGTH, IDC_OFFSET}) {
        const std::string error = kel::singleValueTextError(GetDlgItemText(id));
        if (!error.empty()) {
            message(error);
            SetFocusItem(id);
            return false;
        }
    }
    const double first = std::atof(GetDlgItemText(IDC_AT_START).c_str());
    const double second = std::atof(GetDlgItemText(IDC_AT_END).c_str());
    if (std::fabs(first) > kel::loadValueBound || std::fabs(second) > kel::loadValueBound) {
        message(kel::loadValueBoundMessage);
        // The caret goes to the value the message speaks of.
        SetFocusItem(std::fabs(first) > kel::loadValueBound ? IDC_AT_START : IDC_AT_END);
        return false;
    }
    return true;
}

void CDCBLoads::writeForm() {
    contBeamLoads& l = *copies[static_cast<std::size_t>(current)];
    std::string starts, length, off;
    {
        const FullLengthTexts fullLengths;
        starts = shownLengths.exact(0, startDistances, l.GetLoadStart());
        length = shownLengths.exact(1, loadLength, l.GetLoadLength());
        off = shownLengths.exact(2, offset, l.GetOffset());
    }
    kel::writeLoadForm(l, {loadCase, loadType, description, starts, length});
    l.setOffset(off.c_str());
    kel::writeLoadValues(l, atStart, atEnd);
}

void CDCBLoads::OnSave() {
    UpdateData(true);
    if (!formChecks()) return;
    UpdateData(true);
    writeForm();
    fillSlotList();
}

void CDCBLoads::OnDelete() {
    // A cleared slot starts again as a new load does: a concentrated load in
    // case Dead, which every member offers.
    kel::clearLoadSlot(beam, *copies[static_cast<std::size_t>(current)], shownLengths,
                       [](contBeamLoads& fresh) { fresh.setOffset("0"); });
    fillSlotList();
}

void CDCBLoads::OnDone() {
    UpdateData(true);
    // A form that holds a load is checked as Save checks it, whether or not
    // its slot held one before; a form without a load is stored unchecked.
    // A load the slot holds whose value box was emptied is checked too: no
    // zero was typed, and storing one would drop the load without a word.
    const bool heldLoadEmptied = kel::holdsLoad(*copies[static_cast<std::size_t>(current)]) && valueBoxEmptied();
    if (formHoldsLoad() || heldLoadEmptied) {
        if (!formChecks()) return;
        UpdateData(true);
    }
    writeForm();
    kel::copyLoadsBack(beam, copies);
    g_structureReady = 1;
    platform::sendToMainWindow(platform::WM_REFRESH_PLOT_COMBO);
    EndDialog(platform::IDOK);
}

void CDCBLoads::OnCancel() {
    g_structureReady = 1;
    EndDialog(platform::IDCANCEL);
}

int runBeamLoadsDialog(contBeam& beam) {
    CDCBLoads dialog(beam);
    return dialog.DoModal();
}
