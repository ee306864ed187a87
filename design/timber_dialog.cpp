#include "design/timber_dialog.h"

#include "codes/settings_text.h"
#include "core/input_checks.h"
#include "core/measured_distance.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "core/unrounded.h"
#include "design/design_commands.h"
#include "design/dialog_controls.h"
#include "design/section_values.h"
#include "design/timber_holes.h"
#include "design/timber_option.h"
#include "materials/name_tables.h"
#include "materials/section_dialogs.h"
#include "platform/dialog_input.h"
#include "platform/main_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace design_dialogs;

std::string whole(unsigned value) {
    return std::to_string(value);
}

// The web-hole dialog serves the I-joist products whose makers publish hole
// rules: type codes 14, 17, 22 and 26.
bool allowsHoles(int code) {
    return code == 14 || code == 17 || code == 22 || code == 26;
}

constexpr int ratioIds[4] = {CDlgTimber::IDC_FLOORLIVE, CDlgTimber::IDC_FLOORTOTAL, CDlgTimber::IDC_ROOFLIVE,
                             CDlgTimber::IDC_ROOFTOTAL};

} // namespace

CDlgTimber::CDlgTimber(Structure* s) : OptionEditor(IDD, "Keldrin", s) {
    SetHelpTopic("roviradu", "Selecting_a_Keldrin_Option.htm");
}

// Here, where the option's kind is complete.
CDlgTimber::~CDlgTimber() = default;

void CDlgTimber::OnInitDialog() {
    if (!takeCurrentOption()) return;
    editedHoles.clear();
    LoadOption();
    SetWindowText(GetWindowText() + captionSuffix);
    setHolesButton();
    const Units length(0.0, LENGTH, 1);
    for (int id : {IDC_MINUNIT, IDC_MAXUNIT}) SetDlgItemText(id, Properties().abbr());
    SetDlgItemText(IDC_DEFLUNIT, Displacement().abbr());
    for (int id : {IDC_LXUNIT, IDC_LYUNIT, IDC_BOTTOMUNIT, IDC_TOPUNIT}) SetDlgItemText(id, length.abbr());
    architectural = Units::IsArchitecturalNotation() && Units::GetIOSystem() == US ? 1 : 0;
    if (structure->AllowMultipleOptions() != 1) {
        SetDlgItemText(IDC_MEMBERS, "All");
        EnableItem(IDC_MEMBERS, false);
    }
    fillCombos(true, true, true, true);
    for (int id : ratioIds) limitText(*this, id, 4);
    limitText(*this, IDC_DESIGNS, 2);
    limitText(*this, IDC_MAXUNITS, 1);
    limitText(*this, IDC_ASPECT, 3);
    limitText(*this, IDC_LDLIMIT, 3);
}

void CDlgTimber::LoadOption() {
    filterActive = 0;
    TimberOption& o = *option;
    heldLength[0] = kel::unrounded(SectionDepth(o.GetDblMinDepth()));
    heldLength[1] = kel::unrounded(SectionDepth(o.GetDblMaxDepth()));
    heldLength[2] = kel::unrounded(Displacement(o.GetDblMaxFloorTotalLoadDeflection()));
    shownLength[0] = kel::trimmedFourDecimals(o.GetMinDepth());
    shownLength[1] = kel::trimmedFourDecimals(o.GetMaxDepth());
    shownLength[2] = kel::trimmedFourDecimals(o.GetMaxFloorTotalLoadDeflection());
    LoadDlgItemText(IDC_MINDEPTH, shownLength[0]);
    LoadDlgItemText(IDC_MAXDEPTH, shownLength[1]);
    // The factor that acts for the option's type: a sawn-lumber factor kept
    // behind a glulam or LVL type is not shown, so it is not kept either.
    heldShear = o.GetShearFactor();
    shownShear = kel::trimmedFourDecimals(heldShear);
    LoadDlgItemText(IDC_CH, shownShear);
    LoadDlgItemText(IDC_SNOW, kel::trimmedFourDecimals(o.GetSnowFactor()));
    LoadDlgItemText(IDC_OVERSTRESS, kel::trimmedFourDecimals(o.GetFactorOfSafety()));
    LoadDlgItemText(IDC_MAXDEFL, shownLength[2]);

    LoadDlgItemText(IDC_WIDTHS, o.GetWidthsInStock());
    LoadDlgItemText(IDC_LX, o.GetColumnLx());
    LoadDlgItemText(IDC_LY, o.GetColumnLy());
    LoadDlgItemText(IDC_BOTTOMPOINTS, o.GetBotFlgBracePts());
    LoadDlgItemText(IDC_TOPPOINTS, o.GetTopFlgBracePts());
    LoadDlgItemText(IDC_MEMBERS, o.GetMemberList());
    LoadDlgItemText(IDC_KX, o.GetColumnKx());
    LoadDlgItemText(IDC_KY, o.GetColumnKy());
    sectionText = o.GetSectionToCheck();
    typeText = o.GetTimberTypeName();
    classText = o.GetTimberClassName();
    gradeText = o.GetTimberGradeName();

    LoadDlgItemText(IDC_DESIGNS, whole(o.GetNumberOfDesigns()));
    LoadDlgItemText(IDC_MAXUNITS, whole(o.GetMaxPlys()));
    LoadDlgItemText(IDC_ASPECT, whole(o.GetAspectRatio()));
    LoadDlgItemText(IDC_LDLIMIT, whole(o.GetLDLimit()));
    setChecked(*this, IDC_MOIST, o.GetIsWetUse() != 0);
    setChecked(*this, IDC_REPETITIVE, o.GetIsRepetitiveUse() != 0);
    setRadio(*this, IDC_DESIGN, IDC_CHECK, o.GetDesignMode() == 1 ? IDC_CHECK : IDC_DESIGN);
    setRadio(*this, IDC_BOTTOM0, IDC_BOTTOM0 + 3, IDC_BOTTOM0 + std::clamp(o.GetBotFlgBraceOpt(), 0, 3));
    setRadio(*this, IDC_TOP0, IDC_TOP0 + 3, IDC_TOP0 + std::clamp(o.GetTopFlgBraceOpt(), 0, 3));
    const double ratios[4] = {o.GetFloorLiveLoadDeflRatio(), o.GetFloorTotalLoadDeflRatio(),
                              o.GetRoofLiveLoadDeflRatio(), o.GetRoofTotalLoadDeflRatio()};
    for (int i = 0; i < 4; ++i) {
        // Whole numbers as typed: a stored 360.7 shows 360, and 360 is what OK stores.
        const double cut = std::trunc(ratios[i]);
        LoadDlgItemText(ratioIds[i], whole(cut > 0 ? static_cast<unsigned>(cut) : 0u));
    }
    o.ReadTypes();
    BuildLists();
    setChecked(*this, IDC_SAVEDEFAULT, false);
    filterActive = 1;
}

void CDlgTimber::BuildLists() {
    lists = buildTimberGradeLists(*option, typeText, classText, gradeText);
    typeText = lists.type;
    classText = lists.cls;
    gradeText = lists.grade;
    sections = buildSectionNameList(structure->PProject(), structure, option->GetMaterialName(), typeText,
                                    sectionText);
    sectionText = sections.name;
}

void CDlgTimber::fillCombos(bool types, bool classes, bool grades, bool sectionBox) {
    if (types) setComboList(*this, IDC_TYPE, lists.types, typeText);
    if (classes) setComboList(*this, IDC_CLASS, lists.classes, classText);
    if (grades) setComboList(*this, IDC_GRADE, lists.grades, gradeText);
    if (sectionBox) setComboList(*this, IDC_SECTION, sections.names, sectionText);
}

void CDlgTimber::setHolesButton() {
    EnableItem(IDC_HOLES, option && allowsHoles(option->GetTimberType(typeText)));
}

void CDlgTimber::readControls() {
    typeText = comboText(*this, IDC_TYPE);
    classText = comboText(*this, IDC_CLASS);
    gradeText = comboText(*this, IDC_GRADE);
    sectionText = comboText(*this, IDC_SECTION);
}

void CDlgTimber::OnSelChange(int id) {
    if (!option) return;
    readControls();
    if (id == IDC_TYPE) {
        // Products whose makers name their own defaults.
        if (typeText == "Tandle IJC") {
            classText = "Balanced Layup";
            gradeText = "30F-2.1E";
        } else if (typeText == "QVA PRI-Joists") {
            SetDlgItemText(IDC_FLOORLIVE, "480");
            SetDlgItemText(IDC_ROOFLIVE, "360");
        }
        BuildLists();
        setHolesButton();
        fillCombos(false, true, true, true);
    } else if (id == IDC_CLASS) {
        BuildLists();
        setHolesButton();
        fillCombos(false, false, true, false);
    }
}

void CDlgTimber::OnNotify(int id, platform::Notify code) {
    if (code == platform::Notify::EditChange)
        OnEditChange(id);
    else if (code == platform::Notify::SelChange)
        OnSelChange(id);
}

void CDlgTimber::OnEditChange(int id) {
    if (!filterActive) return;
    switch (id) {
    case IDC_MINDEPTH:
    case IDC_MAXDEPTH: timberFilter(*this, id, 5, 5); break;
    case IDC_CH:
    case IDC_SNOW: timberFilter(*this, id, 2, 4); break;
    case IDC_OVERSTRESS:
    case IDC_MAXDEFL: timberFilter(*this, id, 2, 5); break;
    default: break;
    }
}

void CDlgTimber::OnCommand(int id) {
    if (!option) return;
    // After the grade or section editor: the edit counts as a change of the
    // structure when an option designs with what it edited; the lists and
    // the grade's (or the sections') box show the edited data.
    const auto afterDataEdit = [&](bool used, bool grades) {
        if (used) countDataEdit();
        BuildLists();
        setHolesButton();
        fillCombos(false, false, grades, !grades);
    };
    switch (id) {
    case IDC_EDIT: {
        readControls();
        const std::string type = typeText, cls = classText, grade = gradeText;
        // An option of the same user type designs with the grade edited,
        // unless it names another class or grade (a name it does not find
        // falls back on the first).
        const auto uses = [&](DesignOption& o) {
            const auto* t = dynamic_cast<const TimberOption*>(&o);
            const auto same = [](const std::string& stored, const std::string& edited) {
                return stored.empty() || kel::iequals(stored, edited);
            };
            return t && kel::iequals(t->GetTimberTypeName(), type) && same(t->GetTimberClassName(), cls) &&
                   same(t->GetTimberGradeName(), grade);
        };
        afterDataEdit(option->editGrades(type.c_str(), cls.c_str(), grade.c_str()) == 1 &&
                          anyDesignOption(*structure, uses),
                      true);
        break;
    }
    case IDC_SECTIONS: {
        readControls();
        const std::string type = typeText;
        const auto uses = [&](DesignOption& o) {
            const auto* t = dynamic_cast<const TimberOption*>(&o);
            return t && kel::iequals(t->GetTimberTypeName(), type);
        };
        afterDataEdit(structure->openDbEditor(option->GetMaterialName(), type.c_str()) == 1 &&
                          anyDesignOption(*structure, uses),
                      false);
        break;
    }
    case IDC_HOLES: {
        // The window edits a copy: its OK keeps the rows for this dialog's
        // OK, its Cancel drops them, and the option is untouched until then.
        std::vector<TimberHoles> rows = editedHoles;
        for (int i = 0; rows.empty() && option && i < TimberOption::HoleCount; ++i) {
            if (const TimberHoles* hole = option->_hole(i)) rows.push_back(*hole);
        }
        for (TimberHoles& row : rows) row.SetStructure(nullptr); // counted when applied
        CDHoles holes(rows);
        if (holes.DoModal() == platform::IDOK) editedHoles = std::move(rows);
        break;
    }
    default: break;
    }
}

void CDlgTimber::OnOK() {
    if (!option) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    readControls();
    // An empty whole-number box holds no number: said at once, as the
    // exchange of unsigned values does.
    for (int id : {IDC_DESIGNS, IDC_MAXUNITS, IDC_ASPECT, IDC_FLOORLIVE, IDC_ROOFLIVE, IDC_FLOORTOTAL,
                   IDC_ROOFTOTAL, IDC_LDLIMIT}) {
        if (GetDlgItemText(id).find_first_not_of(' ') == std::string::npos) {
            AfxMessageBox("Please enter a positive integer.");
            SetFocusItem(id);
            return;
        }
    }
    if (structure->AllowMultipleOptions() != 1) {
        SetDlgItemText(IDC_MEMBERS, "All");
        EnableItem(IDC_MEMBERS, false);
    } else if (!kel::checkIntListString(GetDlgItemText(IDC_MEMBERS))) {
        SetFocusItem(IDC_MEMBERS);
        return;
    }
    for (int id : {IDC_LX, IDC_LY, IDC_BOTTOMPOINTS, IDC_TOPPOINTS}) {
        if (!kel::checkLengthListString(architectural, 1, kel::footMarkAllowed(), GetDlgItemText(id))) {
            SetFocusItem(id);
            return;
        }
    }
    if (!kel::checkPropertyListString(architectural, GetDlgItemText(IDC_WIDTHS))) {
        SetFocusItem(IDC_WIDTHS);
        return;
    }
    for (int id : {IDC_KX, IDC_KY}) {
        if (!kel::checkDecLengthListString(GetDlgItemText(id))) {
            SetFocusItem(id);
            return;
        }
    }
    struct Range {
        int id;
        double low, high;
    };
    for (const Range& r : {Range{IDC_DESIGNS, 1, 10}, Range{IDC_CH, 1, 2}, Range{IDC_SNOW, 1, 1.5},
                           Range{IDC_LDLIMIT, 0, 75}, Range{IDC_MINDEPTH, 0.0001, 99999.9999},
                           Range{IDC_MAXDEPTH, 0.0001, 99999.9999}})
        if (checkRange4(*this, r.id, r.low, r.high)) return;
    // A search between a larger minimum and a smaller maximum finds nothing.
    const bool depthsAsLoaded = IsItemUnchanged(IDC_MINDEPTH) && IsItemUnchanged(IDC_MAXDEPTH);
    if (!depthsAsLoaded && std::atof(GetDlgItemText(IDC_MINDEPTH).c_str()) > std::atof(GetDlgItemText(IDC_MAXDEPTH).c_str())) {
        AfxMessageBox("The Minimum Depth Must Not Exceed the Maximum Depth");
        SetFocusItem(IDC_MINDEPTH);
        return;
    }
    // A type or class without grades leaves the design nothing to search. A
    // product's grades (one per size) have no names: its class holds grades
    // although none is named.
    if (!lists.types.empty() && lists.grades.empty()) {
        AfxMessageBox(TimberOption::noGradesMessage(typeText, classText));
        SetFocusItem(classText.empty() ? IDC_TYPE : IDC_GRADE);
        return;
    }
    platform::sendToMainWindow(platform::WM_TIMBER_OPTION_APPLIED);
    EndDialog(platform::IDOK);
}

void CDlgTimber::ApplyData() {
    if (!option) return;
    readControls();
    // The box shows the stored section by the name of the units now shown.
    sectionText = design_values::sectionNameToStore(structure->PProject(), structure, option->GetMaterialName(),
                                                    typeText, sectionText, option->GetSectionToCheck());
    auto real = [this](int id) { return std::atof(GetDlgItemText(id).c_str()); };
    auto count = [this](int id) { return static_cast<int>(std::strtoul(GetDlgItemText(id).c_str(), nullptr, 10)); };
    // What the boxes show is what the design uses. A factor or length
    // confirmed as shown keeps only the digits its four decimals round away.
    const double shear = showsAsShown(GetDlgItemText(IDC_CH), shownShear) ? heldShear : real(IDC_CH);
    double ratio[4];
    for (int i = 0; i < 4; ++i) ratio[i] = count(ratioIds[i]);
    constexpr int lengthIds[3] = {IDC_MINDEPTH, IDC_MAXDEPTH, IDC_MAXDEFL};
    double length[3];
    for (int i = 0; i < 3; ++i)
        length[i] = showsAsShown(GetDlgItemText(lengthIds[i]), shownLength[i]) ? heldLength[i] : real(lengthIds[i]);
    option->setData(GetDlgItemText(IDC_MEMBERS), count(IDC_DESIGNS), length[0], length[1],
                    count(IDC_MAXUNITS), count(IDC_ASPECT), shear, real(IDC_SNOW), isChecked(*this, IDC_MOIST),
                    real(IDC_OVERSTRESS), ratio[0], ratio[1], ratio[2], ratio[3], length[2],
                    GetDlgItemText(IDC_KX), GetDlgItemText(IDC_KY), GetDlgItemText(IDC_LX), GetDlgItemText(IDC_LY),
                    count(IDC_LDLIMIT), GetDlgItemText(IDC_BOTTOMPOINTS), GetDlgItemText(IDC_TOPPOINTS),
                    GetDlgItemText(IDC_WIDTHS), sectionText, isChecked(*this, IDC_REPETITIVE),
                    radioIndex(*this, IDC_DESIGN, IDC_CHECK) == IDC_CHECK ? 1 : 0,
                    radioIndex(*this, IDC_BOTTOM0, IDC_BOTTOM0 + 3) - IDC_BOTTOM0,
                    radioIndex(*this, IDC_TOP0, IDC_TOP0 + 3) - IDC_TOP0, typeText, classText, gradeText);
    for (std::size_t i = 0; i < editedHoles.size(); ++i)
        if (TimberHoles* hole = option->_hole(static_cast<int>(i))) hole->takeFrom(editedHoles[i]);
    if (isChecked(*this, IDC_SAVEDEFAULT)) structure->CopyToDesignDefault();
}

namespace {

using materials::trimmed;

// A distance is one length as every length box takes it: decimal, or in US
// units the feet-inch form (12'6-1/2"; the foot mark only where the length
// unit is the foot, as the inch reader takes no feet). Letters, signs and
// lists are not lengths: the length reader would drop them and read what is
// left.
bool isOneLength(const std::string& text) {
    const bool us = Units::GetIOSystem() == US;
    return !kel::lengthFault(us ? 1 : 0, us ? kel::footMarkAllowed() : 0, text);
}

// The size is a plain number of the section-depth unit, nothing after it;
// an exponent is no size an engineer types.
bool isPlainNumber(const std::string& text, double& value) {
    return text.find_first_of("eE") == std::string::npos && readFieldNumber(text, value) && std::isfinite(value);
}

} // namespace

CDHoles::RowProblem CDHoles::rowProblem(int row, const std::string& distanceText, const std::string& sizeText) {
    const std::string distance = trimmed(distanceText);
    const std::string size = trimmed(sizeText);
    const std::string hole = "Hole " + std::to_string(row + 1) + ": ";
    double value = 0;
    if (!size.empty() && !isPlainNumber(size, value))
        return {hole + "the size \"" + size + "\" is not a number.", IDC_SIZE0 + row};
    if (value < 0) return {hole + "the size \"" + size + "\" must not be negative.", IDC_SIZE0 + row};
    if (!distance.empty() && !isOneLength(distance))
        return {hole + "the distance \"" + distance + "\" is not a length" +
                    (distance[0] == '-' ? " (it must not be negative)." : "."),
                IDC_DIST0 + row};
    if (value > 0 && distance.empty())
        return {hole + "a hole of size " + size + " needs its distance from the start.", IDC_DIST0 + row};
    return {};
}

TimberHoles* CDHoles::hole(int row) {
    if (rows) return row >= 0 && row < static_cast<int>(rows->size()) ? &(*rows)[static_cast<std::size_t>(row)] : nullptr;
    return option ? option->_hole(row) : nullptr;
}

void CDHoles::OnInitDialog() {
    SetDlgItemText(IDC_DISTUNIT, "Distance from Start (" + std::string(Units(0.0, LENGTH, 1).abbr()) + ")");
    SetDlgItemText(IDC_SIZEUNIT, "Size (" + std::string(SectionDepth().abbr()) + ")");
    for (int i = 0; i < Rows; ++i) {
        TimberHoles* hole = this->hole(i);
        const bool none = !hole || (hole->GetDistToHole() == 0 && hole->GetHoleSizeValue() == 0);
        LoadDlgItemText(IDC_DIST0 + i, none ? "" : hole->GetADistToHole());
        LoadDlgItemText(IDC_SIZE0 + i,
                        none ? "" : kel::formatReal(kel::unrounded(SectionDepth(hole->GetHoleSizeValue()))));
        setComboList(*this, IDC_SHAPE0 + i, {"Circular", "Square"}, hole ? hole->GetHoleTypeName() : "Circular");
    }
}

void CDHoles::OnOK() {
    // Every row is checked before any is stored, so a refusal changes nothing.
    for (int i = 0; i < Rows; ++i) {
        const RowProblem problem = rowProblem(i, GetDlgItemText(IDC_DIST0 + i), GetDlgItemText(IDC_SIZE0 + i));
        if (problem.message.empty()) continue;
        AfxMessageBox(problem.message);
        SetFocusItem(problem.box);
        return;
    }
    // A box that shows the text it opened with, untouched or typed again,
    // keeps the stored value: 72 in shows as 1.829 m, which read back is
    // 72.0079 in.
    const auto asShown = [this](int id) { return HasLoadedText(id) && GetDlgItemText(id) == GetLoadedText(id); };
    for (int i = 0; i < Rows; ++i) {
        TimberHoles* hole = this->hole(i);
        if (!hole) continue;
        const std::string shape = comboText(*this, IDC_SHAPE0 + i) == "Square" ? "S" : "C";
        // A row confirmed as shown keeps its hole to the last digit.
        if (asShown(IDC_DIST0 + i) && asShown(IDC_SIZE0 + i) && shape == hole->GetHoleType()) continue;
        const std::string distance = trimmed(GetDlgItemText(IDC_DIST0 + i));
        const std::string size = trimmed(GetDlgItemText(IDC_SIZE0 + i));
        hole->setData(asShown(IDC_DIST0 + i) ? nullptr : (distance.empty() ? "0" : distance.c_str()),
                      shape.c_str(), asShown(IDC_SIZE0 + i) ? nullptr : (size.empty() ? "0" : size.c_str()));
    }
    EndDialog(platform::IDOK);
}
