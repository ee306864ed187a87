#pragma once
// Numbers in files are written and read with a "." decimal point whatever the
// user's locale. These run the C library's printf and strtod families in the
// "C" locale for the calling thread only, without touching the process locale
// that the windows use.

#include <cstdarg>
#include <string>

namespace platform {

// While alive, the calling thread formats and parses numbers in the "C" locale.
class CNumericScope {
public:
    CNumericScope();
    ~CNumericScope();
    CNumericScope(const CNumericScope&) = delete;
    CNumericScope& operator=(const CNumericScope&) = delete;

private:
    void* previous_; // locale_t of the thread before
};

// printf-style formatting with "." decimals. The format must be a literal or
// a checked format: it is never taken from a data file unchecked.
std::string formatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformatC(const char* format, std::va_list args);
// snprintf with "." decimals; returns what snprintf returns.
int snprintfC(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// strtod reading "." decimals. Texts typed by users are read with
// kel::atofC (core/c_number.h), which also refuses "inf", "nan" and hex forms.
double strtodC(const char* text, char** end);

} // namespace platform
