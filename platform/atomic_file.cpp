#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

AtomicFile::~AtomicFile() {
    abandon();
}

bool AtomicFile::open(const std::string& path) {
    abandon();
    path_ = path;
    temp_ = path + ".XXXXXX";
    fd_ = mkstemp(temp_.data());
    ok_ = fd_ >= 0;
    if (!ok_) temp_.clear();
    return ok_;
}

bool AtomicFile::write(const void* data, std::size_t size) {
    if (!ok_) return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok_ = false;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFile::commit() {
    if (fd_ < 0) return false;
    // The permissions an ordinary new file would get rather than mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = ok_ && fchmod(fd_, 0666 & ~mask) == 0 && fsync(fd_) == 0;
    if (close(fd_) != 0) ok = false;
    fd_ = -1;
    if (ok) ok = std::rename(temp_.c_str(), path_.c_str()) == 0;
    if (!ok) std::remove(temp_.c_str());
    temp_.clear();
    ok_ = false;
    return ok;
}

void AtomicFile::abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temp_.empty()) std::remove(temp_.c_str());
    temp_.clear();
    ok_ = false;
}

} // namespace platform
