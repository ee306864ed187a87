#include "materials/section_dialogs.h"

#include "core/text_routines.h"
#include "core/units.h"
#include "materials/data_lines.h"
#include "materials/dbase.h"
#include "materials/dbase_editor.h"
#include "materials/name_tables.h"
#include "materials/section.h"
#include "platform/dialog_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Sections of any size a member could have: the bounds of a typed dimension.
constexpr double smallestDimension = 0.0001;
constexpr double largestDimension = 99999.9999;

// As the data exchange shows a double: up to 15 significant digits.
std::string exchanged(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

bool readFieldNumber(const std::string& text, double& value) {
    double v[2] = {};
    const kel::NumberScan scan = kel::scanNumbers(text, v, 2);
    if (scan.count != 1 || scan.strayText) return false;
    value = v[0];
    return true;
}

bool showsAsShown(const std::string& text, const std::string& shown) {
    if (text == shown) return true;
    double typed = 0, held = 0;
    return readFieldNumber(text, typed) && readFieldNumber(shown, held) && typed == held;
}

bool checkFieldRange(platform::Dialog& dialog, int id, double low, double high, bool whole, int decimals) {
    double value = 0.0;
    if (readFieldNumber(dialog.GetDlgItemText(id), value) && value >= low && value <= high &&
        (!whole || value == std::floor(value)))
        return true;
    auto bound = [decimals](double v) {
        if (decimals < 0) return kel::gText(v);
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return std::string(text);
    };
    AfxMessageBox("Please enter value between " + bound(low) + " to " + bound(high));
    dialog.SetFocusItem(id);
    return false;
}

// ---- SectionEntryDialog

SectionEntryDialog::SectionEntryDialog(int templateId, const std::string& caption, unsigned entryMode, int us,
                                       int si, const Section* section, int helpId, const char* helpTopic)
    : platform::Dialog(templateId, caption), mode(entryMode), shown(section), usId(us), siId(si) {
    // Without a user nothing is added or changed.
    SetDefaultAnswer(platform::IDCANCEL);
    if (helpId != 0) {
        SetHelpTopic("roviradu", helpTopic);
        SetFormButtons(0, 0, helpId);
    }
}

void SectionEntryDialog::OnNotify(int id, platform::Notify code) {
    if (code == platform::Notify::EditChange) OnEditChange(id);
}

std::string SectionEntryDialog::usName() const {
    return materials::trimmed(GetDlgItemText(usId));
}

std::string SectionEntryDialog::siName() const {
    return materials::trimmed(GetDlgItemText(siId));
}

double SectionEntryDialog::number(int id) const {
    return std::atof(GetDlgItemText(id).c_str());
}

void SectionEntryDialog::remember() {
    shownTexts.clear();
    for (const Field& f : checks) shownTexts.emplace_back(f.id, GetDlgItemText(f.id));
}

bool SectionEntryDialog::unchanged(int id) const {
    if (mode != EDIT) return false;
    for (const auto& [shownId, text] : shownTexts)
        if (shownId == id) return GetDlgItemText(id) == text;
    return false;
}

void SectionEntryDialog::showLoaded(const std::string& us, const std::string& si,
                                    std::initializer_list<std::pair<int, double>> dimensions, int pliesBox,
                                    unsigned plies) {
    recomputing = true;
    // The recomputation reads the names and units from their fields.
    SetDlgItemText(usId, us);
    SetDlgItemText(siId, si);
    for (const auto& [id, value] : dimensions) SetDlgItemText(id, exchanged(value));
    if (pliesBox != 0) SetDlgItemText(pliesBox, std::to_string(plies));
    recomputing = false;
}

int SectionEntryDialog::duplicateName() {
    const Structure* s = shown ? shown->PStructure() : nullptr;
    const DbaseEditor* editor = runningEditor(s);
    const Dbase* base = editor ? editor->GetDbase() : nullptr;
    if (!base) return 0;
    for (unsigned i = 0; i < base->GetNumSections(); ++i) {
        const Section* other = base->_sect(static_cast<int>(i));
        if (!other || other == shown || other->IsDeleted()) continue;
        // Names compare as the list and the search compare them: without
        // regard to case. A stored section name is looked up by either
        // system's name, so a name of the other system is taken as well: the
        // US name of one section that is the SI name of another would design
        // the member with the one or the other as the units shown change.
        if (kel::iequals(other->GetUSName(), usName()) || kel::iequals(other->GetSIName(), usName()))
            return usId;
        if (kel::iequals(other->GetSIName(), siName()) || kel::iequals(other->GetUSName(), siName()))
            return siId;
    }
    return 0;
}

void SectionEntryDialog::setUnitLabel(int id, int power) {
    SetDlgItemText(id, Properties(0.0, power).abbr());
}

void SectionEntryDialog::showProperty(int id, double internalValue, int power) {
    // A computed property reads as the typed values beside it, to four
    // decimals at most and without trailing zeros (J of a 2x4 is 2.8774 in^4,
    // not 2.87736379373178; an area of 16 is 16). The box is only shown: what
    // is stored is computed from the dimensions.
    std::string text = kel::fourDecimals(power == 0 ? internalValue : Properties(internalValue, power).conv());
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    SetDlgItemText(id, text);
}

void SectionEntryDialog::setUnitLabels(std::initializer_list<std::pair<int, int>> labels) {
    for (const auto& [id, power] : labels) setUnitLabel(id, power);
}

void SectionEntryDialog::showProperties(const Section& section, std::initializer_list<PropertyBox> boxes) {
    for (const PropertyBox& box : boxes) showProperty(box.id, (section.*box.value)(), box.power);
}

void SectionEntryDialog::showRectangleProperties(const Section& section, int area, int ix, int sx, int j,
                                                 int iy, int sy, int sf) {
    showProperties(section, {{area, &Section::GetAreaValue, 2},
                             {ix, &Section::GetIxValue, 4},
                             {sx, &Section::GetSxValue, 3},
                             {j, &Section::GetJValue, 4},
                             {iy, &Section::GetIyValue, 4},
                             {sy, &Section::GetSyValue, 3},
                             {sf, &Section::GetSFy, 0}});
}

void SectionEntryDialog::enableItems(std::initializer_list<int> ids, bool enable) {
    for (int id : ids) EnableItem(id, enable);
}

void SectionEntryDialog::blankForAdd(std::initializer_list<int> zeroed, int unitsBox, const char* units) {
    recomputing = true;
    SetDlgItemText(usId, "");
    SetDlgItemText(siId, "");
    for (int id : zeroed) SetDlgItemText(id, "0");
    SetDlgItemText(unitsBox, units);
    recomputing = false;
}

void SectionEntryDialog::OnOK() {
    // A name of blanks is no name. The list, the design's search and Delete
    // find a section by its name in each system: OK without one says which.
    if (usName().empty()) {
        AfxMessageBox("Please Enter The US Name Of The Section");
        SetFocusItem(usId);
        return;
    }
    if (siName().empty()) {
        AfxMessageBox("Please Enter The Metric Name Of The Section");
        SetFocusItem(siId);
        return;
    }
    // The list, the design's search and Delete find a section by its name:
    // a second section of the same name could never be reached, and Delete
    // of it would remove the first.
    if (const int id = duplicateName()) {
        AfxMessageBox("The database already has a section named " + (id == usId ? usName() : siName()) +
                      ". Please enter another name.");
        SetFocusItem(id);
        return;
    }
    for (const Field& f : checks) {
        if (unchanged(f.id)) continue;
        // The whole text must be the number: "3 1/2" is not 3 in, nor "8a" 8 in.
        double value = 0.0;
        if (!readFieldNumber(GetDlgItemText(f.id), value) || value < f.low || value > f.high) {
            char low[64], high[64];
            std::snprintf(low, sizeof low, "%.4f", f.low);
            std::snprintf(high, sizeof high, "%.4f", f.high);
            AfxMessageBox(std::string("Please enter value between ") + low + " to " + high);
            SetFocusItem(f.id);
            return;
        }
    }
    EndDialog(platform::IDOK);
}

// ---- CDTimberRect

CDTimberRect::CDTimberRect(unsigned entryMode, TimberRectSection* s)
    : SectionEntryDialog(IDD, "Timber Rectangular Section", entryMode, IDC_USNAME, IDC_SINAME, s, IDC_HELP,
                         "Entering_Rectangular_Timber_Sections.htm"),
      section(s) {
    checks = {{IDC_WIDTH, smallestDimension, largestDimension}, {IDC_DEPTH, smallestDimension, largestDimension}};
}

CDTimberRect::~CDTimberRect() = default;

void CDTimberRect::OnInitDialog() {
    if (mode == VIEW)
        enableItems({IDC_USNAME, IDC_SINAME, platform::IDOK, IDC_WIDTH, IDC_DEPTH, IDC_UNITS}, false);
    scratch = std::make_unique<TimberRectSection>(section->PProject(), section->PStructure());
    std::string us, si;
    double w = 0, d = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, n);
    scratch->put(us, si, w, d, n);
    showLoaded(us, si, {{IDC_WIDTH, w}, {IDC_DEPTH, d}}, IDC_UNITS, n);
    recompute();
    enableItems({IDC_AREA, IDC_IX, IDC_SX, IDC_J, IDC_IY, IDC_SY, IDC_SF}, false);
    setUnitLabels({{IDC_WIDTH_UNIT, 1}, {IDC_DEPTH_UNIT, 1}, {IDC_AREA_UNIT, 2}, {IDC_IX_UNIT, 4}, {IDC_SX_UNIT, 3},
                   {IDC_J_UNIT, 4}, {IDC_IY_UNIT, 4}, {IDC_SY_UNIT, 3}});
    remember();
}

void CDTimberRect::recompute() {
    if (recomputing || !scratch) return;
    recomputing = true;
    const double units = number(IDC_UNITS);
    scratch->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH),
                 units > 0 ? static_cast<unsigned>(units) : 0u);
    SetDlgItemText(IDC_USNAME, scratch->GetUSName());
    SetDlgItemText(IDC_SINAME, scratch->GetSIName());
    SetDlgItemText(IDC_UNITS, std::to_string(scratch->GetNumUnits()));
    showRectangleProperties(*scratch, IDC_AREA, IDC_IX, IDC_SX, IDC_J, IDC_IY, IDC_SY, IDC_SF);
    recomputing = false;
}

void CDTimberRect::OnEditChange(int id) {
    if (id != IDC_WIDTH && id != IDC_DEPTH && id != IDC_UNITS) return;
    if (recomputing) return;
    recompute();
    // An emptied width reads as nothing typed yet.
    if (id == IDC_WIDTH && GetDlgItemText(IDC_WIDTH).empty()) SetDlgItemText(IDC_WIDTH, "0.0");
}

void CDTimberRect::ApplyData() {
    std::string us, si;
    double w = 0, d = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, n);
    // A dimension confirmed as shown keeps the stored one.
    const double width = typedOr(IDC_WIDTH, w);
    const double depth = typedOr(IDC_DEPTH, d);
    const double units = number(IDC_UNITS);
    const double widthValue = section->GetWidthValue(), depthValue = section->GetDepthValue();
    section->put(usName(), siName(), width, depth, units > 0 ? static_cast<unsigned>(units) : 0u);
    // The boxes show millimetres whole (3.5 in as 89 mm): a dimension
    // confirmed as shown keeps the stored one to the last digit.
    if (unchanged(IDC_WIDTH)) section->SetWidthValue(widthValue);
    if (unchanged(IDC_DEPTH)) section->SetDepthValue(depthValue);
    section->calcProperties();
}

// ---- DTimberSpRect

DTimberSpRect::DTimberSpRect(unsigned entryMode, TimberSpacedRectSection* s)
    : SectionEntryDialog(IDD, "Timber Spaced Rectangular Section", entryMode, IDC_USNAME, IDC_SINAME, s,
                         IDC_HELP, "Entering_Spaced_Rectangular_Timber_Sections.htm"),
      section(s) {
    // The names and dimensions are checked as the rectangular dialog checks
    // them: a spaced column without a width, depth or gap is no section.
    checks = {{IDC_WIDTH, smallestDimension, largestDimension},
              {IDC_DEPTH, smallestDimension, largestDimension},
              {IDC_SPACING, smallestDimension, largestDimension}};
}

DTimberSpRect::~DTimberSpRect() = default;

void DTimberSpRect::OnInitDialog() {
    scratch = std::make_unique<TimberSpacedRectSection>(section->PProject(), section->PStructure());
    std::string us, si;
    double w = 0, d = 0, gap = 0;
    section->Get(us, si, w, d, gap);
    scratch->put(us, si, w, d, gap);
    showLoaded(us, si, {{IDC_WIDTH, w}, {IDC_DEPTH, d}, {IDC_SPACING, gap}});
    recompute();
    if (mode == VIEW) {
        enableItems({IDC_USNAME, IDC_SINAME, IDC_WIDTH, IDC_DEPTH, IDC_SPACING, IDC_UNITS}, false);
        EnableItem(platform::IDOK, false);
    } else if (mode == ADD) {
        // A spaced column has two plies.
        blankForAdd(
            {IDC_WIDTH, IDC_DEPTH, IDC_SPACING, IDC_AREA, IDC_IX, IDC_SX, IDC_J, IDC_IY, IDC_SY, IDC_SF},
            IDC_UNITS, "2");
        EnableItem(IDC_UNITS, false);
    }
    enableItems({IDC_AREA, IDC_IX, IDC_SX, IDC_J, IDC_IY, IDC_SY, IDC_SF}, false);
    setUnitLabels({{IDC_WIDTH_UNIT, 1}, {IDC_DEPTH_UNIT, 1}, {IDC_SPACING_UNIT, 1}, {IDC_AREA_UNIT, 2},
                   {IDC_IX_UNIT, 4}, {IDC_SX_UNIT, 3}, {IDC_J_UNIT, 4}, {IDC_IY_UNIT, 4}, {IDC_SY_UNIT, 3}});
    remember();
}

void DTimberSpRect::recompute() {
    if (recomputing || !scratch) return;
    recomputing = true;
    scratch->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH), number(IDC_SPACING));
    SetDlgItemText(IDC_USNAME, scratch->GetUSName());
    SetDlgItemText(IDC_SINAME, scratch->GetSIName());
    SetDlgItemText(IDC_UNITS, std::to_string(scratch->GetNumUnits()));
    showRectangleProperties(*scratch, IDC_AREA, IDC_IX, IDC_SX, IDC_J, IDC_IY, IDC_SY, IDC_SF);
    recomputing = false;
}

void DTimberSpRect::OnEditChange(int id) {
    if (id == IDC_WIDTH || id == IDC_DEPTH || id == IDC_SPACING) recompute();
}

void DTimberSpRect::ApplyData() {
    std::string us, si;
    double w = 0, d = 0, gap = 0;
    section->Get(us, si, w, d, gap);
    const double widthValue = section->GetWidthValue(), depthValue = section->GetDepthValue(),
                 gapValue = section->GetSpacingValue();
    section->put(usName(), siName(), typedOr(IDC_WIDTH, w), typedOr(IDC_DEPTH, d), typedOr(IDC_SPACING, gap));
    // A dimension confirmed as shown keeps the stored one, not its whole millimetres.
    if (unchanged(IDC_WIDTH)) section->SetWidthValue(widthValue);
    if (unchanged(IDC_DEPTH)) section->SetDepthValue(depthValue);
    if (unchanged(IDC_SPACING)) section->SetSpacingValue(gapValue);
    section->calcProperties();
}

// ---- DTimberJoist

DTimberJoist::DTimberJoist(unsigned entryMode, TimberIJoistSection* s)
    : SectionEntryDialog(IDD, "Timber I-Joist Section ", entryMode, IDC_USNAME, IDC_SINAME, s, IDC_HELP,
                         "Entering_Timber_I_Joist_Sections.htm"),
      section(s) {
    checks = {{IDC_WIDTH, smallestDimension, largestDimension},
              {IDC_DEPTH, smallestDimension, largestDimension},
              {IDC_TF, smallestDimension, largestDimension},
              {IDC_TW, smallestDimension, largestDimension}};
}

DTimberJoist::~DTimberJoist() = default;

void DTimberJoist::OnInitDialog() {
    scratch = std::make_unique<TimberIJoistSection>(section->PProject(), section->PStructure());
    std::string us, si;
    double w = 0, d = 0, tf = 0, tw = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, tf, tw, n);
    scratch->put(us, si, w, d, tf, tw, n);
    showLoaded(us, si, {{IDC_WIDTH, w}, {IDC_DEPTH, d}, {IDC_TF, tf}, {IDC_TW, tw}}, IDC_UNITS, n);
    recompute();
    if (mode == VIEW)
        enableItems({IDC_USNAME, IDC_SINAME, IDC_WIDTH, IDC_DEPTH, IDC_TF, IDC_TW, IDC_UNITS}, false);
    else if (mode == ADD)
        blankForAdd({IDC_WIDTH, IDC_DEPTH, IDC_TF, IDC_TW, IDC_AREA, IDC_IX, IDC_SX, IDC_SFX, IDC_J, IDC_IY,
                     IDC_SY, IDC_SFY},
                    IDC_UNITS, "1");
    enableItems({IDC_AREA, IDC_IX, IDC_SX, IDC_SFX, IDC_J, IDC_IY, IDC_SY, IDC_SFY}, false);
    setUnitLabels({{IDC_WIDTH_UNIT, 1}, {IDC_DEPTH_UNIT, 1}, {IDC_TF_UNIT, 1}, {IDC_TW_UNIT, 1}, {IDC_AREA_UNIT, 2},
                   {IDC_IX_UNIT, 4}, {IDC_SX_UNIT, 3}, {IDC_J_UNIT, 4}, {IDC_IY_UNIT, 4}, {IDC_SY_UNIT, 3}});
    remember();
}

void DTimberJoist::recompute() {
    if (recomputing || !scratch) return;
    recomputing = true;
    const double units = number(IDC_UNITS);
    scratch->put(usName(), siName(), number(IDC_WIDTH), number(IDC_DEPTH), number(IDC_TF), number(IDC_TW),
                 units > 0 ? static_cast<unsigned>(units) : 0u);
    SetDlgItemText(IDC_USNAME, scratch->GetUSName());
    SetDlgItemText(IDC_SINAME, scratch->GetSIName());
    showProperties(*scratch, {{IDC_AREA, &Section::GetAreaValue, 2},
                              {IDC_IX, &Section::GetIxValue, 4},
                              {IDC_SX, &Section::GetSxValue, 3},
                              {IDC_SFX, &Section::GetSFx, 0},
                              {IDC_J, &Section::GetJValue, 4},
                              {IDC_IY, &Section::GetIyValue, 4},
                              {IDC_SY, &Section::GetSyValue, 3},
                              {IDC_SFY, &Section::GetSFy, 0}});
    recomputing = false;
}

void DTimberJoist::OnEditChange(int id) {
    if (id == IDC_WIDTH || id == IDC_DEPTH || id == IDC_TF || id == IDC_TW || id == IDC_UNITS) recompute();
}

void DTimberJoist::OnOK() {
    // Viewing: OK only closes, and nothing is applied.
    if (mode == VIEW) {
        EndDialog(platform::IDOK);
        return;
    }
    SectionEntryDialog::OnOK();
}

void DTimberJoist::ApplyData() {
    std::string us, si;
    double w = 0, d = 0, tf = 0, tw = 0;
    unsigned n = 1;
    section->Get(us, si, w, d, tf, tw, n);
    const double units = number(IDC_UNITS);
    const double widthValue = section->GetWidthValue(), depthValue = section->GetDepthValue(),
                 flangeValue = section->GetTf(), webValue = section->GetTw();
    section->put(usName(), siName(), typedOr(IDC_WIDTH, w), typedOr(IDC_DEPTH, d), typedOr(IDC_TF, tf),
                 typedOr(IDC_TW, tw), units > 0 ? static_cast<unsigned>(units) : 1u);
    // A dimension confirmed as shown keeps the stored one, not its whole millimetres.
    if (unchanged(IDC_WIDTH)) section->SetWidthValue(widthValue);
    if (unchanged(IDC_DEPTH)) section->SetDepthValue(depthValue);
    if (unchanged(IDC_TF)) section->SetTf(flangeValue);
    if (unchanged(IDC_TW)) section->SetTw(webValue);
    section->calcProperties();
}

// ---- CDArbitrary

namespace {

// The OK order and bounds of the twelve values (index into valueIds).
struct ArbitraryCheck {
    int index;
    double low, high;
};
constexpr ArbitraryCheck arbitraryChecks[12] = {
    {0, 0.0001, 100000},    {1, 0.0001, 100000},    {3, 0.0001, 100000000}, {8, 0.0001, 100000000},
    {4, 0.0001, 100000000}, {9, 0.0001, 100000000}, {5, 0, 100000000},      {2, 0.0001, 100000000},
    {7, 0.0001, 100000000}, {10, 0, 100000000},     {11, 0, 100000000},     {6, 0, 100000000},
};

// The power of the length in each value's unit (0: none).
constexpr int arbitraryPowers[12] = {1, 1, 2, 4, 4, 4, 6, 4, 3, 3, 0, 0};

// How many times larger a value reads in the display unit than in inches
// (1 when it reads smaller): 25.4^4 = 416231 for mm^4. The upper bounds and
// the integer digits were set for inches; in millimetres a 100 x 300 mm
// section has Ix = 225,000,000 mm^4, and they grow with the unit so that the
// same sections can be entered.
double displayGrowth(int power) {
    if (power == 0) return 1.0;
    return std::max(1.0, Properties(1.0, power).conv());
}

int extraDigits(int power) {
    return static_cast<int>(std::ceil(std::log10(displayGrowth(power)) - 1e-9));
}

} // namespace

CDArbitrary::CDArbitrary(unsigned entryMode, ArbitrarySection* s)
    : SectionEntryDialog(IDD, "Arbitrary Section", entryMode, IDC_USNAME, IDC_SINAME, s), section(s) {
    for (const ArbitraryCheck& c : arbitraryChecks)
        checks.push_back({valueIds[c.index], c.low, c.high * displayGrowth(arbitraryPowers[c.index])});
}

void CDArbitrary::OnInitDialog() {
    if (mode == VIEW) {
        for (int id : {IDC_USNAME, IDC_SINAME, static_cast<int>(platform::IDOK)}) EnableItem(id, false);
        for (int id : valueIds) EnableItem(id, false);
    }
    std::string us, si;
    section->Get(us, si, stored);
    for (int i = 0; i < 12; ++i) LoadDlgItemText(valueIds[i], kel::trimmedFourDecimals(stored[i]));
    SetDlgItemText(IDC_USNAME, us);
    SetDlgItemText(IDC_SINAME, si);
    for (int i = 0; i < 12; ++i)
        if (unitIds[i]) setUnitLabel(unitIds[i], arbitraryPowers[i]);
    remember();
}

void CDArbitrary::OnEditChange(int id) {
    // Integer digits of each value box; every box takes four decimals.
    constexpr int integerDigits[12] = {5, 5, 6, 8, 8, 8, 8, 8, 8, 8, 6, 8};
    for (int i = 0; i < 12; ++i)
        if (valueIds[i] == id)
            kel::maskNumericEdit(*this, id, "0.0", integerDigits[i] + extraDigits(arbitraryPowers[i]), 5);
}

void CDArbitrary::ApplyData() {
    double values[12];
    double held[10];
    for (int i = 0; i < 10; ++i) held[i] = section->GetStoredValue(i);
    for (int i = 0; i < 12; ++i) values[i] = typedOr(valueIds[i], stored[i]);
    section->put(usName(), siName(), values);
    // A value confirmed as shown keeps the stored one to the last digit: the
    // boxes show millimetres whole (3.5 in as 89 mm, 39.375 in^2 as 25403 mm^2).
    for (int i = 0; i < 10; ++i)
        if (unchanged(valueIds[i])) section->SetStoredValue(i, held[i]);
    section->calcProperties();
}

// ---- CDDbedit

CDDbedit::CDDbedit(DbaseEditor* dbEditor) : platform::Dialog(IDD, "Database Editor"), editor(dbEditor) {
    SetHelpTopic("roviradu", "Database_Selection_Dialog.htm");
}

std::string CDDbedit::selectedName() const {
    const int at = GetCurSel(IDC_LIST);
    return at < 0 ? std::string() : GetLBText(IDC_LIST, at);
}

void CDDbedit::OnInitDialog() {
    SetDlgItemText(IDC_MATERIAL, editor->GetMaterialName());
    SetDlgItemText(IDC_TYPE, editor->GetSectionName());
    fillList();
    setButtons();
}

void CDDbedit::fillList() {
    const std::vector<std::string> list = editor->GetSectionList(); // sorts the database
    std::vector<std::string> names = list;
    // The list box sorts its rows without regard to case.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return kel::lowered(a) < kel::lowered(b);
    });
    const int current = std::max(0, editor->GetCurrentSelection());
    const std::string wanted =
        current < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(current)] : std::string();
    ResetContent(IDC_LIST);
    for (const std::string& name : names) AddString(IDC_LIST, name);
    // The box's search: the first row that begins with the name.
    SetCurSel(IDC_LIST, names.empty() ? -1 : FindString(IDC_LIST, -1, wanted));
}

void CDDbedit::setButtons() {
    const bool user = editor->GetDbase()->GetEditAllow() != 0;
    const bool any = editor->GetDbase()->GetNumSections() > 0;
    EnableItem(IDC_ADD, user);
    EnableItem(IDC_DELETE, user && any);
    EnableItem(IDC_EDIT, user && any);
    EnableItem(IDC_VIEW, any);
}

void CDDbedit::OnCommand(int id) {
    switch (id) {
    case IDC_ADD:
        if (!IsItemEnabled(IDC_ADD)) return;
        editor->addSection();
        fillList();
        setButtons();
        break;
    case IDC_DELETE:
        if (!IsItemEnabled(IDC_DELETE)) return;
        editor->DeleteSection(selectedName());
        fillList();
        setButtons();
        break;
    case IDC_EDIT:
        if (!IsItemEnabled(IDC_EDIT)) return;
        editor->editSection(selectedName());
        fillList();
        break;
    case IDC_VIEW:
        if (!IsItemEnabled(IDC_VIEW)) return;
        editor->viewSection(selectedName());
        break;
    default: break;
    }
}
