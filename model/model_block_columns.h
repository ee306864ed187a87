#pragma once
// The measured columns of the model block, one table per record kind: which
// field of the record each column holds and in which quantity it is measured.
// The block writer and the block reader both walk these tables, so a value
// is converted to the display unit and back through the same quantity, in
// the same column, by construction.

#include "model/records.h"

#include <span>

namespace kel::block {

// How a column's number is converted between the record (internal units)
// and the file (the current display units).
enum class Quantity {
    Plain,        // a ratio, factor or exponent: written as held
    Length,       // coordinates, offsets, bearing widths, gaps
    Position,     // a place along a member: a length, or a fraction as held
    Elongation,   // an initial axial displacement, or a fraction as held
    Force,        // concentrated forces, capacities, tensions
    Moment,       // concentrated moments
    Rotation,     // angles
    Load,         // force per length
    MomentLoad,   // moment per length
    Stiffness,    // force per length of a spring
    RotStiffness, // moment per radian of a spring
    Temperature,
    ThermalCoeff, // expansion per degree
    Displacement, // settlements
    Pressure,
    Density,
    Modulus,
    Area,      // a section constant of power 2
    Inertia,   // power 4
    Warping,   // power 6
    Dimension, // a section dimension: power 1 in the section unit
};

// The file value of an internal value; fractions says that Position and
// Elongation columns hold fractions of the member length.
double shownValue(double internal, Quantity quantity, bool fractions = false);
// The internal value of a file value.
double enteredValue(double shown, Quantity quantity, bool fractions = false);

template <typename Record> struct Column {
    Quantity quantity;
    double (*get)(const Record&);
    void (*set)(Record&, double);
};

template <typename Record, typename Value> Record recordOf(Value Record::*);

// A column of a scalar member.
template <auto Member> constexpr auto field(Quantity quantity) {
    using Record = decltype(recordOf(Member));
    return Column<Record>{quantity, [](const Record& r) { return r.*Member; },
                          [](Record& r, double v) { r.*Member = v; }};
}

// A column of one item of an array member.
template <auto Member, int Index> constexpr auto item(Quantity quantity) {
    using Record = decltype(recordOf(Member));
    return Column<Record>{quantity, [](const Record& r) { return (r.*Member)[Index]; },
                          [](Record& r, double v) { (r.*Member)[Index] = v; }};
}

// ---- Nodes -----------------------------------------------------------------
// [Nodes]: "number activity" then these.
extern const Column<ninfo> nodeColumns[3];
// [Supports]: "number" and six restraint codes, then these.
extern const Column<ninfo> supportColumns[13];

// ---- Elements ([Conditions]) -------------------------------------------------
// The head line: "number group" then the temperature.
extern const Column<elinfo> conditionHeadColumns[1];
extern const Column<elinfo> offsetColumns[6];
// Groups 1 and 2: the roll angle, then the two release codes.
extern const Column<elinfo> rollColumns[1];
extern const Column<elinfo> node1SpringColumns[6];
extern const Column<elinfo> node2SpringColumns[6];
// Groups 5 to 7 (groups 3, 4 and 8 take the roll angle alone).
extern const Column<elinfo> gapColumns[2];
// Group 9.
extern const Column<elinfo> cableColumns[2];

// ---- Materials and properties -------------------------------------------------
extern const Column<gp_mat> materialColumns[8];
// The values line of a property, by group; empty for a group without one.
std::span<const Column<gp_prop>> propertyColumns(int group);

// ---- Loads ------------------------------------------------------------------------
extern const Column<nd_loads> nodalLoadColumns[9];
extern const Column<nd_settl> settlementColumns[6];
extern const Column<el_slfw> selfWeightColumns[3];
extern const Column<el_therm> thermalColumns[1];

// Element and area loads: the lines after the load kinds line, by load type
// (0 concentrated, 1 uniform, 2 linear, 3 triangular, 4 initial elongation).
// A concentrated load's positions are a length list of their own, written
// before its values line.
std::span<const std::span<const Column<el_loads>>> elementLoadLines(int type);
// A cable's wind and ice line (group 9).
extern const Column<el_loads> cableLoadColumns[4];
// The eccentricities ex, ey, ez of a load in member axes, written after the
// load kinds on the same line, and only when one of them is not 0: a file
// of a load without them reads as it always did.
extern const Column<el_loads> eccentricityColumns[3];

// ---- Report options ----------------------------------------------------------------
// The values line by report type; empty for a type without one.
std::span<const Column<roptions>> reportOptionColumns(int type);

} // namespace kel::block
