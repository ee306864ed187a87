#include "solver/listing_record.h"

#include "model/frame_analysis.h"
#include "solver/analysis_run.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <string>

namespace kel {
namespace {

thread_local ListingRecord* recording = nullptr;

} // namespace

// A number that shows as zero carries no direction: "-0.000" and "-0" are
// written without their sign. The minus is replaced by a blank so that the
// columns of a table stay where they are.
void unsignZeros(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-') continue;
        if (i > 0 && (std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0 || text[i - 1] == '.'))
            continue;
        std::size_t j = i + 1;
        bool digits = false, nonZero = false, point = false;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            if (c >= '0' && c <= '9') {
                digits = true;
                nonZero = nonZero || c != '0';
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        if (!digits || nonZero) continue;
        // An exponent does not make a zero mantissa anything but zero.
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            std::size_t k = j + 1;
            if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
            if (k >= text.size() || !std::isdigit(static_cast<unsigned char>(text[k]))) continue;
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k]))) ++k;
            j = k;
        }
        if (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) != 0)) continue;
        text[i] = ' ';
    }
}

void ListingRecord::text(const char* line) {
    const std::size_t length = std::strlen(line);
    if (std::memchr(line, '-', length) == nullptr) {
        append(line, length);
    } else {
        // Reused: a row of a long table costs no allocation.
        thread_local std::string shown;
        shown.assign(line, length);
        unsignZeros(shown);
        append(shown.data(), shown.size());
    }
}

void ListingRecord::append(const char* lines, std::size_t length) {
    texts.append(lines, length);
    if (steps.empty())
        steps.push_back({nullptr, texts.size(), 0, 0, 0, 0, false});
    else
        steps.back().to = texts.size();
}

void ListingRecord::page(char* const* header, int lines, int withHeader, int newPage, int keep) {
    steps.push_back({header, texts.size(), lines, withHeader, newPage, keep, true});
}

void ListingRecord::printTo(FrameAnalysis& s) const {
    ListingRecord* outer = listingRecording();
    std::ofstream& spool = s.run().spool;
    std::size_t from = 0;
    for (const Step& step : steps) {
        if (step.page) s.fnpage(step.header, step.lines, step.withHeader, step.newPage, step.keep);
        if (step.to > from) {
            if (outer != nullptr) {
                // Printed into another record: its lines are as printed already.
                outer->append(texts.data() + from, step.to - from);
            } else if (spool.is_open() && spool.good()) {
                spool.write(texts.data() + from, static_cast<std::streamsize>(step.to - from));
            }
        }
        from = step.to;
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
