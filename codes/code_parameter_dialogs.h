#pragma once
// The parameter dialogs of the three building codes: wind exposure category
// and importance factor, basic wind speed, open to wind, ground snow load
// (with the snow exposure, thermal and importance factors of BOCA and SBCCI),
// the floor concentrated load, garage, and whether the postal table's wind
// and snow take the place of the entered ones. The code and area loads
// dialog runs one when its code is clicked and applies it after OK.

#include "platform/dialog.h"

#include <map>
#include <string>

class Structure;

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
    CodeParameterDialog(int templateId, const char* caption, Structure& structure, Code code, const Ids& ids);

private:
    bool hasSnowFactors() const { return code != Code::UBC; }
    // The filter of a box: integer digits and fraction length; false for none.
    bool filterOf(int box, int& integerDigits, int& fractionLength) const;
    // Refuses the box when its message is not empty (and the box was edited).
    bool refuse(int box, const std::string& message);

    // The number of a box: the value it was loaded from while it still shows
    // that untouched, else what it shows (text).
    double boxValue(int box, const std::string& text) const;

    Structure& structure;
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
    explicit CDUBC(Structure& structure);
};

class CDBOCA : public CodeParameterDialog {
public:
    static constexpr int IDD = 156;
    explicit CDBOCA(Structure& structure);
};

class CDSBCCI : public CodeParameterDialog {
public:
    static constexpr int IDD = 157;
    explicit CDSBCCI(Structure& structure);
};
