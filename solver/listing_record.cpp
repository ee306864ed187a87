#include "solver/listing_record.h"

#include "model/structure.h"

namespace kel {
namespace {

thread_local ListingRecord* recording = nullptr;

} // namespace

void ListingRecord::text(const char* line) {
    steps.push_back({false, texts.size(), nullptr, 0, 0, 0});
    texts.append(line);
    texts.push_back('\0');
}

void ListingRecord::page(char* const* header, int lines, int withHeader, int newPage) {
    steps.push_back({true, 0, header, lines, withHeader, newPage});
}

void ListingRecord::printTo(Structure& s) const {
    for (const Step& step : steps) {
        if (step.page)
            s.fnpage(step.header, step.lines, step.withHeader, step.newPage);
        else
            s.fnprint(texts.data() + step.text);
    }
}

ListingRecord* listingRecording() {
    return recording;
}

ListingRecording::ListingRecording(ListingRecord& record) : outer(recording) {
    recording = &record;
}

ListingRecording::~ListingRecording() {
    recording = outer;
}

} // namespace kel
