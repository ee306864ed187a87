// Folders of the data, the structure information file and the catalogue of
// a project's structures.

#include "project/file_system.h"

#include "core/number_field.h"
#include "core/rep_error.h"
#include "core/text_routines.h"
#include "core/utf8_text.h"
#include "platform/directory.h"
#include "platform/message_box.h"
#include "platform/os.h"
#include "project/text_lines.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* separator = "/";
constexpr int allocationFailed = 111;
constexpr int createFailed = 115;

bool hasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u < 0x20 || u == 0x7f;
    });
}

// Copies a text into a fixed field, cut to fit at a character boundary and terminated.
template <std::size_t N> void putField(char (&field)[N], const std::string& text) {
    const std::size_t n = kel::utf8Prefix(text, N - 1).size();
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}


} // namespace

namespace kel {

std::string folderNameProblem(const std::string& name) {
    if (name.empty()) return "A project name cannot be empty.";
    if (name == "." || name == "..") return "\"" + name + "\" cannot be used as a project name.";
    if (name.find('/') != std::string::npos)
        return "The project name \"" + name + "\" holds a \"/\": a project name cannot name another folder.";
    if (hasControlCharacter(name))
        return "A project name cannot hold control characters such as tabs or line breaks.";
    return "";
}

std::string descriptionProblem(const std::string& description) {
    if (hasControlCharacter(description))
        return "A structure description cannot hold control characters such as tabs or line breaks.";
    return "";
}

// Key of a structure folder named exactly "TK" and the decimal key without
// leading zeros; 0 for any other name (a folder named otherwise would give a
// key whose folder is another one).
unsigned structureFolderKey(const std::string& name) {
    if (name.size() < 3 || name.size() > 12 || name.compare(0, 2, "TK") != 0) return 0;
    if (name[2] == '0') return 0;
    unsigned long long key = 0;
    for (std::size_t i = 2; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        key = key * 10 + static_cast<unsigned>(name[i] - '0');
    }
    return key <= 0xFFFFFFFFull ? static_cast<unsigned>(key) : 0;
}

int keySort(const void* a, const void* b) {
    const auto ka = static_cast<const StructureData*>(a)->key;
    const auto kb = static_cast<const StructureData*>(b)->key;
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}

int nameSort(const void* a, const void* b) {
    return icompare(static_cast<const StructureData*>(a)->name, static_cast<const StructureData*>(b)->name);
}

} // namespace kel

FileSystem::FileSystem(Project* project) : owner(project) {}

FileSystem::~FileSystem() {
    // Every file still open gets its header rewritten with its record count.
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].handle >= 0) cclose(i);
    // What is still kept in memory goes to the folder.
    keepRecordFilesInMemory(false);
    freeStructureList();
}

void FileSystem::SetProjectInfo(const std::string& drive, const std::string& dataDirectory,
                                const std::string& projectName, unsigned structureKey) {
    dataDrive = drive;
    dataPath = dataDirectory;
    project = projectName;
    key = structureKey;
    createFname();
}

void FileSystem::SetProjectNumber(const std::string& projectName) {
    project = projectName;
    createFname();
}

void FileSystem::SetStructureKey(unsigned structureKey) {
    key = structureKey;
    createFname();
}

void FileSystem::setDataPath(const std::string& dataDirectory) {
    dataPath = dataDirectory;
    createFname();
}

void FileSystem::clearInformation() {
    status = -1;
    structureName.clear();
    dateCreated.clear();
    dateLastUsed.clear();
    createdBy.clear();
    lastUsedBy.clear();
}

int FileSystem::createFname() {
    clearInformation();
    folderUsable = true;
    std::string folder = platform::withSeparator(dataDrive + dataPath);
    platform::makeFolders(folder);
    fname = folder;
    if (project.empty()) return 1;
    if (const std::string why = kel::folderNameProblem(project); !why.empty()) {
        // The folder stays the data root: nothing is made outside it.
        AfxMessageBox(why, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return -1;
    }
    // Below the data root every level is a real folder: a link would take
    // copies, deletions and saves to a folder outside the data.
    folder += project + separator;
    if (platform::isSymbolicLink(folder)) return refuseFolder(folder);
    platform::makeFolders(folder);
    fname = folder;
    if (key == 0) return 1;
    folder += "TK" + std::to_string(key) + separator;
    if (platform::isSymbolicLink(folder)) return refuseFolder(folder);
    platform::makeFolders(folder);
    fname = folder;
    return GetStructureInfo();
}

int FileSystem::refuseFolder(const std::string& folder) {
    // fname names the link, so that messages name what the user sees, but
    // nothing reads, writes or deletes through it while folderUsable is false.
    fname = folder;
    folderUsable = false;
    return -1;
}

int FileSystem::GetStructureInfo() {
    if (!folderUsable) return -1;
    // Read whole, and only from a regular file: a pipe under the name would
    // hold up every list of the project's structures.
    std::string bytes;
    if (!platform::readRegularFile(fname + "info", bytes)) return -1;
    std::istringstream in(bytes);
    bool named = false;
    std::string line, name, value;
    while (kel::readTextLine(in, line)) {
        if (!kel::splitEntry(line, name, value)) continue;
        auto is = [&name](const char* k) { return kel::iequals(name.c_str(), k); };
        if (is("StructureName")) {
            structureName = value.empty() ? "unnamed" : value;
            named = true;
        } else if (is("Status")) {
            // Anything but a whole number counts as closed, as a structure
            // that is not in use.
            if (kel::readIntegerField(value, status) != kel::FieldStatus::Ok) status = -1;
        } else if (is("DateCreated")) {
            dateCreated = value;
        } else if (is("CreatedBy")) {
            createdBy = value;
        } else if (is("DateLastUsed")) {
            dateLastUsed = value;
        } else if (is("LastUsedBy")) {
            lastUsedBy = value;
        } else if (is("PrefixCode")) {
            prefixCode = value;
        }
    }
    return named ? 1 : -1;
}

int FileSystem::SetStructureTypeInfo() {
    // Without a structure key the folder is the project's (or the data
    // root), whose "info" holds the project's names: no structure's lines
    // are ever written over it.
    if (key == 0) return -1;
    const std::string path = fname + "info";
    if (!folderUsable) {
        kel::rep_error(createFailed, path.c_str(), 0);
        return -1;
    }
    // Each value is one line of the file: a line break in one would forge the others.
    for (const std::string* value :
         {&structureName, &dateCreated, &createdBy, &dateLastUsed, &lastUsedBy, &prefixCode}) {
        if (hasControlCharacter(*value)) {
            AfxMessageBox(
                "The structure information of " + fname +
                    " was not written: its texts cannot hold control characters such as line breaks.",
                platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return -1;
        }
    }
    const std::string text = "StructureName=" + structureName + "\r\n" + "Status=" + std::to_string(status) +
                             "\r\n" + "DateCreated=" + dateCreated + "\r\n" + "CreatedBy=" + createdBy +
                             "\r\n" + "DateLastUsed=" + dateLastUsed + "\r\n" + "LastUsedBy=" + lastUsedBy +
                             "\r\n" + "PrefixCode=" + prefixCode + "\r\n";
    if (!platform::writeFileAtomically(path, text)) {
        kel::rep_error(createFailed, path.c_str(), 0);
        return -1;
    }
    return 1;
}

int FileSystem::IsValidStructure() {
    if (!folderUsable) return -1;
    // Opened without waiting: a pipe is no structure file.
    // A structure never saved is kept by its timed backup alone: listed, so that it can be opened again.
    for (const char* name : {"struct.inp", "struct.tmp", "struct.bak"}) {
        const int fd = ::open((fname + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        if (regular) return 1;
    }
    return -1;
}

std::string FileSystem::structureFolderOf(unsigned structureKey) const {
    return platform::withSeparator(dataDrive + dataPath) + project + separator + "TK" +
           std::to_string(structureKey) + separator;
}

std::string FileSystem::missingStructurePart(unsigned structureKey, const std::string& action, bool fileToo) const {
    const std::string folder = structureFolderOf(structureKey);
    // Looked at before createFname, which would make the folder again and
    // open an empty structure in place of the one the user chose.
    // A link is refused where the key is taken, as a link.
    if (platform::isSymbolicLink(folder)) return "";
    if (!platform::folderExists(folder))
        return "The structure folder " + folder + " does not exist: it was deleted or moved. The structure is not " +
               action + ".";
    // Anything under either name is left to the reader, which names what it
    // finds there.
    const auto present = [&folder](const char* name) {
        struct stat st {};
        return ::lstat((folder + name).c_str(), &st) == 0;
    };
    if (fileToo && !present("struct.inp") && !present("struct.tmp") && !present("struct.bak"))
        return "The structure file " + folder + "struct.inp does not exist: it was deleted or moved. The structure is not " +
               action + ".";
    return "";
}

bool FileSystem::structureNamed(const std::string& name, unsigned except) const {
    FileSystem list(nullptr);
    list.SetProjectInfo(dataDrive, dataPath, project, 0);
    const int count = list.createStructureList();
    for (int i = 0; i < count; ++i) {
        const StructureData& entry = list.catalogue[static_cast<std::size_t>(i)];
        if (entry.key != except && kel::iequals(entry.name, name)) return true;
    }
    return false;
}

bool FileSystem::mayTakeName(const std::string& name, unsigned except) const {
    // Two structures of one name are told apart in the structure list only
    // by their folders: a name already taken is used only when the user says so.
    return !structureNamed(name, except) ||
           AfxMessageBox("This project already holds a structure named \"" + name +
                             "\".\nGive this structure the same name?",
                         platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

int FileSystem::createStructureList() {
    key = 0;
    const int made = createFname();
    freeStructureList();
    catalogueBuilt = true;
    if (made != 1) return 0;
    const std::string projectFolder = fname;
    std::vector<platform::DirectoryEntry> entries;
    if (!platform::listDirectory(projectFolder, entries)) return 0;
    for (const platform::DirectoryEntry& e : entries) {
        if (e.kind != platform::EntryKind::directory) continue;
        const unsigned k = kel::structureFolderKey(e.name);
        if (k == 0) continue;
        key = k;
        if (createFname() == -1 || IsValidStructure() == -1) continue;
        try {
            StructureData entry;
            std::memset(&entry, 0, sizeof entry);
            putField(entry.name, structureName);
            putField(entry.DateCreated, dateCreated);
            putField(entry.DateLastUsed, dateLastUsed);
            putField(entry.CreatedBy, createdBy);
            putField(entry.LastUsedBy, lastUsedBy);
            putField(entry.PrefixCode, prefixCode);
            entry.key = k;
            entry.status = status;
            catalogue.push_back(entry);
        } catch (const std::bad_alloc&) {
            kel::rep_error(allocationFailed, "structureList",
                           static_cast<unsigned>((catalogue.size() + 1) * sizeof(StructureData)));
            freeStructureList();
            catalogueBuilt = true;
            return 0;
        }
    }
    std::stable_sort(catalogue.begin(), catalogue.end(), [](const StructureData& a, const StructureData& b) {
        return kel::nameSort(&a, &b) < 0;
    });
    return static_cast<int>(catalogue.size());
}

void FileSystem::freeStructureList() {
    catalogue.clear();
    catalogue.shrink_to_fit();
    catalogueBuilt = false;
}

int FileSystem::GetEmptyKey() {
    const int count = createStructureList();
    int result = 0;
    if (count < maxStructures) {
        // Taken: the catalogue's keys, and every structure folder that holds
        // anything at all, so that a damaged structure is never overwritten by
        // a new one.
        std::set<unsigned> taken;
        for (int i = 0; i < count; ++i) taken.insert(catalogue[static_cast<std::size_t>(i)].key);
        key = 0;
        createFname();
        std::vector<platform::DirectoryEntry> entries, inside;
        if (folderUsable && platform::listDirectory(fname, entries)) {
            for (const platform::DirectoryEntry& e : entries) {
                const unsigned k = kel::structureFolderKey(e.name);
                if (k == 0) continue;
                if (e.kind != platform::EntryKind::directory ||
                    !platform::listDirectory(fname + e.name, inside) || !inside.empty())
                    taken.insert(k);
            }
        }
        unsigned candidate = 1;
        for (unsigned k : taken) {
            if (k != candidate) break;
            ++candidate;
        }
        result = static_cast<int>(candidate);
    }
    freeStructureList();
    key = 0;
    createFname();
    return result;
}

void FileSystem::GetSpaceRequired(long* all, long* input) {
    // Assume 200 MiB when the folder cannot be measured, so that a space
    // check errs on the safe side.
    constexpr long unknown = 209715200;
    *all = unknown;
    *input = unknown;
    std::vector<platform::DirectoryEntry> entries;
    if (!folderUsable || !platform::listDirectory(fname, entries)) return;
    *all = 0;
    *input = 0;
    for (const platform::DirectoryEntry& e : entries) {
        if (e.kind != platform::EntryKind::regular) continue;
        *all += static_cast<long>(e.size);
        if (kel::iequals(e.name.c_str(), "info") || kel::iequals(e.name.c_str(), "struct.inp"))
            *input += static_cast<long>(e.size);
    }
}

std::int64_t FileSystem::GetAvailableSpace() {
    return platform::freeDiskBytes(fname.empty() ? "." : fname);
}
