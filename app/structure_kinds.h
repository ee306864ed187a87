#pragma once
// The kinds of structure the main window can make: 0 continuous beam, 1
// continuous column. Each kind registers how it is made; a kind that is not
// registered is not available in this build, and New and Open say so
// instead of making anything.

#include <functional>
#include <memory>

class Project;
class Structure;

struct StructureKind {
    std::function<std::unique_ptr<Structure>(Project*)> make;
    // The beam type (0 Roof, 1 Floor, 2 GradeBeam) that Open hands to the
    // wizards; empty for kinds that have none.
    std::function<int(const Structure&)> beamType;
};

// Replaces the kind's entry; an entry without make removes it.
void registerStructureKind(int kind, StructureKind entry);
// Null when the kind is not available.
const StructureKind* findStructureKind(int kind);
// The kinds this build makes: the continuous beam and the continuous column.
void registerBuiltInStructureKinds();
// "continuous beam" or "continuous column".
const char* structureKindName(int kind);
