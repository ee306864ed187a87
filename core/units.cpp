#include "core/units.h"

#include "core/number_routines.h"
#include "core/text_routines.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <ostream>

namespace {

constexpr double IN_PER_M = 39.37007874015748;
constexpr double IN_PER_CM = 0.39370078740157477;
constexpr double IN_PER_MM = 0.03937007874015748;
// The factors follow from the definitions (1 in = 0.0254 m, 1 lb = 0.45359237
// kg, standard gravity 9.80665 m/s^2; a "kg" force is a kilogram-force): 1 lb
// = 4.4482216 N, 1 psi = 6.8947573 kPa. Factors rounded to six or seven
// figures (0.224809 lb per N, 0.14503777 psi per kPa) put a wrong last digit
// into values printed to eight (1,900,000 psi as 13,100,036 kPa, not
// 13,100,039).
constexpr double LB_PER_N = 0.22480894309971048;
constexpr double LB_PER_KG = 2.2046226218487758;
constexpr double PSI_PER_KPA = 0.14503773773020922;
constexpr double PSI_PER_MPA = 145.03773773020922;
constexpr double PSI_PER_KGSM = 0.0014223343307119562;

struct Code {
    const char* text;
    double factor; // internal units in one display unit
};

// Code 36 (length per second squared) takes its text and factor from the
// system; the entry here is the US one.
constexpr Code CODES[UNITS_VALUE_COUNT] = {
    {"ft", 12.0},
    {"in", 1.0},
    {"m", IN_PER_M},
    {"cm", IN_PER_CM},
    {"mm", IN_PER_MM},
    {"lb", 1.0},
    {"K", 1000.0},
    {"N", LB_PER_N},
    {"KN", 1000.0 * LB_PER_N},
    {"kg", LB_PER_KG},
    {"MT", 1000.0 * LB_PER_KG},
    {"ft-lb", 12.0},
    {"in-lb", 1.0},
    {"ft-kip", 12000.0},
    {"in-kip", 1000.0},
    {"N-m", LB_PER_N * IN_PER_M},
    {"KN-m", 1000.0 * LB_PER_N * IN_PER_M},
    {"kg-m", LB_PER_KG * IN_PER_M},
    {"psf", 1.0 / 144.0},
    {"ksf", 6.944444444444444},
    {"KPa", PSI_PER_KPA},
    {"MPa", PSI_PER_MPA},
    {"kgsm", PSI_PER_KGSM},
    {"ft", 12.0},
    {"in", 1.0},
    {"m", IN_PER_M},
    {"cm", IN_PER_CM},
    {"mm", IN_PER_MM},
    {"f/s", 12.0},
    {"mph", 17.6},
    {"m/s", IN_PER_M},
    {"kph", 10.936132983377076},
    {"ft", 12.0},
    {"in", 1.0},
    {"m", IN_PER_M},
    {"mm", IN_PER_MM},
    {"ft/s^2", 12.0},
    {"G", GRAVITY_IN_S2},
    {"psi", 1.0},
    {"ksi", 1000.0},
    {"KPa", PSI_PER_KPA},
    {"MPa", PSI_PER_MPA},
    {"kgsm", PSI_PER_KGSM},
    {"psi", 1.0},
    {"ksi", 1000.0},
    {"KPa", PSI_PER_KPA},
    {"MPa", PSI_PER_MPA},
    {"kgsm", PSI_PER_KGSM},
    {"psi", 1.0},
    {"ksi", 1000.0},
    {"KPa", PSI_PER_KPA},
    {"MPa", PSI_PER_MPA},
    {"rad", 1.0},
    {"deg", 0.017453292519943295},
    {"pcf", 1.0 / 1728.0},
    {"pci", 1.0},
    {"Ncm", LB_PER_N / (IN_PER_M * IN_PER_M * IN_PER_M)},
    {"kgcm", LB_PER_KG / (IN_PER_M * IN_PER_M * IN_PER_M)},
    {"C", 1.0},
    {"F", 1.0},
    {"in", 1.0},
    {"mm", IN_PER_MM},
};

constexpr const char* TYPE_NAMES[UNITS_TYPE_COUNT] = {
    "Length",       "Force",  "Pressure", "Moment",  "Properties", "Velocity",    "Displacement", "Mass",
    "Acceleration", "Stress", "Density",  "Modulus", "Strength",   "Temperature", "Printer",      "Rotation",
};

// The order of the lines of a units section.
constexpr UnitsType SECTION_ORDER[UNITS_TYPE_COUNT] = {
    LENGTH,       FORCE,  MOMENT,  PROPERTIES, PRESSURE, VELOCITY,    DISPLACEMENT, MASS,
    ACCELERATION, STRESS, DENSITY, STRENGTH,   MODULUS,  TEMPERATURE, PRINTER,      ROTATION,
};

// The abbreviations a units section may give for a kind in a system, tried in
// order. Several spellings may name one code.
struct Accepted {
    const char* text;
    UnitsValue code;
};
struct AcceptedList {
    const Accepted* items;
    int count;
};

constexpr Accepted US_LENGTH[] = {{"in", LENGTH_IN}, {"ft", LENGTH_FT}};
constexpr Accepted SI_LENGTH[] = {{"m", LENGTH_M}, {"cm", LENGTH_CM}, {"mm", LENGTH_MM}};
constexpr Accepted US_FORCE[] = {{"lb", FORCE_LB}, {"K", FORCE_KIP}};
constexpr Accepted SI_FORCE[] = {{"N", FORCE_N}, {"KN", FORCE_KN}, {"kg", FORCE_KG}, {"MT", FORCE_MT}};
constexpr Accepted US_PRESSURE[] = {{"psf", PRESSURE_PSF}, {"ksf", PRESSURE_KSF}};
constexpr Accepted SI_PRESSURE[] = {{"kgsm", PRESSURE_KGSM}, {"KPa", PRESSURE_KPA}, {"MPa", PRESSURE_MPA}};
constexpr Accepted US_MOMENT[] = {
    {"in-lb", MOMENT_IN_LB}, {"ft-lb", MOMENT_FT_LB}, {"in-kip", MOMENT_IN_KIP}, {"ft-kip", MOMENT_FT_KIP}};
constexpr Accepted SI_MOMENT[] = {{"N-m", MOMENT_N_M}, {"KN-m", MOMENT_KN_M}, {"kg-m", MOMENT_KG_M}};
constexpr Accepted US_PROPERTIES[] = {{"in", PROPERTIES_IN}, {"ft", PROPERTIES_FT}};
constexpr Accepted SI_PROPERTIES[] = {{"m", PROPERTIES_M}, {"cm", PROPERTIES_CM}, {"mm", PROPERTIES_MM}};
constexpr Accepted US_VELOCITY[] = {{"fps", VELOCITY_FPS}, {"f/s", VELOCITY_FPS}, {"mph", VELOCITY_MPH}};
constexpr Accepted SI_VELOCITY[] = {{"mps", VELOCITY_MPS}, {"m/s", VELOCITY_MPS}, {"kph", VELOCITY_KPH}};
constexpr Accepted US_DISPLACEMENT[] = {{"in", DISPLACEMENT_IN}, {"ft", DISPLACEMENT_FT}};
constexpr Accepted SI_DISPLACEMENT[] = {{"m", DISPLACEMENT_M}, {"mm", DISPLACEMENT_MM}};
constexpr Accepted US_ACCELERATION[] = {
    {"ft/sec^2", ACCELERATION_LENGTH_S2}, {"ft/s^2", ACCELERATION_LENGTH_S2}, {"G", ACCELERATION_G}};
constexpr Accepted SI_ACCELERATION[] = {
    {"m/sec^2", ACCELERATION_LENGTH_S2}, {"m/s^2", ACCELERATION_LENGTH_S2}, {"G", ACCELERATION_G}};
constexpr Accepted US_STRESS[] = {{"psi", STRESS_PSI}, {"ksi", STRESS_KSI}};
constexpr Accepted SI_STRESS[] = {{"kgsm", STRESS_KGSM}, {"KPa", STRESS_KPA}, {"MPa", STRESS_MPA}};
constexpr Accepted US_DENSITY[] = {{"pcf", DENSITY_PCF}, {"pci", DENSITY_PCI}};
constexpr Accepted SI_DENSITY[] = {{"Ncm", DENSITY_NCM}, {"kgcm", DENSITY_KGCM}};
constexpr Accepted US_MODULUS[] = {{"psi", MODULUS_PSI}, {"ksi", MODULUS_KSI}};
constexpr Accepted SI_MODULUS[] = {{"kgsm", MODULUS_KGSM}, {"KPa", MODULUS_KPA}, {"MPa", MODULUS_MPA}};
constexpr Accepted US_STRENGTH[] = {{"psi", STRENGTH_PSI}, {"ksi", STRENGTH_KSI}};
constexpr Accepted SI_STRENGTH[] = {{"KPa", STRENGTH_KPA}, {"MPa", STRENGTH_MPA}};
constexpr Accepted TEMPERATURES[] = {{"F", TEMPERATURE_F}, {"C", TEMPERATURE_C}};
constexpr Accepted US_PRINTER[] = {{"in", PRINTER_IN}};
constexpr Accepted SI_PRINTER[] = {{"mm", PRINTER_MM}};
constexpr Accepted ROTATIONS[] = {{"deg", ROTATION_DEG}, {"rad", ROTATION_RAD}};

template <std::size_t N> constexpr AcceptedList list(const Accepted (&items)[N]) {
    return {items, static_cast<int>(N)};
}
constexpr AcceptedList NONE = {nullptr, 0}; // a Mass line never changes the table

constexpr AcceptedList ACCEPTED[UNITS_TYPE_COUNT][2] = {
    {list(US_LENGTH), list(SI_LENGTH)},
    {list(US_FORCE), list(SI_FORCE)},
    {list(US_PRESSURE), list(SI_PRESSURE)},
    {list(US_MOMENT), list(SI_MOMENT)},
    {list(US_PROPERTIES), list(SI_PROPERTIES)},
    {list(US_VELOCITY), list(SI_VELOCITY)},
    {list(US_DISPLACEMENT), list(SI_DISPLACEMENT)},
    {NONE, NONE},
    {list(US_ACCELERATION), list(SI_ACCELERATION)},
    {list(US_STRESS), list(SI_STRESS)},
    {list(US_DENSITY), list(SI_DENSITY)},
    {list(US_MODULUS), list(SI_MODULUS)},
    {list(US_STRENGTH), list(SI_STRENGTH)},
    {list(TEMPERATURES), list(TEMPERATURES)},
    {list(US_PRINTER), list(SI_PRINTER)},
    {list(ROTATIONS), list(ROTATIONS)},
};


bool validSystem(int s) {
    return s == US || s == SI;
}
bool validType(int k) {
    return k >= 0 && k < UNITS_TYPE_COUNT;
}
bool validMode(int m) {
    return m == DEFAULT_UNITS || m == CURRENT_UNITS;
}

// A divisor guard: factors and intermediates this small would blow the
// quotient up.
double guarded(double x) {
    return std::fabs(x) < 1e-8 ? 0.0001 : x;
}


} // namespace

// Units of a fresh installation, [system][kind]. Both tables start at these
// before any code runs.
#define KELDRIN_US_DEFAULTS                                                                                  \
    {                                                                                                        \
        LENGTH_FT, FORCE_LB, PRESSURE_PSF, MOMENT_FT_LB, PROPERTIES_IN, VELOCITY_MPH, DISPLACEMENT_IN,       \
            FORCE_LB, ACCELERATION_G, STRESS_PSI, DENSITY_PCF, MODULUS_PSI, STRENGTH_PSI, TEMPERATURE_F,     \
            PRINTER_IN, ROTATION_DEG                                                                         \
    }
#define KELDRIN_SI_DEFAULTS                                                                                  \
    {                                                                                                        \
        LENGTH_M, FORCE_N, PRESSURE_KPA, MOMENT_N_M, PROPERTIES_MM, VELOCITY_KPH, DISPLACEMENT_MM, FORCE_KG, \
            ACCELERATION_G, STRESS_KPA, DENSITY_NCM, MODULUS_KPA, STRENGTH_KPA, TEMPERATURE_C, PRINTER_MM,   \
            ROTATION_RAD                                                                                     \
    }
namespace {
constexpr UnitsValue BUILT_IN[2][UNITS_TYPE_COUNT] = {KELDRIN_US_DEFAULTS, KELDRIN_SI_DEFAULTS};
} // namespace
UnitsValue Units::table[2][2][UNITS_TYPE_COUNT] = {
    {KELDRIN_US_DEFAULTS, KELDRIN_SI_DEFAULTS},
    {KELDRIN_US_DEFAULTS, KELDRIN_SI_DEFAULTS},
};
#undef KELDRIN_US_DEFAULTS
#undef KELDRIN_SI_DEFAULTS

Units::Units(UnitsSystem unitsSystem) : kind(LENGTH), power(1), value(0.0) {
    ResetTables(unitsSystem);
}

void Units::ResetTables(UnitsSystem unitsSystem) {
    system = unitsSystem;
    architectural = 1;
    for (int mode = 0; mode < 2; ++mode)
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < UNITS_TYPE_COUNT; ++k) table[mode][s][k] = BUILT_IN[s][k];
}

Units::Units(double internalValue, UnitsType unitsKind, int unitsPower)
    : kind(unitsKind), power(unitsPower), value(internalValue) {}

UnitsValue Units::GetUnit(UnitsSystem s, UnitsType k) {
    if (!validSystem(s) || !validType(k)) return NO_UNIT;
    return table[CURRENT_UNITS][s][k];
}

void Units::PutUnit(UnitsSystem s, UnitsType k, int code) {
    if (!validSystem(s) || !validType(k) || code < 0 || code >= UNITS_VALUE_COUNT) return;
    table[CURRENT_UNITS][s][k] = static_cast<UnitsValue>(code);
}

void Units::PutUnit(UnitsMode mode, UnitsSystem s, UnitsType k, const char* text) {
    if (text == nullptr || !validMode(mode) || !validSystem(s) || !validType(k)) return;
    // Only the first 11 characters of an abbreviation count.
    char cut[12];
    std::strncpy(cut, text, 11);
    cut[11] = '\0';
    const AcceptedList& accepted = ACCEPTED[k][s];
    for (int i = 0; i < accepted.count; ++i) {
        if (kel::iequals(cut, accepted.items[i].text)) {
            table[mode][s][k] = accepted.items[i].code;
            return;
        }
    }
}

void Units::CopyToDefault(UnitsSystem s) {
    if (!validSystem(s)) return;
    for (int k = 0; k < UNITS_TYPE_COUNT; ++k) table[DEFAULT_UNITS][s][k] = table[CURRENT_UNITS][s][k];
}

void Units::CopyFromDefault(UnitsSystem s) {
    if (!validSystem(s)) return;
    for (int k = 0; k < UNITS_TYPE_COUNT; ++k) table[CURRENT_UNITS][s][k] = table[DEFAULT_UNITS][s][k];
}

const char* Units::CodeText(int code, UnitsSystem s) {
    if (code < 0 || code >= UNITS_VALUE_COUNT) return "in";
    if (code == ACCELERATION_LENGTH_S2) return s == SI ? "m/s^2" : "ft/s^2";
    return CODES[code].text;
}

double Units::CodeFactor(int code) {
    if (code < 0 || code >= UNITS_VALUE_COUNT) return 1.0;
    // The length in ft/s^2 or m/s^2 follows the system in which values are shown.
    if (code == ACCELERATION_LENGTH_S2) return system == US ? 12.0 : IN_PER_M;
    return CODES[code].factor;
}

const char* Units::TypeName(UnitsType k) {
    return validType(k) ? TYPE_NAMES[k] : "";
}

double Units::GetConv() const {
    const double factor = CodeFactor(currentCode());
    return power <= 1 ? factor : std::pow(factor, power);
}

double Units::conv() const {
    double f = GetConv();
    if (std::fabs(f) < 1e-8) f = 0.0001;
    const double x = value / f;
    // Metres to the millimetre and millimetres to the whole millimetre: finer
    // digits are noise of the conversion, not of the design. Not so for
    // displacements, which are a few millimetres: their fractions are design
    // values (1.77 mm is not 2 mm), so they keep a thousandth of a millimetre.
    switch (currentCode()) {
    case LENGTH_M:
    case PROPERTIES_M:
        return kel::pround(x, 3);
    case DISPLACEMENT_M:
        return kel::pround(x, 6);
    case LENGTH_MM:
    case PROPERTIES_MM:
        return kel::pround(x, 0);
    case DISPLACEMENT_MM:
        return kel::pround(x, 3);
    default:
        return x;
    }
}

void Units::conv(double x) {
    value = std::fabs(x) > 1e200 ? 0.0 : x * GetConv();
}

const char* Units::abbr() const {
    return abbr(CURRENT_UNITS, system, kind);
}

const char* Units::abbr(UnitsMode mode, UnitsSystem s, UnitsType k) const {
    const int code = validMode(mode) && validSystem(s) && validType(k) ? table[mode][s][k] : -1;
    abbreviation = CodeText(code, s);
    if (power >= 2) abbreviation += "^" + std::to_string(power);
    return abbreviation.c_str();
}

void Units::strput(char* out, char* in) {
    const char* from = in;
    while (*from == '0') ++from;
    std::memmove(out, from, std::strlen(from) + 1);
    if (std::strchr(out, 'e') == nullptr && std::strchr(out, 'E') == nullptr) return;
    std::strcpy(in, out);
    char* to = out;
    for (const char* p = in; *p != '\0'; ++p) {
        *to++ = *p;
        if (*p == '+' || *p == '-') {
            while (p[1] == '0') ++p;
        }
    }
    *to = '\0';
}

void Units::Read(const char* key, const char* text, UnitsSystem s, UnitsMode mode) {
    if (key == nullptr || text == nullptr) return;
    for (int k = 0; k < UNITS_TYPE_COUNT; ++k) {
        if (kel::iequals(key, TYPE_NAMES[k])) {
            PutUnit(mode, s, static_cast<UnitsType>(k), text);
            return;
        }
    }
    if (kel::iequals(key, "Architectural")) architectural = kel::isYes(text);
}

void Units::Write(std::ostream& out, UnitsMode mode) {
    for (UnitsSystem s : {US, SI}) {
        out << (s == US ? "[US Units]\n" : "[SI Units]\n");
        for (UnitsType k : SECTION_ORDER) out << TYPE_NAMES[k] << '=' << abbr(mode, s, k) << '\n';
    }
    out << "Architectural=" << kel::isYes(architectural) << '\n';
}

double Mass::conv() const {
    return value / (GetConv() * GRAVITY_IN_S2);
}

void Mass::conv(double x) {
    value = x * GetConv() * GRAVITY_IN_S2;
}

double Temperature::conv() const {
    return currentCode() == TEMPERATURE_F ? ctof(value) : value;
}

void Temperature::conv(double x) {
    value = currentCode() == TEMPERATURE_F ? ftoc(x) : x;
}

double ThermalCoeff::conv() {
    if (value <= 1e-8) value = 1e-8;
    // Per degree Fahrenheit is 1/1.8 of per degree Celsius.
    return currentCode() == TEMPERATURE_F ? value / 1.8 : value;
}

void ThermalCoeff::conv(double x) {
    if (x <= 1e-8) x = 1e-8;
    value = currentCode() == TEMPERATURE_F ? x * 1.8 : x;
}

const char* ThermalCoeff::abbr() const {
    abbreviation = currentCode() == TEMPERATURE_C ? "/C" : "/F";
    return abbreviation.c_str();
}

double ratioConvShow(const Units& numerator, Units& denominator) {
    if (numerator.value == 0.0) return 0.0;
    const double c = guarded(numerator.value / guarded(numerator.GetConv()));
    denominator.value = 1.0 / c;
    const double d = guarded(denominator.value / guarded(denominator.GetConv()));
    return 1.0 / d;
}

void ratioConvEnter(Units& numerator, Units& denominator, double x) {
    if (x == 0.0) {
        numerator.value = 0.0;
        return;
    }
    const double r = 1.0 / guarded(x);
    denominator.value = std::fabs(r) > 1e200 ? 0.0 : r * denominator.GetConv();
    const double s = 1.0 / guarded(denominator.value);
    numerator.value = std::fabs(s) > 1e200 ? 0.0 : s * numerator.GetConv();
}

template <> const char* PerUnit<Force, LENGTH, 0>::abbr() const {
    const std::string force = Units::abbr();
    const std::string length = denominator.abbr();
    const std::string n = force == "lb" ? "p" : kel::lowered(force);
    const std::string d = length == "ft" ? "f" : length == "in" ? "i" : kel::lowered(length);
    abbreviation = n + "l" + d;
    return abbreviation.c_str();
}

double ModulusEI::conv() const {
    inertia.value = Units::conv();
    return inertia.conv();
}

void ModulusEI::conv(double x) {
    inertia.value = std::fabs(x) > 1e200 ? 0.0 : x * inertia.GetConv();
    const double product = inertia.value;
    value = std::fabs(product) > 1e200 ? 0.0 : product * GetConv();
}

const char* ModulusEI::abbr() const {
    const std::string modulus = Units::abbr();
    abbreviation = modulus + "-" + inertia.abbr();
    return abbreviation.c_str();
}
