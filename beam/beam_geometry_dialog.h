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
    enum : int {
        IDC_DESCRIPTION = 1414,
        IDC_SUPPORT_POINTS = 1416,
        IDC_MEMBER_LENGTHS = 1418,
        IDC_SUPPORT_WIDTHS = 1420,
        IDC_SPACING = 1421,
        IDC_LEFT_FIXED = 1423,
        IDC_RIGHT_FIXED = 1424,
        IDC_ROOF = 1425,
        IDC_FLOOR = 1430,
        IDC_GRADE = 1431,
        IDC_EAVE = 1426,
        IDC_RISE = 1428,
        IDC_RUN = 1429,
        IDC_MODULUS = 1432,
        IDC_SAVE_DEFAULT = 1434,
        IDC_TYPE_TITLE = 1161,
        IDC_POINTS_UNIT = 1415,
        IDC_LENGTHS_UNIT = 1417,
        IDC_WIDTHS_UNIT = 1419,
        IDC_SPACING_UNIT = 1422,
        IDC_EAVE_UNIT = 1427,
        IDC_MODULUS_UNIT = 1433,
    };

    explicit CDContBm(contBeam& beam);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;
    int DefaultAnswer() const override { return platform::IDCANCEL; }
    std::pair<std::string, std::string> HelpTopic() const override { return {"ruvizevo", "Geometry_Dialog.htm"}; }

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
};
