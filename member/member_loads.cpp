#include "member/member_loads.h"

#include "core/c_number.h"
#include "core/input_checks.h"
#include "core/number_field.h"
#include "core/text_routines.h"
#include "model/change_count.h"
#include "model/structure.h"

#include <cmath>
#include <string>
#include <vector>

std::string MemberLoads::GetLoadStart() {
    return start.aconv();
}

std::string MemberLoads::GetLoadLength() {
    return length.createString();
}

bool MemberLoads::carriesLoad(double concentrated) const {
    const bool spread = std::fabs(lengthValue()) >= 0.0001;
    switch (GetType()) {
    case LOAD_CONC:
        return concentrated != 0.0;
    case LOAD_UNIF:
        return unifValue() != 0.0 && spread;
    case LOAD_LINR:
        return (linrBegValue() != 0.0 || linrEndValue() != 0.0) && spread;
    default:
        return false;
    }
}

namespace {

// A name of the program's case table that the structure does not offer its
// loads (the non-composite cases, the code's own pattern and special cases,
// a column's Z cases on a beam): its Loads dialog never lists it, and a load
// read into it is designed for in no combination, or, in a non-composite
// case, takes the member's own weight out of every combination with it.
// Empty when the name is offered (or the structure offers no list); else
// the names it takes, for the message.
std::string notOfferedCase(Structure* structure, const char* name) {
    const char** offered = structure ? structure->GetLoadCaseNameList() : nullptr;
    std::vector<std::string> names;
    for (int i = 0; offered && offered[i]; ++i) {
        if (kel::iequals(name, offered[i])) return {};
        names.emplace_back(offered[i]);
    }
    if (names.empty()) return {};
    std::string takes = "it takes ";
    for (std::size_t k = 0; k < names.size(); ++k)
        takes += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
    return takes;
}

} // namespace

bool MemberLoads::readShared(const char* key, const char* value) {
    if (kel::iequals(key, "LoadDescription"))
        setDescr(value);
    // A name that is none of the table's keeps what the load held and is
    // reported with its line.
    else if (kel::iequals(key, "LoadType")) {
        if (!readType(value)) kel::refuseEntry(kel::FieldStatus::UnknownName);
    } else if (kel::iequals(key, "LoadCase")) {
        const LoadCases held = loadCase;
        if (!readLoadCase(value)) {
            kel::refuseEntry(kel::FieldStatus::UnknownName);
        } else if (const std::string takes = notOfferedCase(structure, value); !takes.empty()) {
            loadCase = held;
            kel::refuseEntry(kel::FieldStatus::UnknownName, takes);
        }
    }
    // Numbers and lengths go through the strict readers: a refused text
    // keeps the value held before and is reported with its line.
    else if (kel::iequals(key, "LoadStartDistance")) {
        if (kel::readEntryLength(value, true)) setLoadStart(value);
    } else if (kel::iequals(key, "LoadLength")) {
        if (kel::readEntryLength(value)) setLoadLength(value);
    } else if (kel::iequals(key, "LoadUniform"))
        kel::readEntryNumberInto(value, [this](double x) { setUnif(x); });
    else if (kel::iequals(key, "LoadLinearBegin"))
        kel::readEntryNumberInto(value, [this](double x) { setLinrBeg(x); });
    else if (kel::iequals(key, "LoadLinearEnd"))
        kel::readEntryNumberInto(value, [this](double x) { setLinrEnd(x); });
    else
        return false;
    return true;
}

void MemberLoads::writeShared(std::ostream& out, const std::function<void()>& own, double concentrated,
                              std::string (*valueText)(double)) {
    auto value = [&](const char* key, double x) {
        out << key << "=";
        if (valueText)
            out << valueText(x);
        else
            out << x;
        out << "\n";
    };
    out << "LoadDescription=" << description << "\n";
    out << "LoadType=" << GetLoadTypeName() << "\n";
    out << "LoadCase=" << GetLoadCaseName() << "\n";
    own();
    out << "LoadStartDistance=" << GetLoadStart() << "\n";
    switch (type) {
    case LOAD_CONC:
        value("LoadConcentrated", concentrated);
        break;
    case LOAD_UNIF:
        out << "LoadLength=" << GetLoadLength() << "\n";
        value("LoadUniform", GetUnif());
        break;
    case LOAD_LINR:
        out << "LoadLength=" << GetLoadLength() << "\n";
        value("LoadLinearBegin", GetLinrBeg());
        value("LoadLinearEnd", GetLinrEnd());
        break;
    default:
        break;
    }
}

void MemberLoads::countSharedChanges(const MemberLoads& source) {
    ChangeCount* changes = changeCountOf(structure);
    if (!changes) return;
    ChangeCount& s = *changes;
    s.CheckState(active, source.active);
    s.CheckState(static_cast<int>(loadCase), static_cast<int>(source.loadCase));
    s.CheckState(static_cast<int>(type), static_cast<int>(source.type));
    s.CheckState(description, source.description);
    s.CheckState(static_cast<double>(unif), static_cast<double>(source.unif));
    s.CheckState(static_cast<double>(linrBeg), static_cast<double>(source.linrBeg));
    s.CheckState(static_cast<double>(linrEnd), static_cast<double>(source.linrEnd));
    // The whole list of start positions counts, not only its last value:
    // moving an earlier load alone is an edit that the solution must see.
    s.CheckState(start.GetStringInternal(), source.start.GetStringInternal());
    s.CheckState(static_cast<double>(length), static_cast<double>(source.length));
}
