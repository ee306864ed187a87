// The [Structure] block of a beam's or a column's file as the program reads
// it, line by line, into a new structure (the first byte chooses which). What
// is read must write out again as it reads back, and must build its analysis
// model without harm.

#include "fuzz_support.h"

#include "beam/cont_beam.h"
#include "column/cont_column.h"
#include "project/project.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::unique_ptr<Structure> make(bool column) {
    if (column) return std::make_unique<contColumn>(&fuzz::project());
    return std::make_unique<contBeam>(&fuzz::project());
}

void readLines(Structure& structure, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        structure.ReadStructure(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
}

std::string written(Structure& structure) {
    std::ostringstream out;
    structure.WriteStructure(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool column = (data[0] & 1) != 0;
    const std::string text = fuzz::text(data + 1, size - 1);

    std::unique_ptr<Structure> first = make(column);
    readLines(*first, text);
    const std::string once = written(*first);

    // A value holding a control character (a carriage return inside a
    // description) cannot come from the program's own fields; such inputs are
    // read and built, not compared.
    const bool typeable = std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t';
    });
    if (typeable) {
        std::unique_ptr<Structure> second = make(column);
        readLines(*second, once);
        if (written(*second) != once) std::abort();
    }

    first->setup();
    return 0;
}
