// The timber grade database as the timber option reads it: the input is the
// shipped grade file (nds.grd) or, with the first byte's low bit set, the
// user's own (user.grd) beside the shipped one. The grade tree is read and
// every grade of it looked up by its names. A database refused with a
// message is an answer; a crash, a hang or a sanitizer report is not.

#include "fuzz_support.h"

#include "design/timber_option.h"
#include "materials/timber_grades.h"

#include <fstream>
#include <string>

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string shippedGrades() {
    std::ifstream in(fuzz::programFolder() + "matl/timber/nds.grd", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Project& project = fuzz::project();
    static const std::string shipped = shippedGrades(); // before any input replaces it
    const std::string folder = fuzz::programFolder() + "matl/timber/";
    const bool userFile = (data[0] & 1) != 0;
    const std::string text = fuzz::text(data + 1, size - 1);
    writeFile(folder + "nds.grd", userFile ? shipped : text);
    if (userFile)
        writeFile(folder + "user.grd", text);
    else
        std::remove((folder + "user.grd").c_str());

    TimberOption option(&project);
    if (option.ReadTypes() != 1) return 0;
    for (unsigned t = 0; t < option.GetNumberOfTypes(); ++t) {
        TimberType* type = option._type(t);
        for (unsigned c = 0; c < type->GetNumClasses(); ++c) {
            TimberClass* cls = type->_class(c);
            for (unsigned g = 0; g < cls->GetNumGrades(); ++g) (void)cls->_grade(g);
        }
    }
    return 0;
}
