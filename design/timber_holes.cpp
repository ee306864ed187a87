#include "design/timber_holes.h"

#include "codes/settings_text.h"
#include "model/change_count.h"

#include <cmath>

TimberHoles::TimberHoles() : distance(LENGTH, 0.0) {}

void TimberHoles::setData(const char* distanceText, const char* code, const char* sizeText) {
    if (distanceText) {
        if (structure) changeCountOf(structure)->CheckState(distance.text.c_str(), distanceText);
        distance.translateString(distanceText);
    }
    if (code) {
        if (structure) changeCountOf(structure)->CheckState(typeCode.c_str(), code);
        typeCode = code;
    }
    if (sizeText) {
        const double value = kel::readReal(sizeText);
        if (structure && kel::realsDiffer(size.conv(), value)) changeCountOf(structure)->SetChanges();
        size.conv(value);
    }
}

void TimberHoles::takeFrom(const TimberHoles& edited) {
    if (structure) {
        changeCountOf(structure)->CheckState(GetDistToHole(), edited.GetDistToHole());
        changeCountOf(structure)->CheckState(typeCode.c_str(), edited.typeCode.c_str());
        changeCountOf(structure)->CheckState(GetHoleSizeValue(), edited.GetHoleSizeValue());
    }
    distance = edited.distance;
    typeCode = edited.typeCode;
    size = edited.size;
}

const char* TimberHoles::GetHoleTypeName() const {
    return typeCode == "C" ? typeNames[0].c_str() : typeNames[1].c_str();
}

void TimberHoles::setHoleTypeName(const char* name) {
    typeCode = name && kel::iequals(name, typeNames[0]) ? "C" : "S";
}

const char* TimberHoles::GetADistToHole() {
    distance.createString();
    return distance.text.c_str();
}
