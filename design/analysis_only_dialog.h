#pragma once
// The analysis-only option dialog: edits the structure's current option for
// user-defined materials (the members it covers, one user material and one
// section of the user section database) and opens the user material editor
// and the section database editor. The opener calls ApplyData after OK.

#include "design/option_edit_dialog.h"

#include <string>
#include <vector>

class ArbitraryOption;
class Structure;

class CDAnalOnly : public OptionEditor<ArbitraryOption> {
public:
    static constexpr int IDD = 1204;
    static constexpr int IDC_MEMBERS = 1149;
    static constexpr int IDC_MATERIAL = 1206;
    static constexpr int IDC_SECTION = 1207;
    static constexpr int IDC_SAVEDEFAULT = 1210;
    static constexpr int IDC_EDIT = 1174;
    static constexpr int IDC_SECTIONS = 1175;
    static constexpr int IDC_HELP = 9;

    explicit CDAnalOnly(Structure* structure);
    // Releases the materials; writes the user material file when they changed.
    ~CDAnalOnly() override;

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;
    void OnKillFocus(int id);
    void ApplyData();

    const std::vector<std::string>& GetMaterials() const { return materials; }
    const std::vector<std::string>& GetSections() const { return sections; }

private:
    void BuildLists();
    void readControls();

    std::string material, section;
    std::vector<std::string> materials, sections;
};
