#pragma once
// The timber option dialog: edits the structure's current timber option
// (members, design or check, the limits of the section search, timber type,
// class and grade, adjustment factors, deflection limits, flange bracing,
// column factors and the slenderness limit) and opens the grade editor, the
// section database editor and the web-hole dialog. Values are shown and typed
// in display units; the opener calls ApplyData after OK.

#include "design/option_edit_dialog.h"
#include "design/timber_grade_lists.h"
#include "design/timber_holes.h"

#include <string>
#include <vector>

class Structure;
class TimberOption;

class CDlgTimber : public OptionEditor<TimberOption> {
public:
    static constexpr int IDD = 1171;
    static constexpr int IDC_MEMBERS = 1149;
    static constexpr int IDC_DESIGN = 1369; // radio Design; Check is 1368
    static constexpr int IDC_CHECK = 1368;
    static constexpr int IDC_DESIGNS = 1153;
    static constexpr int IDC_MINDEPTH = 1154;
    static constexpr int IDC_MAXDEPTH = 1155;
    static constexpr int IDC_MAXUNITS = 1156;
    static constexpr int IDC_ASPECT = 1157;
    static constexpr int IDC_WIDTHS = 1158;
    static constexpr int IDC_SECTION = 1159;
    static constexpr int IDC_TYPE = 1160;
    static constexpr int IDC_CLASS = 1161;
    static constexpr int IDC_GRADE = 1162;
    static constexpr int IDC_REPETITIVE = 1163;
    static constexpr int IDC_MOIST = 1164;
    static constexpr int IDC_CH = 1165;
    static constexpr int IDC_SNOW = 1203;
    static constexpr int IDC_OVERSTRESS = 1167;
    static constexpr int IDC_FLOORLIVE = 1168;
    static constexpr int IDC_ROOFLIVE = 1169;
    static constexpr int IDC_FLOORTOTAL = 1170;
    static constexpr int IDC_ROOFTOTAL = 1172;
    static constexpr int IDC_MAXDEFL = 1173;
    static constexpr int IDC_BOTTOM0 = 1180; // 1180..1183
    static constexpr int IDC_BOTTOMPOINTS = 1184;
    static constexpr int IDC_TOP0 = 1185; // 1185..1188
    static constexpr int IDC_TOPPOINTS = 1189;
    static constexpr int IDC_KX = 1190;
    static constexpr int IDC_LX = 1191;
    static constexpr int IDC_KY = 1192;
    static constexpr int IDC_LY = 1193;
    static constexpr int IDC_LDLIMIT = 1194;
    static constexpr int IDC_SAVEDEFAULT = 1195;
    static constexpr int IDC_EDIT = 1174;
    static constexpr int IDC_SECTIONS = 1175;
    static constexpr int IDC_HOLES = 1176;
    static constexpr int IDC_HELP = 9;
    static constexpr int IDC_MINUNIT = 1196;
    static constexpr int IDC_MAXUNIT = 1197;
    static constexpr int IDC_DEFLUNIT = 1198;
    static constexpr int IDC_LXUNIT = 1199;
    static constexpr int IDC_LYUNIT = 1200;
    static constexpr int IDC_BOTTOMUNIT = 1201;
    static constexpr int IDC_TOPUNIT = 1202;

    explicit CDlgTimber(Structure* structure);
    // Releases the grade tree; writes user.grd when a grade was edited.
    ~CDlgTimber() override;

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnNotify(int id, platform::Notify code) override;
    void OnEditChange(int id);
    void OnSelChange(int id);

    // The values of the dialog into the option: every value that differs
    // counts one change in the structure.
    void ApplyData();

    // What the lists hold now, for the window and tests.
    const TimberGradeLists& GetGradeLists() const { return lists; }
    const SectionNameList& GetSections() const { return sections; }

private:
    void LoadOption();
    void BuildLists();
    void fillCombos(bool types, bool classes, bool grades, bool sectionBox);
    void setHolesButton();
    void readControls();

    int filterActive = 0;
    int architectural = 0;
    // The combo texts and what the boxes list.
    std::string typeText, classText, gradeText, sectionText;
    // The section box's text as the window opened.
    std::string loadedSectionText;
    TimberGradeLists lists;
    SectionNameList sections;
    // The C H text shown when the dialog opened and the factor that acted
    // behind it, so that the factor confirmed unchanged keeps its digits.
    std::string shownShear;
    double heldShear = 1.0;
    // The depth limits and the deflection limit as shown (whole millimetres
    // in SI) and as held, so that OK on an unchanged box keeps the held one.
    std::string shownLength[3];
    double heldLength[3] = {};
    // The holes as the web-hole window's OK left them, stored by ApplyData:
    // a Cancel of this dialog leaves the option's holes as they were. Empty
    // until that window is confirmed.
    std::vector<TimberHoles> editedHoles;
};

// The I-joist web-hole dialog: the option's ten holes, one row each, with
// the distance of the hole centre from the member's start (display length,
// feet-inch or decimal), its shape and its size (diameter or side, section
// depth units). An empty row, or a distance or size of 0, is no hole. OK
// checks every row first and stores nothing while one is refused. It edits
// either the option's holes themselves or rows held apart from it (the
// timber dialog's, stored only when that dialog is confirmed).
class CDHoles : public platform::Dialog {
public:
    static constexpr int IDD = 178;
    static constexpr int IDC_DIST0 = 1300;  // 1300..1309
    static constexpr int IDC_SHAPE0 = 1310; // 1310..1319
    static constexpr int IDC_SIZE0 = 1320;  // 1320..1329
    static constexpr int IDC_DISTUNIT = 1330;
    static constexpr int IDC_SIZEUNIT = 1331;
    static constexpr int Rows = 10;

    // Without an option the dialog shows empty rows and stores nothing.
    explicit CDHoles(TimberOption* option = nullptr)
        : platform::Dialog(IDD, "Timber I-Joist Holes"), option(option) {}
    // Edits `rows` (one hole a row) in place of an option's holes.
    explicit CDHoles(std::vector<TimberHoles>& rows)
        : platform::Dialog(IDD, "Timber I-Joist Holes"), rows(&rows) {}

    void OnInitDialog() override;
    void OnOK() override;

    // The message for a row's texts and the box it is about; an empty
    // message when the row is acceptable.
    struct RowProblem {
        std::string message;
        int box = 0;
    };
    static RowProblem rowProblem(int row, const std::string& distance, const std::string& size);

private:
    // The hole a row shows and stores; null for none.
    TimberHoles* hole(int row);

    TimberOption* option = nullptr;
    std::vector<TimberHoles>* rows = nullptr;
};
