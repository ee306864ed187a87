#pragma once
// The entry dialogs of the section classes and the section database editor,
// as the engine sees them. An entry dialog shows one section of the
// database (the section at the running editor's current index), recomputes
// the properties of a scratch section from the typed dimensions (timber
// classes) and, after OK in add or edit mode, its ApplyData puts the values
// into the database section. Values are shown and typed in display units.

#include "platform/dialog.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ArbitrarySection;
class DbaseEditor;
class Section;
class TimberIJoistSection;
class TimberRectSection;
class TimberSpacedRectSection;

// The single number a dialog field holds; false when its text holds none or
// anything after it.
bool readFieldNumber(const std::string& text, double& value);

// Whether a box's text is the text it was shown with, or the same number
// written another way (a masked box pads 13100038.857 to 13100038.8570 as
// it is typed again).
bool showsAsShown(const std::string& text, const std::string& shown);

// Whether the number at control `id` lies in [low, high] (and is whole when
// `whole`); otherwise the message "Please enter value between LOW to HIGH"
// (the bounds in %g form, or with `decimals` places) and the focus go to it.
bool checkFieldRange(platform::Dialog& dialog, int id, double low, double high, bool whole = false,
                     int decimals = -1);

// What the four entry dialogs share: the mode (0 add, 1 edit, 2 view), the
// two names, the dimension fields with their ranges, and the texts shown
// when the dialog opened.
class SectionEntryDialog : public platform::Dialog {
public:
    enum Mode : unsigned { ADD = 0, EDIT = 1, VIEW = 2 };

    unsigned GetMode() const { return mode; }
    int usNameId() const { return usId; }
    int siNameId() const { return siId; }
    // The names as typed, without blanks around them (the section file
    // keeps none: "4x10 " would come back from it as another name).
    std::string usName() const;
    std::string siName() const;
    // The number a field holds (0 when it holds none).
    double number(int id) const;

    // Names must be given and every dimension lie in its range; the first
    // that does not gets the focus (a range with its message).
    void OnOK() override;
    // A change of a box's text goes to OnEditChange.
    void OnNotify(int id, platform::Notify code) override;
    virtual void OnEditChange(int /*id*/) {}
    virtual void ApplyData() = 0;

protected:
    struct Field {
        int id;
        double low, high;
    };
    // A box that shows a property of the scratch section: the value
    // (internal units) and its power of length for the display unit (0: a
    // plain number).
    struct PropertyBox {
        int id;
        double (Section::*value)() const;
        int power;
    };
    // The Help button helpId (0: the dialog has no page) opens the topic in
    // the section book.
    SectionEntryDialog(int templateId, const std::string& caption, unsigned mode, int usId, int siId,
                       const Section* shown, int helpId = 0, const char* helpTopic = "");
    // A field confirmed as it was shown while editing keeps the stored value.
    bool unchanged(int id) const;
    // The number typed in a dimension box, or the stored `shownValue` when
    // the box was confirmed as shown.
    double typedOr(int id, double shownValue) const { return unchanged(id) ? shownValue : number(id); }
    // Fills the name boxes, the dimension boxes (display units) and, when
    // `pliesBox` is not 0, the ply count with a section's values as loaded,
    // without a recomputation for each box; the caller recomputes once after.
    void showLoaded(const std::string& us, const std::string& si,
                    std::initializer_list<std::pair<int, double>> dimensions, int pliesBox = 0,
                    unsigned plies = 0);
    void remember(); // the texts shown, after loading
    void setUnitLabel(int id, int power);
    // Unit labels with the power of length of what they label.
    void setUnitLabels(std::initializer_list<std::pair<int, int>> labels);
    void showProperty(int id, double internalValue, int power);
    void showProperties(const Section& section, std::initializer_list<PropertyBox> boxes);
    // The boxes of the rectangular classes: area, Ix, Sx, J, Iy, Sy and the
    // size factor of bending about y.
    void showRectangleProperties(const Section& section, int area, int ix, int sx, int j, int iy, int sy,
                                 int sf);
    void enableItems(std::initializer_list<int> ids, bool enable);
    // A section being added starts with no names, every box in `zeroed` at
    // "0" and the ply count `units` in its box.
    void blankForAdd(std::initializer_list<int> zeroed, int unitsBox, const char* units);
    // The name field whose name another section of the database already
    // has (the message names it); 0 when both names are free.
    int duplicateName();

    unsigned mode;
    const Section* shown;
    int usId, siId;
    // Set while the code itself fills the boxes, whose change notifications
    // then recompute nothing.
    bool recomputing = false;
    std::vector<Field> checks;
    std::vector<std::pair<int, std::string>> shownTexts;
};

class CDTimberRect : public SectionEntryDialog {
public:
    static constexpr int IDD = 1278;
    static constexpr int IDC_USNAME = 1279;
    static constexpr int IDC_SINAME = 1280;
    static constexpr int IDC_WIDTH = 1281;
    static constexpr int IDC_DEPTH = 1282;
    static constexpr int IDC_UNITS = 1283;
    static constexpr int IDC_AREA = 1284;
    static constexpr int IDC_IX = 1285;
    static constexpr int IDC_SX = 1286;
    static constexpr int IDC_J = 1287;
    static constexpr int IDC_IY = 1288;
    static constexpr int IDC_SY = 1289;
    static constexpr int IDC_SF = 1292;
    static constexpr int IDC_HELP = 9;
    // The unit labels beside the boxes.
    static constexpr int IDC_WIDTH_UNIT = 1357, IDC_DEPTH_UNIT = 1358, IDC_AREA_UNIT = 1359,
                         IDC_IX_UNIT = 1360, IDC_SX_UNIT = 1361, IDC_J_UNIT = 1362, IDC_IY_UNIT = 1363,
                         IDC_SY_UNIT = 1364;
    CDTimberRect(unsigned mode, TimberRectSection* section);
    ~CDTimberRect() override;
    void OnInitDialog() override;
    void OnEditChange(int id) override;
    // put with the entered names, width, depth and units.
    void ApplyData() override;

private:
    void recompute();
    TimberRectSection* section;
    std::unique_ptr<TimberRectSection> scratch;
};

class DTimberSpRect : public SectionEntryDialog {
public:
    static constexpr int IDD = 1556;
    static constexpr int IDC_USNAME = 1519;
    static constexpr int IDC_SINAME = 1521;
    static constexpr int IDC_WIDTH = 1033;
    static constexpr int IDC_DEPTH = 1034;
    static constexpr int IDC_SPACING = 1035;
    static constexpr int IDC_UNITS = 1037;
    static constexpr int IDC_AREA = 1038;
    static constexpr int IDC_IX = 1050;
    static constexpr int IDC_SX = 1536;
    static constexpr int IDC_J = 1541;
    static constexpr int IDC_IY = 1544;
    static constexpr int IDC_SY = 1547;
    static constexpr int IDC_SF = 1550;
    static constexpr int IDC_HELP = 1000;
    // The unit labels beside the boxes.
    static constexpr int IDC_WIDTH_UNIT = 1552, IDC_DEPTH_UNIT = 1553, IDC_SPACING_UNIT = 1554,
                         IDC_AREA_UNIT = 1537, IDC_IX_UNIT = 1538, IDC_SX_UNIT = 1539, IDC_J_UNIT = 1542,
                         IDC_IY_UNIT = 1545, IDC_SY_UNIT = 1548;
    DTimberSpRect(unsigned mode, TimberSpacedRectSection* section);
    ~DTimberSpRect() override;
    void OnInitDialog() override;
    void OnEditChange(int id) override;
    // put with the entered names, width, depth and spacing.
    void ApplyData() override;

private:
    void recompute();
    TimberSpacedRectSection* section;
    std::unique_ptr<TimberSpacedRectSection> scratch;
};

class DTimberJoist : public SectionEntryDialog {
public:
    static constexpr int IDD = 1557;
    static constexpr int IDC_USNAME = 1477;
    static constexpr int IDC_SINAME = 1479;
    static constexpr int IDC_WIDTH = 1481;
    static constexpr int IDC_DEPTH = 1483;
    static constexpr int IDC_TF = 1487;
    static constexpr int IDC_TW = 1484;
    static constexpr int IDC_UNITS = 1489;
    static constexpr int IDC_AREA = 1494;
    static constexpr int IDC_IX = 1496;
    static constexpr int IDC_SX = 1498;
    static constexpr int IDC_SFX = 1500;
    static constexpr int IDC_J = 1502;
    static constexpr int IDC_IY = 1506;
    static constexpr int IDC_SY = 1507;
    static constexpr int IDC_SFY = 1508;
    static constexpr int IDC_HELP = 9;
    // The unit labels beside the boxes.
    static constexpr int IDC_WIDTH_UNIT = 1490, IDC_DEPTH_UNIT = 1491, IDC_TF_UNIT = 1509, IDC_TW_UNIT = 1492,
                         IDC_AREA_UNIT = 1510, IDC_IX_UNIT = 1511, IDC_SX_UNIT = 1512, IDC_J_UNIT = 1513,
                         IDC_IY_UNIT = 1514, IDC_SY_UNIT = 1515;
    DTimberJoist(unsigned mode, TimberIJoistSection* section);
    ~DTimberJoist() override;
    void OnInitDialog() override;
    void OnEditChange(int id) override;
    void OnOK() override;
    void ApplyData() override;

private:
    void recompute();
    TimberIJoistSection* section;
    std::unique_ptr<TimberIJoistSection> scratch;
};

class CDArbitrary : public SectionEntryDialog {
public:
    static constexpr int IDD = 1387;
    static constexpr int IDC_USNAME = 1388, IDC_SINAME = 1389;
    static constexpr int IDC_WIDTH = 1390, IDC_DEPTH = 1391, IDC_AREA = 1404, IDC_IX = 1394, IDC_IY = 1398,
                         IDC_IXY = 1402, IDC_CW = 1410, IDC_J = 1406, IDC_SX = 1396, IDC_SY = 1400, IDC_SFX = 1408,
                         IDC_SFY = 1409;
    // Their unit labels (the shape factors have none).
    static constexpr int IDC_WIDTH_UNIT = 1392, IDC_DEPTH_UNIT = 1393, IDC_AREA_UNIT = 1405, IDC_IX_UNIT = 1395,
                         IDC_IY_UNIT = 1399, IDC_IXY_UNIT = 1403, IDC_CW_UNIT = 1411, IDC_J_UNIT = 1407,
                         IDC_SX_UNIT = 1397, IDC_SY_UNIT = 1401;
    // The boxes in the order of ArbitrarySection::Get: width, depth, area, Ix,
    // Iy, Ixy, Cw, J, Sx, Sy, SFx, SFy.
    static constexpr int valueIds[12] = {IDC_WIDTH, IDC_DEPTH, IDC_AREA, IDC_IX,  IDC_IY,  IDC_IXY,
                                         IDC_CW,    IDC_J,     IDC_SX,   IDC_SY,  IDC_SFX, IDC_SFY};
    // The unit label of each box, in the same order (0: none).
    static constexpr int unitIds[12] = {IDC_WIDTH_UNIT, IDC_DEPTH_UNIT, IDC_AREA_UNIT, IDC_IX_UNIT,
                                        IDC_IY_UNIT,    IDC_IXY_UNIT,   IDC_CW_UNIT,   IDC_J_UNIT,
                                        IDC_SX_UNIT,    IDC_SY_UNIT,    0,             0};

    CDArbitrary(unsigned mode, ArbitrarySection* section);
    void OnInitDialog() override;
    void OnEditChange(int id) override;
    void ApplyData() override;

private:
    ArbitrarySection* section;
    double stored[12] = {};
};

// The section database editor ("Database Editor"): the material and type of
// the database, its section names in a sorted list, and Add, Delete, Edit,
// View (through the section's entry dialog), Done and Help.
class CDDbedit : public platform::Dialog {
public:
    static constexpr int IDD = 1272;
    static constexpr int IDC_MATERIAL = 1356;
    static constexpr int IDC_TYPE = 1365;
    static constexpr int IDC_LIST = 1273;
    static constexpr int IDC_ADD = 1274;
    static constexpr int IDC_DELETE = 1256;
    static constexpr int IDC_EDIT = 1174;
    static constexpr int IDC_VIEW = 1277;
    static constexpr int IDC_HELP = 9;

    explicit CDDbedit(DbaseEditor* editor);

    // The selected row's name; "" when none is selected.
    std::string selectedName() const;

    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    void fillList();
    void setButtons();

    DbaseEditor* editor;
};
