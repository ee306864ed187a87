#include "app/structure_kinds.h"

#include "beam/cont_beam.h"
#include "column/cont_column.h"

#include <map>

namespace {

std::map<int, StructureKind>& kinds() {
    static std::map<int, StructureKind> table;
    return table;
}

} // namespace

void registerStructureKind(int kind, StructureKind entry) {
    if (entry.make)
        kinds()[kind] = std::move(entry);
    else
        kinds().erase(kind);
}

const StructureKind* findStructureKind(int kind) {
    auto it = kinds().find(kind);
    return it == kinds().end() ? nullptr : &it->second;
}

const char* structureKindName(int kind) {
    return kind == 1 ? "continuous column" : "continuous beam";
}

void registerBuiltInStructureKinds() {
    registerStructureKind(0,
                          StructureKind{[](Project* project) { return std::make_unique<contBeam>(project); },
                                        [](const Structure& s) {
                                            const auto* beam = dynamic_cast<const contBeam*>(&s);
                                            return beam ? beam->GetBeamType() : 0;
                                        }});
    // A column has no beam type: Open takes its wizard kind from its description.
    registerStructureKind(1, StructureKind{[](Project* project) { return std::make_unique<contColumn>(project); },
                                           {}});
}
