// The column's text files: its [Structure] block in the structure file, the
// defaults file and the wizard settings file.

#include "column/cont_column.h"

#include "member/member_files.h"
#include "member/structure_block.h"
#include "column/column_text.h"
#include "core/c_number.h"
#include "core/global_data.h"
#include "core/input_checks.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "project/project.h"
#include "project/structure_files.h"

#include <cmath>
#include <ostream>

namespace {

using kel::numberSetting;
using kel::textInto;
using kel::textSetting;
using kel::yesNoInto;
using kel::yesNoSetting;

// A per-cent fixity: the whole number of the value; a negative or unreadable
// one is no fixity.
unsigned perCentOf(const char* value) {
    const double x = kel::atofC(value);
    // The finite and above-zero test comes before the cast because converting NaN, an infinity or
    // a value of -1 or less to unsigned is undefined. The cap of 4.0e9 serves the same end at the
    // top, as it lies below the 32-bit maximum of 4294967295. The cast drops the fraction: 12.7
    // gives 12, 0.4 gives 0 and 5e9 gives 4000000000.
    return std::isfinite(x) && x > 0.0 ? static_cast<unsigned>(std::fmin(x, 4.0e9)) : 0u;
}

} // namespace

// ---- Structure block -------------------------------------------------------------

std::vector<kel::TwoWaySetting> contColumn::structureSettings() {
    // Each entry pairs a key with a writer and a reader. The lambdas capture this, so the list
    // must not be used after the column is gone. Lengths and angles pass a read check before their
    // setters run, so a refused entry leaves the held value as it was.
    return {textSetting("Description", description),
            {"MemberLengths", [this](std::ostream& out) { out << GetMemberLengthList(); },
             [this](const char* v) { if (kel::readEntryLength(v, true)) setMemberLengthList(v); }},
            {"TopIsCantilever", [this](std::ostream& out) { out << topIsCantilever; }, yesNoInto(topIsCantilever)},
            {"ElevationAngle", [this](std::ostream& out) { out << column_text::angleText(GetElevationAngle()); },
             [this](const char* v) { kel::readEntryNumberInto(v, [this](double x) { SetElevationAngle(x); }); }},
            {"RollAngle", [this](std::ostream& out) { out << column_text::angleText(GetRollAngle()); },
             [this](const char* v) { kel::readEntryNumberInto(v, [this](double x) { SetRollAngle(x); }); }},
            {"BaseFixity", [this](std::ostream& out) { out << GetBaseFixityName(); },
             [this](const char* v) {
                 // An unknown name keeps the base held before; it
                 // would otherwise be read as pinned.
                 bool known = false;
                 // The comparison ignores case, and known stays true once one name has matched.
                 for (const char* name : baseFixityNames) known = known || kel::iequals(v, name);
                 if (known)
                     SetBaseFixity(v);
                 else
                     kel::refuseEntry(kel::FieldStatus::UnknownName);
             }},
            {"UserPerCentFix", [this](std::ostream& out) { out << perCentFix; },
             [this](const char* v) {
                 double x = 0.0;
                 // The number in x serves only as the check; perCentOf reads the text again to
                 // apply its own limits. A refused entry leaves perCentFix alone, while an
                 // accepted negative number sets it to 0.
                 if (kel::readEntryNumber(v, x)) perCentFix = perCentOf(v);
             }}};
}

void contColumn::ReadTELKAN(std::istream& in, int& lineNumber) {
    // The column rebuilds its model from its own fields: the block is skipped.
    kel::skipModelBlock(in, lineNumber);
}

// ---- Defaults and wizard files --------------------------------------------------

std::vector<kel::TwoWaySetting> contColumn::defaultSettings() {
    // Without a defaults file the constructor's column stands: vertical.
    const auto angle = [](const char* key, Rotation& held) -> kel::TwoWaySetting {
        // The reference is to the column's own field, not to a local of this helper, so the entry
        // stays usable after the function returns, for as long as the column lives.
        return {key, [&held](std::ostream& out) { out << column_text::angleText(static_cast<double>(held)); },
                [&held](const char* v) {
                    const double radians = kel::atofC(v);
                    // NaN leaves the angle already held in place.
                    if (std::isnan(radians)) return;
                    held = radians;
                    // This works on the field itself, so it has to follow the assignment.
                    keepWithinTurn(held);
                }};
    };
    // Unlike the structure block's readers, these set the values without an entry check. A base
    // name goes straight to SetBaseFixity, and an unreadable per cent becomes 0 instead of keeping
    // the earlier one.
    return {textSetting("Description", description),
            {"MemberLengths", [this](std::ostream& out) { out << memberLengths.GetStringInternal(); },
             textInto(memberLengths)},
            yesNoSetting("TopIsCantilever", topIsCantilever),
            angle("ElevationAngle", elevationAngle),
            angle("RollAngle", rollAngle),
            {"BaseFixity", [this](std::ostream& out) { out << GetBaseFixityName(); },
             [this](const char* v) { SetBaseFixity(v); }},
            {"UserPerCentFix", [this](std::ostream& out) { out << perCentFix; },
             [this](const char* v) { perCentFix = perCentOf(v); }}};
}

// The inputs of all the wizard's column types are listed whichever type is chosen, so values
// entered for one type are kept while another is selected. The type itself is stored by name, not
// as a number.
std::vector<kel::TwoWaySetting> contColumn::wizardSettings() {
    return {{"WizardColumnType", [this](std::ostream& out) { out << GetWizardColumnName(); },
             [this](const char* v) { SetWizardColumnType(v); }},
            numberSetting("WallWizColSpacing", wallSpacing),
            numberSetting("WallWizHeight", wallHeight),
            numberSetting("WallWizLoad", wallLoad),
            numberSetting("WallWizHor", wallHorizontal),
            numberSetting("SimpWizLength", simpleLength),
            numberSetting("SimpWizAxial", simpleAxial),
            numberSetting("SimpWizStrongEcc", simpleStrongEcc),
            numberSetting("SimpWizWeakEcc", simpleWeakEcc),
            numberSetting("TwoStWizLength1", twoLength1),
            numberSetting("TwoStWizAxial1", twoAxial1),
            numberSetting("TwoStWizStrongEcc1", twoStrongEcc1),
            numberSetting("TwoStWizWeakEcc1", twoWeakEcc1),
            numberSetting("TwoStWizLength2", twoLength2),
            numberSetting("TwoStWizAxial2", twoAxial2),
            numberSetting("TwoStWizStrongEcc2", twoStrongEcc2),
            numberSetting("TwoStWizWeakEcc2", twoWeakEcc2),
            numberSetting("TwoStWizStrongWind", twoStrongWind),
            numberSetting("TwoStWizWeakWind", twoWeakWind)};
}

