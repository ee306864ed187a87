// A whole beam or column structure file (the first byte chooses which) as the
// program opens it: written into the open structure's folder, read by the
// project, set up and, when the set-up accepts it, solved and designed. A
// file the readers refuse, a model the set-up refuses and a solve that fails
// are answers; a crash, a hang or a sanitizer report is not.

#include "fuzz_support.h"

#include "beam/cont_beam.h"
#include "column/cont_column.h"
#include "platform/atomic_file.h"
#include "project/file_system.h"
#include "project/project.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool column = (data[0] & 1) != 0;
    const std::string text = fuzz::text(data + 1, size - 1);

    Project& project = fuzz::project();
    FileSystem& files = *project.PFileSystem();
    if (!platform::writeFileAtomically(files.GetFname() + "struct.inp", text)) return 0;

    std::unique_ptr<Structure> structure;
    if (column)
        structure = std::make_unique<contColumn>(&project);
    else
        structure = std::make_unique<contBeam>(&project);
    if (project.SetStructureType(structure.get()) == 1 && structure->setup() != -1) {
        structure->SetSolutionErrorCount(0);
        structure->solve();
    }
    project.SetStructureType(nullptr);
    return 0;
}
