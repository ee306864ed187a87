#pragma once
// The folders and files of the data: the current data root, project and
// structure key with the folder they name; the structure information file;
// the catalogue of a project's structures with copy, move and delete of whole
// structure folders; and the table of record data files (fixed-length
// binary records behind a 512-byte header) through which the analysis passes
// its intermediate arrays from stage to stage.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Project;

// One catalogue entry. Fixed-width text fields, each a terminated string cut
// to fit, so that an entry is one flat record of 1,920 bytes.
struct StructureData {
    char name[1024]; // the structure's description
    char DateCreated[60];
    char DateLastUsed[60];
    char CreatedBy[256];
    char LastUsedBy[256];
    char PrefixCode[256];
    std::uint32_t key;
    std::int32_t status;
};
static_assert(sizeof(StructureData) == 1920, "a catalogue entry is one flat 1,920-byte record");
using StructureListEntry = StructureData;

// The 512-byte header at the front of every record data file. All integers
// are little-endian on disk; records of recordLength bytes follow it.
struct BinDataFileHeader {
    char path[260];             // full path when created, terminated; written, never read back
    std::int32_t dataOffset;    // always 512
    std::uint32_t recordCount;  // highest record number counted so far
    std::uint32_t recordLength; // L in bytes, never 0 in a valid file
    char reserved[240];
};
static_assert(sizeof(BinDataFileHeader) == 512, "the header is one 512-byte block");

namespace kel {

// Catalogue comparison functions: key ascending, and name without regard to case.
int keySort(const void* a, const void* b);
int nameSort(const void* a, const void* b);

// Why a name typed by the user cannot name a folder ("" when it can): a
// project name must not be empty, "." or "..", nor hold "/" or control
// characters, so that it never names a folder outside the data root.
std::string folderNameProblem(const std::string& name);

// Why a structure description cannot be stored ("" when it can): it is one
// line of the information file, so it holds no control characters.
std::string descriptionProblem(const std::string& description);

// The key of a structure folder name: "TK" and a positive decimal key without
// leading zeros; 0 for any other name.
unsigned structureFolderKey(const std::string& name);

} // namespace kel

class FileSystem {
public:
    static constexpr int maxStructures = 100; // structures one project holds
    static constexpr int slotCount = 512;     // record files open at once
    static constexpr int headerSize = 512;

    explicit FileSystem(Project* project);
    ~FileSystem();
    // The slot table holds open operating-system handles: a copy would close
    // them twice, so a FileSystem is never copied.
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // --- Folders -----------------------------------------------------------
    void SetProjectInfo(const std::string& drive, const std::string& dataPath, const std::string& project,
                        unsigned key);
    void SetProjectNumber(const std::string& project);
    void SetStructureKey(unsigned key);
    void setDataPath(const std::string& dataPath);
    void setDataDrive(const std::string& drive) { dataDrive = drive; }

    std::string GetDataDrive() const { return dataDrive; }
    std::string GetDataPath() const { return dataPath; }
    std::string GetProjectNumber() const { return project; }
    // The current folder, ending with "/".
    std::string GetFname() const { return fname; }
    unsigned GetStructureKey() const { return key; }

    // Builds the current folder from drive, data directory, project and key,
    // creating every level it names. 1, or for a structure key the result of
    // GetStructureInfo (-1 when the folder holds no readable information);
    // -1 also when the project name cannot name a folder, and when the
    // project or structure folder is a symbolic link (FolderIsUsable false).
    int createFname();
    // False while the current folder is a link: nothing is then read,
    // copied, written or deleted through it.
    bool FolderIsUsable() const { return folderUsable; }

    // --- Structure information -------------------------------------------------
    std::string GetStructureName() const { return structureName; }
    void SetStructureTypeName(const std::string& name) { structureName = name; }
    std::string GetDateCreated() const { return dateCreated; }
    void SetDateCreated(const std::string& text) { dateCreated = text; }
    std::string GetDateLastUsed() const { return dateLastUsed; }
    void SetDateLastUsed(const std::string& text) { dateLastUsed = text; }
    std::string GetCreatedBy() const { return createdBy; }
    void setCreatedBy(const std::string& text) { createdBy = text; }
    std::string GetLastUsedBy() const { return lastUsedBy; }
    void SetLastUsedBy(const std::string& text) { lastUsedBy = text; }
    std::string GetPrefixCode() const { return prefixCode; }
    void setPrefixCode(const std::string& text) { prefixCode = text; }
    int GetStatus() const { return status; }
    void setStatus(int value) { status = value; }

    // Reads the current folder's "info" file; 1, or -1 when it cannot be
    // opened or holds no StructureName line.
    int GetStructureInfo();
    // Writes it (through a temporary file and a rename); 1, or -1.
    int SetStructureTypeInfo();
    // 1 when struct.inp, struct.tmp or the timed backup struct.bak of the
    // current folder can be opened.
    int IsValidStructure();
    // The folder of structure `key` in the current project, ending with "/",
    // named without making it (createFname makes every level it names).
    std::string structureFolderOf(unsigned key) const;
    // Why structure `key`, a saved one the user chose from a list, cannot be
    // opened: its folder or its input file (struct.inp, the working copy
    // struct.tmp or the timed backup struct.bak) is no longer there, deleted or moved since it was listed.
    // The message names what is missing and `action` ("opened", "renamed");
    // "" when both are there. A new structure has no input file yet: without
    // `fileToo` only the folder is looked for. Nothing is made or read.
    std::string missingStructurePart(unsigned key, const std::string& action, bool fileToo = true) const;
    // True when a structure of the current project other than the one of key
    // `except` (0: none) is named `name`, letter case aside as the structure
    // list sorts. Listed apart: the file system stays where it points.
    bool structureNamed(const std::string& name, unsigned except) const;
    // True when a structure (other than the one of key `except`) may take
    // `name`: no other structure of the project has it, or the user, asked,
    // says Yes.
    bool mayTakeName(const std::string& name, unsigned except) const;

    // --- Catalogue -------------------------------------------------------------
    // Builds the catalogue of the current project, sorted by name; the count.
    int createStructureList();
    void freeStructureList();
    // The catalogue array (null when not built) and its entry count.
    StructureData* theData() { return catalogueBuilt ? catalogue.data() : nullptr; }
    int structureCount() const { return catalogueBuilt ? static_cast<int>(catalogue.size()) : 0; }

    // Lowest free key of the current project; 0 when it is full.
    int GetEmptyKey();
    // Makes a new structure folder with its information file; its key, or 0.
    int createNewKey(const std::string& description, const std::string& typeName);
    // Takes back a structure that createNewKey made and nothing was kept in
    // (its wizard was cancelled): its folder and files go, the file system
    // returns to the project folder. false when the folder could not be removed.
    bool discardNewKey(unsigned newKey);
    // Save As: moves the working copy to a new structure under the
    // description; a structure never saved (no struct.inp) takes the
    // description in its own folder instead, leaving no folder behind.
    void moveTempFile(const std::string& description);
    // Bytes of the current folder's files, and of its info and struct.inp.
    void GetSpaceRequired(long* all, long* input);
    // Free bytes for the user on the file system of the current folder; -1 when unknown.
    std::int64_t GetAvailableSpace();
    void CopyStructuresTo(const std::string& drive, const std::string& targetProject, int count,
                          const unsigned* keys, int removeAfter);
    void CopyExamples();
    // The examples refresh from a given folder of example projects (the
    // program's projects folder in CopyExamples).
    void CopyExamplesFrom(const std::string& drive, const std::string& projectsFolder);
    void DeleteStructures(int count, const unsigned* keys, int removeProject);

    // --- Record data files (slots 0 to 511; -1 is no slot) ----------------------
    int ccreat(const std::string& name, unsigned long recordLength);
    int copen(const std::string& name, long* count);
    int cclose(int slot);
    int cunlink(const std::string& name);
    // cunlink of every name, the folder read once: a solve clears some thirty
    // names at every pass, most of which it never made, and removing a file
    // that is not there costs a system call of its own.
    void cunlinkEach(const std::vector<std::string>& names);
    // Reads take the bytes the caller's buffer holds: a file whose record
    // length would overrun it is refused (error 113, buffer zeroed, -1).
    int cread(int slot, void* buffer, std::size_t capacity, unsigned long record);
    int cwrite(int slot, const void* buffer, unsigned long record);
    // Zeroes one record's bytes of the buffer, at most capacity.
    void cnull(int slot, void* buffer, std::size_t capacity);
    int matread(int slot, double** rows, unsigned r, unsigned c, unsigned long record);
    int matwrite(int slot, double* const* rows, unsigned r, unsigned c, unsigned long record);
    int sqread(int slot, void* buffer, std::size_t capacity, unsigned long k);
    // k records of one T each: the buffer holds k values of T.
    template <class T> int sqread(int slot, T* buffer, unsigned long k) {
        return sqread(slot, static_cast<void*>(buffer), sizeof(T) * k, k);
    }
    int sqwrite(int slot, const void* buffer, unsigned long k);
    int sqseek(int slot, unsigned long record);
    int sqrewind(int slot);
    int sqskip(int slot, long k);
    int sqmatread(int slot, double** rows, unsigned r, unsigned c);
    int sqmatwrite(int slot, double* const* rows, unsigned r, unsigned c);
    // Records first to first + k - 1 into buffer in one positioned read,
    // leaving the cursor alone and reporting nothing: for a caller that keeps
    // a file's records in memory and reads them the usual way when this fails.
    // Like the other reads it refuses (without a message) a record length
    // that would overrun the capacity bytes of the buffer.
    int readRecords(int slot, void* buffer, std::size_t capacity, unsigned long first, unsigned long k);
    template <class T> int readRecords(int slot, T* buffer, unsigned long first, unsigned long k) {
        return readRecords(slot, static_cast<void*>(buffer), sizeof(T) * k, first, k);
    }

    // The cursor K, the count C and the record length L of a slot in use; 0 otherwise.
    unsigned long sqtable(int slot) const;
    unsigned long records(int slot) const;
    unsigned long recordLength(int slot) const;
    bool slotInUse(int slot) const;

    // The full path of a record file of the current folder: extension forced to "BIN".
    std::string recordFilePath(const std::string& name) const;

    // Records go to and come from the disk a block at a time: a slot keeps a
    // block of its file in memory, with the block it read before (a stage
    // often reads two places of a file in turn, the two end nodes of each
    // element), and what is written into the first reaches the
    // file when the block moves on, when another open of the same file is
    // refused, and at the latest when the slot is closed. A failed write of a
    // block is reported (114) when it happens, whichever transfer or close
    // caused it, and the slot then refuses every further transfer; this count
    // of such failures lets a caller that stores records in one stage and
    // closes them when the stage ends see that a stage lost data.
    static constexpr std::size_t blockSize = 64 * 1024;
    unsigned long blockWriteFailures() const { return failedBlockWrites; }

    // While kept in memory, the record files this table creates live in the
    // program's memory instead of the folder: a solve writes, reads back and
    // removes its files pass after pass, a system call for every block, and
    // none of them outlives the solve. Such a file is opened, read, written,
    // closed and removed as any other, by its path; a file of the folder is
    // still opened from the folder. The files kept hold at most `room` bytes
    // together: a file made when they hold it is made in the folder, and a
    // kept file that would grow past it goes to the folder as it stands and
    // grows there. When keeping ends,
    // every file still kept is written to the folder as it would stand there
    // (one a slot holds open, when that slot is closed): the folder ends as if
    // nothing had been kept. A file that cannot be written there is reported
    // (114) and counted with the lost blocks.
    static constexpr std::uint64_t keptRoom = std::uint64_t{512} << 20;
    void keepRecordFilesInMemory(bool keep, std::uint64_t room = keptRoom);
    bool recordFilesKeptInMemory() const { return keepInMemory; }
    // Keeps the record files in memory for a scope, then returns to what was.
    class RecordFilesInMemory {
    public:
        explicit RecordFilesInMemory(FileSystem& files) : files(files), before(files.recordFilesKeptInMemory()) {
            files.keepRecordFilesInMemory(true);
        }
        ~RecordFilesInMemory() { files.keepRecordFilesInMemory(before); }
        RecordFilesInMemory(const RecordFilesInMemory&) = delete;
        RecordFilesInMemory& operator=(const RecordFilesInMemory&) = delete;

    private:
        FileSystem& files;
        bool before;
    };

private:
    // Takes structure `chosen` of a list the user picked from, to be `action`
    // ("copied", "deleted"): its key becomes current and its folder name is
    // made. False when its folder went since the list was shown (told, and
    // not made again) or the name cannot be made.
    bool takeChosenStructure(unsigned chosen, const char* action);

    class KeptFile;
    struct RecordSlot {
        int handle = -1; // open descriptor (keptHandle for a kept file); -1 = free
        std::shared_ptr<KeptFile> kept; // the file, when it is kept in memory
        std::string path;
        std::int32_t dataOffset = 0;
        std::uint32_t count = 0;  // C
        std::uint32_t length = 0; // L
        unsigned long cursor = 0; // K: the record of the next sequential transfer
        // The block in memory: file bytes [blockStart, blockStart + blockValid)
        // as they are or will be on disk; [dirtyFrom, dirtyTo) of it not yet written.
        std::unique_ptr<unsigned char[]> block; // blockSize bytes once used
        std::uint64_t blockStart = 0;
        std::size_t blockValid = 0;
        std::size_t dirtyFrom = 0;
        std::size_t dirtyTo = 0;
        // The block read before it, as it is on disk (never written into).
        std::unique_ptr<unsigned char[]> spare;
        std::uint64_t spareStart = 0;
        std::size_t spareValid = 0;
        bool failed = false; // a block could not be written: the file is incomplete
        bool positioned = false; // the descriptor was found to take a position
    };

    int openBinDataFile(const std::string& path, std::shared_ptr<KeptFile>& kept);
    int ReadBinDataFileHeader(int slot);
    int WriteBinDataFileHeader(int slot);
    int firstFreeSlot() const;
    int usedSlot(int slot); // reports 107 / 108; the slot or -1
    bool fillGap(int slot, std::uint64_t from, std::uint64_t to);
    bool flushBlock(RecordSlot& s);
    static void swapBlocks(RecordSlot& s); // only while the block holds nothing unwritten
    std::unique_ptr<unsigned char[]> takeBlock();
    void releaseSlot(RecordSlot& s);
    bool getBytes(RecordSlot& s, void* buffer, std::size_t size, std::uint64_t at);
    bool putBytes(RecordSlot& s, const void* buffer, std::size_t size, std::uint64_t at);
    template <bool Write> bool rowsAt(RecordSlot& s, double* const* rows, unsigned r, unsigned c, std::uint64_t at);
    void reportUnlessFailed(const RecordSlot& s, int number);
    bool fitsBuffer(int slot, unsigned long k, void* buffer, std::size_t capacity);

    void clearInformation();
    int refuseFolder(const std::string& folder);
    bool removeStructureFolder(const std::string& folder, bool showNames);

    Project* owner;
    std::vector<StructureData> catalogue;
    bool catalogueBuilt = false;
    std::string dataDrive;
    std::string dataPath;
    std::string structureName;
    std::string dateCreated;
    std::string dateLastUsed;
    std::string createdBy;
    std::string lastUsedBy;
    std::string prefixCode;
    int status = -1;
    std::string fname;
    bool folderUsable = true;
    std::string project;
    unsigned key = 0;

    RecordSlot slots[slotCount];
    unsigned long failedBlockWrites = 0;
    // Blocks of closed slots, for the next file opened: a stage opens and
    // closes files by the hundred, and 64 KiB from the heap each time would
    // grow and trim the heap at every open.
    std::vector<std::unique_ptr<unsigned char[]>> freeBlocks;
    unsigned char headerBuffer[headerSize] = {};
    // The record files kept in memory, by path (see keepRecordFilesInMemory).
    static constexpr int keptHandle = INT_MAX;
    bool keepInMemory = false;
    std::uint64_t keptRoomBytes = keptRoom;
    std::uint64_t keptBytes = 0; // what the kept files hold together
    std::map<std::string, std::shared_ptr<KeptFile>> keptFiles;
    // Pieces of kept files that were removed, for the next kept file while
    // keeping lasts.
    std::vector<std::unique_ptr<unsigned char[]>> freePieces;
    std::shared_ptr<KeptFile> newKeptFile(const std::string& path);
    int openFolderFile(const std::string& path, int flags);
    bool writeKeptFile(const std::string& path, const KeptFile& bytes);
    void forgetKeptFile(const std::string& path);
    void letGo(const std::string& path);
    bool keptFileMayReach(RecordSlot& s, std::uint64_t end);
    template <typename Change> bool changeKeptFile(RecordSlot& s, std::uint64_t end, Change change);
};
