#include "column/cont_column.h"

#include "graphics/app_state.h"
#include "codes/codes.h"
#include "core/global_data.h"
#include "core/text_routines.h"
#include "model/design_option.h"
#include "platform/message_box.h"
#include "project/project.h"

#include <algorithm>
#include <cmath>

namespace {

platform::Installed<ColumnWindows> installedWindows;

constexpr double fullTurn = 6.283185307179586; // radians

// One turn at most, sign kept; a value that is no number keeps the angle.
void setAngle(Rotation& angle, double displayValue) {
    if (std::isnan(displayValue)) return;
    angle.conv(displayValue);
    contColumn::keepWithinTurn(angle);
}

// Braced lengths equal to the member lengths (the wizard's own: the column
// braced only where a story ends) say "braced at the member's ends", so they
// follow new member lengths; kept, a column made taller would still be
// checked for buckling over its old height. A list typed otherwise is the
// engineer's own bracing and stays as it is.
void followMemberLengths(Structure& s, const std::string& oldInternal, const std::string& newDisplay) {
    if (oldInternal.empty()) return; // an empty list already reads the member lengths
    for (auto* table : {&s.timberOptions, &s.arbitraryOptions})
        for (const auto& o : *table) {
            if (!o) continue;
            if (o->GetColumnLxInternal() == oldInternal) o->setColumnLx(newDisplay);
            if (o->GetColumnLyInternal() == oldInternal) o->setColumnLy(newDisplay);
        }
}

} // namespace

ColumnWindows* setColumnWindows(ColumnWindows* windows) {
    return installedWindows.set(windows);
}

ColumnWindows* installedColumnWindows() {
    return installedWindows.get();
}

// ---- Construction ------------------------------------------------------------

// The load dialog offers the kinds up to Wind in Neg Z: a column takes wind
// about both axes.
contColumn::contColumn(Project* p)
    : MemberStructure(p, "REDIDARU", "144", CASE_WNZ, "Heavy Timber", "Douglas Fir-Larch", "Select Structural-Posts") {
    // The column takes no building-code input: its loads are the user's.
    if (codes) codes->SetBldgCode(3);

    CopyFromDefault();
}

contColumn::~contColumn() = default;

// ---- Setters -------------------------------------------------------------------

void contColumn::SetWizardColumnType(int t) {
    if (t >= 0 && t <= 3) wizardColumnType = t;
}

void contColumn::SetWizardColumnType(const char* name) {
    const int t = kel::nameIndex(name, columnTypeNames.data(), static_cast<int>(columnTypeNames.size()));
    if (t >= 0) wizardColumnType = t;
}

void contColumn::SetBaseFixity(int f) {
    baseFixity = f >= 0 && f <= 3 ? f : BASE_PINNED;
}

void contColumn::SetBaseFixity(const char* name) {
    // Letter case is ignored as by every other name setter: a file that
    // says "fixed" means a fixed base, not a pinned one.
    const int f = kel::nameIndex(name, baseFixityNames.data(), static_cast<int>(baseFixityNames.size()));
    baseFixity = f >= 0 ? f : BASE_PINNED;
}

void contColumn::keepWithinTurn(Rotation& angle) {
    const double radians = static_cast<double>(angle);
    angle = std::isfinite(radians) ? std::fmod(radians, fullTurn) : 0.0;
}

void contColumn::SetElevationAngle(double x) {
    setAngle(elevationAngle, x);
}

void contColumn::SetRollAngle(double x) {
    setAngle(rollAngle, x);
}

// ---- Edits -----------------------------------------------------------------------

void contColumn::setData(const char* descr, const char* lengthsText, double elevation, double roll,
                         double perCent, unsigned fixity, int topCantilever) {
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    CheckState(description, text(descr));
    checkLengthText([this] { return std::string(memberLengths.aconv()); }, lengthsText);
    CheckState(elevationAngle.conv(), elevation);
    CheckState(rollAngle.conv(), roll);
    CheckState(static_cast<double>(perCentFix), perCent);
    CheckState(baseFixity, static_cast<int>(fixity));
    CheckState(topIsCantilever, topCantilever);

    SetElevationAngle(elevation);
    SetRollAngle(roll);
    // Cut toward zero; a negative per cent (no fixity) must not wrap round
    // to a huge unsigned one.
    perCentFix = std::isfinite(perCent) && perCent > 0.0 ? static_cast<unsigned>(std::min(perCent, 4.0e9)) : 0u;
    SetBaseFixity(fixity <= 3u ? static_cast<int>(fixity) : static_cast<int>(BASE_PINNED));
    description = text(descr);
    const std::string oldLengths = memberLengths.GetStringInternal();
    setMemberLengthList(lengthsText);
    if (memberLengths.GetStringInternal() != oldLengths)
        followMemberLengths(*this, oldLengths, text(lengthsText));
    topIsCantilever = topCantilever;
}

void contColumn::processRightMouseButtonUp(int plotMode) {
    structure_windows::editFromView(*this, installedWindows.get(), plotMode);
}
