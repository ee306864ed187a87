#include "platform/directory.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Birth time through statx where the kernel and file system provide it.
std::time_t birthOrModified(int dirFd, const char* name, std::time_t modified) {
#ifdef STATX_BTIME
    struct statx sx {};
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME) != 0)
        return static_cast<std::time_t>(sx.stx_btime.tv_sec);
#else
    (void)dirFd;
    (void)name;
#endif
    return modified;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

bool listDirectory(const std::string& folder, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    const int fd = dirfd(dir);
    errno = 0;
    while (const dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        DirectoryEntry e;
        e.name = name;
        struct stat st {};
        if (fstatat(fd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISREG(st.st_mode))
                e.kind = EntryKind::regular;
            else if (S_ISDIR(st.st_mode))
                e.kind = EntryKind::directory;
            e.size = static_cast<std::int64_t>(st.st_size);
            e.modified = st.st_mtime;
            e.created = birthOrModified(fd, d->d_name, st.st_mtime);
        }
        entries.push_back(std::move(e));
    }
    const bool ok = errno == 0;
    closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
    return ok;
}

std::time_t creationTime(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return -1;
    return birthOrModified(AT_FDCWD, path.c_str(), st.st_mtime);
}

bool makeFolders(const std::string& path) {
    if (path.empty()) return false;
    std::string level;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        level = path.substr(0, end);
        // Skip the root and doubled separators.
        if (!level.empty() && level.back() != '/' && end > start) {
            if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return false;
        }
        start = end + 1;
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool removeFolder(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    if (rmdir(p.c_str()) == 0) return true;
    return errno == ENOENT;
}

bool removeFile(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool copyFile(const std::string& source, const std::string& destination) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    std::string temp = destination + ".XXXXXX";
    const int out = mkstemp(temp.data());
    if (out < 0) {
        close(in);
        return false;
    }
    bool ok = true;
    // 32 KiB blocks: large enough that the copy is bound by the disk, small enough for the stack.
    char block[32768];
    for (;;) {
        const ssize_t n = read(in, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!writeAll(out, block, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    close(in);
    // The copy gets the permissions an ordinary new file would get, not mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    if (ok) ok = fchmod(out, 0666 & ~mask) == 0;
    if (ok) ok = fsync(out) == 0;
    if (close(out) != 0) ok = false;
    if (ok) ok = std::rename(temp.c_str(), destination.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

} // namespace platform
