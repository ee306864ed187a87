#pragma once
// The parameter dialogs of the three building codes: wind exposure category
// and importance factor, basic wind speed, open to wind, ground snow load
// (with the snow exposure, thermal and importance factors of BOCA and SBCCI),
// the floor concentrated load, garage, and whether the postal table's wind
// and snow take the place of the entered ones. The code and area loads
// dialog runs one when its code is clicked and applies it after OK.

#include "model/structure_link.h"
#include "platform/dialog.h"

#include <map>
#include <string>


class CodeParameterDialog : public platform::Dialog {
public:
    enum class Code { UBC, BOCA, SBCCI };
    // Control ids of one code's template; 0 where the code has no such box.
    struct Ids {
        // The exposure buttons in the order of their categories (0 for none).
        int exposure[4];
        int windI, windSpeed, windOpen, snow, snowCe, snowCt, snowI, conc, garage, usePostal;
        int speedUnit, snowUnit, concUnit;
    };
    static constexpr int IDC_SAVE_DEFAULT = 1210;

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;

    // Hands the values to the structure's codes through the code's setter
    // (each changed value counted); with Save As Default ticked also into the
    // project's default codes.
    void ApplyData();

    const Ids& ids() const { return id; }

    // The boxes' texts (display units) and the switches.
    std::string windIText, windSpeedText, snowText, snowCeText, snowCtText, snowIText, concText;
    int exposure = 0;
    int windOpen = 0;
    int garage = 0;
    int usePostal = 0;
    int saveAsDefault = 0;

protected:
    CodeParameterDialog(int templateId, const char* caption, StructureLink structure, Code code, const Ids& ids);

private:
    bool hasSnowFactors() const { return code != Code::UBC; }
    // The filter of a box: integer digits and fraction length; false for none.
    bool filterOf(int box, int& integerDigits, int& fractionLength) const;
    // Refuses the box when its message is not empty (and the box was edited).
    bool refuse(int box, const std::string& message);

    // The number of a box: the value it was loaded from while it still shows
    // that untouched, else what it shows (text).
    double boxValue(int box, const std::string& text) const;

    StructureLink structure;
    Code code;
    Ids id;
    int initialised = 0;
    // The code's values the boxes were loaded from, by box: a box shows four
    // decimals (70 mph as 112.6541 km/h, 20 psf as 0.9576 kPa), and an
    // untouched box must not store that rounding.
    std::map<int, double> loadedValues;
};

class CDUBC : public CodeParameterDialog {
public:
    static constexpr int IDD = 155;
    // The exposure buttons B to D, the wind, snow and concentrated-load boxes and their unit labels.
    static constexpr int IDC_EXPOSURE_B = 1031, IDC_EXPOSURE_C = 1014, IDC_EXPOSURE_D = 1032;
    static constexpr int IDC_WIND_IMPORTANCE = 1072, IDC_WIND_SPEED = 1073, IDC_WIND_OPEN = 1071, IDC_SNOW = 1075;
    static constexpr int IDC_CONCENTRATED_LOAD = 1077, IDC_GARAGE = 1070, IDC_ALWAYS_USE_POSTAL = 1079;
    static constexpr int IDC_WIND_SPEED_UNIT = 1074, IDC_SNOW_UNIT = 1076, IDC_CONCENTRATED_LOAD_UNIT = 1078;
    static const Ids idsOf;
    explicit CDUBC(StructureLink structure);
};

class CDBOCA : public CodeParameterDialog {
public:
    static constexpr int IDD = 156;
    // The exposure buttons A to D, the wind, snow and concentrated-load boxes and their unit labels.
    static constexpr int IDC_EXPOSURE_A = 1031, IDC_EXPOSURE_B = 1014, IDC_EXPOSURE_C = 1032, IDC_EXPOSURE_D = 1080;
    static constexpr int IDC_WIND_IMPORTANCE = 1083, IDC_WIND_SPEED = 1084, IDC_WIND_OPEN = 1086, IDC_SNOW = 1087;
    static constexpr int IDC_SNOW_EXPOSURE = 1088, IDC_SNOW_THERMAL = 1037, IDC_SNOW_IMPORTANCE = 1038;
    static constexpr int IDC_CONCENTRATED_LOAD = 1090;
    static constexpr int IDC_GARAGE = 1089, IDC_ALWAYS_USE_POSTAL = 1081;
    static constexpr int IDC_WIND_SPEED_UNIT = 1085, IDC_SNOW_UNIT = 1092, IDC_CONCENTRATED_LOAD_UNIT = 1091;
    static const Ids idsOf;
    explicit CDBOCA(StructureLink structure);
};

class CDSBCCI : public CodeParameterDialog {
public:
    static constexpr int IDD = 157;
    // The exposure buttons A to D, the wind, snow and concentrated-load boxes and their unit labels.
    static constexpr int IDC_EXPOSURE_A = 1094, IDC_EXPOSURE_B = 1095, IDC_EXPOSURE_C = 1096, IDC_EXPOSURE_D = 1097;
    static constexpr int IDC_WIND_IMPORTANCE = 1098, IDC_WIND_SPEED = 1099, IDC_WIND_OPEN = 1101, IDC_SNOW = 1102;
    static constexpr int IDC_SNOW_EXPOSURE = 1104, IDC_SNOW_THERMAL = 1105, IDC_SNOW_IMPORTANCE = 1106;
    static constexpr int IDC_CONCENTRATED_LOAD = 1108;
    static constexpr int IDC_GARAGE = 1107, IDC_ALWAYS_USE_POSTAL = 1110;
    static constexpr int IDC_WIND_SPEED_UNIT = 1100, IDC_SNOW_UNIT = 1103, IDC_CONCENTRATED_LOAD_UNIT = 1109;
    static const Ids idsOf;
    explicit CDSBCCI(StructureLink structure);
};
