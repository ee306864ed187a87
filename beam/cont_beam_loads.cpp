#include "beam/cont_beam_loads.h"

#include "beam/structure_block.h"
#include "core/c_number.h"
#include "core/text_routines.h"
#include "model/structure.h"

#include <ostream>

contBeamLoads::contBeamLoads(Structure* owner) : Loads(owner, LOAD_CONC) {}

std::string contBeamLoads::GetLoadStart() {
    return start.aconv();
}

std::string contBeamLoads::GetLoadLength() {
    return length.createString();
}

std::string contBeamLoads::GetOffset() {
    return offset.createString();
}

bool contBeamLoads::IsEmpty() const {
    return structure_block::isEmptyLoad(*this);
}

void contBeamLoads::CopyTo(contBeamLoads* target) const {
    if (!target || target == this) return;
    Structure* owner = target->structure;
    *target = *this;
    target->structure = owner;
}

void contBeamLoads::CopyFrom(const contBeamLoads* source) {
    if (!source || source == this) return;
    if (structure) {
        Structure& s = *structure;
        s.CheckState(active, source->active);
        s.CheckState(static_cast<int>(loadCase), static_cast<int>(source->loadCase));
        s.CheckState(static_cast<int>(type), static_cast<int>(source->type));
        s.CheckState(description, source->description);
        s.CheckState(static_cast<double>(conc), static_cast<double>(source->conc));
        s.CheckState(static_cast<double>(unif), static_cast<double>(source->unif));
        s.CheckState(static_cast<double>(linrBeg), static_cast<double>(source->linrBeg));
        s.CheckState(static_cast<double>(linrEnd), static_cast<double>(source->linrEnd));
        // The whole list of start positions counts, not only its last value:
        // moving an earlier load alone is an edit that the solution must see.
        s.CheckState(start.GetStringInternal(), source->start.GetStringInternal());
        s.CheckState(static_cast<double>(length), static_cast<double>(source->length));
        s.CheckState(static_cast<double>(offset), static_cast<double>(source->offset));
    }
    source->CopyTo(this);
}

void contBeamLoads::Read(const char* key, const char* value) {
    if (!key) return;
    if (!value) value = "";
    if (kel::iequals(key, "LoadDescription"))
        setDescr(value);
    else if (kel::iequals(key, "LoadType"))
        setType(value);
    else if (kel::iequals(key, "LoadCase"))
        setLoadCase(value);
    else if (kel::iequals(key, "LoadOffset"))
        setOffset(value);
    else if (kel::iequals(key, "LoadStartDistance"))
        setLoadStart(value);
    else if (kel::iequals(key, "LoadConcentrated"))
        setConc(kel::atofC(value));
    else if (kel::iequals(key, "LoadLength"))
        setLoadLength(value);
    else if (kel::iequals(key, "LoadUniform"))
        setUnif(kel::atofC(value));
    else if (kel::iequals(key, "LoadLinearBegin"))
        setLinrBeg(kel::atofC(value));
    else if (kel::iequals(key, "LoadLinearEnd"))
        setLinrEnd(kel::atofC(value));
}

void contBeamLoads::Write(std::ostream& out) {
    out << "LoadDescription=" << description << "\n";
    out << "LoadType=" << GetLoadTypeName() << "\n";
    out << "LoadCase=" << GetLoadCaseName() << "\n";
    out << "LoadOffset=" << GetOffset() << "\n";
    out << "LoadStartDistance=" << GetLoadStart() << "\n";
    switch (type) {
    case LOAD_CONC:
        out << "LoadConcentrated=" << GetConc() << "\n";
        break;
    case LOAD_UNIF:
        out << "LoadLength=" << GetLoadLength() << "\n";
        out << "LoadUniform=" << GetUnif() << "\n";
        break;
    case LOAD_LINR:
        out << "LoadLength=" << GetLoadLength() << "\n";
        out << "LoadLinearBegin=" << GetLinrBeg() << "\n";
        out << "LoadLinearEnd=" << GetLinrEnd() << "\n";
        break;
    default:
        break;
    }
}
