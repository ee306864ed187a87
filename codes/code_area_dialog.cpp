/*
 * Lets the user pick a building code and edit the postal code, area loads and load switches of a
 * structure. Opening copies the values from the structure's Codes object into members and boxes,
 * edits flow back into the members, and OK checks them and stores everything in one setData call.
 * Nested dialogs apply their own data as soon as they are accepted, so cancelling this dialog
 * afterwards does not undo them. The current postal code is also kept in g_postalCode, which
 * follows the box while the user types.
 */
#include "codes/code_area_dialog.h"

#include "codes/code_parameter_dialogs.h"
#include "codes/codes.h"
#include "codes/load_comb_dialog.h"
#include "codes/postal_values_dialog.h"
#include "core/units.h"
#include "platform/dialog_input.h"
#include "platform/main_dialogs.h"
#include "project/project.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A whole number text of a box that takes digits only; false when it holds none.
bool wholeNumber(const std::string& text, unsigned long& value) {
    // The digit loop below would pass an empty text, so it is refused here. On false, value keeps
    // what it held.
    if (text.empty()) return false;
    // Signs, blanks and decimal points fail too: "-5" and "1.5" are both refused.
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::strtoul(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

CDlgCodes::CDlgCodes(StructureLink structure) : Dialog(IDD, "Code and Area Loads"), structure(structure) {
    SetDefaultAnswer(platform::IDCANCEL);
    SetHelpTopic("ptoxhelp", "General_Information.htm");
}

void CDlgCodes::DoDataExchange(bool save) {
    // The member is the button's position in the group, so IDC_UBC is 0 and IDC_USER is 3, the
    // value the rest of the dialog tests for.
    DDX_Radio(save, IDC_UBC, IDC_USER, buildingCode);
    kel::exchangeTexts(*this, save, {{IDC_POSTAL, &postalText}, {IDC_PERCENT, &percentText}});
    kel::exchangeChecks(*this, save,
                        {{IDC_PATTERN, &patternLive},
                         {IDC_ACT_DOWN, &actDown},
                         {IDC_SELF_WEIGHT, &selfWeight},
                         {IDC_LL_REDUCTION, &llReduction},
                         {IDC_SAVE_DEFAULT, &saveAsDefault}});
    // One index links loadBoxes, loads and shownValues: 0 snow, 1 wind, 2 construction, 3 dead, 4
    // floor live, 5 roof live. Reordering one means reordering them all.
    for (int i = 0; i < 6; ++i) DDX_Text(save, loadBoxes[i], loads[i]);
}

void CDlgCodes::showLoads(const double values[6]) {
    // The exchange takes nothing from a box that still holds its loaded text,
    // so the members take the loaded texts themselves.
    for (int i = 0; i < 6; ++i) {
        kel::setTrimmedItemText(*this, kel::fourDecimals(values[i]), loadBoxes[i]);
        loads[i] = GetDlgItemText(loadBoxes[i]);
        shownValues[i] = values[i];
    }
}

void CDlgCodes::OnInitDialog() {
    AddRadioGroup(IDC_UBC, IDC_USER);
    Codes* c = structure.PCode();
    if (!c) return;
    // Filling the boxes can raise edit notifications; while this is 0, OnNotify leaves the load
    // boxes alone.
    initialised = 0;
    const double values[6] = {c->GetUserSnow(), c->GetUserWind(), c->GetConstruction(),
                              c->GetPostCompDead(), c->GetFloor(), c->GetRoof()};
    showLoads(values);
    // These two have no box here. They are only carried along so that OnOK can hand them back
    // unchanged.
    preCompDead = c->GetPreCompDead();
    preCompConstruction = c->GetPreCompConstruction();
    buildingCode = c->GetBldgCode();
    postalText = std::to_string(c->GetPostalCode());
    g_postalCode = static_cast<long>(c->GetPostalCode());
    patternLive = static_cast<int>(c->GetPatternLive());
    percentText = std::to_string(c->GetPatternPerCent());
    actDown = c->GetLoadsActDown();
    selfWeight = c->GetInclSelfWt();
    llReduction = static_cast<int>(c->GetUseLLReduction());
    saveAsDefault = 0;
    initialised = 1;
    UpdateData(false);

    for (int id : unitLabels) SetDlgItemText(id, Pressure().abbr());

    if (!structure.AllowCodeInput()) {
        // Without code input only the user-defined choice remains. Just the member changes here;
        // the UpdateData(false) at the end moves the radio button.
        buildingCode = 3;
        for (int id : {IDC_UBC, IDC_BOCA, IDC_SBCCI, IDC_LL_REDUCTION}) EnableItem(id, false);
    }
    if (!structure.AllowAreaLoads()) {
        const double zeros[6] = {};
        // The zeros also replace shownValues, so OK stores 0 for all six loads of such a
        // structure.
        showLoads(zeros);
        UpdateData(false);
        for (int id : loadBoxes) EnableItem(id, false);
        EnableItem(IDC_LL_REDUCTION, false);
    }
    if (buildingCode == 3) {
        enterUserDefined();
    } else {
        EnableItem(IDC_POSTAL, true);
        EnableItem(IDC_SNOW, false);
        EnableItem(IDC_WIND, false);
        EnableItem(IDC_COMBINATIONS, false);
        EnableItem(IDC_CODES, true);
    }
    UpdateData(false);
    LimitText(IDC_PERCENT, 3);
    LimitText(IDC_POSTAL, 5);
}

void CDlgCodes::enterUserDefined() {
    EnableItem(IDC_POSTAL, false);
    // Runs after the load boxes may have been disabled, so without this test snow and wind would
    // be enabled again.
    if (structure.AllowAreaLoads()) {
        EnableItem(IDC_SNOW, true);
        EnableItem(IDC_WIND, true);
    }
    EnableItem(IDC_COMBINATIONS, true);
    EnableItem(IDC_CODES, false);
}

void CDlgCodes::afterNestedApply(int changesBefore) {
    // An accepted dialog that changed nothing leaves the count equal, and the existing solution is
    // kept.
    if (structure.changeCount() > changesBefore) {
        structure.DeleteSolution();
        structure.setup();
    }
}

template <class DialogT> void CDlgCodes::runNested() {
    // Must be taken before the dialog runs, so that whatever it changes counts as new.
    const int before = structure.changeCount();
    DialogT dialog(structure);
    if (dialog.DoModal() != platform::IDOK) return;
    dialog.ApplyData();
    afterNestedApply(before);
}

// Only switches the controls and opens the parameters of the clicked code. The choice itself
// reaches the structure in OnOK, and cancelling the parameter dialog does not move the radio
// button back.
void CDlgCodes::codeClicked(int id) {
    if (!structure.AllowCodeInput()) return;
    EnableItem(IDC_POSTAL, true);
    EnableItem(IDC_CODES, true);
    EnableItem(IDC_SNOW, false);
    EnableItem(IDC_WIND, false);
    EnableItem(IDC_COMBINATIONS, false);
    if (id == IDC_UBC) runNested<CDUBC>();
    if (id == IDC_BOCA) runNested<CDBOCA>();
    if (id == IDC_SBCCI) runNested<CDSBCCI>();
}

void CDlgCodes::OnCommand(int id) {
    switch (id) {
    case IDC_UBC:
    case IDC_BOCA:
    case IDC_SBCCI: codeClicked(id); break;
    case IDC_USER: enterUserDefined(); break;
    case IDC_CODES: {
        // The postal values are the program's, not the structure's: a change
        // counts nothing, but a solution that used the old values is stale.
        Codes* c = structure.PCode();
        // Both arrays start at zero, so an entry the lookup does not write compares as equal.
        double before[6] = {};
        if (c) c->GetZipInfo(static_cast<unsigned long>(g_postalCode), before[0], before[1], before[2], before[3],
                             before[4], before[5]);
        CDEditPostal dialog(structure);
        if (dialog.DoModal() != platform::IDOK) break;
        if (dialog.ApplyData() == 1 && c) {
            double after[6] = {};
            c->GetZipInfo(static_cast<unsigned long>(g_postalCode), after[0], after[1], after[2], after[3], after[4],
                          after[5]);
            bool differs = false;
            // One of the six values moving by 0.0001 or more is enough; a difference of 0.00005
            // counts as none.
            for (int i = 0; i < 6; ++i) differs = differs || std::abs(after[i] - before[i]) >= 0.0001;
            if (differs) {
                structure.DeleteSolution();
                structure.setup();
            }
        }
        break;
    }
    case IDC_COMBINATIONS: runNested<CDLoadComb>(); break;
    default: break;
    }
}

void CDlgCodes::OnNotify(int id, platform::Notify code) {
    if (code != platform::Notify::EditChange) return;
    if (id == IDC_POSTAL) {
        UpdateData(true);
        unsigned long postal = 0;
        // Runs on each keystroke, so typing 12345 passes through 1, 12, 123 and 1234. An emptied
        // box leaves the last number in place.
        if (wholeNumber(postalText, postal)) g_postalCode = static_cast<long>(postal);
        return;
    }
    for (int box : loadBoxes) {
        if (box != id) continue;
        if (!initialised) return;
        // Masking comes before the exchange, so that loads takes the text as the mask left it.
        kel::maskNumericEdit(*this, id, "0.0", 7, 5);
        UpdateData(true);
        return;
    }
}

// All checks come before setData, so a refused entry leaves the stored codes untouched and the
// dialog open.
void CDlgCodes::OnOK() {
    UpdateData(true);
    unsigned long postal = 0;
    unsigned long percent = 0;
    // An empty box holds no number: it is refused like a number out of range.
    if (!wholeNumber(postalText, postal)) {
        platform::messageBox("Please enter an integer.", platform::applicationCaption(), platform::MB_OK);
        return SetFocusItem(IDC_POSTAL);
    }
    if (!wholeNumber(percentText, percent)) {
        platform::messageBox("Please enter value between 0 to 100", platform::applicationCaption(), platform::MB_OK);
        return SetFocusItem(IDC_PERCENT);
    }
    // The digit test above lets 250 through; this is the check that stops it.
    if (kel::checkEditRangeFixed(*this, IDC_PERCENT, 0, 100)) return;
    Codes* c = structure.PCode();
    if (!c) return;
    const auto value = [this](int i) {
        const int box = loadBoxes[i];
        // A stored 1.91524 shows as 1.9152. Left alone it goes back as 1.91524; parsing the text
        // would store 1.9152 and count as a change.
        if (IsItemUnchanged(box) && loads[i] == GetLoadedText(box)) return shownValues[i];
        // An emptied box gives 0.
        return std::atof(loads[i].c_str());
    };
    // The design-code choices are not shown here: they are handed back as
    // they stand, so that an untouched OK counts no change.
    c->setData(c->GetSteelCode(), c->GetAlumCode(), c->GetTimberCode(), c->GetConcreteCode(), c->GetMasonryCode(),
               buildingCode, static_cast<long>(postal), patternLive, static_cast<double>(percent), actDown, selfWeight,
               llReduction, preCompConstruction, value(2), preCompDead, value(3), value(5), value(4), value(0),
               value(1));
    // Comes after setData, so the project's defaults are copied from the values just stored.
    if (saveAsDefault) {
        Project* project = structure.PProject();
        if (Codes* defaults = project ? project->PCode() : nullptr) defaults->CopyCore(c);
    }
    // Sent once the codes are stored, so that a handler reading them finds the new values.
    platform::sendToMainWindow(platform::WM_CODES_APPLIED);
    EndDialog(platform::IDOK);
}
