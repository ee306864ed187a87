#include "core/file_routines.h"

#include "platform/atomic_file.h"
#include "platform/os.h"

#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::size_t BLOCK_BYTES = 32767;

// Adds the whole of from to out; false on a read or write error.
bool copyAll(std::FILE* from, platform::AtomicFile& out, std::vector<char>& block) {
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), from);
        if (n > 0 && !out.write(block.data(), n)) return false;
        if (n < block.size()) return std::ferror(from) == 0;
    }
}

} // namespace

namespace kel {

int filecopy(const std::string& source, const std::string& destination, int append) {
    // A source that cannot be read is a failure: the caller has nothing to copy.
    FileHandle from(std::fopen(source.c_str(), "rb"));
    if (!from) return -1;
    std::vector<char> block;
    try {
        block.resize(BLOCK_BYTES);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The old destination must be read before the new one takes its name.
    FileHandle old;
    if (append != 0) {
        old.reset(std::fopen(destination.c_str(), "rb"));
        // An existing destination that cannot be read would be lost by the rename.
        if (!old && platform::fileExists(destination)) return -1;
    }

    platform::AtomicFile out;
    if (!out.open(destination)) return -1;
    if (old && !copyAll(old.get(), out, block)) return -1;
    if (!copyAll(from.get(), out, block)) return -1;
    return out.commit() ? 1 : -1;
}

int ccopy(const std::string& source, const std::string& destination) {
    return filecopy(source, destination, 0);
}

int filecat(const std::string& source, const std::string& destination) {
    return filecopy(source, destination, 1);
}

} // namespace kel
