// Pieces of the results file made in memory, or recorded as their values and
// formatted, and written to it afterwards give the same bytes, and the same
// offsets, as lines printed to the file one by one.

#include "results/results_text.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::readFile;
using testing_support::TempFolder;

// The lines of entry i: its number, a count, then point lines long enough
// that the pieces together fill several of the file's 64 KiB blocks.
void printEntry(kel::ResultsText& text, int i) {
    text.print("%d\n", i + 1);
    text.print("%d %d\n", i % 7 + 1, 21);
    for (int k = 0; k < 21; ++k) {
        const double v[12] = {k * 0.25, -i / 3.0, 1e-7 * k, 0.0, -0.0, 1e6 + i,
                              2.5,      3.0,      4.0,      5.0, 6.0,  k * 7.2};
        text.printReals(v);
    }
}

TEST(ResultsTextPieces, PiecesWrittenInOrderEqualLinesPrintedInOrder) {
    TempFolder folder;
    constexpr int count = 400;
    // One by one, the offset before each entry and after its count line.
    kel::ResultsText direct;
    ASSERT_TRUE(direct.open(folder.file("direct.out")));
    direct.print("~HEADER\n");
    std::vector<long> directStarts, directEnds;
    for (int i = 0; i < count; ++i) {
        directStarts.push_back(direct.position());
        direct.print("%d\n", i + 1);
        direct.print("%d %d\n", i % 7 + 1, 21);
        directEnds.push_back(direct.position());
        for (int k = 0; k < 21; ++k) {
            const double v[12] = {k * 0.25, -i / 3.0, 1e-7 * k, 0.0, -0.0, 1e6 + i,
                                  2.5,      3.0,      4.0,      5.0, 6.0,  k * 7.2};
            direct.printReals(v);
        }
    }
    ASSERT_TRUE(direct.close());

    // In memory, each piece reused for several entries (its earlier text
    // must not come along), written afterwards.
    kel::ResultsText file;
    ASSERT_TRUE(file.open(folder.file("pieces.out")));
    file.print("~HEADER\n");
    std::vector<long> starts, ends;
    kel::ResultsText pieces[3];
    for (int i = 0; i < count; i += 3) {
        std::size_t countEnd[3] = {};
        for (int p = 0; p < 3 && i + p < count; ++p) {
            pieces[p].openInMemory();
            EXPECT_EQ(pieces[p].position(), 0);
            printEntry(pieces[p], i + p);
            const std::string& text = pieces[p].gathered();
            countEnd[p] = text.find("\r\n", text.find("\r\n") + 2) + 2;
            EXPECT_EQ(pieces[p].position(), static_cast<long>(text.size()));
            EXPECT_FALSE(pieces[p].isOpen());
        }
        for (int p = 0; p < 3 && i + p < count; ++p) {
            const std::string& text = pieces[p].gathered();
            starts.push_back(file.position());
            file.write(text.data(), countEnd[p]);
            ends.push_back(file.position());
            file.write(text.data() + countEnd[p], text.size() - countEnd[p]);
        }
    }
    ASSERT_TRUE(file.close());

    const std::string expected = readFile(folder.file("direct.out"));
    EXPECT_GT(expected.size(), 3u * 65536u);
    EXPECT_TRUE(readFile(folder.file("pieces.out")) == expected);
    EXPECT_EQ(starts, directStarts);
    EXPECT_EQ(ends, directEnds);
}

// Lines recorded as their values and formatted afterwards (a text value
// formatted at once, pieces of text between them) give the bytes printed
// directly; the index lines, whose offsets are places in the recording, give
// the offsets the direct file had, wherever the recording lands in the file.
TEST(ResultsTextPieces, RecordedLinesRenderedEqualLinesPrinted) {
    TempFolder folder;
    const auto entries = [](kel::ResultsText& text, kel::ResultsText& index, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            index.print("%d %d %ld", i + 1, 21, text.place());
            printEntry(text, i);
            index.print(" %ld\n", text.place());
            text.print("%s %c %5d\n", "name", 'x', i);
            text.write(std::string("-0 nan\r\n"));
        }
    };
    kel::ResultsText direct, directIndex;
    ASSERT_TRUE(direct.open(folder.file("direct.out")));
    ASSERT_TRUE(directIndex.open(folder.file("direct.idx")));
    direct.print("~HEADER\n");
    entries(direct, directIndex, 0, 50);
    ASSERT_TRUE(direct.close());
    ASSERT_TRUE(directIndex.close());

    kel::ResultsText file, index;
    ASSERT_TRUE(file.open(folder.file("recorded.out")));
    ASSERT_TRUE(index.open(folder.file("recorded.idx")));
    file.print("~HEADER\n");
    // Each recording used again: nothing of its earlier lines comes along.
    kel::ResultsText text, lines;
    std::string rendered;
    std::vector<long> places;
    for (int first = 0; first < 50; first += 10) {
        text.openRecording();
        lines.openRecording();
        EXPECT_EQ(text.position(), -1);
        entries(text, lines, first, 10);
        text.render(rendered, places);
        EXPECT_EQ(places.size(), 20u);
        index.writeRecorded(lines, places, file.position());
        file.write(rendered);
    }
    ASSERT_TRUE(file.close());
    ASSERT_TRUE(index.close());
    EXPECT_TRUE(readFile(folder.file("recorded.out")) == readFile(folder.file("direct.out")));
    EXPECT_EQ(readFile(folder.file("recorded.idx")), readFile(folder.file("direct.idx")));
}

TEST(ResultsTextPieces, AFileOpenedAfterMemoryWritesToTheFile) {
    TempFolder folder;
    kel::ResultsText text;
    text.openInMemory();
    text.print("%d\n", 5);
    ASSERT_TRUE(text.open(folder.file("struct.out")));
    EXPECT_EQ(text.position(), 0);
    text.print("%d %g\n", 7, 0.5);
    EXPECT_EQ(text.position(), 7);
    ASSERT_TRUE(text.close());
    EXPECT_EQ(readFile(folder.file("struct.out")), "7 0.5\r\n");
}

} // namespace
