#pragma once
// The user load combinations dialog: the descriptions and factor texts
// (1.4D+1.7L) of the structure's user combinations, edited on copies. Save
// and Delete change the copies; the opener's apply step hands them back.

#include "model/structure_link.h"
#include "platform/slot_list_dialog.h"

#include <string>
#include <vector>


class CDLoadComb : public platform::SlotListDialog {
public:
    static constexpr int IDD = 158;
    static constexpr int IDC_DESCRIPTION = 1111;
    static constexpr int IDC_FACTORS = 1112;
    static constexpr int IDC_LIST = 1004;
    static constexpr int IDC_SAVE = 1270;
    static constexpr int IDC_DELETE = 1256;

    explicit CDLoadComb(StructureLink structure);

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    // Done.
    void OnOK() override;

    void OnSave() override;
    void OnDelete() override;
    // Stores an edit left in the form into its slot, then hands every offered
    // slot back; a changed factor text counts one change.
    void ApplyData();

    // How many slots the dialog offers and writes back.
    int slotCount() const { return static_cast<int>(factors.size()); }
    const std::string& slotFactors(int slot) const { return factors[static_cast<std::size_t>(slot)]; }
    const std::string& slotDescription(int slot) const { return descriptions[static_cast<std::size_t>(slot)]; }

    std::string description;
    std::string factorText;

protected:
    int slotTotal() const override { return slotCount(); }
    void showSlot() override;

private:
    void buildList();
    void clearForm();
    // The factor text's error message ("" when valid).
    std::string factorError(const std::string& text) const;

    StructureLink structure;
    std::vector<std::string> factors;
    std::vector<std::string> descriptions;
    // What the form was last filled with: an edit differs from it.
    std::string shownDescription;
    std::string shownFactors;
};
