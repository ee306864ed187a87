// The defaults file and the wizard file of a beam or a column (the first
// byte's low bit chooses the column, the next bit the wizard file) as a new
// structure reads them from the program's defaults folder. A value refused
// with a message is an answer; a crash, a hang or a sanitizer report is not.

#include "fuzz_support.h"

#include "beam/cont_beam.h"
#include "column/cont_column.h"

#include <fstream>
#include <memory>
#include <string>

namespace {

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Project& project = fuzz::project();
    const bool column = (data[0] & 1) != 0;
    const bool wizard = (data[0] & 2) != 0;
    if (column) {
        contColumn c(&project);
        writeFile(wizard ? c.wizardPath() : c.defaultsPath(), data + 1, size - 1);
        if (wizard)
            c.ReadWizardSettings();
        else
            c.CopyFromDefault();
    } else {
        contBeam b(&project);
        writeFile(wizard ? b.wizardPath() : b.defaultsPath(), data + 1, size - 1);
        if (wizard)
            b.ReadWizardSettings();
        else
            b.CopyFromDefault();
    }
    return 0;
}
