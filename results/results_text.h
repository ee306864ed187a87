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

namespace kel {

// One value of a line format: %d, %ld, %c, %s or %g.
struct LineValue {
    enum Kind { Integer, Real, Character, Text } kind;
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
    // False when any byte could not be written (a full disk) or the file was not open.
    bool close();
    bool isOpen() const { return out != nullptr && out->is_open(); }
    // The byte offset at which the next line starts.
    long position();
    template <typename... Values> void print(const char* format, Values... values) {
        const LineValue list[] = {LineValue(values)..., LineValue(0)};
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

    // Made at the first open: a text gathered in memory has no stream,
    // whose making would cost more than many of its short pieces.
    std::unique_ptr<std::ofstream> out;
    long written = 0;      // bytes handed to the stream since open
    std::string pending;   // lines not yet handed to the stream
    bool inMemory = false; // gathered, never handed to a stream
};

} // namespace kel
