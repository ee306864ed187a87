#pragma once
// The column's additional-loads dialog: thirty load slots edited on working
// copies, each with a case, a type, a force component (axial, shear in or out
// of plane, moment about the major or minor axis), start distances, a length,
// values at start and end and two offsets. Save and Delete change the copies;
// Done hands all thirty back to the column (each changed field counted).

#include "column/cont_column_loads.h"
#include "member/load_slots.h"
#include "platform/dialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class contColumn;

class CDCoLoads : public platform::Dialog {
public:
    static constexpr int IDD = 1258;
    enum : int {
        IDC_DESCRIPTION = 1259,
        IDC_CASE = 1260,
        IDC_TYPE = 1261,
        IDC_COMPONENT = 1262,
        IDC_START = 1263,
        IDC_LENGTH = 1264,
        IDC_AT_START = 1265,
        IDC_AT_END = 1266,
        IDC_OFFSET_X = 1267,
        IDC_OFFSET_Y = 1268,
        IDC_SLOTS = 1269,
        IDC_SAVE = 1270,
        IDC_DELETE = 1256,
        IDC_START_UNIT = 1129,
        IDC_LENGTH_UNIT = 1130,
        IDC_AT_START_UNIT = 1131,
        IDC_AT_END_UNIT = 1132,
        IDC_OFFSET_X_UNIT = 1133,
        IDC_OFFSET_Y_UNIT = 1134,
    };
    static constexpr int slotCount = 30;

    explicit CDCoLoads(contColumn& column);
    ~CDCoLoads() override;

    void OnInitDialog() override;
    void DoDataExchange(bool save) override;
    // Done.
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;
    int DefaultAnswer() const override { return platform::IDCANCEL; }
    std::pair<std::string, std::string> HelpTopic() const override { return {"ptoxcolm", "Additional_Loads.htm"}; }

    void OnSave();
    void OnDelete();

    const contColumnLoads& copy(int slot) const { return *copies[static_cast<std::size_t>(slot)]; }
    // 0-based; the list shows it as line current + 1.
    int currentSlot() const { return current; }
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
    void buildList();
    void showSlot();
    void typeChanged();
    void componentChanged();
    // Offers all five components (concentrated) or the two shears.
    void offerComponents(bool all);
    void showValueUnits(const std::string& unit);
    void showConcentratedState(bool moment);
    bool formChecks();
    bool formHoldsLoad() const;
    void writeForm();
    int feetInch() const;

    contColumn& column;
    std::array<std::unique_ptr<contColumnLoads>, slotCount> copies;
    std::vector<std::string> componentNames;
    int current = 0;
};

// Runs the column's additional-loads dialog modally; the button that ended it.
int runColumnLoadsDialog(contColumn& column);
