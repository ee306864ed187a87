// The timed backup of the open structure. The timer only ever writes
// struct.bak: the user's struct.inp changes only when the user saves, so that
// a backup of edits the user would rather drop never takes the saved file's
// place unasked.

#include "model/structure_backup.h"

#include "core/text_routines.h"
#include "model/structure.h"
#include "platform/atomic_file.h"
#include "platform/directory.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"

#include <sys/stat.h>

namespace kel {

std::string backupFailedText(const std::string& path, const std::string& cause) {
    return "The timed backup " + path + " could not be written: " + cause +
           ". The structure and its saved file are as they were; use File > Save to keep the changes. "
           "A backup that fails again is not told until one has been written.";
}

std::string backupLineBreakCause(const std::string& text) {
    return "the text \"" + text + "\" holds a line break";
}

std::string backupOfferText(const std::string& structureName, const std::string& when, bool everSaved) {
    const std::string backup = "a timed backup of \"" + structureName + "\" made " + when;
    const std::string found = everSaved ? "There is " + backup + ", newer than the structure as last saved."
                                        : "The structure was never saved, but there is " + backup + ".";
    return found + "\n\nOpen the backup?\n\nYes opens the backup (save it to keep it); No opens the structure " +
           (everSaved ? "as last saved" : "without it") + " and keeps the backup.";
}

} // namespace kel

namespace {

// The time of the last change of a file, to the nanosecond; false when there is no regular file.
bool backupStamp(const std::string& path, struct timespec& when) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    when = st.st_mtim;
    return true;
}

bool backupIsNewer(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

} // namespace

std::string Project::BackupPath() const {
    return fileSystem ? fileSystem->GetFname() + kel::backupFileName : std::string();
}

int Project::NeedsBackup() const {
    if (!structure || !fileSystem || readOnly || structure->GetReadOnly() || structureOpen == 0 ||
        fileSystem->GetStructureKey() == 0)
        return 0;
    if (structure->changeCount > 0) return 1;
    return platform::fileExists(fileSystem->GetFname() + "struct.inp") ? 0 : 1;
}

bool Project::WriteBackup(std::string* cause) {
    std::string text;
    if (!structure) return false;
    if (!StructureFileText(text)) {
        if (cause) *cause = kel::backupLineBreakCause(kel::lastRefusedText());
        return false;
    }
    return platform::writeFileAtomically(BackupPath(), text, cause);
}

void Project::RemoveBackup() {
    if (!fileSystem || fileSystem->GetStructureKey() == 0) return;
    platform::removeFile(BackupPath());
}

int Project::OfferBackup() {
    readBackupNext = 0;
    if (!fileSystem || fileSystem->GetStructureKey() == 0) return 0;
    const std::string folder = fileSystem->GetFname();
    struct timespec backup {}, saved {};
    if (!backupStamp(BackupPath(), backup)) return 0;
    const bool everSaved = backupStamp(folder + "struct.inp", saved);
    if (everSaved && !backupIsNewer(backup, saved)) return 0;
    const std::string text =
        kel::backupOfferText(fileSystem->GetStructureName(), platform::asctimeText(backup.tv_sec), everSaved);
    if (AfxMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) return 0;
    readBackupNext = 1;
    return 1;
}
