#include "support/temp_folder.h"

#include "platform/os.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

TempFolder::TempFolder() {
    std::string pattern = platform::tempFolder() + "keldrin-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Folders a test made read-only must become writable again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

namespace {

std::string lineAt(const std::string& text, std::size_t offset, int& lineNumber) {
    lineNumber = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lineNumber;
            start = i + 1;
        }
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
        line += "\\r";
    }
    return line;
}

} // namespace

::testing::AssertionResult matchesGolden(const std::string& actual, const std::string& goldenRelativePath) {
    const std::string goldenPath = std::string(KELDRIN_TEST_DATA_DIR) + "/" + goldenRelativePath;
    if (!std::filesystem::exists(goldenPath))
        return ::testing::AssertionFailure() << "golden file missing: " << goldenPath;
    const std::string expected = readFile(goldenPath);
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    int actualLine = 0, expectedLine = 0;
    const std::string a = lineAt(actual, i, actualLine);
    const std::string e = lineAt(expected, i, expectedLine);
    return ::testing::AssertionFailure() << "differs from " << goldenRelativePath << " at byte " << i << "\n"
                                         << "  expected line " << expectedLine << ": \"" << e << "\"\n"
                                         << "  actual   line " << actualLine << ": \"" << a << "\"\n"
                                         << "  sizes: expected " << expected.size() << ", actual "
                                         << actual.size();
}

} // namespace testing_support
