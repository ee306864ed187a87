#pragma once
// The postal-code values dialog: the basic wind speed and ground snow load
// that UBC, BOCA and SBCCI take from the postal table for the postal code
// being edited in the code and area loads dialog (g_postalCode). Its apply
// step writes them into the program-wide table, not into the structure.

#include "model/structure_link.h"
#include "platform/dialog.h"

#include <string>


// The postal code being edited in the code and area loads dialog.
extern long g_postalCode;

class CDEditPostal : public platform::Dialog {
public:
    static constexpr int IDD = 159;
    static constexpr int IDC_UBC_WIND = 1113;
    static constexpr int IDC_UBC_SNOW = 1115;
    static constexpr int IDC_BOCA_WIND = 1116;
    static constexpr int IDC_BOCA_SNOW = 1118;
    static constexpr int IDC_SBCCI_WIND = 1120;
    static constexpr int IDC_SBCCI_SNOW = 1037;
    static constexpr int IDC_UBC_WIND_UNIT = 1114;
    static constexpr int IDC_UBC_SNOW_UNIT = 1123;
    static constexpr int IDC_BOCA_WIND_UNIT = 1117;
    static constexpr int IDC_BOCA_SNOW_UNIT = 1119;
    static constexpr int IDC_SBCCI_WIND_UNIT = 1121;
    static constexpr int IDC_SBCCI_SNOW_UNIT = 1122;

    explicit CDEditPostal(StructureLink structure);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnNotify(int id, platform::Notify code) override;

    // Stores the six values for g_postalCode; the result of Codes::setZipInfo
    // (1 done, -1 reported and nothing written). A box that still shows the
    // text it was opened with gives the value it was loaded from, so that an
    // OK with no box edited leaves the table as it was, in every unit.
    int ApplyData();

    std::string ubcWind, ubcSnow, bocaWind, bocaSnow, sbcciWind, sbcciSnow;

private:
    // One box: its control, its text member, a name for messages, and what
    // the table gave it (display units) with the text that showed it.
    struct Box {
        int id;
        std::string CDEditPostal::*text;
        const char* name;
    };
    // In the order of Codes::GetZipInfo and Codes::setZipInfo.
    static const Box boxes[6];
    bool edited(int index) const;

    StructureLink structure;
    double loadedValues[6] = {};
    std::string loadedTexts[6];
};
