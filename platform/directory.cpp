#include "platform/directory.h"

#include "platform/atomic_file.h"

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
    AtomicFile out;
    bool ok = out.open(destination);
    // 32 KiB blocks: large enough that the copy is bound by the disk, small enough for the stack.
    char block[32768];
    while (ok) {
        const ssize_t n = read(in, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        ok = out.write(block, static_cast<std::size_t>(n));
    }
    close(in);
    return ok && out.commit();
}

} // namespace platform
