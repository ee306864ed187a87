// The project's open structure: reading its input file, writing and saving
// it, solving it in the solve dialog and closing it. While a structure is
// open the program works from the working copy struct.tmp in its folder;
// saving writes struct.inp. (Opening its folder is the project's own:
// project/project_folders.cpp.)

#include "project/project.h"

#include "codes/codes.h"
#include "core/file_routines.h"
#include "core/number_field.h"
#include "core/plain_lengths.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "core/units.h"
#include "model/structure.h"
#include "platform/os.h"
#include "platform/project_dialogs.h"
#include "project/file_system.h"
#include "project/text_lines.h"
#include "project/units_sections.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

int Project::SetStructureType(Structure* s) {
    structure = s;
    structureSetupResult = 0;
    if (!structure) return 1;
    // Results of a solve killed before its end are never opened as a solution.
    structure->ClearUnfinishedSolve();
    const bool fromBackup = readBackupNext != 0;
    if (Read() < 0) {
        // Nothing of the file was taken: the structure must never be saved
        // over the file it could not read.
        structure->setReadOnly(1);
        structure = nullptr;
        fileSystem->SetDateLastUsed(platform::asctimeNow());
        fileSystem->setStatus(-1);
        fileSystem->SetStructureTypeInfo();
        fileSystem->SetStructureKey(0);
        structureKey = 0;
        structureOpen = 0;
        SetProjectNumber(nullptr);
        return -1;
    }
    structureSetupResult = structure->setup();
    // A structure opened from its backup holds edits that its file lacks.
    if (fromBackup) structure->SetChanges();
    return 1;
}

namespace {

// An empty line, a line of blanks or a comment: no entry was meant.
bool isBlankOrComment(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == '#';
}

// The whole of a regular file; false when it is not one or cannot be read.
bool readWholeFile(const std::string& path, std::string& text) {
    return platform::readRegularFile(path, text);
}

// What the frame of a structure file holds, found before anything is read:
// a file cut short or put together by hand is told as such in one message
// instead of being read into a structure that the next save writes back.
struct FrameCheck {
    std::string refusal;              // why the file cannot be opened at all
    std::vector<std::string> missing; // what a file cut short lacks
};

FrameCheck checkFrame(const std::string& text) {
    FrameCheck check;
    if (text.empty()) {
        check.missing.push_back("everything: the file is empty");
        return check;
    }
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    int firstBlock = 0, blockEnd = 0, application = 0, structureSection = 0;
    bool frameHeader = false;
    while (kel::readTextLine(in, line, lineNumber)) {
        if (line.empty() || line[0] != '[') continue;
        const char* h = line.c_str();
        if (kel::iequals(h, "[TELKAN]")) {
            if (application != 0) {
                check.refusal = "its model block [TELKAN] on line " + std::to_string(lineNumber) +
                                " stands after [Application] on line " + std::to_string(application);
                return check;
            }
            if (firstBlock != 0) {
                check.refusal = "it holds two model blocks [TELKAN], on lines " + std::to_string(firstBlock) +
                                " and " + std::to_string(lineNumber);
                return check;
            }
            firstBlock = lineNumber;
        } else if (kel::iequals(h, "[EndTELKAN]")) {
            if (firstBlock != 0 && blockEnd == 0) blockEnd = lineNumber;
        } else if (kel::iequals(h, "[Application]")) {
            if (application == 0) application = lineNumber;
        } else if (kel::iequals(h, "[Structure]")) {
            if (application != 0 && structureSection == 0) structureSection = lineNumber;
        } else if (kel::iequals(h, "[Common]") || kel::iequals(h, "[Codes]") ||
                   kel::iequals(h, "[US Units]") || kel::iequals(h, "[SI Units]")) {
            frameHeader = true;
        }
    }
    // Text with none of the sections is no structure file at all (another
    // program's file, a picture, a program): opened, it would show the
    // default member as this structure, and a save would write that member
    // over the file.
    if (firstBlock == 0 && application == 0 && !frameHeader) {
        check.refusal = text.find('\0') != std::string::npos
                            ? "it is not a structure file: it holds binary data"
                            : "it is not a structure file: it holds none of the sections [Common], [TELKAN] and "
                              "[Application]";
        return check;
    }
    if (firstBlock != 0 && blockEnd == 0) check.missing.push_back("the end of the model block, [EndTELKAN]");
    if (firstBlock == 0 && application == 0 && frameHeader)
        check.missing.push_back("the model block, [TELKAN]");
    if ((firstBlock != 0 || frameHeader) && application == 0)
        check.missing.push_back("the application block, [Application]");
    if (application != 0 && structureSection == 0)
        check.missing.push_back("the [Structure] section of [Application]");
    if (text.back() != '\n')
        check.missing.push_back("the end of its last line, line " + std::to_string(lineNumber));
    return check;
}

} // namespace

int Project::Read() {
    if (!structure) return 1;
    const std::string folder = fileSystem->GetFname();
    const std::string tmpPath = folder + "struct.tmp";
    const std::string inpPath = folder + "struct.inp";
    // What the messages call the saved file: the user's own name for it.
    const std::string inpShown = inputShownAs.empty() ? inpPath : inputShownAs;

    // The working copy left by the last session (or made at this open) is
    // read when there is one. Otherwise the saved file is copied; when the
    // copy cannot be made (a full disk, a folder that takes no new file) the
    // saved file is read as it is, and saving later goes through a temporary
    // file and a rename, which leave it whole when they fail too.
    std::string text;
    std::string source = tmpPath;
    // The backup the user chose to open stands in for both: it becomes the
    // working copy, and only Save makes it the structure's file.
    const bool fromBackup = readBackupNext != 0;
    readBackupNext = 0;
    if (fromBackup) {
        source = BackupPath();
        if (!readWholeFile(source, text)) {
            ShowError("Attempting to Open File " + source + ": the backup cannot be read", "Open Structure");
            return -1;
        }
    }
    const bool workingCopy = !fromBackup && readWholeFile(tmpPath, text);
    if (!workingCopy && !fromBackup) {
        source = inpShown;
        if (!readWholeFile(inpPath, text)) {
            // No saved file: a new structure keeps its constructed defaults.
            // A saved file that cannot be read must not be replaced by them.
            if (platform::fileExists(inpPath) || platform::folderExists(inpPath)) {
                ShowError("Attempting to Open File " + inpShown + ": the structure cannot be read",
                          "Open Structure");
                return -1;
            }
            return 1;
        }
    }

    const FrameCheck frame = checkFrame(text);
    if (!frame.refusal.empty()) {
        ShowError("The structure file " + source + " cannot be opened: " + frame.refusal, "Open Structure");
        return -1;
    }
    if (!workingCopy && !platform::writeFileAtomically(tmpPath, text)) {
        ShowError("The working copy " + tmpPath + " cannot be made; the structure is read from " + source +
                      ". Saving may fail until the folder takes new files.",
                  "Open Structure");
    }
    if (!frame.missing.empty()) {
        std::string list;
        for (const std::string& m : frame.missing) list += (list.empty() ? "" : "; ") + m;
        ShowError("The structure file " + source + " is incomplete. Missing: " + list, "Open Structure");
    }

    std::istringstream in(text);
    fileBeingRead = source;
    struct Forget {
        std::string& name;
        ~Forget() { name.clear(); }
    } forget{fileBeingRead};
    enum class Section { None, Common, Units, Codes };
    Section section = Section::None;
    kel::UnitsSection unitsSection = kel::UnitsSection::None;
    bool strayLineReported = false;
    int lineNumber = 0;
    std::string line, key, value;
    while (kel::readTextLine(in, line, lineNumber)) {
        if (!line.empty() && line[0] == '[') {
            unitsSection = kel::unitsSectionOf(line);
            if (unitsSection != kel::UnitsSection::None) {
                section = Section::Units;
            } else if (kel::iequals(line.c_str(), "[Common]")) {
                section = Section::Common;
            } else if (kel::iequals(line.c_str(), "[Codes]")) {
                section = Section::Codes;
                structure->PCode()->setLoadCombination(0);
            } else if (kel::iequals(line.c_str(), "[TELKAN]")) {
                structure->ReadTELKAN(in, lineNumber);
                // A model larger than the program takes is not opened: its
                // next save would write back the little that was kept of it.
                if (!structure->modelRefusal.empty()) return -1;
                section = Section::None;
                strayLineReported = true; // lines after the block belong to no section by design
            } else if (kel::iequals(line.c_str(), "[Application]")) {
                PlainLengths plain;
                structure->Read(in, lineNumber);
                // A file cut at a line boundary inside [Structure] has its
                // frame whole: only the entries it lacks tell of the cut.
                // Its design would be of the default geometry and loads.
                const std::vector<std::string> keys = structure->MissingStructureKeys();
                if (frame.missing.empty() && !keys.empty()) {
                    std::string list;
                    for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + k;
                    kel::refuseEntry(kel::FieldStatus::NotAnEntry);
                    ShowError("The structure file " + source + " is incomplete. Missing: the entries " + list +
                                  " of [Structure]; the file may have been cut short",
                              "Open Structure");
                }
                break;
            } else {
                WarnInvalidINP(lineNumber);
                section = Section::None;
                strayLineReported = true;
            }
            continue;
        }

        const char* header = section == Section::Common ? "[Common]"
                             : section == Section::Codes ? "[Codes]"
                             : unitsSection == kel::UnitsSection::UsUnits ? "[US Units]"
                                                                          : "[SI Units]";
        if (!kel::splitStructureEntry(line, key, value)) {
            // A line that is neither an entry nor a comment was meant as one
            // ("Spacing 24"): reading on without it would design a default.
            if (section != Section::None && !isBlankOrComment(line)) {
                kel::refuseEntry(kel::FieldStatus::NotAnEntry);
                WarnInvalidField(source, header, lineNumber, line, kel::FieldStatus::NotAnEntry);
            }
            continue;
        }

        const long refusedBefore = kel::refusedEntries();
        const long unknownBefore = kel::unknownKeys();
        switch (section) {
        case Section::Common:
            if (!kel::iequals(key, "UnitsSystem"))
                kel::noteUnknownKey();
            else if (kel::iequals(value, "US") || kel::iequals(value, "SI"))
                kel::setUnitsSystem(value);
            else
                kel::refuseEntry(kel::FieldStatus::UnknownName);
            break;
        case Section::Units:
            kel::readUnitsEntry(unitsSection, key, value, *units, CURRENT_UNITS);
            break;
        case Section::Codes:
            structure->PCode()->Read(key.c_str(), value.c_str());
            break;
        case Section::None:
            // An entry before any section header: the file is not what it
            // should be. Say so once instead of opening it silently empty.
            if (!strayLineReported) {
                WarnInvalidINP(lineNumber);
                strayLineReported = true;
            }
            break;
        }
        if (section == Section::None) continue;
        if (kel::unknownKeys() != unknownBefore) {
            // A misspelt key leaves its value to a default the engineer never
            // chose: told and refused as a value that cannot be read is.
            kel::refuseEntry(kel::FieldStatus::UnknownKey);
            WarnInvalidField(source, header, lineNumber, key, kel::FieldStatus::UnknownKey, key);
        } else if (kel::refusedEntries() != refusedBefore) {
            WarnInvalidField(source, header, lineNumber, value, kel::lastRefusal(), key, kel::lastRefusalReason());
        }
    }
    return 1;
}

void Project::Write(int inp, int save) {
    if (!structure || structure->GetReadOnly()) return;
    const std::string folder = fileSystem->GetFname();
    const std::string path = folder + (inp == 1 ? "struct.inp" : "struct.tmp");

    if (save == 1) {
        std::string text;
        // Written whole through a temporary file and a rename: a failure
        // leaves the previous file as it was. The working copy and the
        // change count are kept, so that the edits are not lost.
        if (!StructureFileText(text)) {
            // A text field with a line break: written, its second line would
            // be read as an entry of its own.
            ShowError("The text \"" + kel::lastRefusedText() + "\" holds a line break and cannot be saved; " +
                          path + " is left as it was",
                      "Save Structure");
            return;
        }
        std::string cause;
        if (!platform::writeFileAtomically(path, text, &cause)) {
            kel::create_error(path, cause);
            return;
        }
        // Saved: the timed backup of the edits is no longer needed.
        if (inp == 1) RemoveBackup();
    }

    if (inp == 1) {
        structure->ResetState();
        std::remove((folder + "struct.tmp").c_str());
    }
}

bool Project::StructureFileText(std::string& text) {
    std::ostringstream out;
    out << "[Common]\n";
    out << "UnitsSystem=" << (GetIOSystem() == US ? "US" : "SI") << "\n";
    units->Write(out, CURRENT_UNITS);
    structure->PCode()->Write(out);
    structure->WriteTELKAN(out);
    out << "[Application]\n";
    {
        PlainLengths plain;
        structure->Write(out);
    }
    if (!out) return false;
    text = kel::withCrLf(out.str());
    return true;
}

int Project::CloseStructure() {
    if (structure) {
        int save = 0;
        if (readOnly) {
            structure->DeleteSolution();
        } else if (structure->changeCount > 0) {
            platform::DYesNo question;
            if (question.DoModal() != platform::IDOK) return 0;
            save = question.save;
            if (!save) {
                structure->DeleteSolution();
                // The edits are given up: so is their backup.
                RemoveBackup();
            }
        }

        Write(1, save);
        // A save that failed has been reported; the structure stays open with
        // its edits and its working copy, so that the user can try again.
        if (save == 1 && !structure->GetReadOnly() && structure->changeCount > 0) return 0;
    }

    fileSystem->SetDateLastUsed(platform::asctimeNow());
    fileSystem->setStatus(-1);
    fileSystem->SetStructureTypeInfo();
    fileSystem->SetStructureKey(0);
    structureKey = 0;

    SetProjectNumber(nullptr);
    structureOpen = 0;
    Units::CopyFromDefault(US);
    Units::CopyFromDefault(SI);
    DisableMenuItems(0);
    return 1;
}

int Project::ShowSolve(const std::string& title) {
    if (!title.empty()) solveDialog->title = title;
    Structure* solving = structure;
    solveDialog->solve = nullptr;
    if (solving != nullptr) solveDialog->solve = [solving] { solving->solve(); };
    solveDialog->DoModal();
    solveDialog->solve = nullptr;

    PlaySystemSound("HourlyChime", false);
    if (solving != nullptr && solving->AnySolutionErrors()) {
        PlaySystemSound("SystemExclamation", false);
        platform::CDTELKANError errors(fileSystem ? fileSystem->GetFname() + "telkan.err" : std::string());
        errors.DoModal();
    }
    if (solving != nullptr) {
        solving->CheckReports();
        solving->CheckForSolution();
    }
    return solveDialog->result;
}
