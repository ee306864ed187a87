#include "materials/dbase_editor.h"

#include "materials/dbase.h"
#include "materials/name_tables.h"
#include "materials/section.h"
#include "materials/section_dialogs.h"
#include "model/structure.h"
#include "platform/message_box.h"
#include "platform/project_dialogs.h"
#include "project/project.h"

#include <cctype>

DbaseEditor::DbaseEditor(Project* owner, Structure* s, const std::string& materialName,
                         const std::string& sectionTypeName)
    : base(std::make_unique<Dbase>(owner, s, materialName, sectionTypeName)), project(owner), structure(s) {}

DbaseEditor::~DbaseEditor() = default;

int DbaseEditor::Go() {
    CDDbedit dialog(this);
    if (dialog.DoModal() != platform::IDOK) return 0;
    if (!base->GetEditAllow() || !base->GetChange()) return 0;
    return base->WriteSections() == 1 ? 1 : -1;
}

int DbaseEditor::nameFound(const std::string& name) {
    return base->nameFound(name, currentIndex);
}

void DbaseEditor::viewSection(const std::string& name) {
    if (!nameFound(name)) return;
    mode = VIEW;
    base->_sect(currentIndex)->editSection(VIEW);
}

void DbaseEditor::editSection(const std::string& name) {
    if (!nameFound(name)) return;
    mode = EDIT;
    base->_sect(currentIndex)->editSection(EDIT);
}

void DbaseEditor::addSection() {
    mode = ADD;
    currentIndex = base->add();
    if (currentIndex == -1) {
        const std::string text = "The Database Holds " + std::to_string(Dbase::maxSections) + " Sections";
        materials::showError(project, text, "Dbase Add");
        return;
    }
    base->_sect(currentIndex)->editSection(ADD);
}

void DbaseEditor::DeleteSection(const std::string& name) {
    if (!nameFound(name)) return;
    mode = DELETE;
    platform::CDSure sure;
    if (sure.DoModal() != platform::IDOK) return;
    base->remove(static_cast<unsigned>(currentIndex));
    // A removal is an edit like any other: without this a user database
    // would keep the section on disk.
    base->SetChange();
    if (currentIndex > 0) --currentIndex;
}

int DbaseEditor::checkName(const std::string& name) {
    int separators = 0;
    bool afterSeparator = true; // a separator may not come first
    for (const char c : name) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            afterSeparator = false;
        } else if (c == 'x' || c == 'X') {
            if (afterSeparator || ++separators > 3) return 0;
            afterSeparator = true;
        } else {
            return 0;
        }
    }
    return 1;
}

Section* DbaseEditor::_sect() const {
    return base->_sect(currentIndex);
}

std::string DbaseEditor::GetMaterialName() const {
    return base->GetMatlName();
}
std::string DbaseEditor::GetSectionName() const {
    return base->GetSectName();
}
int DbaseEditor::GetMatlType() const {
    return base->GetMatlType();
}
TimberTypes DbaseEditor::GetTimberSectionType() const {
    return base->GetTimberSectionType();
}

std::vector<std::string> DbaseEditor::GetSectionList() {
    return base->GetSectionList();
}

DbaseEditor* runningEditor(const Structure* structure) {
    return structure ? structure->theEditor() : nullptr;
}

// The structure's side of the database dialog. It lives here, beside the
// editor it creates, so that the structure model needs no materials header.
int Structure::openDbEditor(const char* material, const char* sectionList) {
    auto dbEditor = std::make_unique<DbaseEditor>(project, this, material ? material : "",
                                                  sectionList ? sectionList : "");
    editor = dbEditor.get();
    const int written = dbEditor->Go();
    editor = nullptr;
    return written == 1 ? 1 : 0;
}
