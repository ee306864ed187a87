// The timber option's grade tree: reading nds.grd and user.grd, writing
// user.grd, selecting a grade by name, the grade editor, and the material
// values and section properties that the option gives the structure.

#include "design/timber_option.h"

#include "core/rep_error.h"
#include "design/section_values.h"
#include "design/timber_option_dialogs.h"
#include "materials/data_lines.h"
#include "materials/dbase.h"
#include "materials/name_tables.h"
#include "materials/section.h"
#include "materials/timber_grades.h"
#include "platform/os.h"
#include "project/project.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

bool isUserType(int code) {
    return code >= TT_USAWN && code <= TT_UPSL;
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The first bad line of a grade file and how many there were, reported once
// when the file is read.
struct BadLines {
    int count = 0;
    std::string first;
    void note(const std::string& text) {
        if (count++ == 0) first = text;
    }
};

} // namespace

std::string TimberOption::gradeFilePath(const char* name) const {
    return materials::programFolder(PProject()) + "matl/timber/" + name;
}

// ---- the tree

TimberType* TimberOption::_type() {
    return currentType < numberOfTypes ? types[currentType].get() : nullptr;
}

TimberType* TimberOption::_type(unsigned index) {
    currentType = index;
    return _type();
}

TimberClass* TimberOption::_class() {
    TimberType* type = _type();
    return type ? type->_class() : nullptr;
}

TimberMaterial* TimberOption::_grade() {
    TimberClass* c = _class();
    return c ? c->_grade() : nullptr;
}

TimberTypes TimberOption::GetTimberType(const std::string& typeName) const {
    const int code = materials::findTimberType(PProject(), typeName);
    return static_cast<TimberTypes>(code < 0 ? 0 : code);
}

int TimberOption::addType(const std::string& name, StressType kind) {
    const std::string wanted = materials::trimmed(name);
    const int code = materials::findTimberType(PProject(), wanted, true);
    if (code < 0) {
        ++gradeReadComplaints;
        materials::showError(PProject(), "Cannot Match " + wanted + " to Any Known Type", "Timber addType");
        return -1;
    }
    for (unsigned i = 0; i < numberOfTypes; ++i) {
        if (kel::iequals(types[i]->GetTypeName(), wanted)) {
            currentType = i;
            return 1;
        }
    }
    if (numberOfTypes >= types.size()) return -1;
    types[numberOfTypes] = std::make_unique<TimberType>(wanted, kind, PProject());
    currentType = numberOfTypes++;
    return 1;
}

void TimberOption::addClass(const std::string& name) {
    if (TimberType* type = _type()) type->addClass(name);
}

void TimberOption::addGrade(const std::string& name) {
    if (TimberType* type = _type()) type->addGrade(name);
}

int TimberOption::freeTypes() {
    int result = 1;
    if (changed) result = WriteTypes();
    changed = 0;
    for (auto& type : types) type.reset();
    numberOfTypes = 0;
    currentType = 0;
    keptUserLines.clear();
    userGradesRead = 0;
    return result;
}

// ---- reading

int TimberOption::ReadTypes() {
    changed = 0;
    GradeReadState state;
    const std::string shipped = gradeFilePath("nds.grd");
    if (readGradeFile(shipped, false, state) < 0) return -1;
    // A database without a grade designs nothing: it is named, not taken
    // for a grade that is not there.
    bool anyGrade = false;
    for (unsigned t = 0; t < numberOfTypes && !anyGrade; ++t)
        for (unsigned c = 0; c < types[t]->GetNumClasses() && !anyGrade; ++c)
            anyGrade = types[t]->_class(c)->GetNumGrades() > 0;
    if (!anyGrade && !state.hidden) {
        materials::showError(PProject(), shipped + " holds no grades", "Timber ReadTypes");
        return -1;
    }
    // A second read into the same tree keeps one copy of what it holds back.
    keptUserLines.clear();
    // The user's own grades are made in user.grd; until then there is none,
    // and the shipped grades serve alone.
    const std::string user = gradeFilePath("user.grd");
    if (platform::fileExists(user) && readGradeFile(user, true, state) < 0) return -1;
    userGradesRead = 1;
    return 1;
}

bool TimberOption::readWholeFile(const std::string& path, std::string& bytes) {
    return platform::readRegularFile(path, bytes);
}

int TimberOption::readDesignTypes() {
    DesignGradeTree& kept = designTree;
    const std::string shipped = gradeFilePath("nds.grd");
    const std::string user = gradeFilePath("user.grd");
    std::string shippedBytes, userBytes;
    const bool readable = readWholeFile(shipped, shippedBytes);
    const bool userExists = platform::fileExists(user);
    const bool userReadable = !userExists || readWholeFile(user, userBytes);
    Project* project = PProject();
    const std::vector<std::string> noProducts;
    const std::vector<std::string>& restricted = project ? project->GetRestrictList() : noProducts;
    // A tree already in the option (an editor's) is read into, not replaced:
    // only an empty one reads as the kept tree was read.
    const bool empty = numberOfTypes == 0;
    if (empty && readable && userReadable && kept.valid && kept.project == project && kept.shippedPath == shipped &&
        kept.userPath == user && kept.userExists == userExists && kept.shippedBytes == shippedBytes &&
        kept.userBytes == userBytes && kept.restricted == restricted) {
        types.swap(kept.types);
        numberOfTypes = kept.numberOfTypes;
        currentType = kept.currentType;
        for (unsigned t = 0; t < numberOfTypes && t < kept.currentClasses.size(); ++t)
            if (types[t]) types[t]->_class(kept.currentClasses[t]);
        keptUserLines = kept.keptUserLines;
        userGradesRead = 1;
        changed = 0;
        kept.valid = false;
        designTreeInUse = true;
        return 1;
    }
    kept = DesignGradeTree();
    designTreeInUse = false;
    const int complaints = gradeReadComplaints;
    const int read = ReadTypes();
    if (read != 1 || complaints != gradeReadComplaints || !readable || !userReadable || !empty) return read;
    kept.project = project;
    kept.restricted = restricted;
    kept.shippedPath = shipped;
    kept.userPath = user;
    kept.shippedBytes = std::move(shippedBytes);
    kept.userBytes = std::move(userBytes);
    kept.userExists = userExists;
    kept.numberOfTypes = numberOfTypes;
    kept.currentType = currentType;
    for (unsigned t = 0; t < numberOfTypes; ++t)
        kept.currentClasses.push_back(types[t] ? types[t]->GetCurrentClass() : 0);
    kept.keptUserLines = keptUserLines;
    designTreeInUse = true;
    return read;
}

void TimberOption::freeDesignTypes() {
    if (!designTreeInUse || changed) {
        designTree = DesignGradeTree();
        designTreeInUse = false;
        freeTypes();
        return;
    }
    designTreeInUse = false;
    designTree.types.swap(types);
    designTree.valid = true;
    // What freeTypes leaves: no tree in the option.
    for (auto& type : types) type.reset();
    numberOfTypes = 0;
    currentType = 0;
    keptUserLines.clear();
    userGradesRead = 0;
}

int TimberOption::readGradeFile(const std::string& path, bool userFile, GradeReadState& state) {
    // Read whole first: a pipe or a folder under the name is refused with
    // its cause instead of being waited on or read as an empty database.
    std::string bytes, why;
    if (!platform::readRegularFile(path, bytes, &why)) {
        kel::open_error(path + ": " + why);
        return -1;
    }
    std::istringstream in(bytes);
    BadLines bad;
    // The grade the next stress Values line fills: the one the last Grade
    // line named (new or already there); null after a Grade line refused
    // because the class is full.
    TimberMaterial* target = nullptr;
    bool targetSet = false;
    // A grade made by a Grade line that has not yet had its values: left
    // without them it would be designed with the defaults of its class, so
    // it is taken out again and reported.
    TimberClass* pendingClass = nullptr;
    TimberMaterial* pendingGrade = nullptr;
    std::string pendingWhere;
    const auto dropPending = [&] {
        if (!pendingGrade) return;
        for (unsigned i = 0; i < pendingClass->GetNumGrades(); ++i) {
            if (pendingClass->_grade(i) == pendingGrade) {
                bad.note("Values of Grade " + pendingGrade->GetGradeName() + pendingWhere);
                pendingClass->removeGrade(i);
                break;
            }
        }
        if (target == pendingGrade) target = nullptr;
        pendingGrade = nullptr;
        pendingClass = nullptr;
    };
    // In user.grd: the block of a type that the tree does not write back.
    KeptGradeLines* kept = nullptr;
    const auto keepFrom = [&](const std::string& typeLine) {
        keptUserLines.push_back({state.mode, {typeLine}});
        kept = &keptUserLines.back();
    };
    if (userFile && !state.lastTypeLine.empty()) {
        // Lines before the first Type line of user.grd go on with the last
        // type of nds.grd, which user.grd does not own.
        const TimberType* type = _type();
        if (state.hidden || !type || !isUserType(type->GetTypeCode())) keepFrom(state.lastTypeLine);
    }

    std::string raw;
    while (kel::readTextLine(in, raw)) {
        const std::string line = materials::trimmed(raw);
        const bool stressHeader = kel::iequals(line, "[StressGrades]");
        if (stressHeader || kel::iequals(line, "[ForceGrades]")) {
            state.mode = stressHeader ? STRESS_GRADE : FORCE_GRADE;
            // A kept block that runs on past a header goes on under a Type
            // line of its own in the new mode.
            if (kept) keepFrom(kept->lines.front());
            continue;
        }
        std::string key, value;
        if (!kel::splitEntry(line, key, value)) continue;

        if (kel::iequals(key, "Type")) {
            const std::string name = materials::trimmed(value);
            state.hidden = PProject() && PProject()->IsProductRestricted(name) != 0;
            state.lastTypeLine = line;
            kept = nullptr;
            if (userFile && (state.hidden || !isUserType(materials::findTimberType(PProject(), name, true))))
                keepFrom(line);
            dropPending();
            targetSet = false;
            if (!state.hidden) addType(value, state.mode);
            continue;
        }
        if (kept) kept->lines.push_back(line);
        if (state.hidden) continue;
        TimberType* type = _type();
        TimberClass* cls = type ? type->_class() : nullptr;
        const auto where = [&] {
            return " in " + path + ", Type " + (type ? type->GetTypeName() : std::string()) + ", Class " +
                   (cls ? cls->GetClassName() : std::string());
        };

        if (kel::iequals(key, "Class")) {
            dropPending();
            if (type && !type->addClass(value)) bad.note("Class " + value + where() + ": Too Many Classes");
            targetSet = false;
        } else if (state.mode == STRESS_GRADE && kel::iequals(key, "Grade")) {
            if (!cls) continue;
            if (type->GetStressType() != STRESS_GRADE) {
                // A grade by stresses in a type of capacities would keep the
                // capacities of the defaults.
                bad.note("Grade " + value + where() + ": Type Holds Force Grades");
                targetSet = true;
                target = nullptr;
                continue;
            }
            dropPending();
            targetSet = true;
            target = nullptr;
            if (cls->addGrade(value, type->GetStressType())) {
                target = cls->_grade();
                pendingClass = cls;
                pendingGrade = target;
                pendingWhere = where();
            } else {
                for (unsigned i = 0; i < cls->GetNumGrades() && !target; ++i)
                    if (kel::iequals(cls->_grade(i)->GetGradeName(), value)) target = cls->_grade(i);
                if (!target) bad.note("Grade " + value + where() + ": Class Full");
            }
        } else if (state.mode == STRESS_GRADE && kel::iequals(key, "Values")) {
            TimberMaterial* grade = targetSet ? target : _grade();
            if (!grade) continue;
            double v[14] = {};
            const kel::NumberScan scan = kel::scanNumbers(value, v, 14);
            if (scan.strayText || (scan.count != 14 && scan.count != 9)) {
                if (grade == pendingGrade)
                    dropPending();
                else
                    bad.note("Values of Grade " + grade->GetGradeName() + where());
                continue;
            }
            if (scan.count == 9) {
                // FaTens FaComp Fbx Fvx Fbrgx Emodx Emoda density thermal: the
                // weak axis and the opposite face take the strong-axis values.
                const double s9[9] = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
                const double full[14] = {s9[0], s9[1], s9[2], s9[2], s9[3], s9[4], s9[5],
                                         s9[2], s9[3], s9[4], s9[5], s9[6], s9[7], s9[8]};
                std::copy(full, full + 14, v);
            }
            state.density = v[12];
            state.thermal = v[13];
            grade->setStressValues(v);
            if (grade == pendingGrade) pendingGrade = nullptr;
        } else if (state.mode == FORCE_GRADE && kel::iequals(key, "DensityEt")) {
            if (!cls) continue;
            double v[2] = {};
            const kel::NumberScan scan = kel::scanNumbers(value, v, 2);
            if (scan.strayText || scan.count != 2) {
                bad.note("DensityEt" + where());
                continue;
            }
            state.density = v[0];
            state.thermal = v[1];
        } else if (state.mode == FORCE_GRADE && kel::iequals(key, "Values")) {
            if (!cls) continue;
            if (type->GetStressType() != FORCE_GRADE) {
                bad.note("Values" + where() + ": Type Holds Stress Grades");
                continue;
            }
            double v[21] = {};
            const kel::NumberScan scan = kel::scanNumbers(value, v, 19);
            if (scan.strayText || scan.count != 19) {
                bad.note("Values" + where());
                continue;
            }
            if (!type->addGrade("")) {
                bad.note("Values" + where() + ": Class Full");
                continue;
            }
            v[19] = state.density;
            v[20] = state.thermal;
            cls->_grade()->setForceValues(v);
        }
    }
    dropPending();
    if (bad.count > 0) {
        std::string text = "Unreadable " + bad.first;
        if (bad.count > 1) text += " and " + std::to_string(bad.count - 1) + " More Lines";
        ++gradeReadComplaints;
        materials::showError(PProject(), text, "Timber ReadTypes");
    }
    return 1;
}

// ---- writing

int TimberOption::WriteTypes() {
    const std::string path = gradeFilePath("user.grd");
    if (!userGradesRead && fileExists(path)) {
        // The grades in the file are not in this tree: writing it would
        // destroy them.
        materials::showError(PProject(), "The User Grades of " + path + " Were Not Read: Nothing Is Written",
                             "Timber WriteTypes");
        return -1;
    }
    const auto values = [](std::ostream& out, const double* v, int n) {
        out << "Values=";
        for (int i = 0; i < n; ++i) out << (i ? " " : "") << kel::keptText(v[i]);
        out << kel::DataLineEnd;
    };
    std::ostringstream out;
    for (const StressType mode : {STRESS_GRADE, FORCE_GRADE}) {
        out << (mode == STRESS_GRADE ? "[StressGrades]" : "[ForceGrades]") << kel::DataLineEnd;
        for (unsigned t = 0; t < numberOfTypes; ++t) {
            const TimberType& type = *types[t];
            if (type.GetStressType() != mode || !isUserType(type.GetTypeCode())) continue;
            for (unsigned c = 0; c < type.GetNumClasses(); ++c) {
                const TimberClass& cls = *const_cast<TimberType&>(type)._class(c);
                out << "Type=" << type.GetTypeName() << kel::DataLineEnd;
                out << "Class=" << cls.GetClassName() << kel::DataLineEnd;
                for (unsigned g = 0; g < cls.GetNumGrades(); ++g) {
                    const TimberMaterial& grade = *cls._grade(g);
                    if (mode == STRESS_GRADE) {
                        double v[14] = {};
                        grade.GetStressValues(v);
                        out << "Grade=" << grade.GetGradeName() << kel::DataLineEnd;
                        values(out, v, 14);
                    } else {
                        double v[21] = {};
                        grade.GetForceValues(v);
                        out << "DensityEt=" << kel::keptText(v[19]) << ' ' << kel::keptText(v[20])
                            << kel::DataLineEnd;
                        values(out, v, 19);
                    }
                }
            }
        }
        for (const KeptGradeLines& block : keptUserLines) {
            // A Type line with nothing after it holds nothing to keep.
            if (block.mode != mode || block.lines.size() < 2) continue;
            for (const std::string& line : block.lines) out << line << kel::DataLineEnd;
        }
    }
    if (materials::writeDataFile(path, out.str()) < 0) return -1;
    changed = 0;
    return 1;
}

// ---- selection and the grade editor

TimberType* TimberOption::editorType() {
    return editType >= 0 && static_cast<unsigned>(editType) < numberOfTypes ? types[editType].get() : nullptr;
}

TimberClass* TimberOption::editorClass() {
    TimberType* type = editorType();
    return type && editClass >= 0 && static_cast<unsigned>(editClass) < type->GetNumClasses()
               ? type->_class(static_cast<unsigned>(editClass))
               : nullptr;
}

std::string TimberOption::noGradesMessage(const std::string& typeName, const std::string& className) {
    const std::string named = "Timber type " + typeName + (className.empty() ? "" : ", class " + className);
    if (typeName.compare(0, 4, "User") == 0)
        return named + " has no grades. Add a grade with Edit (user grades are kept in user.grd) or choose "
                       "another type.";
    return named + " has no grades: its design values are the maker's own and are not shipped with the "
                   "program. Enter the maker's published values for this type in user.grd (folder matl/timber "
                   "of the program folder) or choose another type.";
}

bool TimberOption::typeHasNoGrades(const std::string& typeName, const std::string& className) {
    for (unsigned i = 0; i < numberOfTypes; ++i) {
        TimberType* type = types[i].get();
        if (!type || !kel::iequals(type->GetTypeName(), typeName)) continue;
        // A class the type does not hold is a name not found, unless the
        // type holds no class at all.
        bool classSeen = type->GetNumClasses() == 0 || className.empty();
        for (unsigned c = 0; c < type->GetNumClasses(); ++c) {
            TimberClass* cls = type->_class(c);
            if (!className.empty() && !kel::iequals(cls->GetClassName(), className)) continue;
            classSeen = true;
            if (cls->GetNumGrades() > 0) return false;
        }
        return classSeen;
    }
    return false;
}

int TimberOption::setGrades(const std::string& typeName, const std::string& className,
                            const std::string& gradeName) {
    editType = editClass = editGrade = 0;
    timberType = GetTimberType(typeName);
    // The editor starts on the first type and class when a name is not
    // there, but only the names asked for count as found: a class the
    // database does not hold must never be designed with another species'
    // values under the name asked for.
    bool typeFound = false, classFound = false;
    const int typeAt = timber::matchName(
        numberOfTypes, [&](std::size_t i) { return types[i]->GetTypeName(); }, typeName);
    if (typeAt >= 0) {
        editType = typeAt;
        typeFound = true;
    }
    currentType = static_cast<unsigned>(editType);
    int found = 0;
    TimberType* type = editorType();
    if (type) {
        const int classAt = timber::matchName(
            type->GetNumClasses(),
            [&](std::size_t i) { return type->_class(static_cast<unsigned>(i))->GetClassName(); }, className);
        if (classAt >= 0) {
            editClass = classAt;
            classFound = typeFound;
        }
        TimberClass* cls = type->_class(static_cast<unsigned>(editClass));
        if (!classFound) {
            found = 0;
        } else if (cls && type->GetStressType() == FORCE_GRADE) {
            found = cls->GetNumGrades() > 0 ? 1 : 0;
        } else if (cls) {
            const int gradeAt = timber::matchName(
                cls->GetNumGrades(),
                [&](std::size_t i) { return cls->_grade(static_cast<unsigned>(i))->GetGradeName(); }, gradeName);
            if (gradeAt >= 0) {
                editGrade = gradeAt;
                found = 1;
            }
        }
    }
    userType = typeName.compare(0, 4, "User") == 0 ? 1 : 0;
    editClassFound = classFound;
    if (!found && userType) editGrade = -1;
    return found;
}

std::string TimberOption::editGradesTypeName() {
    TimberType* type = editorType();
    return type ? type->GetTypeName() : std::string();
}

std::string TimberOption::editGradesClassName() {
    TimberClass* cls = editorClass();
    return cls ? cls->GetClassName() : std::string();
}

namespace {

// Every grade of a class, its name and values exactly as held: an edit
// confirmed without a change leaves it as it was.
std::vector<std::pair<std::string, std::vector<double>>> gradesOf(const TimberClass* cls) {
    std::vector<std::pair<std::string, std::vector<double>>> grades;
    for (unsigned i = 0; cls && i < cls->GetNumGrades(); ++i) {
        const TimberMaterial* grade = cls->_grade(i);
        if (!grade) continue;
        double stress[14] = {};
        double force[21] = {};
        grade->GetStressValues(stress);
        grade->GetForceValues(force);
        std::vector<double> values(stress, stress + 14);
        values.insert(values.end(), force, force + 21);
        grades.emplace_back(grade->GetGradeName(), std::move(values));
    }
    return grades;
}

} // namespace

int TimberOption::editGrades(const char* typeText, const char* classText, const char* gradeText) {
    const std::string typeName = typeText ? typeText : "";
    const std::string className = classText ? classText : "";
    const std::string gradeName = gradeText ? gradeText : "";
    const int found = setGrades(typeName, className, gradeName);
    editGradeName = gradeName;
    currentType = static_cast<unsigned>(editType);

    TimberType* type = editorType();
    if (type && type->GetStressType() == FORCE_GRADE && kel::iequals(type->GetTypeName(), typeName)) {
        CDTEdFor dialog(this);
        const auto before = gradesOf(editorClass());
        // Only a user type's values can have been changed in the table; the
        // table confirmed as shown changes nothing, and user.grd is not rewritten.
        if (dialog.DoModal() != platform::IDOK || !userType || gradesOf(editorClass()) == before) return 0;
        changed = 1;
        return 1;
    }
    CDTEdSt dialog(this);
    const auto before = gradesOf(editorClass());
    const int answer = dialog.DoModal();
    if (dialog.DeleteChosen() && editGradesHasGrade()) {
        editGradesDelete();
        changed = 1;
        return 1;
    }
    if (answer != platform::IDOK || !userType) return 0;

    // The edit goes into the named user type and class, made when missing,
    // never into whatever type the search fell back on.
    const bool typeFound = type && kel::iequals(type->GetTypeName(), typeName);
    const bool classFound =
        typeFound && editorClass() && kel::iequals(editorClass()->GetClassName(), className);
    if (!classFound) {
        if (materials::trimmed(className).empty()) {
            materials::showError(PProject(), "Enter the Class of the New Grade", "Timber editGrades");
            return 0;
        }
        if (addType(typeName, STRESS_GRADE) < 0) return 0;
        editType = static_cast<int>(currentType);
        type = editorType();
        if (type->GetStressType() != STRESS_GRADE || !type->addClass(className)) {
            materials::showError(PProject(), "Cannot Add Class " + className + " to " + type->GetTypeName(),
                                 "Timber editGrades");
            return 0;
        }
        editClass = static_cast<int>(type->GetCurrentClass());
    }
    if (!found || !classFound) {
        // The new grade takes the name typed in the dialog: a class with no
        // grade yet has none chosen in the option's list to go by.
        const std::string newName = materials::trimmed(dialog.GetDlgItemText(CDTEdSt::IDC_GRADENAME));
        if (newName.empty()) {
            materials::showError(PProject(), "Enter the Name of the New Grade", "Timber editGrades");
            return 0;
        }
        TimberClass* cls = editorClass();
        if (!cls->addGrade(newName, STRESS_GRADE)) {
            materials::showError(PProject(),
                                 "Cannot Add Grade " + newName + " to Class " + cls->GetClassName(),
                                 "Timber editGrades");
            return 0;
        }
        editGrade = static_cast<int>(cls->GetNumGrades()) - 1;
    }
    dialog.ApplyData();
    // A grade confirmed as shown is no edit: user.grd is not rewritten.
    if (found && classFound && gradesOf(editorClass()) == before) return 0;
    changed = 1;
    return 1;
}

namespace {

// The grade at `index` of the class, when the type holds grades of that kind
// (stress grades or force grades); null otherwise.
template <class Grade>
Grade* gradeOfKind(const TimberType* type, const TimberClass* cls, StressType kind, int index) {
    if (!type || !cls || type->GetStressType() != kind || index < 0) return nullptr;
    return dynamic_cast<Grade*>(cls->_grade(static_cast<unsigned>(index)));
}

// One box of the grade editor: the value the grade shows in it and what a
// value typed there sets. A kind's boxes are listed once, in the order of the
// editor's values, for both showing and storing.
template <class Grade> struct GradeBox {
    double (*shown)(Grade&);
    void (*set)(Grade&, double);
};

template <class Grade, std::size_t N>
void showGrade(Grade& grade, const GradeBox<Grade> (&boxes)[N], double (&v)[N]) {
    for (std::size_t i = 0; i < N; ++i) v[i] = boxes[i].shown(grade);
}

// A value given back as the grade shows it keeps the stored value behind it:
// only the values that differ from the shown ones are set.
template <class Grade, std::size_t N>
void storeTyped(Grade& grade, const GradeBox<Grade> (&boxes)[N], const double (&v)[N],
                const double (&shown)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (v[i] != shown[i]) boxes[i].set(grade, v[i]);
}

// FaTens, FaComp, Fbx, Fvx, Fbrgx, Emodx, Fby, Fvy, Fbrgy, Emody, Emoda,
// density and thermal coefficient.
const GradeBox<StressGrade> stressBoxes[13] = {
    {[](StressGrade& g) { return g.GetFaTens(); }, [](StressGrade& g, double x) { g.setFaTens(x); }},
    {[](StressGrade& g) { return g.GetFaComp(); }, [](StressGrade& g, double x) { g.setFaComp(x); }},
    {[](StressGrade& g) { return g.GetFbx(); }, [](StressGrade& g, double x) { g.setFbx(x); }},
    {[](StressGrade& g) { return g.GetFvx(); }, [](StressGrade& g, double x) { g.setFvx(x); }},
    {[](StressGrade& g) { return g.GetFbrgx(); }, [](StressGrade& g, double x) { g.setFbrgx(x); }},
    {[](StressGrade& g) { return g.GetEmodx(); }, [](StressGrade& g, double x) { g.setEmodx(x); }},
    {[](StressGrade& g) { return g.GetFby(); }, [](StressGrade& g, double x) { g.setFby(x); }},
    {[](StressGrade& g) { return g.GetFvy(); }, [](StressGrade& g, double x) { g.setFvy(x); }},
    {[](StressGrade& g) { return g.GetFbrgy(); }, [](StressGrade& g, double x) { g.setFbrgy(x); }},
    {[](StressGrade& g) { return g.GetEmody(); }, [](StressGrade& g, double x) { g.setEmody(x); }},
    {[](StressGrade& g) { return g.GetEmoda(); }, [](StressGrade& g, double x) { g.setEmoda(x); }},
    {[](StressGrade& g) { return g.GetDensity(); }, [](StressGrade& g, double x) { g.setDensity(x); }},
    {[](StressGrade& g) { return g.GetThermalCoeff(); },
     [](StressGrade& g, double x) { g.setThermalCoeff(x); }},
};

// A force grade keeps its allowable moment as the grade file has it, in ft-lb
// (the design takes it times 12 as in-lb); the editor shows it as a moment,
// not as the force its quantity kind would convert it as. Kv is the
// shear-deflection K in lb: a force, whatever its quantity kind.
const GradeBox<ForceGrade> forceBoxes[21] = {
    {[](ForceGrade& g) { return g.GetJoistSeries(); }, [](ForceGrade& g, double x) { g.setJoistSeries(x); }},
    {[](ForceGrade& g) { return g.GetWidth(); }, [](ForceGrade& g, double x) { g.setWidth(x); }},
    {[](ForceGrade& g) { return g.GetDepth(); }, [](ForceGrade& g, double x) { g.setDepth(x); }},
    {[](ForceGrade& g) { return Moment(g.GetFbValue() * 12.0).conv(); },
     [](ForceGrade& g, double x) {
         Moment moment;
         moment.conv(x);
         g.setFbValue(moment.value / 12.0);
     }},
    {[](ForceGrade& g) { return g.GetFv(); }, [](ForceGrade& g, double x) { g.setFv(x); }},
    {[](ForceGrade& g) { return g.GetFcExternal(); }, [](ForceGrade& g, double x) { g.setFcExternal(x); }},
    {[](ForceGrade& g) { return g.GetFcInternal(); }, [](ForceGrade& g, double x) { g.setFcInternal(x); }},
    {[](ForceGrade& g) { return g.GetFcWebExternalStiffener(); },
     [](ForceGrade& g, double x) { g.setFcWebExternalStiffener(x); }},
    {[](ForceGrade& g) { return g.GetFcWebInternalStiffener(); },
     [](ForceGrade& g, double x) { g.setFcWebInternalStiffener(x); }},
    {[](ForceGrade& g) { return g.GetMinBearingLengthExternal(); },
     [](ForceGrade& g, double x) { g.setMinBearingLengthExternal(x); }},
    {[](ForceGrade& g) { return g.GetMinBearingLengthInternal(); },
     [](ForceGrade& g, double x) { g.setMinBearingLengthInternal(x); }},
    {[](ForceGrade& g) { return g.GetShearCantReinf(); },
     [](ForceGrade& g, double x) { g.setShearCantReinf(x); }},
    {[](ForceGrade& g) { return g.GetFcCantReinf(); }, [](ForceGrade& g, double x) { g.setFcCantReinf(x); }},
    {[](ForceGrade& g) { return g.GetEI12(); }, [](ForceGrade& g, double x) { g.setEI12(x); }},
    {[](ForceGrade& g) { return g.GetEI16(); }, [](ForceGrade& g, double x) { g.setEI16(x); }},
    {[](ForceGrade& g) { return g.GetEI19_2(); }, [](ForceGrade& g, double x) { g.setEI19_2(x); }},
    {[](ForceGrade& g) { return g.GetEI24(); }, [](ForceGrade& g, double x) { g.setEI24(x); }},
    {[](ForceGrade& g) { return Force(g.GetKvValue()).conv(); },
     [](ForceGrade& g, double x) {
         Force kv;
         kv.conv(x);
         g.setKvValue(kv.value);
     }},
    {[](ForceGrade& g) { return g.GetRepetitiveUseFactor(); },
     [](ForceGrade& g, double x) { g.setRepetitiveUseFactor(x); }},
    {[](ForceGrade& g) { return g.GetDensity(); }, [](ForceGrade& g, double x) { g.setDensity(x); }},
    {[](ForceGrade& g) { return g.GetThermalCoeff(); },
     [](ForceGrade& g, double x) { g.setThermalCoeff(x); }},
};

} // namespace

void TimberOption::editGradesGetValues(double (&v)[13]) {
    std::fill(v, v + 13, 0.0);
    TimberType* type = editorType();
    TimberClass* cls = editorClass();
    int gradeIndex = editGrade;
    if (editGrade == -1) {
        // A new grade starts from the first grade of the tree.
        currentType = 0;
        type = _type();
        cls = type ? type->_class(0) : nullptr;
        gradeIndex = 0;
    } else {
        currentType = static_cast<unsigned>(editType);
    }
    if (auto* grade = gradeOfKind<StressGrade>(type, cls, STRESS_GRADE, gradeIndex))
        showGrade(*grade, stressBoxes, v);
}

void TimberOption::editGradesSetValues(const std::string& gradeName, const double (&v)[13]) {
    auto* grade = gradeOfKind<StressGrade>(editorType(), editorClass(), STRESS_GRADE, editGrade);
    if (!grade) return;
    // Converted there and back a value could move by the last bit.
    double shown[13] = {};
    editGradesGetValues(shown);
    storeTyped(*grade, stressBoxes, v, shown);
    grade->setGradeName(gradeName);
    grade->setMaterialName(gradeName);
}

void TimberOption::editGradesGetValues(double (&v)[21]) {
    std::fill(v, v + 21, 0.0);
    if (auto* grade = gradeOfKind<ForceGrade>(editorType(), editorClass(), FORCE_GRADE, editGrade))
        showGrade(*grade, forceBoxes, v);
}

void TimberOption::editGradesSetValues(const double (&v)[21]) {
    auto* grade = gradeOfKind<ForceGrade>(editorType(), editorClass(), FORCE_GRADE, editGrade);
    if (!grade) return;
    // A size shown to the whole millimetre would otherwise come back as
    // another size (1.75 in, 44 mm, 1.732 in), which no section of the
    // product has.
    double shown[21] = {};
    editGradesGetValues(shown);
    storeTyped(*grade, forceBoxes, v, shown);
}

bool TimberOption::editGradesNameTaken(const std::string& gradeName) {
    TimberClass* cls = editClassFound ? editorClass() : nullptr;
    if (!cls) return false;
    const std::string name = materials::trimmed(gradeName);
    for (unsigned g = 0; g < cls->GetNumGrades(); ++g)
        if (static_cast<int>(g) != editGrade && kel::iequals(materials::trimmed(cls->_grade(g)->GetGradeName()), name))
            return true;
    return false;
}

void TimberOption::editGradesDelete() {
    TimberClass* cls = editorClass();
    if (cls && editGrade >= 0) cls->removeGrade(static_cast<unsigned>(editGrade));
}

// ---- what the option gives the structure

void TimberOption::ReadMaterial(char* name, double* ebx, double* eby, double* ez, double* gx, double* gy,
                                double* thermal, double* density) {
    ReadTypes();
    const TimberMaterial fallback(timberTypeName, STRESS_GRADE);
    const TimberMaterial* chosen = &fallback;
    // The grade the design takes (setGrades): the same rule picks it here.
    const int t = timber::matchName(
        numberOfTypes, [&](std::size_t i) { return types[i]->GetTypeName(); }, timberTypeName);
    if (TimberType* type = t >= 0 ? types[static_cast<std::size_t>(t)].get() : nullptr) {
        const int c = timber::matchName(
            type->GetNumClasses(),
            [&](std::size_t i) { return type->_class(static_cast<unsigned>(i))->GetClassName(); },
            timberClassName);
        if (TimberClass* cls = c >= 0 ? type->_class(static_cast<unsigned>(c)) : nullptr) {
            const int g = timber::matchName(
                cls->GetNumGrades(),
                [&](std::size_t i) { return cls->_grade(static_cast<unsigned>(i))->GetGradeName(); },
                timberGradeName);
            if (g >= 0) chosen = cls->_grade(static_cast<unsigned>(g));
        }
    }
    design_values::copyName(name, chosen->GetMaterialName());
    const double out[7] = {chosen->GetEbxValue(),    chosen->GetEbyValue(), chosen->GetEzValue(),
                           chosen->GetGxValue(),     chosen->GetGyValue(),  chosen->GetThermalCoeffValue(),
                           chosen->GetDensityValue()};
    double* targets[7] = {ebx, eby, ez, gx, gy, thermal, density};
    for (int i = 0; i < 7; ++i)
        if (targets[i]) *targets[i] = out[i];
    freeTypes();
}

void TimberOption::ReadSection(char* name, double* width, double* depth, double* area, double* ix, double* iy,
                               double* ixy, double* cw, double* torsion, double* sx, double* sy, double* sfx,
                               double* sfy) {
    design_values::copyName(name, sectionToCheck);
    design_values::readSection(PProject(), PStructure(), GetMaterialName(), timberTypeName, sectionToCheck,
                               {width, depth, area, ix, iy, ixy, cw, torsion, sx, sy, sfx, sfy});
}
