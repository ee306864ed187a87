#pragma once
// The front end of the section-database dialog: views, edits, adds and
// deletes sections through their entry dialogs and writes a user database
// back when it changed. While the dialog runs, the structure holds the editor
// as its current database editor; the entry dialogs reach the database and
// the current index through it.

#include "core/global_data.h"

#include <memory>
#include <string>
#include <vector>

class Dbase;
class Project;
class Section;
class Structure;

class DbaseEditor {
public:
    enum Mode { ADD = 0, EDIT = 1, VIEW = 2, DELETE = 3 };

    DbaseEditor(Project* project, Structure* structure, const std::string& materialName,
                const std::string& sectionTypeName);
    ~DbaseEditor();
    DbaseEditor(const DbaseEditor&) = delete;
    DbaseEditor& operator=(const DbaseEditor&) = delete;

    // Runs the database dialog; when it ends with OK and a user database
    // changed, writes it. 1 when it was written; -1 when that write failed
    // (reported; the database stays changed in memory, so that nothing
    // entered is lost); 0 when nothing was to be written.
    int Go();
    void viewSection(const std::string& name);
    void editSection(const std::string& name);
    // Refused with a message when the database is full.
    void addSection();
    // Asks first; the database is then changed.
    void DeleteSection(const std::string& name);
    int nameFound(const std::string& name);
    // 1 for a name the size search understands: empty, or digits with at most
    // three single "x" separators between them ("2x4", "3x2x10").
    static int checkName(const std::string& name);

    Section* _sect() const;
    int GetFlags() const { return mode; }
    int GetCurrentSelection() const { return currentIndex; }
    void setCurrentSelection(int index) { currentIndex = index; }
    std::string GetMaterialName() const;
    std::string GetSectionName() const;
    int GetMatlType() const;
    TimberTypes GetTimberSectionType() const;
    std::vector<std::string> GetSectionList();
    Dbase* GetDbase() const { return base.get(); }
    Project* GetProject() const { return project; }

private:
    int mode = ADD;
    std::unique_ptr<Dbase> base;
    int currentIndex = -1;
    Project* project;
    Structure* structure;
};

// The database editor that `structure` runs (only while its openDbEditor
// runs), or null. The sections' dialogs ask it without the structure class.
DbaseEditor* runningEditor(const Structure* structure);
