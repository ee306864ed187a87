#include "codes/code_parameter_dialogs.h"

#include "codes/code_input_limits.h"
#include "codes/codes.h"
#include "core/units.h"
#include "platform/dialog_input.h"
#include "project/project.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

CodeParameterDialog::CodeParameterDialog(int templateId, const char* caption, StructureLink structure, Code code,
                                         const Ids& ids)
    : Dialog(templateId, caption), structure(structure), code(code), id(ids) {
    SetDefaultAnswer(platform::IDCANCEL);
    switch (code) {
    case Code::UBC: SetHelpTopic("ptoxhelp", "Uniform_Building_Code.htm"); break;
    case Code::BOCA: SetHelpTopic("ptoxhelp", "BOCA_Code.htm"); break;
    default: SetHelpTopic("ptoxhelp", "SBCCI_Code.htm"); break;
    }
}

const CodeParameterDialog::Ids CDUBC::idsOf{
    .exposure = {IDC_EXPOSURE_B, IDC_EXPOSURE_C, IDC_EXPOSURE_D, 0},
    .windI = IDC_WIND_IMPORTANCE, .windSpeed = IDC_WIND_SPEED, .windOpen = IDC_WIND_OPEN, .snow = IDC_SNOW,
    // UBC's window has no snow factors.
    .snowCe = 0, .snowCt = 0, .snowI = 0, .conc = IDC_CONCENTRATED_LOAD, .garage = IDC_GARAGE, .usePostal = IDC_ALWAYS_USE_POSTAL,
    .speedUnit = IDC_WIND_SPEED_UNIT, .snowUnit = IDC_SNOW_UNIT, .concUnit = IDC_CONCENTRATED_LOAD_UNIT};

namespace {

// The ids of a code window with four exposure categories and the snow factors
// (BOCA and SBCCI), named alike in both.
template <class CodeWindow>
constexpr CodeParameterDialog::Ids fullIds() {
    using C = CodeWindow;
    return {.exposure = {C::IDC_EXPOSURE_A, C::IDC_EXPOSURE_B, C::IDC_EXPOSURE_C, C::IDC_EXPOSURE_D},
            .windI = C::IDC_WIND_IMPORTANCE, .windSpeed = C::IDC_WIND_SPEED, .windOpen = C::IDC_WIND_OPEN,
            .snow = C::IDC_SNOW, .snowCe = C::IDC_SNOW_EXPOSURE, .snowCt = C::IDC_SNOW_THERMAL,
            .snowI = C::IDC_SNOW_IMPORTANCE, .conc = C::IDC_CONCENTRATED_LOAD, .garage = C::IDC_GARAGE,
            .usePostal = C::IDC_ALWAYS_USE_POSTAL, .speedUnit = C::IDC_WIND_SPEED_UNIT, .snowUnit = C::IDC_SNOW_UNIT,
            .concUnit = C::IDC_CONCENTRATED_LOAD_UNIT};
}

} // namespace

const CodeParameterDialog::Ids CDBOCA::idsOf = fullIds<CDBOCA>();
const CodeParameterDialog::Ids CDSBCCI::idsOf = fullIds<CDSBCCI>();

CDUBC::CDUBC(StructureLink structure) : CodeParameterDialog(IDD, "UBC Code Parameters", structure, Code::UBC, idsOf) {}
CDBOCA::CDBOCA(StructureLink structure)
    : CodeParameterDialog(IDD, "BOCA Code Parameters", structure, Code::BOCA, idsOf) {}
CDSBCCI::CDSBCCI(StructureLink structure)
    : CodeParameterDialog(IDD, "SBCCI Code Parameters", structure, Code::SBCCI, idsOf) {}

void CodeParameterDialog::DoDataExchange(bool save) {
    DDX_Text(save, id.windI, windIText);
    DDX_Text(save, id.windSpeed, windSpeedText);
    DDX_Text(save, id.snow, snowText);
    if (hasSnowFactors()) {
        DDX_Text(save, id.snowCe, snowCeText);
        DDX_Text(save, id.snowCt, snowCtText);
        DDX_Text(save, id.snowI, snowIText);
    }
    DDX_Text(save, id.conc, concText);
    // The exposure buttons are not numbered in the order of their
    // categories: the group is exchanged button by button.
    for (int i = 0; i < 4 && id.exposure[i] != 0; ++i) {
        if (!save)
            CheckDlgButton(id.exposure[i], i == exposure ? 1 : 0);
        else if (IsDlgButtonChecked(id.exposure[i]))
            exposure = i;
    }
    kel::exchangeChecks(*this, save,
                        {{id.windOpen, &windOpen},
                         {id.garage, &garage},
                         {id.usePostal, &usePostal},
                         {IDC_SAVE_DEFAULT, &saveAsDefault}});
}

void CodeParameterDialog::OnInitDialog() {
    Codes* c = structure.PCode();
    if (!c) return;
    initialised = 0;
    // The three codes keep the same parameters; the snow factors are shown
    // only for the codes that have them.
    NationalCode* n = code == Code::UBC    ? static_cast<NationalCode*>(c->PUBC())
                      : code == Code::BOCA ? static_cast<NationalCode*>(c->PBOCA())
                                           : static_cast<NationalCode*>(c->PSBCCI());
    const double speed = n->windSpeed.conv(), snow = n->snow.conv(), conc = n->concForce.conv(),
                 windI = n->windI, ce = n->snowCe, ct = n->snowCt, snowI = n->snowI;
    exposure = static_cast<int>(n->exposureCat);
    windOpen = n->windOpen, garage = n->isGarage, usePostal = n->usePostal;
    const int switches[] = {exposure, windOpen, garage, usePostal};
    kel::setTrimmedItemText(*this, kel::fourDecimals(windI), id.windI);
    kel::setTrimmedItemText(*this, kel::fourDecimals(speed), id.windSpeed);
    kel::setTrimmedItemText(*this, kel::fourDecimals(snow), id.snow);
    if (hasSnowFactors()) {
        kel::setTrimmedItemText(*this, kel::fourDecimals(ce), id.snowCe);
        kel::setTrimmedItemText(*this, kel::fourDecimals(ct), id.snowCt);
        kel::setTrimmedItemText(*this, kel::fourDecimals(snowI), id.snowI);
    }
    kel::setTrimmedItemText(*this, kel::fourDecimals(conc), id.conc);
    loadedValues = {{id.windI, windI}, {id.windSpeed, speed}, {id.snow, snow}, {id.conc, conc}};
    if (hasSnowFactors()) {
        loadedValues[id.snowCe] = ce;
        loadedValues[id.snowCt] = ct;
        loadedValues[id.snowI] = snowI;
    }
    // The exchange takes nothing from a box that still holds its loaded
    // text, so the members take the loaded texts themselves.
    windIText = GetDlgItemText(id.windI);
    windSpeedText = GetDlgItemText(id.windSpeed);
    snowText = GetDlgItemText(id.snow);
    if (hasSnowFactors()) {
        snowCeText = GetDlgItemText(id.snowCe);
        snowCtText = GetDlgItemText(id.snowCt);
        snowIText = GetDlgItemText(id.snowI);
    }
    concText = GetDlgItemText(id.conc);
    // The trimmed texts exchanged the (still unchecked) switches back: take
    // the code's values again.
    exposure = switches[0], windOpen = switches[1], garage = switches[2], usePostal = switches[3];
    saveAsDefault = 0;
    initialised = 1;
    UpdateData(false);

    SetDlgItemText(id.speedUnit, Velocity().abbr());
    SetDlgItemText(id.snowUnit, Pressure().abbr());
    SetDlgItemText(id.concUnit, Force().abbr());
    // A loaded force longer than the box's usual seven characters stays whole.
    if (code == Code::UBC) LimitText(id.conc, std::max<int>(7, static_cast<int>(concText.size())));
}

bool CodeParameterDialog::filterOf(int box, int& integerDigits, int& fractionLength) const {
    fractionLength = 4;
    if (box == id.windI)
        integerDigits = code == Code::UBC ? 2 : 3;
    else if (box == id.windSpeed || box == id.snow)
        integerDigits = 3;
    else if (hasSnowFactors() && (box == id.snowCe || box == id.snowCt || box == id.snowI))
        integerDigits = 2;
    else if (box == id.conc)
        integerDigits = 5;
    else
        return false;
    return true;
}

void CodeParameterDialog::OnNotify(int box, platform::Notify notify) {
    if (notify != platform::Notify::EditChange || !initialised) return;
    int integerDigits = 0;
    int fractionLength = 0;
    if (!filterOf(box, integerDigits, fractionLength)) return;
    kel::maskNumericEdit(*this, box, "0.0", integerDigits, fractionLength);
    UpdateData(true);
}

void CodeParameterDialog::OnCommand(int box) {
    for (int i = 0; i < 4 && id.exposure[i] != 0; ++i) {
        if (id.exposure[i] != box) continue;
        // A click chooses this category and clears the others.
        exposure = i;
        for (int j = 0; j < 4 && id.exposure[j] != 0; ++j) CheckDlgButton(id.exposure[j], j == i ? 1 : 0);
    }
}

bool CodeParameterDialog::refuse(int box, const std::string& message) {
    // Checked whether or not the user touched the box: it is what is stored.
    if (message.empty()) return false;
    platform::messageBox(message, platform::applicationCaption(), platform::MB_OK);
    SetFocusItem(box);
    return true;
}

void CodeParameterDialog::OnOK() {
    using kel::RangeText;
    UpdateData(true);
    const RangeText precision = code == Code::SBCCI ? RangeText::FourDecimals : RangeText::ThreeDecimals;
    const auto value = [this](int box) { return kel::boxNumber(GetDlgItemText(box)); };
    if (code == Code::UBC) {
        if (refuse(id.windI, kel::ubcWindImportanceMessage(value(id.windI)))) return;
    } else if (kel::checkEditRange(*this, id.windI, 0.8, 1.2, precision)) {
        return;
    }
    if (refuse(id.windSpeed, kel::windSpeedLimitMessage(value(id.windSpeed)))) return;
    if (refuse(id.snow, kel::snowLoadLimitMessage(value(id.snow)))) return;
    if (hasSnowFactors()) {
        if (kel::checkEditRange(*this, id.snowCe, 0.7, 1.3, precision)) return;
        if (kel::checkEditRange(*this, id.snowCt, 0.83, 1.2, precision)) return;
        if (kel::checkEditRange(*this, id.snowI, 0.8, 1.2, precision)) return;
    }
    if (refuse(id.conc, kel::concentratedLoadLimitMessage(value(id.conc)))) return;
    UpdateData(true);
    EndDialog(platform::IDOK);
}

double CodeParameterDialog::boxValue(int box, const std::string& text) const {
    const auto held = loadedValues.find(box);
    if (held != loadedValues.end() && IsItemUnchanged(box) && text == GetLoadedText(box)) return held->second;
    return kel::boxNumber(text);
}

void CodeParameterDialog::ApplyData() {
    Codes* c = structure.PCode();
    if (!c) return;
    const double windIValue = boxValue(id.windI, windIText), speedValue = boxValue(id.windSpeed, windSpeedText),
                 snowValue = boxValue(id.snow, snowText), concValue = boxValue(id.conc, concText);
    const auto e = static_cast<unsigned>(std::max(exposure, 0));
    const char* name = "UBC";
    switch (code) {
    case Code::UBC:
        c->setUBCData(e, windIValue, speedValue, snowValue, concValue, garage, windOpen, usePostal);
        break;
    case Code::BOCA:
    case Code::SBCCI: {
        // The two codes with snow factors take the same values.
        const bool boca = code == Code::BOCA;
        name = boca ? "BOCA" : "SBCCI";
        const auto setData = boca ? &Codes::setBOCAData : &Codes::setSBCCIData;
        (c->*setData)(e, windIValue, speedValue, snowValue, boxValue(id.snowCe, snowCeText),
                      boxValue(id.snowCt, snowCtText), boxValue(id.snowI, snowIText), garage, concValue,
                      windOpen, usePostal);
        break;
    }
    }
    if (saveAsDefault) {
        Project* project = structure.PProject();
        if (Codes* defaults = project ? project->PCode() : nullptr) defaults->Copy(c, name);
    }
}
