#pragma once
// The beam's additional-loads dialog: thirty load slots edited on working
// copies. Save writes the form into the copy of the selected slot, Delete
// clears it, Done hands every copy back to the beam (each changed field
// counted) and closes, Cancel drops the copies. Each case name in the case
// list carries its load-duration factor (" (90%)").

#include "beam/cont_beam_loads.h"
#include "member/load_slots.h"
#include "platform/slot_list_dialog.h"

#include <array>
#include <memory>
#include <string>

class contBeam;

class CDCBLoads : public platform::SlotListDialog {
public:
    static constexpr int IDD = 152;
    static constexpr int IDC_TITLE = 1155;
    static constexpr int IDC_DOL_NOTE = 1173;
    static constexpr int IDC_DESCRIPTION = 1002;
    static constexpr int IDC_CASE = 1055;
    static constexpr int IDC_TYPE = 1056;
    static constexpr int IDC_START = 1034;
    static constexpr int IDC_LENGTH = 1054;
    static constexpr int IDC_AT_START = 1037;
    static constexpr int IDC_AT_END = 1038;
    static constexpr int IDC_OFFSET = 1050;
    static constexpr int IDC_SLOTS = 1051;
    static constexpr int IDC_SAVE = 1124;
    static constexpr int IDC_DELETE = 1125;
    static constexpr int IDC_DONE = 1126;
    static constexpr int IDC_CANCEL = 1127;
    static constexpr int IDC_HELP = 1128;
    static constexpr int IDC_START_UNIT = 1057;
    static constexpr int IDC_LENGTH_UNIT = 1058;
    static constexpr int IDC_AT_START_UNIT = 1059;
    static constexpr int IDC_AT_END_UNIT = 1060;
    static constexpr int IDC_OFFSET_UNIT = 1061;
    static constexpr int slotCount = 30;

    // Clears the drawing flag until the opener, Done or Cancel sets it again.
    explicit CDCBLoads(contBeam& beam);
    ~CDCBLoads() override;

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    // Enter presses the default button, Done.
    void OnOK() override { OnDone(); }
    void OnCancel() override;

    void OnSave() override;
    void OnDelete() override;
    void OnDone();

    // The working copy of a slot (0..29).
    const contBeamLoads& copy(int slot) const { return *copies[static_cast<std::size_t>(slot)]; }
    // The list line of a slot: empty for a slot that holds no load.
    std::string slotLine(int slot) const;

    // The form, as exchanged with the boxes.
    std::string description;
    std::string loadCase;
    std::string loadType;
    std::string startDistances;
    std::string loadLength;
    std::string atStart;
    std::string atEnd;
    std::string offset;

private:
    kel::LoadFormFields formFields() { return {loadCase, loadType, description, startDistances, loadLength}; }
    // Start distances, length and offset as the current slot showed them.
    kel::ShownLengths shownLengths;
    void fillSlotList();
    int slotTotal() const override { return slotCount; }
    void showSlot() override;
    void OnFormNotify(int id, platform::Notify code) override;
    void typeChanged();
    // Enables the length and end boxes and sets the value unit labels by type.
    void showTypeState(int type);
    // False (message shown, caret in the box) when a value box the load type
    // uses is empty or blank.
    bool valuesTyped();
    // True when a value box the load type uses is empty or blank.
    bool valueBoxEmptied() const;
    // Save's checks in their order; false (focus set, message shown) at the first failure.
    bool formChecks();
    // True when the form's values make a load of the chosen type.
    bool formHoldsLoad() const;
    void writeForm();
    int message(const std::string& text);
    int feetInch() const;

    contBeam& beam;
    std::array<std::unique_ptr<contBeamLoads>, slotCount> copies;
};

// Runs the beam's additional-loads dialog modally on the beam (the opener's
// counter test is the caller's); the button that ended it.
int runBeamLoadsDialog(contBeam& beam);
