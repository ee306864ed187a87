#pragma once
// What the building-code settings and their dialogs reach of the structure
// they belong to: its code settings, project and name tables, whether it
// takes code and area loads, its count of edits, the setup that an edit of
// its loads calls for, and the combinations the code makes in it. A
// link is made from the structure itself (a caller hands the structure) and
// calls through to it, so the code settings include this header and not
// model/structure.h: a change to the structure class rebuilds none of them.

class Structure;
class Codes;
class Project;
class GlobalData;

class StructureLink {
public:
    // Implicit: a dialog is opened on the structure itself.
    StructureLink(Structure& structure) : linked(&structure) {}

    Codes* PCode() const;
    Project* PProject() const;
    GlobalData* PGlobal() const;
    int AllowCodeInput() const;
    int AllowAreaLoads() const;
    // The structure's count of edits since it was last saved.
    int changeCount() const;
    // The solution is stale: its files go, and the model is built again.
    void DeleteSolution() const;
    int setup() const;
    // The structure's combinations made from the building code's: see
    // Structure::EvaluateCombination and Structure::GetCaseExists (flags: one
    // per load-case kind, LOAD_CASE_COUNT of them).
    int EvaluateCombination(int combination, const char* text, const char* description) const;
    void GetCaseExists(int* flags) const;

private:
    Structure* linked;
};
