#include "core/global_data.h"

// Other parts of the program look names up by these exact texts, so they are
// kept character for character (the generic "Glulam - Western" against the
// user row "User Glulam-Western" included).
GlobalData::GlobalData()
    : materialNames{"Steel",    "Composite Steel",      "LightGage Steel", "Aluminum", "Timber",
                    "Concrete", "Prestressed Concrete", "Masonry",         "Arbitrary"},
      designModeNames{"Design", "Check", "Worst"}, braceNames{"Fully Braced", "Braced At Supports",
                                                              "Braced At Inflection Points",
                                                              "Braced At SpecifiedPoints"},
      timberTypeNames{"Dimensional",
                      "Dimensional - Flat Use",
                      "Spaced Column",
                      "Heavy Timber",
                      "Generic Glulam",
                      "Glulam - Western",
                      "Glulam - Southern",
                      "Generic LVL",
                      "Generic LSL",
                      "Generic LSL-Rim",
                      "Generic PSL",
                      "Generic I-Beam",
                      "Varo-Lam",
                      "Orlith LVL",
                      "Orlith TLI",
                      "Keystave",
                      "Quellam",
                      "Fenmoor FMI",
                      "Fenmoor LVL",
                      "Fenmoor WI",
                      "Harwick S LVL",
                      "Harwick W LVL",
                      "Harwick QJI",
                      "Ashcombe SJ",
                      "Tervane LVL",
                      "Drumlin LVL",
                      "Drumlin YRI",
                      "QVA PRI-Joists",
                      "QVA IJC-DF",
                      "QVA IJC-SP",
                      "Tandle IJC",
                      "Tandle RMT",
                      "Tandle RMT-IJC",
                      "User Dimensional",
                      "User Dimensional - Flat Use",
                      "User Spaced Column",
                      "User Heavy Timber",
                      "User Glulam-Western",
                      "User Glulam-Southern",
                      "User LVL",
                      "User LSL",
                      "User LSL-Rim",
                      "User PSL",
                      "Keystave I",
                      "Halvard GLB"},
      timberFileNames{
          "SAWN",   "FLAT",     "SPACED",   "HEAVY",   "GENGLU",  "GLUWEST", "GLUSOUTH", "GENLVL",  "GENLSL",
          "GENRIM", "GENPSL",   "GENIBM",   "VAROLAM", "ORLLVL",  "ORLTLI",  "KSTAVE",   "QUELLAM", "FMI",
          "FMLVL",  "FMWI",     "QJSLVL",   "QJWLVL",  "QJI",     "ASHCOM",  "TERVAN",   "YRLVL",   "YRI",
          "QVAPRI", "QVAIJCWS", "QVAIJCSP", "TNDLIJC", "TNDLRMT", "TNDLRIJ", "USAWN",    "UFLAT",   "USPACED",
          "UHEAVY", "UGLULAMW", "UGLULAMS", "ULVL",    "ULSL",    "ULSLRIM", "UPSL",     "KVI",     "GLB"},
      loadCaseAbbr{"PC",  "C",  "PD", "D",   "L",    "S",    "S2",   "R",    "E",   "W",
                   "WNX", "EZ", "WZ", "WNZ", "RULS", "RCLS", "FULS", "FCLS", "SUS", "S2US"},
      loadCaseNames{"Non-Composite Construction",
                    "Construction",
                    "Non-Composite Dead",
                    "Dead",
                    "Floor Live",
                    "Snow Condition 1",
                    "Snow Condition 2",
                    "Roof Live",
                    "Earthquake in X",
                    "Wind in Pos X",
                    "Wind in Neg X",
                    "Earthquake in Z",
                    "Wind in Pos Z",
                    "Wind in Neg Z",
                    "Roof Uniform Live Special",
                    "Roof Concentrated Live Special",
                    "Floor Uniform Live Special",
                    "Floor Concentrated Live Special",
                    "Snow Uniform Special",
                    "Snow2 Uniform Special"},
      loadTypeAbbr{"CONC",  "UNIF",  "LINR", "TRIA", "AXIAL", "VEL",  "ICE",
                   "THERM", "PRESS", "NOD",  "SETT", "DYN",   "DYNE", "SELFWT"},
      loadTypeNames{
          "Concentrated",  "Uniform",       "Linear",          "Triangular", "Initial Axial Displacement",
          "Wind Velocity", "Radial Ice",    "Thermal",         "Pressure",   "Nodal",
          "Settlement",    "Dynamic Nodal", "Dynamic Element", "Self Weight"},
      loadSysAbbr{"GLO", "LOC", "PROJ"}, loadSysNames{"GlobalData", "Local", "Projected"},
      loadSpecAbbr{"DIST", "FRAC", "DISTXZ"}, loadSpecNames{"Distance", "Fraction", "XZ Distance"},
      loadCompAbbr{"PX", "PY", "PZ", "MX", "MY", "MZ"}, loadCompNames{"ShearX",  "ShearY",  "ShearZ",
                                                                      "MomentX", "MomentY", "MomentZ"} {}

const char* GlobalData::GetString(int index) const {
    struct Table {
        const std::string* texts;
        int count;
    };
    const Table tables[] = {
        {materialNames.data(), DESIGN_TYPE_COUNT},   {designModeNames.data(), DESIGN_MODE_COUNT},
        {braceNames.data(), BRACE_TYPE_COUNT},       {timberTypeNames.data(), TIMBER_TYPE_COUNT},
        {timberFileNames.data(), TIMBER_TYPE_COUNT}, {loadCaseAbbr.data(), LOAD_CASE_COUNT},
        {loadCaseNames.data(), LOAD_CASE_COUNT},     {loadTypeAbbr.data(), LOAD_TYPE_COUNT},
        {loadTypeNames.data(), LOAD_TYPE_COUNT},     {loadSysAbbr.data(), LOAD_SYSTEM_COUNT},
        {loadSysNames.data(), LOAD_SYSTEM_COUNT},    {loadSpecAbbr.data(), DIST_SPEC_COUNT},
        {loadSpecNames.data(), DIST_SPEC_COUNT},     {loadCompAbbr.data(), LOAD_COMP_COUNT},
        {loadCompNames.data(), LOAD_COMP_COUNT},
    };
    if (index < 0) return "";
    for (const Table& t : tables) {
        if (index < t.count) return t.texts[index].c_str();
        index -= t.count;
    }
    return "";
}

namespace {

int inRange(int value, int low, int high, int fallback) {
    return value >= low && value <= high ? value : fallback;
}

} // namespace

BraceType GetBraceType(int value) {
    return static_cast<BraceType>(inRange(value, 0, 3, 0));
}
int GetBuildingCodeType(int value) {
    return inRange(value, 0, 3, 0);
}
int GetDCType(int value) {
    return inRange(value, 0, 3, 0);
}
int GetMasonryCodeType(int value) {
    return inRange(value, 0, 3, 0);
}
DesignMode GetDesignModeType(int value) {
    return static_cast<DesignMode>(inRange(value, 0, 2, 0));
}
int GetLCType(int value) {
    return inRange(value, 0, 2, 0);
}
int GetLoadDisplayMode(int value) {
    return inRange(value, 0, 2, 0);
}
int GetConcreteCodeType(int value) {
    return inRange(value, 0, 2, 1);
}
int GetSteelCodeType(int value) {
    return inRange(value, 0, 7, 0);
}
int GetPatternLoadType(int value) {
    return inRange(value, 0, 7, 1);
}
DesignType GetMatlDesignMode(int value) {
    return static_cast<DesignType>(inRange(value, 0, 8, MATL_ARBITRARY));
}
int GetDisplayMode(int value) {
    return inRange(value, 0, 4, 0);
}
LoadTypes GetLoadType(int value) {
    return static_cast<LoadTypes>(inRange(value, 0, 13, LOAD_CONC));
}
LoadCases GetLoadCaseType(int value) {
    return static_cast<LoadCases>(inRange(value, 0, 19, CASE_D));
}
