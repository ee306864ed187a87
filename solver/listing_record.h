#pragma once
// The lines of a listing table made apart: while a ListingRecording lives,
// what its thread would print to the listing (its lines and the page breaks
// they ask for) is kept in a ListingRecord instead, to be printed later in
// the table's order. The rows of a long table are so made on every core,
// while the listing is paged exactly as if they had been printed one by one.

#include <cstddef>
#include <string>
#include <vector>

class FrameAnalysis;

namespace kel {

class ListingRecord {
public:
    // Kept as the listing prints it (see unsignZeros), so that printing the
    // record only writes it.
    void text(const char* line);
    void page(char* const* header, int lines, int withHeader, int newPage, int keep = 0);
    // Prints what was kept, in order, to the structure's listing.
    void printTo(FrameAnalysis& s) const;

private:
    // The lines kept one after another up to a page break, with the page
    // break they follow (`page`), if any: a table asks for a break before
    // each of its rows, and one step for each row, not two, keeps its steps
    // smaller than its text.
    struct Step {
        char* const* header = nullptr;
        std::size_t to = 0; // the lines' bytes in `texts` end here, from where the step before ended
        int lines = 0, withHeader = 0, newPage = 0, keep = 0;
        bool page = false;
    };
    // Lines printed as they are.
    void append(const char* lines, std::size_t length);
    std::vector<Step> steps;
    std::string texts;
};

// A number that shows as zero carries no direction: "-0.000" and "-0" are
// written without their sign. The minus is replaced by a blank so that the
// columns of a table stay where they are.
void unsignZeros(std::string& text);

// The record the listing writes of this thread go to, or null.
ListingRecord* listingRecording();

class ListingRecording {
public:
    explicit ListingRecording(ListingRecord& record);
    ~ListingRecording();
    ListingRecording(const ListingRecording&) = delete;
    ListingRecording& operator=(const ListingRecording&) = delete;

private:
    ListingRecord* outer;
};

} // namespace kel
