#pragma once
// A handle on one record data file of the project's FileSystem: it holds the
// slot and closes the file when it goes out of scope, so that a stage that
// leaves early on an error never leaves a file open or its header stale.

#include <cstddef>
#include <string>

class Project;
class FileSystem;

class BFile {
public:
    explicit BFile(Project* project) : owner(project) {}
    // Creates (truncates) the file with records of recordLength bytes.
    BFile(Project* project, const std::string& name, unsigned long recordLength);
    // Opens an existing file; *count receives its record count (0 on failure).
    BFile(Project* project, const std::string& name, long* count);
    // Opens the file, or creates it when it cannot be opened.
    BFile(Project* project, const std::string& name, unsigned long recordLength, long* count);
    ~BFile();

    // One handle owns its slot: a copy would close the file twice. A moved-from
    // handle holds no file.
    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;
    BFile(BFile&& other) noexcept;
    BFile& operator=(BFile&& other) noexcept;

    int ccreat(const std::string& name, unsigned long recordLength);
    int copen(const std::string& name, long* count);
    void cclose();

    // capacity: the bytes the buffer holds; a file whose records would overrun it is refused.
    int cread(void* buffer, std::size_t capacity, unsigned long record);
    int cwrite(const void* buffer, unsigned long record);
    int sqread(void* buffer, std::size_t capacity, unsigned long k);
    // k records of one T each into a buffer of k values of T.
    template <class T> int sqread(T* buffer, unsigned long k) {
        return sqread(static_cast<void*>(buffer), sizeof(T) * k, k);
    }
    int sqwrite(const void* buffer, unsigned long k);
    int sqrewind();
    int sqseek(unsigned long record);
    int sqskip(long k);
    int sqmatread(double** rows, int r, int c);
    int sqmatwrite(double* const* rows, int r, int c);
    int matread(double** rows, int r, int c, unsigned long record);
    int matwrite(double* const* rows, int r, int c, unsigned long record);

    unsigned long sqtable() const;
    unsigned long records() const;
    unsigned long size() const;
    int isOkHandle() const { return slot != -1 ? 1 : 0; }
    int handle() const { return slot; }

private:
    FileSystem* files() const;

    Project* owner;
    int slot = -1;
};
