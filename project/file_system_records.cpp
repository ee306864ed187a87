// Record data files: a 512-byte header, then records of one fixed length L
// numbered from 1, record n at byte 512 + (n - 1) x L. Every transfer names
// the offset the record number gives, so the direct and the sequential style
// can be mixed on one slot without either disturbing the other's position.
// The analysis moves most of its data as records of one to six doubles; a
// system call for each (some 180,000 in a 10 x 10 x 10 frame) would cost more
// than the arithmetic, so each slot keeps one block of its file in memory and
// the disk sees whole blocks.

#include "project/file_system.h"

#include "core/rep_error.h"
#include "core/text_routines.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <exception>
#include <iterator>
#include <new>

namespace {

constexpr std::size_t maxPath = 259; // the header's path field holds 259 characters and the terminator

// The longest record a file may have. The analysis writes at most 48 bytes a
// load column (six doubles of a node), so 16 MiB holds some 350,000 columns;
// a damaged header claiming more would make every seek past the end write
// gigabytes of zeros.
constexpr std::uint32_t maxRecordLength = 16u << 20;

// Gaps are filled from this one block rather than a buffer of the gap's size.
const unsigned char zeroBlock[512] = {};

void report(int number, const std::string& name) {
    kel::rep_error(number, name.c_str(), 0);
}

void putLittle32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t getLittle32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::uint64_t recordOffset(unsigned long record, std::uint32_t length) {
    return FileSystem::headerSize + static_cast<std::uint64_t>(record - 1) * length;
}

// Positioned transfers of the whole amount; false when fewer bytes moved.
// `transfer` is pread or pwrite, `Byte` char or const char.
template <typename Byte, typename Transfer>
bool wholeAt(int fd, Byte* p, std::size_t size, std::uint64_t offset, Transfer transfer) {
    while (size > 0) {
        const ssize_t n = transfer(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return true;
}

bool readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    return wholeAt(fd, static_cast<char*>(buffer), size, offset, ::pread);
}

bool writeAt(int fd, const void* buffer, std::size_t size, std::uint64_t offset) {
    return wholeAt(fd, static_cast<const char*>(buffer), size, offset, ::pwrite);
}

// The header block at a file's start, moved whole by readAt or writeAt; -1
// (reported) when the file cannot be positioned or the block not moved.
// Whether it can be positioned is asked once per descriptor (`positioned`
// remembers it): a pipe or a device under the file's name is refused at its
// first header, and a descriptor that took a position once always does.
template <typename Buffer, typename Move>
int moveHeader(int handle, bool& positioned, const std::string& path, Buffer* buffer, std::size_t size, Move move,
               int failure) {
    if (!positioned) {
        if (lseek(handle, 0, SEEK_SET) != 0) {
            report(ERR_SEEK_FILE, path);
            return -1;
        }
        positioned = true;
    }
    if (!move(handle, buffer, size, 0)) {
        report(failure, path);
        return -1;
    }
    return 1;
}

// Record `record` (1-based) of a file that holds s.count records, written by
// `transfer` at its offset: the records between the last one and it are
// written as zeros first (`fillGap`), and the count rises to take it in; -1
// (reported by `fail`) when a write fails.
template <typename Slot, typename FillGap, typename Transfer, typename Fail>
int writeRecord(Slot& s, unsigned long record, FillGap fillGap, Transfer transfer, Fail fail) {
    if (record > static_cast<unsigned long>(s.count) + 1 &&
        !fillGap(recordOffset(s.count + 1ul, s.length), recordOffset(record, s.length))) {
        fail();
        return -1;
    }
    if (!transfer(recordOffset(record, s.length))) {
        fail();
        return -1;
    }
    s.count = std::max<std::uint32_t>(s.count, static_cast<std::uint32_t>(record));
    return 1;
}

void zeroRows(double** rows, unsigned r, unsigned c) {
    if (rows == nullptr) return;
    for (unsigned i = 0; i < r; ++i)
        if (rows[i] != nullptr) std::fill(rows[i], rows[i] + c, 0.0);
}

// Bytes from offset up to size, stopping at the end of the file; the count
// read, or -1 when the read fails.
long long readSome(int fd, unsigned char* p, std::size_t size, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, p + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
}

// A read that does not continue the block in memory fetches this much: a
// page costs the disk no more than a record, and a scattered reader does not
// pay for a whole block each time.
constexpr std::size_t scatteredRead = 4096;

} // namespace

// A record file kept in memory: its bytes in pieces, so that a file written
// record by record grows without being moved, and a piece is filled only
// where the file is written (what lies between its end and a write past it
// reads as zeros, as in a file).
class FileSystem::KeptFile {
public:
    std::uint64_t size() const { return length; }

    // The bytes [at, at + size) into buffer; false when the file ends first.
    bool read(void* buffer, std::size_t size, std::uint64_t at) const {
        if (at > length || size > length - at) return false;
        auto* to = static_cast<unsigned char*>(buffer);
        forEachPart(at, size, [&](unsigned char* part, std::size_t n) {
            std::memcpy(to, part, n);
            to += n;
        });
        return true;
    }

    // False when there is no room for it.
    bool write(const void* buffer, std::size_t size, std::uint64_t at) {
        if (size == 0) return true;
        if (!reach(at, size)) return false;
        const auto* from = static_cast<const unsigned char*>(buffer);
        forEachPart(at, size, [&](unsigned char* part, std::size_t n) {
            std::memcpy(part, from, n);
            from += n;
        });
        length = std::max(length, at + size);
        return true;
    }

    // Zeros over [from, to); false when there is no room for them.
    bool zero(std::uint64_t from, std::uint64_t to) {
        if (to <= from) return true;
        if (!reach(from, static_cast<std::size_t>(to - from))) return false;
        forEachPart(from, static_cast<std::size_t>(to - from),
                    [](unsigned char* part, std::size_t n) { std::memset(part, 0, n); });
        length = std::max(length, to);
        return true;
    }

    // Pieces are taken from `spare` before the heap while the file grows.
    void takePiecesFrom(std::vector<std::unique_ptr<unsigned char[]>>* spare) { spares = spare; }
    // The file becomes empty; its pieces go to `to`.
    void givePiecesTo(std::vector<std::unique_ptr<unsigned char[]>>& to) {
        for (std::unique_ptr<unsigned char[]>& p : pieces) to.push_back(std::move(p));
        pieces.clear();
        length = 0;
    }

    // The whole file into the descriptor from its start.
    bool writeTo(int fd) const {
        for (std::uint64_t at = 0; at < length; at += piece) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece, length - at));
            if (!writeAt(fd, pieces[static_cast<std::size_t>(at / piece)].get(), n, at)) return false;
        }
        return true;
    }

private:
    // A solve keeps a few files of some ten to a few hundred kB each: the
    // unused end of each file's last piece stays small in pieces of 16 KiB
    // (a quarter of the memory of a beam's files was such ends in pieces of
    // a 64 KiB block).
    static constexpr std::size_t piece = 16 * 1024;
    // Far beyond any file the analysis writes; keeps the sums below from wrapping.
    static constexpr std::uint64_t longest = std::uint64_t{1} << 44;

    template <typename Part> void forEachPart(std::uint64_t at, std::size_t size, Part part) const {
        while (size > 0) {
            const std::size_t offset = static_cast<std::size_t>(at % piece);
            const std::size_t n = std::min(size, piece - offset);
            part(pieces[static_cast<std::size_t>(at / piece)].get() + offset, n);
            at += n;
            size -= n;
        }
    }

    // The pieces up to at + size exist, and the bytes from the end of the
    // file up to at are zeros.
    bool reach(std::uint64_t at, std::size_t size) {
        if (at > longest || size > longest - at) return false;
        const std::uint64_t end = at + size;
        try {
            while (static_cast<std::uint64_t>(pieces.size()) * piece < end) {
                if (spares != nullptr && !spares->empty()) {
                    pieces.push_back(std::move(spares->back()));
                    spares->pop_back();
                    continue;
                }
                pieces.emplace_back(new (std::nothrow) unsigned char[piece]);
                if (!pieces.back()) {
                    pieces.pop_back();
                    return false;
                }
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (at > length)
            forEachPart(length, static_cast<std::size_t>(at - length),
                        [](unsigned char* part, std::size_t n) { std::memset(part, 0, n); });
        return true;
    }

    std::vector<std::unique_ptr<unsigned char[]>> pieces;
    std::uint64_t length = 0;
    std::vector<std::unique_ptr<unsigned char[]>>* spares = nullptr;
};

void FileSystem::reportUnlessFailed(const RecordSlot& s, int number) {
    // A slot whose block was lost has said so once; the transfers that fail
    // after it add no message of their own.
    if (!s.failed) report(number, s.path);
}

bool FileSystem::flushBlock(RecordSlot& s) {
    if (s.failed) return false;
    if (s.dirtyTo > s.dirtyFrom) {
        const bool written =
            writeAt(s.handle, s.block.get() + s.dirtyFrom, s.dirtyTo - s.dirtyFrom, s.blockStart + s.dirtyFrom);
        s.dirtyFrom = s.dirtyTo = 0;
        if (!written) {
            // What the block held is not on disk: no later transfer of this
            // slot may pretend it is.
            report(ERR_WRITE_FILE, s.path);
            s.failed = true;
            s.blockValid = s.spareValid = 0;
            ++failedBlockWrites;
            return false;
        }
    }
    return true;
}

std::unique_ptr<unsigned char[]> FileSystem::takeBlock() {
    if (freeBlocks.empty()) return std::unique_ptr<unsigned char[]>(new unsigned char[blockSize]);
    std::unique_ptr<unsigned char[]> block = std::move(freeBlocks.back());
    freeBlocks.pop_back();
    return block;
}

void FileSystem::releaseSlot(RecordSlot& s) {
    // A few blocks are kept (1 MiB): enough for the files one stage holds open.
    constexpr std::size_t kept = 16;
    for (std::unique_ptr<unsigned char[]>* block : {&s.block, &s.spare})
        if (*block && freeBlocks.size() < kept) freeBlocks.push_back(std::move(*block));
    s = RecordSlot{};
}

void FileSystem::swapBlocks(RecordSlot& s) {
    std::swap(s.block, s.spare);
    std::swap(s.blockStart, s.spareStart);
    std::swap(s.blockValid, s.spareValid);
}

bool FileSystem::getBytes(RecordSlot& s, void* buffer, std::size_t size, std::uint64_t at) {
    if (s.failed) return false;
    if (size == 0) return true;
    if (s.kept) return s.kept->read(buffer, size, at);
    if (at >= s.blockStart && at + size <= s.blockStart + s.blockValid) {
        std::memcpy(buffer, s.block.get() + (at - s.blockStart), size);
        return true;
    }
    if (at >= s.spareStart && at + size <= s.spareStart + s.spareValid) {
        std::memcpy(buffer, s.spare.get() + (at - s.spareStart), size);
        // The block read last is the one to keep; a block with records not
        // yet on disk stays the block.
        if (s.dirtyTo <= s.dirtyFrom) swapBlocks(s);
        return true;
    }
    // The file must hold what the block holds before it is read past it.
    if (!flushBlock(s)) return false;
    if (size >= blockSize) return readAt(s.handle, buffer, size, at);
    // A whole block when the reader goes on from inside a block or where it
    // ends (or runs backwards into it), else a page; never the header. The
    // block refilled is the one the reader goes on from, else the one read
    // longest ago (the spare), which becomes the block.
    const auto continues = [&](std::uint64_t start, std::size_t valid) {
        return valid > 0 && at >= start && at <= start + valid;
    };
    const auto precedes = [&](std::uint64_t start, std::size_t valid) {
        return valid > 0 && at < start && at + size >= start;
    };
    const bool onward = continues(s.blockStart, s.blockValid) || continues(s.spareStart, s.spareValid);
    const bool backward = !onward && (precedes(s.blockStart, s.blockValid) || precedes(s.spareStart, s.spareValid));
    if (!continues(s.blockStart, s.blockValid) && !precedes(s.blockStart, s.blockValid)) swapBlocks(s);
    std::size_t fetch = onward || backward ? blockSize : std::max(size, scatteredRead);
    std::uint64_t from = at;
    if (backward) {
        from = at + size > fetch ? at + size - fetch : 0;
        from = std::max<std::uint64_t>(from, FileSystem::headerSize);
        fetch = static_cast<std::size_t>(std::max<std::uint64_t>(at + size - from, size));
    }
    if (!s.block) s.block = takeBlock();
    s.blockValid = 0;
    const long long got = readSome(s.handle, s.block.get(), fetch, from);
    if (got < 0) return false;
    s.blockStart = from;
    s.blockValid = static_cast<std::size_t>(got);
    if (at + size > s.blockStart + s.blockValid) return false; // the file ends first
    std::memcpy(buffer, s.block.get() + (at - s.blockStart), size);
    return true;
}

bool FileSystem::putBytes(RecordSlot& s, const void* buffer, std::size_t size, std::uint64_t at) {
    if (s.failed) return false;
    if (size == 0) return true;
    if (s.kept) {
        const bool written = changeKeptFile(s, at + size, [&] { return s.kept->write(buffer, size, at); });
        // Moved to the folder on the way: written there below.
        if (written || s.failed) return written;
    }
    // Into the block when it extends or overwrites what the block holds
    // without leaving a hole in it.
    const bool joins = s.blockValid == 0 ? false
                                         : at >= s.blockStart && at <= s.blockStart + s.blockValid &&
                                               at + size <= s.blockStart + blockSize;
    // The spare holds the file as it was: what is written over it goes.
    if (at < s.spareStart + s.spareValid && at + size > s.spareStart) s.spareValid = 0;
    if (!joins) {
        if (!flushBlock(s)) return false;
        if (size >= blockSize) {
            s.blockValid = 0;
            return writeAt(s.handle, buffer, size, at);
        }
        // What the block held, on disk now, stays readable as the spare.
        swapBlocks(s);
        if (!s.block) s.block = takeBlock();
        s.blockStart = at;
        s.blockValid = 0;
    }
    const std::size_t from = static_cast<std::size_t>(at - s.blockStart), to = from + size;
    std::memcpy(s.block.get() + from, buffer, size);
    s.blockValid = std::max(s.blockValid, to);
    if (s.dirtyTo <= s.dirtyFrom) {
        s.dirtyFrom = from;
        s.dirtyTo = to;
    } else {
        s.dirtyFrom = std::min(s.dirtyFrom, from);
        s.dirtyTo = std::max(s.dirtyTo, to);
    }
    return true;
}

// Rows of c doubles, one after the other from offset at.
template <bool Write>
bool FileSystem::rowsAt(RecordSlot& s, double* const* rows, unsigned r, unsigned c, std::uint64_t at) {
    const std::size_t rowBytes = static_cast<std::size_t>(c) * sizeof(double);
    for (unsigned i = 0; i < r; ++i, at += rowBytes) {
        const bool moved = Write ? putBytes(s, rows[i], rowBytes, at) : getBytes(s, rows[i], rowBytes, at);
        if (!moved) return false;
    }
    return true;
}

std::string FileSystem::recordFilePath(const std::string& name) const {
    std::string file = name;
    kel::ckext(file, "BIN");
    return fname + file;
}

int FileSystem::firstFreeSlot() const {
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].handle < 0) return i;
    return -1;
}

bool FileSystem::slotInUse(int slot) const {
    return slot >= 0 && slot < slotCount && slots[slot].handle >= 0;
}

int FileSystem::usedSlot(int slot) {
    if (slot < 0) {
        kel::rep_error(ERR_NEGATIVE_FILE_NUMBER, "", 0);
        return -1;
    }
    if (!slotInUse(slot)) {
        kel::rep_error(ERR_CLOSED_FILE_HANDLE, "", 0);
        return -1;
    }
    return slot;
}

unsigned long FileSystem::sqtable(int slot) const {
    return slotInUse(slot) ? slots[slot].cursor : 0;
}
unsigned long FileSystem::records(int slot) const {
    return slotInUse(slot) ? slots[slot].count : 0;
}
unsigned long FileSystem::recordLength(int slot) const {
    return slotInUse(slot) ? slots[slot].length : 0;
}

int FileSystem::ReadBinDataFileHeader(int slot) {
    RecordSlot& s = slots[slot];
    if (s.kept) {
        if (s.kept->read(headerBuffer, headerSize, 0)) return 1;
        report(ERR_READ_FILE, s.path);
        return -1;
    }
    return moveHeader(s.handle, s.positioned, s.path, headerBuffer, headerSize, readAt, ERR_READ_FILE);
}

int FileSystem::WriteBinDataFileHeader(int slot) {
    RecordSlot& s = slots[slot];
    // The path field is zero beyond its terminator; the reserved bytes keep
    // what the buffer holds (zeros for a new file, the file's own at close).
    std::memset(headerBuffer, 0, 260);
    std::memcpy(headerBuffer, s.path.data(), std::min(s.path.size(), maxPath));
    putLittle32(headerBuffer + 260, static_cast<std::uint32_t>(s.dataOffset));
    putLittle32(headerBuffer + 264, s.count);
    putLittle32(headerBuffer + 268, s.length);
    if (s.kept) {
        if (changeKeptFile(s, headerSize, [&] { return s.kept->write(headerBuffer, headerSize, 0); })) return 1;
        if (s.failed) return -1;
        // Moved to the folder on the way: written there below.
    }
    return moveHeader(s.handle, s.positioned, s.path, headerBuffer, headerSize, writeAt, ERR_WRITE_FILE);
}

int FileSystem::ccreat(const std::string& name, unsigned long recordLength) {
    const std::string path = recordFilePath(name);
    if (path.size() > maxPath || recordLength == 0 || recordLength > maxRecordLength) {
        report(ERR_CREATE_FILE, path);
        return -1;
    }
    // A file held by a slot is not created anew under it: that slot's close
    // would write its stale count over the new file. Whoever asked may look
    // at the file as it stands, so the slot's block goes down to it.
    for (RecordSlot& held : slots) {
        if (held.handle >= 0 && held.path == path) {
            flushBlock(held);
            report(ERR_ALREADY_OPEN, path);
            return -1;
        }
    }
    // Take the slot before touching the file, so that a full table never
    // truncates a file it then cannot hold.
    const int slot = firstFreeSlot();
    if (slot < 0) {
        report(ERR_CREATE_FILE, path);
        return -1;
    }
    // Kept, a file made anew takes the place of the one kept under its name.
    std::shared_ptr<KeptFile> kept = folderUsable && keepInMemory ? newKeptFile(path) : nullptr;
    // Never through a link: the file would be written outside the structure's folder.
    const int fd = kept ? keptHandle
                        : folderUsable ? open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666)
                                       : -1;
    if (fd < 0) {
        report(ERR_CREATE_FILE, name);
        return -1;
    }
    // Made in the folder, it replaces the kept one.
    if (!kept) forgetKeptFile(path);
    RecordSlot& s = slots[slot];
    s.handle = fd;
    s.kept = kept;
    s.path = path;
    s.dataOffset = headerSize;
    s.count = 0;
    s.length = static_cast<std::uint32_t>(recordLength);
    s.cursor = 1; // the file position after the header: record 1
    std::memset(headerBuffer, 0, headerSize);
    if (WriteBinDataFileHeader(slot) != 1) {
        report(ERR_WRITE_FILE, path);
        if (s.kept) {
            forgetKeptFile(path);
        } else {
            close(s.handle);
            unlink(path.c_str());
        }
        s = RecordSlot{};
        return -1;
    }
    return slot;
}

int FileSystem::openBinDataFile(const std::string& path, std::shared_ptr<KeptFile>& kept) {
    // File names are case-sensitive here, so only the same spelling is the same file.
    // The file is refused while a slot holds it, but it holds on disk what
    // the slot has written, for a reader that takes it another way.
    for (RecordSlot& s : slots) {
        if (s.handle >= 0 && s.path == path) {
            flushBlock(s);
            report(ERR_ALREADY_OPEN, path);
            return -1;
        }
    }
    if (!folderUsable) return -1;
    if (const auto found = keptFiles.find(path); found != keptFiles.end()) {
        kept = found->second;
        return keptHandle;
    }
    return open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
}

int FileSystem::copen(const std::string& name, long* count) {
    const std::string path = recordFilePath(name);
    if (count != nullptr) *count = 0;
    if (path.size() > maxPath) return -1;
    std::shared_ptr<KeptFile> kept;
    const int fd = openBinDataFile(path, kept);
    if (fd < 0) return -1;
    const auto refuse = [&] {
        if (!kept) close(fd);
        return -1;
    };
    const int slot = firstFreeSlot();
    if (slot < 0) return refuse();
    RecordSlot& s = slots[slot];
    s.handle = fd;
    s.kept = kept;
    s.path = path;
    if (ReadBinDataFileHeader(slot) != 1) {
        s = RecordSlot{};
        return refuse();
    }
    s.dataOffset = static_cast<std::int32_t>(getLittle32(headerBuffer + 260));
    s.count = getLittle32(headerBuffer + 264);
    s.length = getLittle32(headerBuffer + 268);
    s.cursor = 1;
    if (s.length == 0) {
        s = RecordSlot{};
        return refuse();
    }
    // A header that does not describe the file (wrong data offset, or more
    // records counted than the file holds) is a damaged file: refusing it
    // here keeps the analysis from computing with what is not there. The last
    // counted record may lie just past the end after a seek that extended the
    // file, so the file must reach the start of record C.
    struct stat st {};
    if (kept) st.st_size = static_cast<off_t>(kept->size());
    const std::uint64_t needed = s.count == 0 ? headerSize : recordOffset(s.count, s.length);
    if (s.dataOffset != headerSize || s.length > maxRecordLength || (!kept && fstat(fd, &st) != 0) ||
        static_cast<std::uint64_t>(st.st_size) < needed) {
        report(ERR_READ_FILE, path);
        s = RecordSlot{};
        return refuse();
    }
    if (count != nullptr) *count = static_cast<long>(s.count);
    return slot;
}

int FileSystem::cclose(int slot) {
    if (!slotInUse(slot)) return -1;
    RecordSlot& s = slots[slot];
    int result = 1;
    // The records first, then the header that counts them.
    if (!flushBlock(s)) result = -1;
    if (ReadBinDataFileHeader(slot) != 1 || WriteBinDataFileHeader(slot) != 1) result = -1;
    if (s.kept) {
        // Kept no longer: the file goes to the folder as it stands.
        const auto found = keptFiles.find(s.path);
        if (!keepInMemory && found != keptFiles.end() && found->second == s.kept) {
            if (!writeKeptFile(s.path, *s.kept)) result = -1;
            forgetKeptFile(s.path);
        }
    } else if (close(s.handle) != 0) {
        report(ERR_CLOSE_FILE, s.path);
        result = -1;
    }
    releaseSlot(s);
    return result;
}

int FileSystem::cunlink(const std::string& name) {
    if (fname.empty() || !folderUsable) return 1;
    const std::string path = recordFilePath(name);
    letGo(path);
    unlink(path.c_str());
    return 1;
}

// A record file about to be removed: no longer kept, and closed wherever a
// slot holds it. Forgotten first, so that a slot that holds a kept file does
// not write it to the folder as it closes.
void FileSystem::letGo(const std::string& path) {
    forgetKeptFile(path);
    for (int i = 0; i < slotCount; ++i)
        if (slots[i].handle >= 0 && slots[i].path == path) cclose(i);
}

void FileSystem::cunlinkEach(const std::vector<std::string>& names) {
    if (fname.empty() || !folderUsable) return;
    std::vector<std::string> present;
    DIR* folder = opendir(fname.c_str());
    const bool listed = folder != nullptr;
    if (listed) {
        while (const dirent* entry = readdir(folder)) present.emplace_back(entry->d_name);
        closedir(folder);
        std::sort(present.begin(), present.end());
    }
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::string path = recordFilePath(name);
        letGo(path);
        // Passed over only when the folder could be read and the file, one
        // of its own, is not in it (a file open in a slot was made before
        // the folder was read).
        const std::string leaf = path.substr(fname.size());
        if (listed && leaf.find('/') == std::string::npos &&
            !std::binary_search(present.begin(), present.end(), leaf))
            continue;
        unlink(path.c_str());
    }
}

void FileSystem::cnull(int slot, void* buffer, std::size_t capacity) {
    if (slotInUse(slot) && buffer != nullptr)
        std::memset(buffer, 0, std::min<std::size_t>(slots[slot].length, capacity));
}

bool FileSystem::fitsBuffer(int slot, unsigned long k, void* buffer, std::size_t capacity) {
    const RecordSlot& s = slots[slot];
    // The record length comes from the file's header: a damaged or foreign
    // file must not make a read run past the caller's buffer.
    if (static_cast<std::uint64_t>(s.length) * k <= capacity) return true;
    if (buffer != nullptr) std::memset(buffer, 0, capacity);
    report(ERR_READ_FILE, s.path);
    return false;
}

int FileSystem::cread(int slot, void* buffer, std::size_t capacity, unsigned long record) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (!fitsBuffer(slot, 1, buffer, capacity)) return -1;
    if (record < 1 || record > s.count || !getBytes(s, buffer, s.length, recordOffset(record, s.length))) {
        std::memset(buffer, 0, s.length);
        return -1;
    }
    return 1;
}

bool FileSystem::fillGap(int slot, std::uint64_t from, std::uint64_t to) {
    RecordSlot& s = slots[slot];
    // A short gap joins the block like any record.
    if (to - from < blockSize) {
        for (std::uint64_t at = from; at < to; at += sizeof zeroBlock)
            if (!putBytes(s, zeroBlock, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof zeroBlock, to - at)),
                          at))
                return false;
        return true;
    }
    if (!flushBlock(s)) return false;
    s.blockValid = s.spareValid = 0;
    if (s.kept) {
        const bool zeroed = changeKeptFile(s, to, [&] { return s.kept->zero(from, to); });
        if (zeroed || s.failed) return zeroed;
    }
    // Whole blocks while a full block still fits, then the remainder; many
    // blocks go down in one call, each from the same zero block.
    while (from < to) {
        iovec io[64];
        int n = 0;
        std::uint64_t at = from;
        while (n < 64 && at < to) {
            const std::size_t part =
                static_cast<std::size_t>(std::min<std::uint64_t>(sizeof zeroBlock, to - at));
            io[n].iov_base = const_cast<unsigned char*>(zeroBlock);
            io[n].iov_len = part;
            at += part;
            ++n;
        }
        const ssize_t moved = pwritev(s.handle, io, n, static_cast<off_t>(from));
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        from += static_cast<std::uint64_t>(moved);
    }
    return true;
}

int FileSystem::cwrite(int slot, const void* buffer, unsigned long record) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (record == 0) {
        report(ERR_NEGATIVE_RECORD, s.path);
        return -1;
    }
    if (record > UINT32_MAX) { // the header cannot count it
        report(ERR_WRITE_FILE, s.path);
        return -1;
    }
    return writeRecord(
        s, record, [&](std::uint64_t from, std::uint64_t to) { return fillGap(slot, from, to); },
        [&](std::uint64_t at) { return putBytes(s, buffer, s.length, at); },
        [&] { reportUnlessFailed(s, ERR_WRITE_FILE); });
}

int FileSystem::matread(int slot, double** rows, unsigned r, unsigned c, unsigned long record) {
    if (usedSlot(slot) < 0) {
        zeroRows(rows, r, c);
        return -1;
    }
    RecordSlot& s = slots[slot];
    if (record == 0) {
        report(ERR_NEGATIVE_RECORD, s.path);
        zeroRows(rows, r, c);
        return -1;
    }
    if (static_cast<std::uint64_t>(r) * c * sizeof(double) != s.length || record > s.count ||
        !rowsAt<false>(s, rows, r, c, recordOffset(record, s.length))) {
        zeroRows(rows, r, c);
        return -1;
    }
    return 1;
}

int FileSystem::matwrite(int slot, double* const* rows, unsigned r, unsigned c, unsigned long record) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (record == 0) {
        report(ERR_NEGATIVE_RECORD, s.path);
        return -1;
    }
    if (static_cast<std::uint64_t>(r) * c * sizeof(double) != s.length || record > UINT32_MAX) {
        report(ERR_WRITE_FILE, s.path);
        return -1;
    }
    return writeRecord(
        s, record, [&](std::uint64_t from, std::uint64_t to) { return fillGap(slot, from, to); },
        [&](std::uint64_t at) { return rowsAt<true>(s, rows, r, c, at); },
        [&] { reportUnlessFailed(s, ERR_WRITE_FILE); });
}

int FileSystem::sqseek(int slot, unsigned long record) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (record == 0) {
        report(ERR_NEGATIVE_RECORD, s.path);
        return -1;
    }
    if (record <= static_cast<unsigned long>(s.count) + 1) {
        s.cursor = record;
        return 1;
    }
    // Beyond the end: the file is extended with zero records up to the start
    // of the record sought, which itself is not yet written.
    if (record > UINT32_MAX ||
        !fillGap(slot, recordOffset(s.count + 1ul, s.length), recordOffset(record, s.length))) {
        reportUnlessFailed(s, ERR_SEEK_FILE);
        return -1;
    }
    s.cursor = record;
    s.count = std::max<std::uint32_t>(s.count, static_cast<std::uint32_t>(record));
    return 1;
}

int FileSystem::sqrewind(int slot) {
    return sqseek(slot, 1);
}

int FileSystem::sqskip(int slot, long k) {
    if (usedSlot(slot) < 0) return -1;
    const long long target = static_cast<long long>(slots[slot].cursor) + k;
    return sqseek(slot, target > 0 ? static_cast<unsigned long>(target) : 0);
}

int FileSystem::sqread(int slot, void* buffer, std::size_t capacity, unsigned long k) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (!fitsBuffer(slot, k, buffer, capacity)) return -1;
    const std::size_t bytes = static_cast<std::size_t>(k) * s.length;
    if (!getBytes(s, buffer, bytes, recordOffset(s.cursor, s.length))) {
        std::memset(buffer, 0, bytes);
        sqseek(slot, s.cursor + k);
        reportUnlessFailed(s, ERR_READ_FILE);
        return -1;
    }
    s.cursor += k;
    return 1;
}

int FileSystem::readRecords(int slot, void* buffer, std::size_t capacity, unsigned long first,
                            unsigned long k) {
    if (!slotInUse(slot) || first == 0 || k == 0) return -1;
    RecordSlot& s = slots[slot];
    if (static_cast<std::uint64_t>(s.length) * k > capacity) return -1;
    if (first - 1 + k > s.count) return -1;
    return getBytes(s, buffer, static_cast<std::size_t>(k) * s.length, recordOffset(first, s.length))
               ? 1
               : -1;
}

int FileSystem::sqwrite(int slot, const void* buffer, unsigned long k) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    const std::size_t bytes = static_cast<std::size_t>(k) * s.length;
    if (s.cursor + k - 1 > UINT32_MAX || !putBytes(s, buffer, bytes, recordOffset(s.cursor, s.length))) {
        reportUnlessFailed(s, ERR_WRITE_FILE);
        return -1;
    }
    s.cursor += k;
    if (s.cursor - 1 > s.count) s.count = static_cast<std::uint32_t>(s.cursor - 1);
    return 1;
}

int FileSystem::sqmatread(int slot, double** rows, unsigned r, unsigned c) {
    if (usedSlot(slot) < 0) {
        zeroRows(rows, r, c);
        return -1;
    }
    RecordSlot& s = slots[slot];
    // One double per record: the cursor counts doubles.
    if (s.length != sizeof(double)) {
        zeroRows(rows, r, c);
        return -1;
    }
    if (!rowsAt<false>(s, rows, r, c, recordOffset(s.cursor, s.length))) {
        zeroRows(rows, r, c);
        reportUnlessFailed(s, ERR_READ_FILE);
        return -1;
    }
    s.cursor += static_cast<unsigned long>(r) * c;
    return 1;
}

int FileSystem::sqmatwrite(int slot, double* const* rows, unsigned r, unsigned c) {
    if (usedSlot(slot) < 0) return -1;
    RecordSlot& s = slots[slot];
    if (s.length != sizeof(double)) return -1;
    const unsigned long next = s.cursor + static_cast<unsigned long>(r) * c;
    if (next > UINT32_MAX || !rowsAt<true>(s, rows, r, c, recordOffset(s.cursor, s.length))) {
        reportUnlessFailed(s, ERR_WRITE_FILE);
        return -1;
    }
    s.cursor = next;
    // The count follows the new cursor, one past the last double written:
    // like a seek, it names the record at which writing would go on.
    if (s.cursor > s.count) s.count = static_cast<std::uint32_t>(s.cursor);
    return 1;
}

void FileSystem::keepRecordFilesInMemory(bool keep, std::uint64_t room) {
    keepInMemory = keep;
    keptRoomBytes = room;
    if (keep) return;
    freePieces.clear();
    freePieces.shrink_to_fit();
    for (auto file = keptFiles.begin(); file != keptFiles.end();) {
        // A file a slot holds goes to the folder when that slot is closed.
        const bool held = std::any_of(std::begin(slots), std::end(slots), [&](const RecordSlot& s) {
            return s.handle >= 0 && s.kept == file->second;
        });
        if (held) {
            ++file;
            continue;
        }
        const auto [path, kept] = *file++;
        writeKeptFile(path, *kept);
        forgetKeptFile(path);
    }
}

std::shared_ptr<FileSystem::KeptFile> FileSystem::newKeptFile(const std::string& path) {
    const auto found = keptFiles.find(path);
    const std::uint64_t replaced = found != keptFiles.end() ? found->second->size() : 0;
    if (keptBytes - replaced >= keptRoomBytes) return nullptr;
    try {
        auto file = std::make_shared<KeptFile>();
        file->takePiecesFrom(&freePieces);
        keptFiles[path] = file;
        keptBytes -= replaced;
        return file;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The file of the folder under path, opened with flags: never through a link,
// never waiting for a pipe's reader, and only an ordinary file; -1 otherwise.
int FileSystem::openFolderFile(const std::string& path, int flags) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool FileSystem::writeKeptFile(const std::string& path, const KeptFile& bytes) {
    const int fd = openFolderFile(path, O_WRONLY | O_CREAT | O_TRUNC);
    const bool written = fd >= 0 && bytes.writeTo(fd);
    const bool closed = fd >= 0 && close(fd) == 0;
    if (written && closed) return true;
    report(ERR_WRITE_FILE, path);
    ++failedBlockWrites;
    return false;
}

void FileSystem::forgetKeptFile(const std::string& path) {
    const auto found = keptFiles.find(path);
    if (found == keptFiles.end()) return;
    keptBytes -= found->second->size();
    // The next pass makes the same files again: their pieces are kept for
    // it while keeping lasts, rather than given back to the system and taken
    // again. A file a slot still holds keeps its own.
    if (keepInMemory && found->second.use_count() == 1) found->second->givePiecesTo(freePieces);
    keptFiles.erase(found);
}

// Whether the kept file of the slot may grow to end bytes. When the kept
// files would then hold more than their room, the file goes to the folder as
// it stands and the slot goes on with it there (false only when it could not
// be written there: reported, and the slot refuses every further transfer).
bool FileSystem::keptFileMayReach(RecordSlot& s, std::uint64_t end) {
    const std::uint64_t size = s.kept->size();
    if (end <= size || keptBytes + (end - size) <= keptRoomBytes) return true;
    const int fd = openFolderFile(s.path, O_RDWR | O_CREAT | O_TRUNC);
    if (fd < 0 || !s.kept->writeTo(fd)) {
        if (fd >= 0) close(fd);
        report(ERR_WRITE_FILE, s.path);
        s.failed = true;
        ++failedBlockWrites;
        return false;
    }
    forgetKeptFile(s.path);
    s.kept.reset();
    s.handle = fd;
    s.positioned = false;
    s.blockValid = s.spareValid = 0;
    s.dirtyFrom = s.dirtyTo = 0;
    return true;
}

// A change of the slot's kept file that makes it reach end bytes at most,
// counted with the kept files. False when the file was moved to the folder
// first (the change is then the caller's to make there) or when there is no
// room for it (reported as a block that did not reach the disk).
template <typename Change> bool FileSystem::changeKeptFile(RecordSlot& s, std::uint64_t end, Change change) {
    if (!keptFileMayReach(s, end) || !s.kept) return false;
    const std::uint64_t before = s.kept->size();
    const bool changed = change();
    keptBytes += s.kept->size() - before;
    if (changed) return true;
    report(ERR_WRITE_FILE, s.path);
    s.failed = true;
    ++failedBlockWrites;
    return false;
}
