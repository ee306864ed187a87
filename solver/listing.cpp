// The analysis listing: a paged text of 132 columns and 55 lines a page,
// written to a spool of the run's own in the user's home folder while the run
// goes on and copied over the report file of the structure folder when the
// run ends; the error log telkan.err beside it; and the screen-string table
// that words both.

#include "core/file_routines.h"
#include "model/frame_analysis.h"
#include "platform/atomic_file.h"
#include "platform/os.h"
#include "project/file_system.h"
#include "project/project.h"
#include "solver/analysis_run.h"
#include "solver/deferred_results.h"
#include "solver/listing_entry.h"
#include "solver/listing_record.h"
#include "solver/results_state.h"
#include "solver/screen_strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int pageLines = 55;
constexpr int listingWidth = 132;
constexpr double programVersion = 4.0;
constexpr std::streamsize spoolBlockSize = 64 * 1024;

// The text of an entry that a screen-string file does not supply.
char badScreen[] = "Bad Screen";

// left, blanks, right: the blanks make the whole `total` characters long
// (none when the parts are longer).
std::string padded(const std::string& left, const std::string& right, std::size_t total) {
    const std::size_t used = left.size() + right.size();
    return left + std::string(used < total ? total - used : 0, ' ') + right;
}

using kel::stages::formatEntry;

// A spool file of this run alone in `folder`: two runs at once (two
// programs, or the analyse command beside the program) must never write into
// each other's listing. Empty when none can be made.
std::string newSpool(const std::string& folder) {
    std::string name = folder + "spool-XXXXXX.spl";
    std::vector<char> path(name.begin(), name.end());
    path.push_back(0);
    const int fd = mkstemps(path.data(), 4);
    if (fd < 0) return folder + "spool.spl";
    close(fd);
    return path.data();
}


} // namespace

int FrameAnalysis::Getscn(const char* name, char** table, int count) {
    if (count < 1) return -1;
    const std::string path = project->GetExeDrive() + project->GetExeDir() + name + ".eng";
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return -1;
    in.seekg(0, std::ios::beg);
    // One byte more than the file, always NUL, so that the last entry ends
    // even when the file does not end with a NUL.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[static_cast<std::size_t>(size) + 1]());
    if (!buffer) return -1;
    if (!in.read(buffer.get(), size) || in.gcount() != size) return -1;

    int entry = 0;
    table[entry++] = buffer.get();
    for (std::streamoff i = 0; i < size && entry < count; ++i) {
        if (buffer[i] != 0) continue;
        if (i + 1 >= size) break; // an entry would start at the end of the data
        table[entry++] = buffer.get() + i + 1;
    }
    for (; entry < count; ++entry) table[entry] = badScreen;

    // The structure's table owns its two buffers; the run-time file fills
    // entries 0..799, the standard file 800 on.
    const bool standard = table >= results().screenStrings + kel::runScreenCount &&
                          table < results().screenStrings + kel::ResultsState::screenStringCount;
    results().screenBuffers[standard ? 1 : 0] = std::move(buffer);
    return 1;
}

void FrameAnalysis::exitses() {
    results().screenBuffers[0].reset();
    results().screenBuffers[1].reset();
    std::fill(std::begin(results().screenStrings), std::end(results().screenStrings), nullptr);
}

int FrameAnalysis::fp_open(const char* name) {
    // The listing of the pass before, which this pass's replaces once it
    // can be written; if it cannot, the earlier one is the run's listing.
    const std::string earlier = std::exchange(run().replacedSpool, std::string());
    const std::string earlierReport = run().reportPath;
    auto keepEarlier = [&]() {
        if (earlier.empty()) return;
        if (kel::filecopy(earlier, earlierReport, 0) == 1) std::remove(earlier.c_str());
    };
    run().listingPage = 0;
    run().listingLine = 0;
    run().spoolPath.clear();
    run().reportPath.clear();
    run().errorLogPath.clear();
    if (run().spool.is_open()) run().spool.close();
    if (run().errorLog.is_open()) run().errorLog.close();
    run().spool.clear();
    run().errorLog.clear();

    const std::string folder = project->PFileSystem()->GetFname();
    run().reportPath = folder + (name != nullptr && name[0] != 0 ? name : "telkan.txt");
    // The spool is made in the home folder, which need not exist yet (a new
    // account, a HOME given for one run): it is made first, and a folder
    // that cannot be made is named.
    const std::string home = project->GetHomeDir();
    std::string cause;
    if (!platform::makeFolders(home, &cause)) {
        project->ShowError("Error attempting to open a spool file in " + home + ": " + cause, "Open Error!");
        keepEarlier();
        return -1;
    }
    run().spoolPath = newSpool(home);
    // A block of the listing per write instead of the stream's few KiB.
    if (!run().spoolBlock) run().spoolBlock = std::make_unique<char[]>(spoolBlockSize);
    run().spool.rdbuf()->pubsetbuf(run().spoolBlock.get(), spoolBlockSize);
    run().spool.open(run().spoolPath, std::ios::out | std::ios::trunc | std::ios::binary);
    run().errorLogPath = folder + "telkan.err";
    // A later pass of one solve adds its errors to those of the earlier ones.
    run().errorLog.open(run().errorLogPath,
                        std::ios::out | (solvePass > 0 ? std::ios::app : std::ios::trunc) | std::ios::binary);
    if (!run().spool.good()) {
        std::snprintf(run().messageText, sizeof run().messageText, "Error attempting to open spool file %s",
                      run().spoolPath.c_str());
        project->ShowError(run().messageText, "Open Error!");
        keepEarlier();
        return -1;
    }
    if (!run().errorLog.good()) {
        std::snprintf(run().messageText, sizeof run().messageText,
                      "Error attempting to open error log file %s", run().errorLogPath.c_str());
        project->ShowError(run().messageText, "Open Error!");
        keepEarlier();
        return -1;
    }
    if (!earlier.empty()) std::remove(earlier.c_str());
    return 1;
}

int FrameAnalysis::fp_close(bool replaced) {
    int result = 1;
    if (run().errorLog.is_open()) {
        // The error log is the engineer's only word of what went wrong: a
        // log that could not be written fails the run.
        run().errorLog.close();
        if (run().errorLog.fail()) {
            result = -1;
            std::snprintf(run().messageText, sizeof run().messageText,
                          "The error log %s could not be written", run().errorLogPath.c_str());
            project->ShowError(run().messageText, "Write Error!");
        } else if (run().errorCount == 0) {
            std::remove(run().errorLogPath.c_str());
        }
    }
    if (run().spool.is_open()) {
        if (run().spool.good() && run().listingPage != 0) run().spool.put('\f');
        run().spool.close();
        // The listing is the engineer's record of the run: when it could not
        // be written whole, or not put in the structure folder, the run has
        // failed; a whole listing that could not be copied stays in the spool,
        // and the user is told where.
        if (run().spool.fail()) {
            std::snprintf(run().messageText, sizeof run().messageText,
                          "The analysis listing could not be written to %s (is the disk full?)",
                          run().spoolPath.c_str());
            project->ShowError(run().messageText, "Write Error!");
            std::remove(run().spoolPath.c_str());
            return -1;
        }
        // Copied (and made safe on the disk) only when no later pass
        // replaces it.
        if (replaced) {
            run().replacedSpool = run().spoolPath;
            return result;
        }
        // On the folder's own file system the spool takes the listing's
        // name at once; elsewhere it is copied.
        if (platform::moveIntoPlace(run().spoolPath, run().reportPath)) return result;
        if (kel::filecopy(run().spoolPath, run().reportPath, 0) != 1) {
            std::snprintf(run().messageText, sizeof run().messageText,
                          "The analysis listing could not be copied to %s; it is kept in %s",
                          run().reportPath.c_str(), run().spoolPath.c_str());
            project->ShowError(run().messageText, "Copy Error!");
            return -1;
        }
        std::remove(run().spoolPath.c_str());
    }
    return result;
}

void FrameAnalysis::fnprint(const char* text) {
    if (kel::ListingRecord* record = kel::listingRecording()) {
        if (text != nullptr) record->text(text);
        return;
    }
    if (text == nullptr || !run().spool.is_open() || !run().spool.good()) return;
    const std::size_t length = std::strlen(text);
    if (std::memchr(text, '-', length) == nullptr) {
        run().spool.write(text, static_cast<std::streamsize>(length));
        return;
    }
    // Reused: a row of a long table costs no allocation.
    thread_local std::string line;
    line.assign(text, length);
    kel::unsignZeros(line);
    run().spool.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void FrameAnalysis::fnrpt(int ch, int n) {
    if (n < 1 || !run().spool.is_open() || !run().spool.good()) return;
    run().spool << std::string(static_cast<std::size_t>(n), static_cast<char>(ch));
}

void FrameAnalysis::srpt(char* buffer, int ch, int n) {
    if (n < 1) {
        buffer[0] = 0;
        return;
    }
    std::memset(buffer, ch, static_cast<std::size_t>(n));
    buffer[n] = 0;
}

void FrameAnalysis::fnpage(char* const* header, int lines, int withHeader, int newPage, int keep) {
    if (kel::ListingRecord* record = kel::listingRecording()) {
        record->page(header, lines, withHeader, newPage, keep);
        return;
    }
    if (newPage == 1) {
        withHeader = 1;
        run().listingLine = pageLines;
    }
    // A header block ends at its first null or empty entry, and never runs
    // past the end of the table it lies in.
    int n = 0;
    if (header != nullptr) {
        int available = pageLines;
        if (header >= results().screenStrings &&
            header < results().screenStrings + kel::ResultsState::screenStringCount)
            available =
                std::min<int>(pageLines, static_cast<int>(results().screenStrings +
                                                          kel::ResultsState::screenStringCount - header));
        while (n < available && header[n] != nullptr && header[n][0] != 0) ++n;
    }
    if (run().listingPage == 0) {
        withHeader = 1;
        run().listingLine = pageLines;
    }
    const int need = withHeader == 1 ? lines + n + 2 : lines;
    const int limit = withHeader == 1 ? pageLines - 2 : pageLines;
    static const std::string rule(listingWidth, '=');
    static const std::string ruleLine = rule + "\n";
    bool begun = false;
    // A header whose first rows would start the next page goes there with them.
    const bool parted = withHeader == 1 && keep > 0 && run().listingLine + need + keep > pageLines;
    if (run().listingLine + need > limit || parted) {
        begun = true;
        ++run().listingPage;
        fnprint("\n\f");
        run().listingLine = 5;
        fnprint(rule.c_str());
        const char* const* table = results().screenStrings;
        auto entry = [&](int k) { return table[k] != nullptr ? table[k] : badScreen; };
        char version[16];
        std::snprintf(version, sizeof version, "%-4.2f", programVersion);
        const std::string lineA =
            padded(std::string(entry(856)) + "TELKAN v" + version,
                   formatEntry(entry(857), std::to_string(run().listingPage).c_str()), listingWidth + 2);
        fnprint(lineA.c_str());
        const std::string lineB =
            padded(project->GetCompanyName(),
                   formatEntry(entry(858), (platform::asctimeNow() + "\n").c_str()), listingWidth + 1);
        fnprint(lineB.c_str());
        const std::string lineC =
            padded(formatEntry(entry(861), GetDescription().c_str()), entry(862), listingWidth + 1);
        fnprint(lineC.c_str());
    }
    if (begun || withHeader == 1) {
        run().listingLine += n + 2;
        fnprint(ruleLine.c_str());
        if (header != nullptr && n > 0) {
            for (int i = 0; i < n; ++i) {
                fnprint(header[i]);
                fnprint("\n");
            }
            fnprint(ruleLine.c_str());
        }
    }
    run().listingLine += lines;
}

void FrameAnalysis::log_err(const char* text) {
    static const char joining[] = "in Module ";
    const char* caption = results().stageCaption != nullptr ? results().stageCaption : "";
    // One error is one line of the listing and of telkan.err: the line breaks
    // that texts and screen strings carry become blanks, so that the page
    // count below holds and every line of the log is a whole error.
    std::string cut(text != nullptr ? text : "");
    for (char& c : cut)
        if (c == '\n' || c == '\r' || c == '\f') c = ' ';
    while (!cut.empty() && cut.back() == ' ') cut.pop_back();
    // The whole line "text in Module caption\n" with its NUL must fit logLine.
    const int fixed = static_cast<int>(std::strlen(joining)) + 1 + 1 + 1; // blank, line end, NUL
    int room = static_cast<int>(sizeof run().logLine) - fixed - static_cast<int>(std::strlen(caption));
    room = std::min(room, 250 - static_cast<int>(std::strlen(caption)));
    if (room < 0) room = 0;
    if (static_cast<int>(cut.size()) > room) cut.resize(static_cast<std::size_t>(room));
    ++run().errorCount;
    std::snprintf(run().logLine, sizeof run().logLine, "%s %s%s\n", cut.c_str(), joining, caption);
    // The error line takes a line of the page like any other line; after
    // result tables not yet printed when those wait for the last pass.
    if (!kel::DeferredResultsFile::postpone(*this, run().logLine)) {
        fnpage(nullptr, 1, 0, 0);
        fnprint(run().logLine);
    }
    if (run().errorLog.is_open()) {
        run().errorLog << run().logLine;
        run().errorLog.flush();
    }
}
