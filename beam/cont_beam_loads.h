#pragma once
// One user load of a continuous beam: a concentrated force at one or more
// positions, or a uniform or linearly varying load over a length starting at
// one or more positions. The beam owns thirty of them; the additional-loads
// dialog edits working copies and takes them back with CopyFrom, which counts
// what changed into the beam's change counter.

#include "member/member_loads.h"
#include "core/length.h"
#include "core/units.h"

#include <iosfwd>
#include <string>

class contBeamLoads : public MemberLoads {
public:
    explicit contBeamLoads(Structure* owner);
    contBeamLoads(const contBeamLoads&) = default;
    contBeamLoads& operator=(const contBeamLoads&) = default;

    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;

    // Values in the current display units; a magnitude above 1e200 stores 0.
    double GetConc() const { return conc.conv(); }
    void setConc(double value) { conc.conv(value); }

    // Display texts out, user texts in.
    std::string GetOffset();
    void setOffset(const char* text) { offset.translateString(text ? text : ""); }

    // Internal values (pounds, inches) for the model build.
    double concValue() const { return static_cast<double>(conc); }
    double offsetValue() const { return static_cast<double>(offset); }

    // A load whose value for its type is exactly 0 in display units is not
    // written; types other than the three the beam offers always are.
    bool IsEmpty() const;

    // Every field but the owner, without counting.
    void CopyTo(contBeamLoads* target) const;
    // Counts the differences into the owner's change counter, then copies.
    void CopyFrom(const contBeamLoads* source);

private:
    Force conc;
    Length offset;
};
