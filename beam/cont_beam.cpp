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
using kel::applySetting;
using kel::numberInto;
using kel::plainStream;
using kel::readSettingsFile;
using kel::textInto;
using kel::writeSettingsFile;
using kel::yesNoInto;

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

bool contBeam::readStructureLine(const char* key, const char* value) {
    return applySetting(key, value,
                        {{"Description", textInto(description)},
                         {"BeamType",
                          [this](const char* v) {
                              bool known = false;
                              for (const char* name : beamTypeNames) known = known || kel::iequals(v, name);
                              if (!known) kel::refuseEntry(kel::FieldStatus::UnknownName);
                              SetBeamType(v);
                          }},
                         {"Rise", numberInto(rise)},
                         {"Run",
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
                         {"EaveHt", [this](const char* v) { if (kel::readEntryLength(v)) setEaveHt(v); }},
                         {"SubGradeModulus",
                          [this](const char* v) {
                              kel::readEntryNumberInto(v, [this](double x) { setSubGradeModulus(x); });
                          }},
                         {"MemberLengths",
                          [this](const char* v) { if (kel::readEntryLength(v, true)) setMemberLengthList(v); }},
                         {"SupportPoints",
                          [this](const char* v) { if (kel::readEntryLength(v, true, false)) setSupportPointList(v); }},
                         {"SupportWidths",
                          [this](const char* v) { if (kel::readEntryLength(v, true)) setSupportWidthList(v); }},
                         {"Spacing", [this](const char* v) { if (kel::readEntryLength(v)) SetBeamSpacing(v); }},
                         {"LeftEndFixed", yesNoInto(leftEndFixed)},
                         {"RightEndFixed", yesNoInto(rightEndFixed)}});
}

void contBeam::writeStructureLines(std::ostream& out) {
    out << "Description=" << description << "\n";
    out << "BeamType=" << GetBeamName() << "\n";
    out << "Rise=" << rise << "\n";
    out << "Run=" << run << "\n";
    out << "EaveHt=" << GetEaveHt() << "\n";
    out << "SubGradeModulus=" << GetSubGradeModulus() << "\n";
    out << "MemberLengths=" << GetMemberLengthList() << "\n";
    out << "SupportPoints=" << GetSupportPointList() << "\n";
    out << "SupportWidths=" << GetSupportWidthList() << "\n";
    out << "Spacing=" << GetBeamSpacing() << "\n";
    out << "LeftEndFixed=" << kel::isYes(leftEndFixed) << "\n";
    out << "RightEndFixed=" << kel::isYes(rightEndFixed) << "\n";
}

void contBeam::ReadTELKAN(std::istream& in, int& lineNumber) {
    // The beam rebuilds its model from its own fields: the block is skipped.
    kel::skipModelBlock(in, lineNumber);
}

// ---- Defaults and wizard files --------------------------------------------------

void contBeam::CopyToDefault() {
    std::ostringstream out = plainStream();
    out << "Description=" << description << "\n";
    out << "BeamType=" << GetBeamName() << "\n";
    out << "Rise=" << rise << "\n";
    out << "Run=" << run << "\n";
    out << "EaveHt=" << static_cast<double>(eaveHt) << "\n";
    out << "SubGradeModulus=" << static_cast<double>(subgradeModulus) << "\n";
    out << "MemberLengths=" << memberLengths.GetStringInternal() << "\n";
    out << "SupportPoints=" << supportPoints.GetStringInternal() << "\n";
    out << "SupportWidths=" << supportWidths.GetStringInternal() << "\n";
    out << "Spacing=" << static_cast<double>(spacing) << "\n";
    out << "LeftEndFixed=" << kel::isYes(leftEndFixed) << "\n";
    out << "RightEndFixed=" << kel::isYes(rightEndFixed) << "\n";
    writeDefaults(out);
}

void contBeam::CopyFromDefault() {
    readDefaults([this](const char* key, const char* value) {
        return applySetting(key, value,
                            {{"Description", textInto(description)},
                             {"BeamType", [this](const char* v) { SetBeamType(v); }},
                             {"Rise", numberInto(rise)},
                             {"Run", numberInto(run)},
                             {"EaveHt", numberInto(eaveHt)},
                             {"SubGradeModulus", numberInto(subgradeModulus)},
                             {"Spacing", numberInto(spacing)},
                             {"MemberLengths", textInto(memberLengths)},
                             {"SupportPoints", textInto(supportPoints)},
                             {"SupportWidths", textInto(supportWidths)},
                             {"LeftEndFixed", yesNoInto(leftEndFixed)},
                             {"RightEndFixed", yesNoInto(rightEndFixed)}});
    });
}

void contBeam::WriteWizardSettings() {
    std::ostringstream out = plainStream();
    out << "WizardBeamType=" << GetWizardBeamName() << "\n";
    for (int i = 0; i < 4; ++i)
        out << "WizardSpan" << i + 1 << "=" << static_cast<double>(wizardSpans[static_cast<std::size_t>(i)])
            << "\n";
    out << "WizardBrgLen=" << static_cast<double>(wizardBrgLen) << "\n";
    out << "WizardLeftCant=" << kel::isYes(wizardLeftCant) << "\n";
    out << "WizardRightCant=" << kel::isYes(wizardRightCant) << "\n";
    out << "WizardBeamSpacing=" << static_cast<double>(wizardSpacing) << "\n";
    out << "WizardDead=" << static_cast<double>(wizardDead) << "\n";
    out << "WizardLive=" << static_cast<double>(wizardLive) << "\n";
    out << "WizardEnterAdditional=" << kel::isYes(wizardEnterAdditional) << "\n";
    out << "WizardRise=" << wizardRise << "\n";
    out << "WizardRun=" << wizardRun << "\n";
    writeWizardAnswers(out);
}

void contBeam::ReadWizardSettings() {
    readWizardAnswers([this](const char* key, const char* value) {
        return applySetting(key, value,
                            {{"WizardSpan1", numberInto(wizardSpans[0])},
                             {"WizardSpan2", numberInto(wizardSpans[1])},
                             {"WizardSpan3", numberInto(wizardSpans[2])},
                             {"WizardSpan4", numberInto(wizardSpans[3])},
                             {"WizardBeamType", [this](const char* v) { SetWizardBeamType(v); }},
                             {"WizardBrgLen", numberInto(wizardBrgLen)},
                             {"WizardBeamSpacing", numberInto(wizardSpacing)},
                             {"WizardDead", numberInto(wizardDead)},
                             {"WizardLive", numberInto(wizardLive)},
                             {"WizardRise", numberInto(wizardRise)},
                             {"WizardRun", numberInto(wizardRun)},
                             {"WizardLeftCant", yesNoInto(wizardLeftCant)},
                             {"WizardRightCant", yesNoInto(wizardRightCant)},
                             {"WizardEnterAdditional", yesNoInto(wizardEnterAdditional)}});
    });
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
