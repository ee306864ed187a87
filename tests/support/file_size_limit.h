#pragma once
// The file size limit stands in for a full disk: every write beyond it fails,
// as on a disk that is full. Root passes over folder permissions, so a
// read-only folder cannot stand in for it.

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousSignal = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed program
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved{};
    void (*previousSignal)(int) = nullptr;
};

} // namespace testing_support
