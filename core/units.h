#pragma once
// Measured quantities. Every physical value is held in one fixed set of
// internal units (inch, pound, second, radian, degree Celsius; moments in-lb,
// stresses psi, densities lb/in^3) and converted only where it is shown to the
// user, read from the user or written for the user. The display unit of each
// kind of quantity is chosen per unit system (US or SI) in a process-wide
// table; switching units never changes a stored value, only how it is shown.
//
// Length, Spacing and Coordinate keep their text beside the value and are
// built on MeasuredDistance (core/length.h).

#include <cmath>
#include <iosfwd>
#include <string>

enum UnitsSystem : int { US = 0, SI = 1 };

// Which of the two tables: the user's saved defaults (kept in the settings
// file) or the units in use (kept in each structure file).
enum UnitsMode : int { DEFAULT_UNITS = 0, CURRENT_UNITS = 1 };

// The kinds of quantity; also the row of the unit tables and, by name, the
// keys of the units sections.
enum UnitsType : int {
    LENGTH = 0,
    FORCE = 1,
    PRESSURE = 2,
    MOMENT = 3,
    PROPERTIES = 4,
    VELOCITY = 5,
    DISPLACEMENT = 6,
    MASS = 7,
    ACCELERATION = 8,
    STRESS = 9,
    DENSITY = 10,
    MODULUS = 11,
    STRENGTH = 12,
    TEMPERATURE = 13,
    PRINTER = 14,
    ROTATION = 15,
};
constexpr int UNITS_TYPE_COUNT = 16;

// Display-unit codes. The numbers are stored in files: never renumber.
enum UnitsValue : int {
    LENGTH_FT = 0,
    LENGTH_IN = 1,
    LENGTH_M = 2,
    LENGTH_CM = 3,
    LENGTH_MM = 4,
    FORCE_LB = 5,
    FORCE_KIP = 6,
    FORCE_N = 7,
    FORCE_KN = 8,
    FORCE_KG = 9,
    FORCE_MT = 10,
    MOMENT_FT_LB = 11,
    MOMENT_IN_LB = 12,
    MOMENT_FT_KIP = 13,
    MOMENT_IN_KIP = 14,
    MOMENT_N_M = 15,
    MOMENT_KN_M = 16,
    MOMENT_KG_M = 17,
    PRESSURE_PSF = 18,
    PRESSURE_KSF = 19,
    PRESSURE_KPA = 20,
    PRESSURE_MPA = 21,
    PRESSURE_KGSM = 22,
    PROPERTIES_FT = 23,
    PROPERTIES_IN = 24,
    PROPERTIES_M = 25,
    PROPERTIES_CM = 26,
    PROPERTIES_MM = 27,
    VELOCITY_FPS = 28,
    VELOCITY_MPH = 29,
    VELOCITY_MPS = 30,
    VELOCITY_KPH = 31,
    DISPLACEMENT_FT = 32,
    DISPLACEMENT_IN = 33,
    DISPLACEMENT_M = 34,
    DISPLACEMENT_MM = 35,
    ACCELERATION_LENGTH_S2 = 36, // ft/s^2 in US, m/s^2 in SI
    ACCELERATION_G = 37,
    STRESS_PSI = 38,
    STRESS_KSI = 39,
    STRESS_KPA = 40,
    STRESS_MPA = 41,
    STRESS_KGSM = 42,
    MODULUS_PSI = 43,
    MODULUS_KSI = 44,
    MODULUS_KPA = 45,
    MODULUS_MPA = 46,
    MODULUS_KGSM = 47,
    STRENGTH_PSI = 48,
    STRENGTH_KSI = 49,
    STRENGTH_KPA = 50,
    STRENGTH_MPA = 51,
    ROTATION_RAD = 52,
    ROTATION_DEG = 53,
    DENSITY_PCF = 54,
    DENSITY_PCI = 55,
    DENSITY_NCM = 56,
    DENSITY_KGCM = 57,
    TEMPERATURE_C = 58,
    TEMPERATURE_F = 59,
    PRINTER_IN = 60,
    PRINTER_MM = 61,
};
constexpr int UNITS_VALUE_COUNT = 62;
// What GetUnit answers for a system or kind outside its table: no unit.
constexpr UnitsValue NO_UNIT = static_cast<UnitsValue>(-1);

// Standard gravity in in/s^2: a Mass is shown as its weight over g.
constexpr double GRAVITY_IN_S2 = 386.1;

// A value in internal units with the kind and power that choose its display
// unit. Plain value semantics: no virtual operations, so a quantity class's
// own conv and abbr are reached through an object of that class.
class Units {
public:
    // The process-wide state. Conversions read table[CURRENT_UNITS][system][kind].
    static inline UnitsSystem system = US;
    static inline int architectural = 1; // feet-inch-fraction notation for US lengths
    static UnitsValue table[2][2][UNITS_TYPE_COUNT];

    // Sets the system, switches feet-inch notation on and resets both tables to
    // the built-in defaults (ResetTables). The project builds one at start-up.
    explicit Units(UnitsSystem unitsSystem);
    // A plain length of 0: the process-wide tables stay as they are.
    Units() : Units(0.0, LENGTH, 1) {}
    // A plain quantity: value in internal units, kind and power; no table change.
    Units(double internalValue, UnitsType unitsKind, int unitsPower);

    Units& operator=(double x) {
        value = x;
        return *this;
    }
    Units& operator=(float x) { return *this = static_cast<double>(x); }
    Units& operator=(int x) { return *this = static_cast<double>(x); }

    // The system becomes unitsSystem, feet-inch notation goes on and both
    // tables return to the built-in defaults, as in a freshly started program.
    static void ResetTables(UnitsSystem unitsSystem);
    static void SetIOSystem(UnitsSystem s) { system = s; }
    static UnitsSystem GetIOSystem() { return system; }
    // The current code; NO_UNIT for a system or kind outside the tables.
    static UnitsValue GetUnit(UnitsSystem s, UnitsType k);
    // Sets the current code; a code outside 0..61 changes nothing.
    static void PutUnit(UnitsSystem s, UnitsType k, int code);
    // Sets the code of that mode, system and kind from an abbreviation compared
    // without regard to case (only the first 11 characters count); a text not
    // accepted for the kind and system changes nothing.
    static void PutUnit(UnitsMode mode, UnitsSystem s, UnitsType k, const char* text);
    static int IsArchitecturalNotation() { return architectural; }
    static void SetArchitecturalNotation(int on) { architectural = on != 0 ? 1 : 0; }
    static void CopyToDefault(UnitsSystem s);
    static void CopyFromDefault(UnitsSystem s);

    // The value in the current display unit (metres shown to 3 decimals,
    // millimetres to whole numbers).
    double conv() const;
    // Sets the value from a number in the current display unit; a magnitude
    // above 1e200 marks an absent value and stores 0.
    void conv(double x);
    // Internal units in one display unit, raised to the power.
    double GetConv() const;

    // The current unit's abbreviation ("ft", "in^4"). The text stays valid until
    // the next abbr call on this object.
    const char* abbr() const;
    const char* abbr(UnitsMode mode, UnitsSystem s, UnitsType k) const;

    bool operator==(double x) const { return value == x; }
    bool operator!=(double x) const { return value != x; }
    Units& operator+=(double x) {
        value += x;
        return *this;
    }
    Units& operator-=(double x) {
        value -= x;
        return *this;
    }
    Units& operator*=(double x) {
        value *= x;
        return *this;
    }
    Units& operator/=(double x) {
        value /= x;
        return *this;
    }
    operator double() const { return value; }
    // Explicit so that arithmetic on a quantity never picks the pointer.
    explicit operator double*() { return &value; }
    explicit operator const double*() const { return &value; }

    static double ctof(double c) { return c * 1.8 + 32.0; }
    static double ftoc(double f) { return (f - 32.0) * 0.5555555555555556; }

    // Copies a number text without its leading '0' characters; when it holds an
    // exponent, the zeros that lead the exponent's digits go too ("1e+005" ->
    // "1e+5"). The text is also copied back into in in that case.
    static void strput(char* out, char* in);

    // Takes one line of a units section already split at its '=': a kind name
    // sets that kind's unit for the section's system in the given mode;
    // "Architectural" sets the notation; other keys are ignored.
    void Read(const char* key, const char* text, UnitsSystem s, UnitsMode mode);
    // Writes "[US Units]" and "[SI Units]" from the table of that mode, then
    // the "Architectural=" line.
    void Write(std::ostream& out, UnitsMode mode);

    // The abbreviation of a code as shown in the given system ("in" for a code
    // outside 0..61), and internal units in one display unit of that code.
    static const char* CodeText(int code, UnitsSystem s);
    static double CodeFactor(int code);
    // The name of a kind as used for the keys of the units sections.
    static const char* TypeName(UnitsType k);

    UnitsType kind = LENGTH;
    int power = 1;
    mutable std::string abbreviation; // the text of the last abbr call
    double value = 0.0;

protected:
    // The current code of this object's kind.
    UnitsValue currentCode() const { return table[CURRENT_UNITS][system][kind]; }
};

// Plain quantities. A magnitude class stores the absolute value of its
// constructor argument (a velocity, a section size); the others keep the sign.
enum class QuantitySign { Kept, Magnitude };

// A plain quantity of one kind and power. The tag makes each quantity a type
// of its own, so that a section depth and a section width (both of one kind
// and power) stay apart.
template <class Tag, UnitsType Kind, int Power, QuantitySign sign> class PlainQuantity : public Units {
public:
    PlainQuantity(double x = 0.0) : Units(sign == QuantitySign::Magnitude ? std::fabs(x) : x, Kind, Power) {}
    using Units::operator=;
};

using Force = PlainQuantity<struct ForceTag, FORCE, 1, QuantitySign::Kept>;
using Moment = PlainQuantity<struct MomentTag, MOMENT, 1, QuantitySign::Kept>;
using Pressure = PlainQuantity<struct PressureTag, PRESSURE, 1, QuantitySign::Kept>;
using Velocity = PlainQuantity<struct VelocityTag, VELOCITY, 1, QuantitySign::Magnitude>;
using SectionDepth = PlainQuantity<struct SectionDepthTag, PROPERTIES, 1, QuantitySign::Magnitude>;
using SectionWidth = PlainQuantity<struct SectionWidthTag, PROPERTIES, 1, QuantitySign::Magnitude>;
using SectionThick = PlainQuantity<struct SectionThickTag, PROPERTIES, 1, QuantitySign::Magnitude>;
using SectionDiameter = PlainQuantity<struct SectionDiameterTag, PROPERTIES, 1, QuantitySign::Magnitude>;
using Rotation = PlainQuantity<struct RotationTag, ROTATION, 1, QuantitySign::Kept>;
using Displacement = PlainQuantity<struct DisplacementTag, DISPLACEMENT, 1, QuantitySign::Kept>;
using Acceleration = PlainQuantity<struct AccelerationTag, ACCELERATION, 1, QuantitySign::Magnitude>;
using Stress = PlainQuantity<struct StressTag, STRESS, 1, QuantitySign::Kept>;
using Modulus = PlainQuantity<struct ModulusTag, MODULUS, 1, QuantitySign::Kept>;
using Strength = PlainQuantity<struct StrengthTag, STRENGTH, 1, QuantitySign::Magnitude>;
using Density = PlainQuantity<struct DensityTag, DENSITY, 1, QuantitySign::Magnitude>;
using SectionArea = PlainQuantity<struct SectionAreaTag, PROPERTIES, 2, QuantitySign::Magnitude>;
using SectionModulus = PlainQuantity<struct SectionModulusTag, PROPERTIES, 3, QuantitySign::Magnitude>;
using SectionInertia = PlainQuantity<struct SectionInertiaTag, PROPERTIES, 4, QuantitySign::Magnitude>;
using SectionWarping = PlainQuantity<struct SectionWarpingTag, PROPERTIES, 6, QuantitySign::Magnitude>;

// Page margins. A class, not an alias, so that the project names it without
// this header.
class Printer : public PlainQuantity<Printer, PRINTER, 1, QuantitySign::Magnitude> {
public:
    using PlainQuantity::PlainQuantity;
    using Units::operator=;
};

// Section properties of any power (in, in^2 ... in^6); stores the magnitude.
class Properties : public Units {
public:
    Properties(double x = 0.0, int unitsPower = 1) : Units(std::fabs(x), PROPERTIES, unitsPower) {}
    using Units::operator=;
};

// A mass carries the Force kind and follows the force unit: it is shown as
// the weight it has under standard gravity (the Mass row of the table is
// written to the units sections but never used).
class Mass : public Units {
public:
    Mass(double x = 0.0) : Units(std::fabs(x), FORCE, 1) {}
    using Units::operator=;
    double conv() const;
    void conv(double x);
};

// Degrees Celsius inside; shown in F as C x 1.8 + 32 when F is chosen.
class Temperature : public Units {
public:
    Temperature(double x = 0.0) : Units(x, TEMPERATURE, 1) {}
    using Units::operator=;
    double conv() const;
    void conv(double x);
};

// Coefficient of thermal expansion per degree Celsius inside (default
// 6.5e-6); taken as at least 1e-8 when shown or entered, so that it is never
// zero or negative.
class ThermalCoeff : public Units {
public:
    ThermalCoeff(double x = 6.5e-6) : Units(x, TEMPERATURE, 1) {}
    using Units::operator=;
    // Stores the floor back into the value.
    double conv();
    void conv(double x);
    const char* abbr() const; // "/C" or "/F"
};

// Quantities per unit of another quantity (a load per length, a spring per
// length or per radian). The whole quantity lives in the value of the base
// part; denominator carries only the unit of the denominator, and its value is
// working storage of the conversions.
double ratioConvShow(const Units& numerator, Units& denominator);
void ratioConvEnter(Units& numerator, Units& denominator, double x);

// Base per unit of the kind Per, the denominator's working value starting at
// `start` (a whole number: not every compiler takes a floating-point template
// argument). Its abbreviation is the base's and the denominator's parted by '/'
// ("ft-lb/ft", "N-m/rad"), but for a force per length (below).
template <class Base, UnitsType Per, int start> class PerUnit : public Base {
public:
    PerUnit(double x = 0.0) : Base(x), denominator(static_cast<double>(start), Per, 1) {}
    using Units::operator=;
    double conv() const { return ratioConvShow(*this, denominator); }
    void conv(double x) { ratioConvEnter(*this, denominator, x); }
    const char* abbr() const {
        const std::string base = this->Units::abbr();
        this->abbreviation = base + "/" + denominator.abbr();
        return this->abbreviation.c_str();
    }
    mutable Units denominator;
};

// Force per length: shown in plf, klf, N/m ("nlm"), kN/m ("knlm") ...
using Load = PerUnit<Force, LENGTH, 0>;
template <> const char* PerUnit<Force, LENGTH, 0>::abbr() const;
// Moment per length: "ft-lb/ft", "N-m/m".
using MomentLoad = PerUnit<Moment, LENGTH, 0>;
// Spring stiffness, force per section length: "lb/in", "KN/m".
using Stiffness = PerUnit<Force, PROPERTIES, 1>;
// Rotational spring stiffness, moment per rotation: "ft-lb/deg", "N-m/rad".
using RotStiffness = PerUnit<Moment, ROTATION, 1>;

// Bending stiffness E x I in lb-in^2, shown as modulus times inertia
// ("psi-in^4", "KPa-mm^4") with the display rounding of the inertia unit.
class ModulusEI : public Modulus {
public:
    ModulusEI(double x = 0.0) : Modulus(x), inertia(0.0) {}
    using Units::operator=;
    double conv() const;
    void conv(double x);
    const char* abbr() const;
    mutable SectionInertia inertia;
};
