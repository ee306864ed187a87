#include "model/model_block_columns.h"

#include "core/number_routines.h"
#include "core/units.h"

#include <algorithm>
#include <cmath>

namespace kel::block {

namespace {

// The two ways through a file's units: Shown takes an internal value to the
// file's, Entered a file value back inside. Plain Units objects keep the sign
// (a product of inertia or an offset may be negative).
struct Shown {
    static double plain(double v, UnitsType kind, int power = 1) {
        Units u(v, kind, power);
        return u.conv();
    }
    template <typename Q> static double per(double v) {
        Q q(v);
        return q.conv();
    }
    static double thermal(double v) {
        ::ThermalCoeff t(v);
        return t.conv();
    }
    // The quantities' own conversion replaces a factor below 1e-8 by 0.0001
    // to guard its division; one mm^6 is 3.7e-9 in^6, so a warping constant
    // shown in mm^6 would come out some ten thousand times too small and be
    // lost on reading back. The true factor is used there, with the
    // whole-millimetre rounding of mm units.
    static double warping(double v) {
        Units u(v, PROPERTIES, 6);
        const double factor = u.GetConv();
        if (std::fabs(factor) >= 1e-8) return u.conv();
        const double x = v / factor;
        return Units::GetUnit(Units::GetIOSystem(), PROPERTIES) == PROPERTIES_MM ? kel::pround(x, 0) : x;
    }
};

struct Entered {
    static double plain(double x, UnitsType kind, int power = 1) {
        Units u(0.0, kind, power);
        u.conv(x);
        return u.value;
    }
    template <typename Q> static double per(double x) {
        Q q;
        q.conv(x);
        return q.value;
    }
    // Per degree Fahrenheit in the file when temperatures are shown so;
    // never below 1e-8 per degree Celsius inside.
    static double thermal(double x) {
        const bool fahrenheit = Units::GetUnit(Units::GetIOSystem(), TEMPERATURE) == TEMPERATURE_F;
        return std::max(fahrenheit ? x * 1.8 : x, 1e-8);
    }
    static double warping(double x) { return plain(x, PROPERTIES, 6); }
};

template <typename Way> double converted(double v, Quantity quantity, bool fractions) {
    switch (quantity) {
    case Quantity::Plain:
        return v;
    case Quantity::Length:
        return Way::plain(v, LENGTH);
    case Quantity::Position:
        return fractions ? v : Way::plain(v, LENGTH);
    case Quantity::Elongation:
        return fractions ? v : Way::plain(v, DISPLACEMENT);
    case Quantity::Force:
        return Way::plain(v, FORCE);
    case Quantity::Moment:
        return Way::plain(v, MOMENT);
    case Quantity::Rotation:
        return Way::plain(v, ROTATION);
    case Quantity::Load:
        return Way::template per<Load>(v);
    case Quantity::MomentLoad:
        return Way::template per<MomentLoad>(v);
    case Quantity::Stiffness:
        return Way::template per<Stiffness>(v);
    case Quantity::RotStiffness:
        return Way::template per<RotStiffness>(v);
    case Quantity::Temperature:
        return Way::template per<Temperature>(v);
    case Quantity::ThermalCoeff:
        return Way::thermal(v);
    case Quantity::Displacement:
        return Way::plain(v, DISPLACEMENT);
    case Quantity::Pressure:
        return Way::plain(v, PRESSURE);
    case Quantity::Density:
        return Way::plain(v, DENSITY);
    case Quantity::Modulus:
        return Way::plain(v, MODULUS);
    case Quantity::Area:
        return Way::plain(v, PROPERTIES, 2);
    case Quantity::Inertia:
        return Way::plain(v, PROPERTIES, 4);
    case Quantity::Warping:
        return Way::warping(v);
    case Quantity::Dimension:
        return Way::plain(v, PROPERTIES);
    }
    return v;
}

} // namespace

double shownValue(double v, Quantity quantity, bool fractions) {
    return converted<Shown>(v, quantity, fractions);
}

double enteredValue(double x, Quantity quantity, bool fractions) {
    return converted<Entered>(x, quantity, fractions);
}

using Q = Quantity;

// ---- Nodes -----------------------------------------------------------------

const Column<ninfo> nodeColumns[3] = {field<&ninfo::x>(Q::Length), field<&ninfo::y>(Q::Length),
                                      field<&ninfo::z>(Q::Length)};

const Column<ninfo> supportColumns[13] = {
    item<&ninfo::stiffness, 0>(Q::Stiffness),     item<&ninfo::stiffness, 1>(Q::Stiffness),
    item<&ninfo::stiffness, 2>(Q::Stiffness),     item<&ninfo::stiffness, 3>(Q::RotStiffness),
    item<&ninfo::stiffness, 4>(Q::RotStiffness),  item<&ninfo::stiffness, 5>(Q::RotStiffness),
    field<&ninfo::alpha>(Q::Rotation),            field<&ninfo::beta>(Q::Rotation),
    field<&ninfo::gamma>(Q::Rotation),            item<&ninfo::support_width, 0>(Q::Length),
    item<&ninfo::support_width, 1>(Q::Length),    item<&ninfo::support_width, 2>(Q::Length),
    field<&ninfo::ref_temp>(Q::Temperature),
};

// ---- Elements ----------------------------------------------------------------

const Column<elinfo> conditionHeadColumns[1] = {field<&elinfo::temp>(Q::Temperature)};

const Column<elinfo> offsetColumns[6] = {field<&elinfo::dx1>(Q::Length), field<&elinfo::dy1>(Q::Length),
                                         field<&elinfo::dz1>(Q::Length), field<&elinfo::dx2>(Q::Length),
                                         field<&elinfo::dy2>(Q::Length), field<&elinfo::dz2>(Q::Length)};

const Column<elinfo> rollColumns[1] = {field<&elinfo::gamma>(Q::Rotation)};

const Column<elinfo> node1SpringColumns[6] = {
    item<&elinfo::node1_stiffness, 0>(Q::Stiffness),    item<&elinfo::node1_stiffness, 1>(Q::Stiffness),
    item<&elinfo::node1_stiffness, 2>(Q::Stiffness),    item<&elinfo::node1_stiffness, 3>(Q::RotStiffness),
    item<&elinfo::node1_stiffness, 4>(Q::RotStiffness), item<&elinfo::node1_stiffness, 5>(Q::RotStiffness),
};

const Column<elinfo> node2SpringColumns[6] = {
    item<&elinfo::node2_stiffness, 0>(Q::Stiffness),    item<&elinfo::node2_stiffness, 1>(Q::Stiffness),
    item<&elinfo::node2_stiffness, 2>(Q::Stiffness),    item<&elinfo::node2_stiffness, 3>(Q::RotStiffness),
    item<&elinfo::node2_stiffness, 4>(Q::RotStiffness), item<&elinfo::node2_stiffness, 5>(Q::RotStiffness),
};

const Column<elinfo> gapColumns[2] = {field<&elinfo::gamma>(Q::Rotation), field<&elinfo::gap>(Q::Length)};

const Column<elinfo> cableColumns[2] = {field<&elinfo::initial_tension>(Q::Force),
                                        field<&elinfo::unstressed_length>(Q::Length)};

// ---- Materials and properties -------------------------------------------------

const Column<gp_mat> materialColumns[8] = {
    item<&gp_mat::emod, 0>(Q::Modulus),       item<&gp_mat::emod, 1>(Q::Modulus),
    item<&gp_mat::emod, 2>(Q::Modulus),       item<&gp_mat::poiss, 0>(Q::Plain),
    item<&gp_mat::poiss, 1>(Q::Plain),        field<&gp_mat::thermal>(Q::ThermalCoeff),
    field<&gp_mat::mden>(Q::Density),         field<&gp_mat::wden>(Q::Density),
};

namespace {

template <int K> constexpr Column<gp_prop> value(Q quantity) {
    return item<&gp_prop::value, K>(quantity);
}

// area ix iy iz ixy sfy sfx cw: the shear factors stand sfy before sfx.
const Column<gp_prop> beamProperty[8] = {value<0>(Q::Area),    value<1>(Q::Inertia), value<2>(Q::Inertia),
                                         value<3>(Q::Inertia), value<4>(Q::Inertia), value<6>(Q::Plain),
                                         value<5>(Q::Plain),   value<7>(Q::Warping)};
// area ix iy iz, then the taper coefficients and exponents r1..r4 n1..n4.
const Column<gp_prop> taperedProperty[12] = {
    value<0>(Q::Area),  value<1>(Q::Inertia), value<2>(Q::Inertia), value<3>(Q::Inertia),
    value<4>(Q::Plain), value<5>(Q::Plain),   value<6>(Q::Plain),   value<7>(Q::Plain),
    value<8>(Q::Plain), value<9>(Q::Plain),   value<10>(Q::Plain),  value<11>(Q::Plain)};
const Column<gp_prop> axialProperty[1] = {value<0>(Q::Area)};
// area, compression capacity and strain ratio, tension capacity and ratio.
const Column<gp_prop> fuseProperty[5] = {value<0>(Q::Area), value<1>(Q::Force), value<2>(Q::Plain),
                                         value<3>(Q::Force), value<4>(Q::Plain)};
const Column<gp_prop> cableProperty[2] = {value<0>(Q::Area), value<1>(Q::Dimension)};

} // namespace

std::span<const Column<gp_prop>> propertyColumns(int group) {
    switch (group) {
    case 1:
        return beamProperty;
    case 2:
        return taperedProperty;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return axialProperty;
    case 8:
        return fuseProperty;
    case 9:
        return cableProperty;
    default:
        return {};
    }
}

// ---- Loads ------------------------------------------------------------------------

const Column<nd_loads> nodalLoadColumns[9] = {
    field<&nd_loads::px>(Q::Force),       field<&nd_loads::py>(Q::Force),       field<&nd_loads::pz>(Q::Force),
    field<&nd_loads::mx>(Q::Moment),      field<&nd_loads::my>(Q::Moment),      field<&nd_loads::mz>(Q::Moment),
    field<&nd_loads::alpha>(Q::Rotation), field<&nd_loads::beta>(Q::Rotation), field<&nd_loads::gamma>(Q::Rotation),
};

const Column<nd_settl> settlementColumns[6] = {
    field<&nd_settl::dx>(Q::Displacement), field<&nd_settl::dy>(Q::Displacement),
    field<&nd_settl::dz>(Q::Displacement), field<&nd_settl::ox>(Q::Rotation),
    field<&nd_settl::oy>(Q::Rotation),     field<&nd_settl::oz>(Q::Rotation),
};

const Column<el_slfw> selfWeightColumns[3] = {field<&el_slfw::x_mult>(Q::Plain), field<&el_slfw::y_mult>(Q::Plain),
                                              field<&el_slfw::z_mult>(Q::Plain)};

const Column<el_therm> thermalColumns[1] = {field<&el_therm::multiplier>(Q::Plain)};

const Column<el_loads> cableLoadColumns[4] = {field<&el_loads::wpress>(Q::Pressure),
                                              field<&el_loads::walpha>(Q::Rotation),
                                              field<&el_loads::ice_thick>(Q::Dimension),
                                              item<&el_loads::load_value, 0>(Q::Density)};

const Column<el_loads> eccentricityColumns[3] = {field<&el_loads::ex>(Q::Length), field<&el_loads::ey>(Q::Length),
                                                 field<&el_loads::ez>(Q::Length)};

namespace {

template <int K> constexpr Column<el_loads> load(Q quantity) {
    return item<&el_loads::load_value, K>(quantity);
}

// A concentrated load is a force and a moment, not an intensity.
const Column<el_loads> concentratedValues[6] = {load<1>(Q::Force),  load<2>(Q::Force),  load<3>(Q::Force),
                                                load<4>(Q::Moment), load<5>(Q::Moment), load<6>(Q::Moment)};

const Column<el_loads> spanPlaces[2] = {load<0>(Q::Position), load<1>(Q::Position)};
const Column<el_loads> uniformValues[6] = {load<2>(Q::Load),       load<3>(Q::Load),       load<4>(Q::Load),
                                           load<5>(Q::MomentLoad), load<6>(Q::MomentLoad), load<7>(Q::MomentLoad)};

// Each component of a linear load is held as its start and end pair.
const Column<el_loads> linearStartValues[6] = {load<2>(Q::Load),        load<4>(Q::Load),
                                               load<6>(Q::Load),        load<8>(Q::MomentLoad),
                                               load<10>(Q::MomentLoad), load<12>(Q::MomentLoad)};
const Column<el_loads> linearEndValues[6] = {load<3>(Q::Load),        load<5>(Q::Load),
                                             load<7>(Q::Load),        load<9>(Q::MomentLoad),
                                             load<11>(Q::MomentLoad), load<13>(Q::MomentLoad)};

const Column<el_loads> peakPlaces[3] = {load<0>(Q::Position), load<1>(Q::Position), load<2>(Q::Position)};
const Column<el_loads> triangularValues[6] = {load<3>(Q::Load),       load<4>(Q::Load),
                                              load<5>(Q::Load),       load<6>(Q::MomentLoad),
                                              load<7>(Q::MomentLoad), load<8>(Q::MomentLoad)};

const Column<el_loads> elongationValue[1] = {load<0>(Q::Elongation)};

using Line = std::span<const Column<el_loads>>;
const Line concentratedLines[] = {concentratedValues};
const Line uniformLines[] = {spanPlaces, uniformValues};
const Line linearLines[] = {spanPlaces, linearStartValues, linearEndValues};
const Line triangularLines[] = {peakPlaces, triangularValues};
const Line elongationLines[] = {elongationValue};

} // namespace

std::span<const std::span<const Column<el_loads>>> elementLoadLines(int type) {
    switch (type) {
    case 0:
        return concentratedLines;
    case 1:
        return uniformLines;
    case 2:
        return linearLines;
    case 3:
        return triangularLines;
    case 4:
        return elongationLines;
    default:
        return {};
    }
}

// ---- Report options ----------------------------------------------------------------

namespace {

template <int K> constexpr Column<roptions> limit(Q quantity) {
    return item<&roptions::value, K>(quantity);
}

// amin amax smin smax (forces), mmin mmax tmin tmax (moments).
const Column<roptions> forceRange[8] = {limit<0>(Q::Force),  limit<1>(Q::Force),  limit<2>(Q::Force),
                                        limit<3>(Q::Force),  limit<4>(Q::Moment), limit<5>(Q::Moment),
                                        limit<6>(Q::Moment), limit<7>(Q::Moment)};
// compression tension
const Column<roptions> axialLimits[2] = {limit<0>(Q::Force), limit<1>(Q::Force)};

} // namespace

std::span<const Column<roptions>> reportOptionColumns(int type) {
    if (type == 4 || type == 5) return forceRange;
    if (type == 6) return axialLimits;
    return {};
}

} // namespace kel::block
