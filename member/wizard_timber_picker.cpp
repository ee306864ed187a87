#include "member/wizard_timber_picker.h"

#include "design/timber_option.h"
#include "member/member_structure.h"

#include <algorithm>
#include <cctype>

namespace {

// The order of a sorted box: without regard to case, as the boxes sort.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    return names;
}

} // namespace

void WizardTimberPicker::load(TimberOption* timber, const timber_lists::Names& stored) {
    option = timber;
    original = stored;
    names = stored;
    lists_ = {};
    if (!option) return;
    option->ReadTypes();
    lists_ = timber_lists::build(*option, names);
}

void WizardTimberPicker::fillBox(int id, const std::vector<std::string>& entries, const std::string& name) {
    page.ResetContent(id);
    const std::vector<std::string> shown = sorted(entries);
    for (const std::string& entry : shown) page.AddString(id, entry);
    page.SetCurSel(id, timber_lists::entryFor(shown, name));
}

void WizardTimberPicker::fill() {
    fillBox(typeBox, lists_.types, names.type);
    fillBox(classBox, lists_.classes, names.className);
    fillBox(gradeBox, lists_.grades, names.grade);
}

void WizardTimberPicker::selectionChanged(int id) {
    if (!option || (id != typeBox && id != classBox)) return;
    const std::string picked = page.GetLBText(id, page.GetCurSel(id));
    if (id == typeBox)
        names.type = picked;
    else
        names.className = picked;
    lists_ = timber_lists::build(*option, names);
    if (id == typeBox) fillBox(classBox, lists_.classes, names.className);
    fillBox(gradeBox, lists_.grades, names.grade);
}

timber_lists::Names WizardTimberPicker::chosen() const {
    // A grade tree that could not be read offers nothing to choose: the
    // names stay as they were.
    if (lists_.types.empty()) return original;
    timber_lists::Names shown;
    shown.type = page.GetLBText(typeBox, page.GetCurSel(typeBox));
    shown.className = page.GetLBText(classBox, page.GetCurSel(classBox));
    shown.grade = page.GetLBText(gradeBox, page.GetCurSel(gradeBox));
    // A box without a selection stores the name its list chose.
    if (shown.type.empty()) shown.type = names.type;
    if (shown.className.empty()) shown.className = names.className;
    if (shown.grade.empty()) shown.grade = names.grade;
    return shown;
}

void WizardTimberPage::OnInitDialog() {
    const timber_lists::Names stored{member_.GetWizardTimberType(), member_.GetWizardTimberClass(),
                                     member_.GetWizardTimberGrade()};
    picker_.load(dynamic_cast<TimberOption*>(member_.option(0)), stored);
}

void WizardTimberPage::OnNotify(int id, platform::Notify code) {
    if (code == platform::Notify::SelChange) picker_.selectionChanged(id);
}

void WizardTimberPage::store() {
    const timber_lists::Names names = picker_.chosen();
    member_.SetWizardTimberType(names.type.c_str());
    member_.SetWizardTimberClass(names.className.c_str());
    member_.SetWizardTimberGrade(names.grade.c_str());
}

bool WizardTimberPage::OnWizardFinish() {
    store();
    return true;
}
