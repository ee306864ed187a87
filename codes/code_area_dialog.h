#pragma once
// The code and area loads dialog: the building code in force (UBC 1997, BOCA
// 1999, SBCCI 1999 or the user's own), the postal code, the area loads, the
// pattern live-load switch and percentage and the load switches. It stores
// them itself on OK into the structure's codes, and opens the code-parameter,
// postal-code values and user combination dialogs, which apply at once.

#include "model/structure_link.h"
#include "platform/dialog.h"

#include <string>


class CDlgCodes : public platform::Dialog {
public:
    static constexpr int IDD = 1293;
    static constexpr int IDC_UBC = 1294;
    static constexpr int IDC_BOCA = 1295;
    static constexpr int IDC_SBCCI = 1296;
    static constexpr int IDC_USER = 1297;
    static constexpr int IDC_POSTAL = 1298;
    static constexpr int IDC_PATTERN = 1299;
    static constexpr int IDC_PERCENT = 1300;
    static constexpr int IDC_ACT_DOWN = 1301;
    static constexpr int IDC_SELF_WEIGHT = 1302;
    static constexpr int IDC_LL_REDUCTION = 1303;
    static constexpr int IDC_SNOW = 1304;
    static constexpr int IDC_WIND = 1305;
    static constexpr int IDC_COMBINATIONS = 1306;
    static constexpr int IDC_CONSTRUCTION = 1307;
    static constexpr int IDC_DEAD = 1308;
    static constexpr int IDC_FLOOR_LIVE = 1309;
    static constexpr int IDC_ROOF_LIVE = 1310;
    static constexpr int IDC_SAVE_DEFAULT = 1311;
    static constexpr int IDC_CODES = 1312;
    static constexpr int IDC_SNOW_UNIT = 1062, IDC_WIND_UNIT = 1063, IDC_CONSTRUCTION_UNIT = 1065,
                         IDC_DEAD_UNIT = 1066, IDC_FLOOR_LIVE_UNIT = 1067, IDC_ROOF_LIVE_UNIT = 1068;
    static constexpr int unitLabels[6] = {IDC_SNOW_UNIT, IDC_WIND_UNIT,       IDC_CONSTRUCTION_UNIT,
                                          IDC_DEAD_UNIT, IDC_FLOOR_LIVE_UNIT, IDC_ROOF_LIVE_UNIT};
    static constexpr int loadBoxes[6] = {IDC_SNOW, IDC_WIND, IDC_CONSTRUCTION, IDC_DEAD, IDC_FLOOR_LIVE, IDC_ROOF_LIVE};

    explicit CDlgCodes(StructureLink structure);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;

    int buildingCode = 0;
    std::string postalText;
    std::string percentText;
    int patternLive = 0;
    int actDown = 0;
    int selfWeight = 0;
    int llReduction = 0;
    int saveAsDefault = 0;
    // Snow, wind, construction, dead, floor live, roof live (display units).
    std::string loads[6];
    // The values the load boxes were loaded from: a box shows four decimals
    // (40 psf as 1.9152 kPa), and an untouched box stores the value itself.
    double shownValues[6] = {};
    double preCompConstruction = 0.0;
    double preCompDead = 0.0;

private:
    void enterUserDefined();
    void codeClicked(int id);
    // Runs a nested dialog that applies itself after OK; a change it made to
    // the structure makes the solution stale at once, whatever this dialog's
    // own end.
    template <class DialogT> void runNested();
    void afterNestedApply(int changesBefore);
    // Shows the six area loads from their numbers.
    void showLoads(const double values[6]);

    StructureLink structure;
    int initialised = 0;
};
