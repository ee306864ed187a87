#pragma once
// The column's geometry dialog: description, span lengths, elevation and
// roll angles, the fixity of the base and whether the top is a cantilever.
// The opener applies the values with ApplyData (the column wizard also after
// Cancel) and rebuilds the model when the column's change counter grew.

#include "platform/dialog.h"

#include <string>

class contColumn;

class CContColumn : public platform::Dialog {
public:
    static constexpr int IDD = 150;
    static constexpr int IDC_DESCRIPTION = 1133;
    static constexpr int IDC_SPANS = 1134;
    static constexpr int IDC_ELEVATION = 1135;
    static constexpr int IDC_ROLL = 1136;
    static constexpr int IDC_PINNED = 1137;
    static constexpr int IDC_HALF_FIXED = 1138;
    static constexpr int IDC_FIXED = 1139;
    static constexpr int IDC_OTHER = 1140;
    static constexpr int IDC_PERCENT = 1141;
    static constexpr int IDC_TOP_CANTILEVER = 1142;
    static constexpr int IDC_SAVE_DEFAULT = 1434;
    static constexpr int IDC_FIXITY_TITLE = 1473;
    static constexpr int IDC_SPANS_UNIT = 1417;
    static constexpr int IDC_ELEVATION_UNIT = 1471;
    static constexpr int IDC_ROLL_UNIT = 1472;

    explicit CContColumn(contColumn& column);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;

    // Hands the values to the column (each changed value counted).
    void ApplyData();

    std::string description;
    std::string spanLengths;
    std::string elevationText;
    std::string rollText;
    std::string percentText;
    double elevation = 0.0;
    double roll = 0.0;
    int baseFixity = 0; // 0 pinned, 1 50 %, 2 fixed, 3 other
    int topIsCantilever = 0;
    int saveAsDefault = 0;
    int architectural = 0;

private:
    bool rotationInRadians() const;
    void percentFilter();

    contColumn& column;
    int filterActive = 0;
    // The angle texts as shown: handed back unchanged they give the column
    // its own values, so that rounding for the box counts no change.
    std::string shownElevation;
    std::string shownRoll;
    // The span lengths as shown (metres rounded to the millimetre for
    // reading): handed back as shown they give the column its own lengths.
    std::string shownSpans;
};
