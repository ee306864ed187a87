#pragma once
// The material-type dialog of the user-material option: the name and six
// constants of one user material (bending moduli about x and y, axial
// modulus, shear moduli x and y, density) in display units; the thermal
// coefficient is carried along unchanged. Delete removes the material after
// a confirmation; after OK the option's editGrades applies the values.

#include "platform/dialog.h"

#include <string>

class ArbitraryOption;

class CDArbitGr : public platform::Dialog {
public:
    static constexpr int IDD = 1329;
    static constexpr int IDC_NAME = 1243;
    static constexpr int IDC_EBX = 1331, IDC_EBY = 1255, IDC_EZ = 1246, IDC_GX = 1334, IDC_GY = 1335,
                         IDC_DENSITY = 1247;
    // Unit labels of the five moduli and the density.
    static constexpr int IDC_UNIT0 = 1337;
    static constexpr int IDC_DELETE = 1256, IDC_HELP = 9;

    explicit CDArbitGr(ArbitraryOption* option);

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;

    // The entered name and values to the material of that name (added when
    // none carries it).
    void ApplyData();

private:
    ArbitraryOption* option;
    double thermal = 0;
    double loaded[6] = {}; // the values behind the texts shown
    std::string shown[6];
    void load();
    // Value i (0 to 5, in the order of the boxes) in display units as it will be stored.
    double value(int i) const;
};
