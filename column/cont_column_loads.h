#pragma once
// One user load of a continuous column: the beam load with a component (axial
// force, shear in or out of the column's plane, moment about the major or
// minor axis) and two offsets from the column's axis. A concentrated load
// keeps a force and a moment; its component decides which one is its value.
// The column owns thirty of them; the additional-loads dialog edits working
// copies and takes them back with CopyFrom, which counts what changed.

#include "member/member_loads.h"
#include "core/length.h"
#include "core/units.h"

#include <array>
#include <iosfwd>
#include <string>

enum ColumnComp : int {
    COMP_AXIAL = 0,
    COMP_SHEAR_IN = 1,
    COMP_SHEAR_OUT = 2,
    COMP_MOMENT_MAJOR = 3,
    COMP_MOMENT_MINOR = 4,
};
constexpr int COLUMN_COMP_COUNT = 5;

class contColumnLoads : public MemberLoads {
public:
    explicit contColumnLoads(Structure* owner);
    contColumnLoads(const contColumnLoads&) = default;
    contColumnLoads& operator=(const contColumnLoads&) = default;

    void Read(const char* key, const char* value) override;
    void Write(std::ostream& out) override;

    // The concentrated value in display units: the moment for the two moment
    // components, the force for the others. setConc stores into the one the
    // component names at that moment; a magnitude above 1e200 stores 0.
    double GetConc() const;
    void setConc(double value);

    // Display texts out, user texts in.
    std::string GetOffsetX();
    void setOffsetX(const char* text) { offsetX.translateString(text ? text : ""); }
    std::string GetOffsetY();
    void setOffsetY(const char* text) { offsetY.translateString(text ? text : ""); }

    int GetComponent() const { return component; }
    // 0..4; other numbers leave the component.
    void SetComponent(int c);
    const char* GetLoadCompName() const { return componentNames[static_cast<std::size_t>(component)]; }
    const char* GetLoadCompAbbr() const { return componentAbbrs[static_cast<std::size_t>(component)]; }
    // By name (or abbreviation), letter case ignored; a text that names no
    // component gives Axial.
    void setLoadComp(const char* name);
    void setLoadCompAbbr(const char* abbreviation);
    static const char* componentName(int c);
    static const char* componentAbbr(int c);

    // Internal values (pounds, inch-pounds, inches) for the model build.
    double concForceValue() const { return static_cast<double>(concForce); }
    double concMomentValue() const { return static_cast<double>(concMoment); }
    // The concentrated value the component chooses, internal units.
    double concValue() const;
    double offsetXValue() const { return static_cast<double>(offsetX); }
    double offsetYValue() const { return static_cast<double>(offsetY); }
    // Internal-unit setters for the wizard hand-off: the concentrated value
    // goes where the component keeps it.
    void setConcValue(double internal);
    void setUnifValue(double internal) { unif = internal; }
    bool isMoment() const { return component == COMP_MOMENT_MAJOR || component == COMP_MOMENT_MINOR; }

    // A load whose value for its type is exactly 0 in display units is not
    // written; types other than the three the column offers always are.
    bool IsEmpty() const;

    // The structure reader calls this at each load's LoadNumber line: what
    // the reader kept of the load before starts afresh.
    void startReading() { concPending = false; }

    // Every field but the owner, without counting.
    void CopyTo(contColumnLoads* target) const;
    // Counts the differences into the owner's change counter, then copies.
    void CopyFrom(const contColumnLoads* source);

private:
    static constexpr std::array<const char*, COLUMN_COMP_COUNT> componentNames{
        "Axial", "Shear - In Plane", "Shear - Out of Plane", "Moment - Major Axis", "Moment - Minor Axis"};
    static constexpr std::array<const char*, COLUMN_COMP_COUNT> componentAbbrs{"A", "Vin", "Vout", "Mmaj",
                                                                                "Mmin"};

    Force concForce;
    Moment concMoment;
    Length offsetX;
    Length offsetY;
    int component = COMP_AXIAL;
    // A value line read before the component line of its load: kept as it
    // was typed until the component is known, so the order of the lines in
    // the file does not decide what the value means.
    bool concPending = false;
    double pendingConc = 0.0;
};
