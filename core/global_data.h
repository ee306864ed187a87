#pragma once
// The program's fixed name tables: materials, design modes, bracing, timber
// product types with their database codes, load cases, load types, load
// systems, distribution specifications and load components. Every enumeration
// below is the position of its names in the matching table, so a value read
// from a file indexes the table directly once it has been validated by the
// Get...Type functions at the end of this file.

#include <array>
#include <string>

// Material of a design option; also the design "mode" of a structure.
enum DesignType {
    MATL_STEEL = 0,
    MATL_COMPOSITE_STEEL,
    MATL_LIGHTGAGE_STEEL,
    MATL_ALUMINUM,
    MATL_TIMBER,
    MATL_CONCRETE,
    MATL_PRESTRESSED_CONCRETE,
    MATL_MASONRY,
    MATL_ARBITRARY,
};
constexpr int DESIGN_TYPE_COUNT = 9;

enum DesignMode { MODE_DESIGN = 0, MODE_CHECK, MODE_WORST };
constexpr int DESIGN_MODE_COUNT = 3;

enum BraceType { BRACE_FULL = 0, BRACE_AT_SUPPORTS, BRACE_AT_INFLECTION_POINTS, BRACE_AT_SPECIFIED_POINTS };
constexpr int BRACE_TYPE_COUNT = 4;

// Timber product types, named after their database codes. 0..11 generic,
// 12..32 makers' products, 33..42 user-defined, 43..44 further products.
enum TimberTypes {
    TT_SAWN = 0,
    TT_FLAT,
    TT_SPACED,
    TT_HEAVY,
    TT_GENGLU,
    TT_GLUWEST,
    TT_GLUSOUTH,
    TT_GENLVL,
    TT_GENLSL,
    TT_GENRIM,
    TT_GENPSL,
    TT_GENIBM,
    TT_VAROLAM,
    TT_ORLLVL,
    TT_ORLTLI,
    TT_KSTAVE,
    TT_QUELLAM,
    TT_FMI,
    TT_FMLVL,
    TT_FMWI,
    TT_QJSLVL,
    TT_QJWLVL,
    TT_QJI,
    TT_ASHCOM,
    TT_TERVAN,
    TT_YRLVL,
    TT_YRI,
    TT_QVAPRI,
    TT_QVAIJCWS,
    TT_QVAIJCSP,
    TT_TNDLIJC,
    TT_TNDLRMT,
    TT_TNDLRIJ,
    TT_USAWN,
    TT_UFLAT,
    TT_USPACED,
    TT_UHEAVY,
    TT_UGLULAMW,
    TT_UGLULAMS,
    TT_ULVL,
    TT_ULSL,
    TT_ULSLRIM,
    TT_UPSL,
    TT_KVI,
    TT_GLB,
};
constexpr int TIMBER_TYPE_COUNT = 45;

// Load cases; combination texts use the codes of 0..13 only, 14..19 are the
// special pattern cases of live and snow load.
enum LoadCases {
    CASE_PC = 0,
    CASE_C,
    CASE_PD,
    CASE_D,
    CASE_L,
    CASE_S,
    CASE_S2,
    CASE_R,
    CASE_E,
    CASE_W,
    CASE_WNX,
    CASE_EZ,
    CASE_WZ,
    CASE_WNZ,
    CASE_RULS,
    CASE_RCLS,
    CASE_FULS,
    CASE_FCLS,
    CASE_SUS,
    CASE_S2US,
};
constexpr int LOAD_CASE_COUNT = 20;

enum LoadTypes {
    LOAD_CONC = 0,
    LOAD_UNIF,
    LOAD_LINR,
    LOAD_TRIA,
    LOAD_AXIAL,
    LOAD_VEL,
    LOAD_ICE,
    LOAD_THERM,
    LOAD_PRESS,
    LOAD_NOD,
    LOAD_SETT,
    LOAD_DYN,
    LOAD_DYNE,
    LOAD_SELFWT,
};
constexpr int LOAD_TYPE_COUNT = 14;

enum LoadSystems { SYS_GLOBAL = 0, SYS_LOCAL, SYS_PROJECTED };
constexpr int LOAD_SYSTEM_COUNT = 3;

enum DistSpecs { SPEC_DIST = 0, SPEC_FRAC, SPEC_DISTXZ };
constexpr int DIST_SPEC_COUNT = 3;

enum LoadComp { COMP_PX = 0, COMP_PY, COMP_PZ, COMP_MX, COMP_MY, COMP_MZ };
constexpr int LOAD_COMP_COUNT = 6;

// The name tables. One object lives in the project for the whole run; its
// texts never change. The getters take the enumeration value (or its integer)
// and return pointers into the tables, valid while the object lives; they do
// no range check: callers pass validated values.
class GlobalData {
public:
    // Number of texts over all fifteen tables.
    static constexpr int STRING_COUNT = 198;

    GlobalData();

    const char* GetMaterialName(int type) const { return materialNames[type].c_str(); }
    const char* GetFlangeBraceOptName(int type) const { return braceNames[type].c_str(); }
    const char* GetTimberTypeName(int type) const { return timberTypeNames[type].c_str(); }
    const char* GetTimberFileName(int type) const { return timberFileNames[type].c_str(); }
    const char* GetLoadCaseAbbr(int lc) const { return loadCaseAbbr[lc].c_str(); }
    const char* GetLoadCaseName(int lc) const { return loadCaseNames[lc].c_str(); }
    const char* GetLoadTypeAbbr(int type) const { return loadTypeAbbr[type].c_str(); }
    const char* GetLoadTypeName(int type) const { return loadTypeNames[type].c_str(); }
    const char* GetLoadSysAbbr(int sys) const { return loadSysAbbr[sys].c_str(); }
    const char* GetLoadSysName(int sys) const { return loadSysNames[sys].c_str(); }
    const char* GetLoadSpecAbbr(int spec) const { return loadSpecAbbr[spec].c_str(); }
    const char* GetLoadSpecName(int spec) const { return loadSpecNames[spec].c_str(); }
    const char* GetLoadCompAbbr(int comp) const { return loadCompAbbr[comp].c_str(); }
    const char* GetLoadCompName(int comp) const { return loadCompNames[comp].c_str(); }

    // Entry 0..197 counted through the tables in their order (materials at 0,
    // design modes at 9, bracing at 12, timber names at 16, timber codes at
    // 61, load-case codes at 106, load-case names at 126, load-type codes at
    // 146, load-type names at 160, load-system codes at 174 and names at 177,
    // distribution codes at 180 and names at 183, component codes at 186 and
    // names at 192). An index outside 0..197 gives an empty text.
    const char* GetString(int index) const;

    std::array<std::string, DESIGN_TYPE_COUNT> materialNames;
    std::array<std::string, DESIGN_MODE_COUNT> designModeNames;
    std::array<std::string, BRACE_TYPE_COUNT> braceNames;
    std::array<std::string, TIMBER_TYPE_COUNT> timberTypeNames;
    std::array<std::string, TIMBER_TYPE_COUNT> timberFileNames;
    std::array<std::string, LOAD_CASE_COUNT> loadCaseAbbr;
    std::array<std::string, LOAD_CASE_COUNT> loadCaseNames;
    std::array<std::string, LOAD_TYPE_COUNT> loadTypeAbbr;
    std::array<std::string, LOAD_TYPE_COUNT> loadTypeNames;
    std::array<std::string, LOAD_SYSTEM_COUNT> loadSysAbbr;
    std::array<std::string, LOAD_SYSTEM_COUNT> loadSysNames;
    std::array<std::string, DIST_SPEC_COUNT> loadSpecAbbr;
    std::array<std::string, DIST_SPEC_COUNT> loadSpecNames;
    std::array<std::string, LOAD_COMP_COUNT> loadCompAbbr;
    std::array<std::string, LOAD_COMP_COUNT> loadCompNames;
};

// Validating conversions of an integer read from a file: the argument when it
// lies in the valid range, otherwise the fallback named with each. The
// enumerations of codes, reports and views belong to their own subsystems, so
// those functions return the plain integer.
BraceType GetBraceType(int value);       // 0..3, else 0
int GetBuildingCodeType(int value);      // 0..3, else 0
int GetDCType(int value);                // 0..3, else 0 (report design level)
int GetMasonryCodeType(int value);       // 0..3, else 0
DesignMode GetDesignModeType(int value); // 0..2, else 0
int GetLCType(int value);                // 0..2, else 0 (report load-case level)
int GetLoadDisplayMode(int value);       // 0..2, else 0
int GetConcreteCodeType(int value);      // 0..2, else 1
int GetSteelCodeType(int value);         // 0..7, else 0
int GetPatternLoadType(int value);       // 0..7, else 1
DesignType GetMatlDesignMode(int value); // 0..8, else 8 (Arbitrary)
int GetDisplayMode(int value);           // 0..4, else 0
LoadTypes GetLoadType(int value);        // 0..13, else 0 (Concentrated)
LoadCases GetLoadCaseType(int value);    // 0..19, else 3 (Dead)
