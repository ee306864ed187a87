#pragma once
// The column's additional-loads dialog: thirty load slots edited on working
// copies, each with a case, a type, a force component (axial, shear in or out
// of plane, moment about the major or minor axis), start distances, a length,
// values at start and end and two offsets. Save and Delete change the copies;
// Done hands all thirty back to the column (each changed field counted).

#include "column/cont_column_loads.h"
#include "member/load_slots.h"
#include "platform/slot_list_dialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class contColumn;

class CDCoLoads : public platform::SlotListDialog {
public:
    static constexpr int IDD = 1258;
    static constexpr int IDC_DESCRIPTION = 1259;
    static constexpr int IDC_CASE = 1260;
    static constexpr int IDC_TYPE = 1261;
    static constexpr int IDC_COMPONENT = 1262;
    static constexpr int IDC_START = 1263;
    static constexpr int IDC_LENGTH = 1264;
    static constexpr int IDC_AT_START = 1265;
    static constexpr int IDC_AT_END = 1266;
    static constexpr int IDC_OFFSET_X = 1267;
    static constexpr int IDC_OFFSET_Y = 1268;
    static constexpr int IDC_SLOTS = 1269;
    static constexpr int IDC_SAVE = 1270;
    static constexpr int IDC_DELETE = 1256;
    static constexpr int IDC_START_UNIT = 1129;
    static constexpr int IDC_LENGTH_UNIT = 1130;
    static constexpr int IDC_AT_START_UNIT = 1131;
    static constexpr int IDC_AT_END_UNIT = 1132;
    static constexpr int IDC_OFFSET_X_UNIT = 1133;
    static constexpr int IDC_OFFSET_Y_UNIT = 1134;
    static constexpr int slotCount = 30;

    explicit CDCoLoads(contColumn& column);
    ~CDCoLoads() override;

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    // Done.
    void OnOK() override;

    void OnSave() override;
    void OnDelete() override;

    const contColumnLoads& copy(int slot) const { return *copies[static_cast<std::size_t>(slot)]; }
    // The list shows slot n (0-based) as line n + 1.
    std::string slotLine(int slot) const;

    std::string description;
    std::string loadCase;
    std::string loadType;
    std::string component;
    std::string startDistances;
    std::string loadLength;
    std::string atStart;
    std::string atEnd;
    std::string offsetX;
    std::string offsetY;

private:
    kel::LoadFormFields formFields() { return {loadCase, loadType, description, startDistances, loadLength}; }
    // Start distances, length and offsets as the current slot showed them.
    kel::ShownLengths shownLengths;
    void buildList();
    int slotTotal() const override { return slotCount; }
    void showSlot() override;
    void OnFormNotify(int id, platform::Notify code) override;
    void typeChanged();
    void componentChanged();
    // Offers all five components (concentrated) or the two shears.
    void offerComponents(bool all);
    void showValueUnits(const std::string& unit);
    void showConcentratedState(bool moment);
    // The components, boxes and units the load's type offers.
    void showTypeState(int type, const contColumnLoads& l);
    bool formChecks();
    // True when the form names its load; else says so and puts the caret in
    // the description.
    bool describedForm();
    // True when both value boxes hold a text; else says which is empty and
    // puts the caret in it.
    bool valuesTyped();
    bool formHoldsLoad() const;
    void writeForm();
    int feetInch() const;

    contColumn& column;
    std::array<std::unique_ptr<contColumnLoads>, slotCount> copies;
    std::vector<std::string> componentNames;
};

// Runs the column's additional-loads dialog modally; the button that ended it.
int runColumnLoadsDialog(contColumn& column);
