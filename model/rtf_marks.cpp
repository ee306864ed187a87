/*
 * Turns small bitmaps, drawn as rows of palette digits, into RTF picture groups. rtfPictureGroup
 * takes the bytes of a Windows metafile from rtfMetafile, which packs the pixels into a 4-bit
 * device-independent bitmap and wraps that in metafile records, and writes each byte as two
 * hexadecimal digits. The three mark functions do this once, on their first call, and hand out the
 * same string afterwards. A drawing with an unknown pixel character, uneven rows or no pixels
 * throws std::invalid_argument.
 */
#include "model/rtf_marks.h"

#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>

namespace kel {

namespace {

// One palette for the three marks: white paper, then the inks.
constexpr unsigned kPalette[16] = {
    0xFFFFFF, // 0 paper
    0x000000, // 1 black
    0x146B14, // 2 dark green: tick
    0x2EA043, // 3 green: tick highlight
    0x9C1010, // 4 dark red: cross
    0xE03030, // 5 red: cross highlight
    0x9A7000, // 6 dark gold: star outline
    0xFFC20E, // 7 gold: star
    0x1F4FA0, // 8 dark blue: ribbon edge
    0x3B78D8, // 9 blue: ribbon
    0xC0C0C0, 0x808080, 0xE0E0E0, 0x404040, 0xA0A0A0, 0x606060,
};

// 12 x 14 pixels: 180 x 210 twips at 96 dots an inch.
constexpr std::string_view kTick[] = {
    "000000000000", "000000000000", "000000000022", "000000000232", "000000002320",
    "000000023200", "200000232000", "320002320000", "232023200000", "023232000000",
    "002320000000", "000200000000", "000000000000", "000000000000",
};

// Drawn on the same 12 x 14 grid as the tick, but rtfFailMark gives it a goal of 173 twips instead
// of 180, so it prints slightly narrower.
constexpr std::string_view kCross[] = {
    "000000000000", "450000000054", "545000000545", "054500005450", "005450054500",
    "000545545000", "000054450000", "000054450000", "000545545000", "005450054500",
    "054500005450", "545000000545", "450000000054", "000000000000",
};

// 14 x 28 pixels: a gold star over two ribbon tails.
constexpr std::string_view kRosette[] = {
    "00000066000000", "00000677600000", "00000677600000", "00006777760000", "66667777776666",
    "06777777777760", "00677777777600", "00067777776000", "00067777776000", "00677766777600",
    "00677600677600", "06776000067760", "06600000000660", "00000000000000", "00008999980000",
    "00089999998000", "00089988998000", "00899800899800", "00899800899800", "08998000089980",
    "08998000089980", "89980000008998", "89980000008998", "89800000000898", "88000000000088",
    "00000000000000", "00000000000000", "00000000000000",
};

// Low byte first, as metafiles and bitmaps need on any host: 0x0F43 becomes 43 0F.
void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Takes lower-case digits only: 'b' gives 11, while 'B' throws.
int pixelIndex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    throw std::invalid_argument("bitmap pixel is not a palette index");
}

// Metafile record functions.
constexpr unsigned kSetWindowOrg = 0x020B;
constexpr unsigned kSetWindowExt = 0x020C;
constexpr unsigned kStretchDib = 0x0F43;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;

// The 6 bytes are the record's own size and function fields. Parameters must come to an even
// number of bytes, since sizes count words: the window origin has 4, so its size is (6 + 4) / 2 =
// 5.
void record(std::vector<unsigned char>& body, unsigned function, const std::vector<unsigned char>& params) {
    put32(body, static_cast<std::uint32_t>((6 + params.size()) / 2)); // size in 16-bit words
    put16(body, function);
    body.insert(body.end(), params.begin(), params.end());
}

} // namespace

std::vector<unsigned char> rtfMetafile(const RtfBitmap& bitmap) {
    const int height = static_cast<int>(bitmap.rows.size());
    const int width = height > 0 ? static_cast<int>(bitmap.rows[0].size()) : 0;
    if (width == 0) throw std::invalid_argument("empty bitmap");
    // Twelve pixels take 48 bits, so (48 + 31) / 32 = 2 groups of 32 bits, or 8 bytes.
    const int rowBytes = (width * 4 + 31) / 32 * 4; // DIB rows are padded to 32 bits

    // Device-independent bitmap: header, palette, pixel rows bottom-up.
    std::vector<unsigned char> dib;
    put32(dib, 40);
    put32(dib, static_cast<std::uint32_t>(width));
    // A positive height tells the reader that the bottom row comes first, which the pixel loop
    // below must match.
    put32(dib, static_cast<std::uint32_t>(height));
    put16(dib, 1); // planes
    put16(dib, 4); // bits per pixel
    put32(dib, 0); // uncompressed
    put32(dib, static_cast<std::uint32_t>(rowBytes * height));
    put32(dib, 3780); // 96 dots an inch, in dots a metre
    put32(dib, 3780);
    put32(dib, 16);
    put32(dib, 0);
    // The pointer carries no length: it must lead to sixteen colours, or this reads past them.
    for (unsigned colour : std::span<const unsigned>(bitmap.palette, 16)) {
        dib.push_back(static_cast<unsigned char>(colour & 0xFF)); // blue, green, red, reserved
        dib.push_back(static_cast<unsigned char>((colour >> 8) & 0xFF));
        dib.push_back(static_cast<unsigned char>((colour >> 16) & 0xFF));
        dib.push_back(0);
    }
    for (int r = height - 1; r >= 0; --r) {
        const std::string_view row = bitmap.rows[static_cast<std::size_t>(r)];
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("bitmap rows differ in length");
        std::vector<unsigned char> bytes(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < width; ++x) {
            const int index = pixelIndex(row[static_cast<std::size_t>(x)]);
            // The left pixel of a pair takes the high four bits: a row that starts with "45"
            // starts with byte 0x45.
            bytes[static_cast<std::size_t>(x / 2)] |=
                static_cast<unsigned char>(x % 2 == 0 ? index << 4 : index);
        }
        dib.insert(dib.end(), bytes.begin(), bytes.end());
    }

    std::vector<unsigned char> body;
    std::vector<unsigned char> params;
    put16(params, 0); // y, x
    put16(params, 0);
    record(body, kSetWindowOrg, params);
    params.clear();
    put16(params, static_cast<unsigned>(height));
    put16(params, static_cast<unsigned>(width));
    record(body, kSetWindowExt, params);
    params.clear();
    put32(params, kSourceCopy);
    put16(params, 0); // colours are RGB values
    // Metafile parameters stand in reverse order of the drawing call's arguments: source height,
    // width, y and x, then the same for the target. Equal sizes map each pixel to one window unit.
    for (int v : {height, width, 0, 0, height, width, 0, 0}) put16(params, static_cast<unsigned>(v));
    params.insert(params.end(), dib.begin(), dib.end());
    record(body, kStretchDib, params);
    // The header must name the largest record in words. This one holds the whole bitmap, so it is
    // the largest: 122 words for the tick.
    const std::size_t largest = (6 + params.size()) / 2;
    record(body, 0, {}); // end of file

    std::vector<unsigned char> file;
    put16(file, 1);      // in memory
    put16(file, 9);      // header words
    put16(file, 0x0300); // version
    // The whole file in words, with the 18 bytes of this header: (18 + 270) / 2 = 144 for the
    // tick.
    put32(file, static_cast<std::uint32_t>((18 + body.size()) / 2));
    put16(file, 0); // objects
    put32(file, static_cast<std::uint32_t>(largest));
    put16(file, 0);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::string rtfPictureGroup(const RtfBitmap& bitmap, int picw, int pich, int goalWidth, int goalHeight) {
    char head[160];
    // Four numbers of at most 11 characters bring the text to 106 characters at most, so it fits
    // the buffer uncut.
    std::snprintf(head, sizeof head,
                  "{\\pict\\wmetafile8\\picw%d\\pich%d\\picwgoal%d\\pichgoal%d \\picbmp\\picbpp4 ", picw,
                  pich, goalWidth, goalHeight);
    std::string group = head;
    static const char digits[] = "0123456789abcdef";
    for (unsigned char byte : rtfMetafile(bitmap)) {
        group += digits[byte >> 4];
        group += digits[byte & 0x0F];
    }
    group += '}';
    return group;
}

// The reference stays valid until the program ends, so callers need not copy the text.
const std::string& rtfPassMark() {
    static const std::string mark =
        rtfPictureGroup(RtfBitmap{{std::begin(kTick), std::end(kTick)}, kPalette}, 317, 370, 180, 210);
    return mark;
}

const std::string& rtfFailMark() {
    static const std::string mark =
        rtfPictureGroup(RtfBitmap{{std::begin(kCross), std::end(kCross)}, kPalette}, 305, 370, 173, 210);
    return mark;
}

const std::string& rtfBestMark() {
    static const std::string mark =
        rtfPictureGroup(RtfBitmap{{std::begin(kRosette), std::end(kRosette)}, kPalette}, 370, 741, 210, 420);
    return mark;
}

} // namespace kel
