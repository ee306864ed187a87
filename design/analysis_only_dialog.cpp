#include "design/analysis_only_dialog.h"

#include "core/input_checks.h"
#include "core/text_routines.h"
#include "design/arbitrary_option.h"
#include "design/design_commands.h"
#include "design/section_values.h"
#include "design/dialog_controls.h"
#include "design/timber_grade_lists.h"
#include "materials/dbase.h"
#include "materials/section.h"

using namespace design_dialogs;

namespace {

constexpr unsigned maxMaterials = 50;

} // namespace

CDAnalOnly::CDAnalOnly(Structure* s) : OptionEditor(IDD, "Analysis Only", s) {
    SetHelpTopic("ptoxhelp", "Analysis_Only.htm");
}

// Here, where the option's kind is complete.
CDAnalOnly::~CDAnalOnly() = default;

void CDAnalOnly::OnInitDialog() {
    if (!takeCurrentOption()) return;
    LoadDlgItemText(IDC_MEMBERS, option->GetMemberList());
    section = option->GetSectionToCheck();
    material = option->GetTypeName();
    option->ReadTypes();
    BuildLists();
    setChecked(*this, IDC_SAVEDEFAULT, false);
    SetWindowText(GetWindowText() + captionSuffix);
    setComboList(*this, IDC_MATERIAL, materials, material);
    setComboList(*this, IDC_SECTION, sections, section);
}

void CDAnalOnly::BuildLists() {
    materials.clear();
    int remembered = -1;
    const unsigned count = std::min(option->GetNumberOfTypes(), maxMaterials);
    for (unsigned i = 0; i < count; ++i) {
        materials.push_back(option->materialName(i));
        if (kel::iequals(material, materials.back())) remembered = static_cast<int>(i);
    }
    material = remembered >= 0 ? materials[static_cast<std::size_t>(remembered)]
               : materials.empty() ? std::string()
                                   : materials.front();
    const SectionNameList list =
        buildSectionNameList(structure->PProject(), structure, option->GetMaterialName(), "User", section);
    sections = list.names;
    section = list.name;
}

void CDAnalOnly::readControls() {
    material = comboText(*this, IDC_MATERIAL);
    section = comboText(*this, IDC_SECTION);
}

void CDAnalOnly::OnCommand(int id) {
    if (!option) return;
    switch (id) {
    case IDC_EDIT: {
        readControls();
        const std::string edited = material;
        // An option designs with the material it names (a name the table
        // does not hold gives the defaults of that name).
        const auto uses = [&](DesignOption& o) {
            const auto* a = dynamic_cast<const ArbitraryOption*>(&o);
            return a && kel::iequals(a->GetTypeName(), edited);
        };
        if (option->editGrades(edited.c_str(), "", "") == 1 && anyDesignOption(*structure, uses)) countDataEdit();
        BuildLists();
        setComboList(*this, IDC_MATERIAL, materials, material);
        break;
    }
    case IDC_SECTIONS:
        readControls();
        // Every analysis-only option takes its section from this database.
        if (structure->openDbEditor(option->GetMaterialName(), "User") == 1) countDataEdit();
        BuildLists();
        setComboList(*this, IDC_SECTION, sections, section);
        break;
    default: break;
    }
}

void CDAnalOnly::OnNotify(int id, platform::Notify code) {
    if (code == platform::Notify::KillFocus) OnKillFocus(id);
}

void CDAnalOnly::OnKillFocus(int id) {
    if (id != IDC_MEMBERS) return;
    if (!kel::checkIntListString(GetDlgItemText(IDC_MEMBERS))) SetFocusItem(IDC_MEMBERS);
}

void CDAnalOnly::OnOK() {
    if (!option) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    readControls();
    if (material.empty()) {
        SetFocusItem(IDC_MATERIAL);
        return;
    }
    const std::string members = GetDlgItemText(IDC_MEMBERS);
    if (members.empty()) {
        SetFocusItem(IDC_MEMBERS);
        return;
    }
    // A list typed and confirmed without leaving the box is checked as well.
    if (!kel::checkIntListString(members)) {
        SetFocusItem(IDC_MEMBERS);
        return;
    }
    EndDialog(platform::IDOK);
}

void CDAnalOnly::ApplyData() {
    if (!option) return;
    readControls();
    // The box shows the stored section by the name of the units now shown.
    section = design_values::sectionNameToStore(structure->PProject(), structure, option->GetMaterialName(), "User",
                                                section, option->GetSectionToCheck());
    option->setData(GetDlgItemText(IDC_MEMBERS), section, material);
    if (isChecked(*this, IDC_SAVEDEFAULT)) structure->CopyToDesignDefault();
}
