#pragma once
// Lines of the text results file (struct.out) and its index (struct.idx).
//
// Both are text files whose lines end in CR LF on disk, and the index holds
// byte offsets into the results file counting the CR. Numbers use the "%g"
// shortest form with at least three exponent digits ("1e-005"), whatever the
// C library gives, so that the files read the same on every installation.

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kel {

// One value of a line format: %d, %ld, %c, %s or %g; or a place in recorded
// lines (ResultsText::place), written as the byte offset it comes to.
struct LineValue {
    enum Kind { Integer, Real, Character, Text, Place } kind;
    long long integer = 0;
    double real = 0.0;
    const char* text = "";
    LineValue(int v) : kind(Integer), integer(v) {}
    LineValue(long v) : kind(Integer), integer(v) {}
    LineValue(long long v) : kind(Integer), integer(v) {}
    LineValue(unsigned v) : kind(Integer), integer(v) {}
    LineValue(double v) : kind(Real), real(v) {}
    LineValue(char v) : kind(Character), integer(static_cast<unsigned char>(v)) {}
    LineValue(const char* v) : kind(Text), text(v != nullptr ? v : "") {}
    static LineValue place(std::size_t number) {
        LineValue v(static_cast<long long>(number));
        v.kind = Place;
        return v;
    }
};

// "%g" of v with an exponent of at least three digits.
std::string gText(double v);

// The format filled with the values in order (conversions d, ld, c, s, g,
// with flags and widths as written, and %%); every "\n" becomes CR LF. A
// value of the wrong kind for its conversion, or a missing one, is written as
// "?" so that a programming slip shows in the file instead of crashing.
std::string formatLine(const char* format, const LineValue* values, std::size_t count);
// The same, appended to line.
void appendLine(std::string& line, const char* format, const LineValue* values, std::size_t count);

// A file of the results pair, written in binary so that the offsets are the
// bytes on disk. Lines are gathered in a block of 64 KiB that goes to the
// file in one write, so that a large model's hundreds of thousands of lines
// cost a few hundred system calls.
class ResultsText {
public:
    ResultsText() = default;
    // A file given up without close keeps what was written to it, as a stream would.
    ~ResultsText() {
        if (isOpen()) flush();
    }
    ResultsText(const ResultsText&) = delete;
    ResultsText& operator=(const ResultsText&) = delete;
    bool open(const std::string& path);
    // Gathers the lines in memory instead of a file, from empty (the storage
    // of what was gathered before is kept for reuse): a piece of the file
    // made apart, to be written to it whole. position() counts from the
    // start of the piece.
    void openInMemory();
    // What was gathered in memory.
    const std::string& gathered() const { return pending; }
    // Keeps the lines that follow as their values, not yet as text, from
    // empty (the storage of what was recorded before is kept for reuse): the
    // part of the file of a few members, recorded by the thread that works
    // out their values one member after another, and formatted afterwards on
    // any core by render. position() has no meaning then (-1): a line of
    // the index takes place() instead.
    void openRecording();
    // Where the next line starts, as a value of a line of another file (the
    // index): in a file or in memory, position(); in recorded lines, a place
    // that render turns into the offset it comes to.
    LineValue place();
    // The recorded lines as text, into `text` (from empty), and the offset of
    // each place in it, in the order they were taken, into `places`. Reads
    // only what was recorded: many recordings may be rendered at once.
    void render(std::string& text, std::vector<long>& places) const;
    // How many lines and pieces of text were recorded.
    std::size_t recordedPieces() const { return pieces.size(); }
    // Writes recorded lines (of the index) whose places belong to another
    // recording: each as `base` plus its offset there.
    void writeRecorded(const ResultsText& recorded, const std::vector<long>& places, long base);
    // False when any byte could not be written (a full disk) or the file was not open.
    bool close();
    bool isOpen() const { return out != nullptr && out->is_open(); }
    // The byte offset at which the next line starts.
    long position();
    template <typename... Values> void print(const char* format, Values... values) {
        const LineValue list[] = {LineValue(values)..., LineValue(0)};
        if (recording)
            record(format, list, sizeof...(values));
        else
            appendFormatted(format, list, sizeof...(values));
    }
    // One line of numbers as print("%g %g ... %g\n") writes them.
    template <std::size_t N> void printReals(const double (&values)[N]) { printReals(values, N); }
    void printReals(const double* values, std::size_t count);
    void write(const std::string& bytes);
    void write(const char* bytes, std::size_t size);
    bool good() const { return out == nullptr || out->good(); }

private:
    static constexpr std::size_t blockSize = 64 * 1024;
    void appendFormatted(const char* format, const LineValue* values, std::size_t count);
    void flushWhenFull() {
        if (pending.size() >= blockSize && !inMemory) flush();
    }
    // Writes the gathered lines.
    void flush();

    // A recorded piece: a formatted line (its values), a line of numbers, a
    // piece of text or a place.
    struct Piece {
        enum Kind : unsigned char { Line, Reals, Bytes, Place } kind;
        const char* format;
        std::size_t first;
        std::size_t count;
    };
    void record(const char* format, const LineValue* values, std::size_t count);
    // The pieces formatted, at the end of `text`; each place's offset in
    // `places`, or (resolving) places of another recording as `base` plus
    // their offset there.
    void renderPieces(std::string& text, std::vector<long>* places, const std::vector<long>* resolving,
                      long base) const;

    // Made at the first open: a text gathered in memory has no stream,
    // whose making would cost more than many of its short pieces.
    std::unique_ptr<std::ofstream> out;
    long written = 0;      // bytes handed to the stream since open
    std::string pending;   // lines not yet handed to the stream
    bool inMemory = false; // gathered, never handed to a stream
    bool recording = false; // kept as values (pieces) until rendered
    std::vector<Piece> pieces;
    std::vector<LineValue> values;
    std::vector<double> reals;
    std::size_t placeCount = 0;
};

} // namespace kel
