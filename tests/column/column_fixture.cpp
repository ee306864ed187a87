#include "column_fixture.h"

#include <sstream>
#include <sys/stat.h>

namespace column_test {

std::string ColumnFixture::defaultsFolder() {
    const std::string folder = program.path() + "/defaults";
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

void ColumnFixture::readBlock(contColumn& c, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        c.ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
}

std::string ColumnFixture::writeBlock(contColumn& c) {
    std::ostringstream out;
    c.WriteStructure(out);
    return out.str();
}

} // namespace column_test
