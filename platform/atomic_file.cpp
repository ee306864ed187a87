#include "platform/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The mask from the kernel's status of this process, which reads it without
// changing it; -1 where that line is missing (kernels before 4.7).
int maskFromStatus() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        char* end = nullptr;
        const long mask = std::strtol(line.c_str() + 6, &end, 8);
        return end != line.c_str() + 6 && mask >= 0 && mask <= 0777 ? static_cast<int>(mask) : -1;
    }
    return -1;
}

unsigned readMask() {
    const int fromStatus = maskFromStatus();
    if (fromStatus >= 0) return static_cast<unsigned>(fromStatus);
    // Only way left to read it: once, at the first write of the process.
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

} // namespace

unsigned AtomicFile::newFileMode() {
    static const unsigned mode = 0666u & ~readMask();
    return mode;
}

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
    bool ok = ok_ && fchmod(fd_, static_cast<mode_t>(newFileMode())) == 0 && fsync(fd_) == 0;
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

bool writeFileAtomically(const std::string& path, const std::string& data) {
    AtomicFile file;
    return file.open(path) && file.write(data.data(), data.size()) && file.commit();
}

} // namespace platform
