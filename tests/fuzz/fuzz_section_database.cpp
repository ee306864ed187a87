// A section database as the section search and the section lists read it:
// the input replaces the sawn-lumber sections (SAWN.arc) or, with the first
// byte's low bit set, the user-material sections (user.arc), and is read
// and every section it gave is visited. A file refused with a message is an
// answer; a crash, a hang or a sanitizer report is not.

#include "fuzz_support.h"

#include "core/global_data.h"
#include "materials/dbase.h"
#include "materials/name_tables.h"

#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Project& project = fuzz::project();
    const bool user = (data[0] & 1) != 0;
    const std::string path =
        fuzz::programFolder() + (user ? "dbase/user/user.arc" : "dbase/timber/SAWN.arc");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    const std::string type = user ? "User" : materials::nameTables(&project).GetTimberTypeName(0);
    Dbase base(&project, nullptr, user ? "Arbitrary" : "Timber", type);
    for (unsigned i = 0; i < base.GetNumSections(); ++i) (void)base._sect(static_cast<int>(i));
    return 0;
}
