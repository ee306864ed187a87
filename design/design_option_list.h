#pragma once
// The design option list: the 30 options of the structure's design type,
// one row each; names an option, opens its editor (the timber option dialog
// or the analysis-only dialog) and deletes options. The structure changes at
// once; the row selected is the structure's current option.

#include "model/design_link.h"
#include "platform/dialog.h"

#include <string>
#include <vector>

class Structure;

class CDDesignOpt : public platform::Dialog {
public:
    static constexpr int IDD = 177;
    static constexpr int IDC_LIST = 1051;
    static constexpr int IDC_DESCRIPTION = 1139;
    static constexpr int IDC_EDIT = 1174;
    static constexpr int IDC_DELETE = 1256;
    static constexpr int IDC_HELP = 9;
    static constexpr int rowCount = 30;

    explicit CDDesignOpt(Structure* structure);

    // The 30 rows ("#n description [members]" or empty), as the list shows them.
    std::vector<std::string> rows;
    int selection() const { return GetCurSel(IDC_LIST); }

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;
    // The user selected a row, or double-clicked it.
    void OnSelChange(int row);
    void OnDoubleClick(int row);
    // Closing with the title bar's button is Done as well.
    void OnCancel() override { OnOK(); }

private:
    void FillList();
    void SelectOption();
    void edit();
    void remove();

    DesignLink structure;
};
