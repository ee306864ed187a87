/*
 * Fills a fixed table of sections from the text file of one material and section type, keeps it
 * sorted beside a parallel list of names, and writes it back as text. The constructor settles the
 * type codes first, because they choose both the file and the class made for each slot. Adding
 * fills a slot and removing only marks it; sorting then drops the marked sections and shrinks the
 * count, so an index holds good only until the next sort. Lines of sections that could not be
 * taken in are kept apart and written after the others. Complaints are counted even while a quiet
 * reading keeps them off the screen.
 */
#include "materials/dbase.h"

#include "core/text_routines.h"
#include "core/units.h"
#include "materials/data_lines.h"
#include "materials/name_tables.h"
#include "materials/section.h"
#include "project/project.h"
#include "project/text_lines.h"

#include <fstream>
#include <sstream>

namespace {

// The case counts, and a longer name such as "User Sizes" passes. A name shorter than four
// characters simply compares unequal.
bool beginsWithUser(const std::string& name) {
    return name.compare(0, 4, "User") == 0;
}

} // namespace

Dbase::Dbase(Project* owner, Structure* s, const std::string& materialName,
             const std::string& sectionTypeName)
    : project(owner), structure(s), matlName(materialName), sectName(sectionTypeName) {
    // The flags and type codes must stand before ReadSections runs: it uses them to decide whether
    // a missing file is worth a complaint and which class newSection makes.
    user = beginsWithUser(sectName) ? 1 : 0;
    matlType = materials::findDesignType(project, matlName);
    if (matlType == MATL_TIMBER) {
        const int code = materials::findTimberType(project, sectName);
        // An unknown type takes code 0 so that the enum holds a listed value; fileNameOf looks the
        // name up again and does not use this fallback.
        timberType = static_cast<TimberTypes>(code < 0 ? 0 : code);
    }
    fileName = fileNameOf(project, matlName, sectName);
    ReadSections();
}

std::string Dbase::fileNameOf(Project* project, const std::string& materialName,
                              const std::string& sectionTypeName) {
    const int type = materials::findDesignType(project, materialName);
    const std::string folder = materials::programFolder(project) + "dbase/";
    if (type == MATL_TIMBER) {
        const int code = materials::findTimberType(project, sectionTypeName);
        // An unknown type names the folder itself, which holds no sections.
        std::string name = folder + "timber/";
        if (code >= 0) name += std::string(materials::nameTables(project).GetTimberFileName(code)) + ".arc";
        return name;
    }
    if (type == MATL_ARBITRARY) return folder + "user/user.arc";
    return folder + ".arc";
}

Dbase::~Dbase() = default;

namespace {
// A count rather than a flag, so that quiet readings may be nested: messages return when the
// outermost one ends. Each thread has its own count.
thread_local int quietReadings = 0;
} // namespace

Dbase::QuietReading::QuietReading() {
    ++quietReadings;
}

Dbase::QuietReading::~QuietReading() {
    --quietReadings;
}

void Dbase::complain(const std::string& text, const std::string& caption) {
    ++complaints;
    if (quietReadings == 0) materials::showError(project, text, caption);
}

// Gives null outside the table and for a slot never filled. A removed section is still returned
// until the next sort. Sorting moves the owning pointers and not the objects, so the pointer of a
// live section outlasts a sort while its index may not.
Section* Dbase::_sect(int index) const {
    return index >= 0 && index < static_cast<int>(maxSections)
               ? sections[static_cast<std::size_t>(index)].get()
               : nullptr;
}

std::unique_ptr<Section> Dbase::newSection() const {
    if (matlType == MATL_ARBITRARY) return std::make_unique<ArbitrarySection>(project, structure);
    if (matlType == MATL_TIMBER) {
        switch (timberType) {
        case TT_SPACED:
        case TT_USPACED:
            return std::make_unique<TimberSpacedRectSection>(project, structure);
        case TT_GENIBM:
        case TT_ORLTLI:
        case TT_FMI:
        case TT_FMWI:
        case TT_QJI:
        case TT_ASHCOM:
        case TT_YRI:
        case TT_QVAPRI:
        case TT_KVI:
            return std::make_unique<TimberIJoistSection>(project, structure);
        // Timber types not listed above leave the switch and get the plain rectangular section
        // made at the end.
        default:
            break;
        }
    }
    return std::make_unique<TimberRectSection>(project, structure);
}

// The new section has no entry in the name list yet; the caller sets it. Removed slots are used
// first, so a section rejected while reading does not use up the limit.
int Dbase::add() {
    for (unsigned i = 0; i < numSections; ++i) {
        if (sections[i]->IsDeleted()) {
            // A slot given back is a fresh section, not the one removed.
            sections[i] = newSection();
            return static_cast<int>(i);
        }
    }
    if (numSections >= maxSections) return -1;
    sections[numSections] = newSection();
    return static_cast<int>(numSections++);
}

void Dbase::remove(unsigned index) {
    if (index >= numSections) return;
    // The object stays in its slot and the count is unchanged, so the indices of the other
    // sections hold until the next sort.
    sections[index]->SetDeleted(1);
    sections[index]->SetActive(0);
    names[index].clear();
}

int Dbase::nameFound(const std::string& name, int& index) const {
    for (unsigned i = 0; i < numSections; ++i) {
        if (kel::iequals(sections[i]->GetName(), name)) {
            index = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

// Changes only the list entry, not the section's own name; an index outside the table is ignored.
void Dbase::createSectionList(int index, const std::string& name) {
    if (index >= 0 && index < static_cast<int>(maxSections)) names[static_cast<std::size_t>(index)] = name;
}

// Both arrays must move together: names[i] belongs to sections[i], and sorting relies on this swap
// to keep them paired.
void Dbase::swapSections(int i, int j) {
    std::swap(sections[static_cast<std::size_t>(i)], sections[static_cast<std::size_t>(j)]);
    std::swap(names[static_cast<std::size_t>(i)], names[static_cast<std::size_t>(j)]);
}

std::vector<std::string> Dbase::GetSectionList() {
    sortList();
    std::vector<std::string> list;
    for (const std::string& name : names) {
        if (name.empty()) break;
        list.push_back(name);
    }
    return list;
}

void Dbase::sortList() {
    // With fewer than two sections there is nothing to order, but a single removed one must still
    // be dropped below. After a failed sort the removed sections may lie anywhere, so nothing is
    // cut off.
    if (numSections >= 2 && !quickSort()) return;
    unsigned live = 0;
    while (live < numSections && sections[live] && !sections[live]->IsDeleted()) ++live;
    // Deleted sections sort last: they leave the database here.
    for (unsigned i = live; i < numSections; ++i) {
        sections[i].reset();
        names[i].clear();
    }
    numSections = live;
}

bool Dbase::quickSort() {
    // An explicit stack of pending ranges; taking the shorter range first
    // keeps it to about log2(1000) entries.
    constexpr int stackSize = 20;
    int lows[stackSize];
    int highs[stackSize];
    int top = 0;
    // Compares through one fixed object, so there must be at least one section. The reference
    // stays valid while slots are swapped, since the object itself does not move.
    const Section& order = *sections[0];
    const auto cmp = [&](int a, int b) { return order.compare(sections[a].get(), sections[b].get()); };
    lows[top] = 0;
    highs[top] = static_cast<int>(numSections) - 1;
    ++top;
    while (top > 0) {
        --top;
        const int low = lows[top];
        const int high = highs[top];
        // The pivot stays at low during the whole partition, because i starts one above it and
        // swaps touch only i and j.
        const int pivot = low;
        int i = low + 1;
        int j = high;
        while (i < j) {
            while (i < j && cmp(i, pivot) <= 0) ++i;
            if (i > j) break;
            while (j >= i && cmp(pivot, j) <= 0) --j;
            if (i >= j) break;
            swapSections(i, j);
            ++i;
            --j;
        }
        // Here i is either j or j + 1. The entry at j may still be unexamined, so it is compared
        // once more: a smaller one changes places with the pivot, a larger one stays and falls
        // into the right range, which starts at i.
        if (cmp(pivot, j) > 0) swapSections(low, j);
        const bool left = j - 1 > low;
        const bool right = high > i;
        const auto push = [&](int l, int h) {
            if (h > l && top < stackSize) {
                lows[top] = l;
                highs[top] = h;
                ++top;
            }
        };
        // The range pushed last is taken first, so the longer one goes in before the shorter. With
        // low 0, high 9, j 3 and i 4, the left range 0..2 (span 2) is shorter than 4..9 (span 5):
        // the right is pushed, then the left.
        if (left && right && j - 1 - low < high - i) {
            push(i, high);
            push(low, j - 1);
        } else {
            if (left) push(low, j - 1);
            if (right) push(i, high);
        }
        // A full stack counts as failure, because push would silently drop the next range. The
        // swaps already made remain, with names and sections still paired.
        if (top >= stackSize) {
            complain("Section Sort Failure", "Dbase Sort");
            return false;
        }
    }
    return true;
}

void Dbase::keepUnread(std::vector<std::string>& lines) {
    unreadLines.insert(unreadLines.end(), lines.begin(), lines.end());
    lines.clear();
}

// Adds to what the table holds without emptying it first, so it is meant for a database just made.
// Returns 1 once the file is open, even when complaints were raised.
int Dbase::ReadSections() {
    std::ifstream in(fileName, std::ios::binary);
    // A shipped database that is missing would leave a section search with
    // nothing to choose from and no word why (one shipped empty, of a type
    // without published sections, says so in its file); the sections a user
    // makes start from no file at all.
    const bool shipped = user == 0 && matlType == MATL_TIMBER;
    if (!in) {
        if (shipped) complain(fileName + " cannot be read", "Dbase Read");
        return 0;
    }
    bool materialChecked = false;
    bool typeChecked = false;
    int current = -1; // the section of the last USName line
    bool keepingRejected = false;
    bool currentHasValues = false;
    std::vector<std::string> currentLines; // its lines, kept when it cannot be read
    bool full = false;                     // past the limit every line is kept as it is
    int unreadable = 0;
    std::string firstUnreadable;

    // A section ends only at the next USName line or at the end of the file, so this is where a
    // missing Values line shows. After a rejected Values line current is already -1 and the
    // section is not counted twice.
    const auto closeSection = [&] {
        if (current >= 0 && !currentHasValues) {
            if (unreadable++ == 0) firstUnreadable = sections[current]->GetUSName();
            remove(static_cast<unsigned>(current));
            keepUnread(currentLines);
        }
        currentLines.clear();
        current = -1;
    };

    std::string line;
    while (kel::readTextLine(in, line)) {
        if (full) {
            unreadLines.push_back(line);
            continue;
        }
        std::string key, value;
        if (!kel::splitEntry(line, key, value)) continue;

        if (kel::iequals(key, "MaterialType")) {
            if (!materialChecked && !kel::iequals(value, matlName))
                complain("Database Mis-Match " + value + " vs. " + matlName, "Dbase Read");
            materialChecked = true;
        } else if (kel::iequals(key, "SectionType")) {
            if (!typeChecked && !kel::iequals(value, sectName))
                complain("Database Mis-Match " + value + " vs. " + sectName, "Dbase Read");
            // Set on a mismatch too: the check after the loop asks only whether the line was
            // there.
            typeChecked = true;
        } else if (kel::iequals(key, "USName")) {
            closeSection();
            keepingRejected = false;
            const int index = add();
            if (index < 0) {
                complain("Database " + fileName + " Holds More Than " + std::to_string(maxSections) +
                             " Sections: the Rest Is Not Read",
                         "Dbase Read");
                full = true;
                unreadLines.push_back(line);
                continue;
            }
            current = index;
            currentHasValues = false;
            currentLines.push_back(line);
            sections[current]->SetUSName(value);
            // The list carries the name of the current unit system only; under SI the entry waits
            // for the SIName line.
            if (Units::GetIOSystem() == US) names[current] = value;
        } else if (keepingRejected) {
            // The rest of a section that could not be read goes back with it.
            unreadLines.push_back(line);
        } else if (current >= 0) {
            currentLines.push_back(line);
            Section& section = *sections[current];
            if (kel::iequals(key, "SIName")) {
                section.SetSIName(value);
                if (Units::GetIOSystem() == SI) names[current] = value;
            } else if (kel::iequals(key, "Active")) {
                section.SetActive(kel::isYes(value.c_str()));
            } else if (kel::iequals(key, "Values")) {
                currentHasValues = section.Read(value.c_str()) == 1;
                if (!currentHasValues) {
                    // Reading on would give the section its class defaults:
                    // a size the file never named.
                    if (unreadable++ == 0) firstUnreadable = section.GetUSName();
                    remove(static_cast<unsigned>(current));
                    // The lines so far go over at once and the rest follow one by one, so the
                    // section's kept lines stay in their file order.
                    keepUnread(currentLines);
                    current = -1;
                    keepingRejected = true;
                }
            }
        }
    }
    // No USName line follows the last section, so it is closed here.
    closeSection();
    // Every database the program writes names its section type. A shipped
    // one without that line has been emptied or overwritten: a design from it
    // would end in "No Solution" with no word of the file to mend.
    if (shipped && !typeChecked)
        complain(fileName + " is empty or is not a section database: it holds no SectionType line", "Dbase Read");
    if (unreadable > 0) {
        std::string text = "Missing or Unreadable Values of Section " + firstUnreadable + " in " + fileName;
        // The first is named and the others counted: three unreadable sections give its name "and
        // of 2 More".
        if (unreadable > 1) text += " and of " + std::to_string(unreadable - 1) + " More";
        complain(text, "Dbase Read");
    }
    // Takes the removed sections out of the count as well as ordering the rest.
    sortList();
    return 1;
}

int Dbase::WriteSections() {
    std::ostringstream out;
    out << "DesignType=" << matlName << kel::DataLineEnd;
    out << "SectionType=" << sectName << kel::DataLineEnd;
    for (unsigned i = 0; i < numSections; ++i) {
        const Section& s = *sections[i];
        if (s.IsDeleted()) continue;
        out << "USName=" << s.GetUSName() << kel::DataLineEnd;
        out << "SIName=" << s.GetSIName() << kel::DataLineEnd;
        out << "Active=" << (s.GetActive() ? "Yes" : "No") << kel::DataLineEnd;
        s.Write(out);
    }
    // Kept lines begin with their own USName line, so at the next reading they are not taken for
    // part of the section before them. Sections past the limit get a place then if others have
    // been removed.
    for (const std::string& line : unreadLines) out << line << kel::DataLineEnd;
    if (materials::writeDataFile(fileName, out.str()) < 0) return -1;
    // Cleared only after the file is written, so a failed write leaves the change mark standing.
    changed = 0;
    return 1;
}
