#pragma once
// The beam's geometry dialog: description, kind (roof, floor, grade beam),
// member lengths, support points and widths, spacing, end fixity, roof slope
// and eave height, and the modulus of subgrade reaction. The opener applies
// the values with ApplyData after OK and rebuilds the model when the beam's
// change counter grew.

#include "platform/dialog.h"

#include <string>

class contBeam;

class CDContBm : public platform::Dialog {
public:
    static constexpr int IDD = 1413;
    static constexpr int IDC_DESCRIPTION = 1414;
    static constexpr int IDC_SUPPORT_POINTS = 1416;
    static constexpr int IDC_MEMBER_LENGTHS = 1418;
    static constexpr int IDC_SUPPORT_WIDTHS = 1420;
    static constexpr int IDC_SPACING = 1421;
    static constexpr int IDC_LEFT_FIXED = 1423;
    static constexpr int IDC_RIGHT_FIXED = 1424;
    static constexpr int IDC_ROOF = 1425;
    static constexpr int IDC_FLOOR = 1430;
    static constexpr int IDC_GRADE = 1431;
    static constexpr int IDC_EAVE = 1426;
    static constexpr int IDC_RISE = 1428;
    static constexpr int IDC_RUN = 1429;
    static constexpr int IDC_MODULUS = 1432;
    static constexpr int IDC_SAVE_DEFAULT = 1434;
    static constexpr int IDC_TYPE_TITLE = 1161;
    static constexpr int IDC_POINTS_UNIT = 1415;
    static constexpr int IDC_LENGTHS_UNIT = 1417;
    static constexpr int IDC_WIDTHS_UNIT = 1419;
    static constexpr int IDC_SPACING_UNIT = 1422;
    static constexpr int IDC_EAVE_UNIT = 1427;
    static constexpr int IDC_MODULUS_UNIT = 1433;

    explicit CDContBm(contBeam& beam);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;

    // Hands the values to the beam (each changed value counted), after OK.
    void ApplyData();

    std::string description;
    std::string supportPoints;
    std::string memberLengths;
    std::string supportWidths;
    std::string spacing;
    std::string eaveHeight;
    std::string riseText;
    std::string runText;
    std::string modulusText;
    float rise = 0.0f;
    float run = 0.0f;
    double modulus = 0.0;
    int beamKind = 0; // 0 roof, 1 floor, 2 grade
    int leftFixed = 0;
    int rightFixed = 0;
    int saveAsDefault = 0;
    int architectural = 0;

    // The kind buttons in the order of the kinds (roof, floor, grade).
    static constexpr int kindButtons[3] = {IDC_ROOF, IDC_FLOOR, IDC_GRADE};

private:
    void enableByKind(int kind);

    contBeam& beam;
    int filterActive = 0;
    // The texts shown for the spacing and the eave height: handed back
    // unchanged they give the beam its own texts, so that nothing counts.
    std::string shownSpacing;
    std::string shownEave;
    // Likewise the lists as shown (metres and millimetres rounded for
    // reading): handed back as shown they give the beam its own lists.
    std::string shownLengths;
    std::string shownPoints;
    std::string shownWidths;
};
