#pragma once
// A section database: the sections of one material and one section type
// (all sawn dimensional lumber sizes, the sizes of one I-joist product, the
// user's arbitrary sections) read from a text file, kept sorted with a
// parallel list of their names, and written back when it is a user database.
//
// File: "DesignType=" and "SectionType=" lines naming the database, then per
// section "USName=", "SIName=", "Active=" and "Values=" lines. Lines may be of
// any length and end in LF or CR LF. A section whose Values line is missing
// or unreadable is reported and left out, and its lines are written back
// unchanged, so that a user database never loses what it held.

#include "core/global_data.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Project;
class Section;
class Structure;

class Dbase {
public:
    static constexpr unsigned maxSections = 1000;

    // Reads the database of that material ("Timber", "Arbitrary") and
    // section type (a timber type name, or "User").
    Dbase(Project* project, Structure* structure, const std::string& materialName,
          const std::string& sectionTypeName);
    ~Dbase();
    Dbase(const Dbase&) = delete;
    Dbase& operator=(const Dbase&) = delete;

    // The file the database of that material and section type is read from.
    static std::string fileNameOf(Project* project, const std::string& materialName,
                                  const std::string& sectionTypeName);
    // How many complaints (unreadable lines, a missing or mismatched file, a
    // failed sort) were shown since the database was made.
    int GetComplaints() const { return complaints; }

    // While one lives on its thread, the complaints of a database read are
    // counted but not shown: a picture that looks a section up as it is
    // painted must not open a message box at every paint.
    class QuietReading {
    public:
        QuietReading();
        ~QuietReading();
        QuietReading(const QuietReading&) = delete;
        QuietReading& operator=(const QuietReading&) = delete;
    };

    // 1 when the file was read, 0 when there is none (an empty database).
    int ReadSections();
    // 1 when written; -1, with message 32816 naming the file, when it could
    // not be (the file and the sections in memory are then as they were).
    int WriteSections();

    // A slot for a new section (a deleted one first), or -1 when the
    // database holds maxSections.
    int add();
    // The section becomes deleted and its name leaves the list; the next sort
    // takes it out of the count.
    void remove(unsigned index);
    // 1 and the index of the first section whose name in the current unit
    // system equals name (without regard to case); 0 when none does.
    int nameFound(const std::string& name, int& index) const;
    void createSectionList(int index, const std::string& name);
    void swapSections(int i, int j);
    void sortList();
    // Sorts, then the names in order up to the first empty one.
    std::vector<std::string> GetSectionList();

    unsigned GetNumSections() const { return numSections; }
    int GetMatlType() const { return matlType; }
    TimberTypes GetTimberSectionType() const { return timberType; }
    const std::string& GetMatlName() const { return matlName; }
    const std::string& GetSectName() const { return sectName; }
    const std::string& GetFileName() const { return fileName; }
    // 1 for a user database, the only kind written back.
    int GetEditAllow() const { return user; }
    void SetChange() { changed = 1; }
    int GetChange() const { return changed; }
    Section* _sect(int index) const;

private:
    std::unique_ptr<Section> newSection() const;
    // false when the stack of pending ranges overflowed (reported).
    bool quickSort();
    void keepUnread(std::vector<std::string>& lines);
    // Shows a complaint about the database and counts it.
    void complain(const std::string& text, const std::string& caption);

    Project* project;
    Structure* structure;
    int user = 0;
    int changed = 0;
    int complaints = 0;
    std::string fileName;
    std::string matlName;
    std::string sectName;
    unsigned numSections = 0;
    int matlType = MATL_ARBITRARY;
    TimberTypes timberType = TT_SAWN;
    std::array<std::unique_ptr<Section>, maxSections> sections;
    std::array<std::string, maxSections + 1> names;
    // The lines of sections that could not be read (or lay beyond the limit),
    // written back after the others as they were.
    std::vector<std::string> unreadLines;
};
