#pragma once
// What the design option dialogs (the option list, the timber and the
// analysis-only editors) reach of the structure whose options they edit: its
// project and name tables, its options and design mode, whether it takes more
// than one option, the section database editor and the design defaults (its
// count of edits is reached through changeCountOf, model/change_count.h). A
// link stands where a pointer to the structure stood: made from one (null
// when there is none), it hands the structure on to what takes it whole, and
// its -> offers only the calls below, which go through to the structure.
// The dialogs include this header and not model/structure.h, so a change to
// the structure class rebuilds none of them.

#include "core/global_data.h"

class Structure;
class Project;
class DesignOption;

class DesignLink {
public:
    // Implicit both ways: a dialog is opened on the structure itself and hands
    // it on to the lists and options that keep it.
    DesignLink(Structure* structure) : linked(structure) {}
    operator Structure*() const { return linked; }
    const DesignLink* operator->() const { return this; }

    Project* PProject() const;
    GlobalData* PGlobal() const;
    // Structure::option: slot i > 0 becomes the current one; 0 the current.
    DesignOption* option(int i) const;
    void makeNewDesignOption() const;
    void deleteDesign() const;
    DesignType GetDesignMode() const;
    int AllowMultipleOptions() const;
    // 1 when the editor rewrote a user database, else 0.
    int openDbEditor(const char* material, const char* sectionList) const;
    void CopyToDesignDefault() const;

private:
    Structure* linked;
};
