#include "solver/listing_record.h"

#include "model/structure.h"

namespace kel {
namespace {

thread_local ListingRecord* recording = nullptr;

} // namespace

void ListingRecord::text(const char* line) {
    Step step;
    step.text = texts.size();
    texts.append(line);
    texts.push_back('\0');
    steps.push_back(step);
}

void ListingRecord::page(char* const* header, int lines, int withHeader, int newPage) {
    Step step;
    step.page = true;
    step.header = header;
    step.lines = lines;
    step.withHeader = withHeader;
    step.newPage = newPage;
    steps.push_back(step);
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
