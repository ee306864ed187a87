#include "model/rtf_marks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace kel;

namespace {

unsigned word(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
std::uint32_t dword(const std::vector<unsigned char>& b, std::size_t at) {
    return word(b, at) | (word(b, at + 2) << 16);
}

std::vector<unsigned char> unhex(const std::string& hex) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Reads the pixel at (x, y), y counted from the top, back out of a metafile
// made of records: walks the records to the bitmap, then undoes the bottom-up
// rows and the two pixels a byte.
int pixelAt(const std::vector<unsigned char>& wmf, int x, int y, int& width, int& height) {
    std::size_t at = 18;
    while (at + 6 <= wmf.size()) {
        const std::uint32_t words = dword(wmf, at);
        const unsigned function = word(wmf, at + 4);
        if (function == 0x0F43) {
            const std::size_t dib = at + 6 + 4 + 2 + 16;
            width = static_cast<int>(dword(wmf, dib + 4));
            height = static_cast<int>(dword(wmf, dib + 8));
            EXPECT_EQ(word(wmf, dib + 14), 4u);
            const std::size_t rowBytes = static_cast<std::size_t>((width * 4 + 31) / 32 * 4);
            const std::size_t bits = dib + 40 + 64 + rowBytes * static_cast<std::size_t>(height - 1 - y);
            const unsigned char byte = wmf[bits + static_cast<std::size_t>(x / 2)];
            return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
        }
        if (words == 0) break;
        at += words * 2;
    }
    ADD_FAILURE() << "no bitmap record";
    return -1;
}

} // namespace

TEST(RtfMarks, MarksAreCompletePictureGroupsOfTheirSizes) {
    struct Case {
        const char* name;
        const std::string& mark;
        const char* head;
        int width, height;
    };
    const Case cases[] = {
        {"pass", rtfPassMark(),
         "{\\pict\\wmetafile8\\picw317\\pich370\\picwgoal180\\pichgoal210 \\picbmp\\picbpp4 ", 12, 14},
        {"fail", rtfFailMark(),
         "{\\pict\\wmetafile8\\picw305\\pich370\\picwgoal173\\pichgoal210 \\picbmp\\picbpp4 ", 12, 14},
        {"best", rtfBestMark(),
         "{\\pict\\wmetafile8\\picw370\\pich741\\picwgoal210\\pichgoal420 \\picbmp\\picbpp4 ", 14, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string head = c.head;
        ASSERT_EQ(c.mark.compare(0, head.size(), head), 0);
        ASSERT_EQ(c.mark.back(), '}');
        const std::string hex = c.mark.substr(head.size(), c.mark.size() - head.size() - 1);
        ASSERT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
        const std::vector<unsigned char> wmf = unhex(hex);
        // Header: in memory, nine header words, and the size in words of the whole file.
        EXPECT_EQ(word(wmf, 0), 1u);
        EXPECT_EQ(word(wmf, 2), 9u);
        EXPECT_EQ(dword(wmf, 6) * 2, wmf.size());
        // The last record is the three-word end of file.
        EXPECT_EQ(dword(wmf, wmf.size() - 6), 3u);
        EXPECT_EQ(word(wmf, wmf.size() - 2), 0u);
        int width = 0, height = 0;
        pixelAt(wmf, 0, 0, width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

TEST(RtfMarks, BitmapRowsComeOutTopRowFirst) {
    static const unsigned palette[16] = {0xFFFFFF, 0x000000, 0xFF0000};
    // An odd width pads each row to four bytes; the corner pixels tell orientation.
    const RtfBitmap bitmap{{"100", "000", "002"}, palette};
    const std::vector<unsigned char> wmf = rtfMetafile(bitmap);
    int width = 0, height = 0;
    EXPECT_EQ(pixelAt(wmf, 0, 0, width, height), 1);
    EXPECT_EQ(pixelAt(wmf, 2, 2, width, height), 2);
    EXPECT_EQ(pixelAt(wmf, 1, 1, width, height), 0);
    EXPECT_EQ(pixelAt(wmf, 2, 0, width, height), 0);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 3);
    EXPECT_THROW(rtfMetafile(RtfBitmap{{"10", "0"}, palette}), std::invalid_argument);
    EXPECT_THROW(rtfMetafile(RtfBitmap{{"1x"}, palette}), std::invalid_argument);
}
