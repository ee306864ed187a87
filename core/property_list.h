#pragma once
// Lists of section sizes (widths in stock, depths), in the property unit:
// in the inch form of feet-inch-fraction notation (11-7/8") in US units with
// that notation on, decimal otherwise. See core/length_list.h.

#include "core/length_list.h"

class PropertyList : public MeasuredList {
public:
    explicit PropertyList(const char* internalText = nullptr) : MeasuredList(PROPERTIES, internalText) {}
    using MeasuredList::operator=;
};
