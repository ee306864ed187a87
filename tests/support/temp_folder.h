#pragma once
// A fresh folder under the temporary directory, removed with everything in it
// when the object goes out of scope.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing "/".
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Whole file as bytes; "" when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Compares a file the program wrote with an expected file kept beside the
// tests (path relative to tests/), byte for byte; on a difference the result
// names the first differing line of each.
::testing::AssertionResult matchesGolden(const std::string& actualBytes, const std::string& goldenRelativePath);

} // namespace testing_support
