#pragma once
// The part of a user load that the beam's and the column's loads share: the
// start positions along the member, the loaded length, and the uniform and
// linear values, with the value lines of the structure file that carry them.
// Each structure's load adds its concentrated value, offsets and lines.

#include "core/length.h"
#include "core/length_list.h"
#include "core/units.h"
#include "model/loads.h"

#include <functional>
#include <ostream>
#include <string>

class MemberLoads : public Loads {
public:
    using Loads::Loads;

    // Values in the current display units; a magnitude above 1e200 stores 0.
    double GetUnif() const { return unif.conv(); }
    void setUnif(double value) { unif.conv(value); }
    double GetLinrBeg() const { return linrBeg.conv(); }
    void setLinrBeg(double value) { linrBeg.conv(value); }
    double GetLinrEnd() const { return linrEnd.conv(); }
    void setLinrEnd(double value) { linrEnd.conv(value); }

    // Display texts out, user texts in.
    std::string GetLoadStart();
    void setLoadStart(const char* text) { start.aconv(text ? text : ""); }
    std::string GetLoadLength();
    void setLoadLength(const char* text) { length.translateString(text ? text : ""); }

    // Internal values (pounds, inches) for the model build.
    double unifValue() const { return static_cast<double>(unif); }
    double linrBegValue() const { return static_cast<double>(linrBeg); }
    double linrEndValue() const { return static_cast<double>(linrEnd); }
    double lengthValue() const { return static_cast<double>(length); }
    const std::string& startText() const { return start.GetStringInternal(); }
    // Whether the load puts anything on the member: a concentrated load whose
    // value `concentrated` (internal units) is not 0, or a uniform or linear
    // load with a value not 0 over a length of at least 0.0001 in.
    bool carriesLoad(double concentrated) const;

protected:
    // Takes a line of the shared fields (description, type, case, start,
    // length, uniform and linear values); false when the key is none of them.
    bool readShared(const char* key, const char* value);
    // Writes the load's lines: the description, type and case, then the
    // kind's own lines (`own`: its component and offsets), the start, and the
    // values of the load's type, `concentrated` being the kind's concentrated
    // value. A value is written by `valueText`, or as the stream writes a
    // number when there is none.
    void writeShared(std::ostream& out, const std::function<void()>& own, double concentrated,
                     std::string (*valueText)(double) = nullptr);
    // Counts into the owner's change counter where the shared fields of
    // `source` differ from these.
    void countSharedChanges(const MemberLoads& source);
    // Every field of `from` into `to`, but `to` keeps its owner; without
    // counting. Nothing when there is no target or it is the source.
    template <class LoadT> static void copyKeepingOwner(const LoadT& from, LoadT* to) {
        if (!to || to == &from) return;
        Structure* owner = to->structure;
        *to = from;
        to->structure = owner;
    }

    Load unif;
    Load linrBeg;
    Load linrEnd;
    LengthList start;
    Length length;
};
