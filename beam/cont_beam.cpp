#include "beam/cont_beam.h"

#include "graphics/app_state.h"
#include "member/member_files.h"
#include "member/structure_block.h"
#include "codes/codes.h"
#include "core/c_number.h"
#include "core/global_data.h"
#include "core/input_checks.h"
#include "core/number_field.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/project.h"
#include "project/structure_files.h"
#include "project/text_lines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <functional>
#include <sstream>

namespace {

platform::Installed<BeamWindows> installedWindows;

// The defaults and wizard files are read and written as the column's are.
using kel::numberSetting;
using kel::textInto;
using kel::textSetting;
using kel::yesNoSetting;

} // namespace

BeamWindows* setBeamWindows(BeamWindows* windows) {
    return installedWindows.set(windows);
}

BeamWindows* installedBeamWindows() {
    return installedWindows.get();
}

// ---- Construction ------------------------------------------------------------

contBeam::contBeam(Project* p)
    : MemberStructure(p, "RUVIZEVO", "288", CASE_WNX, "Dimensional", "Douglas Fir-Larch", "Select Structural") {
    CopyFromDefault();
}

contBeam::~contBeam() = default;

// ---- Setters -------------------------------------------------------------------

void contBeam::SetBeamType(int t) {
    if (t >= 0 && t <= 2) beamType = t;
    // A grade beam rests on the ground: no building-code loads apply to it.
    if (beamType == BEAM_GRADE && codes) codes->SetBldgCode(3);
}

void contBeam::SetBeamType(const char* name) {
    const int t = kel::nameIndex(name, beamTypeNames, 3);
    if (t >= 0) beamType = t;
}

void contBeam::SetWizardBeamType(int t) {
    if (t >= 0 && t <= 2) wizardBeamType = t;
}

void contBeam::SetWizardBeamType(const char* name) {
    const int t = kel::nameIndex(name, wizardTypeNames, 3);
    if (t >= 0) wizardBeamType = t;
}

void contBeam::SetWizardBrgLen(const char* text) {
    wizardBrgLen.conv(kel::atofC(text ? text : ""));
}

int contBeam::AllowAreaLoads() {
    return std::fabs(static_cast<double>(spacing)) >= 0.0001 ? 1 : 0;
}

void contBeam::setData(int type, const char* descr, const char* lengthsText, const char* pointsText,
                       const char* widthsText, const char* spacingText, const char* eaveText, double riseValue,
                       double runValue, int leftFixed, int rightFixed, double subgrade) {
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    CheckState(beamType, type);
    CheckState(description, text(descr));
    CheckState(rise, riseValue);
    CheckState(run, runValue);
    checkLengthText([this] { return std::string(memberLengths.aconv()); }, lengthsText);
    checkLengthText([this] { return std::string(supportPoints.aconv()); }, pointsText);
    checkLengthText([this] { return std::string(supportWidths.aconv()); }, widthsText);
    checkLengthText([this] { return std::string(spacing.createString()); }, spacingText);
    checkLengthText([this] { return std::string(eaveHt.createString()); }, eaveText);
    CheckState(subgradeModulus.conv(), subgrade);
    CheckState(rightEndFixed, rightFixed);
    CheckState(leftEndFixed, leftFixed);

    SetBeamType(type);
    description = text(descr);
    setMemberLengthList(lengthsText);
    setSupportPointList(pointsText);
    setSupportWidthList(widthsText);
    SetBeamSpacing(spacingText);
    rise = riseValue;
    run = runValue;
    setEaveHt(eaveText);
    leftEndFixed = leftFixed;
    rightEndFixed = rightFixed;
    setSubGradeModulus(subgrade);
}

// ---- Structure block -------------------------------------------------------------

std::vector<kel::TwoWaySetting> contBeam::structureSettings() {
    return {textSetting("Description", description),
            {"BeamType", [this](std::ostream& out) { out << GetBeamName(); },
             [this](const char* v) {
                 bool known = false;
                 for (const char* name : beamTypeNames) known = known || kel::iequals(v, name);
                 if (!known) kel::refuseEntry(kel::FieldStatus::UnknownName);
                 SetBeamType(v);
             }},
            numberSetting("Rise", rise),
            {"Run", [this](std::ostream& out) { out << run; },
             [this](const char* v) {
                 double x = 0.0;
                 if (!kel::readEntryNumber(v, x)) return;
                 // A run of none (or one the model takes for none, or
                 // a negative one) puts the ridge millions of inches
                 // away and still solves: refused as the geometry
                 // dialog and the roof page refuse it.
                 if (x < minimumRun) {
                     kel::refuseEntry(kel::FieldStatus::OutOfRange,
                                      "it must be at least 0.0001, as a roof with no run gives no "
                                      "rafter to design");
                     return;
                 }
                 run = x;
             }},
            {"EaveHt", [this](std::ostream& out) { out << GetEaveHt(); },
             [this](const char* v) { if (kel::readEntryLength(v)) setEaveHt(v); }},
            {"SubGradeModulus", [this](std::ostream& out) { out << GetSubGradeModulus(); },
             [this](const char* v) { kel::readEntryNumberInto(v, [this](double x) { setSubGradeModulus(x); }); }},
            {"MemberLengths", [this](std::ostream& out) { out << GetMemberLengthList(); },
             [this](const char* v) { if (kel::readEntryLength(v, true)) setMemberLengthList(v); }},
            {"SupportPoints", [this](std::ostream& out) { out << GetSupportPointList(); },
             [this](const char* v) { if (kel::readEntryLength(v, true, false)) setSupportPointList(v); }},
            {"SupportWidths", [this](std::ostream& out) { out << GetSupportWidthList(); },
             [this](const char* v) { if (kel::readEntryLength(v, true)) setSupportWidthList(v); }},
            {"Spacing", [this](std::ostream& out) { out << GetBeamSpacing(); },
             [this](const char* v) { if (kel::readEntryLength(v)) SetBeamSpacing(v); }},
            yesNoSetting("LeftEndFixed", leftEndFixed),
            yesNoSetting("RightEndFixed", rightEndFixed)};
}

void contBeam::ReadTELKAN(std::istream& in, int& lineNumber) {
    // The beam rebuilds its model from its own fields: the block is skipped.
    kel::skipModelBlock(in, lineNumber);
}

// ---- Defaults and wizard files --------------------------------------------------

std::vector<kel::TwoWaySetting> contBeam::defaultSettings() {
    const auto lengths = [](const char* key, auto& list) -> kel::TwoWaySetting {
        return {key, [&list](std::ostream& out) { out << list.GetStringInternal(); }, textInto(list)};
    };
    return {textSetting("Description", description),
            {"BeamType", [this](std::ostream& out) { out << GetBeamName(); }, [this](const char* v) { SetBeamType(v); }},
            numberSetting("Rise", rise),
            numberSetting("Run", run),
            numberSetting("EaveHt", eaveHt),
            numberSetting("SubGradeModulus", subgradeModulus),
            lengths("MemberLengths", memberLengths),
            lengths("SupportPoints", supportPoints),
            lengths("SupportWidths", supportWidths),
            numberSetting("Spacing", spacing),
            yesNoSetting("LeftEndFixed", leftEndFixed),
            yesNoSetting("RightEndFixed", rightEndFixed)};
}

std::vector<kel::TwoWaySetting> contBeam::wizardSettings() {
    return {{"WizardBeamType", [this](std::ostream& out) { out << GetWizardBeamName(); },
             [this](const char* v) { SetWizardBeamType(v); }},
            numberSetting("WizardSpan1", wizardSpans[0]),
            numberSetting("WizardSpan2", wizardSpans[1]),
            numberSetting("WizardSpan3", wizardSpans[2]),
            numberSetting("WizardSpan4", wizardSpans[3]),
            numberSetting("WizardBrgLen", wizardBrgLen),
            yesNoSetting("WizardLeftCant", wizardLeftCant),
            yesNoSetting("WizardRightCant", wizardRightCant),
            numberSetting("WizardBeamSpacing", wizardSpacing),
            numberSetting("WizardDead", wizardDead),
            numberSetting("WizardLive", wizardLive),
            yesNoSetting("WizardEnterAdditional", wizardEnterAdditional),
            numberSetting("WizardRise", wizardRise),
            numberSetting("WizardRun", wizardRun)};
}

// ---- Wizard hand-off and edits ----------------------------------------------------

int contBeam::SetupFromWizards() {
    ReadWizardSettings();
    if (const GlobalData* names = PGlobal()) setDesignMode(names->GetMaterialName(MATL_TIMBER));
    if (!option(1)) makeNewDesignOption();

    BeamWindows* windows = installedWindows.get();
    if (windows) {
        const int ended = windows->runWizard(*this);
        // Cancel makes nothing: neither the beam nor the answers kept for
        // the next wizard.
        if (ended == platform::IDCANCEL) return 0;
        if (ended == platform::IDOK) windows->runLoads(*this);
    }

    g_structureReady = 1;
    CopyFromWizard();
    setup();
    if (windows) windows->invalidateView();
    WriteWizardSettings();
    return 1;
}

void contBeam::CopyFromWizard() {
    SetChanges();
    if ((designMode == MATL_TIMBER || designMode == MATL_ARBITRARY) ? option(1) == nullptr : true) {
        option(1);
        makeNewDesignOption();
    }
    if (DesignOption* o = option(1)) {
        o->SetDescription("Option 1");
        o->setColumnKx("1");
        o->setColumnKy("1");
        o->setColumnLx("");
        o->setColumnLy("");
        o->SetBotFlgBraceOpt(BRACE_AT_SUPPORTS);
        o->SetTopFlgBraceOpt(BRACE_FULL);
        if (auto* timber = dynamic_cast<TimberOption*>(o)) {
            timber->setTimberTypeName(wizardTimberType);
            timber->setTimberClassName(wizardTimberClass);
            timber->setTimberGradeName(wizardTimberGrade);
        }
        o->SetActive(1);
    }

    std::vector<double> span;
    for (const Length& l : wizardSpans)
        if (std::fabs(static_cast<double>(l)) >= 0.0001) span.push_back(static_cast<double>(l));
    const int n = static_cast<int>(span.size());
    double total = 0.0;
    for (double l : span) total += l;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", total);
    memberLengths = buffer;

    if (n == 1) wizardLeftCant = wizardRightCant = 0;
    if (n == 2 && wizardLeftCant) wizardRightCant = 0;

    double p = 0.0;
    int next = 0;
    if (wizardLeftCant && n > 0) p = span[static_cast<std::size_t>(next++)];
    std::snprintf(buffer, sizeof buffer, "%g", p);
    std::string points = buffer;
    for (; next < n; ++next) {
        if (next == n - 1 && wizardRightCant) break;
        p += span[static_cast<std::size_t>(next)];
        std::snprintf(buffer, sizeof buffer, ",%g", p);
        points += buffer;
    }
    supportPoints = points;
    std::snprintf(buffer, sizeof buffer, "%d@%g", n + 1 - (wizardLeftCant == 1) - (wizardRightCant == 1),
                  static_cast<double>(wizardBrgLen));
    supportWidths = buffer;

    leftEndFixed = rightEndFixed = 0;
    clearWizardCodeLoads();
    codes->setPatternLive(1);
    codes->setUseLLReduction(0);
    codes->setPatternPerCent(100);
    codes->setLoadsActDown(1);
    codes->clearCombinations();

    auto* timber = dynamic_cast<TimberOption*>(option(1));
    switch (wizardBeamType) {
    case WIZARD_QUICK:
        beamType = BEAM_FLOOR;
        spacing = 0.0;
        spacing.text.clear();
        if (timber) timber->setIsRepetitiveUse(0);
        break;
    case WIZARD_FLOOR:
        beamType = BEAM_FLOOR;
        spacing = wizardSpacing;
        if (timber) timber->setIsRepetitiveUse(1);
        codes->setPostCompDead(wizardDead.conv());
        codes->setFloor(wizardLive.conv());
        break;
    case WIZARD_ROOF:
        beamType = BEAM_ROOF;
        spacing = wizardSpacing;
        if (timber) timber->setIsRepetitiveUse(1);
        rise = wizardRise;
        run = wizardRun;
        codes->setPostCompDead(wizardDead.conv());
        codes->setRoof(wizardLive.conv());
        break;
    default:
        break;
    }
    reportSwitches->setOptions(0, 0, 0, LC_NONE, LC_NONE, DC_NONE);
}

void contBeam::processRightMouseButtonUp(int plotMode) {
    if (plotMode == PLOT_LOAD && installedWindows.get()) g_structureReady = 1;
    structure_windows::editFromView(*this, installedWindows.get(), plotMode);
}
