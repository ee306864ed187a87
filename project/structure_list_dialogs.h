#pragma once
// The dialogs that pick structures of the current project from its
// catalogue: Open and Rename (CDOpenStruc), Copy (CDCopyStruc) and Delete
// (CDDelStruc), and the structure-name list they share with the project
// picker. The rows show the catalogue in its own order and each row keeps
// its catalogue key: what the opener gets back is the structure shown, never
// another one whose name sorts elsewhere. The dialogs change nothing on
// disk; their openers do, through the project and its file system. Each
// releases the catalogue and the shared name list when it goes.

#include "platform/dialog.h"

#include <string>
#include <utility>
#include <vector>

class Project;

// ---- The shared name list ------------------------------------------------------------------------

// One project folder of the project picker's list.
struct ProjectListEntry {
    std::string folder;
    std::string ProjectName;
    std::string ClientName;
};

// The names the open list dialog shows: structure names in catalogue order,
// or project folders with their records. Building either list starts a new one.
struct SharedNameList {
    std::vector<std::string> names;
    int count = 0;
    std::vector<ProjectListEntry> projects; // empty for a structure list
};
SharedNameList& sharedNameList();

// Builds the project's catalogue and the name list from it; the count, or -1
// when there is no catalogue.
int buildStructureNameList(Project* project);
// Releases the shared list; harmless when it is released already.
void freeStructureNameList();

// ---- The dialogs -----------------------------------------------------------------------------------

// Control ids shared by the three lists.
constexpr int IDC_STRUCTURE_LIST = 1051;
constexpr int IDC_LIST_TITLE = 1155;
constexpr int IDC_LIST_HEADING = 1156;

class StructureListDialog : public platform::Dialog {
public:
    ~StructureListDialog() override;
    Project* project;

protected:
    StructureListDialog(int templateId, std::string caption, Project* project);
    // Fills the list in catalogue order; the count, -1 without a catalogue.
    int fillList();
    // The catalogue key of a row; 0 for no row.
    unsigned keyOfRow(int row) const;
};

// Open and Rename: one structure. After IDOK, selection is the catalogue
// index of the chosen row and selectedKey its key.
class CDOpenStruc : public StructureListDialog {
public:
    static constexpr int IDD = 182;
    static constexpr int IDC_TYPE = 1147, IDC_FOLDER = 1146, IDC_CREATED = 1145, IDC_CREATED_BY = 1144,
                         IDC_LAST_USED = 1143, IDC_LAST_USED_BY = 1142;
    explicit CDOpenStruc(Project* project) : StructureListDialog(IDD, "Structure List...", project) {}

    void OnInitDialog() override;
    void OnNotify(int id, platform::Notify code) override;
    void OnOK() override;
    std::pair<std::string, std::string> HelpTopic() const override;

    int selection = -1;
    unsigned selectedKey = 0;
    int currentIndex = 0;

private:
    void showInformation(int row);
};

// Copy and Delete: one structure or all, as catalogue keys (at most 100,
// then 0) after IDOK.
class StructureKeysDialog : public StructureListDialog {
public:
    static constexpr int maxKeys = 101;

    std::vector<int> keys;
    int nameCount = 0;

protected:
    using StructureListDialog::StructureListDialog;
    // Fills the list and selects its first row.
    void fillAndSelectFirst();
    // The keys of every row when the box `all` is ticked, else of the
    // selected row; false, with the focus on the list, when no row is.
    bool chooseKeys(int all);
};

class CDCopyStruc : public StructureKeysDialog {
public:
    static constexpr int IDD = 184;
    static constexpr int IDC_COPY_ALL = 1150, IDC_REMOVE_FILES = 1151;
    explicit CDCopyStruc(Project* project) : StructureKeysDialog(IDD, "Copy Structure From...", project) {
        SetHelpTopic("ptoxhelp", "Copying_Structures_to_Another_Project.htm");
    }

    void OnInitDialog() override;
    void OnOK() override;

    int removeAfterCopy = 0;
};

// Delete: "Remove Project" is offered only while every structure of the
// project is to go (Remove All, or a project of one structure), so that the
// project's information is never removed from a project that stays.
class CDDelStruc : public StructureKeysDialog {
public:
    static constexpr int IDD = 186;
    static constexpr int IDC_REMOVE_ALL = 1152, IDC_REMOVE_PROJECT = 1153;
    explicit CDDelStruc(Project* project) : StructureKeysDialog(IDD, "Remove Structure", project) {
        SetHelpTopic("ptoxhelp", "Deleting_Structures.htm");
    }

    void OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

    int removeProject = 0;

private:
    void offerRemoveProject();
};

// The keys of the first rows (at most 100), then 0, for "all".
std::vector<int> keysOfAll(Project* project, int count);
