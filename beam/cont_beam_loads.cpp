#include "beam/cont_beam_loads.h"

#include "member/structure_block.h"
#include "core/c_number.h"
#include "core/input_checks.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "model/structure.h"

#include <ostream>

contBeamLoads::contBeamLoads(Structure* owner) : MemberLoads(owner, LOAD_CONC) {}

std::string contBeamLoads::GetOffset() {
    return offset.createString();
}

bool contBeamLoads::IsEmpty() const {
    return structure_block::isEmptyLoad(*this);
}

void contBeamLoads::CopyTo(contBeamLoads* target) const {
    copyKeepingOwner(*this, target);
}

void contBeamLoads::CopyFrom(const contBeamLoads* source) {
    if (!source || source == this) return;
    countSharedChanges(*source);
    if (structure) {
        structure->CheckState(static_cast<double>(conc), static_cast<double>(source->conc));
        structure->CheckState(static_cast<double>(offset), static_cast<double>(source->offset));
    }
    source->CopyTo(this);
}

void contBeamLoads::Read(const char* key, const char* value) {
    if (!key) return;
    if (!value) value = "";
    if (readShared(key, value)) return;
    if (kel::iequals(key, "LoadOffset")) {
        if (kel::readEntryLength(value)) setOffset(value);
    } else if (kel::iequals(key, "LoadConcentrated")) {
        kel::readEntryNumberInto(value, [this](double x) { setConc(x); });
    } else {
        kel::noteUnknownKey();
    }
}

void contBeamLoads::Write(std::ostream& out) {
    writeShared(
        out, [&] { out << "LoadOffset=" << GetOffset() << "\n"; }, GetConc());
}
