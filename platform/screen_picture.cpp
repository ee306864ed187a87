#include "platform/screen_picture.h"

#include "platform/os.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// True when path is a folder (not a link to one) owned by this user and
// closed to everybody else, tightening its permissions when it is ours.
bool privateFolder(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

std::string ensurePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return privateFolder(path) ? path + "/" : "";
}

} // namespace

std::string screenPictureFolder() {
    // The runtime folder is the user's own by definition; the temporary
    // folder is shared, so the folder made there carries the user's id.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const std::string base = runtime;
        if (privateFolder(base)) {
            const std::string folder = ensurePrivateFolder(base + "/keldrin");
            if (!folder.empty()) return folder;
        }
    }
    return ensurePrivateFolder(joinPath(tempFolder(), "keldrin-" + std::to_string(geteuid())));
}

std::string screenPicturePath() {
    const std::string folder = screenPictureFolder();
    return folder.empty() ? std::string() : folder + "Structural.bmp";
}

} // namespace platform
