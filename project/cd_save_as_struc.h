#pragma once
// The description dialog of Save As, Rename and of a structure copied into
// its own project: one edit, pre-filled with the structure name of the given
// file system. OK with an empty or blank edit keeps the dialog open; a name
// that another structure of the project has already is taken only when the
// user says so; any other text is taken unchanged, at most as long as the
// catalogue holds.

#include "platform/dialog.h"

#include <string>

class FileSystem;

class CDSaveAsStruc : public platform::Dialog {
public:
    static constexpr int IDD = 187;
    static constexpr int IDC_DESCRIPTION = 1154;
    static constexpr int IDC_HEADING = 1155;
    static constexpr int IDC_PROMPT = 1156;
    // A catalogue name holds 1,023 characters and its terminating zero.
    static constexpr int maxDescription = 1023;

    explicit CDSaveAsStruc(FileSystem* fs);
    // Also frees the file system's catalogue: the dialogs that list
    // structures keep it only until the command that opened them ends.
    ~CDSaveAsStruc() override;

    void OnInitDialog() override;
    void OnOK() override;

    std::string description; // the result after IDOK
    // The structure the name is for, left out of the names already taken;
    // 0: the structure the file system points at.
    unsigned namedKey = 0;
    // Whether keeping the name offered is a name of its own (Save As and
    // Rename), or may be another structure's (a copy in its own project).
    bool offeredNameIsOwn = true;

private:
    FileSystem* fileSystem;
};
