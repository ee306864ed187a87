#pragma once
// The small pictures that mark report values: a pass tick, a fail cross and a
// best-choice rosette. Each is a complete RTF picture group holding a Windows
// metafile of a 4-bit bitmap, the picture form every word processor reads.

#include <string>
#include <string_view>
#include <vector>

namespace kel {

const std::string& rtfPassMark();
const std::string& rtfFailMark();
const std::string& rtfBestMark();

// A 4-bit bitmap drawn as rows of characters, each character a palette index
// in hexadecimal ('0' to 'f'); all rows are equally long.
struct RtfBitmap {
    std::vector<std::string_view> rows;
    // Sixteen colours as 0xRRGGBB.
    const unsigned* palette = nullptr;
};

// The bytes of a Windows metafile that stretches the bitmap over its own
// pixel size with the anisotropic mapping mode.
std::vector<unsigned char> rtfMetafile(const RtfBitmap& bitmap);

// "{\pict\wmetafile8\picwW\pichH\picwgoalGW\pichgoalGH \picbmp\picbpp4 <hex>}":
// W and H in hundredths of a millimetre, the goals in twips.
std::string rtfPictureGroup(const RtfBitmap& bitmap, int picw, int pich, int goalWidth, int goalHeight);

} // namespace kel
