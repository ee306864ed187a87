#include "beam/cont_beam.h"

#include "app/graphics/app_state.h"
#include "codes/codes.h"
#include "core/c_number.h"
#include "core/global_data.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "design/timber_option.h"
#include "model/design_option.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/project.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <sstream>
#include <strings.h>

namespace {

BeamWindows* installedWindows = nullptr;

// Stored texts of a list or a number as the defaults and wizard files keep
// them: raw internal values, "." decimals whatever the user's locale.
std::ostringstream plainStream() {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

// Reads key=value lines of a defaults or wizard file whole; a line that
// starts with '#' or holds no '=' is skipped, blanks after '=' are dropped.
// False when the file cannot be opened.
template <typename Handler> bool readSettingsFile(const std::string& path, Handler handle) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        std::size_t start = equals + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        handle(key.c_str(), line.c_str() + start);
    }
    return true;
}

// Writes the file whole or not at all; a failure is reported with its name.
void writeSettingsFile(const std::string& path, const std::string& text) {
    if (!platform::writeFileAtomically(path, text)) create_error(path);
}

bool is(const char* key, const char* name) {
    return strcasecmp(key, name) == 0;
}

} // namespace

BeamWindows* setBeamWindows(BeamWindows* windows) {
    BeamWindows* previous = installedWindows;
    installedWindows = windows;
    return previous;
}

// ---- Construction ------------------------------------------------------------

contBeam::contBeam(Project* p) : Structure(p) {
    description = "No Name";
    reportSwitches = std::make_unique<Reports>(this);
    for (auto& slot : loads) slot = std::make_unique<contBeamLoads>(this);

    topLoadCase = CASE_WNX;
    GetLoadCaseNameList();
    loadTypeNames.clear();
    if (const GlobalData* names = PGlobal())
        for (int t = 0; t < 3; ++t) loadTypeNames.push_back(names->GetLoadTypeName(static_cast<LoadTypes>(t)));
    loadTypeNames.push_back(nullptr);

    CopyFromDefault();
}

contBeam::~contBeam() {
    reportSwitches.reset();
    for (auto& slot : loads) slot.reset();
}

// ---- Setters -------------------------------------------------------------------

void contBeam::SetBeamType(int t) {
    if (t >= 0 && t <= 2) beamType = t;
    // A grade beam rests on the ground: no building-code loads apply to it.
    if (beamType == BEAM_GRADE && codes) codes->SetBldgCode(3);
}

void contBeam::SetBeamType(const char* name) {
    if (!name) return;
    for (int t = 0; t < 3; ++t) {
        if (strcasecmp(name, beamTypeNames[t]) == 0) {
            beamType = t;
            return;
        }
    }
}

void contBeam::SetWizardBeamType(int t) {
    if (t >= 0 && t <= 2) wizardBeamType = t;
}

void contBeam::SetWizardBeamType(const char* name) {
    if (!name) return;
    for (int t = 0; t < 3; ++t) {
        if (strcasecmp(name, wizardTypeNames[t]) == 0) {
            wizardBeamType = t;
            return;
        }
    }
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
    CheckState(std::string(memberLengths.aconv()), text(lengthsText));
    CheckState(std::string(supportPoints.aconv()), text(pointsText));
    CheckState(std::string(supportWidths.aconv()), text(widthsText));
    CheckState(std::string(spacing.createString()), text(spacingText));
    CheckState(std::string(eaveHt.createString()), text(eaveText));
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

void contBeam::ReadStructure(const char* key, const char* value) {
    if (!key) return;
    if (!value) value = "";
    if (is(key, "Description"))
        description = value;
    else if (is(key, "BeamType"))
        SetBeamType(value);
    else if (is(key, "Rise"))
        rise = kel::atofC(value);
    else if (is(key, "Run"))
        run = kel::atofC(value);
    else if (is(key, "EaveHt"))
        setEaveHt(value);
    else if (is(key, "SubGradeModulus"))
        setSubGradeModulus(kel::atofC(value));
    else if (is(key, "MemberLengths"))
        setMemberLengthList(value);
    else if (is(key, "SupportPoints"))
        setSupportPointList(value);
    else if (is(key, "SupportWidths"))
        setSupportWidthList(value);
    else if (is(key, "Spacing"))
        SetBeamSpacing(value);
    else if (is(key, "LeftEndFixed"))
        leftEndFixed = isYes(value);
    else if (is(key, "RightEndFixed"))
        rightEndFixed = isYes(value);
    else if (is(key, "LoadNumber")) {
        // A number outside 1..30 names no load: its lines, up to the next
        // valid LoadNumber, are dropped rather than laid over another load.
        const long number = std::strtol(value, nullptr, 10);
        loadNumberValid = number >= 1 && number <= loadSlots;
        if (loadNumberValid) currentLoad = static_cast<int>(number - 1);
    } else if (strncasecmp(key, "Load", 4) == 0) {
        if (loadNumberValid) load()->Read(key, value);
    } else if (strncasecmp(key, "Graphics", 8) == 0) {
        // The plot settings belong to the drawing object, which reads its own.
        if (PGraphics()) PGraphics()->Read(key, value);
    } else if (strncasecmp(key, "Reports", 7) == 0) {
        reportSwitches->Read(key, value);
    }
}

void contBeam::WriteStructure(std::ostream& out) {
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
    out << "LeftEndFixed=" << isYes(leftEndFixed) << "\n";
    out << "RightEndFixed=" << isYes(rightEndFixed) << "\n";
    for (int slot = 0; slot < loadSlots; ++slot) {
        contBeamLoads* l = load(slot);
        if (l->IsEmpty()) continue;
        out << "LoadNumber=" << slot + 1 << "\n";
        l->Write(out);
    }
    if (PGraphics()) PGraphics()->Write(out);
    reportSwitches->Write(out);
}

void contBeam::ReadTELKAN(std::istream& in, int& lineNumber) {
    // The beam rebuilds its model from its own fields: the block is skipped.
    std::string line;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[' && strcasecmp(line.c_str(), "[EndTELKAN]") == 0) return;
    }
}

// ---- Defaults and wizard files --------------------------------------------------

std::string contBeam::defaultsPath() const {
    return project->GetExeDrive() + project->GetExeDir() + "defaults" + project->GetDirectoryChar() +
           "RUVIZEVO.def";
}

std::string contBeam::wizardPath() const {
    return project->GetExeDrive() + project->GetExeDir() + "defaults" + project->GetDirectoryChar() +
           "RUVIZEVO.wiz";
}

void contBeam::CopyToDefault() {
    std::ostringstream out = plainStream();
    const GlobalData* names = PGlobal();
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
    out << "LeftEndFixed=" << isYes(leftEndFixed) << "\n";
    out << "RightEndFixed=" << isYes(rightEndFixed) << "\n";
    out << "DesignMode=" << (names ? names->GetMaterialName(designMode) : "") << "\n";
    reportSwitches->Write(out);
    writeSettingsFile(defaultsPath(), out.str());
}

void contBeam::CopyFromDefault() {
    readSettingsFile(defaultsPath(), [this](const char* key, const char* value) {
        if (is(key, "Description"))
            description = value;
        else if (is(key, "BeamType"))
            SetBeamType(value);
        else if (is(key, "Rise"))
            rise = kel::atofC(value);
        else if (is(key, "Run"))
            run = kel::atofC(value);
        else if (is(key, "EaveHt"))
            eaveHt = kel::atofC(value);
        else if (is(key, "SubGradeModulus"))
            subgradeModulus = kel::atofC(value);
        else if (is(key, "Spacing"))
            spacing = kel::atofC(value);
        else if (is(key, "MemberLengths"))
            memberLengths = value;
        else if (is(key, "SupportPoints"))
            supportPoints = value;
        else if (is(key, "SupportWidths"))
            supportWidths = value;
        else if (is(key, "LeftEndFixed"))
            leftEndFixed = isYes(value);
        else if (is(key, "RightEndFixed"))
            rightEndFixed = isYes(value);
        else if (is(key, "DesignMode"))
            setDesignMode(value);
        else
            reportSwitches->Read(key, value);
    });
}

void contBeam::WriteWizardSettings() {
    std::ostringstream out = plainStream();
    out << "WizardBeamType=" << GetWizardBeamName() << "\n";
    for (int i = 0; i < 4; ++i)
        out << "WizardSpan" << i + 1 << "=" << static_cast<double>(wizardSpans[static_cast<std::size_t>(i)])
            << "\n";
    out << "WizardBrgLen=" << static_cast<double>(wizardBrgLen) << "\n";
    out << "WizardLeftCant=" << isYes(wizardLeftCant) << "\n";
    out << "WizardRightCant=" << isYes(wizardRightCant) << "\n";
    out << "WizardBeamSpacing=" << static_cast<double>(wizardSpacing) << "\n";
    out << "WizardDead=" << static_cast<double>(wizardDead) << "\n";
    out << "WizardLive=" << static_cast<double>(wizardLive) << "\n";
    out << "WizardEnterAdditional=" << isYes(wizardEnterAdditional) << "\n";
    out << "WizardRise=" << wizardRise << "\n";
    out << "WizardRun=" << wizardRun << "\n";
    out << "WizardTimberType=" << wizardTimberType << "\n";
    out << "WizardTimberClass=" << wizardTimberClass << "\n";
    out << "WizardTimberGrade=" << wizardTimberGrade << "\n";
    writeSettingsFile(wizardPath(), out.str());
}

void contBeam::ReadWizardSettings() {
    readSettingsFile(wizardPath(), [this](const char* key, const char* value) {
        const char* spanKeys[4] = {"WizardSpan1", "WizardSpan2", "WizardSpan3", "WizardSpan4"};
        for (int i = 0; i < 4; ++i) {
            if (is(key, spanKeys[i])) {
                wizardSpans[static_cast<std::size_t>(i)] = kel::atofC(value);
                return;
            }
        }
        if (is(key, "WizardBeamType"))
            SetWizardBeamType(value);
        else if (is(key, "WizardBrgLen"))
            wizardBrgLen = kel::atofC(value);
        else if (is(key, "WizardBeamSpacing"))
            wizardSpacing = kel::atofC(value);
        else if (is(key, "WizardDead"))
            wizardDead = kel::atofC(value);
        else if (is(key, "WizardLive"))
            wizardLive = kel::atofC(value);
        else if (is(key, "WizardRise"))
            wizardRise = kel::atofC(value);
        else if (is(key, "WizardRun"))
            wizardRun = kel::atofC(value);
        else if (is(key, "WizardLeftCant"))
            wizardLeftCant = isYes(value);
        else if (is(key, "WizardRightCant"))
            wizardRightCant = isYes(value);
        else if (is(key, "WizardEnterAdditional"))
            wizardEnterAdditional = isYes(value);
        else if (is(key, "WizardTimberType"))
            wizardTimberType = value;
        else if (is(key, "WizardTimberClass"))
            wizardTimberClass = value;
        else if (is(key, "WizardTimberGrade"))
            wizardTimberGrade = value;
    });
}

// ---- Wizard hand-off and edits ----------------------------------------------------

void contBeam::SetupFromWizards() {
    ReadWizardSettings();
    if (const GlobalData* names = PGlobal()) setDesignMode(names->GetMaterialName(MATL_TIMBER));
    if (!option(1)) makeNewDesignOption();

    if (installedWindows && installedWindows->runWizard(*this) == platform::IDOK) installedWindows->runLoads(*this);

    g_structureReady = 1;
    CopyFromWizard();
    setup();
    if (installedWindows) installedWindows->invalidateView();
    WriteWizardSettings();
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
    codes->SetBldgCode(3);
    for (auto set : {&Codes::setPreCompConstruction, &Codes::setConstruction, &Codes::setPreCompDead,
                     &Codes::setPostCompDead, &Codes::setRoof, &Codes::setFloor, &Codes::setUserSnow,
                     &Codes::setUserWind})
        (codes.get()->*set)(0.0);
    codes->setInclSelfWt(0);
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

void contBeam::processRightMouseButtonUp() {
    // The plot mode belongs to the drawing object; without one the view is
    // in Geometry mode.
    processRightMouseButtonUp(PGraphics() ? PGraphics()->GetPlotMode() : PLOT_GEOMETRY);
}

void contBeam::processRightMouseButtonUp(int plotMode) {
    if (!installedWindows) return;
    const int before = changeCount;
    switch (plotMode) {
    case PLOT_GEOMETRY:
        if (installedWindows->runGeometry(*this) == platform::IDOK && changeCount > before) {
            DeleteSolution();
            setup();
        }
        break;
    case PLOT_LOAD:
        g_structureReady = 1;
        if (installedWindows->runLoads(*this) == platform::IDOK && changeCount > before) {
            DeleteSolution();
            setup();
        }
        break;
    case PLOT_DISPLAY:
        installedWindows->runGraphicsOptions(*this);
        break;
    default:
        break;
    }
}
