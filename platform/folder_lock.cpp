#include "platform/folder_lock.h"

#include "platform/atomic_file.h"
#include "platform/os.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

std::string readAll(int fd) {
    std::string text;
    char block[256];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(block, static_cast<std::size_t>(n));
        at += n;
        if (text.size() > 4096) break; // a holder's line is short; the rest is not ours
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '\0')) text.pop_back();
    return text;
}

} // namespace

FolderLock::~FolderLock() {
    release();
}

std::string FolderLock::describeThisProcess() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    std::string user = userName();
    if (user.empty()) user = "user " + std::to_string(geteuid());
    std::string text = user;
    if (host[0] != 0) text += std::string(" on ") + host;
    return text + ", process " + std::to_string(getpid());
}

FolderLock::Result FolderLock::take(const std::string& path) {
    release();
    holder_.clear();
    error_.clear();
    // Made with the permissions of an ordinary new file, so that another user
    // can open it to be refused; one who cannot write it opens it to read,
    // which is all a lock needs.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(AtomicFile::newFileMode()));
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return Result::Failed;
    }
    int status = 0;
    while ((status = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (status != 0) {
        const int cause = errno;
        if (cause == EWOULDBLOCK) {
            holder_ = readAll(fd);
            ::close(fd);
            return Result::Busy;
        }
        error_ = std::strerror(cause);
        ::close(fd);
        return Result::Failed;
    }
    fd_ = fd;
    // Who holds it, for the message of the next one; a read-only lock file
    // keeps the last holder's words, which only a message shows.
    holder_ = describeThisProcess();
    if (::ftruncate(fd_, 0) == 0) {
        const std::string line = holder_ + "\n";
        if (::pwrite(fd_, line.data(), line.size(), 0) < 0) {
            // The lock holds without the words.
        }
    }
    return Result::Taken;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    // The file stays: removing it while another process waits to open it
    // would let a third lock a new file of the same name beside the second.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

} // namespace platform
