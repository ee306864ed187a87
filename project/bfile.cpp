#include "project/bfile.h"

#include "project/file_system.h"
#include "project/project.h"

FileSystem* BFile::files() const {
    return owner != nullptr ? owner->PFileSystem() : nullptr;
}

BFile::BFile(Project* project, const std::string& name, unsigned long recordLength) : owner(project) {
    ccreat(name, recordLength);
}

BFile::BFile(Project* project, const std::string& name, long* count) : owner(project) {
    copen(name, count);
}

BFile::BFile(Project* project, const std::string& name, unsigned long recordLength, long* count)
    : owner(project) {
    if (copen(name, count) != 1) ccreat(name, recordLength);
}

BFile::~BFile() {
    cclose();
}

BFile::BFile(BFile&& other) noexcept : owner(other.owner), slot(other.slot) {
    other.slot = -1;
}

BFile& BFile::operator=(BFile&& other) noexcept {
    if (this != &other) {
        cclose();
        owner = other.owner;
        slot = other.slot;
        other.slot = -1;
    }
    return *this;
}

int BFile::ccreat(const std::string& name, unsigned long recordLength) {
    FileSystem* fs = files();
    slot = fs != nullptr ? fs->ccreat(name, recordLength) : -1;
    return slot != -1 ? 1 : -1;
}

int BFile::copen(const std::string& name, long* count) {
    FileSystem* fs = files();
    if (fs == nullptr && count != nullptr) *count = 0;
    slot = fs != nullptr ? fs->copen(name, count) : -1;
    return slot != -1 ? 1 : -1;
}

void BFile::cclose() {
    if (slot != -1)
        if (FileSystem* fs = files()) fs->cclose(slot);
    slot = -1;
}

// Every transfer forwards to the file system, which reports a handle that
// holds no file (slot -1) itself.
int BFile::cread(void* buffer, std::size_t capacity, unsigned long record) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->cread(slot, buffer, capacity, record) : -1;
}

int BFile::cwrite(const void* buffer, unsigned long record) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->cwrite(slot, buffer, record) : -1;
}

int BFile::sqread(void* buffer, std::size_t capacity, unsigned long k) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->sqread(slot, buffer, capacity, k) : -1;
}

int BFile::sqwrite(const void* buffer, unsigned long k) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->sqwrite(slot, buffer, k) : -1;
}

int BFile::sqrewind() {
    FileSystem* fs = files();
    return fs != nullptr ? fs->sqrewind(slot) : -1;
}

int BFile::sqseek(unsigned long record) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->sqseek(slot, record) : -1;
}

int BFile::sqskip(long k) {
    FileSystem* fs = files();
    return fs != nullptr ? fs->sqskip(slot, k) : -1;
}

// A matrix shape with a negative side describes no record at all.
int BFile::sqmatread(double** rows, int r, int c) {
    FileSystem* fs = files();
    if (fs == nullptr || r < 0 || c < 0) return -1;
    return fs->sqmatread(slot, rows, static_cast<unsigned>(r), static_cast<unsigned>(c));
}

int BFile::sqmatwrite(double* const* rows, int r, int c) {
    FileSystem* fs = files();
    if (fs == nullptr || r < 0 || c < 0) return -1;
    return fs->sqmatwrite(slot, rows, static_cast<unsigned>(r), static_cast<unsigned>(c));
}

int BFile::matread(double** rows, int r, int c, unsigned long record) {
    FileSystem* fs = files();
    if (fs == nullptr || r < 0 || c < 0) return -1;
    return fs->matread(slot, rows, static_cast<unsigned>(r), static_cast<unsigned>(c), record);
}

int BFile::matwrite(double* const* rows, int r, int c, unsigned long record) {
    FileSystem* fs = files();
    if (fs == nullptr || r < 0 || c < 0) return -1;
    return fs->matwrite(slot, rows, static_cast<unsigned>(r), static_cast<unsigned>(c), record);
}

unsigned long BFile::sqtable() const {
    const FileSystem* fs = files();
    return fs != nullptr && slot != -1 ? fs->sqtable(slot) : 0;
}

unsigned long BFile::records() const {
    const FileSystem* fs = files();
    return fs != nullptr && slot != -1 ? fs->records(slot) : 0;
}

unsigned long BFile::size() const {
    const FileSystem* fs = files();
    return fs != nullptr && slot != -1 ? fs->recordLength(slot) : 0;
}
