#pragma once
// An exclusive lock that one process at a time holds on a folder, through a
// lock file in it (flock). The kernel lets go of the lock when the holding
// process ends, however it ends: a lock left by a killed or crashed program
// is free again, and the next one takes it over without asking. Any user who
// can read the lock file can be refused by it, so that two users never work
// in one folder at once.

#include <string>

namespace platform {

class FolderLock {
public:
    enum class Result {
        Taken, // the lock is held by this object
        Busy,  // another process (or another lock of this one) holds it
        Failed // the lock file can neither be made nor opened
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock through the file at path without waiting. Taken, the
    // file says who holds it; Busy, holder() says who does.
    Result take(const std::string& path);
    void release();
    bool held() const { return fd_ >= 0; }

    // Who holds the lock, as its holder wrote it ("user on host, process
    // 1234"); "" when unknown.
    const std::string& holder() const { return holder_; }
    // The cause of a Failed take, from the operating system.
    const std::string& error() const { return error_; }

    // The text a holder writes into its lock file.
    static std::string describeThisProcess();

private:
    int fd_ = -1;
    std::string holder_;
    std::string error_;
};

} // namespace platform
