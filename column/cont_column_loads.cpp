#include "column/cont_column_loads.h"

#include "member/structure_block.h"
#include "column/column_text.h"
#include "core/c_number.h"
#include "core/input_checks.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "model/structure.h"

#include <ostream>

contColumnLoads::contColumnLoads(Structure* owner) : MemberLoads(owner, LOAD_CONC) {}

const char* contColumnLoads::componentName(int c) {
    return c >= 0 && c < COLUMN_COMP_COUNT ? componentNames[static_cast<std::size_t>(c)] : "";
}

const char* contColumnLoads::componentAbbr(int c) {
    return c >= 0 && c < COLUMN_COMP_COUNT ? componentAbbrs[static_cast<std::size_t>(c)] : "";
}

double contColumnLoads::GetConc() const {
    return isMoment() ? concMoment.conv() : concForce.conv();
}

void contColumnLoads::setConc(double value) {
    if (isMoment())
        concMoment.conv(value);
    else
        concForce.conv(value);
}

void contColumnLoads::setConcValue(double internal) {
    if (isMoment())
        concMoment = internal;
    else
        concForce = internal;
}

double contColumnLoads::concValue() const {
    return isMoment() ? concMomentValue() : concForceValue();
}

std::string contColumnLoads::GetOffsetX() {
    return offsetX.createString();
}

std::string contColumnLoads::GetOffsetY() {
    return offsetY.createString();
}

void contColumnLoads::SetComponent(int c) {
    if (c >= 0 && c < COLUMN_COMP_COUNT) component = c;
}

void contColumnLoads::setLoadComp(const char* name) {
    const int c = kel::nameIndex(name, componentNames.data(), COLUMN_COMP_COUNT);
    component = c >= 0 ? c : COMP_AXIAL;
}

void contColumnLoads::setLoadCompAbbr(const char* abbreviation) {
    const int c = kel::nameIndex(abbreviation, componentAbbrs.data(), COLUMN_COMP_COUNT);
    component = c >= 0 ? c : COMP_AXIAL;
}

bool contColumnLoads::IsEmpty() const {
    return structure_block::isEmptyLoad(*this);
}

void contColumnLoads::CopyTo(contColumnLoads* target) const {
    if (!target || target == this) return;
    copyKeepingOwner(*this, target);
    target->concPending = false;
}

void contColumnLoads::CopyFrom(const contColumnLoads* source) {
    if (!source || source == this) return;
    countSharedChanges(*source);
    if (structure) {
        Structure& s = *structure;
        s.CheckState(component, source->component);
        s.CheckState(static_cast<double>(concForce), static_cast<double>(source->concForce));
        s.CheckState(static_cast<double>(concMoment), static_cast<double>(source->concMoment));
        s.CheckState(static_cast<double>(offsetX), static_cast<double>(source->offsetX));
        s.CheckState(static_cast<double>(offsetY), static_cast<double>(source->offsetY));
    }
    source->CopyTo(this);
}

void contColumnLoads::Read(const char* key, const char* value) {
    if (!key) return;
    if (!value) value = "";
    if (kel::iequals(key, "LoadComponent")) {
        // An unknown component keeps the one held before; it would otherwise
        // be read as axial.
        bool known = false;
        for (const char* name : componentNames) known = known || kel::iequals(value, name);
        if (!known) {
            kel::refuseEntry(kel::FieldStatus::UnknownName);
            return;
        }
        const bool wasMoment = isMoment();
        setLoadComp(value);
        // A value read before its component went where the component then
        // in force said; it moves to where this component keeps it.
        if (concPending && wasMoment != isMoment()) {
            if (wasMoment)
                concMoment = 0.0;
            else
                concForce = 0.0;
            setConc(pendingConc);
        }
    } else if (kel::iequals(key, "LoadOffsetX")) {
        if (kel::readEntryLength(value)) setOffsetX(value);
    } else if (kel::iequals(key, "LoadOffsetY")) {
        if (kel::readEntryLength(value)) setOffsetY(value);
    } else if (kel::iequals(key, "LoadConcentrated")) {
        // A refused number keeps the value held before and is reported.
        if (!kel::readEntryNumber(value, pendingConc)) return;
        concPending = true;
        setConc(pendingConc);
    } else if (!readShared(key, value)) {
        kel::noteUnknownKey();
    }
}

void contColumnLoads::Write(std::ostream& out) {
    writeShared(
        out,
        [&] {
            out << "LoadComponent=" << GetLoadCompName() << "\n";
            out << "LoadOffsetX=" << GetOffsetX() << "\n";
            out << "LoadOffsetY=" << GetOffsetY() << "\n";
        },
        GetConc(), column_text::decimalText);
}
