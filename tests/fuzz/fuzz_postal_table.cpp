// The postal-code table as the program reads and rewrites it. The input is
// three bytes of postal code, a flag byte, then the table's text. The code is
// looked up; with the flag's low bit set a record of that code is stored
// first, and must then be the one read back, wherever the table's rows stand
// and however often they give the code.

#include "fuzz_support.h"

#include "codes/zip_code.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const unsigned long zip = static_cast<unsigned long>(data[0]) | static_cast<unsigned long>(data[1]) << 8 |
                              static_cast<unsigned long>(data[2]) << 16;
    const bool store = (data[3] & 1) != 0;
    const std::string folder = fuzz::scratchFolder();
    fuzz::writeScratch(ZipCode::TableName, fuzz::text(data + 4, size - 4));

    ZipCode record;
    if (store) {
        record.zip = static_cast<std::uint32_t>(zip);
        // 100 mph and 25 psf in internal units (in/s, psi).
        record.ubcWind = 100 * 17.6;
        record.ubcSnow = 25.0 / 144.0;
        record.sbcciWind = 110 * 17.6;
        record.sbcciSnow = 30.0 / 144.0;
        record.bocaWind = 120 * 17.6;
        record.bocaSnow = 35.0 / 144.0;
        if (record.store(folder) != 1) return 0;
    }
    ZipCode back;
    if (back.lookUp(folder, zip) != 1) return 0;
    if (store) {
        const auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); };
        if (!same(back.ubcWind, record.ubcWind) || !same(back.ubcSnow, record.ubcSnow) ||
            !same(back.sbcciWind, record.sbcciWind) || !same(back.sbcciSnow, record.sbcciSnow) ||
            !same(back.bocaWind, record.bocaWind) || !same(back.bocaSnow, record.bocaSnow))
            std::abort();
    }
    return 0;
}
